#pragma once
// The noise map of a site as every face draws it (the plot library for
// the command line and the workbench, the browser page): the road, its
// embankment, sources and barrier in the grid's metres, and a panel per
// period of the levels the assessment library computed, with the limit
// contours and a note where a period has no level. The command line's map
// and the workbench's both assemble their maps here.

#include <span>
#include <string>
#include <vector>

#include "talbrix/assessment/compliance.h"
#include "talbrix/assessment/noise_map.h"
#include "talbrix/assessment/site.h"
#include "talbrix/tables/contours.h"

namespace talbrix::tables {

// What a shape of the map stands for, and so how it is drawn.
enum class ShapeKind {
  Ground,       // section: the ground line
  Embankment,   // section: the embankment's body (a polygon)
  RoadSurface,  // section: the road's surface (a line)
  Source,       // section: a lane's source (each point one)
  RoadArea,     // plan: the road's band (a polygon)
  LaneLine,     // plan: a lane's centre line
  Barrier,      // section: the barrier's face, foot to top; plan: its line
};

struct MapShape {
  ShapeKind kind = ShapeKind::Ground;
  Polyline points;  // in the grid's metres
};

struct MapPanel {
  std::string period;  // "昼间" or "夜间"
  LevelGrid grid;
  // Levels of the limit contours to draw, dB; a level equal to a limit
  // meets it (contours.h, Bound::Above).
  std::vector<double> contours;
  std::string note;  // said across the panel, such as why it has no levels; may be empty
};

struct NoiseMap {
  assessment::MapKind kind = assessment::MapKind::Section;
  std::string scenario;  // the scenario's name
  std::string model;     // the model that computed the levels
  GridPoint low, high;   // the corners of the area shown, metres
  std::vector<MapPanel> panels;
  std::vector<MapShape> shapes;  // drawn in every panel
};


// The map of `site` over `grid` without its panels: its kind, the
// scenario's name, the model, the shapes and the area shown. A section:
// the ground, the embankment, the road's surface and its sources from the
// far lane's centre line to the near lane's, the barrier's face; the area
// the whole road and the receivers. A plan: the road's band and its lanes'
// centre lines over the road's length, the barrier's line; the area the
// grid's.
NoiseMap SiteMap(assessment::MapKind kind, const assessment::Site& site,
                 const assessment::MapGrid& grid, std::string scenario);

// The panel of one period of `levels`: its levels, a contour for that
// period's limit of every pair of `limits`, and, when no point has a level,
// the note that says why (the period's 300 veh/h notice, or what stopped or
// refused the runs).
MapPanel PeriodPanel(const assessment::LevelMap& levels, Period period,
                     std::span<const assessment::LevelPair> limits);

// The panel of `period` before its levels are computed: its name and
// contours, no grid and no note; for checking a page before the run.
MapPanel PeriodPanelBeforeRun(Period period, std::span<const assessment::LevelPair> limits);

// The words of a map: its title (the scenario, the periods, the kind),
// its axes' titles, and the subtitle under the title (the model; a plan's
// sides, or a section drawn `exaggeration` times higher than its scale).
std::string MapTitle(const NoiseMap& map);
std::string MapXTitle(assessment::MapKind kind);
std::string MapYTitle(assessment::MapKind kind);
std::string MapSubtitle(const NoiseMap& map, double exaggeration);

// What a panel shows, in the grid's metres: each band's region from its
// lower bound up (kNoiseBands, the bands nothing reaches left out), to be
// filled in order over the lowest band's colour, and the lines of each of
// its contours (a level equal to a limit meets it: Bound::Above).
struct PanelGeometry {
  std::vector<std::vector<Polyline>> regions;
  std::vector<std::vector<Polyline>> contours;
};
PanelGeometry GeometryOf(const MapPanel& panel);

}  // namespace talbrix::tables
