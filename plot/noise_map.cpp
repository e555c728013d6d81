#include "talbrix/plot/noise_map.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>

#include "axes.h"
#include "canvas.h"
#include "cpu_state.h"
#include "map_legend.h"
#include "map_shapes.h"

namespace talbrix::plot {
namespace {

constexpr double kMargin = 8;         // points around the page's content
constexpr double kPanelGap = 6;       // between panels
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

double Height(int points, bool bold = false) {
  return QFontMetricsF(PageFont(points, bold)).height();
}

// The top of the panels: below the title and the subtitle.
double PanelsTop() { return kMargin + Height(kTitleFont, true) + Height(kSubtitleFont) + 8; }

// The room a panel takes around its frame: its heading above, the axes'
// labels and titles left and below.
double PanelHeading() { return Height(kPanelFont) + 2; }

struct Ticks2 {
  double x = 1, y = 1;
};

Ticks2 TickSteps(const NoiseMap& map) {
  const double xSpan = map.high.x - map.low.x;
  const double ySpan = map.high.y - map.low.y;
  Ticks2 steps{NiceStep(xSpan, 8), NiceStep(ySpan, 5)};
  // A plan keeps one step both ways when that still gives the y axis ticks.
  if (map.kind == MapKind::Plan && ySpan / steps.x >= 2) steps.y = steps.x;
  return steps;
}

QPolygonF OnPage(const Frame& frame, const Polyline& points) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const GridPoint& point : points) polygon << frame.At(point.x, point.y);
  return polygon;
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

double PageLength(const QPolygonF& line) {
  double length = 0;
  for (qsizetype i = 1; i < line.size(); ++i) {
    length += std::hypot(line[i].x() - line[i - 1].x(), line[i].y() - line[i - 1].y());
  }
  return length;
}

// The point `fraction` of the way along `line`.
QPointF PointAlong(const QPolygonF& line, double fraction) {
  double remaining = PageLength(line) * fraction;
  for (qsizetype i = 1; i < line.size(); ++i) {
    const double step = std::hypot(line[i].x() - line[i - 1].x(), line[i].y() - line[i - 1].y());
    if (step >= remaining && step > 0) return line[i - 1] + (line[i] - line[i - 1]) * (remaining / step);
    remaining -= step;
  }
  return line.back();
}

// The limit contours' lines: black on a white halo, so that they show on
// every band.
void DrawContourLines(QPainter& p, const std::vector<std::vector<QPolygonF>>& contours) {
  p.save();
  for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 2.2}, std::pair{QColor(Qt::black), 0.9}}) {
    QPen stroke(colour, width);
    stroke.setJoinStyle(Qt::RoundJoin);
    stroke.setCapStyle(Qt::RoundCap);
    p.setPen(stroke);
    for (const auto& lines : contours) {
      for (const QPolygonF& line : lines) p.drawPolyline(line);
    }
  }
  p.restore();
}

// Each contour's level in a white box on each of its lines long enough to
// carry it, and on its longest line in any case: halfway along, or where
// it clears the boxes already placed; kept inside the frame.
void DrawContourLabels(QPainter& p, const Frame& frame, const MapPanel& panel,
                       const std::vector<std::vector<QPolygonF>>& contours) {
  p.save();
  p.setFont(PageFont(kContourFont));
  const QFontMetricsF metrics(p.font());
  const QRectF& area = frame.Area();
  std::vector<QRectF> placed;
  const auto boxAt = [&](const QPolygonF& line, double fraction, double width) {
    const QPointF at = PointAlong(line, fraction);
    QRectF box(at.x() - width / 2, at.y() - metrics.height() / 2, width, metrics.height());
    box.moveLeft(std::clamp(box.left(), area.left(), std::max(area.left(), area.right() - width)));
    box.moveTop(std::clamp(box.top(), area.top(), std::max(area.top(), area.bottom() - metrics.height())));
    return box;
  };
  for (std::size_t i = 0; i < contours.size(); ++i) {
    const QString text = QString::number(panel.contours[i]) + QStringLiteral(" dB");
    const double width = metrics.horizontalAdvance(text) + 3;
    // Every line long enough to carry its label; at least the longest.
    const auto longest = std::max_element(
        contours[i].begin(), contours[i].end(),
        [](const QPolygonF& a, const QPolygonF& b) { return PageLength(a) < PageLength(b); });
    for (auto it = contours[i].begin(); it != contours[i].end(); ++it) {
      const QPolygonF& line = *it;
      if (PageLength(line) < 2 * width && it != longest) continue;
      QRectF box = boxAt(line, 0.5, width);
      for (const double fraction : {0.5, 0.35, 0.65, 0.2, 0.8}) {
        const QRectF candidate = boxAt(line, fraction, width);
        const bool clear = std::none_of(placed.begin(), placed.end(), [&](const QRectF& other) {
          return other.intersects(candidate);
        });
        if (clear) {
          box = candidate;
          break;
        }
      }
      placed.push_back(box);
      p.setPen(QPen(Qt::black, 0.4));
      p.setBrush(Qt::white);
      p.drawRect(box);
      p.drawText(box, Qt::AlignCenter, text);
    }
  }
  p.restore();
}

// Which side of a plan's road is which: the near lanes' side is up.
void DrawSides(QPainter& p, const Frame& frame) {
  p.save();
  p.setFont(PageFont(kContourFont));
  const QFontMetricsF metrics(p.font());
  const QRectF& area = frame.Area();
  for (const auto& [text, top] : {std::pair{QStringLiteral("近侧车道一侧"), true},
                                  std::pair{QStringLiteral("远侧车道一侧"), false}}) {
    const double width = metrics.horizontalAdvance(text) + 4;
    const QRectF box(area.right() - width - 2, top ? area.top() + 2 : area.bottom() - metrics.height() - 2,
                     width, metrics.height());
    p.setPen(QPen(Qt::black, 0.4));
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRect(box);
    p.drawText(box, Qt::AlignCenter, text);
  }
  p.restore();
}

void DrawNote(QPainter& p, const Frame& frame, const std::string& note) {
  if (note.empty()) return;
  p.save();
  p.setFont(PageFont(kPanelFont));
  const QFontMetricsF metrics(p.font());
  // Wrapped to the frame, in a box at its middle.
  const QStringList lines = WrapText(Q(note), p.font(), frame.Area().width() * 0.8);
  double width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  const QSizeF size(width + 8, static_cast<double>(lines.size()) * metrics.height() + 4);
  const QRectF box(frame.Area().center() - QPointF(size.width() / 2, size.height() / 2), size);
  p.setPen(QPen(Qt::black, 0.5));
  p.setBrush(QColor(255, 255, 255, 230));
  p.drawRect(box);
  p.drawText(box.adjusted(4, 2, -4, -2), Qt::AlignCenter, lines.join(QChar('\n')));
  p.restore();
}

// The frame of a panel within `box` (what is left of it after the heading
// and the axes): all of it for a section, one scale both ways for a plan.
Frame PanelFrame(const NoiseMap& map, const QRectF& box, Ticks2 steps) {
  const Range x{map.low.x, map.high.x}, y{map.low.y, map.high.y};
  const double left = box.left() + RoomLeft(y, steps.y);
  const double top = box.top() + PanelHeading();
  QRectF area(left, top, box.right() - left, box.bottom() - RoomBelow() - top);
  if (map.kind == MapKind::Plan) {
    const double scale = std::min(area.width() / (x.high - x.low), area.height() / (y.high - y.low));
    area.setSize(QSizeF(scale * (x.high - x.low), scale * (y.high - y.low)));
  }
  return Frame(area, x, y);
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

void DrawPanel(QPainter& p, const NoiseMap& map, const MapPanel& panel,
               const PanelGeometry& geometry, const Frame& frame, Ticks2 steps, bool raster) {
  p.setPen(Qt::black);
  p.setFont(PageFont(kPanelFont, true));
  p.drawText(QRectF(frame.Area().left(), frame.Area().top() - PanelHeading(), frame.Area().width(),
                    PanelHeading()),
             Qt::AlignLeft | Qt::AlignVCenter,
             Q(panel.period) + QStringLiteral(" 等效连续 A 声级 Leq（dB）"));
  p.save();
  p.setClipRect(frame.Area());
  DrawBands(p, frame, geometry.regions, raster);
  std::vector<std::vector<QPolygonF>> contours;
  for (const auto& lines : geometry.contours) {
    contours.emplace_back();
    for (const Polyline& line : lines) contours.back().push_back(OnPage(frame, line));
  }
  // The road and the barrier over the lines, the lines' levels over all.
  DrawContourLines(p, contours);
  DrawShapes(p, frame, map.shapes);
  DrawContourLabels(p, frame, panel, contours);
  if (map.kind == MapKind::Plan) DrawSides(p, frame);
  p.restore();
  DrawNote(p, frame, panel.note);
  frame.DrawAxes(p, steps.x, steps.y, XTitle(map.kind), YTitle(map.kind));
}

// How much higher than wide one metre is drawn in `frame`.
double Exaggeration(const Frame& frame) {
  const double across = frame.Area().width() / (frame.X().high - frame.X().low);
  const double up = frame.Area().height() / (frame.Y().high - frame.Y().low);
  return up / across;
}

QString Subtitle(const NoiseMap& map, const Frame& frame) {
  QString text = QStringLiteral("预测模式：") + Q(map.model);
  const double exaggeration = Exaggeration(frame);
  if (map.kind == MapKind::Section && std::abs(exaggeration - 1) > 0.05) {
    text += QStringLiteral("；竖向比例为水平比例的 %1 倍").arg(exaggeration, 0, 'f', 1);
  }
  return text;
}

// The frames of the panels, one above the other left of the legend.
std::vector<Frame> LayoutFrames(const NoiseMap& map, const Page& page) {
  const double right = page.width - kMargin - MapLegendWidth() - 8;
  const double top = PanelsTop();
  const Ticks2 steps = TickSteps(map);
  const auto count = static_cast<double>(std::max<std::size_t>(1, map.panels.size()));
  const double panelHeight = (page.height - kMargin - top - kPanelGap * (count - 1)) / count;
  std::vector<Frame> frames;
  for (std::size_t i = 0; i < map.panels.size(); ++i) {
    const double y = top + static_cast<double>(i) * (panelHeight + kPanelGap);
    frames.push_back(PanelFrame(map, QRectF(kMargin, y, right - kMargin, panelHeight), steps));
  }
  return frames;
}

void Draw(QPainter& p, const NoiseMap& map, const Page& page) {
  // The geometry first, before any painting leaves the registers in use
  // (cpu_state.h).
  ClearUpperRegisters();
  std::vector<PanelGeometry> geometry(map.panels.size());
  {
    // The panels' geometry is independent: the others on threads of their
    // own (which start with cleared registers), the first here.
    std::vector<std::jthread> others;
    for (std::size_t i = 1; i < map.panels.size(); ++i) {
      const auto work = [&geometry, &map, i] { geometry[i] = GeometryOf(map.panels[i]); };
      try {
        others.emplace_back(work);
      } catch (const std::system_error&) {
        work();  // no thread to be had: work it out here
      }
    }
    if (!map.panels.empty()) geometry[0] = GeometryOf(map.panels[0]);
  }  // the threads join here

  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRectF(0, 0, page.width, page.height), Qt::white);
  const double legendWidth = MapLegendWidth();
  const double top = PanelsTop();
  const Ticks2 steps = TickSteps(map);
  const std::vector<Frame> frames = LayoutFrames(map, page);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    DrawPanel(p, map, map.panels[i], geometry[i], frames[i], steps, page.raster);
  }

  p.setPen(Qt::black);
  p.setFont(PageFont(kTitleFont, true));
  const double titleHeight = Height(kTitleFont, true);
  p.drawText(QRectF(0, kMargin, page.width, titleHeight), Qt::AlignCenter, MapTitle(map));
  p.setFont(PageFont(kSubtitleFont));
  if (!frames.empty()) {
    p.drawText(QRectF(0, kMargin + titleHeight, page.width, Height(kSubtitleFont)), Qt::AlignCenter,
               Subtitle(map, frames.front()));
  }
  // The legend at its own size where it fits the page's height, else
  // smaller to fit: measured by drawing it once where nothing shows.
  QImage nowhere(1, 1, QImage::Format_RGB32);
  QPainter measure(&nowhere);
  const double needed = DrawMapLegend(measure, map, QPointF(0, 0));
  measure.end();
  const double scale = std::min(1.0, (page.height - kMargin - top) / needed);
  p.save();
  p.translate(page.width - kMargin - legendWidth, top);
  p.scale(scale, scale);
  DrawMapLegend(p, map, QPointF(0, 0));
  p.restore();
}

}  // namespace

std::size_t NoiseBandOf(double level) {
  std::size_t band = 0;
  while (band + 1 < kNoiseBands.size() && level >= kNoiseBands[band + 1].low) ++band;
  return band;
}

PictureSize DefaultMapSize(const NoiseMap& map) {
  const double width = 160;
  const double panels = static_cast<double>(std::max<std::size_t>(1, map.panels.size()));
  if (map.kind == MapKind::Section) return {width, panels > 1 ? 190.0 : 110.0, LengthUnit::Millimetre};
  // A plan: each panel as high as its frame at the page's width, one scale
  // both ways, with its heading and axes. Their text's room is estimated
  // (no fonts are needed before drawing): the frame keeps its scale anyway.
  constexpr double kTitles = 40, kHeading = 13, kAxesLeft = 40, kAxesBelow = 26;
  const double frameWidth = width / kMmPerPoint - 2 * kMargin - MapLegendWidth() - 8 - kAxesLeft;
  const double frameHeight =
      frameWidth * (map.high.y - map.low.y) / std::max(map.high.x - map.low.x, 1e-9);
  const double panel = kHeading + frameHeight + kAxesBelow;
  const double points = kTitles + panels * panel + (panels - 1) * kPanelGap + kMargin;
  const double height = std::clamp(points * kMmPerPoint, 100.0, 250.0);
  return {width, std::round(height), LengthUnit::Millimetre};
}

std::vector<PageRect> MapFrames(const NoiseMap& map, const PictureFormat& format) {
  std::vector<PageRect> rects;
  for (const Frame& frame : LayoutFrames(map, PageOf(format, DefaultMapSize(map)))) {
    const QRectF& area = frame.Area();
    rects.push_back({area.left(), area.top(), area.width(), area.height()});
  }
  return rects;
}

Result<std::string> RenderNoiseMap(const NoiseMap& map, const PictureFormat& format) {
  return DrawPicture(format, DefaultMapSize(map), MapTitle(map),
                     [&map](QPainter& p, const Page& page) { Draw(p, map, page); });
}

}  // namespace talbrix::plot
