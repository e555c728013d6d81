#include "talbrix/plot/noise_map.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "axes.h"
#include "canvas.h"
#include "cpu_state.h"
#include "map_legend.h"
#include "map_shapes.h"
#include "sheet.h"
#include "talbrix/assessment/work_pool.h"

namespace talbrix::plot {
namespace {

constexpr double kMargin = 8;         // points around the page's content
constexpr double kPanelGap = 6;       // between panels
constexpr double kLegendGap = 8;      // between the panels and the legend
constexpr double kGroupGapAllowance = 6;  // a legend column's gap between its groups
constexpr double kMmPerPoint = 25.4 / 72;
constexpr int kTitleFont = 11;
constexpr int kSubtitleFont = 8;
constexpr int kPanelFont = 9;
constexpr int kContourFont = 7;

QString Q(const std::string& text) { return QString::fromStdString(text); }

QString MapTitle(const NoiseMap& map) {
  QStringList periods;
  for (const MapPanel& panel : map.panels) periods << Q(panel.period);
  return Q(map.scenario) + QStringLiteral(" ") + periods.join(QStringLiteral("、")) +
         (map.kind == MapKind::Section ? QStringLiteral(" 公路交通噪声垂直断面等声级图")
                                       : QStringLiteral(" 公路交通噪声平面等声级图"));
}

QString XTitle(MapKind kind) {
  return kind == MapKind::Section ? QStringLiteral("距道路中心线距离（m）")
                                  : QStringLiteral("沿道路距离（m，自路段起点）");
}

QString YTitle(MapKind kind) {
  return kind == MapKind::Section ? QStringLiteral("距地面高度（m）")
                                  : QStringLiteral("距道路中心线（m）");
}

QString Subtitle(const NoiseMap& map, double exaggeration) {
  QString text = QStringLiteral("预测模式：") + Q(map.model);
  if (map.kind == MapKind::Plan) {
    text += QStringLiteral("；上方为近侧车道一侧，下方为远侧车道一侧");
  } else if (std::abs(exaggeration - 1) > 0.05) {
    text += QStringLiteral("；竖向比例为水平比例的 %1 倍").arg(exaggeration, 0, 'f', 1);
  }
  return text;
}

double LineHeight(int points, bool bold = false) {
  return QFontMetricsF(PageFont(points, bold)).height();
}

QPolygonF OnPage(const Frame& frame, const Polyline& points) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const GridPoint& point : points) polygon << frame.At(point.x, point.y);
  return polygon;
}

// What a panel shows, in the grid's metres: each band's region from its
// lower bound up (the bands nothing reaches left out), and the lines of
// each limit.
struct PanelGeometry {
  std::vector<std::vector<Polyline>> regions;
  std::vector<std::vector<Polyline>> contours;
};

PanelGeometry GeometryOf(const MapPanel& panel) {
  PanelGeometry geometry;
  std::array<double, kNoiseBands.size()> bounds{};
  for (std::size_t i = 0; i < bounds.size(); ++i) bounds[i] = kNoiseBands[i].low;
  geometry.regions = RegionsAtOrAbove(panel.grid, bounds);
  // Nothing reaches the bands above the last one with a region.
  while (!geometry.regions.empty() && geometry.regions.back().empty()) geometry.regions.pop_back();
  // A level equal to the limit meets it: the line keeps it on its lower side.
  for (const double level : panel.contours) {
    geometry.contours.push_back(ContourLines(panel.grid, level, Bound::Above));
  }
  return geometry;
}

// The geometry of every panel, worked out once for every page it is laid
// out on, the panels shared out on the pool's threads (each clears its
// registers first: the thread may have painted before).
std::vector<PanelGeometry> MapGeometry(const NoiseMap& map) {
  std::vector<PanelGeometry> geometry(map.panels.size());
  assessment::ShareOut(map.panels.size(), 2, [&geometry, &map](std::size_t begin, std::size_t end) {
    ClearUpperRegisters();  // cpu_state.h
    for (std::size_t i = begin; i < end; ++i) geometry[i] = GeometryOf(map.panels[i]);
  });
  return geometry;
}

// The bands: the whole area with levels in the lowest band's colour, then
// each band's region from its lower bound up, over it, so that no seam can
// open between neighbouring bands. In pixels they are filled without
// smoothing: at print resolution their edges need none, and a map's many
// pixels fill several times as fast.
void DrawBands(QPainter& p, const Frame& frame, const std::vector<std::vector<Polyline>>& regions,
               bool raster) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setRenderHint(QPainter::Antialiasing, !raster);
  for (std::size_t band = 0; band < regions.size(); ++band) {
    const NoiseBand& b = kNoiseBands[band];
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const Polyline& polygon : regions[band]) {
      path.addPolygon(OnPage(frame, polygon));
      path.closeSubpath();
    }
    p.fillPath(path, QColor(b.red, b.green, b.blue));
  }
  p.restore();
}

// A line on the page with the length along it at each of its points.
class MeasuredLine {
 public:
  explicit MeasuredLine(const QPolygonF& line) : line_(line), along_(static_cast<std::size_t>(line.size()), 0) {
    for (qsizetype i = 1; i < line.size(); ++i) {
      const QPointF step = line[i] - line[i - 1];
      along_[static_cast<std::size_t>(i)] =
          along_[static_cast<std::size_t>(i - 1)] + std::hypot(step.x(), step.y());
    }
  }
  [[nodiscard]] double Length() const { return along_.empty() ? 0 : along_.back(); }
  // The point `fraction` of the way along.
  [[nodiscard]] QPointF At(double fraction) const {
    const double wanted = Length() * fraction;
    const auto after = std::lower_bound(along_.begin(), along_.end(), wanted);
    if (after == along_.begin()) return line_.front();
    if (after == along_.end()) return line_.back();
    const auto i = static_cast<qsizetype>(after - along_.begin());
    const double step = *after - *(after - 1);
    const double part = step > 0 ? (wanted - *(after - 1)) / step : 0;
    return line_[i - 1] + (line_[i] - line_[i - 1]) * part;
  }

 private:
  const QPolygonF& line_;
  std::vector<double> along_;
};

// The limit contours' lines: black on a white halo, so that they show on
// every band. Returns the index of each line, by contour.
std::vector<std::vector<int>> DrawContourLines(Sheet& sheet,
                                               const std::vector<std::vector<QPolygonF>>& contours) {
  QPen halo(Qt::white, 2.2);
  QPen stroke(Qt::black, 0.9);
  for (QPen* pen : {&halo, &stroke}) {
    pen->setJoinStyle(Qt::RoundJoin);
    pen->setCapStyle(Qt::RoundCap);
  }
  if (QPainter* p = sheet.Painter()) {
    p->save();
    p->setPen(halo);
    for (const auto& lines : contours) {
      for (const QPolygonF& line : lines) p->drawPolyline(line);
    }
    p->restore();
  }
  std::vector<std::vector<int>> indices;
  for (const auto& lines : contours) {
    indices.emplace_back();
    for (const QPolygonF& line : lines) indices.back().push_back(sheet.Line(line, stroke));
  }
  return indices;
}

// Where a label `width` points wide may stand along a line `length` points
// long: from the middle outwards, a step of about a third of the label
// apart (at most 240 places), so that a clear place is found wherever one
// is.
std::vector<double> LabelFractions(double length, double width) {
  const double step = std::max(width / 3 / std::max(length, 1e-9), 1.0 / 240);
  const auto steps = static_cast<int>(std::ceil(0.5 / step));
  std::vector<double> fractions = {0.5};
  for (int k = 1; k < steps; ++k) {
    fractions.push_back(0.5 - k * step);
    fractions.push_back(0.5 + k * step);
  }
  return fractions;
}

// Each contour's level in a white box on its line, where the box clears
// every other line, mark and text, within the frame: on each line long
// enough to carry it, and on the longest line in any case (where no place
// is clear there, at its middle, which the rule then finds).
void DrawContourLabels(Sheet& sheet, const Frame& frame, const MapPanel& panel,
                       const std::vector<std::vector<QPolygonF>>& contours,
                       const std::vector<std::vector<int>>& indices) {
  const QFont font = PageFont(kContourFont);
  const QRectF& area = frame.Area();
  double height = 0;
  const auto boxAt = [&](const MeasuredLine& line, double fraction, double width) {
    const QPointF at = line.At(fraction);
    QRectF box(at.x() - width / 2, at.y() - height / 2, width, height);
    box.moveLeft(std::clamp(box.left(), area.left(), std::max(area.left(), area.right() - width)));
    box.moveTop(std::clamp(box.top(), area.top(), std::max(area.top(), area.bottom() - height)));
    return box;
  };
  for (std::size_t i = 0; i < contours.size(); ++i) {
    const QString text = QString::number(panel.contours[i]) + QStringLiteral(" dB");
    // The box holds the label's ink with a point to spare: the line shows
    // as close to it as it can.
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
    const double width = ink.width() + 3;
    height = ink.height() + 2;
    std::vector<MeasuredLine> lines;
    for (const QPolygonF& line : contours[i]) lines.emplace_back(line);
    const auto longest =
        std::max_element(lines.begin(), lines.end(), [](const MeasuredLine& a, const MeasuredLine& b) {
          return a.Length() < b.Length();
        });
    for (auto it = lines.begin(); it != lines.end(); ++it) {
      const MeasuredLine& line = *it;
      const bool must = it == longest;
      if (line.Length() < 2 * width && !must) continue;
      const int owner = indices[i][static_cast<std::size_t>(it - lines.begin())];
      std::optional<QRectF> chosen;
      for (const double fraction : LabelFractions(line.Length(), width)) {
        const QRectF candidate = boxAt(line, fraction, width);
        if (sheet.Clear(candidate, owner, area)) {
          chosen = candidate;
          break;
        }
      }
      if (!chosen && must) chosen = boxAt(line, 0.5, width);
      if (chosen) sheet.InkLabel(*chosen, text, font, owner);
    }
  }
}

// The panel's note, wrapped to the frame, in a box where no line, mark or
// text is: at the frame's middle, or the nearest place to it that is
// clear; at the middle when none is (which the rule then finds).
void DrawNote(Sheet& sheet, const Frame& frame, const std::string& note) {
  if (note.empty()) return;
  const QFont font = PageFont(kPanelFont);
  const QRectF& area = frame.Area();
  const QString lines = WrapText(Q(note), font, area.width() * 0.8).join(QChar('\n'));
  const QSizeF text = Sheet::TextBox(QRectF(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop,
                                     lines, font)
                          .size();
  const QSizeF size(text.width() + 8, text.height() + 4);
  const auto boxAt = [&](double across, double up) {
    return QRectF(QPointF(area.left() + area.width() * across - size.width() / 2,
                          area.top() + area.height() * up - size.height() / 2),
                  size);
  };
  constexpr std::array kPlaces = {0.5, 0.3, 0.7, 0.15, 0.85};
  QRectF box = boxAt(0.5, 0.5);
  bool placed = false;
  for (const double up : kPlaces) {
    for (const double across : kPlaces) {
      if (!placed && sheet.Clear(boxAt(across, up), -1, area)) {
        box = boxAt(across, up);
        placed = true;
      }
    }
  }
  sheet.Label(box, lines, font, -1, QColor(255, 255, 255, 230));
}

// A panel's place on the page: its heading, its frame and axes.
struct PanelPlan {
  QRectF heading;  // the box the heading is set in
  QString headingText;
  QRectF frame;
  Axis x, y;
  QString xTitle, yTitle;
};

// The steps of a plan's axes are one both ways when that still gives the y
// axis ticks clear of each other.
void OneStepBothWays(PanelPlan& plan) {
  const double ySpan = plan.y.range.high - plan.y.range.low;
  if (ySpan / plan.x.step < 2) return;
  const double spacing = plan.frame.height() * plan.x.step / ySpan;
  if (spacing >= LineHeight(8) + 2 && plan.x.step > plan.y.step) plan.y.step = plan.x.step;
}

// The panel in `box`: the heading above, then the frame with its axes; a
// plan's frame shrinks to one scale both ways.
PanelPlan PlanPanel(const NoiseMap& map, const MapPanel& panel, const QRectF& box) {
  PanelPlan plan;
  const QFont headingFont = PageFont(kPanelFont, true);
  plan.headingText =
      WrapText(Q(panel.period) + QStringLiteral(" 等效连续 A 声级 Leq（dB）"), headingFont,
               box.width())
          .join(QChar('\n'));
  const QSizeF headingSize = Sheet::TextBox(QRectF(0, 0, box.width(), 10000),
                                            Qt::AlignLeft | Qt::AlignTop, plan.headingText,
                                            headingFont)
                                 .size();
  const Range x{map.low.x, map.high.x}, y{map.low.y, map.high.y};
  plan.xTitle = AxisTitle(XTitle(map.kind), box.width());
  const double top = box.top() + headingSize.height() + 2 + LabelOverhang();
  const double bottom = box.bottom() - RoomBelow(plan.xTitle);
  double height = bottom - top;
  double width = 0, left = 0;
  // A plan's frame may be lower than its room: its axis and title follow.
  for (int pass = 0; pass < 2; ++pass) {
    plan.yTitle = AxisTitle(YTitle(map.kind), height);
    plan.y = FitAxis(y, height, false, 5, false);
    left = box.left() + RoomLeft(plan.y, plan.yTitle);
    width = box.right() - left;
    if (map.kind != MapKind::Plan) break;
    const double scale =
        std::min(width / (x.high - x.low), (bottom - top) / (y.high - y.low));
    width = scale * (x.high - x.low);
    height = scale * (y.high - y.low);
  }
  plan.x = FitAxis(x, width, true, 8, false);
  plan.frame = QRectF(left, top, width, height);
  if (map.kind == MapKind::Plan) OneStepBothWays(plan);
  plan.heading = QRectF(box.left(), box.top(), box.width(), headingSize.height());
  return plan;
}

// Where everything goes: the titles on top, the legend on the right of the
// panels or under them, the panels one above the other.
struct MapPlan {
  QString title, subtitle;
  int legendFont = 8;
  double legendColumn = kOneColumn;  // the height of a column of the legend
  QPointF legendAt;
  std::vector<PanelPlan> panels;
};

// How much higher than wide one metre is drawn in `plan`.
double Exaggeration(const NoiseMap& map, const PanelPlan& plan) {
  const double across = plan.frame.width() / (map.high.x - map.low.x);
  const double up = plan.frame.height() / (map.high.y - map.low.y);
  return up / across;
}

double TextHeight(const QString& text, int points, bool bold, double width) {
  return Sheet::TextBox(QRectF(0, 0, width, 10000), Qt::AlignHCenter | Qt::AlignTop, text,
                        PageFont(points, bold))
      .height();
}

// The legend's font and column height: beside the panels in one column of
// the largest size the page's height holds below `top`; under them in the
// fewest rows of 8 pt whose columns the page's width holds.
void PlanLegend(MapPlan& plan, const NoiseMap& map, const Page& page, double top, bool beside) {
  if (beside) {
    for (const int points : {8, 7, 6}) {
      plan.legendFont = points;
      if (MapLegendSize(map, points).height() <= page.height - kMargin - top) break;
    }
    plan.legendColumn = kOneColumn;
    return;
  }
  plan.legendFont = 8;
  const double row = LineHeight(8) + 1;
  for (int rows = 3; rows <= 20; ++rows) {
    plan.legendColumn = rows * row + kGroupGapAllowance;
    if (MapLegendSize(map, 8, plan.legendColumn).width() <= page.width - 2 * kMargin) return;
  }
}

// The plan with the legend `beside` the panels or under them.
MapPlan PlanMapWith(const NoiseMap& map, const Page& page, bool beside) {
  MapPlan plan;
  const double width = page.width - 2 * kMargin;
  plan.title = WrapText(MapTitle(map), PageFont(kTitleFont, true), width).join(QChar('\n'));
  const double titleHeight = TextHeight(plan.title, kTitleFont, true, width);
  // The subtitle says the section's exaggeration, which the panels' size
  // decides, which the subtitle's lines decide: lay out until they agree.
  plan.subtitle = WrapText(Subtitle(map, 1), PageFont(kSubtitleFont), width).join(QChar('\n'));
  for (int pass = 0; pass < 3; ++pass) {
    const double top =
        kMargin + titleHeight + TextHeight(plan.subtitle, kSubtitleFont, false, width) + 8;
    PlanLegend(plan, map, page, top, beside);
    const QSizeF legend = MapLegendSize(map, plan.legendFont, plan.legendColumn);
    const double right = beside ? page.width - kMargin - legend.width() - kLegendGap
                                : page.width - kMargin;
    const double bottom = beside ? page.height - kMargin
                                 : page.height - kMargin - legend.height() - kLegendGap;
    plan.legendAt = beside ? QPointF(page.width - kMargin - legend.width(), top)
                           : QPointF(kMargin, page.height - kMargin - legend.height());
    const auto count = static_cast<double>(std::max<std::size_t>(1, map.panels.size()));
    const double panelHeight = (bottom - top - kPanelGap * (count - 1)) / count;
    plan.panels.clear();
    for (std::size_t i = 0; i < map.panels.size(); ++i) {
      const double y = top + static_cast<double>(i) * (panelHeight + kPanelGap);
      plan.panels.push_back(
          PlanPanel(map, map.panels[i], QRectF(kMargin, y, right - kMargin, panelHeight)));
    }
    const double exaggeration = plan.panels.empty() ? 1 : Exaggeration(map, plan.panels.front());
    const QString subtitle =
        WrapText(Subtitle(map, exaggeration), PageFont(kSubtitleFont), width).join(QChar('\n'));
    if (subtitle == plan.subtitle) break;
    plan.subtitle = subtitle;
  }
  return plan;
}

// A section fills its frames whatever their shape: its legend stands
// beside them. A plan keeps its scale: its legend goes where the frames
// come out larger, beside them on a tall page, under them on a wide one.
MapPlan PlanMap(const NoiseMap& map, const Page& page) {
  MapPlan beside = PlanMapWith(map, page, true);
  if (map.kind != MapKind::Plan || beside.panels.empty()) return beside;
  MapPlan below = PlanMapWith(map, page, false);
  const double wide = below.panels.front().frame.width();
  return wide > beside.panels.front().frame.width() ? below : beside;
}

void DrawPanel(Sheet& sheet, const NoiseMap& map, const MapPanel& panel,
               const PanelGeometry& geometry, const PanelPlan& plan) {
  const Frame frame(plan.frame, {map.low.x, map.high.x}, {map.low.y, map.high.y});
  sheet.Text(plan.heading, Qt::AlignLeft | Qt::AlignTop, plan.headingText,
             PageFont(kPanelFont, true));
  QPainter* p = sheet.Painter();
  if (p != nullptr) {
    p->save();
    p->setClipRect(frame.Area());
    DrawBands(*p, frame, geometry.regions, sheet.PageSize().raster);
  }
  std::vector<std::vector<QPolygonF>> contours;
  for (const auto& lines : geometry.contours) {
    contours.emplace_back();
    for (const Polyline& line : lines) contours.back().push_back(OnPage(frame, line));
  }
  // The road and the barrier over the lines, the lines' levels over all.
  const auto indices = DrawContourLines(sheet, contours);
  DrawShapes(sheet, frame, map.shapes);
  if (p != nullptr) p->restore();
  DrawContourLabels(sheet, frame, panel, contours, indices);
  DrawNote(sheet, frame, panel.note);
  frame.DrawAxes(sheet, plan.x.step, plan.y.step, plan.xTitle, plan.yTitle);
}

void Compose(Sheet& sheet, const NoiseMap& map, const std::vector<PanelGeometry>& geometry,
             const MapPlan& plan) {
  const Page& page = sheet.PageSize();
  if (QPainter* p = sheet.Painter()) {
    p->setRenderHint(QPainter::Antialiasing);
    p->fillRect(QRectF(0, 0, page.width, page.height), Qt::white);
  }
  const double width = page.width - 2 * kMargin;
  const QRectF title = sheet.Text(QRectF(kMargin, kMargin, width, page.height),
                                  Qt::AlignHCenter | Qt::AlignTop, plan.title,
                                  PageFont(kTitleFont, true));
  sheet.Text(QRectF(kMargin, title.bottom(), width, page.height), Qt::AlignHCenter | Qt::AlignTop,
             plan.subtitle, PageFont(kSubtitleFont));
  for (std::size_t i = 0; i < plan.panels.size(); ++i) {
    DrawPanel(sheet, map, map.panels[i], geometry[i], plan.panels[i]);
  }
  DrawMapLegend(sheet, map, plan.legendAt, plan.legendFont, plan.legendColumn);
}

PageLayout LayoutOn(const NoiseMap& map, const std::vector<PanelGeometry>& geometry,
                    const Page& page) {
  Sheet sheet(page, nullptr);
  Compose(sheet, map, geometry, PlanMap(map, page));
  return sheet.Layout();
}

Result<PictureSize> FittedMapPage(const NoiseMap& map, const std::vector<PanelGeometry>& geometry,
                                  const PictureFormat& format) {
  return FittedPage(format, DefaultMapSize(map), [&](const PictureSize& size) {
    const PictureFormat at{format.format, size, format.dpi};
    return LayoutProblems(LayoutOn(map, geometry, PageOf(at, size))).empty();
  });
}

}  // namespace

PictureSize DefaultMapSize(const NoiseMap& map) {
  const double width = 160;
  const double panels = static_cast<double>(std::max<std::size_t>(1, map.panels.size()));
  if (map.kind == MapKind::Section) return {width, panels > 1 ? 190.0 : 110.0, LengthUnit::Millimetre};
  // A plan: each panel as high as its frame at the page's width, one scale
  // both ways, with its heading and axes, and the legend under the panels.
  // Their text's room is estimated (no fonts are needed before drawing):
  // the frame keeps its scale anyway, and the page grows to fit if need be.
  constexpr double kTitles = 40, kHeading = 16, kAxesLeft = 40, kAxesBelow = 30,
                   kLegendBelow = 70;
  const double frameWidth = width / kMmPerPoint - 2 * kMargin - kAxesLeft;
  const double frameHeight =
      frameWidth * (map.high.y - map.low.y) / std::max(map.high.x - map.low.x, 1e-9);
  const double panel = kHeading + frameHeight + kAxesBelow;
  const double points = kTitles + panels * panel + (panels - 1) * kPanelGap + kLegendGap +
                        kLegendBelow + kMargin;
  const double height = std::clamp(points * kMmPerPoint, 100.0, 250.0);
  return {width, std::round(height), LengthUnit::Millimetre};
}

std::vector<PageRect> MapFrames(const NoiseMap& map, const PictureFormat& format) {
  const PictureSize size = format.size.value_or(DefaultMapSize(map));
  std::vector<PageRect> rects;
  for (const PanelPlan& panel : PlanMap(map, PageOf(format, size)).panels) {
    const QRectF& area = panel.frame;
    rects.push_back({area.left(), area.top(), area.width(), area.height()});
  }
  return rects;
}

PageLayout MapLayout(const NoiseMap& map, const PictureFormat& format) {
  const std::vector<PanelGeometry> geometry = MapGeometry(map);
  const auto page = FittedMapPage(map, geometry, format);
  const PictureSize size = page ? *page : format.size.value_or(DefaultMapSize(map));
  return LayoutOn(map, geometry, PageOf(PictureFormat{format.format, size, format.dpi}, size));
}

Status CheckMapPage(const NoiseMap& map, const PictureFormat& format) {
  const auto page = FittedMapPage(map, MapGeometry(map), format);
  if (!page) return page.error();
  return {};
}

Result<std::string> RenderNoiseMap(const NoiseMap& map, const PictureFormat& format) {
  const std::vector<PanelGeometry> geometry = MapGeometry(map);
  const auto page = FittedMapPage(map, geometry, format);
  if (!page) return page.error();
  const PictureFormat fitted{format.format, *page, format.dpi};
  return DrawPicture(fitted, *page, MapTitle(map), [&](QPainter& p, const Page& on) {
    Sheet sheet(on, &p);
    Compose(sheet, map, geometry, PlanMap(map, on));
  });
}

}  // namespace talbrix::plot
