#pragma once
// The geometry of a receiver beside a straight road over flat ground: the
// road's cross-section (lanes, embankment, source height, an optional finite
// length), an optional noise barrier parallel to the road, and the receiver
// (its distance from the road centre line, its height, its position along
// the road). From these come the texts the model reads for the lane
// distances, the propagation distance, the path height, the sight angle and
// the barrier's path difference, computed in one fixed order and written as
// a typed field would be. Every command, the noise maps and the workbench
// place receivers through this one header.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/assessment/translation.h"
#include "talbrix/assessment/scenario.h"
#include "talbrix/assessment/work_pool.h"
#include "talbrix/model/result.h"

namespace talbrix::assessment {

// The source height above the road surface when none is given, metres.
inline constexpr double kDefaultSourceHeight = 0.5;
// The wavelength of the barrier term when none is given: 500 Hz at 340 m/s.
inline constexpr double kDefaultWavelength = 0.68;
// The largest distance, height or length a site may have, metres.
inline constexpr double kMaxSiteLength = 100000;

// "12.5 m": a length as messages and table notes write it.
std::string MetresText(double value);

// Whether `value` is a length a site or map may have: finite, at most
// kMaxSiteLength, and at least `least` (more than `least` when `strict`).
// The Error's input is `input`; its text names the quantity as `words` (in
// the user's language) with the bounds and the value.
Status CheckSiteLength(std::string_view input, std::string_view words, double value,
                       double least, bool strict);

// A straight road's cross-section, metres.
struct RoadCrossSection {
  double nearLane = 0;    // A: road centre line to the near lane's centre line, ≥ 0
  double farLane = 0;     // B: road centre line to the far lane's centre line, ≥ 0
  double roadHeight = 0;  // e: road surface above the receiver's ground (an embankment), ≥ 0
  double sourceHeight = kDefaultSourceHeight;  // hs: source above the road surface, ≥ 0
  // L > 0: a finite road; none: the scenario's own sight angle.
  std::optional<double> length = std::nullopt;
};

// A noise barrier parallel to the road, metres.
struct Barrier {
  double distance = 0;  // X: from the road centre line; A < X < the receiver's distance
  double height = 0;    // H > 0: its top above the road surface
  double wavelength = kDefaultWavelength;  // λ > 0
};

struct Site {
  RoadCrossSection road;
  std::optional<Barrier> barrier = std::nullopt;  // none: the scenario's own barrier inputs stay
};

struct Receiver {
  double distance = 0;  // D: from the road centre line, > A
  // hr ≥ 0: above the receiver's ground. None: at the source's height, with
  // the scenario's own path height (the inputs `profile` has always used).
  std::optional<double> height = std::nullopt;
  // s: along a finite road from one of its ends (any real number); needed
  // exactly when the road has a length.
  std::optional<double> position = std::nullopt;
};

// The quantities of a site, each with the column that holds it in a table
// of receptors. A geometry Error names one of these columns as its input.
enum class SiteQuantity {
  NearLane,
  FarLane,
  RoadHeight,
  SourceHeight,
  RoadLength,
  Position,
  BarrierDistance,
  BarrierHeight,
  Wavelength,
  Distance,
  Height,
};
inline constexpr std::size_t kSiteQuantityCount = 11;

struct SiteQuantityFacts {
  SiteQuantity quantity;
  std::string_view column;  // the receptor table's column, e.g. "near_lane"
  std::string_view words;   // how a message names it, e.g. "the near lane's distance"
};

// Indexed by SiteQuantity.
inline constexpr std::array<SiteQuantityFacts, kSiteQuantityCount> kSiteQuantityFacts = {{
    {SiteQuantity::NearLane, "near_lane", TALBRIX_TR_NOOP("site", "the near lane's distance")},
    {SiteQuantity::FarLane, "far_lane", TALBRIX_TR_NOOP("site", "the far lane's distance")},
    {SiteQuantity::RoadHeight, "road_height", TALBRIX_TR_NOOP("site", "the road height")},
    {SiteQuantity::SourceHeight, "source_height", TALBRIX_TR_NOOP("site", "the source height")},
    {SiteQuantity::RoadLength, "road_length", TALBRIX_TR_NOOP("site", "the road length")},
    {SiteQuantity::Position, "position", TALBRIX_TR_NOOP("site", "the position along the road")},
    {SiteQuantity::BarrierDistance, "barrier_distance",
     TALBRIX_TR_NOOP("site", "the barrier's distance")},
    {SiteQuantity::BarrierHeight, "barrier_height",
     TALBRIX_TR_NOOP("site", "the barrier's height")},
    {SiteQuantity::Wavelength, "wavelength", TALBRIX_TR_NOOP("site", "the wavelength")},
    {SiteQuantity::Distance, "distance", TALBRIX_TR_NOOP("site", "the receiver's distance")},
    {SiteQuantity::Height, "height", TALBRIX_TR_NOOP("site", "the receiver's height")},
}};
static_assert(
    [] {
      for (std::size_t i = 0; i < kSiteQuantityCount; ++i) {
        if (kSiteQuantityFacts[i].quantity != static_cast<SiteQuantity>(i)) return false;
      }
      return true;
    }(),
    "kSiteQuantityFacts is indexed by SiteQuantity");

// The quantity whose column is `column`, when there is one.
std::optional<SiteQuantity> SiteQuantityOfColumn(std::string_view column) noexcept;

// Whether `road` is a cross-section the model can take: every value finite
// and at most kMaxSiteLength in size; A, B, hs ≥ 0; no cutting (e < 0);
// L > 0 when given. Errors as CheckSite's.
Status CheckRoad(const RoadCrossSection& road);

// Whether `barrier` can stand beside `road` before some receiver: A < X,
// H > 0, λ > 0, each at most kMaxSiteLength. Errors as CheckSite's.
Status CheckBarrier(const RoadCrossSection& road, const Barrier& barrier);

// Whether `site` and `receiver` describe a cross-section the model can take:
// every value finite and at most kMaxSiteLength in size; A, B, hs, hr ≥ 0;
// D > A; no cutting (e < 0); L > 0 and a position exactly when the road has
// a length; A < X < D, H > 0 and λ > 0 for a barrier. The Error's input is
// the column of the quantity at fault (kSiteQuantityFacts); its text is a
// sentence that names the quantity in words, with the values concerned.
Status CheckSite(const Site& site, const Receiver& receiver);

// The barrier's part of the inputs: the zone and selector the model reads,
// the path difference and the wavelength as field texts.
struct BarrierInputs {
  int zone = 0;     // 0 illuminated zone, 1 shadow zone (kZoneItems)
  std::string scc;  // path difference, m
  std::string sbc;  // wavelength, m
};

// What a site puts in place of a scenario's own inputs: field texts written
// with FormatDouble (converted by the run as a typed field is) and, with a
// barrier, the barrier selector switched on.
struct SiteInputs {
  std::string rj, ry, d;
  std::optional<std::string> hm = std::nullopt;  // none: the scenario's own path height
  std::optional<std::string> jj = std::nullopt;  // none: the scenario's own sight angle
  std::optional<BarrierInputs> barrier = std::nullopt;  // none: the scenario's own barrier inputs
};

// The inputs of `receiver` at `site`, computed in double precision in
// exactly this order (zs the source's height above the receiver's ground,
// hr = zs when the receiver has no height):
//   zs = e + hs;  dz = hr − zs
//   rj = sqrt((D − A)·(D − A) + dz·dz);  ry = sqrt((D + B)·(D + B) + dz·dz)
//   d  = the window's rule on the texts of rj and ry
//   hm = (zs + hr) / 2                      (only with a receiver height)
//   jj = ((atan((L − s) / D) + atan(s / D)) · 180) / π    (only with a length)
// and with a barrier BarrierInputsAt. Fails as CheckSite does.
Result<SiteInputs> DeriveSiteInputs(const Site& site, const Receiver& receiver);

// The barrier's inputs alone, for a search over barrier heights. The source
// lies on the equivalent lane, S = (D − sqrt((D − A)·(D + B)), zs); the
// barrier's top at T = (X, e + H); the receiver at R = (D, hr). With
// |PQ| = sqrt(dx·dx + dz·dz):
//   scc  = (|ST| + |TR|) − |SR|
//   zone = shadow when e + H > zs + ((hr − zs)·(X − xs)) / (D − xs), the top
//          above the line of sight; else illuminated
//   sbc  = λ
// Requires CheckSite(site with `barrier`, receiver) to pass.
BarrierInputs BarrierInputsAt(const RoadCrossSection& road, const Barrier& barrier,
                              const Receiver& receiver);

// Runs `scenario` from a fresh ModelState with `inputs` in place of its own
// texts: rj, ry and d always; hm, jj and the barrier's inputs when given.
// With a barrier the barrier selector is on (the scenario's tree belt and
// rows of houses then count too) and the zone selector is the inputs'.
// `distance` is recorded in the result. Never throws.
PointResult RunWithSiteInputs(const Scenario& scenario, const SiteInputs& inputs,
                              double distance);

// Checks the site, derives its inputs and runs the scenario there; the Error
// is CheckSite's. Never throws.
Result<PointResult> RunAtReceiver(const Scenario& scenario, const Site& site,
                                  const Receiver& receiver);

// The distances of a profile when none are given, metres from the road
// centre line.
inline constexpr double kDefaultProfileDistances[] = {20, 40, 60, 80, 100, 120, 140, 160, 180, 200};

// A profile: RunAtReceiver of every scenario (outer) at every one of
// `distances` (inner), the receiver otherwise `receiver`, each scenario
// prepared once and each distance's site inputs derived once for all of
// them. A receiver that fails CheckSite gives a Refused point whose reason
// is the check's sentence. None when `stopper` asked before the end.
std::optional<std::vector<std::vector<PointResult>>> RunAtDistances(
    std::span<const Scenario> scenarios, const Site& site, const Receiver& receiver,
    std::span<const double> distances, const StopToken& stopper = {});

// RunAtReceiver with only the road's lanes, no barrier and the receiver at
// the source's height: rj = D − A and ry = D + B exactly, the scenario's own
// hm, jj and barrier inputs. The road's height, source height and length
// play no part. Requires distance > road.nearLane; a distance that fails
// the check gives a Refused result whose reason is the check's sentence.
PointResult RunAtDistance(const Scenario& scenario, const RoadCrossSection& road,
                          double distance);

}  // namespace talbrix::assessment
