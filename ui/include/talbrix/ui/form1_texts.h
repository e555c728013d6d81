#pragma once
// The window's caption and the help notes its start-up writes. The selector
// items and the start-up texts of the fields are the model's (inputs.h);
// captions of frames, labels and buttons live with the layout.

#include <array>
#include <string_view>

namespace talbrix {

inline constexpr std::string_view kWindowCaption = "Talbrixv2.1.3";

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
