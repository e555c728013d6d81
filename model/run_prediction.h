#pragma once
// A run of the prediction model: reads the field texts into ModelState,
// computes volumes, speeds, levels and corrections in their fixed order, and
// reports through operations the caller supplies, so the window, the
// command-line tool and the tests all drive the same code.

#include <functional>
#include <string>

#include "inputs.h"
#include "model_state.h"

namespace talbrix {

enum class MessageIcon { None, Warning };

// A modal message: the caller shows it and returns once the user closed it.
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

struct RunOperations {
  std::function<void()> emptyList;                   // the list shows no line
  std::function<void(const ModelState&)> fillList;   // append the result lines
  std::function<void(const Message&)> showMessage;   // modal; returns when closed
  std::function<void()> endApplication;              // after the validity stop
};

enum class RunStatus {
  Completed,  // every step ran; the list was filled
  Stopped,    // the validity stop: its message, then endApplication
  Refused,    // a field is not a number or an expression has no value
};

// Runs the model once on `state`, as a press of the run button does.
//
// A run is first evaluated on a scratch copy. If a field text is not a number
// (ParseSingle fails) or an expression the run would evaluate has no defined
// value (a zero divisor, the logarithm of a value ≤ 0, a root of a negative
// value, a stored value beyond the single range), the run is Refused: one
// warning message names the field or the inputs responsible and why, and
// neither `state` nor the list is touched (emptyList and fillList are not
// called).
//
// Otherwise it calls emptyList, shows the 300 veh/h messages that apply (day
// first), and then either stops — the validity stop's warning, `state` as the
// run left it at the stop, endApplication, no fillList — or completes:
// `state` takes every value the run assigned (quantities the run does not
// assign keep their values) and fillList is called once with it.
//
// Operations left empty are skipped. Never throws of its own accord.
RunStatus RunPrediction(ModelState& state, const FieldTexts& fields,
                        const SelectedIndices& selected,
                        const RunOperations& operations);

}  // namespace talbrix
