/*
 * Shows an InputTableModel as an editable table. Its delegate gives a combo box to columns that
 * have a list of choices and a line edit to the rest, and it draws a column's placeholder in
 * italics in empty cells. The view turns clipboard keys, Delete, the context menu and the row
 * commands into calls on the model, and wraps changes to several cells or rows in one undo step of
 * the model's document. Line editors report their keys to this view, so a pasted block of cells
 * goes to the table instead of into one cell. Column widths are fitted when the model resets and
 * afterwards only widened.
 */
#include "talbrix/workbench/input_table_view.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>
#include <set>

#include "window_word.h"
#include "talbrix/project/paste.h"
#include "talbrix/workbench/table_text.h"

namespace talbrix::workbench {
namespace {

// Returns the choices of the cell's column, or an empty list when the index belongs to another
// kind of model; an empty list means the cell is edited as free text.
QStringList ChoicesAt(const QModelIndex& index) {
  const auto* model = qobject_cast<const InputTableModel*>(index.model());
  return model ? model->Choices(index.column()) : QStringList();
}

}  // namespace

// ---- ChoiceDelegate

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  const QStringList choices = ChoicesAt(index);
  if (choices.isEmpty()) {
    // Columns without choices get the default editor; only a QLineEdit editor has its typing
    // reported and its keys filtered.
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      connect(line, &QLineEdit::textChanged, this, &ChoiceDelegate::editorTextChanged);
      // The view sees a paste before the editor does.
      if (QObject* view = this->parent()) line->installEventFilter(view);
    }
    return editor;
  }
  // The combo box holds the choices in order, so an item's row is the value stored in the model,
  // as setEditorData and setModelData both assume.
  auto* box = new QComboBox(parent);
  box->addItems(choices);
  // A pick is an edit at once, without leaving the cell first.
  connect(box, &QComboBox::activated, this, [this, box] {
    // createEditor is const but commitData is a signal of the non-const delegate, hence the cast.
    emit const_cast<ChoiceDelegate*>(this)->commitData(box);
  });
  return box;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    // The model's EditRole value for a choice column is read as the combo row to select.
    box->setCurrentIndex(index.data(Qt::EditRole).toInt());
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    // The stored value is the picked row number, not the item's text.
    model->setData(index, box->currentIndex(), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

void ChoiceDelegate::initStyleOption(QStyleOptionViewItem* option,
                                     const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // A placeholder is drawn only when the cell has no display text of its own.
  if (!option->text.isEmpty()) return;
  const QString placeholder = index.data(InputTableModel::PlaceholderRole).toString();
  if (placeholder.isEmpty()) return;
  option->text = placeholder;
  option->font.setItalic(true);
  option->palette.setColor(QPalette::Text, option->palette.color(QPalette::PlaceholderText));
}

// ---- InputTableView

InputTableView::InputTableView(InputTableModel& model, QWidget* parent)
    : QTableView(parent), model_(model) {
  // model_ is a reference, so the model must outlive the view.
  setModel(&model_);
  // The delegate's parent is this view, and createEditor installs that parent as the line editor's
  // event filter, which routes keys to eventFilter below.
  auto* delegate = new ChoiceDelegate(this);
  setItemDelegate(delegate);
  connect(delegate, &ChoiceDelegate::editorTextChanged, this, &InputTableView::editingChanged);
  // AnyKeyPressed lets typing start an edit; copy, cut, paste and Delete are taken in
  // keyPressEvent before the base class sees them.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setAlternatingRowColors(true);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // Row height follows the font height plus 10 pixels.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
  FitColumns();
  connect(&model_, &QAbstractItemModel::modelReset, this, &InputTableView::FitColumns);
  // Rows pasted or typed in widen their columns, never narrow them.
  connect(&model_, &QAbstractItemModel::rowsInserted, this, [this] { WidenColumns(); });
  // Each notice, emitted after copy and paste, also widens columns, since a paste may fill
  // existing rows without inserting any.
  connect(this, &InputTableView::notice, this, [this] { WidenColumns(); });
}

// The width is the largest of the heading's hint, the contents' hint capped at 24 copies of one
// fixed character, and, for a text column 0, 10 copies of it. With heading 60, contents 400 and a
// cap of 300, the result is 300.
int InputTableView::FittingWidth(int column) {
  // A long text may make its column narrower than itself, never its
  // heading; a name column holds ten characters at least.
  const int widest = fontMetrics().horizontalAdvance(QString(24, QChar(0x4E2D)));
  const int heading = horizontalHeader()->sectionSizeHint(column);
  const int contents = std::min(sizeHintForColumn(column), widest);
  const bool names = column == 0 && !model_.IsNumberColumn(column);
  const int name = names ? fontMetrics().horizontalAdvance(QString(10, QChar(0x4E2D))) : 0;
  return std::max({heading, contents, name});
}

// Sets every column to its fitting width, so unlike WidenColumns it may also narrow columns.
void InputTableView::FitColumns() {
  for (int c = 0; c < model_.columnCount(); ++c) setColumnWidth(c, FittingWidth(c));
}

// A column never ends narrower than it was, whether that width came from the user or from earlier
// fitting.
void InputTableView::WidenColumns() {
  for (int c = 0; c < model_.columnCount(); ++c) {
    setColumnWidth(c, std::max(columnWidth(c), FittingWidth(c)));
  }
}

void InputTableView::CopySelection() {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  // With nothing selected, the current cell alone is copied.
  QModelIndexList cells = selected.isEmpty() && currentIndex().isValid()
                              ? QModelIndexList{currentIndex()}
                              : selected;
  if (cells.isEmpty()) return;
  // The copied block is the bounding rectangle of the selection: with cells (1,2) and (3,0)
  // selected it covers rows 1 to 3 and columns 0 to 2, unselected cells inside included, and the
  // notice reports 3 rows and 3 columns.
  int top = cells.front().row(), bottom = top, left = cells.front().column(), right = left;
  for (const QModelIndex& cell : cells) {
    top = std::min(top, cell.row());
    bottom = std::max(bottom, cell.row());
    left = std::min(left, cell.column());
    right = std::max(right, cell.column());
  }
  QApplication::clipboard()->setText(FormatCellBlock(model_.CopyBlock(top, left, bottom, right)));
  emit notice(QStringLiteral("已复制 %1 行 %2 列。").arg(bottom - top + 1).arg(right - left + 1));
}

void InputTableView::Paste() {
  // An empty parse result means there is nothing to paste.
  const QList<QStringList> block = ParseCellBlock(QApplication::clipboard()->text());
  if (block.isEmpty()) {
    emit notice(QString::fromUtf8(kNothingToPaste.data(), static_cast<qsizetype>(kNothingToPaste.size())));
    return;
  }
  const QModelIndex at = currentIndex();
  // The block's top-left corner goes to the current cell, or to (0,0) when there is none.
  const int row = at.isValid() ? at.row() : 0;
  const int column = at.isValid() ? at.column() : 0;
  // PasteBlock returns one message per refused cell; only when it returns none does the notice
  // report the count of pasted rows.
  const QStringList refused = model_.PasteBlock(row, column, block);
  emit notice(refused.isEmpty()
                  ? QString::fromStdString(PasteNotice(static_cast<std::size_t>(block.size()), {}))
                  : refused.join(QLatin1Char(' ')));
}

void InputTableView::AddRow() {
  // The new row goes below the current one, or at the end when there is no current cell; the
  // current cell then moves to its first column.
  const int row = currentIndex().isValid() ? currentIndex().row() + 1 : model_.rowCount();
  model_.insertRows(row, 1);
  setCurrentIndex(model_.index(row, 0));
}

void InputTableView::RemoveSelectedRows() {
  std::set<int> rows;
  // The set keeps each row once, in ascending order, however many of its cells are selected.
  for (const QModelIndex& cell : selectionModel()->selectedIndexes()) rows.insert(cell.row());
  if (rows.empty() && currentIndex().isValid()) rows.insert(currentIndex().row());
  if (rows.empty()) return;
  // From the bottom up, so that the rows above keep their numbers; one step
  // to undo.
  model_.document().BeginStep(QStringLiteral("删除行"));
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) model_.removeRows(*it, 1);
  model_.document().EndStep();
}

void InputTableView::ClearSelection() {
  QModelIndexList cells = selectionModel()->selectedIndexes();
  if (cells.isEmpty() && currentIndex().isValid()) cells.append(currentIndex());
  // With no cells to clear the step stays empty, and the document's EndStep undoes and drops an
  // empty step.
  model_.document().BeginStep(QStringLiteral("清除内容"));
  for (const QModelIndex& cell : cells) {
    // Choice cells keep their value; only free-text cells are set to empty text.
    if (model_.Choices(cell.column()).isEmpty()) model_.setData(cell, QString(), Qt::EditRole);
  }
  model_.document().EndStep();
}

// The copy comes first, so the clipboard holds the cells' text before they are cleared; choice
// cells are copied but keep their value.
void InputTableView::Cut() {
  CopySelection();
  ClearSelection();
}

// Returns the widget editing the current cell, or null when no editor is open.
QWidget* InputTableView::OpenEditor() const {
  if (state() != QAbstractItemView::EditingState) return nullptr;
  return indexWidget(currentIndex());
}

// True only for an open line editor whose text differs from the cell's EditRole text; a combo box
// never counts, as it commits each pick at once.
bool InputTableView::HasUncommittedEdit() const {
  const auto* line = qobject_cast<const QLineEdit*>(OpenEditor());
  return line != nullptr && line->text() != currentIndex().data(Qt::EditRole).toString();
}

// The value is committed before the editor closes, because closing first would lose the typed
// text; returns false when nothing is open.
bool InputTableView::CommitEditor() {
  QWidget* editor = OpenEditor();
  if (editor == nullptr) return false;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
  return true;
}

// Every close, whether by commit, Escape or CommitEditor, passes through here, so editingChanged
// reaches its listeners in each case.
void InputTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  QTableView::closeEditor(editor, hint);
  emit editingChanged();
}

bool InputTableView::eventFilter(QObject* watched, QEvent* event) {
  // ShortcutOverride comes before KeyPress, and the line edit would claim the Paste shortcut at
  // that stage.
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
  if (key && qobject_cast<QLineEdit*>(watched) != nullptr &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
    const QString clipboard = QApplication::clipboard()->text();
    // A block is text that has a tab, or a line break once outer whitespace is trimmed; a single
    // line that ends in a newline still pastes into the editor.
    const bool block = clipboard.contains(QLatin1Char('\t')) ||
                       clipboard.trimmed().contains(QLatin1Char('\n')) ||
                       clipboard.trimmed().contains(QLatin1Char('\r'));
    if (block) {
      // The editor would take the block as one cell's text, tabs and all.
      if (event->type() == QEvent::ShortcutOverride) {
        // Taking the override sends the key back as a KeyPress, which the code below handles; the
        // line edit sees neither event.
        event->accept();
        return true;
      }
      // RevertModelCache drops the editor's typed text, and focus goes back to the table before
      // the block is pasted at the current cell.
      closeEditor(static_cast<QWidget*>(watched), QAbstractItemDelegate::RevertModelCache);
      setFocus();
      Paste();
      return true;
    }
  }
  return QTableView::eventFilter(watched, event);
}

void InputTableView::keyPressEvent(QKeyEvent* event) {
  // While an editor is open these keys go to the default handling, so the editor keeps its own
  // copy, cut and paste.
  if (state() != QAbstractItemView::EditingState) {
    if (event->matches(QKeySequence::Copy)) {
      CopySelection();
      return;
    }
    if (event->matches(QKeySequence::Cut)) {
      Cut();
      return;
    }
    if (event->matches(QKeySequence::Paste)) {
      Paste();
      return;
    }
    // Delete clears the selection; other keys fall through, where AnyKeyPressed may open an
    // editor.
    if (event->key() == Qt::Key_Delete) {
      ClearSelection();
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

void InputTableView::contextMenuEvent(QContextMenuEvent* event) {
  // The menu lives on the stack, and exec blocks until an entry runs or the menu is dismissed.
  QMenu menu(this);
  menu.addAction(QStringLiteral("剪切"), QKeySequence::Cut, this, &InputTableView::Cut);
  menu.addAction(QStringLiteral("复制"), QKeySequence::Copy, this, &InputTableView::CopySelection);
  menu.addAction(QStringLiteral("粘贴"), QKeySequence::Paste, this, &InputTableView::Paste);
  menu.addAction(QStringLiteral("清除内容"), QKeySequence::Delete, this,
                 &InputTableView::ClearSelection);
  menu.addSeparator();
  // The row entries take their wording from Word; the others use fixed text.
  menu.addAction(Word("addRow"), this, &InputTableView::AddRow);
  menu.addAction(Word("removeRow"), this, &InputTableView::RemoveSelectedRows);
  menu.exec(event->globalPos());
}

}  // namespace talbrix::workbench
