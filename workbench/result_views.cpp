/*
 * Shows the computed tables and pictures in the window. TextTableModel exposes a report table to
 * Qt views with numeric sorting and alignment. ResultTablePanel shows it through a sort proxy,
 * with its title, its notes, copy commands and a message shown in its place while no table exists.
 * PictureView shows a drawing as pixels at the view's size and swaps in the SVG once zoomed past
 * those pixels. It also redraws off the thread after resizes, places marks over the drawing's
 * frames and reports the data point under the mouse. A counter of drawing requests lets only the
 * newest drawing reach the screen.
 */
#include "talbrix/workbench/result_views.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsEllipseItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsSvgItem>
#include <QLabel>
#include <QtConcurrent/QtConcurrentRun>
#include <QHeaderView>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "window_word.h"
#include "talbrix/workbench/table_text.h"

namespace talbrix::workbench {

// ---- TextTableModel

void TextTableModel::SetTable(tables::TextTable table) {
  // A full reset, since a new table can change both the rows and the columns.
  beginResetModel();
  table_ = std::move(table);
  endResetModel();
}

int TextTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.header.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto& row = table_.rows[static_cast<std::size_t>(index.row())];
  // A row shorter than the heading leaves the cells beyond it empty.
  if (static_cast<std::size_t>(index.column()) >= row.size()) return {};
  const tables::TableCell& cell = row[static_cast<std::size_t>(index.column())];
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(tables::ShownText(cell));
    case SortRole:
      // Numeric cells sort by their number and the others by text, so 9.5 sorts before 10.2
      // instead of after it as text would.
      return cell.number ? QVariant(*cell.number) : QVariant(QString::fromStdString(cell.text));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignVCenter |
                                 (cell.number ? Qt::AlignRight : Qt::AlignLeft));
    default:
      return {};
  }
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Rows are numbered from 1 in the vertical heading.
  if (orientation == Qt::Vertical) return section + 1;
  return HeadingLines(QString::fromStdString(table_.header[static_cast<std::size_t>(section)]));
}

// ---- ResultTablePanel

ResultTablePanel::ResultTablePanel(QWidget* parent)
    : QWidget(parent),
      title_(new QLabel(this)),
      copyTable_(new QPushButton(Word("copyTable"), this)),
      view_(new QTableView(this)),
      notes_(new QPlainTextEdit(this)),
      missing_(new QLabel(this)),
      model_(new TextTableModel(this)),
      sorted_(new QSortFilterProxyModel(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  // The proxy sorts by SortRole, so clicking a heading orders numbers numerically.
  sorted_->setSourceModel(model_);
  sorted_->setSortRole(TextTableModel::SortRole);
  view_->setModel(sorted_);
  view_->setSortingEnabled(true);
  view_->sortByColumn(-1, Qt::AscendingOrder);  // the table's own order until a heading is clicked
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setAlternatingRowColors(true);
  view_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // Column widths from the first rows; a long table's other rows are alike.
  view_->horizontalHeader()->setResizeContentsPrecision(200);
  // The filter catches the copy shortcut on the view, as handled in eventFilter.
  view_->installEventFilter(this);
  notes_->setReadOnly(true);
  notes_->setFrameShape(QFrame::NoFrame);
  notes_->setBackgroundVisible(false);
  notes_->viewport()->setAutoFillBackground(false);
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);
  missing_->setWordWrap(true);
  missing_->setAlignment(Qt::AlignCenter);
  copyTable_->setObjectName(QStringLiteral("copyTable"));
  copyTable_->setToolTip(QStringLiteral(
      "把整张表连同标题、列标题和表注复制为制表符分隔的文字，可直接粘贴到 Word 或 Excel。"));
  connect(copyTable_, &QPushButton::clicked, this, &ResultTablePanel::CopyTable);
  auto* top = new QHBoxLayout;
  top->addWidget(title_, 1);
  top->addWidget(copyTable_);
  layout->addLayout(top);
  layout->addWidget(view_, 1);
  layout->addWidget(notes_);
  // The message takes the space the table leaves when the table is hidden.
  layout->addWidget(missing_, 1);
  // Until the first table arrives, the panel shows the computing message.
  ShowMissing(Word("computing"));
}

void ResultTablePanel::ShowTable(tables::TextTable table) {
  title_->setText(QString::fromStdString(table.title));
  QStringList notes;
  for (const std::string& note : table.notes) {
    // Empty notes are skipped, both in the text and in the line count.
    if (!note.empty()) notes.append(QString::fromStdString(note));
  }
  notes_->setPlainText(notes.join(QLatin1Char('\n')));
  // A line for each note and one to spare, up to six; longer notes scroll.
  const int lines = std::min(static_cast<int>(notes.size()) + 1, 6);
  // For example, 2 notes give 3 lines, while 8 notes give 6 lines and the rest scroll; 8 pixels
  // are added to the height.
  notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * lines + 8);
  model_->SetTable(std::move(table));
  // Sizing the columns reads their texts: a hidden table waits until shown.
  if (isVisible()) {
    view_->resizeColumnsToContents();
  } else {
    // showEvent sizes the columns on the first show and clears the flag.
    columnsToFit_ = true;
  }
  missing_->hide();
  title_->show();
  copyTable_->show();
  view_->show();
  notes_->setVisible(!notes.isEmpty());
}

void ResultTablePanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (columnsToFit_) {
    columnsToFit_ = false;
    view_->resizeColumnsToContents();
  }
}

QString ResultTablePanel::notes() const { return notes_->toPlainText(); }

// Empty while a table is shown, since the message is hidden then.
QString ResultTablePanel::missingText() const { return hasTable() ? QString() : missing_->text(); }

void ResultTablePanel::ShowMissing(const QString& reason) {
  missing_->setText(reason);
  title_->hide();
  copyTable_->hide();
  view_->hide();
  notes_->hide();
  missing_->show();
}

void ResultTablePanel::Copy() {
  if (!hasTable()) return;
  QList<QStringList> rows;
  // Indexes come from the sort proxy, so the rows are in the order shown.
  const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
  const auto text = [this](int row, int column) {
    return sorted_->index(row, column).data(Qt::DisplayRole).toString();
  };
  // With nothing selected, the whole table is copied with its heading.
  if (selected.isEmpty()) {
    QStringList header;
    // Sorting moves rows only: the columns are the table's own, with
    // their headings on one line.
    for (const std::string& heading : model_->table().header) {
      header.append(QString::fromStdString(heading));
    }
    rows.append(header);
    for (int r = 0; r < sorted_->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < sorted_->columnCount(); ++c) cells.append(text(r, c));
      rows.append(cells);
    }
  } else {
    // A selection is copied as its bounding rectangle, unselected cells inside it included. Cells
    // at (2,1) and (4,3) copy rows 2 to 4 and columns 1 to 3.
    int top = selected.front().row(), bottom = top;
    int left = selected.front().column(), right = left;
    for (const QModelIndex& cell : selected) {
      top = std::min(top, cell.row());
      bottom = std::max(bottom, cell.row());
      left = std::min(left, cell.column());
      right = std::max(right, cell.column());
    }
    for (int r = top; r <= bottom; ++r) {
      QStringList cells;
      for (int c = left; c <= right; ++c) cells.append(text(r, c));
      rows.append(cells);
    }
  }
  QApplication::clipboard()->setText(FormatCellBlock(rows));
  // When the whole table is copied, the count includes the heading line.
  emit notice(QStringLiteral("已复制 %1 行。").arg(rows.size()));
}

void ResultTablePanel::CopyTable() {
  if (!hasTable()) return;
  const tables::TextTable& table = model_->table();
  // The title comes first, on a line of its own.
  QList<QStringList> rows{{QString::fromStdString(table.title)}};
  QStringList header;
  for (const std::string& heading : table.header) header.append(QString::fromStdString(heading));
  rows.append(header);
  for (int r = 0; r < sorted_->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < sorted_->columnCount(); ++c) {
      cells.append(sorted_->index(r, c).data(Qt::DisplayRole).toString());
    }
    rows.append(cells);
  }
  // The notes below, each on its line, after one empty line.
  for (const std::string& note : table.notes) rows.append({QString::fromStdString(note)});
  QApplication::clipboard()->setText(FormatCellBlock(rows));
  // The count here is of data rows only.
  emit notice(QStringLiteral("已复制“%1”：%2 行，连同列标题和表注。")
                  .arg(QString::fromStdString(table.title))
                  .arg(sorted_->rowCount()));
}

bool ResultTablePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    Copy();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// ---- PictureView

struct PictureView::Redrawn {
  // The request number the drawing was made for, compared on arrival with the newest request.
  std::uint64_t request = 0;
  Drawing drawing;
};

namespace {

// The zoom's bounds: the whole picture, and forty times that.
constexpr double kMinZoom = 1;
constexpr double kMaxZoom = 40;

// Where `at` of `frame`'s data lies on the page, in points.
QPointF PagePointOf(const PictureFrame& frame, QPointF at) {
  const QRectF& r = frame.page;
  const double fx = (at.x() - frame.low.x()) / (frame.high.x() - frame.low.x());
  const double fy = (at.y() - frame.low.y()) / (frame.high.y() - frame.low.y());
  // Data y grows upward while page y grows downward, hence the subtraction from the bottom. With
  // low (0,0), high (100,50) and a page rectangle at (10,20) sized 200×100, the point (50,25)
  // lands at (110,70).
  return {r.left() + fx * r.width(), r.bottom() - fy * r.height()};
}

bool Holds(const PictureFrame& frame, QPointF at) {
  const auto within = [](double v, double a, double b) {
    // low and high may come in either order, so both orders are accepted.
    return v >= std::min(a, b) && v <= std::max(a, b);
  };
  return within(at.x(), frame.low.x(), frame.high.x()) &&
         within(at.y(), frame.low.y(), frame.high.y());
}

}  // namespace

PictureView::PictureView(QWidget* parent) : QGraphicsView(parent) {
  setScene(new QGraphicsScene(this));
  // Dragging scrolls, and zooming keeps the point under the mouse in place.
  setDragMode(QGraphicsView::ScrollHandDrag);
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                 QPainter::TextAntialiasing);
  setBackgroundBrush(palette().window());
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // Tracking is set on the viewport too, so mouseMoveEvent arrives without a button held and the
  // probe can report.
  viewport()->setMouseTracking(true);
  reason_ = new QLabel(viewport());
  reason_->setObjectName(QStringLiteral("pictureReason"));
  reason_->setWordWrap(true);
  reason_->setAlignment(Qt::AlignCenter);
  // The message lets the mouse through to the view beneath it.
  reason_->setAttribute(Qt::WA_TransparentForMouseEvents);
  reason_->hide();
  redraw_.setSingleShot(true);
  // Resizes within 120 ms of each other lead to one redraw.
  redraw_.setInterval(120);
  connect(&redraw_, &QTimer::timeout, this, &PictureView::RedrawIfResized);
  connect(&redrawn_, &QFutureWatcherBase::finished, this, [this] {
    const std::shared_ptr<Redrawn> done = redrawn_.result();
    // Only the newest request, and only while it is still wanted.
    if (done && done->request == drawings_ && !done->drawing.svg.empty()) {
      Display(std::move(done->drawing));
    }
  });
}

PictureView::~PictureView() {
  // Bumping the counter makes a drawing still on its way fail the request check.
  ++drawings_;
  redrawn_.waitForFinished();
  // The vectors' item draws with the renderer: it goes first.
  scene()->clear();
}

PictureSize PictureView::WantedSize() const {
  // The page's points at the screen's points, so that its text has the
  // size the window's has; drawn at the screen's own pixels.
  const double pointsToPixels = logicalDpiX() / 72.0;
  // A view never shown yet (a page of tabs not opened) has no size of its
  // own: the library's page until it shows.
  if (!isVisible()) {
    return {QSizeF(), pointsToPixels * devicePixelRatioF()};
  }
  // Two pixels on each side are kept free. At 96 dpi, which is 4/3 pixels a point, an 804×604
  // viewport gives 800×600 pixels, or 600×450 points.
  const QSize room = viewport()->size() - QSize(4, 4);
  return {QSizeF(room.width() / pointsToPixels, room.height() / pointsToPixels),
          pointsToPixels * devicePixelRatioF()};
}

QString PictureView::reasonText() const { return item_ != nullptr ? QString() : reason_->text(); }

void PictureView::ShowReason(const QString& reason) {
  ++drawings_;  // a drawing on its way is no longer wanted
  scene()->clear();
  item_ = nullptr;
  markItems_.clear();
  renderer_.reset();
  drawing_ = Drawing{};
  render_ = nullptr;
  // The zoom returns to the fit, so the next picture starts whole.
  resetTransform();
  zoom_ = 1;
  reason_->setText(reason);
  reason_->show();
  PlaceReason();
}

void PictureView::ShowPicture(const Drawing& drawing, const PictureRenderer& render,
                              const QString& reason) {
  // A drawing without its SVG or its pixels cannot be shown. The caller's reason wins over the
  // drawing's own problem.
  if (drawing.svg.empty() || drawing.pixels.isNull()) {
    ShowReason(reason.isEmpty() ? QString::fromStdString(drawing.problem) : reason);
    return;
  }
  ++drawings_;
  // The renderer is kept for redraws at new sizes. A redraw check follows at once in case the
  // drawing was made for a size other than the view's.
  render_ = render;
  Display(drawing);
  RedrawIfResized();
}

void PictureView::Display(Drawing drawing) {
  const bool hadPicture = item_ != nullptr;
  // The user's zoom is kept only for a picture of the same page as the one shown.
  const bool samePage = hadPicture && drawing.page == drawing_.page;
  const QTransform kept = transform();
  scene()->clear();
  markItems_.clear();
  renderer_.reset();
  reason_->hide();
  drawing_ = std::move(drawing);
  QPixmap pixmap = QPixmap::fromImage(drawing_.pixels);
  // The page in points is the scene's unit: the pixels are so many a point.
  pixmap.setDevicePixelRatio(drawing_.pixelsPerPoint);
  auto* pixels = scene()->addPixmap(pixmap);
  pixels->setTransformationMode(Qt::SmoothTransformation);
  item_ = pixels;
  scene()->setSceneRect(QRectF(QPointF(0, 0), drawing_.page));
  if (samePage && zoom_ != 1) {
    setTransform(kept);  // the user's zoom stays while the results follow the inputs
    UseVectorsIfNeeded();
  } else {
    Fit();
  }
  // Clearing the scene removed the marks, so they are placed again.
  PlaceMarks();
}

void PictureView::RedrawIfResized() {
  if (!render_ || item_ == nullptr) return;
  const PictureSize wanted = WantedSize();
  const QSizeF page = PageDrawnFor(wanted);
  // A drawing within half a point of the wanted page and at the same pixel density needs no
  // redraw.
  const bool same = std::abs(page.width() - drawing_.asked.width()) < 0.5 &&
                    std::abs(page.height() - drawing_.asked.height()) < 0.5 &&
                    std::abs(wanted.pixelsPerPoint - drawing_.pixelsPerPoint) < 1e-9;
  if (same) return;
  const std::uint64_t request = ++drawings_;
  // The render runs on Qt's global pool with its own copy of the renderer. Its result is shown
  // only if no newer request came after it.
  redrawn_.setFuture(QtConcurrent::run([render = render_, wanted, request] {
    auto done = std::make_shared<Redrawn>();
    done->request = request;
    done->drawing = render(wanted);
    return done;
  }));
}

void PictureView::SetMarks(std::vector<PictureMark> marks) {
  marks_ = std::move(marks);
  PlaceMarks();
}

void PictureView::PlaceMarks() {
  // Old marks are removed and deleted before new ones are placed.
  for (QGraphicsItem* item : markItems_) {
    scene()->removeItem(item);
    delete item;
  }
  markItems_.clear();
  if (item_ == nullptr) return;
  QFont font = this->font();
  font.setPointSizeF(font.pointSizeF() * 0.85);
  for (const PictureFrame& frame : drawing_.frames) {
    // A mark is placed in every frame that holds its point, so one mark can appear several times.
    for (const PictureMark& mark : marks_) {
      if (!Holds(frame, mark.at)) continue;
      // The same size at any zoom: the marks ignore the view's scale.
      auto* dot = new QGraphicsEllipseItem(-3.5, -3.5, 7, 7);
      dot->setPen(QPen(Qt::black, 1.5));
      dot->setBrush(Qt::white);
      dot->setFlag(QGraphicsItem::ItemIgnoresTransformations);
      dot->setPos(PagePointOf(frame, mark.at));
      dot->setZValue(2);
      dot->setToolTip(mark.tip);
      scene()->addItem(dot);
      markItems_.push_back(dot);
      if (mark.label.isEmpty()) continue;
      auto* label = new QGraphicsSimpleTextItem(mark.label);
      label->setFont(font);
      label->setBrush(Qt::black);
      label->setFlag(QGraphicsItem::ItemIgnoresTransformations);
      label->setPos(dot->pos());
      // The label sits 6 units right of the dot and one text line above it, unscaled like the dot.
      label->setTransform(QTransform::fromTranslate(6, -QFontMetricsF(font).height() - 2));
      label->setZValue(2);
      scene()->addItem(label);
      markItems_.push_back(label);
    }
  }
}

QPoint PictureView::ViewPointOf(std::size_t frame, QPointF at) const {
  // An unknown frame gives a null point.
  if (frame >= drawing_.frames.size()) return {};
  return mapFromScene(PagePointOf(drawing_.frames[frame], at));
}

void PictureView::UseVectorsIfNeeded() {
  // The pixels are the picture at the view's size: enough while the view
  // shows them at that size or smaller, not once it enlarges them.
  if (renderer_ != nullptr || item_ == nullptr) return;
  // Pixels suffice while each scene point spans no more device pixels than the drawing has per
  // point, with 1% slack. With 2 pixels a point on a screen ratio of 2, the vectors take over once
  // the scale passes about 1.01.
  if (transform().m11() * devicePixelRatioF() <= drawing_.pixelsPerPoint * 1.01) return;
  auto renderer = std::make_unique<QSvgRenderer>(QByteArray::fromStdString(drawing_.svg));
  auto* vectors = new QGraphicsSvgItem;
  vectors->setSharedRenderer(renderer.get());
  vectors->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
  const QRectF box = vectors->boundingRect();
  // The SVG's own units are scaled to the page's width in points, which is the scene's unit.
  if (box.width() > 0) vectors->setScale(drawing_.page.width() / box.width());
  scene()->removeItem(item_);
  delete item_;
  scene()->addItem(vectors);
  item_ = vectors;
  // renderer_ keeps the renderer alive for as long as the SVG item draws with it.
  renderer_ = std::move(renderer);
}

void PictureView::Fit() {
  if (item_ == nullptr) return;
  // Back to the pixels if the vectors took over: they are sharp at this size.
  if (renderer_ != nullptr) {
    zoom_ = 1;
    // Display goes back to the pixels and, with zoom_ at 1, fits the view itself.
    Display(std::move(drawing_));
    return;
  }
  fitInView(scene()->sceneRect(), Qt::KeepAspectRatio);
  zoom_ = 1;
}

void PictureView::wheelEvent(QWheelEvent* event) {
  if (item_ == nullptr) return;
  // A standard wheel notch is 120 units, and each notch zooms by 1.15, within 1 to 40 times the
  // fit. From the fit, two notches give 1.3225.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps == 0) return;
  const double zoom = std::clamp(zoom_ * std::pow(1.15, steps), kMinZoom, kMaxZoom);
  // Reaching the lower bound refits instead of scaling, which also returns from the vectors to the
  // pixels.
  if (zoom == kMinZoom) {
    Fit();
  } else {
    // Scaling by the ratio keeps the view's transform at zoom_ times the fit.
    scale(zoom / zoom_, zoom / zoom_);
    zoom_ = zoom;
    UseVectorsIfNeeded();
  }
  event->accept();
}

void PictureView::mouseDoubleClickEvent(QMouseEvent* event) {
  Fit();
  event->accept();
}

void PictureView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_0 && event->modifiers().testFlag(Qt::ControlModifier)) {
    Fit();
    return;
  }
  QGraphicsView::keyPressEvent(event);
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
  QGraphicsView::mouseMoveEvent(event);
  if (!probe_ || item_ == nullptr) return;
  // The inverse of PagePointOf: the page point becomes a data point in the first frame that
  // contains it.
  const QPointF page = mapToScene(event->position().toPoint());
  for (std::size_t k = 0; k < drawing_.frames.size(); ++k) {
    const PictureFrame& frame = drawing_.frames[k];
    if (!frame.page.contains(page)) continue;
    const QRectF& r = frame.page;
    const QPointF at(frame.low.x() + (page.x() - r.left()) / r.width() * (frame.high.x() - frame.low.x()),
                     frame.low.y() + (r.bottom() - page.y()) / r.height() * (frame.high.y() - frame.low.y()));
    emit pointed(probe_(k, at));
    return;
  }
  // Outside every frame, an empty value is emitted.
  emit pointed({});
}

void PictureView::leaveEvent(QEvent* event) {
  QGraphicsView::leaveEvent(event);
  emit pointed({});
}

void PictureView::PlaceReason() {
  reason_->setGeometry(viewport()->rect().adjusted(24, 24, -24, -24));
}

void PictureView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  PlaceReason();
  // Only an unzoomed view follows the new size; a zoomed one keeps its scale.
  if (zoom_ == 1) fitInView(scene()->sceneRect(), Qt::KeepAspectRatio);
  // The redraw waits for the timer, so dragging the window's edge ends in one redraw.
  if (item_ != nullptr) redraw_.start();
}

}  // namespace talbrix::workbench
