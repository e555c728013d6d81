/*
 * Builds the form pages of the inputs. Each ProjectField is a line edit bound to one string of the
 * project through its Text accessor: it reloads that string on every replaced or edited signal of
 * the document and writes the user's typing back through ProjectDocument::Edit. FormPage::AddField
 * captions each field, records it and passes its problem on as the page's notice. RoadPage and
 * BarrierPage are plain forms of five fields each. SettingsPage places the limits table with its
 * add and remove buttons beside the receptor settings, whose checkbox for heights at the source
 * also greys out the height field. Undo stays with the document: fields hand the undo and redo
 * keys on, and the typing of one visit to a field merges into a single step.
 */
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
#include "talbrix/project/input_words.h"
#include "talbrix/workbench/input_table_view.h"

namespace talbrix::workbench {
namespace {

// Builds from the view's pointer and length, so the text need not end in a null byte.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A wrapped note under a form, drawn in the palette's placeholder colour so it reads as help
// rather than as input.
QLabel* Note(const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setForegroundRole(QPalette::PlaceholderText);
  return label;
}

// Fields keep their own width instead of spreading across the page, and labels sit right against
// their fields.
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
  // Room for about sixteen digits, whatever the font.
  setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000000000")));
  // Shows the project's text before any signal arrives.
  Load();
  connect(&document_, &ProjectDocument::replaced, this, &ProjectField::Load);
  // An undone or redone edit brings its text back; the field's own typing
  // is in the project already and leaves the cursor where it is.
  connect(&document_, &ProjectDocument::edited, this, &ProjectField::Load);
  // textEdited fires only for the user's typing, not for the setText in Load, so loading a text
  // never writes it back into the project.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
    // The keystrokes of one visit to the field are one step to undo.
    document_.Edit(QStringLiteral("修改“%1”").arg(objectName()),
                   [&](Project& project) { text_(project) = typed.toStdString(); },
                   QStringLiteral("field %1 %2 %3 %4")
                       .arg(static_cast<int>(cell_.area))
                       .arg(cell_.row)
                       .arg(cell_.column)
                       .arg(visit_));
    // The notice carries the field's problem after this edit, empty when the new text is accepted.
    emit fieldEdited(problem());
  });
}

void ProjectField::Load() {
  // The const_cast only lets the accessor, which returns a mutable reference, be called; the text
  // is read here, not changed.
  const QString typed =
      QString::fromStdString(text_(const_cast<Project&>(document_.project())));
  // The field's own typing also raises edited, and setting the same text again would move the
  // cursor to the end while the user types.
  if (text() != typed) setText(typed);
  ShowProblem();
}

void ProjectField::focusInEvent(QFocusEvent* event) {
  // A new visit gives a new merge key, so typing after leaving the field and coming back is a
  // separate undo step.
  ++visit_;
  QLineEdit::focusInEvent(event);
}

bool ProjectField::event(QEvent* event) {
  // Undo and redo are the window's, for every edit alike: the field does
  // not keep an undo of its own.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
      // Ignoring the override lets the key reach the window's shortcut instead of QLineEdit's
      // built-in undo and redo.
      event->ignore();
      return true;
    }
  }
  return QLineEdit::event(event);
}

// The reason the document gives for this field's cell, or an empty string when the value is
// accepted.
QString ProjectField::problem() const {
  const CellProblem* p = document_.ProblemAt(cell_);
  return p ? QString::fromStdString(p->reason) : QString();
}

// Called on every load, so the tint and tool tip follow undo, redo and a new project as well as
// typing.
void ProjectField::ShowProblem() {
  const QString why = problem();
  setToolTip(why);
  // The same tint as a refused cell of a table.
  setStyleSheet(why.isEmpty() ? QString() : QStringLiteral("QLineEdit { background: #ffcdcd; }"));
}

// ---- FormPage

FormPage::FormPage(ProjectDocument& document, QWidget* parent)
    : QWidget(parent), document_(document) {}

// Creates one field on this page and adds it as a form row captioned with the label, then the
// symbol, then the unit in full-width brackets: label L, symbol h and unit m give "L h（m）：". The
// label also becomes the objectName, which names the field's edits in the undo list.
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
  // Problems reach the window through the page's notice signal.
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
  // The enum value is both the index into the wording and hint tables and the column of the
  // field's cell in the Road area, whose row is always 0.
  const auto add = [&](RoadField field, ProjectField::Text text) {
    const auto f = static_cast<std::size_t>(field);
    const FieldWording& w = kRoadWording[f];
    AddField(form, {InputArea::Road, 0, f}, w.label, w.unit, FromUtf8(kRoadHints[f].hint),
             std::move(text), FromUtf8(kRoadHints[f].symbol));
  };
  add(RoadField::NearLane, [](Project& p) -> std::string& { return p.road.nearLane; });
  add(RoadField::FarLane, [](Project& p) -> std::string& { return p.road.farLane; });
  add(RoadField::RoadHeight, [](Project& p) -> std::string& { return p.road.roadHeight; });
  add(RoadField::SourceHeight, [](Project& p) -> std::string& { return p.road.sourceHeight; });
  add(RoadField::RoadLength, [](Project& p) -> std::string& { return p.road.roadLength; });
  layout->addLayout(form);
  layout->addWidget(Note(FromUtf8(kRoadNote)));
  layout->addStretch();
}

// ---- BarrierPage

BarrierPage::BarrierPage(ProjectDocument& document, QWidget* parent) : FormPage(document, parent) {
  auto* layout = new QVBoxLayout(this);
  auto* form = NewForm();
  // The same scheme as the road page, but the hint comes from BarrierHint and no symbol is shown.
  const auto add = [&](BarrierField field, ProjectField::Text text) {
    const FieldWording& w = kBarrierWording[static_cast<std::size_t>(field)];
    AddField(form, {InputArea::Barrier, 0, static_cast<std::size_t>(field)}, w.label, w.unit,
             QString::fromStdString(BarrierHint(field)), std::move(text));
  };
  add(BarrierField::Distance, [](Project& p) -> std::string& { return p.barrier.distance; });
  add(BarrierField::MaxHeight, [](Project& p) -> std::string& { return p.barrier.maxHeight; });
  add(BarrierField::Wavelength, [](Project& p) -> std::string& { return p.barrier.wavelength; });
  add(BarrierField::MinHeight, [](Project& p) -> std::string& { return p.barrier.minHeight; });
  add(BarrierField::HeightStep, [](Project& p) -> std::string& { return p.barrier.heightStep; });
  layout->addLayout(form);
  layout->addWidget(Note(FromUtf8(kBarrierNote)));
  layout->addStretch();
}

// ---- SettingsPage

SettingsPage::SettingsPage(ProjectDocument& document, QWidget* parent)
    : FormPage(document, parent) {
  // Two group boxes side by side, each added with stretch 1 so they share the width equally.
  auto* layout = new QHBoxLayout(this);

  auto* limitsBox = new QGroupBox(FromUtf8(kLimitsTitle), this);
  auto* limitsLayout = new QVBoxLayout(limitsBox);
  // The model belongs to the page; the view's refusals of typed or pasted input are forwarded as
  // the page's own notice.
  auto* limitModel = new LimitTableModel(document_, this);
  limits_ = new InputTableView(*limitModel, limitsBox);
  limits_->setObjectName(QStringLiteral("limits"));
  limits_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  connect(limits_, &InputTableView::notice, this, &FormPage::notice);
  limitsLayout->addWidget(limits_);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(QStringLiteral("添加"), limitsBox);
  auto* remove = new QPushButton(QStringLiteral("删除"), limitsBox);
  // The buttons work on the table itself: 添加 adds a row and 删除 removes the selected rows.
  connect(add, &QPushButton::clicked, limits_, &InputTableView::AddRow);
  connect(remove, &QPushButton::clicked, limits_, &InputTableView::RemoveSelectedRows);
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch();
  limitsLayout->addLayout(buttons);
  limitsLayout->addWidget(Note(FromUtf8(kLimitsNote)));
  layout->addWidget(limitsBox, 1);

  auto* receiversBox = new QGroupBox(FromUtf8(kReceiversTitle), this);
  auto* right = new QVBoxLayout(receiversBox);
  auto* form = NewForm();
  // Returns the field, so that the distances and height fields can be adjusted after they are
  // added.
  const auto addField = [&](SettingsField field, ProjectField::Text text) {
    const auto f = static_cast<std::size_t>(field);
    const FieldWording& w = kSettingsWording[f];
    return AddField(form, {InputArea::Settings, 0, f}, w.label, w.unit,
                    FromUtf8(kSettingsHints[f].hint), std::move(text));
  };
  addField(SettingsField::BackgroundDay, [](Project& p) -> std::string& { return p.assessment.background.day; });
  addField(SettingsField::BackgroundNight, [](Project& p) -> std::string& { return p.assessment.background.night; });
  ProjectField* distances =
      addField(SettingsField::Distances, [](Project& p) -> std::string& { return p.assessment.distances; });
  // Wide enough to show a list of ten distances, plus 24 pixels.
  distances->setMinimumWidth(
      distances->fontMetrics().horizontalAdvance(QStringLiteral("20,40,60,80,100,120,140,160,180,200")) +
      24);
  ProjectField* height = addField(SettingsField::Height, [](Project& p) -> std::string& { return p.assessment.height; });
  atSource_ = new QCheckBox(FromUtf8(kHeightAtSourceLabel), receiversBox);
  atSource_->setObjectName(QStringLiteral("heightAtSource"));
  atSource_->setToolTip(FromUtf8(kHeightAtSourceTip));
  // An empty label puts the checkbox in the field column, under the height field.
  form->addRow(QString(), atSource_);
  // The height field is greyed out while heights are taken at the source.
  const auto loadAtSource = [this, height] {
    const bool atSource = document_.project().assessment.heightAtSource;
    // Blocking keeps setChecked from firing toggled, which would otherwise record a fresh edit
    // whenever an undo or redo changed the flag.
    const QSignalBlocker block(atSource_);
    atSource_->setChecked(atSource);
    height->setEnabled(!atSource);
  };
  loadAtSource();
  // Follows both a new project and every edit, undo and redo included.
  connect(&document_, &ProjectDocument::replaced, this, loadAtSource);
  connect(&document_, &ProjectDocument::edited, this, loadAtSource);
  // Only the user's clicks get here, because loading blocks the signal.
  connect(atSource_, &QCheckBox::toggled, this, [this](bool atSource) {
    document_.Edit(QStringLiteral("更改预测点高度取法"), [atSource](Project& p) {
      p.assessment.heightAtSource = atSource;
      // Back to a height of their own: the receptors' default when none is kept.
      if (!atSource && p.assessment.height.empty()) {
        p.assessment.height = FormatDouble(assessment::kDefaultReceptorHeight);
      }
    });
  });
  addField(SettingsField::Position, [](Project& p) -> std::string& { return p.assessment.position; });
  addField(SettingsField::MaxDistance, [](Project& p) -> std::string& { return p.assessment.maxDistance; });
  right->addLayout(form);
  right->addWidget(Note(FromUtf8(kSettingsNote)));
  right->addStretch();
  layout->addWidget(receiversBox, 1);
}

}  // namespace talbrix::workbench
