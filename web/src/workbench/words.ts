// The workbench window's own fixed words that talbrix_workbench_facts does
// not carry yet: its commands, its status line, its title and the two
// faces' names, as the desktop window shows them (workbench_window.cpp,
// result_views.cpp, plot/chart.cpp). The core's words take precedence:
// each of these goes once the facts carry it under the same key.
export const windowWords: Readonly<Record<string, string>> = {
  calculatorFace: '计算器',
  workbenchFace: '评价工作台',
  title: '%1 - Talbrix 评价工作台',
  untitled: '未命名',
  new: '新建',
  open: '打开…',
  save: '保存',
  exportExcel: '导出 Excel…',
  undo: '撤销',
  redo: '重做',
  addRow: '添加行',
  removeRow: '删除行',
  copyTable: '复制表格',
  exportPng: '导出 PNG',
  exportSvg: '导出 SVG',
  computing: '正在计算……',
  dayLimit: '昼间 %1 dB',
  nightLimit: '夜间 %1 dB',
  computed: '结果已更新',
  partlyMissing: '部分结果无法计算，见：%1',
  listSeparator: '、',
  day: '昼间',
  night: '夜间',
  legendTitle: '图例',
  chartTitle: '公路交通噪声预测值随距离的变化',
  chartXTitle: '距道路中心线距离（m）',
  chartYTitle: '等效连续 A 声级 Leq（dB）',
  chartFile: '距离衰减',
  mapFile: '等声级线图',
  mapTitle: '%1 昼间、夜间 公路交通噪声垂直断面等声级图',
  mapXTitle: '距道路中心线距离（m）',
  mapYTitle: '距地面高度（m）',
  mapLegendTitle: '声级（dB）',
  limitLine: '%1 dB',
};

// The desktop chart's scenario colours and night dashes (plot/
// series_style.cpp) and the noise map's bands (tables/noise_bands.h), until
// the facts carry them as "pictures".
export const windowPictures = {
  palette: ['#1f77b4', '#d62728', '#2ca02c', '#9467bd', '#ff7f0e', '#17becf', '#8c564b', '#e377c2', '#7f7f7f', '#bcbd22'],
  nightDashes: [[4, 2.5], [1, 2], [6, 2, 1, 2], [9, 3], [5, 2, 1, 2, 1, 2]],
  bands: [
    { low: null, high: 35, colour: '#b7ce8e', label: '< 35' },
    { low: 35, high: 40, colour: '#1d8435', label: '35～40' },
    { low: 40, high: 45, colour: '#0e4c3c', label: '40～45' },
    { low: 45, high: 50, colour: '#ecd721', label: '45～50' },
    { low: 50, high: 55, colour: '#9f6f2c', label: '50～55' },
    { low: 55, high: 60, colour: '#ef7926', label: '55～60' },
    { low: 60, high: 65, colour: '#c71932', label: '60～65' },
    { low: 65, high: 70, colour: '#8d1a27', label: '65～70' },
    { low: 70, high: 75, colour: '#88497b', label: '70～75' },
    { low: 75, high: 80, colour: '#18558c', label: '75～80' },
    { low: 80, high: null, colour: '#134367', label: '≥ 80' },
  ],
};
