// Fuzz target: whole runs of the prediction model on one ModelState that is
// carried from run to run, as the window carries it.
//
// Input format (line-oriented, so seeds can be written by hand):
//   a sequence of up to kMaxRuns runs; each run takes 22 lines, split at '\n':
//     line 1      the selectors: byte i gives Combo(i+1)'s index as
//                 (byte - '0'), so "0" is the first item, "/" is −1 (the user
//                 typed into the selector) and other bytes give indices
//                 outside the items, which the model must treat as −1;
//     lines 2-22  the texts of Text1 … Text21, taken as they are.
//   A byte, line or run that the input does not reach keeps its value from
//   the run before (the window's start-up texts and first items at first),
//   so the empty input is one run with the defaults.
//
// Besides libFuzzer's byte mutations, a mutator of our own edits whole lines
// the way a user edits fields: it negates a number, puts in a boundary value
// (0, 1, tiny, huge, empty, a default), scales by ten, changes one
// selector, or copies a line or a run, so combinations of several unusual
// fields (say, both periods at 300 veh/h and a negative lane distance) are
// reached in seconds instead of hours.
//
// After every run the properties below are checked against the state and
// the list as they were before it; any breach aborts (a libFuzzer finding):
//   - Refused:   one warning with the refusal title; ModelState (bit for bit)
//                and the list exactly as before; nothing ended.
//   - Stopped:   only when a class volume or a speed is ≤ 0 (or not a
//                number); the validity-stop warning and nothing else; the
//                list empty; the application ended — the sequence stops.
//   - Completed: every class volume and speed > 0; 44 lines of well-formed
//                UTF-8 in which every number is a finite decimal and no other
//                word than the units appears (so never "nan" or "inf");
//                every quantity finite; the inputs hold exactly the parsed
//                field texts; the 300 veh/h messages exactly when the hourly
//                traffic is 300; the quantities a run must not assign (by
//                the selectors and the 300 veh/h rule) kept bit for bit.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "talbrix/model/inputs.h"
#include "talbrix/model/model_state.h"
#include "talbrix/model/numeric.h"
#include "talbrix/report/result_list.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix {
namespace {

constexpr std::size_t kMaxRuns = 12;

// Items of Combo1 … Combo7 in the window.
// The item counts, written out rather than read from the model's table, so
// that a changed table shows here.
constexpr std::array<int, kSelectorCount> kItems = {4, 4, 7, 2, 2, 2, 2};

struct Context {
  std::string input;  // the whole fuzz input, for the report
  std::size_t run = 0;
};

Context context;

[[noreturn]] void Fail(const std::string& what, const std::string& detail = {}) {
  fuzz::Fail("run_fuzz", what + " (run " + std::to_string(context.run + 1) + ")",
             detail + "\n    input: \"" + fuzz::Printable(context.input, 2000) + "\"");
}

using fuzz::SameBits;

// The whole record bit for bit, whatever its members are.
using StateBits = std::array<std::uint32_t, sizeof(ModelState) / sizeof(std::uint32_t)>;
bool SameBits(const ModelState& a, const ModelState& b) {
  return std::bit_cast<StateBits>(a) == std::bit_cast<StateBits>(b);
}

std::string DescribeChanges(const ModelState& before, const ModelState& after) {
  std::string out;
  for (const QuantityInfo& q : kQuantities) {
    if (!SameBits(before.*q.member, after.*q.member)) {
      out += std::string(q.name) + ": " + std::to_string(before.*q.member) + " -> " +
             std::to_string(after.*q.member) + "; ";
    }
  }
  return out;
}

// The selector index the model must act on: outside the items means none.
int Effective(const SelectedIndices& selected, Selector which) {
  const int index = selected[which];
  return index >= 0 && index < kItems[which] ? index : -1;
}

// The twelve quantities the validity stop tests.
std::array<float, 12> StopQuantities(const ModelState& s) {
  return {s.zns, s.znm, s.znl, s.yns, s.ynm, s.ynl,
          s.zvs, s.zvm, s.zvl, s.yvs, s.yvm, s.yvl};
}

bool AnyNotPositive(const ModelState& s) {
  for (const float q : StopQuantities(s)) {
    if (!(q > 0)) return true;
  }
  return false;
}

// Every word of a result line: the runs of printable ASCII. A word that
// starts like a number must be one finite decimal in the run's grammar; any
// other word must be one of the units.
void CheckLine(const std::string& line, std::size_t index) {
  const std::string where = "line " + std::to_string(index + 1) + " \"" + fuzz::Printable(line) + "\"";
  if (!fuzz::IsValidUtf8(line)) Fail("a result line is not well-formed UTF-8", where);
  std::size_t i = 0;
  while (i < line.size()) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c <= 0x20 || c >= 0x7f) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < line.size() && static_cast<unsigned char>(line[j]) > 0x20 &&
           static_cast<unsigned char>(line[j]) < 0x7f) {
      ++j;
    }
    const std::string word = line.substr(i, j - i);
    i = j;
    const char first = word.front();
    const bool numeric = (first >= '0' && first <= '9') || first == '-' || first == '+' || first == '.';
    if (!numeric) {
      if (word != "dB" && word != "km/h" && word != "/h" && word != "m") {
        Fail("a result line holds a word that is neither a number nor a unit: \"" + word + "\"", where);
      }
      continue;
    }
    if (!fuzz::WholeIsNumber(word)) Fail("a result line holds a malformed number \"" + word + "\"", where);
    char* end = nullptr;
    const double value = strtod_l(word.c_str(), &end, fuzz::CLocale());
    if (end != word.c_str() + word.size() || !std::isfinite(value)) {
      Fail("a result line holds a number that is not finite: \"" + word + "\"", where);
    }
  }
}

struct Inputs {
  std::array<std::string, kFieldCount> texts;
  SelectedIndices selected = kDefaultSelections;
};

// Consumes the next line of `data` (without its '\n'); false at the end.
bool NextLine(std::string_view& data, std::string_view& line) {
  if (data.empty()) return false;
  const std::size_t end = data.find('\n');
  if (end == std::string_view::npos) {
    line = data;
    data = {};
  } else {
    line = data.substr(0, end);
    data.remove_prefix(end + 1);
  }
  return true;
}

void CheckRun(const Inputs& in, const RunResult& run, const ModelState& before) {
  const RunStatus status = run.status;
  const ModelState& after = run.state;
  const std::vector<Message>& messages = run.messages;
  bool textsAreUtf8 = true;
  for (const std::string& text : in.texts) textsAreUtf8 = textsAreUtf8 && fuzz::IsValidUtf8(text);
  for (const Message& m : messages) {
    if (textsAreUtf8 && (!fuzz::IsValidUtf8(m.prompt) || !fuzz::IsValidUtf8(m.title))) {
      Fail("a message is not well-formed UTF-8", "\"" + fuzz::Printable(m.prompt) + "\"");
    }
  }

  if (status != RunStatus::Completed && (run.dayPredicted || run.nightPredicted)) {
    Fail("a run that did not complete claims a prediction");
  }
  if (status == RunStatus::Refused) {
    if (!SameBits(before, after)) Fail("a refused run changed ModelState", DescribeChanges(before, after));
    if (messages.size() != 1 || messages[0].icon != MessageIcon::Warning ||
        messages[0].title != kRefusalTitle || run.refusal.empty() ||
        messages[0].prompt != run.refusal + std::string(kRefusalClosing)) {
      Fail("a refused run must show exactly one refusal warning, with its reason",
           std::to_string(messages.size()) + " messages");
    }
    return;
  }
  if (!run.refusal.empty()) Fail("a run that was not refused gives a reason for a refusal");

  // The run went past reading the fields: the inputs hold the parsed texts.
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const ParsedSingle parsed = ParseSingle(in.texts[i]);
    if (!parsed.ok()) Fail("a run that was not refused accepted a field ParseSingle refuses",
                           std::string(kFieldFacts[i].quantity));
    if (!SameBits(after.*kFieldFacts[i].member, parsed.value)) {
      Fail("an input quantity does not hold its parsed field text", std::string(kFieldFacts[i].quantity));
    }
  }

  if (status == RunStatus::Stopped) {
    if (!AnyNotPositive(after)) Fail("the validity stop came with every class volume and speed > 0");
    if (messages.size() != 1 || messages[0].icon != MessageIcon::Warning ||
        messages[0].title != kValidityStopTitle || messages[0].prompt != kValidityStopPrompt) {
      Fail("the validity stop must show exactly its own warning");
    }
    return;
  }

  // Completed.
  if (status != RunStatus::Completed) Fail("unknown run status");
  if (AnyNotPositive(after)) Fail("a class volume or speed ≤ 0 passed the validity stop");
  if (run.dayPredicted != (after.zjtl != 300) || run.nightPredicted != (after.yjtl != 300)) {
    Fail("a period is marked predicted exactly when its hourly traffic is not 300 veh/h");
  }
  for (const QuantityInfo& q : kQuantities) {
    if (!std::isfinite(after.*q.member)) Fail("a completed run left a quantity not finite", std::string(q.name));
  }
  std::vector<std::string_view> expected;
  if (after.zjtl == 300) expected.push_back(kBusyHourDayPrompt);
  if (after.yjtl == 300) expected.push_back(kBusyHourNightPrompt);
  if (messages.size() != expected.size()) {
    Fail("a completed run showed " + std::to_string(messages.size()) + " messages, expected " +
         std::to_string(expected.size()));
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (messages[i].icon != MessageIcon::None || messages[i].title != kBusyHourTitle ||
        messages[i].prompt != expected[i]) {
      Fail("a 300 veh/h message is not the expected one");
    }
  }

  // What a run must leave as it was.
  const auto kept = [&](std::initializer_list<float ModelState::*> members, const char* rule) {
    for (float ModelState::*m : members) {
      if (!SameBits(before.*m, after.*m)) Fail(std::string("a quantity changed against the rule: ") + rule,
                                               DescribeChanges(before, after));
    }
  };
  if (Effective(in.selected, kSurface) < 0) {
    kept({&ModelState::zlos, &ModelState::ylos}, "no surface selected");
  }
  if (Effective(in.selected, kGradient) < 0) {
    kept({&ModelState::zlom, &ModelState::ylom, &ModelState::zlol, &ModelState::ylol},
         "no gradient selected");
  }
  if (after.zjtl == 300) kept({&ModelState::zljl}, "day hourly traffic 300");
  if (after.yjtl == 300) kept({&ModelState::yljl}, "night hourly traffic 300");
  const int ground = Effective(in.selected, kGround);
  if (ground < 0) kept({&ModelState::ldm, &ModelState::agr}, "no ground item selected");
  if (ground == 0) {
    kept({&ModelState::agr}, "ground attenuation off");
    if (!SameBits(after.ldm, 0.0f)) Fail("ground attenuation off but ldm is not 0");
  }
  const int barrier = Effective(in.selected, kBarrier);
  if (barrier < 0) {
    kept({&ModelState::lld, &ModelState::lnw, &ModelState::lsy, &ModelState::t},
         "no barrier item selected");
  }
  if (barrier == 0) {
    kept({&ModelState::t}, "barrier attenuation off");
    if (after.lld != 0 || after.lnw != 0 || after.lsy != 0) {
      Fail("barrier attenuation off but lld, lnw or lsy is not 0");
    }
  }

  const ResultList list = BuildResultList(after);
  if (list.size() != kResultLineCount) {
    Fail("a completed run left " + std::to_string(list.size()) + " lines, not 44");
  }
  for (std::size_t i = 0; i < list.size(); ++i) CheckLine(list[i], i);
}

}  // namespace
}  // namespace talbrix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talbrix;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  context.input.assign(rest);

  Inputs in;
  const FieldTexts start = StartTexts();
  for (std::size_t i = 0; i < kFieldCount; ++i) in.texts[i] = start[i];

  ModelState state;
  for (context.run = 0; context.run < kMaxRuns; ++context.run) {
    std::string_view line;
    if (NextLine(rest, line)) {
      for (std::size_t i = 0; i < kSelectorCount && i < line.size(); ++i) {
        in.selected[i] = static_cast<unsigned char>(line[i]) - '0';
      }
      for (std::size_t i = 0; i < kFieldCount && NextLine(rest, line); ++i) in.texts[i] = line;
    } else if (context.run > 0) {
      break;  // the input is used up; the empty input still runs once
    }

    FieldTexts fields;
    for (std::size_t i = 0; i < kFieldCount; ++i) fields[i] = in.texts[i];
    const ModelState before = state;
    const RunResult run = RunPrediction(state, fields, in.selected);
    CheckRun(in, run, before);
    state = run.state;
    if (run.status == RunStatus::Stopped) break;  // the application has ended
  }
  return 0;
}

// libFuzzer's own byte mutation, used on whole inputs and on single lines.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace talbrix {
namespace {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string_view line;
  while (NextLine(text, line)) lines.emplace_back(line);
  return lines;
}

// Values at the edges of what fields hold.
constexpr std::array<std::string_view, 24> kEdgeValues = {
    "0",     "-0",   "1",     "-1",    "0.5",   "2",        "24",      "300",
    "1e-45", "1e-7", "1e7",   "1e19",  "3e38",  "-3e38",    "3.5e38",  "",
    " ",     "abc",  "1,5",   "0x10",  "inf",   "9360",     "6933",    "100"};

std::size_t MutateLines(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                        unsigned seed) {
  std::minstd_rand random(seed);
  const auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  std::vector<std::string> lines =
      SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));
  if (lines.empty()) {  // start from one run with the defaults
    lines.emplace_back("0000000");
    for (const std::string_view text : StartTexts()) lines.emplace_back(text);
  }
  const std::size_t runLines = kFieldCount + 1;
  const std::size_t i = pick(lines.size());
  std::string& line = lines[i];
  const bool selectorLine = i % runLines == 0;
  switch (pick(7)) {
    case 0:  // negate
      if (!line.empty() && line.front() == '-') {
        line.erase(0, 1);
      } else {
        line.insert(0, 1, '-');
      }
      break;
    case 1:  // an edge value
      line = kEdgeValues[pick(kEdgeValues.size())];
      break;
    case 2:  // the start-up text of that field
      if (!selectorLine) line = kFieldFacts[i % runLines - 1].startText;
      break;
    case 3:  // ten times larger or smaller
      line += pick(2) == 0 ? "0" : "e-1";
      break;
    case 4: {  // one selector to another item, none, or beyond the items
      std::string& selectors = lines[i - i % runLines];
      selectors.resize(kSelectorCount, '0');
      selectors[pick(kSelectorCount)] = static_cast<char>('/' + pick(9));
      break;
    }
    case 5:  // copy a line over another
      line = lines[pick(lines.size())];
      break;
    default: {  // another run, as the last one was, or with the defaults
      const std::size_t start = lines.size() >= runLines ? lines.size() - runLines : 0;
      const std::vector<std::string> last(lines.begin() + static_cast<std::ptrdiff_t>(start),
                                          lines.end());
      lines.insert(lines.end(), last.begin(), last.end());
      break;
    }
  }
  std::string joined;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) joined += '\n';
    joined += lines[k];
  }
  if (joined.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::copy(joined.begin(), joined.end(), data);
  return joined.size();
}

}  // namespace
}  // namespace talbrix

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
  // Half the time libFuzzer's byte mutations, so any bytes stay possible.
  if (seed % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  return talbrix::MutateLines(data, size, maxSize, seed / 2);
}
