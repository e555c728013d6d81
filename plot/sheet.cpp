/*
 * Sends each text, line, mark and frame both into the sheet's PageLayout and, when there is a
 * painter, onto the page, so a layout-only pass records the same boxes as a painted one. Texts are
 * recorded by the box their lines cover, and lines by their points, with a bounding box kept at
 * the same index in lineBounds_. Clear tests a candidate box against all of these records.
 * SmallestPage searches whole millimetres for the least page that a fits check accepts, and
 * FittedPage uses it to turn a page that does not fit into the least one in the unit asked, or
 * into an error naming that size.
 */
#include "sheet.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "layout_rule.h"
#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"

namespace talbrix::plot {
namespace {

constexpr double kMmPerInch = 25.4;

PageRect ToPage(const QRectF& r) { return {r.left(), r.top(), r.width(), r.height()}; }

// A closed polygon gets its first point again at the end, so the recorded line includes the
// closing edge; an empty polygon stays empty.
std::vector<PagePoint> ToPage(const QPolygonF& points, bool closed) {
  std::vector<PagePoint> out;
  out.reserve(static_cast<std::size_t>(points.size()) + 1);
  for (const QPointF& p : points) out.push_back({p.x(), p.y()});
  if (closed && !points.isEmpty()) out.push_back({points.front().x(), points.front().y()});
  return out;
}

}  // namespace

Sheet::Sheet(const Page& page, QPainter* painter) : page_(page), painter_(painter) {
  layout_.width = page.width;
  layout_.height = page.height;
}

QRectF Sheet::TextBox(const QRectF& box, int flags, const QString& text, const QFont& font) {
  return QFontMetricsF(font).boundingRect(box, flags, text);
}

// Line breaks become spaces in the recorded text, so the layout keeps each text as a single line
// of words; the font's pixel size is stored as a double.
void Sheet::Record(const QRectF& box, const QString& text, const QFont& font, int owner) {
  QString shown = text;
  shown.replace(QChar('\n'), QChar(' '));
  layout_.texts.push_back({shown.toStdString(), ToPage(box), font.pixelSize() * 1.0, owner});
}

QRectF Sheet::Text(const QRectF& box, int flags, const QString& text, const QFont& font,
                   const QColor& colour) {
  const QRectF covered = TextBox(box, flags, text, font);
  // Owner -1: a plain text stands on no line, so Clear skips no line on its behalf.
  Record(covered, text, font, -1);
  if (painter_ != nullptr) {
    painter_->save();
    painter_->setFont(font);
    painter_->setPen(colour);
    painter_->drawText(box, flags, text);
    painter_->restore();
  }
  return covered;
}

QRectF Sheet::TurnedText(QPointF centre, const QString& text, const QFont& font) {
  // The text is measured flat inside a box large enough to hold it centred; turned a quarter, its
  // width becomes the covered box's height. For example, a flat 40 × 10 text centred at (100, 50)
  // covers the box at (95, 30) that is 10 wide and 40 high.
  const QRectF flat = TextBox(QRectF(-5000, -5000, 10000, 10000), Qt::AlignCenter, text, font);
  const QRectF covered(centre.x() - flat.height() / 2, centre.y() - flat.width() / 2,
                       flat.height(), flat.width());
  Record(covered, text, font, -1);
  if (painter_ != nullptr) {
    painter_->save();
    painter_->setFont(font);
    painter_->setPen(Qt::black);
    painter_->translate(centre);
    // Translating first and then rotating by -90 turns the text a quarter anticlockwise about
    // centre, so it reads bottom to top.
    painter_->rotate(-90);
    painter_->drawText(QRectF(-flat.width() / 2, -flat.height() / 2, flat.width(), flat.height()),
                       Qt::AlignCenter, text);
    painter_->restore();
  }
  return covered;
}

void Sheet::Label(const QRectF& box, const QString& text, const QFont& font, int owner,
                  const QColor& fill) {
  // The whole box is recorded, not the text's own extent, since the border and fill cover all of
  // it.
  Record(box, text, font, owner);
  if (painter_ != nullptr) {
    painter_->save();
    painter_->setPen(QPen(Qt::black, 0.4));
    painter_->setBrush(fill);
    painter_->drawRect(box);
    painter_->setFont(font);
    painter_->drawText(box, Qt::AlignCenter, text);
    painter_->restore();
  }
}

void Sheet::InkLabel(const QRectF& box, const QString& text, const QFont& font, int owner) {
  Record(box, text, font, owner);
  if (painter_ == nullptr) return;
  // tightBoundingRect gives the ink's extent relative to the baseline origin; drawing at the box's
  // centre less the ink's centre puts the middle of the ink on the middle of the box, whatever the
  // font's ascent and descent.
  const QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
  painter_->save();
  painter_->setPen(QPen(Qt::black, 0.4));
  painter_->setBrush(Qt::white);
  painter_->drawRect(box);
  painter_->setFont(font);
  painter_->drawText(box.center() - ink.center(), text);
  painter_->restore();
}

int Sheet::Line(const QPolygonF& points, const QPen& pen, bool closed) {
  // The bounds are pushed right after the line so that lineBounds_ stays index for index with
  // layout_.lines, which Clear relies on; the returned index is what a label later passes as its
  // owner.
  layout_.lines.push_back(ToPage(points, closed));
  lineBounds_.push_back(LineBounds(layout_.lines.back()));
  if (painter_ != nullptr) {
    painter_->save();
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    if (closed) {
      painter_->drawPolygon(points);
    } else {
      painter_->drawPolyline(points);
    }
    painter_->restore();
  }
  return static_cast<int>(layout_.lines.size()) - 1;
}

void Sheet::Mark(const QRectF& box, const std::function<void(QPainter&)>& draw) {
  layout_.marks.push_back(ToPage(box));
  if (painter_ != nullptr) {
    painter_->save();
    // draw runs between save and restore, so it may change the painter's state freely.
    draw(*painter_);
    painter_->restore();
  }
}

void Sheet::Frame(const QRectF& area) {
  // The frame is recorded as a frame and also, through Line, as a closed border line, so no text
  // may cross its edges.
  layout_.frames.push_back(ToPage(area));
  QPolygonF border;
  border << area.topLeft() << area.topRight() << area.bottomRight() << area.bottomLeft();
  Line(border, QPen(Qt::black, 0.75), true);
}

// A box outside within fails first; then any overlap with a mark or a recorded text fails. Lines
// are skipped only at index owner, so a label may sit on the line it names; owner -1 matches no
// line.
bool Sheet::Clear(const QRectF& box, int owner, const QRectF& within) const {
  if (!within.contains(box)) return false;
  const PageRect probe = ToPage(box);
  const auto overlaps = [&probe](const PageRect& other) { return BoxesOverlap(probe, other); };
  if (std::any_of(layout_.marks.begin(), layout_.marks.end(), overlaps)) return false;
  if (std::any_of(layout_.texts.begin(), layout_.texts.end(),
                  [&](const PlacedText& t) { return overlaps(t.box); })) {
    return false;
  }
  for (std::size_t l = 0; l < layout_.lines.size(); ++l) {
    if (static_cast<int>(l) == owner) continue;
    if (LineEnters(layout_.lines[l], lineBounds_[l], probe)) return false;
  }
  return true;
}

std::optional<PictureSize> SmallestPage(const PictureSize& asked,
                                        const std::function<bool(const PictureSize&)>& fits) {
  const auto at = [&fits](double width, double height) {
    return fits(PictureSize{width, height, LengthUnit::Millimetre});
  };
  // The least whole number of millimetres from `low` up to kMaxPageMm for
  // which `holds`; none when kMaxPageMm does not.
  const auto least = [](double low, const std::function<bool(double)>& holds) {
    // A binary search over whole millimetres from ceil(low) up to kMaxPageMm, which is checked
    // first; with a holds that stays true on larger pages, the range's top always holds. For
    // example, low 100.3 searches 101 to kMaxPageMm.
    auto lo = static_cast<long>(std::ceil(low));
    auto hi = static_cast<long>(kMaxPageMm);
    if (lo > hi || !holds(static_cast<double>(hi))) return std::optional<double>();
    while (lo < hi) {
      const long mid = lo + (hi - lo) / 2;
      if (holds(static_cast<double>(mid))) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    return std::optional<double>(static_cast<double>(lo));
  };
  const double width = asked.width, height = asked.height;
  // Order of tries: the page as asked, then its width with more height, then its height with more
  // width, then the least width that fits at kMaxPageMm height, with the least height at that
  // width.
  if (at(width, height)) return asked;
  if (const auto high = least(height, [&](double h) { return at(width, h); })) {
    return PictureSize{width, *high, LengthUnit::Millimetre};
  }
  if (const auto wide = least(width, [&](double w) { return at(w, height); })) {
    return PictureSize{*wide, height, LengthUnit::Millimetre};
  }
  const auto wide = least(width, [&](double w) { return at(w, kMaxPageMm); });
  if (!wide) return std::nullopt;
  const auto high = least(height, [&](double h) { return at(*wide, h); });
  if (!high) return std::nullopt;
  return PictureSize{*wide, *high, LengthUnit::Millimetre};
}

namespace {

double InMillimetres(double value, LengthUnit unit, int dpi) {
  switch (unit) {
    case LengthUnit::Millimetre:
      return value;
    case LengthUnit::Centimetre:
      return value * 10;
    case LengthUnit::Inch:
      return value * kMmPerInch;
    case LengthUnit::Pixel:
      break;
  }
  // Pixels go through the dpi: 300 px at 300 dpi is 25.4 mm.
  return value / dpi * kMmPerInch;
}

// `mm` in `unit`, rounded up to the unit's step: a whole millimetre or
// pixel, a tenth of a centimetre, a hundredth of an inch.
double RoundedUp(double mm, LengthUnit unit, int dpi) {
  const auto up = [](double value, double step) {
    // The 1e-9 keeps a value already on a step, but off by floating error, from rising a step:
    // 25.4 mm gives 1 in, not 1.01 in.
    return std::ceil(value / step - 1e-9) * step;
  };
  switch (unit) {
    case LengthUnit::Millimetre:
      return up(mm, 1);
    case LengthUnit::Centimetre:
      // Rounding to one decimal drops the residue of multiplying by the step: 123 mm gives 12.3 cm
      // exactly.
      return RoundHalfEven(up(mm / 10, 0.1), 1);
    case LengthUnit::Inch:
      return RoundHalfEven(up(mm / kMmPerInch, 0.01), 2);
    case LengthUnit::Pixel:
      break;
  }
  return up(mm / kMmPerInch * dpi, 1);
}

std::string SizeText(const PictureSize& size) {
  const char* unit = size.unit == LengthUnit::Millimetre   ? " mm"
                     : size.unit == LengthUnit::Centimetre ? " cm"
                     : size.unit == LengthUnit::Inch       ? " in"
                                                           : " px";
  return FormatDouble(size.width) + " × " + FormatDouble(size.height) + unit;
}

}  // namespace

Result<PictureSize> FittedPage(const PictureFormat& format, const PictureSize& defaultSize,
                               const std::function<bool(const PictureSize&)>& fits) {
  const PictureSize asked = format.size ? *format.size : defaultSize;
  // A size that fits as asked is returned untouched, in its own unit.
  if (fits(asked)) return asked;
  const int dpi = format.dpi;
  const PictureSize inMm{InMillimetres(asked.width, asked.unit, dpi),
                         InMillimetres(asked.height, asked.unit, dpi), LengthUnit::Millimetre};
  const auto smallest = SmallestPage(inMm, fits);
  if (!smallest) {
    return Error{{}, 0, 0, {},
                 Tr("plot", "the picture's texts cannot stand clear of each other on any page "
                            "up to %1 mm")
                     .Arg(FormatDouble(kMaxPageMm))};
  }
  // In the unit asked, rounded up; a whole unit more where rounding lost.
  PictureSize shown = asked;
  // Only the sides SmallestPage changed are converted back and rounded up; a side it left alone
  // keeps the exact value asked.
  if (smallest->width != inMm.width) shown.width = RoundedUp(smallest->width, asked.unit, dpi);
  if (smallest->height != inMm.height) {
    shown.height = RoundedUp(smallest->height, asked.unit, dpi);
  }
  // Rounding to the unit's step may lose what a millimetre gave.
  for (int tries = 0; tries < 20 && !fits(shown); ++tries) {
    const bool taller = smallest->height != inMm.height;
    double& side = taller ? shown.height : shown.width;
    side = RoundedUp(InMillimetres(side, asked.unit, dpi) + 1, asked.unit, dpi);
  }
  // Only a grown default page is returned. A size the user asked for is refused, with the least
  // fitting size named in the error.
  if (!format.size) {
    // The default grown to hold the picture must still be drawable.
    if (Status drawable = CheckPicture(shown, dpi); !drawable) return drawable.error();
    return shown;
  }
  return Error{{}, 0, 0, {},
               Tr("plot", "at %1 the picture's texts would run off the page or over each other, "
                          "a curve or a marker; it needs at least %2")
                   .Arg(SizeText(asked))
                   .Arg(SizeText(shown))};
}

}  // namespace talbrix::plot
