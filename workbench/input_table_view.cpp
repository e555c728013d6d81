#include "talbrix/workbench/input_table_view.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <set>

#include "talbrix/workbench/table_text.h"

namespace talbrix::workbench {
namespace {

QStringList ChoicesAt(const QModelIndex& index) {
  const auto* model = qobject_cast<const InputTableModel*>(index.model());
  return model ? model->Choices(index.column()) : QStringList();
}

}  // namespace

// ---- ChoiceDelegate

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  const QStringList choices = ChoicesAt(index);
  if (choices.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
  auto* box = new QComboBox(parent);
  box->addItems(choices);
  // A pick is an edit at once, without leaving the cell first.
  connect(box, &QComboBox::activated, this, [this, box] {
    emit const_cast<ChoiceDelegate*>(this)->commitData(box);
  });
  return box;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    box->setCurrentIndex(index.data(Qt::EditRole).toInt());
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    model->setData(index, box->currentIndex(), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

void ChoiceDelegate::initStyleOption(QStyleOptionViewItem* option,
                                     const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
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
  setModel(&model_);
  setItemDelegate(new ChoiceDelegate(this));
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setAlternatingRowColors(true);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
  FitColumns();
  connect(&model_, &QAbstractItemModel::modelReset, this, &InputTableView::FitColumns);
}

void InputTableView::FitColumns() {
  resizeColumnsToContents();
  // A long text may make its column narrower than itself, never its heading.
  const int widest = fontMetrics().horizontalAdvance(QString(24, QChar(0x4E2D)));
  for (int c = 0; c < model_.columnCount(); ++c) {
    const int heading = horizontalHeader()->sectionSizeHint(c);
    setColumnWidth(c, std::max(heading, std::min(columnWidth(c), widest)));
  }
}

void InputTableView::CopySelection() {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  QModelIndexList cells = selected.isEmpty() && currentIndex().isValid()
                              ? QModelIndexList{currentIndex()}
                              : selected;
  if (cells.isEmpty()) return;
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
  const QList<QStringList> block = ParseCellBlock(QApplication::clipboard()->text());
  if (block.isEmpty()) {
    emit notice(QStringLiteral("剪贴板中没有可粘贴的单元格。"));
    return;
  }
  const QModelIndex at = currentIndex();
  const int row = at.isValid() ? at.row() : 0;
  const int column = at.isValid() ? at.column() : 0;
  const QStringList refused = model_.PasteBlock(row, column, block);
  if (refused.isEmpty()) {
    emit notice(QStringLiteral("已粘贴 %1 行。").arg(block.size()));
  } else {
    emit notice(refused.join(QLatin1Char(' ')));
  }
}

void InputTableView::AddRow() {
  const int row = currentIndex().isValid() ? currentIndex().row() + 1 : model_.rowCount();
  model_.insertRows(row, 1);
  setCurrentIndex(model_.index(row, 0));
}

void InputTableView::RemoveSelectedRows() {
  std::set<int> rows;
  for (const QModelIndex& cell : selectionModel()->selectedIndexes()) rows.insert(cell.row());
  if (rows.empty() && currentIndex().isValid()) rows.insert(currentIndex().row());
  // From the bottom up, so that the rows above keep their numbers.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) model_.removeRows(*it, 1);
}

void InputTableView::ClearSelection() {
  for (const QModelIndex& cell : selectionModel()->selectedIndexes()) {
    if (model_.Choices(cell.column()).isEmpty()) model_.setData(cell, QString(), Qt::EditRole);
  }
}

void InputTableView::keyPressEvent(QKeyEvent* event) {
  if (state() != QAbstractItemView::EditingState) {
    if (event->matches(QKeySequence::Copy)) {
      CopySelection();
      return;
    }
    if (event->matches(QKeySequence::Paste)) {
      Paste();
      return;
    }
    if (event->key() == Qt::Key_Delete) {
      ClearSelection();
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

void InputTableView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(QStringLiteral("复制"), QKeySequence::Copy, this, &InputTableView::CopySelection);
  menu.addAction(QStringLiteral("粘贴"), QKeySequence::Paste, this, &InputTableView::Paste);
  menu.addAction(QStringLiteral("清除内容"), QKeySequence::Delete, this,
                 &InputTableView::ClearSelection);
  menu.addSeparator();
  menu.addAction(QStringLiteral("添加行"), this, &InputTableView::AddRow);
  menu.addAction(QStringLiteral("删除行"), this, &InputTableView::RemoveSelectedRows);
  menu.exec(event->globalPos());
}

}  // namespace talbrix::workbench
