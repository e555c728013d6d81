#pragma once
// The views of the results: a report table (sortable by any column, numbers
// as numbers; Ctrl+C copies the selected cells, or the whole table with its
// heading row when nothing is selected) with its notes below, and a picture
// (a chart or a map drawn by the plot library) that the mouse wheel zooms
// and a drag moves.

#include <QAbstractTableModel>
#include <QGraphicsView>
#include <QLabel>
#include <QTableView>
#include <QWidget>
#include <memory>
#include <string>

#include "talbrix/assessment/text_table.h"
#include "talbrix/workbench/drawing.h"

class QGraphicsSvgItem;
class QPlainTextEdit;
class QSortFilterProxyModel;
class QSvgRenderer;

namespace talbrix::workbench {

// A report table as an item model. SortRole holds a cell's number, or its
// text for words, so that numbers sort as numbers.
class TextTableModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int SortRole = Qt::UserRole + 2;

  using QAbstractTableModel::QAbstractTableModel;
  void SetTable(assessment::TextTable table);
  [[nodiscard]] const assessment::TextTable& table() const { return table_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  assessment::TextTable table_;
};

// A report table with its title above and its notes below; when the table
// cannot be computed, the reason in its place.
class ResultTablePanel final : public QWidget {
  Q_OBJECT
 public:
  explicit ResultTablePanel(QWidget* parent = nullptr);

  void ShowTable(assessment::TextTable table);
  // No table: `reason` says why.
  void ShowMissing(const QString& reason);

  [[nodiscard]] QTableView* view() const { return view_; }
  [[nodiscard]] const TextTableModel& model() const { return *model_; }
  [[nodiscard]] QString notes() const;
  // Why no table is shown; empty when one is.
  [[nodiscard]] QString missingText() const;
  // Whether a table is shown (not a reason).
  [[nodiscard]] bool hasTable() const { return view_->isVisibleTo(this); }

 public slots:
  // The selected cells, or the whole table with its heading row.
  void Copy();

 signals:
  void notice(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool columnsToFit_ = false;  // a table came while hidden
  QLabel* title_;
  QTableView* view_;
  QPlainTextEdit* notes_;  // read-only; scrolls when the notes are long
  QLabel* missing_;
  TextTableModel* model_;
  QSortFilterProxyModel* sorted_;
};

// A picture that fits the view at first; the wheel zooms about the pointer,
// a drag with the left button moves it. It paints the drawing's pixels, and
// its vectors once a zoom asks for more detail than the pixels hold.
class PictureView final : public QGraphicsView {
  Q_OBJECT
 public:
  explicit PictureView(QWidget* parent = nullptr);
  ~PictureView() override;

  // Shows `drawing`; one without an SVG shows `reason` instead.
  void ShowPicture(const Drawing& drawing, const QString& reason = {});
  [[nodiscard]] bool hasPicture() const { return item_ != nullptr; }
  // Why no picture is shown; empty when one is.
  [[nodiscard]] QString reasonText() const;
  // Whether the picture is painted from its vectors (deep zoom).
  [[nodiscard]] bool showsVectors() const { return renderer_ != nullptr; }
  // How far the picture is zoomed: 1 when it fits the view.
  [[nodiscard]] double zoom() const { return zoom_; }

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Fit();
  // The vectors in place of the pixels, when the zoom is beyond them.
  void UseVectorsIfNeeded();

  std::string svg_;
  std::unique_ptr<QSvgRenderer> renderer_;  // once the vectors are shown
  QGraphicsItem* item_ = nullptr;           // the pixels, or the vectors
  QGraphicsTextItem* reason_ = nullptr;
  double zoom_ = 1;
};

}  // namespace talbrix::workbench
