/*
 * Runs the assessment library over a project's inputs. For each scenario it gives the levels at
 * the profile's receiver distances and the compliance results, or a Chinese reason why a part
 * cannot be computed. ComputeResults checks the profile and the background first, then computes
 * the profile, and turns to limits and compliance only once a profile exists. Both helpers poll
 * the cancel check once per scenario and return nullopt when it fires. ComputeResults turns that
 * into results.cancelled, keeping the profile if only the compliance step was stopped.
 */
#include "talbrix/workbench/results.h"

#include "talbrix/assessment/site.h"

namespace talbrix::workbench {
namespace {

// Appended to the reasons for a bad background or bad limits, asking the user to correct the
// marked inputs first.
constexpr std::string_view kFixInputs = "请先更正标记的输入。";

std::optional<ProfileResults> ComputeProfile(const ProjectInputs& inputs, const ProfileInputs& p,
                                             const CancelCheck& cancelled) {
  ProfileResults profile;
  profile.distances = p.distances;
  for (const assessment::Scenario& scenario : inputs.scenarios) {
    if (cancelled()) return std::nullopt;
    // Each scenario adds one row, in scenario order, so profile.points[i] belongs to
    // inputs.scenarios[i] and holds one entry per distance. A cancelled run returns nullopt, so a
    // half-filled profile never leaves this function.
    std::vector<assessment::PointResult>& points = profile.points.emplace_back();
    for (const double distance : p.distances) {
      auto point = assessment::RunAtReceiver(scenario, p.site,
                                             assessment::Receiver{distance, p.height, p.position});
      // ReadProjectInputs checked every receiver; a failure is kept as the
      // library's refusal all the same.
      if (!point) {
        assessment::PointResult refused;
        refused.distance = distance;
        // A refused point keeps its place in the row, with the library's text as both reason and
        // message, so rows stay aligned with the distances.
        refused.reason = refused.message = point.error().what;
        points.push_back(std::move(refused));
        continue;
      }
      points.push_back(std::move(*point));
    }
  }
  return profile;
}

std::optional<std::vector<std::vector<assessment::ComplianceResult>>> ComputeCompliance(
    const ProjectInputs& inputs, const ProfileInputs& p, const CancelCheck& cancelled) {
  std::vector<std::vector<assessment::ComplianceResult>> all;
  for (const assessment::Scenario& scenario : inputs.scenarios) {
    if (cancelled()) return std::nullopt;
    all.push_back(assessment::FindCompliance(
        scenario, p.site, assessment::Receiver{0, p.height, p.position}, inputs.limits,
        inputs.background, p.maxDistance));
  }
  return all;
}

}  // namespace

Results ComputeResults(const ProjectInputs& inputs, const CancelCheck& cancelled) {
  Results results;
  if (!inputs.profile) {
    results.profileMissing = "无法计算：" + inputs.profileProblem;
    // Compliance needs the same profile inputs, so it carries the same reason.
    results.complianceMissing = results.profileMissing;
    return results;
  }
  if (!inputs.backgroundOk) {
    results.profileMissing = "无法计算：“评价标准”页的背景值有误。" + std::string(kFixInputs);
    results.complianceMissing = results.profileMissing;
    return results;
  }
  // The profile is computed even when the limits are bad or empty; only compliance depends on
  // them.
  results.profile = ComputeProfile(inputs, *inputs.profile, cancelled);
  if (!results.profile) {
    results.cancelled = true;
    return results;
  }
  if (!inputs.limitsOk) {
    results.complianceMissing = "无法计算：“评价标准”页的限值有误。" + std::string(kFixInputs);
  } else if (inputs.limits.empty()) {
    results.complianceMissing = "没有限值：请在“评价标准”页添加限值。";
  } else {
    results.compliance = ComputeCompliance(inputs, *inputs.profile, cancelled);
    // Only the compliance step can set cancelled here, and the profile already computed is kept.
    results.cancelled = !results.compliance.has_value();
  }
  return results;
}

}  // namespace talbrix::workbench
