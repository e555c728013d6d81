#pragma once
// The controls of the main window, each with its form name as objectName,
// its container, rectangle and caption.

#include <array>

#include "talbrix/model/inputs.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace talbrix {

class CaptionFrame;
class OptionSelector;

struct Form1Controls {
  std::array<CaptionFrame*, 9> frames{};  // Frame1 … Frame8, then Frame15
  std::array<QLabel*, 25> labels{};    // Label1 … Label25
  std::array<QLineEdit*, kFieldCount> texts{};  // Text1 … Text21, by Field
  std::array<OptionSelector*, kSelectorCount> combos{};  // Combo1 … Combo7, by Selector
  QPlainTextEdit* text22 = nullptr;    // the help text
  QListWidget* list1 = nullptr;        // the result list
  QPushButton* command1 = nullptr;     // "运行程序"
  QPushButton* command2 = nullptr;     // "生成记录"

  // Controls by what they hold: Input(kDayHours) is the day-hours field,
  // Option(kBarrier) the barrier selector.
  [[nodiscard]] QLineEdit* Input(Field field) const { return texts.at(field); }
  [[nodiscard]] OptionSelector* Option(Selector selector) const { return combos.at(selector); }

  // Controls by their form number, as the layout names them: Text(14) is
  // Text14.
  [[nodiscard]] QLineEdit* Text(int n) const { return texts.at(static_cast<std::size_t>(n - 1)); }
  [[nodiscard]] OptionSelector* Combo(int n) const {
    return combos.at(static_cast<std::size_t>(n - 1));
  }
};

// Creates every control of the window inside `form`: named, placed in
// device-independent pixels, captioned, frame captions in their own font and
// colour, labels beneath
// the fields that overlap them, focus order set. Fields are left empty and
// selectors without items (the window's start-up fills them); neither button
// is a default button. Returns the controls, owned by `form`.
Form1Controls BuildForm1Controls(QWidget* form);

}  // namespace talbrix
