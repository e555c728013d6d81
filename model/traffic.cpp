// Traffic volumes and vehicle speeds: daily traffic in passenger car units to
// hourly volumes per period, lane and class, and the speed of each class.

#include <array>

#include "evaluation.h"

namespace talbrix::detail {
namespace {

// m enters SpeedFormulaVolume, while k1 to k4 enter Speed.
struct ClassCoefficients {
  double m, k1, k2, k3, k4;
};

// Paired with the small, medium and large class shares cxs, cxm and cxl.
constexpr ClassCoefficients kSmall = {1.2102, -0.061748, 149.65, -2.3696e-5, -0.02099};
constexpr ClassCoefficients kMedium = {0.8044, -0.057537, 149.38, -1.639e-5, -0.01245};
constexpr ClassCoefficients kLarge = {0.70957, -0.0519, 149.39, -1.4202e-5, -0.01254};

// u = vol × (η + (m × (1 − η)))
double SpeedFormulaVolume(float vol, float share, const ClassCoefficients& c) {
  // For example, vol 100, share 0.6 and m 1.2102 give 100 × (0.6 + 1.2102 × 0.4) = 108.408.
  return vol * (share + (c.m * (1 - static_cast<double>(share))));
}

// v = ((((k1 × u) + k2) + (1 / ((k3 × u) + k4))) × sjs) / 120
double Speed(float u, float designSpeed, const ClassCoefficients& c) {
  // k3 and k4 are negative in all three classes, so the divisor stays below zero for any u ≥ 0.
  return ((((c.k1 * u) + c.k2) + (1 / ((c.k3 * u) + c.k4))) * designSpeed) / 120;
}

}  // namespace

// Returns false as soon as a refusal or a failing store occurs, leaving the later quantities
// unassigned. The steps run in order because each group reads values the group before stored in
// narrowed form.
bool ComputeTrafficAndSpeeds(Evaluation& e) {
  ModelState& s = e.s;
  // Names the inputs a refusal in this step is reported against.
  e.SetStepInputs("车型占比、PCU折算系数、PCU取值、昼/夜间小时数、车流量比、总车道数和设计车速");

  const double shares = (static_cast<double>(s.cxs) + s.cxm) + s.cxl;
  const double weight = ((static_cast<double>(s.cxs) * s.zss) +
                         (static_cast<double>(s.cxm) * s.zsm)) +
                        (static_cast<double>(s.cxl) * s.zsl);
  // Every divisor used below is checked here first, and the first zero found is the one reported.
  if (weight == 0) {
    return e.Refuse("无法计算小时车流量：各车型的“不同车型占比”与“PCU折算系数”之积的和为 0。");
  }
  const double ratioSum = static_cast<double>(s.zjl) + s.yjl;
  if (ratioSum == 0) {
    return e.Refuse("无法计算小时车流量：“车流量比（昼间）”与“车流量比（夜间）”之和为 0。");
  }
  if (s.zjs == 0) return e.Refuse("无法计算昼间小时车流量：“昼间小时数”为 0。");
  if (s.yjs == 0) {
    return e.Refuse("无法计算夜间小时车流量：“夜间小时数”为 0（昼间小时数为 24 时即是如此）。");
  }
  if (s.zcd == 0) return e.Refuse("无法计算单车道小时车流量：“总车道数”为 0。");

  // For example, zjl 0.8 and yjl 0.2 give pz 0.8 and py 0.2.
  const double pz = s.zjl / ratioSum;
  const double py = s.yjl / ratioSum;
  // For example, pcu 20000, shares 1 and weight 1.25 give 16000 vehicles, and with pz 0.8 over 16
  // day hours that makes 800 per hour.
  const double vehicles = s.pcu * (shares / weight);
  const double dayHourly = (vehicles * pz) / s.zjs;
  const double nightHourly = (vehicles * py) / s.yjs;
  // The per-lane volumes divide the unrounded hourly values, not the stored zjtl and yjtl.
  if (!e.StoreWholeNarrowed(s.zjtl, dayHourly, "昼间小时车流量") ||
      !e.StoreWholeNarrowed(s.yjtl, nightHourly, "夜间小时车流量") ||
      !e.StoreWholeNarrowed(s.zvol, dayHourly / s.zcd, "昼间单车道小时车流量") ||
      !e.StoreWholeNarrowed(s.yvol, nightHourly / s.zcd, "夜间单车道小时车流量")) {
    return false;
  }

  // Summed over the three class shares, these per-class volumes add up to dayHourly and
  // nightHourly.
  const double dayPerShare = ((s.pcu / weight) * pz) / s.zjs;
  const double nightPerShare = ((s.pcu / weight) * py) / s.yjs;
  if (!e.StoreWholeNarrowed(s.zns, dayPerShare * s.cxs, "昼间小型车小时车流量") ||
      !e.StoreWholeNarrowed(s.znm, dayPerShare * s.cxm, "昼间中型车小时车流量") ||
      !e.StoreWholeNarrowed(s.znl, dayPerShare * s.cxl, "昼间大型车小时车流量") ||
      !e.StoreWholeNarrowed(s.yns, nightPerShare * s.cxs, "夜间小型车小时车流量") ||
      !e.StoreWholeNarrowed(s.ynm, nightPerShare * s.cxm, "夜间中型车小时车流量") ||
      !e.StoreWholeNarrowed(s.ynl, nightPerShare * s.cxl, "夜间大型车小时车流量")) {
    return false;
  }

  // Reads the stored, narrowed per-lane volumes zvol and yvol rather than the doubles above.
  if (!e.StoreWhole(s.zus, SpeedFormulaVolume(s.zvol, s.cxs, kSmall), "昼间小型车车速计算流量") ||
      !e.StoreWhole(s.zum, SpeedFormulaVolume(s.zvol, s.cxm, kMedium), "昼间中型车车速计算流量") ||
      !e.StoreWhole(s.zul, SpeedFormulaVolume(s.zvol, s.cxl, kLarge), "昼间大型车车速计算流量") ||
      !e.StoreWhole(s.yus, SpeedFormulaVolume(s.yvol, s.cxs, kSmall), "夜间小型车车速计算流量") ||
      !e.StoreWhole(s.yum, SpeedFormulaVolume(s.yvol, s.cxm, kMedium), "夜间中型车车速计算流量") ||
      !e.StoreWhole(s.yul, SpeedFormulaVolume(s.yvol, s.cxl, kLarge), "夜间大型车车速计算流量")) {
    return false;
  }

  // Each speed uses the stored whole volume from the step before, together with the design speed
  // sjs.
  return e.StoreOneDecimal(s.zvs, Speed(s.zus, s.sjs, kSmall), "昼间小型车预测车速") &&
         e.StoreOneDecimal(s.zvm, Speed(s.zum, s.sjs, kMedium), "昼间中型车预测车速") &&
         e.StoreOneDecimal(s.zvl, Speed(s.zul, s.sjs, kLarge), "昼间大型车预测车速") &&
         e.StoreOneDecimal(s.yvs, Speed(s.yus, s.sjs, kSmall), "夜间小型车预测车速") &&
         e.StoreOneDecimal(s.yvm, Speed(s.yum, s.sjs, kMedium), "夜间中型车预测车速") &&
         e.StoreOneDecimal(s.yvl, Speed(s.yul, s.sjs, kLarge), "夜间大型车预测车速");
}

}  // namespace talbrix::detail
