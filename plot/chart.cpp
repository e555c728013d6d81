#include "talbrix/plot/chart.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "axes.h"
#include "canvas.h"
#include "chart_legend.h"
#include "series_style.h"
#include "talbrix/tables/chart_look.h"
#include "sheet.h"
#include "talbrix/model/model_state.h"

namespace talbrix::plot {
namespace {

constexpr double kMargin = 8;     // points around the page's content
constexpr double kGap = 8;        // between the frame, its limit labels and the legend
constexpr double kLeader = 10;    // from the frame to the limit labels
constexpr int kTitleFont = 11;
constexpr int kLimitFont = 7;

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const QString kTitle = FromUtf8(tables::kChartTitle);
const QString kXTitle = FromUtf8(tables::kChartXTitle);
const QString kYTitle = FromUtf8(tables::kChartYTitle);

// The axes' data: from 0 to the farthest distance, and the levels and
// limits with a margin.
struct DataRanges {
  Range x, y;
};

DataRanges RangesOf(const Chart& chart) {
  const tables::ChartRanges ranges = tables::ChartRangesOf(chart);
  return {{ranges.xLow, ranges.xHigh}, {ranges.yLow, ranges.yHigh}};
}

struct LimitLabel {
  QString text;
  double level = 0;
  QPen pen;
};

std::vector<LimitLabel> LimitLabels(const Chart& chart) {
  std::vector<LimitLabel> labels;
  for (std::size_t i = 0; i < chart.limits.size(); ++i) {
    for (const Period period : {Period::Day, Period::Night}) {
      const double level = period == Period::Day ? chart.limits[i].day : chart.limits[i].night;
      labels.push_back(
          {QString::fromStdString(tables::LimitLabel(period, level)), level, LimitPen(i, period)});
    }
  }
  return labels;
}

double LimitColumnWidth(const std::vector<LimitLabel>& labels) {
  const QFontMetricsF metrics(PageFont(kLimitFont));
  double widest = 0;
  for (const LimitLabel& label : labels) {
    widest = std::max(widest, metrics.horizontalAdvance(label.text));
  }
  return labels.empty() ? 0 : kLeader + widest;
}

// Where everything goes on a page: the frame and its axes, and the legend
// beside the frame or under it.
struct ChartPlan {
  QRectF frame;
  Axis x, y;
  QString xTitle, yTitle;
  Legend legend;
  QPointF legendAt;
  bool fits = false;  // the frame is large enough and the legend has room
};

// The plan with the legend in `columns` columns (0: one column beside the
// frame) in `points` pt, the frame below `top`.
ChartPlan PlanWith(const Chart& chart, const Page& page, double top, int points, int columns) {
  const DataRanges data = RangesOf(chart);
  const double limitColumn = LimitColumnWidth(LimitLabels(chart));
  const double textWidth = std::clamp(page.width * 0.27, 100.0, 170.0) - 50;
  const bool beside = columns == 0;
  ChartPlan plan;
  plan.legend = BuildLegend(chart, points, textWidth, beside ? 1 : columns);
  if (!beside) {
    // As many columns as the page's width holds, then as balanced as they pour.
    plan.legend = BuildLegend(chart, points, textWidth,
                              ColumnsWithin(plan.legend, page.width - 2 * kMargin));
  }
  plan.xTitle = AxisTitle(kXTitle, page.width - 2 * kMargin);
  const double right = page.width - kMargin - (beside ? plan.legend.Width() + kGap : 0) -
                       (limitColumn > 0 ? limitColumn + kGap : kGap / 2);
  const double legendTop = page.height - kMargin - plan.legend.Height();
  const double bottom = (beside ? page.height - kMargin : legendTop - kGap) - RoomBelow(plan.xTitle);
  const double height = bottom - top;
  plan.yTitle = AxisTitle(kYTitle, height);
  plan.y = FitAxis(data.y, height, false, 8, true);
  const double left = kMargin + RoomLeft(plan.y, plan.yTitle);
  plan.x = FitAxis(data.x, right - left, true, 10, true);
  plan.frame = QRectF(left, top, right - left, height);
  plan.legendAt = beside ? QPointF(page.width - kMargin - plan.legend.Width(), top)
                         : QPointF(kMargin, legendTop);
  const bool legendRoom = !beside || plan.legend.Height() <= page.height - kMargin - top;
  plan.fits = legendRoom && plan.frame.width() >= kMinFrameWidth &&
              plan.frame.height() >= kMinFrameHeight;
  return plan;
}

// The legend beside the frame while the frame keeps its least size, in 8
// or 7 pt; else under it in columns across the page, in the largest of 8,
// 7 and 6 pt that leaves the curves 40 % of the height below the title, or
// the largest that leaves the frame its least size.
ChartPlan Plan(const Chart& chart, const Page& page, double top) {
  for (const int points : {8, 7}) {
    ChartPlan plan = PlanWith(chart, page, top, points, 0);
    if (plan.fits) return plan;
  }
  std::optional<ChartPlan> fitting;
  ChartPlan plan;
  for (const int points : {8, 7, 6}) {
    plan = PlanWith(chart, page, top, points, 1);
    if (!plan.fits) continue;
    if (plan.frame.height() >= 0.4 * (page.height - kMargin - top)) return plan;
    if (!fitting) fitting = plan;
  }
  return fitting ? *fitting : plan;  // none fits: the rule says the page is too small
}

void DrawCurve(Sheet& sheet, const Frame& frame, const std::vector<double>& xs,
               const std::vector<std::optional<double>>& ys, const QPen& pen, int marker) {
  QPolygonF run;
  const auto flush = [&] {
    if (run.size() > 1) sheet.Line(run, pen);
    run.clear();
  };
  for (std::size_t i = 0; i < xs.size(); ++i) {
    if (!ys[i]) {
      flush();  // a point without a level breaks the curve
      continue;
    }
    run << frame.At(xs[i], *ys[i]);
  }
  flush();
  for (std::size_t i = 0; i < xs.size(); ++i) {
    if (!ys[i]) continue;
    const QPointF at = frame.At(xs[i], *ys[i]);
    sheet.Mark(MarkerBox(at), [&](QPainter& p) { DrawMarker(p, at, marker, pen.color()); });
  }
}

// Each limit line's level and period in the column right of the frame,
// where no curve passes: at the line's height, or moved up or down just
// enough to clear its neighbours (kept along the frame), with a leader
// from the line's end.
void DrawLimitLabels(Sheet& sheet, const Frame& frame, std::vector<LimitLabel> labels) {
  if (labels.empty()) return;
  const QFont font = PageFont(kLimitFont);
  const double height = QFontMetricsF(font).height();
  std::sort(labels.begin(), labels.end(),
            [](const LimitLabel& a, const LimitLabel& b) { return a.level > b.level; });
  const QRectF& area = frame.Area();
  std::vector<double> tops;
  tops.reserve(labels.size());
  for (const LimitLabel& label : labels) tops.push_back(frame.At(0, label.level).y() - height / 2);
  // Down from the top, then up from the bottom, each clear of the one before.
  const double highest = area.top() - height / 2;
  const double lowest = area.bottom() - height / 2;
  for (std::size_t i = 0; i < tops.size(); ++i) {
    tops[i] = std::max(tops[i], i == 0 ? highest : tops[i - 1] + height);
  }
  for (std::size_t i = tops.size(); i-- > 0;) {
    tops[i] = std::min(tops[i], i + 1 == tops.size() ? lowest : tops[i + 1] - height);
  }
  const double left = area.right() + kLeader;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const double at = frame.At(0, labels[i].level).y();
    QPen leader(labels[i].pen.color(), 0.5);
    sheet.Line(QPolygonF({QPointF(area.right() + 3, at),
                          QPointF(left - 1.5, tops[i] + height / 2)}),
               leader);
    sheet.Text(QRectF(left, tops[i], 1000, height), Qt::AlignLeft | Qt::AlignVCenter,
               labels[i].text, font, labels[i].pen.color());
  }
}

void Compose(Sheet& sheet, const Chart& chart, ChartFrame* drawn = nullptr) {
  const Page& page = sheet.PageSize();
  if (QPainter* p = sheet.Painter()) {
    p->setRenderHint(QPainter::Antialiasing);
    p->fillRect(QRectF(0, 0, page.width, page.height), Qt::white);
  }
  const QFont titleFont = PageFont(kTitleFont, true);
  const QString title = WrapText(kTitle, titleFont, page.width - 2 * kMargin).join(QChar('\n'));
  const QRectF titleBox =
      sheet.Text(QRectF(kMargin, kMargin, page.width - 2 * kMargin, page.height),
                 Qt::AlignHCenter | Qt::AlignTop, title, titleFont);
  const ChartPlan plan = Plan(chart, page, titleBox.bottom() + 8);
  const Frame frame(plan.frame, plan.x.range, plan.y.range);
  if (drawn != nullptr) {
    *drawn = {plan.frame.left(),   plan.frame.top(),     plan.frame.width(),
              plan.frame.height(), plan.x.range.low,     plan.x.range.high,
              plan.y.range.low,    plan.y.range.high};
  }
  frame.DrawGrid(sheet, plan.x.step, plan.y.step);
  const Range x = plan.x.range;
  for (std::size_t i = 0; i < chart.limits.size(); ++i) {
    for (const Period period : {Period::Day, Period::Night}) {
      const double level = period == Period::Day ? chart.limits[i].day : chart.limits[i].night;
      sheet.Line(QPolygonF({frame.At(x.low, level), frame.At(x.high, level)}),
                 LimitPen(i, period));
    }
  }
  for (std::size_t i = 0; i < chart.curves.size(); ++i) {
    const Curve& curve = chart.curves[i];
    const SeriesStyle style = StyleOf(i);
    DrawCurve(sheet, frame, curve.distances, curve.day, style.DayPen(), style.marker);
    DrawCurve(sheet, frame, curve.distances, curve.night, style.NightPen(), style.marker);
  }
  DrawLimitLabels(sheet, frame, LimitLabels(chart));
  frame.DrawAxes(sheet, plan.x.step, plan.y.step, plan.xTitle, plan.yTitle);
  DrawLegend(sheet, plan.legend, plan.legendAt);
}

PageLayout LayoutOn(const Chart& chart, const Page& page) {
  Sheet sheet(page, nullptr);
  Compose(sheet, chart);
  return sheet.Layout();
}

Result<PictureSize> FittedChartPage(const Chart& chart, const PictureFormat& format) {
  return FittedPage(format, kDefaultChartSize, [&](const PictureSize& size) {
    const PictureFormat at{format.format, size, format.dpi};
    return LayoutProblems(LayoutOn(chart, PageOf(at, size))).empty();
  });
}

}  // namespace

PageLayout ChartLayout(const Chart& chart, const PictureFormat& format) {
  const auto page = FittedChartPage(chart, format);
  const PictureSize size = page ? *page : format.size.value_or(kDefaultChartSize);
  return LayoutOn(chart, PageOf(PictureFormat{format.format, size, format.dpi}, size));
}

Status CheckChartPage(const Chart& chart, const PictureFormat& format) {
  const auto page = FittedChartPage(chart, format);
  if (!page) return page.error();
  return {};
}

Result<std::string> RenderChart(const Chart& chart, const PictureFormat& format,
                                ChartFrame& frame) {
  const auto page = FittedChartPage(chart, format);
  if (!page) return page.error();
  const PictureFormat fitted{format.format, *page, format.dpi};
  return DrawPicture(fitted, *page, kTitle, [&chart, &frame](QPainter& p, const Page& on) {
    Sheet sheet(on, &p);
    Compose(sheet, chart, &frame);
  });
}

Result<std::string> RenderChart(const Chart& chart, const PictureFormat& format) {
  ChartFrame unused;
  return RenderChart(chart, format, unused);
}

}  // namespace talbrix::plot
