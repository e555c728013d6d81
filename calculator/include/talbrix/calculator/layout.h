#pragma once
// The calculator window as its users know it, without a toolkit: every
// frame, label, field, selector, the help text, the result list and the two
// buttons with the container they sit in and their place and size in twips;
// the captions, the caption fonts and colours, the faces the window draws
// with, the help notes and the focus order. The desktop window (ui/) and the
// browser page (web/, through the C interface) both build the window from
// these tables. The field and selector texts are the model's (inputs.h).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace talbrix::calculator {

// 1/1440 inch; 15 twips are one pixel at 96 dpi, so that every place and size
// below is a whole number of pixels.
inline constexpr int kTwipsPerPixel = 15;

// Left, top, width, height in twips, relative to the control's container's
// top-left corner.
struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};

inline constexpr std::string_view kWindowCaption = "Talbrixv2.1.3";

// The window's client area: 1033 × 583 px at 96 dpi.
inline constexpr int kClientWidth = 15495;
inline constexpr int kClientHeight = 8745;

// Where a control sits: the window itself or one of the nine frames.
enum Container : int {
  kWindow,
  kFrame1,
  kFrame2,
  kFrame3,
  kFrame4,
  kFrame5,
  kFrame6,
  kFrame7,
  kFrame8,
  kFrame15,
};

// A frame's form name ("Frame15"), or "Form1" for the window.
std::string_view ContainerName(Container container);

struct FrameLayout {
  std::string_view name;
  Container inside;
  std::string_view caption;
  std::uint32_t captionColour;  // 0xRRGGBB
  int captionPixels;            // 10.5 pt is 14 px, 9 pt is 12 px
  bool italic;
  TwipsRect rect;
};

inline constexpr std::uint32_t kMagenta = 0xC000C0;  // 192, 0, 192
inline constexpr std::uint32_t kBlue = 0x0000FF;
inline constexpr std::uint32_t kRed = 0xFF0000;

// In creation order, so that Frame4 comes before Frame5 and Frame6, which
// it holds; frame k of kFrames sits at Container k + 1.
inline constexpr std::array<FrameLayout, 9> kFrames = {{
    {"Frame1", kWindow, "道路设计参数", kMagenta, 14, true, {120, 120, 3735, 4575}},
    {"Frame2", kWindow, "距离衰减参数", kMagenta, 14, true, {120, 4800, 3735, 1095}},
    {"Frame3", kWindow, "地面衰减参数（疏松地面）", kMagenta, 14, true, {120, 6000, 3735, 2655}},
    {"Frame4", kWindow, "障碍衰减参数", kMagenta, 14, true, {3960, 120, 3735, 3855}},
    {"Frame5", kFrame4, "房屋参数（仅限农村区域）", kBlue, 12, true, {120, 1080, 3495, 1095}},
    {"Frame6", kFrame4, "声影区衰减参数", kBlue, 12, true, {120, 2280, 3495, 1455}},
    {"Frame7", kWindow, "弯曲或有限长路段的交通噪声修正", kMagenta, 14, true, {3960, 4080, 3735, 735}},
    {"Frame8", kWindow, "说明", kRed, 14, false, {3960, 4920, 3735, 3735}},
    {"Frame15", kWindow, "预测结果", kRed, 14, false, {7800, 120, 7575, 8055}},
}};

struct LabelLayout {
  int number;  // Label1 … Label25
  Container inside;
  TwipsRect rect;
  std::string_view caption;
};

// Static texts that wrap within their rectangle and lie beneath the fields
// that overlap them: the runs of spaces put each unit or colon beside or
// between those fields.
inline constexpr std::array<LabelLayout, 25> kLabels = {{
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
}};

struct ControlLayout {
  int number;  // Text<number> or Combo<number>
  Container inside;
  TwipsRect rect;
};

// The fields Text1 … Text21, in the order of the model's Field.
inline constexpr std::array<ControlLayout, 21> kFields = {{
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
}};

// The selectors Combo1 … Combo7, in the order of the model's Selector; each
// 300 twips high while closed.
inline constexpr std::array<ControlLayout, 7> kSelectors = {{
    {1, kFrame1, {1320, 3840, 2295, 300}}, {2, kFrame1, {1320, 4200, 2295, 300}},
    {3, kFrame5, {2040, 360, 1335, 300}},  {4, kFrame5, {2040, 720, 1335, 300}},
    {5, kFrame6, {120, 360, 2535, 300}},   {6, kFrame3, {120, 360, 2535, 300}},
    {7, kFrame4, {120, 360, 2535, 300}},
}};

// Text22: multi-line, word-wrapping, borderless, in the button-face colour.
inline constexpr Container kHelpTextInside = kFrame8;
inline constexpr TwipsRect kHelpTextRect = {120, 360, 3495, 3255};

// List1: the result list, one line per entry, one selectable at a time.
inline constexpr Container kResultListInside = kFrame15;
inline constexpr TwipsRect kResultListRect = {240, 360, 7095, 7440};

struct ButtonLayout {
  std::string_view name;
  std::string_view caption;
  TwipsRect rect;  // in the window
};

// Neither is the window's default (Enter) or cancel (Esc) button.
inline constexpr ButtonLayout kRunButton = {"Command1", "运行程序", {9240, 8280, 1575, 375}};
inline constexpr ButtonLayout kRecordButton = {"Command2", "生成记录", {12360, 8280, 1575, 375}};

// The order in which Tab visits the controls that take the focus (disabled
// ones are skipped), by form name; the focus starts on the first.
inline constexpr std::array<std::string_view, 32> kFocusOrder = {
    "Command1", "Command2", "Text14", "Text15", "Text16", "Text17", "Combo6", "Text18",
    "Combo3",   "Combo4",   "Combo5", "Text19", "Text20", "Combo2", "Combo1", "Text13",
    "Text12",   "Text11",   "Text10", "Text9",  "Text8",  "Text7",  "Text6",  "Text5",
    "Text4",    "Text3",    "Text2",  "Text1",  "Text21", "List1",  "Combo7", "Text22"};

// The four notes of the help text.
inline constexpr std::array<std::string_view, 4> kHelpNotes = {
    "    1、PCU取值过大或过小都可能会导致本预测模型崩溃。",
    "    2、建议参考《建设项目竣工环境保护验收技术规范  公路》（HJ 552-2010）"
    "提供的相关分类标准，开展不同车型占比的统计工作。",
    "    3、小时车流量等于300辆的交通噪声距离衰减量无法通过本预测模型计算。",
    "    4、本预测模型适用于双向六车道及以下的高速公路、一级公路和二级公路；"
    "车辆平均行驶速度在 48～140 km/h 之间。其他类型道路可参考采用，"
    "适当修正（譬如利用同级别道路实测资料进行预测模型的符合性检验）。",
};

// The help text the start-up writes: the notes joined by an empty line
// (CR LF, CR LF), with no line end after the last.
std::string HelpText();

// A face the window asks for by its Chinese name, with the name Windows
// also knows it by and the installed faces that stand in for it elsewhere,
// best first.
struct FontFace {
  std::string_view family;
  std::string_view windowsName;
  std::span<const std::string_view> substitutes;
};

// Each advances CJK by 12 px and Latin by 6 px at 12 px, as the runs of
// spaces in the labels need; the proportional WenQuanYi Zen Hei and Noto
// Sans CJK SC do not. UMing first: like the Song face it stands in for, its
// lines are 12 px high, so the wrapped notes fit their labels.
inline constexpr std::array<std::string_view, 3> kSongSubstitutes = {
    "AR PL UMing CN", "WenQuanYi Zen Hei Mono", "Noto Sans Mono CJK SC"};
// Captions only need a sans face to embolden.
inline constexpr std::array<std::string_view, 3> kHeiSubstitutes = {
    "WenQuanYi Zen Hei", "Noto Sans CJK SC", "AR PL UMing CN"};

// Every control but the frame captions: "宋体" at 12 px, normal weight.
inline constexpr FontFace kWindowFace = {"宋体", "SimSun", kSongSubstitutes};
inline constexpr int kWindowFontPixels = 12;
// The frame captions: "黑体", bold, in each frame's size, slant and colour.
inline constexpr FontFace kCaptionFace = {"黑体", "SimHei", kHeiSubstitutes};

}  // namespace talbrix::calculator
