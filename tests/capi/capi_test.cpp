// The C interface against the libraries behind it: each answer parsed as
// JSON (with Qt's parser, not the interface's writer) and compared with
// what the library calls give directly.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "param_name.h"
#include "talbrix/calculator/rules.h"
#include "talbrix/capi/talbrix.h"
#include "talbrix/model/inputs.h"
#include "talbrix/model/run_prediction.h"
#include "talbrix/record_format/record.h"
#include "talbrix/report/result_list.h"

namespace talbrix {
namespace {

// The JSON of a reply, which is freed.
QJsonValue TakeJson(talbrix_reply* reply, std::string* bytes = nullptr) {
  // EXPECT_NE records the failure but lets the test go on, so the null check below returns an
  // empty value instead of reading through a null reply.
  EXPECT_NE(reply, nullptr);
  if (reply == nullptr) return {};
  // The JSON and the optional bytes are copied into owned strings, using their explicit sizes,
  // before talbrix_reply_free is called, so nothing read from the reply is used after it is freed.
  const std::string json(talbrix_reply_json(reply), talbrix_reply_json_size(reply));
  // Only the record call's reply is read for its bytes in this file; the other callers leave
  // `bytes` null and skip the copy.
  if (bytes != nullptr) {
    *bytes = std::string(reinterpret_cast<const char*>(talbrix_reply_bytes(reply)),
                         talbrix_reply_bytes_size(reply));
  }
  talbrix_reply_free(reply);
  // The parse error starts zeroed, and a failed parse is reported together with the raw JSON so
  // the broken text shows in the failure message.
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
  // A top-level object or array is passed on as it is. A failed parse leaves a null document,
  // which is not an object, so the caller gets an empty array value and every member lookup on it
  // is empty.
  return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

// Each talbrix_text only points into the strings of `fields`, so the caller must keep `fields`
// alive and unchanged while the array is passed to the interface.
std::array<talbrix_text, kFieldCount> Texts(const FieldTexts& fields) {
  std::array<talbrix_text, kFieldCount> texts{};
  for (std::size_t i = 0; i < kFieldCount; ++i) texts[i] = {fields[i].data(), fields[i].size()};
  return texts;
}

// Each quantity is read through its pointer-to-member in kQuantities and reinterpreted as its
// 32-bit pattern. The state therefore crosses the interface bit for bit, and NaN payloads and
// negative zero survive where a decimal text would lose them.
std::array<std::uint32_t, kQuantityCount> Bits(const ModelState& state) {
  std::array<std::uint32_t, kQuantityCount> bits{};
  for (std::size_t i = 0; i < kQuantityCount; ++i) {
    bits[i] = std::bit_cast<std::uint32_t>(state.*kQuantities[i].member);
  }
  return bits;
}

// The JSON carries each state word as a number. A double holds every 32-bit unsigned value
// exactly, so the cast back gives the same word. A reply without "state" gives an empty vector,
// which cannot equal a full state.
std::vector<std::uint32_t> StateOf(const QJsonObject& run) {
  std::vector<std::uint32_t> bits;
  for (const QJsonValue value : run[QStringLiteral("state")].toArray()) {
    bits.push_back(static_cast<std::uint32_t>(value.toDouble()));
  }
  return bits;
}

// `field` indexes FieldTexts. `text` replaces the start-up text of that one field, and `status` is
// the string the reply's "status" must hold.
struct RunCase {
  const char* name;
  std::size_t field;  // the field written
  const char* text;
  const char* status;
};

class CInterfaceRunTest : public ::testing::TestWithParam<RunCase> {};

// From the state of a run with the start-up texts: the answer holds the
// status, the messages, the state bit for bit and the lines the library
// gives for the same run.
TEST_P(CInterfaceRunTest, AnswersWhatTheModelGives) {
  // The starting state is the result of the start-up run from an empty state. Each case then
  // changes one field from there, like a user editing one box after start-up.
  const ModelState before = RunPrediction({}, StartTexts(), kDefaultSelections).state;
  const std::string text = GetParam().text;
  FieldTexts fields = StartTexts();
  fields[GetParam().field] = text;
  // The direct library call on the same inputs gives the expected status, messages, state and
  // lines.
  const RunResult direct = RunPrediction(before, fields, kDefaultSelections);

  const auto bits = Bits(before);
  const auto texts = Texts(fields);
  // The interface is given all-zero selector indices, while the direct run uses
  // kDefaultSelections. The comparison therefore holds only as long as these two choose the same
  // run.
  const std::array<std::int32_t, kSelectorCount> selected{};
  const QJsonObject run = TakeJson(talbrix_run(bits.data(), texts.data(), selected.data())).toObject();

  EXPECT_EQ(run[QStringLiteral("status")].toString().toStdString(), GetParam().status);
  const auto after = Bits(direct.state);
  // Comparing the bit patterns instead of the floats makes a NaN count as equal to itself, and
  // tells 0.0 from -0.0.
  EXPECT_EQ(StateOf(run), std::vector<std::uint32_t>(after.begin(), after.end()));
  const QJsonArray messages = run[QStringLiteral("messages")].toArray();
  // ASSERT stops the test here, so the loop below never indexes past the end of either list.
  ASSERT_EQ(static_cast<std::size_t>(messages.size()), direct.messages.size());
  for (std::size_t i = 0; i < direct.messages.size(); ++i) {
    const QJsonObject message = messages[static_cast<qsizetype>(i)].toObject();
    EXPECT_EQ(message[QStringLiteral("title")].toString().toStdString(), direct.messages[i].title);
    EXPECT_EQ(message[QStringLiteral("prompt")].toString().toStdString(), direct.messages[i].prompt);
    // The message icon enum reaches the JSON as one of two words: Warning becomes "warning", and
    // every other value becomes "none".
    EXPECT_EQ(message[QStringLiteral("icon")].toString(),
              direct.messages[i].icon == MessageIcon::Warning ? "warning" : "none");
  }
  // Result lines belong only to a completed run. For a refused or stopped run, the "lines" key
  // must be absent, not just an empty array.
  if (direct.status == RunStatus::Completed) {
    const ResultList lines = BuildResultList(direct.state);
    const QJsonArray shown = run[QStringLiteral("lines")].toArray();
    ASSERT_EQ(static_cast<std::size_t>(shown.size()), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(shown[static_cast<qsizetype>(i)].toString().toStdString(), lines[i]);
    }
  } else {
    EXPECT_FALSE(run.contains(QStringLiteral("lines")));
  }
}

// Each case takes the start-up texts and changes a single field. "780 " has a trailing space, and
// the quote and tab in the refused text would break a JSON writer that does not escape them.
INSTANTIATE_TEST_SUITE_P(
    Runs, CInterfaceRunTest,
    ::testing::Values(RunCase{"StartUpTexts", kDailyTraffic, "10000", "completed"},
                      // 300 veh/h by day: the notice, and the run completes.
                      RunCase{"BusyHour", kDailyTraffic, "780 ", "completed"},
                      // A quote and a control character must survive the JSON.
                      RunCase{"RefusedTextWithQuoteAndTab", kSmallShare, "0.7\"\t", "refused"},
                      RunCase{"ValidityStop", kLargeShare, "0", "stopped"}),
    testing::ParamName());

// The test sweeps every selector and the indices -1 to 2. It also sweeps enable masks from 0 to
// 125 in steps of 5, which makes 26 masks over seven bits. The zone index comes from the mask:
// before 5 gives bits 0 and 2 set and zone 5 % 3 - 1 = 1.
TEST(CInterfaceTest, SelectorRulesAreTheCalculatorsForEverySelection) {
  for (int selector = 0; selector < static_cast<int>(kSelectorCount); ++selector) {
    for (int index = -1; index < 3; ++index) {
      for (std::uint32_t before = 0; before < (1U << 7); before += 5) {
        SelectedIndices selected = kDefaultSelections;
        selected[static_cast<std::size_t>(selector)] = index;
        selected[kZone] = static_cast<int>(before % 3) - 1;
        calculator::EnabledStates states{};
        // Bit i of `before` becomes enable flag i, which is the packing the interface takes and
        // returns.
        for (std::size_t i = 0; i < states.size(); ++i) states[i] = ((before >> i) & 1U) != 0;
        const calculator::EnabledStates expected =
            calculator::AfterSelection(static_cast<Selector>(selector), selected, states);
        std::uint32_t expectedBits = 0;
        // The calculator's answer is packed back the same way: flag i set gives bit i, so the two
        // sides compare as plain integers.
        for (std::size_t i = 0; i < expected.size(); ++i) expectedBits |= expected[i] ? 1U << i : 0U;
        std::array<std::int32_t, kSelectorCount> indices{};
        for (std::size_t i = 0; i < kSelectorCount; ++i) indices[i] = selected[i];
        // ASSERT stops at the first mismatch, and the message names the selector, index and mask
        // that produced it.
        ASSERT_EQ(talbrix_after_selection(selector, indices.data(), before), expectedBits)
            << "selector " << selector << ", index " << index << ", before " << before;
      }
    }
  }
  // Selector number 7 with all-zero indices is expected to hand back the mask it was given, 0x55,
  // unchanged.
  const std::array<std::int32_t, kSelectorCount> indices{};
  EXPECT_EQ(talbrix_after_selection(7, indices.data(), 0x55), 0x55U);
}

// Only the day hours change from the start-up texts, so the night hours the interface derives must
// follow from that one field.
TEST(CInterfaceTest, DerivesOnlyTheDerivedFields) {
  FieldTexts fields = StartTexts();
  fields[kDayHours] = "16.3";
  const auto texts = Texts(fields);
  EXPECT_EQ(TakeJson(talbrix_derive(kNightHours, texts.data())).toObject()[QStringLiteral("text")],
            QStringLiteral("7.7"));
  // A negative near-lane distance still gives a reply for the derived propagation distance. Its
  // text is empty, which tells it apart from the null reply below.
  fields[kNearLaneDistance] = "-3";
  const auto negative = Texts(fields);
  EXPECT_EQ(TakeJson(talbrix_derive(kPropagationDistance, negative.data()))
                .toObject()[QStringLiteral("text")],
            QString());
  // A field that is not derived from others gets no reply at all, so there is no JSON to parse.
  EXPECT_EQ(talbrix_derive(kDailyTraffic, texts.data()), nullptr);
}

// The bytes are the record format's, the name the day's file, and a
// character GBK lacks is named in the notice.
TEST(CInterfaceTest, RecordIsTheRecordFormatsBytes) {
  // The record is built from the start-up run's state and the result lines the library builds for
  // it.
  const ModelState state = RunPrediction({}, StartTexts(), kDefaultSelections).state;
  const ResultList lines = BuildResultList(state);
  std::vector<talbrix_text> lineTexts;
  for (const std::string& line : lines) lineTexts.push_back({line.data(), line.size()});
  // The Hangul characters are missing from GBK, while the Chinese characters are present, so only
  // the first two must be reported as replaced.
  const std::string surface = "한국 路面";
  const std::string gradient(kGradientItems[1]);
  const std::array<talbrix_text, 2> selectors = {{{surface.data(), surface.size()},
                                                  {gradient.data(), gradient.size()}}};
  // The date comes in two forms. The integer triple gives the yyyymmdd prefix of the file name,
  // and the texts are written into the record's stamp.
  const std::array<std::int32_t, 3> date = {2026, 3, 5};
  const std::string dateText = "2026/3/5";
  const std::string timeText = "21:07";
  const std::array<talbrix_text, 2> stamp = {{{dateText.data(), dateText.size()},
                                              {timeText.data(), timeText.size()}}};
  const auto bits = Bits(state);
  std::string bytes;
  // The record reply carries both JSON and raw bytes, so `bytes` receives the encoded file that
  // the page would save.
  const QJsonObject record = TakeJson(talbrix_record(bits.data(), selectors.data(), lineTexts.data(),
                                                     lineTexts.size(), date.data(), stamp.data()),
                                      &bytes)
                                 .toObject();

  // The expected bytes come straight from the record format's encoder on the same inputs, so any
  // difference in line building or encoding shows up.
  const EncodedRecord expected =
      EncodeRecordLines(RecordLines(state, {surface, gradient}, lines, dateText, timeText));
  EXPECT_EQ(bytes, expected.bytes);
  EXPECT_EQ(record[QStringLiteral("fileName")].toString().toStdString(),
            "20260305 - Morvex结果记录.txt");
  EXPECT_EQ(record[QStringLiteral("lineCount")].toInt(), 59);
  // The replaced list holds the code points of the two Hangul characters, in order of appearance.
  EXPECT_EQ(record[QStringLiteral("replaced")].toArray(), (QJsonArray{0xD55C, 0xAD6D}));
  EXPECT_EQ(record[QStringLiteral("notice")].toString().toStdString(),
            ReplacementNotice("20260305 - Morvex结果记录.txt", expected.replaced));
}

TEST(CInterfaceTest, DescribesTheWindowWithTheModelsInputs) {
  const QJsonObject facts = TakeJson(talbrix_calculator_facts()).toObject();
  const QJsonArray fields = facts[QStringLiteral("fields")].toArray();
  ASSERT_EQ(fields.size(), static_cast<qsizetype>(kFieldCount));
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const QJsonObject field = fields[static_cast<qsizetype>(i)].toObject();
    EXPECT_EQ(field[QStringLiteral("startText")].toString().toStdString(), kFieldFacts[i].startText);
    EXPECT_EQ(field[QStringLiteral("quantity")].toString().toStdString(), kFieldFacts[i].quantity);
  }
  // The night hours field lists only the day hours field as its source, matching the derivation
  // tested above.
  EXPECT_EQ(fields[kNightHours].toObject()[QStringLiteral("derivedFrom")].toArray(),
            (QJsonArray{static_cast<int>(kDayHours)}));
  const QJsonArray selectors = facts[QStringLiteral("selectors")].toArray();
  ASSERT_EQ(selectors.size(), static_cast<qsizetype>(kSelectorCount));
  EXPECT_EQ(selectors[kBarrier].toObject()[QStringLiteral("items")].toArray().size(), 2);
  EXPECT_EQ(facts[QStringLiteral("quantities")].toArray().size(),
            static_cast<qsizetype>(kQuantityCount));
  // Seven start-up enable flags, the same width as the masks swept in the selection test.
  EXPECT_EQ(facts[QStringLiteral("startUpEnabled")].toArray().size(), 7);
}

}  // namespace
}  // namespace talbrix
