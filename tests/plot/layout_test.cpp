// The legibility rule (layout.h) over a table of pictures × page sizes ×
// resolutions: every page a picture accepts holds every text inside it,
// clear of the others, of the curves, lines and markers; every page it
// refuses is refused naming the smallest page that works, which works,
// while one step less does not. The rule itself on layouts built by hand,
// and the SVG's texts where the layout says they are.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "svg_text.h"
#include "talbrix/assessment/noise_map.h"
#include "talbrix/assessment/scenario.h"
#include "talbrix/plot/chart.h"
#include "talbrix/plot/layout.h"
#include "talbrix/plot/noise_map.h"
#include "talbrix/plot/site_map.h"

namespace talbrix::plot {
namespace {

// ---- The rule on layouts built by hand.

PageLayout Page100() {
  PageLayout layout;
  layout.width = 100;
  layout.height = 100;
  return layout;
}

TEST(LayoutRuleTest, FindsEveryKindOfFault) {
  struct Case {
    const char* name;
    std::function<void(PageLayout&)> build;
    bool clear;
  };
  const std::vector<Case> cases = {
      {"Alone", [](PageLayout& l) { l.texts.push_back({"a", {10, 10, 20, 8}, 8}); }, true},
      {"OffThePage", [](PageLayout& l) { l.texts.push_back({"a", {90, 10, 20, 8}, 8}); }, false},
      {"TooSmall", [](PageLayout& l) { l.texts.push_back({"a", {10, 10, 20, 8}, 5}); }, false},
      {"Overlapping",
       [](PageLayout& l) {
         l.texts.push_back({"a", {10, 10, 20, 8}, 8});
         l.texts.push_back({"b", {25, 14, 20, 8}, 8});
       },
       false},
      {"Touching",
       [](PageLayout& l) {
         l.texts.push_back({"a", {10, 10, 20, 8}, 8});
         l.texts.push_back({"b", {30, 10, 20, 8}, 8});
       },
       true},
      // A line through the box, though no point of it lies inside.
      {"Crossed",
       [](PageLayout& l) {
         l.texts.push_back({"a", {10, 10, 20, 8}, 8});
         l.lines.push_back({{0, 0}, {50, 30}});
       },
       false},
      {"LineAlongTheEdge",
       [](PageLayout& l) {
         l.texts.push_back({"a", {10, 10, 20, 8}, 8});
         l.lines.push_back({{0, 18}, {50, 18}});
       },
       true},
      {"OnItsOwnLine",
       [](PageLayout& l) {
         l.lines.push_back({{0, 14}, {50, 14}});
         l.texts.push_back({"a", {10, 10, 20, 8}, 8, 0});
       },
       true},
      {"OverAMarker",
       [](PageLayout& l) {
         l.texts.push_back({"a", {10, 10, 20, 8}, 8});
         l.marks.push_back({28, 16, 4, 4});
       },
       false},
      {"SmallFrame", [](PageLayout& l) { l.frames.push_back({10, 10, 60, 50}); }, false},
  };
  for (const Case& c : cases) {
    PageLayout layout = Page100();
    c.build(layout);
    EXPECT_EQ(LayoutProblems(layout).empty(), c.clear) << c.name;
  }
}

// ---- The pictures.

Curve CurveOf(std::string id, double base) {
  Curve curve;
  curve.scenario = std::move(id);
  for (int i = 1; i <= 10; ++i) {
    curve.distances.push_back(20.0 * i);
    curve.day.push_back(base - 3 * std::log2(i));
    curve.night.push_back(base - 10 - 4 * std::log2(i));
  }
  return curve;
}

Chart YearsChart() {
  Chart chart;
  chart.curves = {CurveOf("近期 2027", 67), CurveOf("中期 2033", 69), CurveOf("远期 2041", 70.4)};
  chart.limits = {{70, 55}, {60, 50}};
  return chart;
}

Chart ManyScenarios() {
  Chart chart;
  for (int i = 0; i < 30; ++i) {
    chart.curves.push_back(CurveOf("方案" + std::to_string(i + 1), 60 + i * 0.3));
  }
  chart.limits = {{70, 55}};
  return chart;
}

Chart LongNames() {
  Chart chart;
  chart.curves.push_back(CurveOf("远期 2041 推荐方案（含互通立交匝道及收费广场）第 12 号", 70));
  Curve busy = CurveOf("近期", 66);
  for (auto& level : busy.day) level.reset();
  busy.dayNote = "无预测值";
  chart.curves.push_back(busy);
  chart.limits = {{70, 55}, {65, 55}, {60, 50}};
  return chart;
}

// The far term of the six-lane road of examples/years.csv.
assessment::Scenario FarTerm() {
  assessment::Scenario scenario;
  scenario.id = "远期 2041";
  const FieldTexts start = StartTexts();
  for (std::size_t i = 0; i < kFieldCount; ++i) scenario.fields[i] = std::string(start[i]);
  scenario.fields[kDailyTraffic] = "32000";
  scenario.fields[kLargeShare] = "0.10";
  return scenario;
}

constexpr assessment::LevelPair kLimits[] = {{70, 55}, {60, 50}};

// A map of the far term computed by the assessment library on a coarse
// grid, as the command line assembles it.
NoiseMap SiteFigure(assessment::MapKind kind, const assessment::Site& site,
                    const assessment::MapGrid& grid, const std::vector<Period>& periods) {
  const auto levels = kind == assessment::MapKind::Section
                          ? assessment::ComputeSection(FarTerm(), site, std::nullopt, grid)
                          : assessment::ComputePlan(FarTerm(), site, grid);
  EXPECT_TRUE(levels.ok());
  NoiseMap map = SiteMap(kind, site, grid, "远期 2041");
  for (const Period period : periods) map.panels.push_back(PeriodPanel(*levels, period, kLimits));
  return map;
}

NoiseMap Section(const std::vector<Period>& periods) {
  assessment::MapGrid grid;
  grid.step = 2;
  return SiteFigure(assessment::MapKind::Section,
                    {{5.25, 5.25, 2, 0.5}, assessment::Barrier{12, 3.5}}, grid, periods);
}

NoiseMap Plan(double length) {
  assessment::MapGrid grid;
  grid.step = 20;
  return SiteFigure(assessment::MapKind::Plan, {{5.25, 5.25, 0, 0.5, length}}, grid,
                    {Period::Day, Period::Night});
}

// A picture of the table: its layout, its page check and its drawing.
struct Kind {
  std::function<PageLayout(const PictureFormat&)> layout;
  std::function<Status(const PictureFormat&)> check;
  std::function<Result<std::string>(const PictureFormat&)> render;
};

Kind ChartKind(const Chart& chart) {
  return {[chart](const PictureFormat& f) { return ChartLayout(chart, f); },
          [chart](const PictureFormat& f) { return CheckChartPage(chart, f); },
          [chart](const PictureFormat& f) { return RenderChart(chart, f); }};
}

Kind MapKindOf(const NoiseMap& map) {
  return {[map](const PictureFormat& f) { return MapLayout(map, f); },
          [map](const PictureFormat& f) { return CheckMapPage(map, f); },
          [map](const PictureFormat& f) { return RenderNoiseMap(map, f); }};
}

const std::map<std::string, Kind>& Kinds() {
  static const std::map<std::string, Kind> kinds = {
      {"ChartOfThreeYears", ChartKind(YearsChart())},
      {"ChartOfThirtyScenarios", ChartKind(ManyScenarios())},
      {"ChartWithLongNames", ChartKind(LongNames())},
      {"SectionBothPeriods", MapKindOf(Section({Period::Day, Period::Night}))},
      {"SectionOnePeriod", MapKindOf(Section({Period::Night}))},
      {"PlanOfOneKilometre", MapKindOf(Plan(1000))},
      {"PlanOfFourKilometres", MapKindOf(Plan(4000))},
  };
  return kinds;
}

double InPoints(double value, LengthUnit unit, int dpi) {
  switch (unit) {
    case LengthUnit::Millimetre:
      return value / 25.4 * 72;
    case LengthUnit::Centimetre:
      return value / 2.54 * 72;
    case LengthUnit::Inch:
      return value * 72;
    case LengthUnit::Pixel:
      break;
  }
  return value / dpi * 72;
}

std::string Problems(const PageLayout& layout) {
  std::string all;
  for (const std::string& problem : LayoutProblems(layout)) all += "\n  " + problem;
  return all;
}

// The smallest page a refusal names: "it needs at least 104 × 93 mm".
PictureSize NamedSize(const std::string& what) {
  const std::string needs = "needs at least ";
  const std::size_t at = what.find(needs);
  EXPECT_NE(at, std::string::npos) << what;
  if (at == std::string::npos) return {};
  std::istringstream named(what.substr(at + needs.size()));
  PictureSize size;
  std::string times, unit;
  named >> size.width >> times >> size.height >> unit;
  EXPECT_EQ(times, "×") << what;
  size.unit = unit == "mm"   ? LengthUnit::Millimetre
              : unit == "cm" ? LengthUnit::Centimetre
              : unit == "in" ? LengthUnit::Inch
                             : LengthUnit::Pixel;
  EXPECT_TRUE(unit == "mm" || unit == "cm" || unit == "in" || unit == "px") << what;
  return size;
}

struct Size {
  const char* name;
  std::optional<PictureSize> size;
  double step;  // the unit's step a refusal rounds to
};

const Size kSizes[] = {
    {"Default", std::nullopt, 1},
    {"Mm80x50", PictureSize{80, 50, LengthUnit::Millimetre}, 1},
    {"Mm100x100", PictureSize{100, 100, LengthUnit::Millimetre}, 1},
    {"Mm80x120", PictureSize{80, 120, LengthUnit::Millimetre}, 1},
    {"Mm160x100", PictureSize{160, 100, LengthUnit::Millimetre}, 1},
    {"Mm300x60", PictureSize{300, 60, LengthUnit::Millimetre}, 1},
    {"Cm6x20", PictureSize{6, 20, LengthUnit::Centimetre}, 0.1},
    {"In4x3", PictureSize{4, 3, LengthUnit::Inch}, 0.01},
    {"Px800x500", PictureSize{800, 500, LengthUnit::Pixel}, 1},
    {"Px1920x1200", PictureSize{1920, 1200, LengthUnit::Pixel}, 1},
};

const int kResolutions[] = {96, 300};

using Case = std::tuple<std::string, Size, int>;

class LegibilityTest : public ::testing::TestWithParam<Case> {};

TEST_P(LegibilityTest, EveryAcceptedPageIsLegibleAndEveryRefusalNamesTheSmallest) {
  const auto& [kindName, size, dpi] = GetParam();
  const Kind& kind = Kinds().at(kindName);
  PictureFormat format{ImageFormat::Png, size.size, dpi};
  const Status checked = kind.check(format);
  if (checked) {
    const PageLayout layout = kind.layout(format);
    EXPECT_TRUE(LayoutProblems(layout).empty()) << Problems(layout);
    if (size.size) {  // the page asked for, no other
      EXPECT_NEAR(layout.width, InPoints(size.size->width, size.size->unit, dpi), 1e-6);
      EXPECT_NEAR(layout.height, InPoints(size.size->height, size.size->unit, dpi), 1e-6);
    }
    // Drawn as laid out (as a PNG too: the format decides nothing of the layout).
    format.format = ImageFormat::Svg;
    const auto drawn = kind.render(format);
    ASSERT_TRUE(drawn.ok()) << drawn.error().what;
    return;
  }
  ASSERT_TRUE(size.size.has_value()) << "a picture without a size asked grows to fit";
  EXPECT_FALSE(kind.render(format).ok()) << "drawing refuses what the check refuses";
  // The smallest page named works...
  const PictureSize smallest = NamedSize(checked.error().what);
  EXPECT_EQ(smallest.unit, size.size->unit);
  format.size = smallest;
  ASSERT_TRUE(kind.check(format).ok()) << checked.error().what;
  const PageLayout layout = kind.layout(format);
  EXPECT_TRUE(LayoutProblems(layout).empty()) << Problems(layout);
  // ... and less on the side that grew does not: a step of the unit less,
  // or, where a step is finer than the search's whole millimetre, a
  // millimetre and a step less.
  const double mm = InPoints(1, LengthUnit::Millimetre, dpi) /
                    InPoints(1, size.size->unit, dpi);
  const double fewer = size.step < mm ? mm + size.step : size.step;
  PictureSize less = smallest;
  if (smallest.height != size.size->height) {
    less.height -= fewer;
  } else {
    less.width -= fewer;
  }
  format.size = less;
  EXPECT_FALSE(kind.check(format).ok()) << less.width << " × " << less.height;
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const auto& [name, kind] : Kinds()) {
    for (const Size& size : kSizes) {
      for (const int dpi : kResolutions) cases.emplace_back(name, size, dpi);
    }
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  const auto& [kind, size, dpi] = param.param;
  return kind + "_" + size.name + "_" + std::to_string(dpi) + "dpi";
}

INSTANTIATE_TEST_SUITE_P(KindsSizesResolutions, LegibilityTest, ::testing::ValuesIn(AllCases()),
                         CaseName);

// What is drawn is what was laid out: every run of text of the SVG (but
// those of the turned axis titles, whose coordinates are turned too)
// stands in a box of the layout that holds that text.
TEST(LegibilityTest, TheSvgsTextsStandInTheirLayoutsBoxes) {
  for (const char* name : {"ChartOfThreeYears", "ChartWithLongNames", "SectionBothPeriods",
                           "PlanOfOneKilometre"}) {
    const Kind& kind = Kinds().at(name);
    const PictureFormat format{ImageFormat::Svg, std::nullopt, 300};
    const PageLayout layout = kind.layout(format);
    const auto svg = kind.render(format);
    ASSERT_TRUE(svg.ok()) << name;
    const auto spaceless = [](std::string text) {
      std::erase(text, ' ');
      return text;
    };
    int checked = 0;
    for (const testing::SvgLine& line : testing::SvgRuns(*svg)) {
      const std::string text = spaceless(line.text);
      if (text.empty()) continue;
      const bool turned = std::any_of(layout.texts.begin(), layout.texts.end(), [&](const PlacedText& t) {
        return t.box.height > t.box.width && spaceless(t.text).find(text) != std::string::npos;
      });
      if (turned) continue;
      // Just above the baseline, right of the run's start.
      const double x = line.x + 0.5, y = line.y - 1;
      const bool placed = std::any_of(layout.texts.begin(), layout.texts.end(), [&](const PlacedText& t) {
        return x >= t.box.left - 0.5 && x <= t.box.Right() + 0.5 && y >= t.box.top - 0.5 &&
               y <= t.box.Bottom() + 0.5 && spaceless(t.text).find(text) != std::string::npos;
      });
      EXPECT_TRUE(placed) << name << ": \"" << line.text << "\" at " << line.x << ", " << line.y;
      ++checked;
    }
    EXPECT_GT(checked, 20) << name;
  }
}

}  // namespace
}  // namespace talbrix::plot
