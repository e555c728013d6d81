#pragma once
// The views of the results: a report table (sortable by any column, numbers
// as numbers; Ctrl+C copies the selected cells, or the whole table with its
// heading row when nothing is selected) with its notes below, and a picture
// (a chart or a map drawn by the plot library) that the mouse wheel zooms
// and a drag moves.

#include <QAbstractTableModel>
#include <QFutureWatcher>
#include <QGraphicsView>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>
#include <QLabel>
#include <QTableView>
#include <QWidget>
#include <memory>
#include <string>

#include "talbrix/tables/text_table.h"
#include "talbrix/workbench/drawing.h"

class QLabel;

class QGraphicsSvgItem;
class QPushButton;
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
  void SetTable(tables::TextTable table);
  [[nodiscard]] const tables::TextTable& table() const { return table_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  tables::TextTable table_;
};

// A report table with its title above and its notes below; when the table
// cannot be computed, the reason in its place.
class ResultTablePanel final : public QWidget {
  Q_OBJECT
 public:
  explicit ResultTablePanel(QWidget* parent = nullptr);

  void ShowTable(tables::TextTable table);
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
  // The whole table for Word and Excel: its title, headings, rows in the
  // order shown and notes, as tab-separated text (复制表格).
  void CopyTable();

 signals:
  void notice(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool columnsToFit_ = false;  // a table came while hidden
  QLabel* title_;
  QPushButton* copyTable_;
  QTableView* view_;
  QPlainTextEdit* notes_;  // read-only; scrolls when the notes are long
  QLabel* missing_;
  TextTableModel* model_;
  QSortFilterProxyModel* sorted_;
};

// A place to mark on a picture: a point of its data (the grid's metres) and
// what it is, drawn in every frame whose data holds it.
struct PictureMark {
  QPointF at;
  QString label;  // shown beside the mark; empty for a mark without one
  QString tip;    // the mark's tooltip
};

// What the pointer shows over frame `frame` at a point of its data: a
// sentence for the status line, or empty for nothing there.
using PictureProbe = std::function<QString(std::size_t frame, QPointF at)>;

// A picture that fills the view: drawn again at the view's size and the
// screen's resolution (high-resolution screens and 150 % scaling alike)
// when the view's size changes. The wheel zooms about the pointer (never
// below the whole picture), a drag with the left button moves it, a double
// click or Ctrl+0 shows the whole picture again. It paints the drawing's
// pixels, and its vectors once a zoom asks for more detail than the pixels
// hold. Marks (receptors) keep their size at any zoom; the pointer's probe
// is told what data the pointer rests on. A picture that cannot be drawn
// says why in the middle of the view, whatever the zoom.
class PictureView final : public QGraphicsView {
  Q_OBJECT
 public:
  explicit PictureView(QWidget* parent = nullptr);
  ~PictureView() override;

  // Shows `drawing`, and draws it again with `render` when the view's size
  // asks for another page; a drawing without an SVG shows `reason` (or its
  // own problem) instead.
  void ShowPicture(const Drawing& drawing, const PictureRenderer& render,
                   const QString& reason = {});
  // No picture: `reason` in the middle of the view.
  void ShowReason(const QString& reason);
  void SetMarks(std::vector<PictureMark> marks);
  void SetProbe(PictureProbe probe) { probe_ = std::move(probe); }

  // The page the view would have its picture drawn on, at its resolution.
  [[nodiscard]] PictureSize WantedSize() const;
  [[nodiscard]] bool hasPicture() const { return item_ != nullptr; }
  // Why no picture is shown; empty when one is.
  [[nodiscard]] QString reasonText() const;
  // The picture shown, as drawn.
  [[nodiscard]] const Drawing& drawing() const { return drawing_; }
  // Whether the picture is painted from its vectors (deep zoom).
  [[nodiscard]] bool showsVectors() const { return renderer_ != nullptr; }
  // How far the picture is zoomed: 1 when it fits the view.
  [[nodiscard]] double zoom() const { return zoom_; }
  // Whether the picture shown is drawn for the view's size (no drawing
  // after a resize is pending).
  [[nodiscard]] bool settled() const { return !redraw_.isActive() && redrawn_.isFinished(); }
  // The marks drawn on the picture now.
  [[nodiscard]] int marksShown() const { return static_cast<int>(markItems_.size()); }
  // The view's point that shows `at` of frame `frame`'s data.
  [[nodiscard]] QPoint ViewPointOf(std::size_t frame, QPointF at) const;

 public slots:
  // The whole picture, as at first.
  void Fit();

 signals:
  // What the pointer rests on, for the status line; empty when nothing.
  void pointed(const QString& text);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The vectors in place of the pixels, when the zoom is beyond them.
  void UseVectorsIfNeeded();
  // Puts `drawing` on the scene, keeping the user's zoom.
  void Display(Drawing drawing);
  // Draws the picture again when the view would have another page.
  void RedrawIfResized();
  void PlaceMarks();
  void PlaceReason();

  Drawing drawing_;
  PictureRenderer render_;
  PictureProbe probe_;
  std::vector<PictureMark> marks_;
  std::vector<QGraphicsItem*> markItems_;
  std::unique_ptr<QSvgRenderer> renderer_;  // once the vectors are shown
  QGraphicsItem* item_ = nullptr;           // the pixels, or the vectors
  QLabel* reason_ = nullptr;                // over the view, not on the scene
  double zoom_ = 1;
  QTimer redraw_;  // a pause after a resize before the page is drawn again
  struct Redrawn;
  QFutureWatcher<std::shared_ptr<Redrawn>> redrawn_;
  std::uint64_t drawings_ = 0;  // the newest drawing asked for
};

}  // namespace talbrix::workbench
