#include "talbrix/workbench/map_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "talbrix/workbench/result_views.h"

namespace talbrix::workbench {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The fields of each kind of map.
bool Shows(MapKind kind, MapField field) {
  switch (field) {
    case MapField::Top:
    case MapField::SectionStep: return kind == MapKind::Section;
    case MapField::Margin:
    case MapField::PlanHeight:
    case MapField::PlanStep: return kind == MapKind::Plan;
    default: return true;
  }
}

}  // namespace

MapPage::MapPage(ProjectDocument& document, QWidget* parent)
    : QWidget(parent), document_(document) {
  auto* layout = new QHBoxLayout(this);
  auto* settings = new QWidget(this);
  auto* column = new QVBoxLayout(settings);
  column->setContentsMargins(0, 0, 0, 0);
  form_ = new QFormLayout;
  form_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  kind_ = new QComboBox(settings);
  kind_->addItems({QStringLiteral("垂直断面图"), QStringLiteral("平面图")});
  kind_->setToolTip(QStringLiteral(
      "垂直断面图：垂直于道路的断面，横为距道路中心线的距离，竖为高度；平面图：有限长路段及其两侧，"
      "预测点在平面图预测点高度上。"));
  form_->addRow(QStringLiteral("图类："), kind_);
  scenario_ = new QComboBox(settings);
  form_->addRow(QStringLiteral("方案："), scenario_);
  const auto add = [&](MapField field, const QString& tip, ProjectField::Text text) {
    const FieldWording& w = kMapWording[static_cast<std::size_t>(field)];
    auto* edit = new ProjectField(document_, {InputArea::Map, 0, static_cast<std::size_t>(field)},
                                  std::move(text), settings);
    edit->setPlaceholderText(tip);
    edit->setObjectName(FromUtf8(w.label));
    form_->addRow(FromUtf8(w.label) + QStringLiteral("（") + FromUtf8(w.unit) +
                      QStringLiteral("）："),
                  edit);
    connect(edit, &ProjectField::fieldEdited, this, &MapPage::notice);
    fields_.append(edit);
  };
  add(MapField::Extent, QStringLiteral("距道路中心线"),
      [](Project& p) -> std::string& { return p.map.extent; });
  add(MapField::Top, QStringLiteral("自地面起"), [](Project& p) -> std::string& { return p.map.top; });
  add(MapField::SectionStep, QStringLiteral("预测点间距"),
      [](Project& p) -> std::string& { return p.map.sectionStep; });
  add(MapField::Margin, QStringLiteral("路段两端以外"),
      [](Project& p) -> std::string& { return p.map.margin; });
  add(MapField::PlanHeight, QStringLiteral("高出地面"),
      [](Project& p) -> std::string& { return p.map.planHeight; });
  add(MapField::PlanStep, QStringLiteral("预测点间距"),
      [](Project& p) -> std::string& { return p.map.planStep; });
  add(MapField::BarrierHeight, QStringLiteral("空为不设"),
      [](Project& p) -> std::string& { return p.map.barrierHeight; });
  column->addLayout(form_);
  auto* note = new QLabel(QStringLiteral(
      "每个网格点按敏感目标的算法计算一次，昼、夜间各一幅，5 dB 一档着色并画出各组限值的等声级线。"
      "平面图需在“道路断面”页填写路段长度。图中声屏障立于“声屏障”页所填位置。"),
                          settings);
  note->setWordWrap(true);
  note->setForegroundRole(QPalette::PlaceholderText);
  column->addWidget(note);
  column->addStretch();
  settings->setMaximumWidth(settings->sizeHint().width() + 40);
  layout->addWidget(settings);
  view_ = new PictureView(this);
  view_->setObjectName(QStringLiteral("noiseMap"));
  layout->addWidget(view_, 1);

  connect(kind_, &QComboBox::activated, this, [this](int index) {
    document_.Edit(QStringLiteral("更改图类"), [index](Project& p) {
      p.map.kind = index == 1 ? MapKind::Plan : MapKind::Section;
    });
  });
  connect(scenario_, &QComboBox::activated, this, [this](int index) {
    document_.Edit(QStringLiteral("更改图中方案"),
                   [index](Project& p) { p.map.scenario = static_cast<std::size_t>(index); });
  });
  connect(&document_, &ProjectDocument::edited, this, &MapPage::Load);
  connect(&document_, &ProjectDocument::replaced, this, &MapPage::Load);
  Load();
}

void MapPage::Load() {
  const Project& project = document_.project();
  const QSignalBlocker blockKind(kind_);
  kind_->setCurrentIndex(project.map.kind == MapKind::Plan ? 1 : 0);
  for (ProjectField* field : fields_) {
    form_->setRowVisible(field, Shows(project.map.kind, static_cast<MapField>(field->cell().column)));
  }
  QStringList names;
  for (std::size_t s = 0; s < project.scenarios.size(); ++s) {
    names.append(QString::fromStdString(ScenarioName(project.scenarios[s], s)));
  }
  const QSignalBlocker blockScenario(scenario_);
  QStringList shown;
  for (int i = 0; i < scenario_->count(); ++i) shown.append(scenario_->itemText(i));
  if (shown != names) {
    scenario_->clear();
    scenario_->addItems(names);
  }
  scenario_->setCurrentIndex(static_cast<int>(project.map.scenario));
}

}  // namespace talbrix::workbench
