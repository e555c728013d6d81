#pragma once
// The editable tables of the workbench's inputs as Qt item models over the
// open project: scenarios, receptors and limit pairs. A cell shows the text
// as typed; a cell of a selector shows its item and is picked from the
// items. A cell whose text the model or the library would refuse is marked
// (ProblemRole, a tinted background and the reason as its tooltip), a cell
// that is taken but looks wrong warned of (WarningRole, another tint), and
// a pasted text that was not taken is marked on its cell until the cell is
// edited or the paste undone.

#include <QAbstractTableModel>
#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>

#include "talbrix/workbench/project_document.h"

namespace talbrix::workbench {

class InputTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The reason a cell's text is refused; empty when it is not.
  static constexpr int ProblemRole = Qt::UserRole + 1;
  // What an empty cell stands for: the default it takes; empty for none.
  static constexpr int PlaceholderRole = Qt::UserRole + 3;
  // Why a cell that is taken looks wrong; empty when it does not.
  static constexpr int WarningRole = Qt::UserRole + 4;

  InputTableModel(ProjectDocument& document, InputArea area, QObject* parent = nullptr);

  [[nodiscard]] InputArea area() const { return area_; }
  [[nodiscard]] ProjectDocument& document() const { return document_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // EditRole: a text, or for a selector's cell the item's index.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
  bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

  // The items of a selector's column; empty for a typed column.
  [[nodiscard]] virtual QStringList Choices(int column) const;
  // Whether a column holds numbers (read as the model reads them).
  [[nodiscard]] virtual bool IsNumberColumn(int column) const = 0;

  // Writes a block of cells from (row, column) on, as one step that can be
  // undone, by the paste rules of talbrix/project/paste.h: rows are added
  // as needed, cells beyond the last column are left out. A first row that names the columns (headings or column names) is
  // skipped. A number cell takes a number with thousands separators
  // ("19,800") or full-width digits as plain digits; a selector's cell the
  // item the text names (PasteChoice). Every cell not taken is marked with
  // the reason, which is also returned, one Chinese sentence per cell.
  QStringList PasteBlock(int row, int column, const QList<QStringList>& block);

  // The cells of the rectangle as texts, a selector's as its item.
  [[nodiscard]] QList<QStringList> CopyBlock(int top, int left, int bottom, int right) const;

 signals:
  // A cell was edited by the user (not by a paste): the window says why
  // when the cell is refused.
  void cellEdited(const QModelIndex& index);

 protected:
  [[nodiscard]] virtual int RowCountOf(const Project& project) const = 0;
  [[nodiscard]] virtual int Columns() const = 0;
  [[nodiscard]] virtual QString Heading(int column) const = 0;
  [[nodiscard]] virtual QString HeadingTip(int column) const;
  [[nodiscard]] virtual QString PlaceholderOf(const Project& project, int row, int column) const;

  // A typed cell's text, or a selector's item index as text.
  [[nodiscard]] virtual QString TextOf(const Project& project, int row, int column) const = 0;
  virtual void SetTextOf(Project& project, int row, int column, const QString& text) const = 0;
  virtual void InsertRowInto(Project& project, int row) const = 0;
  virtual void RemoveRowFrom(Project& project, int row) const = 0;

  // Takes note of the rows the views start with; each subclass's
  // constructor calls it, once RowCountOf can be called.
  void CountRows() { rows_ = RowCountOf(document_.project()); }

  ProjectDocument& document_;

 private:
  // Follows the project after any edit: a change of the number of rows
  // (an undone insertion) resets the model, else every cell may have
  // changed.
  void Follow();

  InputArea area_;
  bool restructuring_ = false;  // rows are being inserted or removed
  int rows_ = 0;                // the rows the views were told of
  // Pasted texts not taken, by cell, and the undo step of their paste.
  QMap<QPair<int, int>, QString> refusedPastes_;
  int pasteStep_ = -1;
};

// 预测年份与交通量: one row per scenario, the columns of kScenarioColumns.
class ScenarioTableModel final : public InputTableModel {
  Q_OBJECT
 public:
  explicit ScenarioTableModel(ProjectDocument& document, QObject* parent = nullptr);
  [[nodiscard]] QStringList Choices(int column) const override;

 protected:
  [[nodiscard]] int RowCountOf(const Project& project) const override;
  [[nodiscard]] int Columns() const override;
  [[nodiscard]] QString Heading(int column) const override;
  [[nodiscard]] QString HeadingTip(int column) const override;
  [[nodiscard]] bool IsNumberColumn(int column) const override;
  [[nodiscard]] QString TextOf(const Project& project, int row, int column) const override;
  void SetTextOf(Project& project, int row, int column, const QString& text) const override;
  void InsertRowInto(Project& project, int row) const override;
  void RemoveRowFrom(Project& project, int row) const override;
};

// 敏感目标: one row per receptor, the columns of kReceptorColumnNames.
class ReceptorTableModel final : public InputTableModel {
  Q_OBJECT
 public:
  explicit ReceptorTableModel(ProjectDocument& document, QObject* parent = nullptr);

 protected:
  [[nodiscard]] int RowCountOf(const Project& project) const override;
  [[nodiscard]] int Columns() const override;
  [[nodiscard]] QString Heading(int column) const override;
  [[nodiscard]] QString HeadingTip(int column) const override;
  [[nodiscard]] QString PlaceholderOf(const Project& project, int row, int column) const override;
  [[nodiscard]] bool IsNumberColumn(int column) const override;
  [[nodiscard]] QString TextOf(const Project& project, int row, int column) const override;
  void SetTextOf(Project& project, int row, int column, const QString& text) const override;
  void InsertRowInto(Project& project, int row) const override;
  void RemoveRowFrom(Project& project, int row) const override;
};

// 限值: one row per limit pair, day and night.
class LimitTableModel final : public InputTableModel {
  Q_OBJECT
 public:
  explicit LimitTableModel(ProjectDocument& document, QObject* parent = nullptr);

 protected:
  [[nodiscard]] int RowCountOf(const Project& project) const override;
  [[nodiscard]] int Columns() const override;
  [[nodiscard]] QString Heading(int column) const override;
  [[nodiscard]] QString HeadingTip(int column) const override;
  [[nodiscard]] bool IsNumberColumn(int column) const override;
  [[nodiscard]] QString TextOf(const Project& project, int row, int column) const override;
  void SetTextOf(Project& project, int row, int column, const QString& text) const override;
  void InsertRowInto(Project& project, int row) const override;
  void RemoveRowFrom(Project& project, int row) const override;
};

// The item of `items` a pasted text names: the item whose text equals it
// when blanks are dropped and full-width forms read as half-width ones
// (NFKC), else the only item that begins with it so read, else the item
// numbered by it (from 1); −1 for none or more than one.
int PasteChoice(const QStringList& items, const QString& text);

// The Chinese heading of a receptor column, with its unit.
QString ReceptorHeading(ReceptorColumn column);

}  // namespace talbrix::workbench
