// Barrier attenuation: tree belt, rows of rural houses and the sound-shadow
// zone behind a barrier.

#include <cmath>

#include "evaluation.h"

namespace talbrix::detail {
namespace {

// Rural-housing term before its limit, by the first-row cover index; n is the
// selected index of the house-row selector (−1 when none is selected).
void AssignHousingTerm(ModelState& s, int rows, int cover) {
  if (rows == 0) {
    s.lnw = 0;
    return;
  }
  const double n = rows;
  if (cover == 0) {
    s.lnw = static_cast<float>(-3 + (n - 1) * (-1.5));
  } else if (cover == 1) {
    s.lnw = static_cast<float>(-5 + (n - 1) * (-1.5));
  }
  // With no cover item selected lnw keeps its value, and is still limited.
  if (s.lnw < -10) s.lnw = -10;
}

// c of the shadow-zone term for t > −1.
double ShadowFactor(double t) {
  const double threePi = 12 * std::atan(1.0);
  if (t == 1) return threePi / 2;  // both formulas are 0 / 0 here; this is their limit
  if (t < 1) {
    const double root = std::sqrt(1 - std::pow(t, 2));
    return (threePi * root) / (4 * std::atan(std::sqrt((1 - t) / (1 + t))));
  }
  const double root = std::sqrt(std::pow(t, 2) - 1);
  return (threePi * root) / (2 * std::log(t + root));
}

}  // namespace

bool ComputeBarrierAttenuation(Evaluation& e) {
  ModelState& s = e.s;
  static const std::string inputs = ListedLabels({kTreeBeltWidth, kWavelength, kPathDifference});
  e.SetStepInputs(inputs);
  const int barrier = e.selected[kBarrier];
  if (barrier == 0) {
    s.lld = 0;
    s.lnw = 0;
    s.lsy = 0;
    return true;
  }
  if (barrier != 1) return true;  // no item selected: all four keep their values

  if (s.ldk > 100) {
    s.lld = -10;
  } else if (!e.StoreOneDecimal(s.lld, (-0.1) * s.ldk, "林带衰减量")) {
    return false;
  }

  AssignHousingTerm(s, e.selected[kHouseRows], e.selected[kHouseCover]);

  if (s.sbc == 0) {
    return e.Refuse("无法计算声影区衰减参数：" + QuotedLabel(kWavelength) + "为 0。");
  }
  if (!e.StoreUnrounded(s.t, (20 * ((2 * static_cast<double>(s.scc)) / s.sbc)) / 3,
                        "声影区衰减参数")) {
    return false;
  }

  switch (e.selected[kZone]) {
    case 0:
      s.lsy = 0;
      return true;
    case 1: {
      if (!(s.t > -1)) {
        return e.Refuse("无法计算声影区衰减量：由" + QuotedLabel(kPathDifference) + "与" +
                        QuotedLabel(kWavelength) + "算得的参数 t 不大于 -1。");
      }
      return e.StoreOneDecimal(s.lsy, ScaledLog10(-10, ShadowFactor(s.t)), "声影区衰减量");
    }
    default:
      return true;  // no zone selected: lsy keeps its value
  }
}

}  // namespace talbrix::detail
