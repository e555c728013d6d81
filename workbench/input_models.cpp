#include "talbrix/workbench/input_models.h"

#include <QColor>
#include <QRegularExpression>
#include <QUndoStack>
#include <algorithm>

#include "talbrix/assessment/number_text.h"
#include "talbrix/model/numeric.h"
#include "talbrix/project/input_defaults.h"
#include "talbrix/project/input_words.h"

#include "talbrix/workbench/table_text.h"

namespace talbrix::workbench {
namespace {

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
  connect(&document_, &ProjectDocument::replaced, this, [this] {
    beginResetModel();
    refusedPastes_.clear();
    rows_ = RowCountOf(document_.project());
    endResetModel();
  });
  // Undoing a paste takes its marks away.
  connect(&document_.undoStack(), &QUndoStack::indexChanged, this, [this](int step) {
    if (step < pasteStep_) {
      refusedPastes_.clear();
      pasteStep_ = -1;
    }
  });
}

void InputTableModel::Follow() {
  if (restructuring_) return;
  const int rows = RowCountOf(document_.project());
  if (rows != rows_) {
    beginResetModel();
    rows_ = rows;
    refusedPastes_.clear();
    endResetModel();
    return;
  }
  if (rows > 0) emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
}

int InputTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : RowCountOf(document_.project());
}

int InputTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Columns();
}

namespace {

// The first of a cell's warnings, or nullptr.
const CellProblem* WarningAt(const ProjectDocument& document, const CellAddress& cell) {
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
    return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
  }
  if (role == Qt::DisplayRole) return HeadingLines(Heading(section));
  if (role == Qt::ToolTipRole) {
    const QString tip = HeadingTip(section);
    return tip.isEmpty() ? QVariant() : tip;
  }
  return {};
}

Qt::ItemFlags InputTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool InputTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const bool choice = !Choices(index.column()).isEmpty();
  const QString text = choice ? QString::number(value.toInt()) : value.toString();
  const bool marked = refusedPastes_.remove({index.row(), index.column()}) > 0;
  if (TextOf(document_.project(), index.row(), index.column()) == text) {
    if (marked) emit dataChanged(index, index);
    return marked;
  }
  document_.Edit(QStringLiteral("修改单元格"), [&](Project& project) {
    SetTextOf(project, index.row(), index.column(), text);
  });
  emit cellEdited(index);
  return true;
}

bool InputTableModel::insertRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || row < 0 || row > rowCount() || count < 1) return false;
  beginInsertRows({}, row, row + count - 1);
  restructuring_ = true;
  document_.Edit(QStringLiteral("添加行"), [&](Project& project) {
    for (int i = 0; i < count; ++i) InsertRowInto(project, row + i);
  });
  restructuring_ = false;
  rows_ = RowCountOf(document_.project());
  endInsertRows();
  Follow();
  return true;
}

bool InputTableModel::removeRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount()) return false;
  beginRemoveRows({}, row, row + count - 1);
  restructuring_ = true;
  document_.Edit(QStringLiteral("删除行"), [&](Project& project) {
    for (int i = count - 1; i >= 0; --i) RemoveRowFrom(project, row + i);
  });
  restructuring_ = false;
  rows_ = RowCountOf(document_.project());
  refusedPastes_.clear();
  endRemoveRows();
  Follow();
  return true;
}

QStringList InputTableModel::Choices(int) const { return {}; }

QString InputTableModel::HeadingTip(int) const { return {}; }

QString InputTableModel::PlaceholderOf(const Project&, int, int) const { return {}; }

namespace {

// A text as a paste compares it: full-width forms as half-width ones
// (NFKC), without blanks, letters in lower case.
QString Folded(const QString& text) {
  QString folded = text.normalized(QString::NormalizationForm_KC).toLower();
  folded.remove(QRegularExpression(QStringLiteral("\\s")));
  return folded;
}

// A pasted number as the model reads one: NFKC (full-width digits, "．"),
// without the blanks around it, and without the thousands separators of a
// spreadsheet ("19,800", "1,234.5"); anything else as it came.
QString PastedNumber(const QString& text) {
  const QString plain = text.normalized(QString::NormalizationForm_KC).trimmed();
  static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(,\\d{3})+(\\.\\d+)?$"));
  if (grouped.match(plain).hasMatch()) return QString(plain).remove(QLatin1Char(','));
  return assessment::ParseDecimal(plain.toStdString()) ? plain : text;
}

}  // namespace

int PasteChoice(const QStringList& items, const QString& text) {
  const QString key = Folded(text);
  if (key.isEmpty()) return -1;
  int begins = -1;
  int beginning = 0;  // how many items begin with the text
  for (int i = 0; i < items.size(); ++i) {
    const QString item = Folded(items[i]);
    if (item == key) return i;
    if (item.startsWith(key)) {
      begins = i;
      ++beginning;
    }
  }
  if (beginning == 1) return begins;
  bool number = false;
  const int item = key.toInt(&number);
  return number && item >= 1 && item <= items.size() ? item - 1 : -1;
}

bool InputTableModel::IsHeadingRow(int column, const QStringList& cells) const {
  int named = 0, filled = 0;
  for (int c = 0; c < cells.size() && column + c < Columns(); ++c) {
    const QString cell = Folded(cells[c]);
    if (cell.isEmpty()) continue;
    ++filled;
    const QString heading = Heading(column + c);
    const qsizetype unit = heading.indexOf(QStringLiteral("（"));
    const QString label = Folded(unit > 0 ? heading.left(unit) : heading);
    if (cell == Folded(heading) || cell == label || cell.startsWith(label)) ++named;
  }
  // Most of its cells name their columns, and at least two do (one cell
  // could be a name that happens to be a heading).
  return named >= 2 && named * 2 >= filled;
}

QString InputTableModel::PastedText(int column, const QString& text, QString& refusal) const {
  const QStringList choices = Choices(column);
  if (choices.isEmpty()) return IsNumberColumn(column) ? PastedNumber(text) : text;
  const int item = PasteChoice(choices, text);
  if (item < 0) {
    refusal = QStringLiteral("粘贴的“%1”不是“%2”列的选项（也不是其唯一的开头），未粘贴；"
                             "本格保留原来的选项。")
                  .arg(text, Heading(column));
    return {};
  }
  return QString::number(item);
}

QStringList InputTableModel::PasteBlock(int row, int column, QList<QStringList> block) {
  QStringList refused;
  if (!block.isEmpty() && IsHeadingRow(column, block.front())) block.removeFirst();
  int neededRows = 0;
  for (int r = 0; r < block.size(); ++r) {
    if (!block[r].isEmpty()) neededRows = row + r + 1;
  }
  refusedPastes_.clear();
  document_.BeginStep(QStringLiteral("粘贴"));
  if (neededRows > rowCount()) insertRows(rowCount(), neededRows - rowCount());
  QMap<QPair<int, int>, QString> marks;
  document_.Edit(QStringLiteral("粘贴"), [&](Project& project) {
    for (int r = 0; r < block.size(); ++r) {
      for (int c = 0; c < block[r].size(); ++c) {
        const int target = column + c;
        if (target >= Columns()) {
          refused.append(QStringLiteral("第 %1 行第 %2 列超出了表格，未粘贴。")
                             .arg(row + r + 1)
                             .arg(target + 1));
          continue;
        }
        QString refusal;
        const QString text = PastedText(target, block[r][c], refusal);
        if (!refusal.isEmpty()) {
          marks.insert({row + r, target}, refusal);
          refused.append(QStringLiteral("第 %1 行：").arg(row + r + 1) + refusal);
          continue;
        }
        SetTextOf(project, row + r, target, text);
      }
    }
  });
  document_.EndStep();
  refusedPastes_ = marks;
  pasteStep_ = document_.undoStack().index();
  if (!marks.isEmpty() && rowCount() > 0) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  }
  return refused;
}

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

QStringList ScenarioTableModel::Choices(int column) const {
  const ScenarioColumn& c = kScenarioColumns[static_cast<std::size_t>(column)];
  if (c.kind != ScenarioColumnKind::Selector) return {};
  QStringList items;
  for (const std::string_view item : kSelectorFacts[c.index].items) items.append(FromUtf8(item));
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
  return kScenarioColumns[static_cast<std::size_t>(column)].kind == ScenarioColumnKind::Field;
}

QString ScenarioTableModel::TextOf(const Project& project, int row, int column) const {
  const ScenarioInputs& scenario = project.scenarios[static_cast<std::size_t>(row)];
  const ScenarioColumn& c = kScenarioColumns[static_cast<std::size_t>(column)];
  switch (c.kind) {
    case ScenarioColumnKind::Name: return QString::fromStdString(scenario.name);
    case ScenarioColumnKind::Field: return QString::fromStdString(scenario.fields[c.index]);
    case ScenarioColumnKind::Selector: return QString::number(scenario.selected[c.index]);
  }
  return {};
}

void ScenarioTableModel::SetTextOf(Project& project, int row, int column,
                                   const QString& text) const {
  ScenarioInputs& scenario = project.scenarios[static_cast<std::size_t>(row)];
  const ScenarioColumn& c = kScenarioColumns[static_cast<std::size_t>(column)];
  switch (c.kind) {
    case ScenarioColumnKind::Name: scenario.name = text.toStdString(); break;
    case ScenarioColumnKind::Field: scenario.fields[c.index] = text.toStdString(); break;
    case ScenarioColumnKind::Selector: scenario.selected[c.index] = text.toInt(); break;
  }
}

void ScenarioTableModel::InsertRowInto(Project& project, int row) const {
  project.scenarios.insert(project.scenarios.begin() + row, StartScenario(""));
  // The map keeps showing the scenario it showed.
  if (project.scenarios.size() > 1 && static_cast<std::size_t>(row) <= project.map.scenario) {
    ++project.map.scenario;
  }
}

void ScenarioTableModel::RemoveRowFrom(Project& project, int row) const {
  project.scenarios.erase(project.scenarios.begin() + row);
  std::size_t& shown = project.map.scenario;
  if (static_cast<std::size_t>(row) < shown || shown >= project.scenarios.size()) {
    shown = shown > 0 ? shown - 1 : 0;
  }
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

QString ReceptorTableModel::PlaceholderOf(const Project& project, int row, int column) const {
  return QString::fromStdString(ReceptorPlaceholder(project, static_cast<std::size_t>(row),
                                                    static_cast<ReceptorColumn>(column)));
}

bool ReceptorTableModel::IsNumberColumn(int column) const {
  const auto c = static_cast<ReceptorColumn>(column);
  return c != ReceptorColumn::Name && c != ReceptorColumn::NoiseClass;
}

QString ReceptorTableModel::TextOf(const Project& project, int row, int column) const {
  return QString::fromStdString(
      project.receptors[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)]);
}

void ReceptorTableModel::SetTextOf(Project& project, int row, int column,
                                   const QString& text) const {
  project.receptors[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)] =
      text.toStdString();
}

void ReceptorTableModel::InsertRowInto(Project& project, int row) const {
  project.receptors.insert(project.receptors.begin() + row, ReceptorInputs{});
}

void ReceptorTableModel::RemoveRowFrom(Project& project, int row) const {
  project.receptors.erase(project.receptors.begin() + row);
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

int LimitTableModel::Columns() const { return 2; }

QString LimitTableModel::Heading(int column) const {
  return QString::fromStdString(LimitHeading(static_cast<std::size_t>(column)));
}

QString LimitTableModel::HeadingTip(int column) const {
  return QString::fromStdString(LimitHeadingTip(static_cast<std::size_t>(column)));
}

bool LimitTableModel::IsNumberColumn(int) const { return true; }

QString LimitTableModel::TextOf(const Project& project, int row, int column) const {
  const LimitInputs& pair = project.assessment.limits[static_cast<std::size_t>(row)];
  return QString::fromStdString(column == 0 ? pair.day : pair.night);
}

void LimitTableModel::SetTextOf(Project& project, int row, int column, const QString& text) const {
  LimitInputs& pair = project.assessment.limits[static_cast<std::size_t>(row)];
  (column == 0 ? pair.day : pair.night) = text.toStdString();
}

void LimitTableModel::InsertRowInto(Project& project, int row) const {
  project.assessment.limits.insert(project.assessment.limits.begin() + row, LimitInputs{});
}

void LimitTableModel::RemoveRowFrom(Project& project, int row) const {
  project.assessment.limits.erase(project.assessment.limits.begin() + row);
}

}  // namespace talbrix::workbench
