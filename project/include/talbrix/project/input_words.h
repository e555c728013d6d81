#pragma once
// The words of the input tables: each column's heading and the tip that
// explains it, as the desktop's tables and the browser page show them.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "talbrix/project/project.h"
#include "talbrix/project/project_inputs.h"

namespace talbrix::workbench {

// `label` with `unit` after it in full-width brackets ("日交通量（pcu/d）"),
// or alone when there is no unit.
std::string WithUnit(std::string_view label, std::string_view unit);

// The unit of a scenario field, as the calculator's captions give it; empty
// for none.
std::string_view UnitOf(Field field);

// Column `column` of kScenarioColumns: its heading, and its tip (what it
// holds, and what a new row takes).
std::string ScenarioHeading(std::size_t column);
std::string ScenarioHeadingTip(std::size_t column);

// A column of the receptor table: its heading and its tip.
std::string ReceptorColumnHeading(ReceptorColumn column);
std::string ReceptorHeadingTip(ReceptorColumn column);

// Column 0 (day) or 1 (night) of the limit table: its heading and its tip.
std::string LimitHeading(std::size_t column);
std::string LimitHeadingTip(std::size_t column);

// The workbench's pages of inputs (scenarios, road, receptors, barrier,
// criteria) and of results (profile, compliance, receptors, design, map),
// in the order their tabs show them.
inline constexpr std::array<std::string_view, 5> kInputPageNames = {
    "预测年份与交通量", "道路断面", "敏感目标", "声屏障", "评价标准"};
inline constexpr std::array<std::string_view, 5> kResultPageNames = {
    "距离衰减", "达标距离", "敏感目标预测表", "声屏障设计", "等声级线图"};

// What a form shows with a field besides its label and unit: the symbol the
// road's figure names it by (empty for none), and the greyed hint in the
// empty field.
struct FieldHint {
  std::string_view symbol;
  std::string_view hint;
};

// By RoadField, SettingsField and MapField.
inline constexpr std::array<FieldHint, 5> kRoadHints = {{
    {"A", "必填"},
    {"B", "必填"},
    {"e", "路堤高度"},
    {"hs", "通常 0.5"},
    {"L", "空为无限长直路"},
}};
inline constexpr std::array<FieldHint, 6> kSettingsHints = {{
    {"", "空为不计背景值"},
    {"", "空为不计背景值"},
    {"", "如 20,40,60"},
    {"", "高出地面"},
    {"", "空为路段中部"},
    {"", "距道路中心线"},
}};
inline constexpr std::array<FieldHint, 7> kMapHints = {{
    {"", "距道路中心线"},
    {"", "自地面起"},
    {"", "预测点间距"},
    {"", "路段两端以外"},
    {"", "高出地面"},
    {"", "预测点间距"},
    {"", "空为不设"},
}};

// The hint of a field of the barrier page (its rule of the barrier to
// build names the library's defaults).
std::string BarrierHint(BarrierField field);

// The notes under the forms, and the other words of their pages.
inline constexpr std::string_view kRoadNote =
    "A、B：道路中心线至近侧、远侧车道中心线的距离；e：路面高出预测点所在地面的高度（路堤，"
    "不考虑路堑）；hs：声源高出路面的高度；L：有限长路段的长度，未给出沿路位置的预测点取路段中部。"
    "各预测点距近、远车道中心线的距离、传播路径平均离地高度和视线夹角均由此断面算出，"
    "不必在交通量表中填写。敏感目标可在其所在行中给出本处的断面。";
inline constexpr std::string_view kBarrierNote =
    "声屏障与道路平行，位于近车道中心线与敏感目标之间，高度自路面起算。设计时按 0.1 m "
    "逐级加高至最大高度，逐级计算并核查，求出昼、夜间均满足限值的最低高度（所需屏障高度）"
    "及其插入损失。设计屏障高度是实际建造的高度：不低于所需高度和“设计屏障最低高度”，"
    "并按“设计屏障高度取整”向上取整；表中同时给出该高度下的预测值和插入损失。";
inline constexpr std::string_view kLimitsTitle = "限值";
inline constexpr std::string_view kLimitsNote =
    "达标距离按每组限值核查，图中画出各组限值线；第一组为敏感目标的默认限值。";
inline constexpr std::string_view kReceiversTitle = "背景值与预测点";
inline constexpr std::string_view kHeightAtSourceLabel = "预测点与声源同高";
inline constexpr std::string_view kHeightAtSourceTip =
    "勾选时，距离衰减表与达标距离的预测点与声源同高，预测点距车道的距离为水平距离，"
    "传播路径平均离地高度取各方案的输入值（旧版项目的做法）；不勾选时按上面的预测点高度"
    "由断面算出，与敏感目标相同。";
inline constexpr std::string_view kSettingsNote =
    "背景值与预测值按能量叠加，并作为敏感目标的默认背景值。预测距离、预测点高度和沿路位置"
    "用于距离衰减表与达标距离；有限长路段未填沿路位置时取路段中部。达标距离自近车道中心线"
    "以外每 0.1 m 核查一点。";
// The map's kinds, in MapKind's order, and the tip of their choice.
inline constexpr std::array<std::string_view, 2> kMapKindNames = {"垂直断面图", "平面图"};
inline constexpr std::string_view kMapKindLabel = "图类";
inline constexpr std::string_view kMapScenarioLabel = "方案";
inline constexpr std::string_view kMapKindTip =
    "垂直断面图：垂直于道路的断面，横为距道路中心线的距离，竖为高度；平面图：有限长路段及其两侧，"
    "预测点在平面图预测点高度上。";
inline constexpr std::string_view kMapNote =
    "每个网格点按敏感目标的算法计算一次，昼、夜间各一幅，5 dB 一档着色并画出各组限值的等声级线。"
    "平面图需在“道路断面”页填写路段长度。图中声屏障立于“声屏障”页所填位置。";

}  // namespace talbrix::workbench
