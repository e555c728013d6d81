#include "form1.h"

#include <QCoreApplication>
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
#include <string>
#include <utility>

#include "form1_texts.h"
#include "message_box.h"
#include "numeric.h"
#include "option_selector.h"
#include "save_record.h"
#include "twips.h"
#include "window_fonts.h"

// The icon lives in this library's resources; a static library must
// register them itself. Outside the namespace, as Q_INIT_RESOURCE requires.
static void RegisterIconResource() { Q_INIT_RESOURCE(talbrix); }

namespace talbrix {
namespace {

constexpr QSize kClientSize(15495 / kTwipsPerPixel, 8745 / kTwipsPerPixel);  // 1033 × 583

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <std::size_t N>
void AppendItems(OptionSelector* selector, const std::array<std::string_view, N>& items) {
  for (std::string_view item : items) selector->addItem(Utf8(item));
}

QString HelpText() {
  QString text;
  for (std::string_view note : kHelpNotes) {
    if (!text.isEmpty()) text += QStringLiteral("\r\n\r\n");
    text += Utf8(note);
  }
  return text;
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
  setWindowTitle(Utf8(kWindowCaption));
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
  connect(c_.command1, &QPushButton::clicked, this, &Form1::RunPrediction);
  connect(c_.command2, &QPushButton::clicked, this, &Form1::OnCommand2Clicked);
  LoadDefaults();
  c_.command1->setFocus();
}

SelectedIndices Form1::selectedIndices() const {
  SelectedIndices selected{};
  for (std::size_t i = 0; i < selected.size(); ++i) selected[i] = c_.combos[i]->selectedIndex();
  return selected;
}

void Form1::ConnectRules() {
  // textChanged, not textEdited: writes from code run the rules as well.
  connect(c_.Text(8), &QLineEdit::textChanged, this, &Form1::UpdateNightHours);
  connect(c_.Text(14), &QLineEdit::textChanged, this, &Form1::UpdatePropagationDistance);
  connect(c_.Text(15), &QLineEdit::textChanged, this, &Form1::UpdatePropagationDistance);
  connect(c_.Combo(3), &OptionSelector::itemSelected, this, &Form1::ApplyHouseRowsChoice);
  connect(c_.Combo(5), &OptionSelector::itemSelected, this, &Form1::ApplySoundZoneChoice);
  connect(c_.Combo(6), &OptionSelector::itemSelected, this, &Form1::ApplyGroundChoice);
  connect(c_.Combo(7), &OptionSelector::itemSelected, this, &Form1::ApplyBarrierChoice);
}

// The start-up writes go through the same notifications as the user's edits,
// so the rules leave the derived texts and the enabled states.
void Form1::LoadDefaults() {
  c_.Text(1)->setText(Utf8(FormatDouble(0.7)));
  c_.Text(2)->setText(Utf8(FormatDouble(0.2)));
  c_.Text(3)->setText(Utf8(FormatDouble(0.1)));
  for (int n : {1, 2, 3}) {
    c_.Text(n)->setText(Utf8(FormatFixed2(LeadingNumberOf(c_.Text(n)))));
  }
  c_.Text(4)->setText(QStringLiteral("1"));
  c_.Text(5)->setText(Utf8(FormatDouble(1.5)));
  c_.Text(6)->setText(QStringLiteral("3"));
  c_.Text(7)->setText(QStringLiteral("10000"));
  c_.Text(8)->setText(QStringLiteral("16"));
  UpdateNightHours();  // the start-up writes the derived text once more
  c_.Text(9)->setEnabled(false);
  c_.Text(10)->setText(QStringLiteral("9"));
  c_.Text(11)->setText(QStringLiteral("1"));
  c_.Text(12)->setText(QStringLiteral("6"));
  c_.Text(13)->setText(QStringLiteral("80"));

  for (std::size_t i = 0; i < kSurfaceItems.size(); ++i) {
    c_.Combo(1)->addItem(Utf8(kSurfaceItems[i]));
    c_.Combo(2)->addItem(Utf8(kGradientItems[i]));
  }
  c_.Combo(1)->selectItem(0);
  c_.Combo(2)->selectItem(0);

  c_.Text(14)->setText(QStringLiteral("7.5"));
  c_.Text(15)->setText(QStringLiteral("15"));
  UpdatePropagationDistance();  // as above
  c_.Text(16)->setEnabled(false);
  c_.Text(17)->setText(QStringLiteral("1"));

  AppendItems(c_.Combo(3), kHouseRowsItems);
  AppendItems(c_.Combo(4), kHouseCoverItems);
  c_.Combo(3)->selectItem(0);
  c_.Combo(4)->selectItem(0);

  c_.Text(18)->setText(QStringLiteral("0"));
  c_.Text(19)->setText(QStringLiteral("100"));
  c_.Text(20)->setText(QStringLiteral("10"));

  AppendItems(c_.Combo(5), kZoneItems);
  c_.Combo(5)->selectItem(0);
  AppendItems(c_.Combo(6), kGroundItems);
  c_.Combo(6)->selectItem(0);
  AppendItems(c_.Combo(7), kBarrierItems);
  c_.Combo(7)->selectItem(0);

  c_.Text(21)->setText(QStringLiteral("180"));
  c_.text22->setPlainText(HelpText());
}

void Form1::UpdateNightHours() {
  c_.Text(9)->setText(Utf8(DerivedNightHours(c_.Text(8)->text().toStdString())));
}

void Form1::UpdatePropagationDistance() {
  c_.Text(16)->setText(Utf8(DerivedPropagationDistance(c_.Text(14)->text().toStdString(),
                                                       c_.Text(15)->text().toStdString())));
}

void Form1::ApplyHouseRowsChoice() { c_.Combo(4)->setEnabled(c_.Combo(3)->selectedIndex() != 0); }

void Form1::ApplySoundZoneChoice() { SetShadowFieldsEnabledByZone(); }

// Index 0 switches the shadow-zone fields off, 1 on; no item selected leaves
// them as they are.
void Form1::SetShadowFieldsEnabledByZone() {
  const int zone = c_.Combo(5)->selectedIndex();
  if (zone != 0 && zone != 1) return;
  c_.Text(19)->setEnabled(zone == 1);
  c_.Text(20)->setEnabled(zone == 1);
}

void Form1::ApplyGroundChoice() {
  const int ground = c_.Combo(6)->selectedIndex();
  if (ground == 0 || ground == 1) c_.Text(17)->setEnabled(ground == 1);
}

void Form1::ApplyBarrierChoice() {
  const int barrier = c_.Combo(7)->selectedIndex();
  if (barrier == 0) {
    for (QWidget* control : std::initializer_list<QWidget*>{
             c_.Text(18), c_.Combo(3), c_.Combo(4), c_.Combo(5), c_.Text(19), c_.Text(20)}) {
      control->setEnabled(false);
    }
  } else if (barrier == 1) {
    // Combo4 comes on even while Combo3 shows "0 排".
    for (QWidget* control :
         std::initializer_list<QWidget*>{c_.Text(18), c_.Combo(3), c_.Combo(4), c_.Combo(5)}) {
      control->setEnabled(true);
    }
    SetShadowFieldsEnabledByZone();
  }
}

void Form1::RunPrediction() {
  std::array<std::string, kFieldCount> texts;
  FieldTexts fields{};
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    texts[i] = c_.texts[i]->text().toStdString();
    fields[i] = texts[i];
  }
  // The list must show the emptied ResultList while a box is open.
  const RunOperations operations = ListOperations(
      results_,
      [this](const Message& message) {
        MirrorResultList();
        operations_.showMessage(message);
      },
      [this] { operations_.endApplication(); });
  const RunStatus status = talbrix::RunPrediction(state_, fields, selectedIndices(), operations);
  // After the validity stop the program ends: no further step.
  if (status == RunStatus::Stopped) return;
  MirrorResultList();
}

void Form1::OnCommand2Clicked() {
  const RecordResult result = SaveRecord(
      state_, {c_.Combo(1)->currentText(), c_.Combo(2)->currentText()}, results_);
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
