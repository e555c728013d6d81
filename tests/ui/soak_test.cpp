// A soak of the main window: thousands of random user actions (typing,
// deleting, pasting, picking options, pressing both buttons with the mouse
// and the keyboard) on one window after another, with the whole window
// compared after every action against a model of what it must show. The
// model follows the field rules as the user's actions set them off; it takes
// the derived texts from DerivedNightHours and DerivedPropagationDistance and
// the outcome of a run from the model's own RunPrediction on the texts and
// selections it expects.
//
// TALBRIX_SOAK_SEED and TALBRIX_SOAK_ACTIONS replace the fixed seed and the
// number of actions; a failure prints the seed, the action's number and the
// actions that led to it.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "form1_fixture.h"
#include "talbrix/model/inputs.h"
#include "talbrix/model/model_state.h"
#include "talbrix/model/numeric.h"
#include "talbrix/report/result_list.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix::testing {
namespace {

constexpr std::uint32_t kDefaultSeed = 20250611;
// About 2 s in an optimised build and 6 to 10 s with the address and undefined
// behaviour sanitizers: both builds can run the same actions.
constexpr int kDefaultActions = 5000;

// A check of the coverage of outcomes makes sense only for a long soak.
constexpr int kActionsForCoverage = 1000;

// The character GBK cannot hold, which a record writes as "?".
const QString kNotInGbk = QStringLiteral("한");

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  return (end != nullptr && *end == '\0') ? value : fallback;
}

template <std::size_t N>
std::vector<QString> Items(const std::array<std::string_view, N>& items) {
  std::vector<QString> texts;
  texts.reserve(N);
  for (std::string_view item : items) texts.push_back(FromUtf8(item));
  return texts;
}

// ---------------------------------------------------------------------------
// The model of the window.

struct SelectorModel {
  std::vector<QString> items;
  int current = 0;     // QComboBox::currentIndex(): the last item selected
  bool typed = false;  // typed into since the last selection
  QString text;        // the text box
  [[nodiscard]] int Selected() const { return typed ? -1 : current; }
};

struct WindowModel {
  std::array<QString, 22> text;           // [n] is Text n; [9] and [16] are derived
  std::array<SelectorModel, 8> combo;     // [n] is Combo n; [0] unused
  // The enabled states that the selectors' rules set.
  bool text17 = false, text18 = false, text19 = false, text20 = false;
  bool combo3 = false, combo4 = false, combo5 = false;
  ModelState state{};
  ResultList list;

  // As the window's start-up leaves it.
  void Reset() {
    const FieldTexts start = StartTexts();
    for (std::size_t i = 0; i < kFieldCount; ++i) text.at(i + 1) = FromUtf8(start.at(i));
    text[0].clear();
    combo[1].items = Items(kSurfaceItems);
    combo[2].items = Items(kGradientItems);
    combo[3].items = Items(kHouseRowsItems);
    combo[4].items = Items(kHouseCoverItems);
    combo[5].items = Items(kZoneItems);
    combo[6].items = Items(kGroundItems);
    combo[7].items = Items(kBarrierItems);
    for (int n = 1; n <= 7; ++n) {
      combo.at(n).current = 0;
      combo.at(n).typed = false;
      combo.at(n).text = combo.at(n).items.front();
    }
    text17 = text18 = text19 = text20 = false;
    combo3 = combo4 = combo5 = false;
    state = ModelState{};
    list.clear();
  }

  [[nodiscard]] QString NightHours() const {
    return FromUtf8(DerivedNightHours(Utf8(text[8])));
  }
  [[nodiscard]] QString PropagationDistance() const {
    return FromUtf8(DerivedPropagationDistance(Utf8(text[14]), Utf8(text[15])));
  }

  // An item of Combo n became the selected one: the selector shows it and
  // the selector's rule runs.
  void Select(int n, int index) {
    SelectorModel& selector = combo.at(n);
    selector.current = index;
    selector.typed = false;
    selector.text = selector.items.at(static_cast<std::size_t>(index));
    switch (n) {
      case 3:
        combo4 = index != 0;
        break;
      case 5:
        ZoneDecides(index);
        break;
      case 6:
        if (index == 0 || index == 1) text17 = index == 1;
        break;
      case 7:
        if (index == 0) {
          text18 = combo3 = combo4 = combo5 = text19 = text20 = false;
        } else if (index == 1) {
          text18 = combo3 = combo4 = combo5 = true;
          ZoneDecides(combo[5].Selected());
        }
        break;
      default:
        break;
    }
  }

  void ZoneDecides(int zone) {
    if (zone == 0 || zone == 1) text19 = text20 = zone == 1;
  }

  // Whether the control of this form name must be enabled.
  [[nodiscard]] bool Enabled(const QString& name) const {
    static const std::map<QString, bool WindowModel::*> governed = {
        {QStringLiteral("Text17"), &WindowModel::text17},
        {QStringLiteral("Text18"), &WindowModel::text18},
        {QStringLiteral("Text19"), &WindowModel::text19},
        {QStringLiteral("Text20"), &WindowModel::text20},
        {QStringLiteral("Combo3"), &WindowModel::combo3},
        {QStringLiteral("Combo4"), &WindowModel::combo4},
        {QStringLiteral("Combo5"), &WindowModel::combo5},
    };
    if (name == QStringLiteral("Text9") || name == QStringLiteral("Text16")) return false;
    const auto found = governed.find(name);
    return found == governed.end() || this->*(found->second);
  }
};

// A field or selector the user edits.
struct Target {
  bool combo = false;
  int n = 0;
  [[nodiscard]] QString Name() const {
    return (combo ? QStringLiteral("Combo") : QStringLiteral("Text")) + QString::number(n);
  }
};

// ---------------------------------------------------------------------------
// Random choices, reproducible from the seed on every platform.

class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T>
  const T& Pick(const std::vector<T>& values) {
    return values.at(static_cast<std::size_t>(Below(static_cast<int>(values.size()))));
  }

 private:
  std::mt19937 engine_;
};

// What a user might type: mostly the makings of numbers, and letters, blanks,
// Chinese characters and one character that GBK cannot hold. The letters
// cannot spell "nan" or "inf", so such a word in a record comes from a number.
const std::vector<QString>& TypedCharacters() {
  static const std::vector<QString> characters = [] {
    std::vector<QString> list;
    for (const char* group : {"0123456789", "0123456789", "0123456789", "..--+eE", "abchx  "}) {
      for (const char* c = group; *c != '\0'; ++c) list.push_back(QString(QChar::fromLatin1(*c)));
    }
    for (QChar c : QStringLiteral("路面区地噪声车道衰减十六米")) list.push_back(QString(c));
    list.push_back(kNotInGbk);
    return list;
  }();
  return characters;
}

QString RandomText(Dice& dice, int minLength, int maxLength) {
  QString text;
  const int length = dice.Between(minLength, maxLength);
  for (int i = 0; i < length; ++i) text += dice.Pick(TypedCharacters());
  return text;
}

QString Decimal(double value, int decimals) { return QString::number(value, 'f', decimals); }

// A number an engineer might type into field n, mostly one a run accepts.
QString PlausibleNumber(int n, Dice& dice) {
  const auto real = [&dice](int lowTenths, int highTenths, int decimals) {
    return Decimal(dice.Between(lowTenths, highTenths) / 10.0, decimals);
  };
  switch (n) {
    case 1:
    case 2:
    case 3:
      return Decimal(dice.Between(5, 90) / 100.0, 2);
    case 4:
    case 5:
    case 6:
      return dice.Pick(std::vector<QString>{"1", "1.5", "2", "2.5", "3", "4"});
    case 7:
      return QString::number(dice.Between(500, 30000));
    case 8:
      return real(80, 200, dice.Below(2));
    case 10:
      return QString::number(dice.Between(1, 9));
    case 11:
      return QString::number(dice.Between(1, 5));
    case 12:
      return dice.Pick(std::vector<QString>{"2", "4", "6", "8"});
    case 13:
      return dice.Pick(std::vector<QString>{"60", "80", "100", "120"});
    case 14:
      return real(10, 300, 1);
    case 15:
      return real(50, 800, 1);
    case 17:
      return real(5, 100, 1);
    case 18:
      return real(0, 500, 1);
    case 19:
      return real(5, 2000, 1);
    case 20:
      return real(1, 300, 1);
    case 21:
      return QString::number(dice.Between(10, 180));
    default:
      return QStringLiteral("1");
  }
}

// Texts at the edges of what the conversions read.
const std::vector<QString>& EdgeTexts() {
  static const std::vector<QString> texts = {
      "0",     "-1",    "-0.5",  "1e3",  "1e40",     "-1e40",  "1e-40", "1e400", ".5",
      "5.",    "+2",    " 7",    "7 ",   "1,5",      "0x10",   "nan",   "inf",   "-inf",
      "NaN",   "Infinity", "1e", "--1",  "3.4e38",   "300",    "abc",   "十六",  "１６",
      "12h",   "0.0",   "-0",    "1e-5", "99999999", "24",     "25"};
  return texts;
}

// Field texts that lead to runs of a known kind; the soak types them in.
struct Preset {
  const char* name;
  std::vector<std::pair<int, QString>> fields;
};

const std::vector<Preset>& Presets() {
  static const std::vector<Preset> presets = {
      {"the defaults", {}},  // the start-up texts everywhere
      {"300 veh/h by day", {{7, "780"}, {8, "1"}, {10, "1"}, {11, "1"}}},
      {"no large vehicles: the validity stop", {{3, "0"}}},
      {"a busy road", {{7, "60000"}, {12, "4"}, {13, "120"}}},
  };
  return presets;
}

// ---------------------------------------------------------------------------

class WindowSoak : public Form1Test {
 protected:
  void SetUp() override {
    Form1Test::SetUp();
    ASSERT_TRUE(folder_.isValid());
    model_.Reset();
  }

  // The real program would have ended: a new window, as a new start.
  void StartFreshWindow() {
    OpenWindow();
    if (HasFatalFailure()) return;
    model_.Reset();
    ++windows_;
  }

  [[nodiscard]] QWidget* Widget(const Target& target) const {
    return target.combo ? static_cast<QWidget*>(Combo(target.n))
                        : static_cast<QWidget*>(Text(target.n));
  }
  QString& ModelText(const Target& target) {
    return target.combo ? model_.combo.at(target.n).text : model_.text.at(target.n);
  }
  // The user changed the text of `target` by hand.
  void Edited(const Target& target, const QString& text) {
    ModelText(target) = text;
    if (target.combo) model_.combo.at(target.n).typed = true;
  }

  // Every field and selector the model says the user can edit now.
  [[nodiscard]] std::vector<Target> EditableTargets() const {
    std::vector<Target> targets;
    for (int n = 1; n <= 21; ++n) {
      const Target target{false, n};
      // Fields twice: they are most of what a user types into.
      if (model_.Enabled(target.Name())) targets.insert(targets.end(), 2, target);
    }
    for (int n = 1; n <= 7; ++n) {
      const Target target{true, n};
      if (model_.Enabled(target.Name())) targets.push_back(target);
    }
    return targets;
  }

  // An editable field or selector chosen at random; the three fields that
  // drive the derived texts more often.
  Target PickTarget() {
    std::vector<Target> targets = EditableTargets();
    for (int n : {8, 14, 15}) targets.push_back({false, n});
    return dice_.Pick(targets);
  }

  // Focuses `target` with a click into its text, then puts the cursor at the
  // end with the End key.
  void ClickInto(const Target& target) {
    QWidget* clicked = target.combo ? static_cast<QWidget*>(Combo(target.n)->lineEdit())
                                    : static_cast<QWidget*>(Text(target.n));
    QTest::mouseClick(clicked, Qt::LeftButton, Qt::NoModifier, clicked->rect().center());
    if (FocusedControl() != target.Name()) {
      Problem("a click into " + Utf8(target.Name()) + " left the focus on '" +
              Utf8(FocusedControl()) + "'");
      return;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  }

  static void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }

  void Problem(const std::string& text) { problems_.push_back(text); }

  // ---- actions: each does what a user does and tells the model what must
  // follow. Each returns a line for the log.

  std::string TypeCharacters() {
    const Target target = PickTarget();
    const QString text = RandomText(dice_, 1, 4);
    ClickInto(target);
    Type(text);
    Edited(target, ModelText(target) + text);
    return "type '" + Utf8(text) + "' at the end of " + Utf8(target.Name());
  }

  std::string Backspaces() {
    const Target target = PickTarget();
    const int presses = dice_.Between(1, 3);
    ClickInto(target);
    QString text = ModelText(target);
    bool changed = false;
    for (int i = 0; i < presses; ++i) {
      KeyToFocus(Qt::Key_Backspace);
      if (!text.isEmpty()) {
        text.chop(1);
        changed = true;
      }
    }
    if (changed) Edited(target, text);
    return std::to_string(presses) + " x Backspace in " + Utf8(target.Name());
  }

  std::string SelectAllAndDelete() {
    const Target target = PickTarget();
    const bool backspace = dice_.Chance(50);
    ClickInto(target);
    KeyToFocus(Qt::Key_A, Qt::ControlModifier);
    KeyToFocus(backspace ? Qt::Key_Backspace : Qt::Key_Delete);
    if (!ModelText(target).isEmpty()) Edited(target, QString());
    return std::string("Ctrl+A, ") + (backspace ? "Backspace" : "Delete") + " in " +
           Utf8(target.Name());
  }

  std::string Paste() {
    const Target target = PickTarget();
    QString text = dice_.Chance(50) ? RandomText(dice_, 1, 8) : PlausibleNumber(target.n, dice_);
    const bool replace = dice_.Chance(60);
    // Pasting a text over the same text is no edit worth modelling.
    if (replace && text == ModelText(target)) text += QStringLiteral("0");
    QGuiApplication::clipboard()->setText(text);
    ClickInto(target);
    if (replace) KeyToFocus(Qt::Key_A, Qt::ControlModifier);
    KeyToFocus(Qt::Key_V, Qt::ControlModifier);
    Edited(target, replace ? text : ModelText(target) + text);
    return std::string(replace ? "paste over " : "paste at the end of ") + Utf8(target.Name()) +
           ": '" + Utf8(text) + "'";
  }

  // Ctrl+A, then typing over the selection.
  std::string Retype(const Target& target, const QString& text) {
    ClickInto(target);
    KeyToFocus(Qt::Key_A, Qt::ControlModifier);
    Type(text);
    Edited(target, text);
    return "retype " + Utf8(target.Name()) + " as '" + Utf8(text) + "'";
  }

  std::string RetypeNumber() {
    const Target target = PickTarget();
    if (target.combo) {
      // An item's exact text, or any text; neither selects an item.
      const SelectorModel& selector = model_.combo.at(target.n);
      return Retype(target, dice_.Chance(60) ? dice_.Pick(selector.items) : RandomText(dice_, 1, 6));
    }
    if (dice_.Chance(15)) return Retype(target, dice_.Pick(EdgeTexts()));
    if (dice_.Chance(15)) return Retype(target, FromUtf8(StartTexts().at(target.n - 1)));
    return Retype(target, PlausibleNumber(target.n, dice_));
  }

  // Types the fields of a preset, the start-up texts elsewhere, into every
  // enabled field whose text differs; runs the model half of the time.
  std::string TypePreset() {
    const Preset& preset = dice_.Pick(Presets());
    const FieldTexts start = StartTexts();
    std::map<int, QString> fields;
    for (int n = 1; n <= 21; ++n) {
      if (n != 9 && n != 16) fields[n] = FromUtf8(start.at(n - 1));
    }
    for (const auto& [n, text] : preset.fields) fields[n] = text;
    int typed = 0;
    for (const auto& [n, text] : fields) {
      const Target target{false, n};
      if (!model_.Enabled(target.Name())) continue;
      if (ModelText(target) != text) {
        Retype(target, text);
        ++typed;
      }
    }
    std::string log = std::string("type the preset '") + preset.name + "' (" +
                      std::to_string(typed) + " fields)";
    if (dice_.Chance(50)) log += ", then " + PressRun();
    return log;
  }

  [[nodiscard]] std::vector<int> EnabledSelectors() const {
    std::vector<int> selectors;
    for (int n = 1; n <= 7; ++n) {
      if (model_.Enabled(QStringLiteral("Combo") + QString::number(n))) selectors.push_back(n);
    }
    return selectors;
  }

  // Up or Down in a closed selector: the next item in that direction; at
  // the end of the list nothing, unless the user typed, when the item the
  // selector last showed is selected again.
  std::string ArrowKeys() {
    const int n = dice_.Pick(EnabledSelectors());
    const int presses = dice_.Between(1, 3);
    ClickInto({true, n});
    std::string log = "arrow keys in Combo" + std::to_string(n) + ":";
    for (int i = 0; i < presses; ++i) {
      const bool down = dice_.Chance(50);
      KeyToFocus(down ? Qt::Key_Down : Qt::Key_Up);
      const SelectorModel& selector = model_.combo.at(n);
      const int next = selector.current + (down ? 1 : -1);
      if (next >= 0 && next < static_cast<int>(selector.items.size())) {
        model_.Select(n, next);
      } else if (selector.typed) {
        model_.Select(n, selector.current);
      }
      log += down ? " Down" : " Up";
      // A rule may have just disabled the selector that has the focus.
      if (!model_.Enabled(QStringLiteral("Combo") + QString::number(n))) break;
    }
    return log;
  }

  std::string SelectFromCode() {
    const int n = dice_.Pick(EnabledSelectors());
    const int index = dice_.Below(static_cast<int>(model_.combo.at(n).items.size()));
    Combo(n)->selectItem(index);
    model_.Select(n, index);
    return "selectItem(" + std::to_string(index) + ") on Combo" + std::to_string(n);
  }

  std::string PickFromPopup() {
    const int n = dice_.Pick(EnabledSelectors());
    const int index = dice_.Below(static_cast<int>(model_.combo.at(n).items.size()));
    PickWithMouse(Combo(n), index);
    if (HasFatalFailure()) Problem("the drop-down list of Combo" + std::to_string(n) + " failed");
    model_.Select(n, index);
    return "pick item " + std::to_string(index) + " of Combo" + std::to_string(n) +
           " with the mouse";
  }

  // Return, Enter or Tab in a field or selector: nothing of the window's own.
  std::string HarmlessKey() {
    const Target target = PickTarget();
    const std::vector<Qt::Key> keys = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab};
    const Qt::Key key = dice_.Pick(keys);
    ClickInto(target);
    KeyToFocus(key);
    return "key " + std::to_string(static_cast<int>(key)) + " in " + Utf8(target.Name());
  }

  std::string ClickDisabledControl() {
    std::vector<Target> disabled;
    for (int n = 1; n <= 21; ++n) {
      if (!model_.Enabled(QStringLiteral("Text") + QString::number(n))) disabled.push_back({false, n});
    }
    for (int n = 1; n <= 7; ++n) {
      if (!model_.Enabled(QStringLiteral("Combo") + QString::number(n))) disabled.push_back({true, n});
    }
    const Target target = dice_.Pick(disabled);
    const QString focusBefore = FocusedControl();
    QWidget* widget = Widget(target);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    if (FocusedControl() != focusBefore) {
      Problem("a click on the disabled " + Utf8(target.Name()) + " moved the focus to " +
              Utf8(FocusedControl()));
    }
    return "click the disabled " + Utf8(target.Name());
  }

  // Presses `button` with the mouse or, about one press in three, with the
  // space bar, Return or the keypad's Enter on the focused button; says how.
  std::string PressButton(QPushButton* button) {
    if (!dice_.Chance(30)) {
      QTest::mouseClick(button, Qt::LeftButton);
      return "the mouse";
    }
    struct Key {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char* name;
    };
    static const std::vector<Key> keys = {{Qt::Key_Space, Qt::NoModifier, "the space bar"},
                                          {Qt::Key_Return, Qt::NoModifier, "Return"},
                                          {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"}};
    const Key& key = dice_.Pick(keys);
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, key.key, key.modifiers);
    return key.name;
  }

  // What a user does after a refusal: switches on the option of each field
  // that holds no number, if it is off, and types a number into the field.
  std::string CorrectFields() {
    int corrected = 0;
    for (int n = 1; n <= 21; ++n) {
      if (n == 9 || n == 16 || ParseSingle(Utf8(model_.text.at(n))).ok()) continue;
      const Target target{false, n};
      if (!model_.Enabled(target.Name())) {
        std::vector<int> switches;  // selectors to set to their second item
        if (n == 17) switches = {6};
        if (n == 18) switches = {7};
        if (n == 19 || n == 20) switches = {7, 5};
        for (int selector : switches) {
          Combo(selector)->selectItem(1);
          model_.Select(selector, 1);
        }
      }
      if (!model_.Enabled(target.Name())) {
        Problem("cannot switch on " + Utf8(target.Name()) + " to correct it");
        continue;
      }
      Retype(target, PlausibleNumber(n, dice_));
      ++corrected;
    }
    return "correct " + std::to_string(corrected) + " fields, then ";
  }

  std::string PressRun() {
    const std::string before = dice_.Chance(60) ? CorrectFields() : std::string();
    // What the run must do, on the texts and selections the model expects.
    std::array<std::string, kFieldCount> texts;
    for (int n = 1; n <= 21; ++n) {
      texts.at(n - 1) = n == 9    ? Utf8(model_.NightHours())
                        : n == 16 ? Utf8(model_.PropagationDistance())
                                  : Utf8(model_.text.at(n));
    }
    FieldTexts fields{};
    for (std::size_t i = 0; i < kFieldCount; ++i) fields.at(i) = texts.at(i);
    SelectedIndices selected{};
    for (std::size_t i = 0; i < kSelectorCount; ++i) selected.at(i) = model_.combo.at(i + 1).Selected();
    if (std::find(selected.begin(), selected.end(), -1) != selected.end()) ++runsWithTypedSelector_;

    // The window shows a refused run's box over the list as it was; any
    // other run empties the list before its boxes.
    const RunResult run = RunPrediction(model_.state, fields, selected);
    const RunStatus status = run.status;
    const std::vector<Message>& expectedMessages = run.messages;
    const std::vector<int> expectedRows(
        expectedMessages.size(),
        status == RunStatus::Refused ? static_cast<int>(model_.list.size()) : 0);
    const int expectedEnds = status == RunStatus::Stopped ? 1 : 0;
    for (const Message& message : expectedMessages) {
      busyHourBoxes_ += message.title == kBusyHourTitle ? 1 : 0;
    }

    const QStringList linesBefore = ListLines();
    const int endsBefore = endCalls_;
    listRowsWhileMessageOpen_.clear();
    const std::string how = PressButton(Command1());

    const std::vector<Message> shown = TakeMessages();
    if (shown.size() != expectedMessages.size()) {
      Problem("the run showed " + std::to_string(shown.size()) + " messages, expected " +
              std::to_string(expectedMessages.size()));
    } else {
      for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].icon != expectedMessages[i].icon || shown[i].title != expectedMessages[i].title ||
            shown[i].prompt != expectedMessages[i].prompt) {
          Problem("message " + std::to_string(i) + " was '" + shown[i].title + " / " +
                  shown[i].prompt + "', expected '" + expectedMessages[i].title + " / " +
                  expectedMessages[i].prompt + "'");
        }
      }
    }
    if (listRowsWhileMessageOpen_ != expectedRows) Problem("List1's rows while a box was open differ");
    if (endCalls_ - endsBefore != expectedEnds) {
      Problem("the end operation ran " + std::to_string(endCalls_ - endsBefore) + " times, expected " +
              std::to_string(expectedEnds));
    }
    std::string outcome;
    switch (status) {
      case RunStatus::Completed:
        outcome = "completed";
        ++completedRuns_;
        if (List1()->count() != 44) Problem("a completed run left " + std::to_string(List1()->count()) + " lines");
        break;
      case RunStatus::Refused:
        outcome = "refused";
        ++refusedRuns_;
        if (ListLines() != linesBefore) Problem("a refused run changed List1");
        break;
      case RunStatus::Stopped:
        outcome = "validity stop";
        ++stoppedRuns_;
        if (List1()->count() != 0) Problem("the validity stop left lines in List1");
        if (endCalls_ == endsBefore) Problem("the validity stop did not end the program");
        needFreshWindow_ = true;
        break;
    }
    // A refused run changes nothing; any other adopts the run's state, and
    // only a completed run fills the list.
    if (status != RunStatus::Refused) {
      model_.state = run.state;
      model_.list = status == RunStatus::Completed ? BuildResultList(run.state) : ResultList{};
    }
    return before + "press Command1 with " + how +
           ": " + outcome;
  }

  // The bytes that the record files in the working folder gained since the
  // last call.
  QByteArray NewRecordBytes() {
    QByteArray added;
    const QDir folder(folder_.path());
    for (const QString& name : folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
      QFile file(folder.filePath(name));
      if (!file.open(QIODevice::ReadOnly)) {
        Problem("cannot read the record file " + Utf8(name));
        continue;
      }
      qint64& consumed = recordBytesRead_[name];
      if (!file.seek(consumed)) continue;
      const QByteArray bytes = file.readAll();
      consumed += bytes.size();
      added += bytes;
    }
    return added;
  }

  std::string PressRecord() {
    const std::string how = PressButton(Command2());
    ++records_;
    const QByteArray added = NewRecordBytes();
    const qsizetype expectedLines = 15 + static_cast<qsizetype>(model_.list.size());
    if (added.count("\r\n") != expectedLines) {
      Problem("the record has " + std::to_string(added.count("\r\n")) + " lines, expected " +
              std::to_string(expectedLines));
    }
    const QByteArray lower = added.toLower();
    if (lower.contains("nan") || lower.contains("inf")) Problem("the record holds nan or inf");

    const bool replaced = model_.combo[1].text.contains(kNotInGbk) ||
                          model_.combo[2].text.contains(kNotInGbk);
    const std::vector<Message> shown = TakeMessages();
    if (!replaced && !shown.empty()) {
      Problem("the record button showed '" + shown.front().title + " / " + shown.front().prompt + "'");
    }
    if (replaced) {
      if (shown.size() != 1 || shown.front().title != "生成记录" ||
          shown.front().icon != MessageIcon::None ||
          FromUtf8(shown.front().prompt).count(kNotInGbk) != 1) {
        Problem("the record button did not name the character written as '?' exactly once");
      }
    }
    return "press Command2 with " + how +
           (replaced ? " (a character written as ?)" : "");
  }

  // ---- the checks after every action

  void CheckWindow() {
    const Form1Controls& controls = window_->controls();
    for (int n = 1; n <= 21; ++n) {
      const QString expected = n == 9    ? model_.NightHours()
                               : n == 16 ? model_.PropagationDistance()
                                         : model_.text.at(n);
      if (Text(n)->text() != expected) {
        Problem("Text" + std::to_string(n) + " shows '" + Utf8(Text(n)->text()) + "', expected '" +
                Utf8(expected) + "'");
      }
    }
    for (int n = 1; n <= 7; ++n) {
      const SelectorModel& expected = model_.combo.at(n);
      OptionSelector* selector = Combo(n);
      const std::string name = "Combo" + std::to_string(n);
      if (selector->selectedIndex() != expected.Selected()) {
        Problem(name + " selects " + std::to_string(selector->selectedIndex()) + ", expected " +
                std::to_string(expected.Selected()));
      }
      if (selector->currentIndex() != expected.current) {
        Problem(name + "'s current index is " + std::to_string(selector->currentIndex()) +
                ", expected " + std::to_string(expected.current));
      }
      if (selector->currentText() != expected.text) {
        Problem(name + " shows '" + Utf8(selector->currentText()) + "', expected '" +
                Utf8(expected.text) + "'");
      }
      bool sameItems = selector->count() == static_cast<int>(expected.items.size());
      for (int i = 0; sameItems && i < selector->count(); ++i) {
        sameItems = selector->itemText(i) == expected.items.at(static_cast<std::size_t>(i));
      }
      if (!sameItems) Problem(name + "'s items changed");
    }
    for (std::size_t i = 0; i < kGoverned.size(); ++i) {
      ++(model_.Enabled(kGoverned.at(i)) ? seenOn_ : seenOff_).at(i);
    }
    std::vector<QWidget*> all = {controls.list1, controls.command1, controls.command2, controls.text22};
    for (QLineEdit* field : controls.texts) all.push_back(field);
    for (OptionSelector* selector : controls.combos) all.push_back(selector);
    for (QWidget* control : all) {
      const QString name = control->objectName();
      if (control->isEnabled() != model_.Enabled(name)) {
        Problem(Utf8(name) + " is " + (control->isEnabled() ? "enabled" : "disabled") +
                ", expected the opposite");
      }
    }

    const QStringList lines = ListLines();
    if (lines.size() != 0 && lines.size() != 44) {
      Problem("List1 holds " + std::to_string(lines.size()) + " lines");
    }
    QStringList expectedLines;
    for (const std::string& line : model_.list) expectedLines.append(FromUtf8(line));
    if (lines != expectedLines) Problem("List1 differs from the lines of the last complete run");
    if (window_->resultList() != model_.list) Problem("the window's ResultList differs");
    for (const QString& line : lines) {
      if (line.contains(QStringLiteral("nan"), Qt::CaseInsensitive) ||
          line.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) {
        Problem("a list line holds nan or inf: " + Utf8(line));
        break;
      }
    }
    // Bit for bit, so that a NaN or a signed zero counts as well.
    for (const QuantityInfo& quantity : kQuantities) {
      const float shown = window_->modelState().*quantity.member;
      const float expected = model_.state.*quantity.member;
      if (std::bit_cast<std::uint32_t>(shown) != std::bit_cast<std::uint32_t>(expected)) {
        Problem("ModelState." + std::string(quantity.name) + " is " + std::to_string(shown) +
                ", expected " + std::to_string(expected));
        break;
      }
    }
    if (!messages_.empty()) Problem("an unexpected message: " + messages_.front().title);
    if (QApplication::activeModalWidget() != nullptr) Problem("a modal widget is open");
    if (QApplication::activePopupWidget() != nullptr) Problem("a popup is still open");
  }

  std::string DoOneAction() {
    // Weights out of 1000.
    const int roll = dice_.Below(1000);
    if (roll < 170) return TypeCharacters();
    if (roll < 240) return Backspaces();
    if (roll < 290) return SelectAllAndDelete();
    if (roll < 350) return Paste();
    if (roll < 560) return RetypeNumber();
    if (roll < 580) return TypePreset();
    if (roll < 700) return ArrowKeys();
    if (roll < 760) return SelectFromCode();
    if (roll < 775) return PickFromPopup();
    if (roll < 895) return PressRun();
    if (roll < 935) return PressRecord();
    if (roll < 970) return HarmlessKey();
    return ClickDisabledControl();
  }

  WorkingFolder folder_;
  WindowModel model_;
  Dice dice_{kDefaultSeed};
  std::vector<std::string> problems_;
  std::map<QString, qint64> recordBytesRead_;
  bool needFreshWindow_ = false;
  int windows_ = 1;
  int completedRuns_ = 0, refusedRuns_ = 0, stoppedRuns_ = 0, records_ = 0;
  int runsWithTypedSelector_ = 0;
  int busyHourBoxes_ = 0;  // the 300 veh/h boxes the runs showed
  // How often each control the selectors govern was checked on and off.
  const std::array<QString, 7> kGoverned = {"Text17", "Text18", "Text19", "Text20",
                                            "Combo3", "Combo4", "Combo5"};
  std::array<int, 7> seenOn_{}, seenOff_{};
};

TEST_F(WindowSoak, StaysConsistentThroughThousandsOfRandomUserActions) {
  const auto seed = static_cast<std::uint32_t>(EnvironmentNumber("TALBRIX_SOAK_SEED", kDefaultSeed));
  const auto actions = static_cast<int>(EnvironmentNumber("TALBRIX_SOAK_ACTIONS", kDefaultActions));
  dice_ = Dice(seed);
  std::cout << "[   soak   ] seed " << seed << ", " << actions << " actions" << std::endl;
  RecordProperty("seed", std::to_string(seed));
  RecordProperty("actions", std::to_string(actions));

  QElapsedTimer clock;
  clock.start();
  CheckWindow();
  ASSERT_TRUE(problems_.empty()) << "after start-up: " << problems_.front();

  std::deque<std::string> recent;
  for (int action = 1; action <= actions; ++action) {
    const std::string done = DoOneAction();
    recent.push_back(std::to_string(action) + ": " + done);
    if (recent.size() > 25) recent.pop_front();
    if (!HasFatalFailure()) CheckWindow();
    if (problems_.empty() && needFreshWindow_) {
      needFreshWindow_ = false;
      StartFreshWindow();
      if (!HasFatalFailure()) CheckWindow();
      recent.push_back("   a fresh window after the validity stop");
    }
    if (!problems_.empty() || HasFatalFailure()) {
      std::ostringstream report;
      report << "seed " << seed << ", action " << action << " of " << actions << ":\n";
      for (const std::string& problem : problems_) report << "  - " << problem << "\n";
      report << "the last actions:\n";
      for (const std::string& line : recent) report << "  " << line << "\n";
      ADD_FAILURE() << report.str();
      return;
    }
  }
  const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
  std::cout << "[   soak   ] " << actions << " actions in " << seconds << " s on " << windows_
            << " windows: runs " << completedRuns_ << " completed, " << refusedRuns_
            << " refused, " << stoppedRuns_ << " validity stops (" << runsWithTypedSelector_
            << " with a typed selector), " << busyHourBoxes_ << " boxes of 300 veh/h; "
            << records_ << " records" << std::endl;
  std::cout << "[   soak   ] checks with the control on / off:";
  for (std::size_t i = 0; i < kGoverned.size(); ++i) {
    std::cout << " " << Utf8(kGoverned.at(i)) << " " << seenOn_.at(i) << "/" << seenOff_.at(i);
  }
  std::cout << std::endl;
  RecordProperty("seconds", std::to_string(seconds));
  if (actions >= kActionsForCoverage) {
    EXPECT_GT(completedRuns_, 0);
    EXPECT_GT(refusedRuns_, 0);
    EXPECT_GT(stoppedRuns_, 0);
    EXPECT_GT(records_, 0);
    EXPECT_GT(runsWithTypedSelector_, 0);
    EXPECT_GT(busyHourBoxes_, 0);
    for (std::size_t i = 0; i < kGoverned.size(); ++i) {
      EXPECT_GT(seenOn_.at(i), 0) << Utf8(kGoverned.at(i)) << " was never on";
      EXPECT_GT(seenOff_.at(i), 0) << Utf8(kGoverned.at(i)) << " was never off";
    }
  }
}

}  // namespace
}  // namespace talbrix::testing
