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

#include "talbrix/ui/caption_frame.h"
#include "talbrix/ui/option_selector.h"
#include "twips.h"

namespace talbrix {
namespace {

// Containers; a frame's position in Form1Controls::frames is its value − 1.
enum Container { kWindow, kFrame1, kFrame2, kFrame3, kFrame4, kFrame5, kFrame6, kFrame7, kFrame8, kFrame15 };

struct FrameLayout {
  const char* name;
  Container inside;
  std::string_view caption;
  QRgb colour;        // of the caption
  int captionPixels;  // 10.5 pt is 14 px, 9 pt is 12 px
  bool italic;
  TwipsRect rect;
};

constexpr QRgb kMagenta = 0xC000C0;  // 192, 0, 192
constexpr QRgb kBlue = 0x0000FF;
constexpr QRgb kRed = 0xFF0000;

// In creation order, so that Frame4 exists before Frame5 and Frame6.
constexpr FrameLayout kFrameLayouts[] = {
    {"Frame1", kWindow, "道路设计参数", kMagenta, 14, true, {120, 120, 3735, 4575}},
    {"Frame2", kWindow, "距离衰减参数", kMagenta, 14, true, {120, 4800, 3735, 1095}},
    {"Frame3", kWindow, "地面衰减参数（疏松地面）", kMagenta, 14, true, {120, 6000, 3735, 2655}},
    {"Frame4", kWindow, "障碍衰减参数", kMagenta, 14, true, {3960, 120, 3735, 3855}},
    {"Frame5", kFrame4, "房屋参数（仅限农村区域）", kBlue, 12, true, {120, 1080, 3495, 1095}},
    {"Frame6", kFrame4, "声影区衰减参数", kBlue, 12, true, {120, 2280, 3495, 1455}},
    {"Frame7", kWindow, "弯曲或有限长路段的交通噪声修正", kMagenta, 14, true, {3960, 4080, 3735, 735}},
    {"Frame8", kWindow, "说明", kRed, 14, false, {3960, 4920, 3735, 3735}},
    {"Frame15", kWindow, "预测结果", kRed, 14, false, {7800, 120, 7575, 8055}},
};

struct LabelLayout {
  int number;
  Container inside;
  TwipsRect rect;
  std::string_view caption;
};

// The runs of spaces put each unit or colon beside or between the fields
// that lie over the caption.
constexpr LabelLayout kLabelLayouts[] = {
    {1, kFrame1, {120, 480, 3495, 375}, "不同车型占比         ：       ："},
    {2, kFrame1, {1440, 240, 2055, 255}, "小型     中型     大型"},
    {3, kFrame1, {120, 1440, 3495, 255}, "PCU取值                          pcu/d"},
    {4, kFrame1, {120, 1800, 3255, 255}, "昼间小时数                       h"},
    {5, kFrame1, {120, 2760, 2895, 255}, "车流量比             ："},
    {6, kFrame1, {120, 1080, 3495, 255}, "PCU折算系数          ：       ："},
    {7, kFrame1, {120, 2160, 3255, 255}, "夜间小时数                       h"},
    {8, kFrame1, {1320, 2520, 1455, 375}, " 昼间      夜间"},
    {9, kFrame1, {120, 3120, 1095, 255}, "总车道数"},
    {10, kFrame1, {120, 3480, 3375, 255}, "设计车速             km/h"},
    {11, kFrame1, {120, 3840, 975, 255}, "路面类型"},
    {12, kFrame1, {1440, 840, 2175, 255}, "小型     中型     大型"},
    {13, kFrame1, {120, 4200, 1095, 255}, "纵坡设置"},
    {14, kFrame2, {120, 360, 3255, 255}, "预测点距近行车道中线          m"},
    {15, kFrame2, {120, 720, 2895, 255}, "预测点距远行车道中线          m"},
    {16, kFrame3, {120, 720, 2895, 255}, "声源至预测点传播距离         m"},
    {17, kFrame3, {120, 1080, 3015, 255}, "传播路径平均离地高度         m"},
    {18, kFrame3, {120, 1440, 3495, 615},
     "*本项适用于疏松地面及为以疏松地面为主的混合地面，且仅计算A声级的情形。"
     "其他地面类型需参照 GB/T17247.2 进行计算。"},
    {19, kFrame3, {120, 2160, 3495, 375},
     "*本项“声源至预测点传播距离”取值预测点至等效行车中心线的距离。"},
    {20, kFrame4, {120, 720, 3255, 255}, "噪声通过林带的宽度           m"},
    {21, kFrame5, {120, 360, 1935, 255}, "传播路径上房屋总排数"},
    {22, kFrame5, {120, 720, 1815, 255}, "首排房屋占地面积比"},
    {23, kFrame6, {120, 720, 1935, 255}, "声波波长           m"},
    {24, kFrame6, {120, 1080, 2175, 255}, "声程差             m"},
    {25, kFrame7, {120, 360, 3495, 255}, "预测点向公路两端视线间的夹角        °"},
};

struct ControlLayout {
  int number;
  Container inside;
  TwipsRect rect;
};

constexpr ControlLayout kFieldLayouts[] = {
    {1, kFrame1, {1320, 480, 615, 270}},   {2, kFrame1, {2160, 480, 615, 270}},
    {3, kFrame1, {3000, 480, 615, 270}},   {4, kFrame1, {1320, 1080, 615, 270}},
    {5, kFrame1, {2160, 1080, 615, 270}},  {6, kFrame1, {3000, 1080, 615, 270}},
    {7, kFrame1, {1320, 1440, 1575, 270}}, {8, kFrame1, {1320, 1800, 1575, 270}},
    {9, kFrame1, {1320, 2160, 1575, 270}}, {10, kFrame1, {1320, 2760, 615, 270}},
    {11, kFrame1, {2280, 2760, 615, 270}}, {12, kFrame1, {1320, 3120, 615, 270}},
    {13, kFrame1, {1320, 3480, 615, 270}}, {14, kFrame2, {2040, 360, 615, 270}},
    {15, kFrame2, {2040, 720, 615, 270}},  {16, kFrame3, {2040, 720, 615, 270}},
    {17, kFrame3, {2040, 1080, 615, 270}}, {18, kFrame4, {1920, 720, 615, 270}},
    {19, kFrame6, {960, 720, 615, 270}},   {20, kFrame6, {960, 1080, 615, 270}},
    {21, kFrame7, {2760, 360, 615, 270}},
};

constexpr ControlLayout kSelectorLayouts[] = {
    {1, kFrame1, {1320, 3840, 2295, 300}}, {2, kFrame1, {1320, 4200, 2295, 300}},
    {3, kFrame5, {2040, 360, 1335, 300}},  {4, kFrame5, {2040, 720, 1335, 300}},
    {5, kFrame6, {120, 360, 2535, 300}},   {6, kFrame3, {120, 360, 2535, 300}},
    {7, kFrame4, {120, 360, 2535, 300}},
};

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Numbered(const char* stem, int number) {
  return QString::fromLatin1(stem) + QString::number(number);
}

// "黑体" bold (weight 700), in the frame's size and slant.
QFont CaptionFont(const FrameLayout& layout) {
  QFont font;
  font.setFamilies({QStringLiteral("黑体")});
  font.setPixelSize(layout.captionPixels);
  font.setWeight(QFont::Bold);
  font.setItalic(layout.italic);
  return font;
}

// Tab visits these in turn; disabled ones are skipped by Qt.
void SetFocusOrder(const Form1Controls& c) {
  const QList<QWidget*> order = {
      c.command1, c.command2, c.Text(14), c.Text(15), c.Text(16), c.Text(17),
      c.Combo(6), c.Text(18), c.Combo(3), c.Combo(4), c.Combo(5), c.Text(19),
      c.Text(20), c.Combo(2), c.Combo(1), c.Text(13), c.Text(12), c.Text(11),
      c.Text(10), c.Text(9), c.Text(8), c.Text(7), c.Text(6), c.Text(5),
      c.Text(4), c.Text(3), c.Text(2), c.Text(1), c.Text(21), c.list1,
      c.Combo(7), c.text22};
  for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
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

QPushButton* MakeButton(QWidget* form, const char* name, std::string_view caption,
                        TwipsRect rect) {
  auto* button = new PushButton(Utf8(caption), form);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(ToPixels(rect));
  // Enter in a field must press nothing.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

QPlainTextEdit* MakeHelpText(QWidget* frame) {
  auto* help = new QPlainTextEdit(frame);
  help->setObjectName(QStringLiteral("Text22"));
  help->setGeometry(ToPixels({120, 360, 3495, 3255}));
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
  for (const FrameLayout& layout : kFrameLayouts) {
    auto* frame = new CaptionFrame(Utf8(layout.caption), CaptionFont(layout), QColor(layout.colour),
                                   container(layout.inside));
    frame->setObjectName(QString::fromLatin1(layout.name));
    frame->setGeometry(ToPixels(layout.rect));
    c.frames.at(frameIndex++) = frame;
  }

  // Labels first, so that every field created after them lies above them.
  for (const LabelLayout& layout : kLabelLayouts) {
    auto* label = new QLabel(container(layout.inside));
    label->setObjectName(Numbered("Label", layout.number));
    label->setTextFormat(Qt::PlainText);
    label->setText(Utf8(layout.caption));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(ToPixels(layout.rect));
    c.labels.at(static_cast<std::size_t>(layout.number - 1)) = label;
  }
  for (const ControlLayout& layout : kFieldLayouts) {
    auto* field = new QLineEdit(container(layout.inside));
    field->setObjectName(Numbered("Text", layout.number));
    field->setGeometry(ToPixels(layout.rect));
    field->setMaxLength(std::numeric_limits<int>::max());
    c.texts.at(static_cast<std::size_t>(layout.number - 1)) = field;
  }
  for (const ControlLayout& layout : kSelectorLayouts) {
    auto* selector = new OptionSelector(container(layout.inside));
    selector->setObjectName(Numbered("Combo", layout.number));
    selector->setGeometry(ToPixels(layout.rect));
    c.combos.at(static_cast<std::size_t>(layout.number - 1)) = selector;
  }
  for (QLabel* label : c.labels) label->lower();

  c.text22 = MakeHelpText(container(kFrame8));

  c.list1 = new QListWidget(container(kFrame15));
  c.list1->setObjectName(QStringLiteral("List1"));
  c.list1->setGeometry(ToPixels({240, 360, 7095, 7440}));
  c.list1->setSelectionMode(QAbstractItemView::SingleSelection);
  // Every line is one line of the same font: measuring one row instead of
  // all 44 after each run keeps a run's redraw within a few milliseconds.
  c.list1->setUniformItemSizes(true);

  c.command1 = MakeButton(form, "Command1", "运行程序", {9240, 8280, 1575, 375});
  c.command2 = MakeButton(form, "Command2", "生成记录", {12360, 8280, 1575, 375});

  SetFocusOrder(c);
  return c;
}

}  // namespace talbrix
