#pragma once
// A noise map for an assessment report: the levels of a regular grid of
// receivers in bands of 5 dB, coloured as noise maps conventionally are,
// with the limit contours as labelled lines, the road (and its embankment
// and barrier) drawn to the grid's scale, a legend of the bands, axes in
// metres and a Chinese title naming the scenario, the periods and the
// model. A vertical section shows distance across and height up; a plan
// shows the road section along and the distance from its centre line
// across. One panel per period, one above the other.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/assessment/noise_map.h"
#include "talbrix/model/result.h"
#include "talbrix/plot/contours.h"
#include "talbrix/plot/layout.h"
#include "talbrix/plot/picture.h"
#include "talbrix/tables/noise_bands.h"

namespace talbrix::plot {

// The bands of levels and their colours (tables/noise_bands.h).
using tables::kNoiseBands;
using tables::kNoLowerBound;
using tables::kNoUpperBound;
using tables::NoiseBand;
using tables::NoiseBandOf;

using assessment::MapKind;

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
  MapKind kind = MapKind::Section;
  std::string scenario;  // the scenario's name
  std::string model;     // the model that computed the levels
  GridPoint low, high;   // the corners of the area shown, metres
  std::vector<MapPanel> panels;
  std::vector<MapShape> shapes;  // drawn in every panel
};

// The page of `map` when the format asks for no size: the width of an A4
// page's text, and for a plan the height its panels take at one scale
// both ways. Needs no fonts (nor a QGuiApplication).
PictureSize DefaultMapSize(const NoiseMap& map);

// Where the frames of the map's panels lie on the page of `format`: the
// area each panel shows, from map.low at its bottom left corner to
// map.high at its top right, one per panel in order. Needs a
// QGuiApplication for the fonts, as drawing does.
std::vector<PageRect> MapFrames(const NoiseMap& map, const PictureFormat& format);

// The bytes of `map` as an SVG or PNG file. The bands and the contour
// lines come from one linear interpolation over the grid's triangles
// (contours.h); the points without a level stay blank. A section may be
// drawn higher than its scale (the subtitle then says by how much); a plan
// keeps one scale both ways, its near lanes' side up. Each contour's level
// stands on its line where no other line, mark or text is. Fails, as
// CheckMapPage does, when the page asked for is too small; with no size
// asked, the default page grows to the smallest that holds the map. Needs
// a QGuiApplication (offscreen will do) for the fonts. `format.size` must
// pass CheckPicture.
Result<std::string> RenderNoiseMap(const NoiseMap& map, const PictureFormat& format);

// Whether the page of `format` holds `map` legibly (layout.h); the error
// names the smallest page that does, in the unit asked, as CheckChartPage
// does. Holds whenever no size is asked. A map without levels (panels
// without a grid) is checked for its titles, axes, legend and frames.
Status CheckMapPage(const NoiseMap& map, const PictureFormat& format);

// What RenderNoiseMap draws for `format`: every text's box, the lines
// and marks, the frames.
PageLayout MapLayout(const NoiseMap& map, const PictureFormat& format);

}  // namespace talbrix::plot
