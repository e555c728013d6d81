#pragma once
// The fixed words of the assessment workbench that are neither inputs nor
// results: its commands, its status line and title, the names of the two
// faces of the browser page, the words of a picture's legend and export,
// and the sentences that read a picture under the pointer. The desktop
// window and the browser page (through the C interface's facts) take them
// from this one table, by key.

#include <array>
#include <string_view>

namespace talbrix::workbench {

struct WindowWord {
  std::string_view key;
  std::string_view text;  // "%1", "%2" … stand for what a face puts in
};

inline constexpr std::array<WindowWord, 39> kWindowWords = {{
    {"calculatorFace", "计算器"},
    {"workbenchFace", "评价工作台"},
    {"title", "%1 - Talbrix 评价工作台"},
    {"untitled", "未命名"},
    {"new", "新建"},
    {"open", "打开…"},
    {"save", "保存"},
    {"exportExcel", "导出 Excel…"},
    {"undo", "撤销"},
    {"redo", "重做"},
    {"addRow", "添加行"},
    {"removeRow", "删除行"},
    {"copyTable", "复制表格"},
    {"exportPng", "导出 PNG"},
    {"exportSvg", "导出 SVG"},
    {"computing", "正在计算……"},
    {"computed", "结果已更新"},
    {"partlyMissing", "部分结果无法计算，见：%1"},
    {"listSeparator", "、"},
    {"day", "昼间"},
    {"night", "夜间"},
    {"legendTitle", "图例"},
    {"chartFile", "距离衰减"},
    {"mapFile", "等声级线图"},
    {"mapTitle", "%1 昼间、夜间 公路交通噪声垂直断面等声级图"},
    {"mapXTitle", "距道路中心线距离（m）"},
    {"mapYTitle", "距地面高度（m）"},
    {"mapLegendTitle", "声级（dB）"},
    {"limitLine", "%1 dB"},
    {"pointedSection", "距道路中心线 %1、高出地面 %2：%3"},
    {"pointedPlan", "沿路 %1、距道路中心线 %2：%3"},
    {"pointedChart", "距道路中心线 %1：%2"},
    {"pointedCurve", "%1 昼间 %2、夜间 %3"},
    {"pointedLevel", "%1 %2"},
    {"metres", "%1 m"},
    {"level", "%1 dB"},
    {"none", "无预测值"},
    {"levelSeparator", "，"},
    {"curveSeparator", "；"},
}};

// The text of `key` in kWindowWords; empty for a key it does not hold.
constexpr std::string_view WindowWordText(std::string_view key) {
  for (const WindowWord& word : kWindowWords) {
    if (word.key == key) return word.text;
  }
  return {};
}

}  // namespace talbrix::workbench
