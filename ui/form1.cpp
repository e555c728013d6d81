#include "talbrix/ui/form1.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "message_box.h"
#include "talbrix/calculator/layout.h"
#include "talbrix/calculator/rules.h"
#include "talbrix/model/numeric.h"
#include "talbrix/record/save_record.h"
#include "talbrix/ui/option_selector.h"
#include "twips.h"
#include "window_fonts.h"

// The icon lives in this library's resources; a static library must
// register them itself. Outside the namespace, as Q_INIT_RESOURCE requires.
static void RegisterIconResource() { Q_INIT_RESOURCE(talbrix); }

namespace talbrix {
namespace {

constexpr QSize kClientSize = ToPixels({0, 0, calculator::kClientWidth, calculator::kClientHeight}).size();  // 1033 × 583

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void AppendItems(OptionSelector* selector, std::span<const std::string_view> items) {
  for (std::string_view item : items) selector->addItem(Utf8(item));
}

double LeadingNumberOf(const QLineEdit* field) {
  return LeadingNumber(field->text().toStdString());
}

}  // namespace

Form1::Form1(WindowOperations operations, QWidget* parent)
    : QWidget(parent), operations_(std::move(operations)) {
  if (!operations_.showMessage) {
    operations_.showMessage = [this](const Message& message) { ShowMessageBox(this, message); };
  }
  if (!operations_.endApplication) {
    operations_.endApplication = [] { QCoreApplication::exit(0); };
  }
  RegisterIconResource();
  InstallFontSubstitutions();

  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(Utf8(calculator::kWindowCaption));
  setWindowIcon(QIcon(QStringLiteral(":/talbrix.png")));
  // A title bar with the close box only; CustomizeWindowHint drops the rest.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFont(WindowFont());
  setFixedSize(kClientSize);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, kClientSize,
                                    screen->availableGeometry()));
  }

  c_ = BuildForm1Controls(this);
  ConnectRules();
  connect(c_.command1, &QPushButton::clicked, this, &Form1::OnCommand1Clicked);
  connect(c_.command2, &QPushButton::clicked, this, &Form1::OnCommand2Clicked);
  LoadDefaults();
  c_.command1->setFocus();
}

SelectedIndices Form1::selectedIndices() const {
  SelectedIndices selected{};
  for (std::size_t i = 0; i < selected.size(); ++i) selected[i] = c_.combos[i]->selectedIndex();
  return selected;
}

FieldTexts Form1::CurrentTexts(std::array<std::string, kFieldCount>& storage) const {
  FieldTexts fields{};
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    storage[i] = c_.texts[i]->text().toStdString();
    fields[i] = storage[i];
  }
  return fields;
}

void Form1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (facesChecked_) return;
  facesChecked_ = true;
  if (HasWindowFaces(operations_.fontInstalled)) return;
  // After the window is on the screen, so that the box stands over it.
  QMetaObject::invokeMethod(this, "SayFacesMissing", Qt::QueuedConnection);
}

void Form1::SayFacesMissing() { operations_.showMessage(MissingFacesMessage()); }

void Form1::ConnectRules() {
  // textChanged, not textEdited: writes from code run the rules as well.
  connect(c_.Input(kDayHours), &QLineEdit::textChanged, this, &Form1::UpdateNightHours);
  connect(c_.Input(kNearLaneDistance), &QLineEdit::textChanged, this,
          &Form1::UpdatePropagationDistance);
  connect(c_.Input(kFarLaneDistance), &QLineEdit::textChanged, this,
          &Form1::UpdatePropagationDistance);
  // ApplyHouseRowsChoice, ApplySoundZoneChoice, ApplyGroundChoice and
  // ApplyBarrierChoice: one rule table for the window and the page.
  for (const Selector selector : {kHouseRows, kZone, kGround, kBarrier}) {
    connect(c_.Option(selector), &OptionSelector::itemSelected, this,
            [this, selector] { ApplySelectionRule(selector); });
  }
}

// The start-up writes go through the same notifications as the user's edits,
// so the rules leave the derived texts and the enabled states. Every text
// and item comes from the model's table of inputs.
void Form1::LoadDefaults() {
  const auto write = [this](Field field, std::string_view text) {
    c_.Input(field)->setText(Utf8(text));
  };
  const auto start = [](Field field) { return kFieldFacts[field].startText; };
  // The shares: the number first, then the same number in the form "0.00".
  for (const Field share : {kSmallShare, kMediumShare, kLargeShare}) {
    write(share, FormatDouble(LeadingNumber(start(share))));
  }
  for (const Field share : {kSmallShare, kMediumShare, kLargeShare}) {
    write(share, FormatFixed2(LeadingNumberOf(c_.Input(share))));
  }
  for (const Field field : {kSmallPcuFactor, kMediumPcuFactor, kLargePcuFactor, kDailyTraffic,
                            kDayHours}) {
    write(field, start(field));
  }
  UpdateNightHours();  // the start-up writes the derived text once more
  c_.Input(kNightHours)->setEnabled(false);
  for (const Field field : {kDayRatio, kNightRatio, kLaneCount, kDesignSpeed}) {
    write(field, start(field));
  }

  // The surface and gradient lists fill in turn, item by item.
  static_assert(kSurfaceItems.size() == kGradientItems.size());
  for (std::size_t i = 0; i < kSurfaceItems.size(); ++i) {
    c_.Option(kSurface)->addItem(Utf8(kSurfaceItems[i]));
    c_.Option(kGradient)->addItem(Utf8(kGradientItems[i]));
  }
  c_.Option(kSurface)->selectItem(0);
  c_.Option(kGradient)->selectItem(0);

  write(kNearLaneDistance, start(kNearLaneDistance));
  write(kFarLaneDistance, start(kFarLaneDistance));
  UpdatePropagationDistance();  // as above
  c_.Input(kPropagationDistance)->setEnabled(false);
  write(kPathHeight, start(kPathHeight));

  AppendItems(c_.Option(kHouseRows), kHouseRowsItems);
  AppendItems(c_.Option(kHouseCover), kHouseCoverItems);
  c_.Option(kHouseRows)->selectItem(0);
  c_.Option(kHouseCover)->selectItem(0);

  for (const Field field : {kTreeBeltWidth, kWavelength, kPathDifference}) {
    write(field, start(field));
  }

  for (const Selector selector : {kZone, kGround, kBarrier}) {
    AppendItems(c_.Option(selector), kSelectorFacts[selector].items);
    c_.Option(selector)->selectItem(0);
  }

  write(kSightAngle, start(kSightAngle));
  c_.text22->setPlainText(Utf8(calculator::HelpText()));
}

void Form1::UpdateDerivedField(const DerivedField& derived) {
  std::array<std::string, kFieldCount> storage;
  FieldTexts fields{};
  for (const Field source : derived.Sources()) {
    storage[source] = c_.Input(source)->text().toStdString();
    fields[source] = storage[source];
  }
  c_.Input(derived.field)->setText(Utf8(DeriveFieldText(derived, fields)));
}

void Form1::UpdateNightHours() { UpdateDerivedField(kDerivedFields[0]); }

void Form1::UpdatePropagationDistance() { UpdateDerivedField(kDerivedFields[1]); }

// The controls a selector rule switches, by calculator::Switched.
std::array<QWidget*, calculator::kSwitchedNames.size()> Form1::SwitchedControls() const {
  return {c_.Input(kPathHeight),   c_.Input(kTreeBeltWidth), c_.Input(kWavelength),
          c_.Input(kPathDifference), c_.Option(kHouseRows),  c_.Option(kHouseCover),
          c_.Option(kZone)};
}

void Form1::ApplySelectionRule(Selector selector) {
  const auto controls = SwitchedControls();
  calculator::EnabledStates states{};
  for (std::size_t i = 0; i < controls.size(); ++i) states[i] = controls[i]->isEnabled();
  states = calculator::AfterSelection(selector, selectedIndices(), states);
  for (std::size_t i = 0; i < controls.size(); ++i) controls[i]->setEnabled(states[i]);
}

// The run as the window shows it: a refused run only says why; otherwise the
// list empties, each message box is shown in turn over the empty list, and
// either the validity stop ends the program or the list fills.
void Form1::OnCommand1Clicked() {
  std::array<std::string, kFieldCount> storage;
  const RunResult run = RunPrediction(state_, CurrentTexts(storage), selectedIndices());
  if (run.status == RunStatus::Refused) {
    for (const Message& message : run.messages) operations_.showMessage(message);
    return;
  }
  results_.clear();
  if (!run.messages.empty()) MirrorResultList();
  state_ = run.state;
  for (const Message& message : run.messages) operations_.showMessage(message);
  if (run.status == RunStatus::Stopped) {
    operations_.endApplication();
    return;  // the program ends: no further step
  }
  results_ = BuildResultList(state_);
  MirrorResultList();
}

void Form1::OnCommand2Clicked() {
  const RecordResult result = SaveRecord(
      state_, {c_.Option(kSurface)->currentText(), c_.Option(kGradient)->currentText()},
      results_, QDir::currentPath(), operations_.recordEnvironment);
  if (const std::optional<Message> box = RecordMessage(result)) operations_.showMessage(*box);
}

void Form1::MirrorResultList() {
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(results_.size()));
  for (const std::string& line : results_) lines.append(QString::fromStdString(line));
  c_.list1->clear();
  c_.list1->addItems(lines);
}

}  // namespace talbrix
