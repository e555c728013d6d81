#pragma once
// The texts that the window's start-up writes: the selector items and the
// help notes. Captions of frames, labels and buttons live with the layout.

#include <array>
#include <string_view>

namespace talbrix {

inline constexpr std::string_view kWindowCaption = "Talbrixv2.1.3";

inline constexpr std::array<std::string_view, 4> kSurfaceItems = {
    "沥青混凝土路面", "水泥混凝土路面（取值 +1.0 dB）", "水泥混凝土路面（取值 +1.5 dB）",
    "水泥混凝土路面（取值 +2.0 dB）"};
inline constexpr std::array<std::string_view, 4> kGradientItems = {
    "纵坡小于等于 3%", "纵坡为 4～5%", "纵坡为 6～7%", "纵坡大于 7%"};
inline constexpr std::array<std::string_view, 7> kHouseRowsItems = {
    "0 排", "1 排", "2 排", "3 排", "4 排", "5 排", "≥6 排"};
inline constexpr std::array<std::string_view, 2> kHouseCoverItems = {"40% ～ 60%", "70% ～ 90%"};
inline constexpr std::array<std::string_view, 2> kZoneItems = {"声照区", "声影区"};
inline constexpr std::array<std::string_view, 2> kGroundItems = {"不考虑地面衰减", "考虑地面衰减"};
inline constexpr std::array<std::string_view, 2> kBarrierItems = {"不考虑障碍衰减", "考虑障碍衰减"};

// The four notes of the help text; the window joins them with an empty line
// between two notes (CR LF, CR LF) and no line end after the last.
inline constexpr std::array<std::string_view, 4> kHelpNotes = {
    "    1、PCU取值过大或过小都可能会导致本预测模型崩溃。",
    "    2、建议参考《建设项目竣工环境保护验收技术规范  公路》（HJ 552-2010）"
    "提供的相关分类标准，开展不同车型占比的统计工作。",
    "    3、小时车流量等于300辆的交通噪声距离衰减量无法通过本预测模型计算。",
    "    4、本预测模型适用于双向六车道及以下的高速公路、一级公路和二级公路；"
    "车辆平均行驶速度在 48～140 km/h 之间。其他类型道路可参考采用，"
    "适当修正（譬如利用同级别道路实测资料进行预测模型的符合性检验）。",
};

}  // namespace talbrix
