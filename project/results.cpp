/*
 * Computes the workbench's results in a fixed order: the distance profile, the receptor
 * predictions, the barrier design, then the compliance distances. Each part fills either its value
 * or a Chinese reason in its matching `...Missing` field. The caller's CancelCheck is polled
 * between and after the long steps. Once cancellation is seen, `cancelled` is set and the partly
 * filled Results is returned at once. Compliance runs only after a profile was computed, because
 * it reuses the profile's site, receiver and greatest distance.
 */
#include "talbrix/project/results.h"

#include "talbrix/assessment/site.h"

namespace talbrix::workbench {
namespace {

std::optional<ProfileResults> ComputeProfile(const ProjectInputs& inputs, const ProfileInputs& p,
                                             const CancelCheck& cancelled) {
  // ReadProjectInputs checked every receiver; a failure would be kept as the
  // library's refusal all the same.
  auto points = assessment::RunAtDistances(inputs.scenarios, p.site,
                                           assessment::Receiver{0, p.height, p.position},
                                           p.distances, assessment::StopToken(cancelled));
  // The receivers were checked beforehand, so a missing result is read by ComputeResults as a stop
  // request.
  if (!points) return std::nullopt;
  return ProfileResults{p.distances, std::move(*points)};
}

// One search per scenario, each sharing its distances out among the
// processor's cores.
std::optional<std::vector<std::vector<assessment::ComplianceResult>>> ComputeCompliance(
    const ProjectInputs& inputs, const ProfileInputs& p, const CancelCheck& cancelled) {
  // One token serves every search, so a stop request is seen after the scenario being searched.
  const assessment::StopToken stopper(cancelled);
  std::vector<std::vector<assessment::ComplianceResult>> all;
  for (const assessment::Scenario& scenario : inputs.scenarios) {
    all.push_back(assessment::FindCompliance(scenario, p.site,
                                             assessment::Receiver{0, p.height, p.position},
                                             inputs.limits, inputs.background, p.maxDistance,
                                             stopper));
    // The searches already finished are discarded along with the interrupted one.
    if (stopper.StopRequested()) return std::nullopt;
  }
  return all;
}

// Why a part over the receptors has nothing to show, or empty. `command`
// is talbrix-cli's command for a table too long to show.
std::string NothingToShow(const ProjectInputs& inputs, const ReceptorSet& set,
                          std::string_view command) {
  if (inputs.scenarios.empty()) return "没有方案：请在“预测年份与交通量”页添加。";
  // For example, 40 receptor heights and 5 scenarios give 200 rows.
  const std::size_t rows = assessment::ReceptorHeights(set.receptors) * inputs.scenarios.size();
  if (rows > kMaxShownRows) {
    return "表格将有 " + std::to_string(rows) + " 行（各敏感目标的楼层数 × 方案数），工作台至多显示 " +
           std::to_string(kMaxShownRows) + " 行：请减少敏感目标、楼层或方案，或用 talbrix-cli " +
           std::string(command) + " 计算（表格长度不限）。";
  }
  // An empty reason means the part can be computed. The scenario and row checks come first, so an
  // empty receptor list (0 rows) always reaches here.
  if (!set.receptors.empty()) return {};
  // A non-empty left-out list tells "every entry was rejected" apart from "none entered".
  if (!set.leftOut.empty()) return "各敏感目标的输入均有误。" + std::string(kFixInputs);
  return "没有敏感目标：请在“敏感目标”页添加。";
}

void ComputeReceptorParts(const ProjectInputs& inputs, const CancelCheck& cancelled,
                          Results& results) {
  if (!inputs.receptors) {
    results.receptorsMissing = "无法计算：" + inputs.receptorProblem;
  } else if (std::string nothing = NothingToShow(inputs, *inputs.receptors, "receptors");
             !nothing.empty()) {
    results.receptorsMissing = std::move(nothing);
  } else if (cancelled()) {
    results.cancelled = true;
    return;
  } else {
    results.receptors = assessment::PredictReceptors(inputs.scenarios, inputs.receptors->receptors,
                                                     assessment::StopToken(cancelled));
    // The predictions are kept, but the early return skips the design.
    if (cancelled()) {
      results.cancelled = true;
      return;
    }
  }
  if (!inputs.design) {
    results.designMissing = inputs.designProblem;
  } else if (std::string nothing = NothingToShow(inputs, inputs.design->receptors, "barrier");
             !nothing.empty()) {
    // With no usable design receptors and at least one left out, the first left-out reason is
    // shown. Otherwise the general reason is shown.
    results.designMissing = inputs.design->receptors.leftOut.empty() ||
                                    !inputs.design->receptors.receptors.empty()
                                ? std::move(nothing)
                                : "没有可设计的敏感目标：" + inputs.design->receptors.leftOut.front().reason;
  } else if (cancelled()) {
    results.cancelled = true;
  } else {
    results.design = assessment::DesignBarriers(inputs.scenarios, inputs.design->receptors.receptors,
                                                inputs.design->maxHeight, inputs.design->build,
                                                assessment::StopToken(cancelled));
    // As the last step, this part only records cancellation and needs no early return.
    results.cancelled = cancelled();
  }
}

}  // namespace

Results ComputeResults(const ProjectInputs& inputs, const CancelCheck& cancelled) {
  Results results;
  if (!inputs.profile) {
    results.profileMissing = "无法计算：" + inputs.profileProblem;
    results.complianceMissing = results.profileMissing;
  } else if (!inputs.backgroundOk) {
    results.profileMissing = "无法计算：“评价标准”页的背景值有误。" + std::string(kFixInputs);
    results.complianceMissing = results.profileMissing;
  } else if (const std::size_t points = inputs.scenarios.size() * inputs.profile->distances.size();
             points > tables::kMaxProfilePoints) {
    results.profileMissing = "距离衰减将有 " + std::to_string(points) +
                             " 个点（方案数 × 距离数），至多 " +
                             std::to_string(tables::kMaxProfilePoints) +
                             " 个：请减少方案或“评价标准”页的距离。";
    results.complianceMissing = results.profileMissing;
  } else {
    results.profile = ComputeProfile(inputs, *inputs.profile, cancelled);
    // Inputs were validated, so a missing profile means cancellation.
    if (!results.profile) {
      results.cancelled = true;
      return results;
    }
  }
  ComputeReceptorParts(inputs, cancelled, results);
  // Without a profile, complianceMissing already holds the profile's reason.
  if (results.cancelled || !results.profile) return results;
  if (!inputs.limitsOk) {
    results.complianceMissing = "无法计算：“评价标准”页的限值有误。" + std::string(kFixInputs);
  } else if (inputs.limits.empty()) {
    results.complianceMissing = "没有限值：请在“评价标准”页添加限值。";
  } else {
    results.compliance = ComputeCompliance(inputs, *inputs.profile, cancelled);
    // ComputeCompliance gives no value only on a stop request.
    results.cancelled = !results.compliance.has_value();
  }
  return results;
}

}  // namespace talbrix::workbench
