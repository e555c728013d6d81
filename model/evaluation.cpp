#include "evaluation.h"

#include <cfloat>
#include <cmath>

#include "talbrix/model/numeric.h"

namespace talbrix::detail {
namespace {

// The smallest magnitude that narrows to infinity: FLT_MAX plus half an ulp.
constexpr double kNarrowLimit = 0x1.ffffffp127;

}  // namespace

Evaluation::Evaluation(const ModelState& before, const SelectedIndices& sel)
    : s(before), selected(sel) {
  for (std::size_t i = 0; i < kSelectorCount; ++i) {
    if (selected[i] < -1 || selected[i] >= ItemCount(static_cast<Selector>(i))) selected[i] = -1;
  }
}

bool Evaluation::Refuse(std::string why) {
  if (refusal.empty()) refusal = std::move(why);
  return false;
}

bool Evaluation::NarrowedRarely(float& q, double value, std::string_view what) {
  if (!std::isfinite(value) || std::fabs(value) >= kNarrowLimit) {
    std::string why = "无法计算";
    why += what;
    why += "：由";
    why += stepInputs_;
    why += "算得的结果超出了可计算的数值范围。";
    return Refuse(std::move(why));
  }
  // Between FLT_MAX and the limit IEEE narrowing gives FLT_MAX; say so
  // explicitly, since a C++ cast of such a value is undefined.
  q = value > 0 ? FLT_MAX : -FLT_MAX;
  return true;
}

bool ReadFields(Evaluation& e, const FieldTexts& fields) {
  constexpr std::size_t kShownBytes = 60;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const ParsedSingle parsed = ParseSingle(fields[i]);
    if (parsed.ok()) {
      e.s.*kFieldFacts[i].member = parsed.value;
      continue;
    }
    std::string why = QuotedLabel(static_cast<Field>(i));
    if (parsed.error == ParseError::Empty) {
      // A derived field is empty when its rule had no value to write: the
      // user cannot type into it, so name the fields it comes from.
      for (const DerivedField& derived : kDerivedFields) {
        if (derived.field != i) continue;
        if (std::string problem = DerivationProblem(derived, fields); !problem.empty()) {
          return e.Refuse(std::move(problem));
        }
      }
      why += "未填写数值。";
      return e.Refuse(std::move(why));
    }
    // Quote the text, shortened on a character boundary when it is long.
    std::string_view shown = fields[i];
    bool cut = false;
    if (shown.size() > kShownBytes) {
      std::size_t end = kShownBytes;
      while (end > 0 && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80) --end;
      shown = shown.substr(0, end);
      cut = true;
    }
    why += "中的“";
    why += shown;
    if (cut) why += "…";
    why += parsed.error == ParseError::OutOfRange ? "”超出了可计算的数值范围。"
                                                   : "”不是有效的数字。";
    return e.Refuse(std::move(why));
  }
  return true;
}

bool FailsValidityStop(const ModelState& s) {
  for (const float q : {s.zns, s.znm, s.znl, s.yns, s.ynm, s.ynl, s.zvs, s.zvm,
                        s.zvl, s.yvs, s.yvm, s.yvl}) {
    if (q <= 0) return true;  // a negative zero counts as 0
  }
  return false;
}

}  // namespace talbrix::detail
