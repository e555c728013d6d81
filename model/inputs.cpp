#include "inputs.h"

#include <cmath>

#include "numeric.h"

namespace talbrix {

const std::array<FieldInfo, kFieldCount> kFields = {{
    {"cxs", "不同车型占比（小型）", &ModelState::cxs},
    {"cxm", "不同车型占比（中型）", &ModelState::cxm},
    {"cxl", "不同车型占比（大型）", &ModelState::cxl},
    {"zss", "PCU折算系数（小型）", &ModelState::zss},
    {"zsm", "PCU折算系数（中型）", &ModelState::zsm},
    {"zsl", "PCU折算系数（大型）", &ModelState::zsl},
    {"pcu", "PCU取值", &ModelState::pcu},
    {"zjs", "昼间小时数", &ModelState::zjs},
    {"yjs", "夜间小时数", &ModelState::yjs},
    {"zjl", "车流量比（昼间）", &ModelState::zjl},
    {"yjl", "车流量比（夜间）", &ModelState::yjl},
    {"zcd", "总车道数", &ModelState::zcd},
    {"sjs", "设计车速", &ModelState::sjs},
    {"rj", "预测点距近行车道中线", &ModelState::rj},
    {"ry", "预测点距远行车道中线", &ModelState::ry},
    {"d", "声源至预测点传播距离", &ModelState::d},
    {"hm", "传播路径平均离地高度", &ModelState::hm},
    {"ldk", "噪声通过林带的宽度", &ModelState::ldk},
    {"sbc", "声波波长", &ModelState::sbc},
    {"scc", "声程差", &ModelState::scc},
    {"jj", "预测点向公路两端视线间的夹角", &ModelState::jj},
}};

const std::array<std::string_view, kFieldCount> kDefaultFieldTexts = {
    "0.70", "0.20", "0.10", "1",   "1.5", "3",   "10000",
    "16",   "8",    "9",    "1",   "6",   "80",  "7.5",
    "15",   "10.6", "1",    "0",   "100", "10",  "180"};

std::size_t FieldPosition(std::string_view quantity) noexcept {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    if (kFields[i].quantity == quantity) return i;
  }
  return kFieldCount;
}

std::string DerivedNightHours(std::string_view dayHoursText) {
  const double night = 24 - LeadingNumber(dayHoursText);
  if (!std::isfinite(night)) return {};
  return FormatDouble(night);
}

std::string DerivedPropagationDistance(std::string_view nearLaneText,
                                       std::string_view farLaneText) {
  const double product = LeadingNumber(nearLaneText) * LeadingNumber(farLaneText);
  if (!std::isfinite(product) || product < 0) return {};
  return FormatDouble(RoundHalfEven(std::sqrt(product), 1));
}

}  // namespace talbrix
