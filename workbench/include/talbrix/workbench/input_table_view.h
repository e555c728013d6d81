#pragma once
// A table of inputs as a spreadsheet user expects it: typing into a cell
// edits it, a selector's cell opens a drop-down of its items, Ctrl+C copies
// the selected cells and Ctrl+V pastes a block of cells (tab-separated, as
// Excel copies them) from the current cell on — also while a cell's editor
// is open, when the clipboard holds more than one cell —, Ctrl+X cuts,
// Delete empties the selected cells; the context menu offers the same and
// adds or removes rows. An open editor whose text differs from its cell's
// counts as an unsaved change, and the window commits it before it saves.

#include <QStyledItemDelegate>
#include <QTableView>

#include "talbrix/workbench/input_models.h"

namespace talbrix::workbench {

// Edits a selector's cell with a drop-down of its items, the others with a
// line edit.
class ChoiceDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 signals:
  // The text of an open line editor changed.
  void editorTextChanged();

 public:
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

 protected:
  // An empty cell shows the default it takes, in the placeholder colour.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

class InputTableView final : public QTableView {
  Q_OBJECT

 public:
  InputTableView(InputTableModel& model, QWidget* parent = nullptr);

  [[nodiscard]] InputTableModel& inputModel() const { return model_; }

  // Whether a cell's editor is open with a text that differs from its cell.
  [[nodiscard]] bool HasUncommittedEdit() const;
  // Writes an open editor's text into its cell and closes it; false when
  // none was open.
  bool CommitEditor();

 public slots:
  // The selected cells (or the current one) to the clipboard.
  void CopySelection();
  // The clipboard's block of cells from the current cell on (the first cell
  // when none is current).
  void Paste();
  // Adds a row after the current one (at the end when none is current).
  void AddRow();
  // Removes the rows of the selected cells.
  void RemoveSelectedRows();
  // Empties the selected cells, as one step to undo.
  void ClearSelection();
  // Copies the selected cells, then empties them.
  void Cut();
  // Makes every column as wide as its heading and its texts need, within
  // reason.
  void FitColumns();
  // The same, but never narrower than a column is.
  void WidenColumns();

 signals:
  // Something the user should read in the status line.
  void notice(const QString& text);
  // An open editor's text changed, or the editor closed.
  void editingChanged();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // A block pasted into an open editor goes into the table instead.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  // The open editor of the current cell, or null.
  [[nodiscard]] QWidget* OpenEditor() const;
  [[nodiscard]] int FittingWidth(int column);

  InputTableModel& model_;
};

}  // namespace talbrix::workbench
