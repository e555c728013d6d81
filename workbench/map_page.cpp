/*
 * Builds the map settings page: on the left a form with the map's kind, the scenario it shows and
 * one text field per MapField; on the right a PictureView that takes the spare width. Every change
 * goes through ProjectDocument::Edit, and Load rereads the project after each edited or replaced
 * signal, so the form follows the document and keeps no state of its own. Fields that do not
 * belong to the current kind are hidden rather than removed, so their text is kept when the kind
 * changes.
 */
#include "talbrix/workbench/map_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "talbrix/project/input_words.h"
#include "talbrix/workbench/result_views.h"

namespace talbrix::workbench {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The fields of each kind of map.
bool Shows(MapKind kind, MapField field) {
  // Top and SectionStep show only for a Section map, and Margin, PlanHeight and PlanStep only for
  // a Plan map; every other field shows for both.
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
  for (const std::string_view kind : kMapKindNames) kind_->addItem(FromUtf8(kind));
  kind_->setToolTip(FromUtf8(kMapKindTip));
  form_->addRow(FromUtf8(kMapKindLabel) + QStringLiteral("："), kind_);
  scenario_ = new QComboBox(settings);
  form_->addRow(FromUtf8(kMapScenarioLabel) + QStringLiteral("："), scenario_);
  // Each field edits the cell {Map, row 0, column = the field's index}; the lambda gives the
  // Project string to edit, and the same index picks the field's wording and hint.
  const auto add = [&](MapField field, ProjectField::Text text) {
    const FieldWording& w = kMapWording[static_cast<std::size_t>(field)];
    const QString tip = FromUtf8(kMapHints[static_cast<std::size_t>(field)].hint);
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
  // The order of these calls is the order of the form's rows.
  add(MapField::Extent, [](Project& p) -> std::string& { return p.map.extent; });
  add(MapField::Top, [](Project& p) -> std::string& { return p.map.top; });
  add(MapField::SectionStep, [](Project& p) -> std::string& { return p.map.sectionStep; });
  add(MapField::Margin, [](Project& p) -> std::string& { return p.map.margin; });
  add(MapField::PlanHeight, [](Project& p) -> std::string& { return p.map.planHeight; });
  add(MapField::PlanStep, [](Project& p) -> std::string& { return p.map.planStep; });
  add(MapField::BarrierHeight, [](Project& p) -> std::string& { return p.map.barrierHeight; });
  column->addLayout(form_);
  auto* note = new QLabel(FromUtf8(kMapNote), settings);
  note->setWordWrap(true);
  note->setForegroundRole(QPalette::PlaceholderText);
  column->addWidget(note);
  column->addStretch();
  // The settings column is held to its natural width plus 40 pixels, so the picture takes the
  // stretch.
  settings->setMaximumWidth(settings->sizeHint().width() + 40);
  layout->addWidget(settings);
  view_ = new PictureView(this);
  view_->setObjectName(QStringLiteral("noiseMap"));
  layout->addWidget(view_, 1);

  // activated fires only on the user's picks; index 1 means Plan and any other index Section,
  // matching the rows Load selects.
  connect(kind_, &QComboBox::activated, this, [this](int index) {
    document_.Edit(QStringLiteral("更改图类"), [index](Project& p) {
      p.map.kind = index == 1 ? MapKind::Plan : MapKind::Section;
    });
  });
  // The picked row is stored as the scenario index, since Load fills the box from
  // project.scenarios in order.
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
  // Blocks the box's signals while Load sets its row.
  const QSignalBlocker blockKind(kind_);
  kind_->setCurrentIndex(project.map.kind == MapKind::Plan ? 1 : 0);
  for (ProjectField* field : fields_) {
    // Each field's MapField is recovered from the column of its cell, which add set to the field's
    // index.
    form_->setRowVisible(field, Shows(project.map.kind, static_cast<MapField>(field->cell().column)));
  }
  QStringList names;
  for (std::size_t s = 0; s < project.scenarios.size(); ++s) {
    names.append(QString::fromStdString(ScenarioName(project.scenarios[s], s)));
  }
  const QSignalBlocker blockScenario(scenario_);
  QStringList shown;
  for (int i = 0; i < scenario_->count(); ++i) shown.append(scenario_->itemText(i));
  // The items are rebuilt only when the scenario names change, so other edits leave the list as it
  // is.
  if (shown != names) {
    scenario_->clear();
    scenario_->addItems(names);
  }
  scenario_->setCurrentIndex(static_cast<int>(project.map.scenario));
}

}  // namespace talbrix::workbench
