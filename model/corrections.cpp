// Distance attenuation with the 300 veh/h rule, ground attenuation and the
// correction for a curved or finite-length road section.

#include <cmath>

#include "evaluation.h"

namespace talbrix::detail {
namespace {

// Attenuation from 7.5 m to the equivalent lane: (k × ln(7.5 / sqrt(rj × ry))) / ln 10.
bool StoreDistanceAttenuation(Evaluation& e, float hourly, float& attenuation,
                              bool& busy, std::string_view what) {
  if (hourly == 300) {
    busy = true;  // the period's message; the attenuation keeps its value
    return true;
  }
  const double k = hourly > 300 ? 10 : 15;
  const double product = static_cast<double>(e.s.rj) * e.s.ry;
  if (!(product > 0)) {
    return e.Refuse("无法计算距离衰减量：" + QuotedLabel(kNearLaneDistance) + "与" +
                    QuotedLabel(kFarLaneDistance) + "的乘积不大于 0。");
  }
  return e.StoreOneDecimal(attenuation, ScaledLog10(k, 7.5 / std::sqrt(product)), what);
}

}  // namespace

bool ComputeDistanceAttenuation(Evaluation& e) {
  e.SetStepInputs("预测点距近/远行车道中线");
  return StoreDistanceAttenuation(e, e.s.zjtl, e.s.zljl, e.dayBusy, "昼间距离衰减量") &&
         StoreDistanceAttenuation(e, e.s.yjtl, e.s.yljl, e.nightBusy, "夜间距离衰减量");
}

bool ComputeGroundAttenuation(Evaluation& e) {
  ModelState& s = e.s;
  static const std::string inputs = ListedLabels({kPathHeight, kPropagationDistance});
  e.SetStepInputs(inputs);
  switch (e.selected[kGround]) {
    case 0:
      s.ldm = 0;
      return true;
    case 1: {
      if (s.d == 0) {
        return e.Refuse("无法计算地面吸收声衰减量：" + QuotedLabel(kPropagationDistance) + "为 0。");
      }
      const double d = s.d;
      const double agr = 4.8 - (((2 * static_cast<double>(s.hm)) / d) * (17 + 300 / d));
      if (!e.StoreOneDecimal(s.agr, agr, "地面衰减量")) return false;
      s.ldm = s.agr > 0 ? -s.agr : 0.0f;
      return true;
    }
    default:
      return true;  // no item selected: agr and ldm keep their values
  }
}

bool ComputeRoadGeometry(Evaluation& e) {
  ModelState& s = e.s;
  e.SetStepInputs(kFieldFacts[kSightAngle].label);
  if (!(s.jj > 0)) {
    return e.Refuse("无法计算公路弯曲或有限长路段引起的交通噪声修正量：" +
                    QuotedLabel(kSightAngle) + "不大于 0。");
  }
  return e.StoreOneDecimal(s.ll, ScaledLog10(10, s.jj / 180.0),
                           "公路弯曲或有限长路段引起的交通噪声修正量");
}

bool CheckReceiverDistance(Evaluation& e) {
  // The result list shows sqrt(rj × ry). The distance step has already
  // refused a product ≤ 0 unless both periods carried exactly 300 veh/h.
  if (static_cast<double>(e.s.rj) * e.s.ry < 0) {
    return e.Refuse("无法计算预测点距离等效行车道中心线的距离：" + QuotedLabel(kNearLaneDistance) +
                    "与" + QuotedLabel(kFarLaneDistance) + "的乘积小于 0。");
  }
  return true;
}

}  // namespace talbrix::detail
