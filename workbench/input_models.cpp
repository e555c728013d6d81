/*
 * Table models that show and edit the project's scenario, receptor and limit tables through
 * ProjectDocument. InputTableModel does the shared work: tints and tool tips from problems,
 * warnings and paste refusals, single-cell edits, row insertion and removal, block paste and copy.
 * It reaches the data through per-table virtuals (RowCountOf, TextOf, SetTextOf, InsertRowInto,
 * RemoveRowFrom and others), which the three subclasses forward to the project layer's table
 * functions with their own InputArea. Every change goes through ProjectDocument::Edit, and the
 * model follows the document's edited and replaced signals: it resets when the row count changed
 * and otherwise reports every cell changed. Refusal marks of the last paste live only in the model
 * and go when that paste is undone, the project is replaced or a row is removed.
 */
#include "talbrix/workbench/input_models.h"

#include <QColor>
#include <QRegularExpression>
#include <QUndoStack>
#include <algorithm>

#include "talbrix/assessment/number_text.h"
#include "talbrix/model/numeric.h"
#include "talbrix/project/input_defaults.h"
#include "talbrix/project/input_tables.h"
#include "talbrix/project/paste.h"
#include "talbrix/project/input_words.h"

#include "talbrix/workbench/table_text.h"

namespace talbrix::workbench {
namespace {

// Builds from the view's pointer and length, so the text need not end in a null byte.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The tint of a refused cell.
const QColor kProblemTint(255, 205, 205);


}  // namespace

// ---- InputTableModel

InputTableModel::InputTableModel(ProjectDocument& document, InputArea area, QObject* parent)
    : QAbstractTableModel(parent), document_(document), area_(area) {
  // An edit may change the problems of any cell: a scenario's refusal
  // moves, a road's problem clears the receptors' cells.
  connect(&document_, &ProjectDocument::edited, this, &InputTableModel::Follow);
  // A new project: the whole table is rebuilt, and the last paste's marks no longer apply.
  connect(&document_, &ProjectDocument::replaced, this, [this] {
    beginResetModel();
    refusedPastes_.clear();
    rows_ = RowCountOf(document_.project());
    endResetModel();
  });
  // Undoing a paste takes its marks away.
  connect(&document_.undoStack(), &QUndoStack::indexChanged, this, [this](int step) {
    // pasteStep_ is the stack index right after the last paste, so falling below it means that
    // paste was undone; redoing it afterwards does not bring the marks back.
    if (step < pasteStep_) {
      refusedPastes_.clear();
      pasteStep_ = -1;
    }
  });
}

// Keeps the view in step after an edit: a changed row count, as undoing an added row gives, needs
// a reset; otherwise every cell is reported changed, because problems and warnings may have moved
// anywhere.
void InputTableModel::Follow() {
  // While insertRows or removeRows run, their begin and end calls already describe the change, and
  // a reset between them would break it.
  if (restructuring_) return;
  const int rows = RowCountOf(document_.project());
  if (rows != rows_) {
    beginResetModel();
    rows_ = rows;
    refusedPastes_.clear();
    endResetModel();
    return;
  }
  // An empty table has no cells to report.
  if (rows > 0) emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
}

int InputTableModel::rowCount(const QModelIndex& parent) const {
  // Read live from the project; rows_ is only the count the view was last told about.
  return parent.isValid() ? 0 : RowCountOf(document_.project());
}

int InputTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Columns();
}

namespace {

// The first of a cell's warnings, or nullptr.
const CellProblem* WarningAt(const ProjectDocument& document, const CellAddress& cell) {
  // Scans the warnings in order, so when a cell has several, the first one listed is the one
  // shown.
  for (const CellProblem& warning : document.inputs().warnings) {
    if (warning.cell == cell) return &warning;
  }
  return nullptr;
}

// The tint of a cell that is taken but looks wrong.
const QColor kWarningTint(255, 232, 160);

}  // namespace

QVariant InputTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const CellAddress cell{area_, static_cast<std::size_t>(index.row()),
                         static_cast<std::size_t>(index.column())};
  // The cell's problem is worked out first: a mark from the last paste wins over the document's
  // reason, and a warning is looked up only when there is neither, so a cell is tinted red or
  // yellow, never both.
  const CellProblem* problem = document_.ProblemAt(cell);
  const auto pasted = refusedPastes_.constFind({index.row(), index.column()});
  const QString refusal = pasted != refusedPastes_.cend() ? *pasted : QString();
  const QString why =
      !refusal.isEmpty() ? refusal : problem ? QString::fromStdString(problem->reason) : QString();
  const CellProblem* warning = why.isEmpty() ? WarningAt(document_, cell) : nullptr;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
      const QString text = TextOf(document_.project(), index.row(), index.column());
      // A choice column stores the chosen item's index as text; the editor gets the number and the
      // display the item's word, e.g. text "1" with choices {A, B} shows B, while an index out of
      // range shows nothing.
      const QStringList choices = Choices(index.column());
      if (choices.isEmpty()) return text;
      const int item = text.toInt();
      if (role == Qt::EditRole) return item;
      return item >= 0 && item < choices.size() ? choices[item] : QString();
    }
    case ProblemRole:
      return why;
    case WarningRole:
      return warning ? QString::fromStdString(warning->reason) : QString();
    case PlaceholderRole:
      // The grey hint of an empty cell; of the three tables only the receptor table gives one.
      return PlaceholderOf(document_.project(), index.row(), index.column());
    case Qt::ToolTipRole:
      if (!why.isEmpty()) return why;
      return warning ? QVariant(QString::fromStdString(warning->reason)) : QVariant();
    case Qt::BackgroundRole:
      if (!why.isEmpty()) return QVariant(kProblemTint);
      return warning ? QVariant(kWarningTint) : QVariant();
    default:
      return {};
  }
}

QVariant InputTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    // Rows are numbered from 1.
    return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
  }
  // HeadingLines puts a bracketed unit on its own line to keep columns narrow.
  if (role == Qt::DisplayRole) return HeadingLines(Heading(section));
  if (role == Qt::ToolTipRole) {
    const QString tip = HeadingTip(section);
    return tip.isEmpty() ? QVariant() : tip;
  }
  return {};
}

Qt::ItemFlags InputTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Every cell of every table can be edited and selected.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool InputTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Writes one cell through the document as a single undoable edit; only the edit role is taken.
  if (!index.isValid() || role != Qt::EditRole) return false;
  const bool choice = !Choices(index.column()).isEmpty();
  // A choice editor hands back the item's index, which is stored as its decimal text.
  const QString text = choice ? QString::number(value.toInt()) : value.toString();
  // A paste mark on the cell goes as soon as the user enters a value there.
  const bool marked = refusedPastes_.remove({index.row(), index.column()}) > 0;
  // Entering the same text records no edit; true comes back only when a mark was taken away, and
  // the cell is repainted without it.
  if (TextOf(document_.project(), index.row(), index.column()) == text) {
    if (marked) emit dataChanged(index, index);
    return marked;
  }
  document_.Edit(QStringLiteral("修改单元格"), [&](Project& project) {
    SetTextOf(project, index.row(), index.column(), text);
  });
  // Raised only for a real change, after the document holds it.
  emit cellEdited(index);
  return true;
}

bool InputTableModel::insertRows(int row, int count, const QModelIndex& parent) {
  // Inserts count rows before row, where row equal to rowCount appends, as one undoable edit.
  if (parent.isValid() || row < 0 || row > rowCount() || count < 1) return false;
  beginInsertRows({}, row, row + count - 1);
  // The document's edited signal reaches Follow; this flag keeps it from resetting the model
  // between beginInsertRows and endInsertRows.
  restructuring_ = true;
  document_.Edit(QStringLiteral("添加行"), [&](Project& project) {
    for (int i = 0; i < count; ++i) InsertRowInto(project, row + i);
  });
  restructuring_ = false;
  // rows_ is brought up to date first, so Follow sees no change of count and only reports every
  // cell changed, which shows the problems the new rows bring.
  rows_ = RowCountOf(document_.project());
  endInsertRows();
  Follow();
  return true;
}

bool InputTableModel::removeRows(int row, int count, const QModelIndex& parent) {
  // A range that runs past the last row is refused.
  if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount()) return false;
  beginRemoveRows({}, row, row + count - 1);
  restructuring_ = true;
  document_.Edit(QStringLiteral("删除行"), [&](Project& project) {
    // Removing from the last row down keeps the lower indices valid: row 2 with count 3 removes
    // rows 4, 3 and 2.
    for (int i = count - 1; i >= 0; --i) RemoveRowFrom(project, row + i);
  });
  restructuring_ = false;
  rows_ = RowCountOf(document_.project());
  // Marks are kept by position, which shifts once rows go.
  refusedPastes_.clear();
  endRemoveRows();
  Follow();
  return true;
}

// Defaults for a table without choice columns, heading tips or placeholders; subclasses override
// them.
QStringList InputTableModel::Choices(int) const { return {}; }

QString InputTableModel::HeadingTip(int) const { return {}; }

QString InputTableModel::PlaceholderOf(const Project&, int, int) const { return {}; }

namespace {

// Unicode's compatibility form, as the paste rules compare texts.
std::string QtNfkc(std::string_view text) {
  // E.g. the full-width digits "１２" become "12", so such text from other programs compares equal.
  return FromUtf8(text).normalized(QString::NormalizationForm_KC).toStdString();
}

}  // namespace

// Finds which of items the pasted text names, through the UTF-8 PasteChoice under the same
// normalisation; owned holds the strings so the views stay valid through the call.
int PasteChoice(const QStringList& items, const QString& text) {
  std::vector<std::string> owned;
  for (const QString& item : items) owned.push_back(item.toStdString());
  const std::vector<std::string_view> views(owned.begin(), owned.end());
  return talbrix::workbench::PasteChoice(views, text.toStdString(), QtNfkc);
}

// Pastes a clipboard block with its top-left cell at (row, column) and returns one sentence for
// the user per refused cell.
QStringList InputTableModel::PasteBlock(int row, int column, const QList<QStringList>& block) {
  CellBlock cells;
  for (const QStringList& line : block) {
    std::vector<std::string>& texts = cells.emplace_back();
    for (const QString& cell : line) texts.push_back(cell.toStdString());
  }
  const auto table = area_;
  // A first line that repeats the table's headings from column onward is dropped, so a block
  // copied with its headings pastes only its data.
  if (!cells.empty() && IsHeadingRow(table, static_cast<std::size_t>(column), cells.front(), QtNfkc)) {
    cells.erase(cells.begin());
  }
  const auto neededRows = static_cast<int>(RowsNeeded(static_cast<std::size_t>(row), cells));
  // Marks of an earlier paste are dropped even if this paste refuses nothing.
  refusedPastes_.clear();
  // Rows added for the block and the pasted values form one step, so a single undo takes both
  // away.
  document_.BeginStep(QStringLiteral("粘贴"));
  // Rows are appended only at the end: if RowsNeeded gives 7 for a table of 5 rows, two rows are
  // added.
  if (neededRows > rowCount()) insertRows(rowCount(), neededRows - rowCount());
  std::vector<PasteRefusal> refusals;
  document_.Edit(QStringLiteral("粘贴"), [&](Project& project) {
    refusals = PasteCells(project, table, static_cast<std::size_t>(row),
                          static_cast<std::size_t>(column), cells, QtNfkc);
  });
  document_.EndStep();
  QStringList refused;
  QMap<QPair<int, int>, QString> marks;
  // Each refusal gives a sentence for the list, but only one with a mark tints a cell, keyed by
  // its row and column.
  for (const PasteRefusal& refusal : refusals) {
    refused.append(QString::fromStdString(refusal.sentence));
    if (!refusal.mark.empty()) {
      marks.insert({static_cast<int>(refusal.row), static_cast<int>(refusal.column)},
                   QString::fromStdString(refusal.mark));
    }
  }
  refusedPastes_ = marks;
  // The stack index after the step; undoing below it clears these marks.
  pasteStep_ = document_.undoStack().index();
  // The whole table is repainted, since marks can fall anywhere in the block.
  if (!marks.isEmpty() && rowCount() > 0) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  }
  return refused;
}

// Bounds are inclusive, and the display text is copied, so a choice column gives its words rather
// than their indices.
QList<QStringList> InputTableModel::CopyBlock(int top, int left, int bottom, int right) const {
  QList<QStringList> rows;
  for (int r = top; r <= bottom; ++r) {
    QStringList cells;
    for (int c = left; c <= right; ++c) cells.append(data(index(r, c), Qt::DisplayRole).toString());
    rows.append(cells);
  }
  return rows;
}

// ---- ScenarioTableModel

ScenarioTableModel::ScenarioTableModel(ProjectDocument& document, QObject* parent)
    : InputTableModel(document, InputArea::Scenarios, parent) {
  CountRows();
}

// A column's choice words in order; a column without any gives an empty list and is edited as
// plain text.
QStringList ScenarioTableModel::Choices(int column) const {
  QStringList items;
  for (const std::string_view item : ColumnChoices(InputArea::Scenarios, static_cast<std::size_t>(column))) {
    items.append(FromUtf8(item));
  }
  return items;
}

int ScenarioTableModel::RowCountOf(const Project& project) const {
  return static_cast<int>(project.scenarios.size());
}

int ScenarioTableModel::Columns() const { return static_cast<int>(kScenarioColumns.size()); }

QString ScenarioTableModel::Heading(int column) const {
  return QString::fromStdString(ScenarioHeading(static_cast<std::size_t>(column)));
}

QString ScenarioTableModel::HeadingTip(int column) const {
  return QString::fromStdString(ScenarioHeadingTip(static_cast<std::size_t>(column)));
}

bool ScenarioTableModel::IsNumberColumn(int column) const {
  return talbrix::workbench::IsNumberColumn(InputArea::Scenarios, static_cast<std::size_t>(column));
}

QString ScenarioTableModel::TextOf(const Project& project, int row, int column) const {
  return QString::fromStdString(CellText(project, InputArea::Scenarios, static_cast<std::size_t>(row),
                                         static_cast<std::size_t>(column)));
}

void ScenarioTableModel::SetTextOf(Project& project, int row, int column,
                                   const QString& text) const {
  SetCellText(project, InputArea::Scenarios, static_cast<std::size_t>(row),
              static_cast<std::size_t>(column), text.toStdString());
}

void ScenarioTableModel::InsertRowInto(Project& project, int row) const {
  InsertRow(project, InputArea::Scenarios, static_cast<std::size_t>(row));
}

void ScenarioTableModel::RemoveRowFrom(Project& project, int row) const {
  RemoveRow(project, InputArea::Scenarios, static_cast<std::size_t>(row));
}

// ---- ReceptorTableModel

ReceptorTableModel::ReceptorTableModel(ProjectDocument& document, QObject* parent)
    : InputTableModel(document, InputArea::Receptors, parent) {
  CountRows();
}

int ReceptorTableModel::RowCountOf(const Project& project) const {
  return static_cast<int>(project.receptors.size());
}

int ReceptorTableModel::Columns() const { return static_cast<int>(kReceptorColumnCount); }

QString ReceptorTableModel::Heading(int column) const {
  return ReceptorHeading(static_cast<ReceptorColumn>(column));
}

QString ReceptorTableModel::HeadingTip(int column) const {
  return QString::fromStdString(ReceptorHeadingTip(static_cast<ReceptorColumn>(column)));
}

// The hint in an empty receptor cell depends on the project and on the row.
QString ReceptorTableModel::PlaceholderOf(const Project& project, int row, int column) const {
  return QString::fromStdString(ReceptorPlaceholder(project, static_cast<std::size_t>(row),
                                                    static_cast<ReceptorColumn>(column)));
}

bool ReceptorTableModel::IsNumberColumn(int column) const {
  return talbrix::workbench::IsNumberColumn(InputArea::Receptors, static_cast<std::size_t>(column));
}

QString ReceptorTableModel::TextOf(const Project& project, int row, int column) const {
  return QString::fromStdString(CellText(project, InputArea::Receptors, static_cast<std::size_t>(row),
                                         static_cast<std::size_t>(column)));
}

void ReceptorTableModel::SetTextOf(Project& project, int row, int column,
                                   const QString& text) const {
  SetCellText(project, InputArea::Receptors, static_cast<std::size_t>(row),
              static_cast<std::size_t>(column), text.toStdString());
}

void ReceptorTableModel::InsertRowInto(Project& project, int row) const {
  InsertRow(project, InputArea::Receptors, static_cast<std::size_t>(row));
}

void ReceptorTableModel::RemoveRowFrom(Project& project, int row) const {
  RemoveRow(project, InputArea::Receptors, static_cast<std::size_t>(row));
}

QString ReceptorHeading(ReceptorColumn column) {
  return QString::fromStdString(ReceptorColumnHeading(column));
}

// ---- LimitTableModel

LimitTableModel::LimitTableModel(ProjectDocument& document, QObject* parent)
    : InputTableModel(document, InputArea::Limits, parent) {
  CountRows();
}

int LimitTableModel::RowCountOf(const Project& project) const {
  return static_cast<int>(project.assessment.limits.size());
}

// A limit row always has two cells.
int LimitTableModel::Columns() const { return 2; }

QString LimitTableModel::Heading(int column) const {
  return QString::fromStdString(LimitHeading(static_cast<std::size_t>(column)));
}

QString LimitTableModel::HeadingTip(int column) const {
  return QString::fromStdString(LimitHeadingTip(static_cast<std::size_t>(column)));
}

bool LimitTableModel::IsNumberColumn(int column) const {
  return talbrix::workbench::IsNumberColumn(InputArea::Limits, static_cast<std::size_t>(column));
}

QString LimitTableModel::TextOf(const Project& project, int row, int column) const {
  return QString::fromStdString(CellText(project, InputArea::Limits, static_cast<std::size_t>(row),
                                         static_cast<std::size_t>(column)));
}

void LimitTableModel::SetTextOf(Project& project, int row, int column,
                                   const QString& text) const {
  SetCellText(project, InputArea::Limits, static_cast<std::size_t>(row),
              static_cast<std::size_t>(column), text.toStdString());
}

void LimitTableModel::InsertRowInto(Project& project, int row) const {
  InsertRow(project, InputArea::Limits, static_cast<std::size_t>(row));
}

void LimitTableModel::RemoveRowFrom(Project& project, int row) const {
  RemoveRow(project, InputArea::Limits, static_cast<std::size_t>(row));
}

}  // namespace talbrix::workbench
