/*
 * Styles and draws the road scene's shapes, both on the map and as samples in the legend. ShapePen
 * gives each kind its stroke, and IsArea picks the two filled kinds. DrawShapes walks a fixed
 * order of kinds and passes each shape to DrawShape, which maps grid points to the page through
 * the frame. Sources become marks drawn as ringed dots. Areas are filled through the painter when
 * the sheet has one, then outlined. Every other kind is recorded as a line. DrawShapeSample draws
 * the same styles into a legend box, saving and restoring the painter around its changes.
 */
#include "map_shapes.h"

#include <QPolygonF>
#include <array>

#include "sheet.h"

namespace talbrix::plot {
namespace {

const QColor kEarth(196, 170, 120);
const QColor kEarthEdge(120, 95, 55);
const QColor kRoad(95, 95, 95);
const QColor kRoadArea(175, 175, 175);
const QColor kBarrier(25, 25, 112);

// Barrier breaks out of the switch to the stroke after it, which also serves any value the switch
// does not list.
QPen ShapePen(ShapeKind kind) {
  switch (kind) {
    case ShapeKind::Ground:
      return QPen(kEarthEdge, 1.2);
    case ShapeKind::Embankment:
      return QPen(kEarthEdge, 0.6);
    case ShapeKind::RoadSurface:
      return QPen(kRoad, 2.2, Qt::SolidLine, Qt::FlatCap);
    case ShapeKind::Source:
      return QPen(Qt::black, 0.6);
    case ShapeKind::RoadArea:
      return QPen(kRoad, 0.6);
    case ShapeKind::LaneLine: {
      QPen pen(Qt::white, 0.8, Qt::SolidLine, Qt::FlatCap);
      pen.setDashPattern({6, 4});
      return pen;
    }
    case ShapeKind::Barrier:
      break;
  }
  return QPen(kBarrier, 2.5, Qt::SolidLine, Qt::FlatCap);
}

bool IsArea(ShapeKind kind) { return kind == ShapeKind::Embankment || kind == ShapeKind::RoadArea; }

constexpr double kSourceRadius = 2.2;

void DrawSource(QPainter& p, QPointF at) {
  p.setPen(ShapePen(ShapeKind::Source));
  p.setBrush(Qt::white);
  p.drawEllipse(at, kSourceRadius, kSourceRadius);
  p.setBrush(Qt::black);
  p.drawEllipse(at, 0.9, 0.9);
}

void DrawShape(Sheet& sheet, const Frame& frame, const MapShape& shape) {
  QPolygonF points;
  for (const GridPoint& point : shape.points) points << frame.At(point.x, point.y);
  if (shape.kind == ShapeKind::Source) {
    // The mark reaches 0.3 past the radius: half of the 0.6-wide source pen lies outside the ring.
    const double reach = kSourceRadius + 0.3;
    for (const QPointF& at : points) {
      sheet.Mark(QRectF(at.x() - reach, at.y() - reach, 2 * reach, 2 * reach),
                 [at](QPainter& p) { DrawSource(p, at); });
    }
    return;
  }
  if (IsArea(shape.kind)) {
    // A sheet with no painter only records the layout, so the fill is skipped. The outline below
    // is recorded either way.
    if (QPainter* p = sheet.Painter()) {
      p->save();
      p->setPen(Qt::NoPen);
      p->setBrush(shape.kind == ShapeKind::Embankment ? kEarth : kRoadArea);
      p->drawPolygon(points);
      p->restore();
    }
    // The area's outline goes to the sheet as a line, so the legibility rule keeps text off it.
    sheet.Line(points, ShapePen(shape.kind), true);
  } else {
    sheet.Line(points, ShapePen(shape.kind));
  }
}

}  // namespace

void DrawShapes(Sheet& sheet, const Frame& frame, const std::vector<MapShape>& shapes) {
  // Areas under lines, lines under the sources, the barrier on top.
  constexpr std::array kOrder = {ShapeKind::RoadArea,    ShapeKind::Embankment, ShapeKind::Ground,
                                 ShapeKind::RoadSurface, ShapeKind::LaneLine,   ShapeKind::Source,
                                 ShapeKind::Barrier};
  // One pass over all shapes per kind makes 7 passes. Within a kind, shapes keep their input
  // order.
  for (const ShapeKind kind : kOrder) {
    for (const MapShape& shape : shapes) {
      if (shape.kind == kind) DrawShape(sheet, frame, shape);
    }
  }
}

// Barrier and any unlisted value fall through to the last label.
QString ShapeLabel(ShapeKind kind) {
  switch (kind) {
    case ShapeKind::Ground:
      return QStringLiteral("地面");
    case ShapeKind::Embankment:
      return QStringLiteral("路基");
    case ShapeKind::RoadSurface:
      return QStringLiteral("路面");
    case ShapeKind::Source:
      return QStringLiteral("声源（车道中心线）");
    case ShapeKind::RoadArea:
      return QStringLiteral("道路");
    case ShapeKind::LaneLine:
      return QStringLiteral("车道中心线");
    case ShapeKind::Barrier:
      break;
  }
  return QStringLiteral("声屏障");
}

void DrawShapeSample(QPainter& p, ShapeKind kind, const QRectF& box) {
  p.save();
  const QPointF middle = box.center();
  if (kind == ShapeKind::Source) {
    DrawSource(p, middle);
  } else if (IsArea(kind) || kind == ShapeKind::LaneLine) {
    // A lane line's sample draws a road area first, since its white dashed line needs that grey
    // behind it to show.
    p.setPen(ShapePen(kind == ShapeKind::LaneLine ? ShapeKind::RoadArea : kind));
    p.setBrush(kind == ShapeKind::Embankment ? kEarth : kRoadArea);
    p.drawRect(box);
    if (kind == ShapeKind::LaneLine) {
      p.setPen(ShapePen(kind));
      p.drawLine(QPointF(box.left(), middle.y()), QPointF(box.right(), middle.y()));
    }
  } else if (kind == ShapeKind::Barrier) {
    p.setPen(ShapePen(kind));
    // A barrier's sample is a vertical stroke through the box's middle.
    p.drawLine(QPointF(middle.x(), box.top()), QPointF(middle.x(), box.bottom()));
  } else {
    // The remaining kinds, Ground and RoadSurface, draw a horizontal stroke through the middle.
    p.setPen(ShapePen(kind));
    p.drawLine(QPointF(box.left(), middle.y()), QPointF(box.right(), middle.y()));
  }
  p.restore();
}

}  // namespace talbrix::plot
