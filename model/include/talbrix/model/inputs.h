#pragma once
// The vocabulary of what a run reads: the 21 numeric fields and the 7 option
// selectors, each named once, with one table of facts per input (its
// quantity or column name, the window's wording, its start-up text or items)
// and the two derived-field rules. The window, the command-line tool, the
// workbench, the tests and the fuzzers all read these tables.

#include <array>
#include <initializer_list>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "talbrix/model/model_state.h"

namespace talbrix {

inline constexpr std::size_t kFieldCount = 21;     // Text1 … Text21
inline constexpr std::size_t kSelectorCount = 7;   // Combo1 … Combo7

// The numeric fields, in the order a run reads them (Text1 … Text21).
enum Field : std::size_t {
  kSmallShare,           // Text1  cxs  share of small vehicles
  kMediumShare,          // Text2  cxm
  kLargeShare,           // Text3  cxl
  kSmallPcuFactor,       // Text4  zss  PCU conversion factor of small vehicles
  kMediumPcuFactor,      // Text5  zsm
  kLargePcuFactor,       // Text6  zsl
  kDailyTraffic,         // Text7  pcu  pcu/d
  kDayHours,             // Text8  zjs
  kNightHours,           // Text9  yjs  derived from the day hours
  kDayRatio,             // Text10 zjl  day term of the day : night traffic ratio
  kNightRatio,           // Text11 yjl
  kLaneCount,            // Text12 zcd
  kDesignSpeed,          // Text13 sjs  km/h
  kNearLaneDistance,     // Text14 rj   receiver to the near lane's centre line, m
  kFarLaneDistance,      // Text15 ry   receiver to the far lane's centre line, m
  kPropagationDistance,  // Text16 d    derived from the two lane distances
  kPathHeight,           // Text17 hm   mean height of the propagation path, m
  kTreeBeltWidth,        // Text18 ldk  m
  kWavelength,           // Text19 sbc  m
  kPathDifference,       // Text20 scc  m
  kSightAngle,           // Text21 jj   degrees
};

// The option selectors, in window order (Combo1 … Combo7).
enum Selector : std::size_t {
  kSurface = 0,     // Combo1: road surface
  kGradient = 1,    // Combo2: longitudinal gradient
  kHouseRows = 2,   // Combo3: rows of houses
  kHouseCover = 3,  // Combo4: ground covered by the first row
  kZone = 4,        // Combo5: illuminated or shadow zone
  kGround = 5,      // Combo6: ground attenuation off / on
  kBarrier = 6,     // Combo7: barrier attenuation off / on
};

// Field texts in window order, indexed by Field. The views must outlive the
// run that reads them.
using FieldTexts = std::array<std::string_view, kFieldCount>;

// Selected indices in window order, indexed by Selector. −1 means the user
// typed into the selector and no item is selected.
using SelectedIndices = std::array<int, kSelectorCount>;

struct FieldFacts {
  std::string_view quantity;   // the quantity it feeds; also the tool's column name
  std::string_view label;      // the window's wording, used in messages
  std::string_view startText;  // the text the window's start-up leaves in it
  float ModelState::*member;
};

// The 21 fields, indexed by Field.
extern const std::array<FieldFacts, kFieldCount> kFieldFacts;

struct SelectorFacts {
  std::string_view column;  // the tool's column name, e.g. "surface"
  std::string_view label;   // the window's wording
  std::span<const std::string_view> items;  // the items, in order
};

// The items of each selector, in the order the window lists them.
inline constexpr std::array<std::string_view, 4> kSurfaceItems = {
    "沥青混凝土路面", "水泥混凝土路面（取值 +1.0 dB）", "水泥混凝土路面（取值 +1.5 dB）",
    "水泥混凝土路面（取值 +2.0 dB）"};
inline constexpr std::array<std::string_view, 4> kGradientItems = {
    "纵坡小于等于 3%", "纵坡为 4～5%", "纵坡为 6～7%", "纵坡大于 7%"};
inline constexpr std::array<std::string_view, 7> kHouseRowsItems = {
    "0 排", "1 排", "2 排", "3 排", "4 排", "5 排", "≥6 排"};
inline constexpr std::array<std::string_view, 2> kHouseCoverItems = {"40% ～ 60%", "70% ～ 90%"};
inline constexpr std::array<std::string_view, 2> kZoneItems = {"声照区", "声影区"};
inline constexpr std::array<std::string_view, 2> kGroundItems = {"不考虑地面衰减", "考虑地面衰减"};
inline constexpr std::array<std::string_view, 2> kBarrierItems = {"不考虑障碍衰减", "考虑障碍衰减"};

// The 7 selectors, indexed by Selector.
inline constexpr std::array<SelectorFacts, kSelectorCount> kSelectorFacts = {{
    {"surface", "路面类型", kSurfaceItems},
    {"gradient", "纵坡设置", kGradientItems},
    {"house_rows", "传播路径上房屋总排数", kHouseRowsItems},
    {"house_cover", "首排房屋占地面积比", kHouseCoverItems},
    {"zone", "声照区或声影区", kZoneItems},
    {"ground", "地面衰减", kGroundItems},
    {"barrier", "障碍衰减", kBarrierItems},
}};

// The number of items of a selector. A run treats an index outside
// −1 … count − 1 as −1.
constexpr int ItemCount(Selector selector) {
  return static_cast<int>(kSelectorFacts[selector].items.size());
}

// The Field that feeds `quantity` ("rj" → kNearLaneDistance), or kFieldCount
// when no field feeds it.
std::size_t FieldPosition(std::string_view quantity) noexcept;

// The field's label in the window's quotation marks, “昼间小时数”, as every
// message of the model names a field.
std::string QuotedLabel(Field field);

// The labels of `fields` as a sentence lists them: "A、B和C", "A和B", "A".
std::string ListedLabels(std::initializer_list<Field> fields);

// The Selector whose column is `column` ("zone" → kZone), or kSelectorCount.
std::size_t SelectorPosition(std::string_view column) noexcept;

// Every selector at its first item, as after start-up.
inline constexpr SelectedIndices kDefaultSelections = {0, 0, 0, 0, 0, 0, 0};

// The start-up text of every field, indexed by Field.
FieldTexts StartTexts() noexcept;

// A field whose text the window derives from other fields and never lets
// the user type: the night hours from the day hours, the propagation
// distance from the two lane distances.
struct DerivedField {
  Field field;
  std::array<Field, 2> sources;
  std::size_t sourceCount;
  [[nodiscard]] std::span<const Field> Sources() const { return {sources.data(), sourceCount}; }
};

inline constexpr std::array<DerivedField, 2> kDerivedFields = {{
    {kNightHours, {kDayHours, kDayHours}, 1},
    {kPropagationDistance, {kNearLaneDistance, kFarLaneDistance}, 2},
}};

// The text the window writes into `derived.field` when the texts of its
// sources are those of `fields`: for the night hours 24 minus the leading
// number of the day hours, unrounded; for the propagation distance
// sqrt(a × b) of the two lane distances' leading numbers, rounded half to
// even to one decimal. Empty when that has no value (a negative product, a
// number beyond the double range); DerivationProblem then says why.
std::string DeriveFieldText(const DerivedField& derived, const FieldTexts& fields);

// Why DeriveFieldText gives no text for these sources, as a sentence that
// names the source fields by their labels; empty when it gives one.
std::string DerivationProblem(const DerivedField& derived, const FieldTexts& fields);

// The propagation distance the window derives from the values of the two
// lane distances: sqrt(nearLane × farLane) rounded half to even to one
// decimal; NaN or ±inf when it has none (a negative product, a product
// beyond the double range).
double PropagationDistance(double nearLane, double farLane);

// The two rules by name, for the window's handlers of the same names.
std::string DerivedNightHours(std::string_view dayHoursText);
std::string DerivedPropagationDistance(std::string_view nearLaneText,
                                       std::string_view farLaneText);

}  // namespace talbrix
