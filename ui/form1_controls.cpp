#include "talbrix/ui/form1_controls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <limits>
#include <string_view>

#include "talbrix/calculator/layout.h"
#include "talbrix/ui/caption_frame.h"
#include "talbrix/ui/option_selector.h"
#include "twips.h"

namespace talbrix {
namespace {

using calculator::Container;
using calculator::kWindow;

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Numbered(const char* stem, int number) {
  return QString::fromLatin1(stem) + QString::number(number);
}

// "黑体" bold (weight 700), in the frame's size and slant.
QFont CaptionFont(const calculator::FrameLayout& layout) {
  QFont font;
  font.setFamilies({Utf8(calculator::kCaptionFace.family)});
  font.setPixelSize(layout.captionPixels);
  font.setWeight(QFont::Bold);
  font.setItalic(layout.italic);
  return font;
}

// Tab visits these in turn; disabled ones are skipped by Qt.
void SetFocusOrder(QWidget* form) {
  QWidget* previous = nullptr;
  for (const std::string_view name : calculator::kFocusOrder) {
    auto* next = form->findChild<QWidget*>(QString::fromLatin1(name.data(),
                                                               static_cast<qsizetype>(name.size())));
    if (previous != nullptr) QWidget::setTabOrder(previous, next);
    previous = next;
  }
}

// A push button that Enter presses as well as Space while it has the focus,
// as on the desktop the window's users come from. It is never a default
// button, so Enter anywhere else presses nothing.
class PushButton final : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain) {
      if (!event->isAutoRepeat()) click();
      event->accept();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

QPushButton* MakeButton(QWidget* form, const calculator::ButtonLayout& layout) {
  auto* button = new PushButton(Utf8(layout.caption), form);
  button->setObjectName(Utf8(layout.name));
  button->setGeometry(ToPixels(layout.rect));
  // Enter in a field must press nothing.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

QPlainTextEdit* MakeHelpText(QWidget* frame) {
  auto* help = new QPlainTextEdit(frame);
  help->setObjectName(QStringLiteral("Text22"));
  help->setGeometry(ToPixels(calculator::kHelpTextRect));
  help->setFrameShape(QFrame::NoFrame);
  help->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  help->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  help->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  help->setTabChangesFocus(true);
  // The button-face colour of the frame behind it, so only the text shows.
  QPalette palette = help->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  help->setPalette(palette);
  return help;
}

}  // namespace

Form1Controls BuildForm1Controls(QWidget* form) {
  Form1Controls c;
  auto container = [&](Container where) -> QWidget* {
    return where == kWindow ? form : c.frames.at(static_cast<std::size_t>(where) - 1);
  };

  std::size_t frameIndex = 0;
  for (const calculator::FrameLayout& layout : calculator::kFrames) {
    auto* frame = new CaptionFrame(Utf8(layout.caption), CaptionFont(layout), QColor(QRgb{layout.captionColour}),
                                   container(layout.inside));
    frame->setObjectName(Utf8(layout.name));
    frame->setGeometry(ToPixels(layout.rect));
    c.frames.at(frameIndex++) = frame;
  }

  // Labels first, so that every field created after them lies above them.
  for (const calculator::LabelLayout& layout : calculator::kLabels) {
    auto* label = new QLabel(container(layout.inside));
    label->setObjectName(Numbered("Label", layout.number));
    label->setTextFormat(Qt::PlainText);
    label->setText(Utf8(layout.caption));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(ToPixels(layout.rect));
    c.labels.at(static_cast<std::size_t>(layout.number - 1)) = label;
  }
  for (const calculator::ControlLayout& layout : calculator::kFields) {
    auto* field = new QLineEdit(container(layout.inside));
    field->setObjectName(Numbered("Text", layout.number));
    field->setGeometry(ToPixels(layout.rect));
    field->setMaxLength(std::numeric_limits<int>::max());
    c.texts.at(static_cast<std::size_t>(layout.number - 1)) = field;
  }
  for (const calculator::ControlLayout& layout : calculator::kSelectors) {
    auto* selector = new OptionSelector(container(layout.inside));
    selector->setObjectName(Numbered("Combo", layout.number));
    selector->setGeometry(ToPixels(layout.rect));
    c.combos.at(static_cast<std::size_t>(layout.number - 1)) = selector;
  }
  for (QLabel* label : c.labels) label->lower();

  c.text22 = MakeHelpText(container(calculator::kHelpTextInside));

  c.list1 = new QListWidget(container(calculator::kResultListInside));
  c.list1->setObjectName(QStringLiteral("List1"));
  c.list1->setGeometry(ToPixels(calculator::kResultListRect));
  c.list1->setSelectionMode(QAbstractItemView::SingleSelection);
  // Every line is one line of the same font: measuring one row instead of
  // all 44 after each run keeps a run's redraw within a few milliseconds.
  c.list1->setUniformItemSizes(true);

  c.command1 = MakeButton(form, calculator::kRunButton);
  c.command2 = MakeButton(form, calculator::kRecordButton);

  SetFocusOrder(form);
  return c;
}

}  // namespace talbrix
