#include "talbrix/workbench/result_views.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsSvgItem>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSortFilterProxyModel>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "talbrix/workbench/table_text.h"

namespace talbrix::workbench {

// ---- TextTableModel

void TextTableModel::SetTable(assessment::TextTable table) {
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
  if (static_cast<std::size_t>(index.column()) >= row.size()) return {};
  const assessment::TableCell& cell = row[static_cast<std::size_t>(index.column())];
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(assessment::ShownText(cell));
    case SortRole:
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
  if (orientation == Qt::Vertical) return section + 1;
  return HeadingLines(QString::fromStdString(table_.header[static_cast<std::size_t>(section)]));
}

// ---- ResultTablePanel

ResultTablePanel::ResultTablePanel(QWidget* parent)
    : QWidget(parent),
      title_(new QLabel(this)),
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
  view_->installEventFilter(this);
  notes_->setReadOnly(true);
  notes_->setFrameShape(QFrame::NoFrame);
  notes_->setBackgroundVisible(false);
  notes_->viewport()->setAutoFillBackground(false);
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);
  missing_->setWordWrap(true);
  missing_->setAlignment(Qt::AlignCenter);
  layout->addWidget(title_);
  layout->addWidget(view_, 1);
  layout->addWidget(notes_);
  layout->addWidget(missing_, 1);
  ShowMissing(QStringLiteral("正在计算……"));
}

void ResultTablePanel::ShowTable(assessment::TextTable table) {
  title_->setText(QString::fromStdString(table.title));
  QStringList notes;
  for (const std::string& note : table.notes) {
    if (!note.empty()) notes.append(QString::fromStdString(note));
  }
  notes_->setPlainText(notes.join(QLatin1Char('\n')));
  // A line for each note and one to spare, up to six; longer notes scroll.
  const int lines = std::min(static_cast<int>(notes.size()) + 1, 6);
  notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * lines + 8);
  model_->SetTable(std::move(table));
  // Sizing the columns reads their texts: a hidden table waits until shown.
  if (isVisible()) {
    view_->resizeColumnsToContents();
  } else {
    columnsToFit_ = true;
  }
  missing_->hide();
  title_->show();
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

QString ResultTablePanel::missingText() const { return hasTable() ? QString() : missing_->text(); }

void ResultTablePanel::ShowMissing(const QString& reason) {
  missing_->setText(reason);
  title_->hide();
  view_->hide();
  notes_->hide();
  missing_->show();
}

void ResultTablePanel::Copy() {
  if (!hasTable()) return;
  QList<QStringList> rows;
  const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
  const auto text = [this](int row, int column) {
    return sorted_->index(row, column).data(Qt::DisplayRole).toString();
  };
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
  emit notice(QStringLiteral("已复制 %1 行。").arg(rows.size()));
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

PictureView::PictureView(QWidget* parent) : QGraphicsView(parent) {
  setScene(new QGraphicsScene(this));
  setDragMode(QGraphicsView::ScrollHandDrag);
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                 QPainter::TextAntialiasing);
  setBackgroundBrush(palette().window());
}

QString PictureView::reasonText() const {
  return reason_ != nullptr ? reason_->toPlainText() : QString();
}

PictureView::~PictureView() {
  // The vectors' item draws with the renderer: it goes first.
  scene()->clear();
}

void PictureView::ShowPicture(const Drawing& drawing, const QString& reason) {
  const bool hadPicture = item_ != nullptr;
  const QTransform kept = transform();
  scene()->clear();
  item_ = nullptr;
  reason_ = nullptr;
  renderer_.reset();
  svg_ = drawing.svg;
  if (drawing.svg.empty() || drawing.pixels.isNull()) {
    reason_ = scene()->addText(reason);
    reason_->setTextWidth(std::max(200, viewport()->width() - 40));
    resetTransform();
    zoom_ = 1;
    return;
  }
  auto* pixels = scene()->addPixmap(QPixmap::fromImage(drawing.pixels));
  pixels->setTransformationMode(Qt::SmoothTransformation);
  item_ = pixels;
  scene()->setSceneRect(item_->boundingRect());
  if (hadPicture && zoom_ != 1) {
    setTransform(kept);  // the user's zoom stays while the results follow the inputs
    UseVectorsIfNeeded();
  } else {
    Fit();
  }
}

void PictureView::UseVectorsIfNeeded() {
  // The pixels are the picture at its own size: enough while the view
  // shrinks it, not once it enlarges it.
  if (renderer_ != nullptr || item_ == nullptr) return;
  if (transform().m11() * devicePixelRatioF() <= 1.0) return;
  auto renderer = std::make_unique<QSvgRenderer>(QByteArray::fromStdString(svg_));
  auto* vectors = new QGraphicsSvgItem;
  vectors->setSharedRenderer(renderer.get());
  vectors->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
  scene()->removeItem(item_);
  delete item_;
  scene()->addItem(vectors);
  item_ = vectors;
  renderer_ = std::move(renderer);
}

void PictureView::Fit() {
  if (item_ == nullptr) return;
  fitInView(item_, Qt::KeepAspectRatio);
  zoom_ = 1;
}

void PictureView::wheelEvent(QWheelEvent* event) {
  if (item_ == nullptr) return;
  const double steps = event->angleDelta().y() / 120.0;
  if (steps == 0) return;
  const double factor = std::pow(1.15, steps);
  const double zoom = std::clamp(zoom_ * factor, 0.2, 40.0);
  scale(zoom / zoom_, zoom / zoom_);
  zoom_ = zoom;
  UseVectorsIfNeeded();
  event->accept();
}

void PictureView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  if (zoom_ == 1) Fit();
}

}  // namespace talbrix::workbench
