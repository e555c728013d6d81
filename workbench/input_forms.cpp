#include "talbrix/workbench/input_forms.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "talbrix/assessment/barrier_design.h"
#include "talbrix/assessment/receptors.h"
#include "talbrix/model/numeric.h"
#include "talbrix/workbench/input_table_view.h"

namespace talbrix::workbench {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* Note(const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setForegroundRole(QPalette::PlaceholderText);
  return label;
}

QFormLayout* NewForm() {
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return form;
}

}  // namespace

// ---- ProjectField

ProjectField::ProjectField(ProjectDocument& document, CellAddress cell, Text text, QWidget* parent)
    : QLineEdit(parent), document_(document), cell_(cell), text_(std::move(text)) {
  setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000000000")));
  Load();
  connect(&document_, &ProjectDocument::replaced, this, &ProjectField::Load);
  // An undone or redone edit brings its text back; the field's own typing
  // is in the project already and leaves the cursor where it is.
  connect(&document_, &ProjectDocument::edited, this, &ProjectField::Load);
  connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
    // The keystrokes of one visit to the field are one step to undo.
    document_.Edit(QStringLiteral("修改“%1”").arg(objectName()),
                   [&](Project& project) { text_(project) = typed.toStdString(); },
                   QStringLiteral("field %1 %2 %3 %4")
                       .arg(static_cast<int>(cell_.area))
                       .arg(cell_.row)
                       .arg(cell_.column)
                       .arg(visit_));
    emit fieldEdited(problem());
  });
}

void ProjectField::Load() {
  const QString typed =
      QString::fromStdString(text_(const_cast<Project&>(document_.project())));
  if (text() != typed) setText(typed);
  ShowProblem();
}

void ProjectField::focusInEvent(QFocusEvent* event) {
  ++visit_;
  QLineEdit::focusInEvent(event);
}

bool ProjectField::event(QEvent* event) {
  // Undo and redo are the window's, for every edit alike: the field does
  // not keep an undo of its own.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
      event->ignore();
      return true;
    }
  }
  return QLineEdit::event(event);
}

QString ProjectField::problem() const {
  const CellProblem* p = document_.ProblemAt(cell_);
  return p ? QString::fromStdString(p->reason) : QString();
}

void ProjectField::ShowProblem() {
  const QString why = problem();
  setToolTip(why);
  // The same tint as a refused cell of a table.
  setStyleSheet(why.isEmpty() ? QString() : QStringLiteral("QLineEdit { background: #ffcdcd; }"));
}

// ---- FormPage

FormPage::FormPage(ProjectDocument& document, QWidget* parent)
    : QWidget(parent), document_(document) {}

ProjectField* FormPage::AddField(QFormLayout* form, CellAddress cell, std::string_view label,
                                 std::string_view unit, const QString& tip,
                                 ProjectField::Text text, const QString& symbol) {
  auto* field = new ProjectField(document_, cell, std::move(text), this);
  field->setObjectName(FromUtf8(label));
  field->setPlaceholderText(tip);
  QString caption = FromUtf8(label);
  if (!symbol.isEmpty()) caption += QLatin1Char(' ') + symbol;
  if (!unit.empty()) caption += QStringLiteral("（") + FromUtf8(unit) + QStringLiteral("）");
  form->addRow(caption + QStringLiteral("："), field);
  connect(field, &ProjectField::fieldEdited, this, [this](const QString& problem) {
    emit notice(problem);
  });
  fields_.append(field);
  return field;
}

// ---- RoadPage

RoadPage::RoadPage(ProjectDocument& document, QWidget* parent) : FormPage(document, parent) {
  auto* layout = new QVBoxLayout(this);
  auto* form = NewForm();
  const auto add = [&](RoadField field, const QString& symbol, const QString& tip,
                       ProjectField::Text text) {
    const FieldWording& w = kRoadWording[static_cast<std::size_t>(field)];
    AddField(form, {InputArea::Road, 0, static_cast<std::size_t>(field)}, w.label, w.unit, tip,
             std::move(text), symbol);
  };
  add(RoadField::NearLane, QStringLiteral("A"), QStringLiteral("必填"),
      [](Project& p) -> std::string& { return p.road.nearLane; });
  add(RoadField::FarLane, QStringLiteral("B"), QStringLiteral("必填"),
      [](Project& p) -> std::string& { return p.road.farLane; });
  add(RoadField::RoadHeight, QStringLiteral("e"), QStringLiteral("路堤高度"),
      [](Project& p) -> std::string& { return p.road.roadHeight; });
  add(RoadField::SourceHeight, QStringLiteral("hs"), QStringLiteral("通常 0.5"),
      [](Project& p) -> std::string& { return p.road.sourceHeight; });
  add(RoadField::RoadLength, QStringLiteral("L"), QStringLiteral("空为无限长直路"),
      [](Project& p) -> std::string& { return p.road.roadLength; });
  layout->addLayout(form);
  layout->addWidget(Note(QStringLiteral(
      "A、B：道路中心线至近侧、远侧车道中心线的距离；e：路面高出预测点所在地面的高度（路堤，"
      "不考虑路堑）；hs：声源高出路面的高度；L：有限长路段的长度，未给出沿路位置的预测点取路段中部。"
      "各预测点距近、远车道中心线的距离、传播路径平均离地高度和视线夹角均由此断面算出，"
      "不必在交通量表中填写。敏感目标可在其所在行中给出本处的断面。")));
  layout->addStretch();
}

// ---- BarrierPage

BarrierPage::BarrierPage(ProjectDocument& document, QWidget* parent) : FormPage(document, parent) {
  auto* layout = new QVBoxLayout(this);
  auto* form = NewForm();
  const auto add = [&](BarrierField field, const QString& tip, ProjectField::Text text) {
    const FieldWording& w = kBarrierWording[static_cast<std::size_t>(field)];
    AddField(form, {InputArea::Barrier, 0, static_cast<std::size_t>(field)}, w.label, w.unit, tip,
             std::move(text));
  };
  add(BarrierField::Distance, QStringLiteral("空为不设计声屏障"),
      [](Project& p) -> std::string& { return p.barrier.distance; });
  add(BarrierField::MaxHeight, QStringLiteral("逐级试算的最高高度"),
      [](Project& p) -> std::string& { return p.barrier.maxHeight; });
  add(BarrierField::Wavelength, QStringLiteral("500 Hz 为 0.68"),
      [](Project& p) -> std::string& { return p.barrier.wavelength; });
  add(BarrierField::MinHeight,
      QStringLiteral("空为 %1").arg(QString::fromStdString(
          FormatDouble(assessment::kDefaultMinBarrierHeight))),
      [](Project& p) -> std::string& { return p.barrier.minHeight; });
  add(BarrierField::HeightStep,
      QStringLiteral("空为 %1").arg(QString::fromStdString(
          FormatDouble(assessment::kDefaultBarrierHeightStep))),
      [](Project& p) -> std::string& { return p.barrier.heightStep; });
  layout->addLayout(form);
  layout->addWidget(Note(QStringLiteral(
      "声屏障与道路平行，位于近车道中心线与敏感目标之间，高度自路面起算。设计时按 0.1 m "
      "逐级加高至最大高度，逐级计算并核查，求出昼、夜间均满足限值的最低高度（所需屏障高度）"
      "及其插入损失。设计屏障高度是实际建造的高度：不低于所需高度和“设计屏障最低高度”，"
      "并按“设计屏障高度取整”向上取整；表中同时给出该高度下的预测值和插入损失。")));
  layout->addStretch();
}

// ---- SettingsPage

SettingsPage::SettingsPage(ProjectDocument& document, QWidget* parent)
    : FormPage(document, parent) {
  auto* layout = new QHBoxLayout(this);

  auto* limitsBox = new QGroupBox(QStringLiteral("限值"), this);
  auto* limitsLayout = new QVBoxLayout(limitsBox);
  auto* limitModel = new LimitTableModel(document_, this);
  limits_ = new InputTableView(*limitModel, limitsBox);
  limits_->setObjectName(QStringLiteral("limits"));
  limits_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  connect(limits_, &InputTableView::notice, this, &FormPage::notice);
  limitsLayout->addWidget(limits_);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(QStringLiteral("添加"), limitsBox);
  auto* remove = new QPushButton(QStringLiteral("删除"), limitsBox);
  connect(add, &QPushButton::clicked, limits_, &InputTableView::AddRow);
  connect(remove, &QPushButton::clicked, limits_, &InputTableView::RemoveSelectedRows);
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch();
  limitsLayout->addLayout(buttons);
  limitsLayout->addWidget(Note(QStringLiteral(
      "达标距离按每组限值核查，图中画出各组限值线；第一组为敏感目标的默认限值。")));
  layout->addWidget(limitsBox, 1);

  auto* receiversBox = new QGroupBox(QStringLiteral("背景值与预测点"), this);
  auto* right = new QVBoxLayout(receiversBox);
  auto* form = NewForm();
  const auto addField = [&](SettingsField field, const QString& tip, ProjectField::Text text) {
    const FieldWording& w = kSettingsWording[static_cast<std::size_t>(field)];
    return AddField(form, {InputArea::Settings, 0, static_cast<std::size_t>(field)}, w.label, w.unit,
             tip, std::move(text));
  };
  addField(SettingsField::BackgroundDay, QStringLiteral("空为不计背景值"),
           [](Project& p) -> std::string& { return p.assessment.background.day; });
  addField(SettingsField::BackgroundNight, QStringLiteral("空为不计背景值"),
           [](Project& p) -> std::string& { return p.assessment.background.night; });
  ProjectField* distances =
      addField(SettingsField::Distances, QStringLiteral("如 20,40,60"),
               [](Project& p) -> std::string& { return p.assessment.distances; });
  distances->setMinimumWidth(
      distances->fontMetrics().horizontalAdvance(QStringLiteral("20,40,60,80,100,120,140,160,180,200")) +
      24);
  ProjectField* height = addField(SettingsField::Height, QStringLiteral("高出地面"),
                                  [](Project& p) -> std::string& { return p.assessment.height; });
  atSource_ = new QCheckBox(QStringLiteral("预测点与声源同高"), receiversBox);
  atSource_->setObjectName(QStringLiteral("heightAtSource"));
  atSource_->setToolTip(QStringLiteral(
      "勾选时，距离衰减表与达标距离的预测点与声源同高，预测点距车道的距离为水平距离，"
      "传播路径平均离地高度取各方案的输入值（旧版项目的做法）；不勾选时按上面的预测点高度"
      "由断面算出，与敏感目标相同。"));
  form->addRow(QString(), atSource_);
  const auto loadAtSource = [this, height] {
    const bool atSource = document_.project().assessment.heightAtSource;
    const QSignalBlocker block(atSource_);
    atSource_->setChecked(atSource);
    height->setEnabled(!atSource);
  };
  loadAtSource();
  connect(&document_, &ProjectDocument::replaced, this, loadAtSource);
  connect(&document_, &ProjectDocument::edited, this, loadAtSource);
  connect(atSource_, &QCheckBox::toggled, this, [this](bool atSource) {
    document_.Edit(QStringLiteral("更改预测点高度取法"), [atSource](Project& p) {
      p.assessment.heightAtSource = atSource;
      // Back to a height of their own: the receptors' default when none is kept.
      if (!atSource && p.assessment.height.empty()) {
        p.assessment.height = FormatDouble(assessment::kDefaultReceptorHeight);
      }
    });
  });
  addField(SettingsField::Position, QStringLiteral("空为路段中部"),
           [](Project& p) -> std::string& { return p.assessment.position; });
  addField(SettingsField::MaxDistance, QStringLiteral("距道路中心线"),
           [](Project& p) -> std::string& { return p.assessment.maxDistance; });
  right->addLayout(form);
  right->addWidget(Note(QStringLiteral(
      "背景值与预测值按能量叠加，并作为敏感目标的默认背景值。预测距离、预测点高度和沿路位置"
      "用于距离衰减表与达标距离；有限长路段未填沿路位置时取路段中部。达标距离自近车道中心线"
      "以外每 0.1 m 核查一点。")));
  right->addStretch();
  layout->addWidget(receiversBox, 1);
}

}  // namespace talbrix::workbench
