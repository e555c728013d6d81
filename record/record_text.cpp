#include "talbrix/record/record_text.h"

#include "talbrix/model/numeric.h"

namespace talbrix {
namespace {

QString Single(float value) { return QString::fromStdString(FormatSingle(value)); }

// The shares are shown with exactly two decimals ("0.70").
QString Share(float value) { return QString::fromStdString(FormatFixed2(value)); }

}  // namespace

QString RecordFileName(QDate date) {
  return QString::asprintf("%04d%02d%02d", date.year(), date.month(), date.day()) +
         QStringLiteral(" - Morvex结果记录.txt");
}

QStringList RecordLines(const ModelState& s, const SelectorTexts& selectors,
                        const ResultList& results, const QString& dateText,
                        const QString& timeText) {
  const QString sep = QStringLiteral(" : ");
  QStringList lines;
  lines.reserve(kRecordFrameLineCount + static_cast<qsizetype>(results.size()));

  lines << QStringLiteral("记录时间：") + dateText + QStringLiteral(" - ") + timeText;
  lines << QString();
  lines << QStringLiteral("道路基础信息：");
  lines << QStringLiteral("    PCU取值：") + Single(s.pcu) + QStringLiteral(" pcu/d；");
  lines << QStringLiteral("    小/中/大型车车型比：") + Share(s.cxs) + sep + Share(s.cxm) + sep +
               Share(s.cxl) + QStringLiteral("；");
  lines << QStringLiteral("    小/中/大型车PCU折算系数：") + Single(s.zss) + sep + Single(s.zsm) + sep +
               Single(s.zsl) + QStringLiteral("；");
  lines << QStringLiteral("    昼/夜间小时数：") + Single(s.zjs) + sep + Single(s.yjs) + QStringLiteral("；");
  lines << QStringLiteral("    昼/夜间车流量比：") + Single(s.zjl) + sep + Single(s.yjl) + QStringLiteral("；");
  lines << QStringLiteral("    总车道数：") + Single(s.zcd) + QStringLiteral("；");
  lines << QStringLiteral("    设计车速：") + Single(s.sjs) + QStringLiteral(" km/h；");
  lines << QStringLiteral("    路面类型：") + selectors.surface + QStringLiteral("；");
  lines << QStringLiteral("    道路纵坡：") + selectors.gradient + QStringLiteral("。");
  lines << QString();
  lines << QStringLiteral("预测结果：");
  for (const std::string& line : results) {
    lines << QStringLiteral("    ") + QString::fromStdString(line);
  }
  lines << QString();
  return lines;
}

}  // namespace talbrix
