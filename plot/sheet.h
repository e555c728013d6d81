#pragma once
// A page being laid out, and painted when it has a painter: every text,
// line and mark of a picture goes through a Sheet, which records its box or
// its points in a PageLayout. Laying out without a painter records the same
// layout as painting does, so that the size search (SmallestPage) and the
// rule (LayoutProblems) see exactly what the picture shows.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "canvas.h"
#include "talbrix/model/result.h"
#include "talbrix/plot/layout.h"

namespace talbrix::plot {

class Sheet {
 public:
  // `painter` null: lay out only.
  Sheet(const Page& page, QPainter* painter);

  [[nodiscard]] const Page& PageSize() const { return page_; }
  // The painter, when the sheet paints; null when it lays out only.
  [[nodiscard]] QPainter* Painter() const { return painter_; }

  // The box `text` (lines broken at '\n') covers in `box` with the
  // alignment `flags`, in `font`.
  [[nodiscard]] static QRectF TextBox(const QRectF& box, int flags, const QString& text,
                                      const QFont& font);

  // Sets `text` in `box` aligned by `flags`; records and returns the box
  // its lines cover.
  QRectF Text(const QRectF& box, int flags, const QString& text, const QFont& font,
              const QColor& colour = Qt::black);
  // Sets `text` turned a quarter left (read bottom to top), centred on
  // `centre`; records and returns the box it covers.
  QRectF TurnedText(QPointF centre, const QString& text, const QFont& font);
  // Sets `text` centred in `box` over a white box with a thin border,
  // standing on line `owner` (or -1); records the box.
  void Label(const QRectF& box, const QString& text, const QFont& font, int owner = -1,
             const QColor& fill = Qt::white);
  // The same for one line whose ink, rather than its line's height, is
  // centred in `box` (which may be lower than the font's lines).
  void InkLabel(const QRectF& box, const QString& text, const QFont& font, int owner);

  // Strokes `points` with `pen` (a closed one when `closed`); records it as
  // a line no text may cross and returns its index.
  int Line(const QPolygonF& points, const QPen& pen, bool closed = false);
  // Records `box` as a mark no text may cover; `draw` paints it.
  void Mark(const QRectF& box, const std::function<void(QPainter&)>& draw);
  // Records a plot's frame (its size is checked; its border is a line).
  void Frame(const QRectF& area);

  // Whether `box` stands clear of every text, mark and line so far (but
  // line `owner`) and inside `within`.
  [[nodiscard]] bool Clear(const QRectF& box, int owner, const QRectF& within) const;

  [[nodiscard]] const PageLayout& Layout() const { return layout_; }

 private:
  void Record(const QRectF& box, const QString& text, const QFont& font, int owner);

  Page page_;
  QPainter* painter_;
  PageLayout layout_;
  std::vector<PageRect> lineBounds_;  // of layout_.lines, for Clear
};

// The smallest page, in millimetres, that `fits` (a layout's check at a
// page of that size), as the refusal of a page too small names it: the
// asked width with the least height that fits, when some height does; else
// the asked height with the least width, when some width does; else the
// least width for which some height does, with the least height at it.
// Whole millimetres, searched up to kMaxPageMm; none when no page does.
// `fits` should hold at least as well on larger pages.
std::optional<PictureSize> SmallestPage(const PictureSize& asked,
                                        const std::function<bool(const PictureSize&)>& fits);

// The page a picture of `format` is drawn on, in its own unit: the size
// asked for when `fits` it; with none asked, `defaultSize`, or the smallest
// that fits when the default does not. When the size asked for does not
// fit, the error says so and names the smallest size in the unit asked.
Result<PictureSize> FittedPage(const PictureFormat& format, const PictureSize& defaultSize,
                               const std::function<bool(const PictureSize&)>& fits);

}  // namespace talbrix::plot
