/*
 * Formats a finished run's numbers into the fixed report, section by section, using two Line
 * overloads that join a label, a value and a unit. Sections one and three reuse helpers for their
 * identical day and night blocks. The sections hold 14, 10, 10, 6 and 4 lines, which add up to the
 * 44 that kResultLineCount and the reserve assume, so adding or removing a line means changing
 * that constant too.
 */
#include "talbrix/report/result_list.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "talbrix/model/numeric.h"

namespace talbrix {
namespace {

std::string Line(std::string_view before, const std::string& value, std::string_view after) {
  std::string line;
  line.reserve(before.size() + value.size() + after.size());
  line.append(before).append(value).append(after);
  return line;
}

// Floats go through FormatSingle, the single-precision text form, before they are joined.
std::string Line(std::string_view before, float value, std::string_view after) {
  return Line(before, FormatSingle(value), after);
}

// Sections one to three list a day block and a night block of the same texts.
void AppendVolumes(ResultList& out, float hourly, float lane, float small, float medium,
                   float large) {
  out.push_back(Line("（1）小时车流量：", hourly, " 辆/h；"));
  out.push_back(Line("（2）单车道小时车流量：", lane, " 辆/h；"));
  out.push_back(Line("（3）小型车小时车流量：", small, " 辆/h；"));
  out.push_back(Line("（4）中型车小时车流量：", medium, " 辆/h；"));
  out.push_back(Line("（5）大型车小时车流量：", large, " 辆/h。"));
}

void AppendRadiatedLevels(ResultList& out, float small, float medium, float large) {
  out.push_back(Line("（1）小型车平均辐射声级：", small, " dB；"));
  out.push_back(Line("（2）中型车平均辐射声级：", medium, " dB；"));
  out.push_back(Line("（3）大型车平均辐射声级：", large, " dB。"));
}

}  // namespace

ResultList BuildResultList(const ModelState& s) {
  ResultList out;
  out.reserve(kResultLineCount);

  out.emplace_back("一、车流量转换结果：");
  out.emplace_back("1、昼间：");
  AppendVolumes(out, s.zjtl, s.zvol, s.zns, s.znm, s.znl);
  out.emplace_back("2、夜间：");
  AppendVolumes(out, s.yjtl, s.yvol, s.yns, s.ynm, s.ynl);
  // Empty lines separate the sections and count toward the 44.
  out.emplace_back();

  out.emplace_back("二、预测车速计算结果：");
  out.emplace_back("1、昼间：");
  // The day small-vehicle line has no closing mark; the night one has "；".
  out.push_back(Line("（1）小型车预测车速：", s.zvs, " km/h"));
  out.push_back(Line("（2）中型车预测车速：", s.zvm, " km/h；"));
  out.push_back(Line("（3）大型车预测车速：", s.zvl, " km/h。"));
  out.emplace_back("2、夜间：");
  out.push_back(Line("（1）小型车预测车速：", s.yvs, " km/h；"));
  out.push_back(Line("（2）中型车预测车速：", s.yvm, " km/h；"));
  out.push_back(Line("（3）大型车预测车速：", s.yvl, " km/h。"));
  out.emplace_back();

  out.emplace_back("三、参考点（7.5 m 处）平均辐射声级预测结果：");
  out.emplace_back("1、昼间：");
  AppendRadiatedLevels(out, s.zlos, s.zlom, s.zlol);
  out.emplace_back("2、夜间：");
  AppendRadiatedLevels(out, s.ylos, s.ylom, s.ylol);
  out.emplace_back();

  out.emplace_back("四、衰减量（修正量）取值情况：");
  // Day and night distance attenuation share one line, so the value argument carries the text
  // between the two numbers.
  out.push_back(Line("1、距离衰减量：", FormatSingle(s.zljl) + " dB（昼间）、" + FormatSingle(s.yljl),
                     " dB（夜间）；"));
  out.push_back(Line("2、地面吸收声衰减量：", s.ldm, " dB；"));
  // The three barrier terms are added in double and narrowed only once, so the sum is not rounded
  // to float after each addition.
  const auto barrier = static_cast<float>((static_cast<double>(s.lld) + s.lnw) + s.lsy);
  out.push_back(Line("3、障碍物声衰减量：", barrier, " dB；"));
  out.push_back(Line("4、公路弯曲或有限长路段引起的交通噪声修正量：", s.ll, " dB。"));
  out.emplace_back();

  out.emplace_back("五、预测点处公路交通噪声小时等效声级：");
  // The distance is the geometric mean of rj and ry, rounded to one decimal with ties to even: rj
  // 4 and ry 9 give sqrt(36) = 6.
  const double distance = RoundHalfEven(std::sqrt(static_cast<double>(s.rj) * s.ry), 1);
  out.push_back(Line("1、预测点距离等效行车道中心线 ", FormatDouble(distance), " m；"));
  out.push_back(Line("2、预测点昼间预测值：", s.zlaeq, " dB；"));
  out.push_back(Line("3、预测点夜间预测值：", s.ylaeq, " dB。"));
  return out;
}

}  // namespace talbrix
