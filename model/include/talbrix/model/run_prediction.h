#pragma once
// A run of the prediction model as a value: the field texts and selected
// indices go in with the state of the last run; the status, the messages in
// the order the window shows them, the new state and the periods that got a
// prediction come out. The window, the command-line tool, the assessment
// tables, the tests and the fuzzers all run the model through this one call.

#include <string>
#include <string_view>
#include <vector>

#include "talbrix/model/inputs.h"
#include "talbrix/model/model_state.h"

namespace talbrix {

enum class MessageIcon { None, Warning };

// A modal message of a run: the window shows it in a box and waits until the
// user has closed it.
struct Message {
  MessageIcon icon = MessageIcon::None;
  std::string title;
  std::string prompt;
};

// The texts of the model's own messages.
inline constexpr std::string_view kValidityStopTitle = "前方高能！";
inline constexpr std::string_view kValidityStopPrompt =
    "PCU取值过大或者过小，导致本程序无法继续进行。本程序即将退出，请核实后再次尝试。";
inline constexpr std::string_view kBusyHourTitle = "恭喜你中奖了！！！";
inline constexpr std::string_view kBusyHourDayPrompt =
    "告诉你一个好消息：由于昼间小时交通量等于 300 辆/h，本模型没法提供预测。";
inline constexpr std::string_view kBusyHourNightPrompt =
    "告诉你一个好消息：由于夜间小时交通量等于 300 辆/h，本模型没法提供预测。";
inline constexpr std::string_view kRefusalTitle = "无法运行";
// Closes the prompt of a refusal: nothing of the last run was changed.
inline constexpr std::string_view kRefusalClosing = "本次运行未进行，原有结果保持不变。";

enum class RunStatus {
  Completed,  // every step ran
  Stopped,    // the validity stop: a class volume or speed is not above 0
  Refused,    // a field is not a number or an expression has no value
};

struct RunResult {
  RunStatus status = RunStatus::Refused;
  // Refused: why, naming the field or the inputs responsible (the message's
  // prompt without kRefusalClosing). Empty otherwise.
  std::string refusal;
  // In the order the window shows them. Refused: one warning (kRefusalTitle,
  // the refusal and kRefusalClosing). Stopped: the validity stop's warning.
  // Completed: the 300 veh/h notice of the day, then of the night, for each
  // period that carried exactly 300 veh/h; none otherwise.
  std::vector<Message> messages;
  // The state after the run. Refused: the state given, unchanged. Stopped:
  // as the run left it at the stop. Completed: every value the run assigned;
  // quantities the run does not assign keep their values.
  ModelState state;
  // Completed and the period's hourly traffic was not exactly 300 veh/h: the
  // period's level is a prediction. A period without one holds a level made
  // with a kept distance attenuation, which no report may show as a result.
  bool dayPredicted = false;
  bool nightPredicted = false;

  [[nodiscard]] bool Predicted(Period period) const noexcept {
    return period == Period::Day ? dayPredicted : nightPredicted;
  }
};

// Runs the model once from `before`, as a press of the run button does, and
// returns what it came to. Pure: reads only its arguments.
//
// A field text that ParseSingle cannot convert, or an expression the run
// would evaluate without a defined value (a zero divisor, the logarithm of a
// value ≤ 0, a root of a negative value, a stored value beyond the single
// range), refuses the run. Selected indices outside a selector's items count
// as −1. Never throws of its own accord.
RunResult RunPrediction(const ModelState& before, const FieldTexts& fields,
                        const SelectedIndices& selected);

}  // namespace talbrix
