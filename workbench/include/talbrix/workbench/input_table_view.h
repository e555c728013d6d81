#pragma once
// A table of inputs as a spreadsheet user expects it: typing into a cell
// edits it, a selector's cell opens a drop-down of its items, Ctrl+C copies
// the selected cells and Ctrl+V pastes a block of cells (tab-separated, as
// Excel copies them) from the current cell on, Delete empties the selected
// cells; the context menu offers the same and adds or removes rows.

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
  // Empties the selected cells.
  void ClearSelection();
  // Makes every column as wide as its heading and its texts need, within
  // reason.
  void FitColumns();

 signals:
  // Something the user should read in the status line.
  void notice(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  InputTableModel& model_;
};

}  // namespace talbrix::workbench
