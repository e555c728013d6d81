// Mean radiated levels at 7.5 m and the hourly equivalent levels at the
// receiver, per class and per period.

#include <array>
#include <cmath>

#include "evaluation.h"

namespace talbrix::detail {
namespace {

// Corrections by selected index: road surface for small vehicles, gradient
// for medium and large ones.
constexpr std::array<double, 4> kSurfaceCorrection = {0, 1, 1.5, 2};
// The table is indexed directly by a selected index of 1 … 3. Combo1 and Combo2 have four items
// each, and negative indices are filtered out before the call.
constexpr std::array<double, 4> kGradientCorrection = {0, 1, 3, 5};

// (a + (b × ln V) / ln 10) + C, without the addition at index 0.
double RadiatedLevel(double a, double b, float speed, int index,
                     const std::array<double, 4>& corrections) {
  // ScaledLog10(b, V) is b·log10 V. For a small vehicle at 100 km/h this gives 12.6 + 34.73 × 2 =
  // 82.06, and surface index 2 adds 1.5 to give 83.56.
  const double level = a + ScaledLog10(b, speed);
  // Index 0 returns the bare level rather than adding corrections[0].
  return index == 0 ? level : level + corrections[static_cast<std::size_t>(index)];
}

}  // namespace

// The small-vehicle pair depends on the surface selector and the medium and large pairs on the
// gradient selector. Each pair stores its day value before its night value, and the first failed
// store ends the step.
bool ComputeRadiatedLevels(Evaluation& e) {
  ModelState& s = e.s;
  e.SetStepInputs("预测车速");
  // An index of −1 skips the pair, so zlos and ylos keep the values already in the state.
  if (const int surface = e.selected[kSurface]; surface >= 0) {
    if (!e.StoreOneDecimal(s.zlos, RadiatedLevel(12.6, 34.73, s.zvs, surface, kSurfaceCorrection),
                           "昼间小型车平均辐射声级") ||
        !e.StoreOneDecimal(s.ylos, RadiatedLevel(12.6, 34.73, s.yvs, surface, kSurfaceCorrection),
                           "夜间小型车平均辐射声级")) {
      // A refused store here also skips the medium and large levels.
      return false;
    }
  }
  // The && chain stores in order and stops at the first refusal.
  if (const int gradient = e.selected[kGradient]; gradient >= 0) {
    return e.StoreOneDecimal(s.zlom, RadiatedLevel(8.8, 40.48, s.zvm, gradient, kGradientCorrection),
                             "昼间中型车平均辐射声级") &&
           e.StoreOneDecimal(s.ylom, RadiatedLevel(8.8, 40.48, s.yvm, gradient, kGradientCorrection),
                             "夜间中型车平均辐射声级") &&
           e.StoreOneDecimal(s.zlol, RadiatedLevel(22, 36.32, s.zvl, gradient, kGradientCorrection),
                             "昼间大型车平均辐射声级") &&
           e.StoreOneDecimal(s.ylol, RadiatedLevel(22, 36.32, s.yvl, gradient, kGradientCorrection),
                             "夜间大型车平均辐射声级");
  }
  // When both selectors are −1, nothing is written and the step still succeeds.
  return true;
}

namespace {

// ((((((L0 + (10 × ln(N / V)) / ln 10) + D) + ldm) + lld) + lnw) + lsy) − 16
double ClassLevel(const ModelState& s, float radiated, float volume, float speed,
                  float distance) {
  // The flow term is 10·log10(N/V). For N = 1000 and V = 100 that is 10, so a level of 82.1
  // becomes 92.1 before the distance term, the shared attenuations and the −16 are applied.
  return ((((((radiated + ScaledLog10(10, static_cast<double>(volume) / speed)) + distance) +
             s.ldm) + s.lld) + s.lnw) + s.lsy) - 16;
}

// (10 × ln((10^(0.1 Ls) + 10^(0.1 Lm)) + 10^(0.1 Ll))) / ln 10 + ll
double PeriodLevel(float small, float medium, float large, float geometry) {
  // Three class levels of 60 dB sum to an energy of 3 × 10^6, which gives 64.77 dB before ll is
  // added.
  const double energy = (LevelEnergy(small) + LevelEnergy(medium)) + LevelEnergy(large);
  return ScaledLog10(10, energy) + geometry;
}

}  // namespace

// This step reads the radiated levels and the attenuations written by the earlier steps of the
// receiver part.
bool ComputeHourlyLevels(Evaluation& e) {
  ModelState& s = e.s;
  e.SetStepInputs("平均辐射声级、小时车流量、预测车速及各项衰减量（修正量）");
  // Day classes use zljl and night classes use yljl. The period sums read the class levels only
  // after they have been stored, which the && order guarantees.
  return e.StoreOneDecimal(s.zlaeqs, ClassLevel(s, s.zlos, s.zns, s.zvs, s.zljl),
                           "昼间小型车小时等效声级") &&
         e.StoreOneDecimal(s.zlaeqm, ClassLevel(s, s.zlom, s.znm, s.zvm, s.zljl),
                           "昼间中型车小时等效声级") &&
         e.StoreOneDecimal(s.zlaeql, ClassLevel(s, s.zlol, s.znl, s.zvl, s.zljl),
                           "昼间大型车小时等效声级") &&
         e.StoreOneDecimal(s.ylaeqs, ClassLevel(s, s.ylos, s.yns, s.yvs, s.yljl),
                           "夜间小型车小时等效声级") &&
         e.StoreOneDecimal(s.ylaeqm, ClassLevel(s, s.ylom, s.ynm, s.yvm, s.yljl),
                           "夜间中型车小时等效声级") &&
         e.StoreOneDecimal(s.ylaeql, ClassLevel(s, s.ylol, s.ynl, s.yvl, s.yljl),
                           "夜间大型车小时等效声级") &&
         e.StoreOneDecimal(s.zlaeq, PeriodLevel(s.zlaeqs, s.zlaeqm, s.zlaeql, s.ll),
                           "预测点昼间预测值") &&
         e.StoreOneDecimal(s.ylaeq, PeriodLevel(s.ylaeqs, s.ylaeqm, s.ylaeql, s.ll),
                           "预测点夜间预测值");
}

}  // namespace talbrix::detail
