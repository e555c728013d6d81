#include "talbrix/ui/caption_frame.h"

#include <QFontMetrics>
#include <QPainter>
#include <qdrawutil.h>

namespace talbrix {
namespace {

constexpr int kCaptionLeft = 6;     // px from the frame's left edge
constexpr int kCaptionPadding = 2;  // px of cleared line either side

}  // namespace

CaptionFrame::CaptionFrame(const QString& caption, const QFont& captionFont,
                           const QColor& captionColour, QWidget* parent)
    : QGroupBox(caption, parent), captionFont_(captionFont), captionColour_(captionColour) {}

// Drawn here rather than through a style sheet: a sheet's font on the title
// is ignored by Qt 6.4, and a sheet on any ancestor stops the window font
// from reaching the controls inside.
void CaptionFrame::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QFontMetrics metrics(captionFont_);
  const QRect caption(kCaptionLeft, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionPadding,
                      metrics.height());

  // An etched line whose top runs through the middle of the caption; the
  // style's group-box frame would leave room for a title of its own.
  qDrawShadeRect(&painter, rect().adjusted(0, caption.center().y(), 0, 0), palette(),
                 /*sunken=*/true, /*lineWidth=*/1, /*midLineWidth=*/0);

  // The caption interrupts the frame's top line.
  painter.fillRect(caption, palette().window());
  painter.setFont(captionFont_);
  painter.setPen(captionColour_);
  painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, title());
}

}  // namespace talbrix
