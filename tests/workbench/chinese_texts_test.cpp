// Every word the window shows is Chinese: the libraries' reasons come in the
// command line's Chinese words, the report notes state the 300 veh/h rule
// plainly rather than quoting the calculator's notice, and the map's kind
// goes by one term. One test walks every tooltip, status text and note that
// the example project and a set of bad inputs produce.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <set>

#include "talbrix/model/run_prediction.h"
#include "talbrix/workbench/input_forms.h"
#include "talbrix/workbench/map_page.h"
#include "talbrix/workbench/project_io.h"
#include "talbrix/workbench/result_views.h"
#include "window_fixture.h"

namespace talbrix::workbench::testing {
namespace {

// The Latin words a Chinese text may hold: units, symbols, standards and
// names of files and programs.
const std::set<QString>& AllowedWords() {
  static const std::set<QString> words = {
      QStringLiteral("dB"),   QStringLiteral("km"),    QStringLiteral("pcu"), QStringLiteral("PCU"),
      QStringLiteral("veh"),  QStringLiteral("JTG"),   QStringLiteral("GB"),
      QStringLiteral("Leq"),  QStringLiteral("Talbrix"), QStringLiteral("Excel"), QStringLiteral("Word"),
      QStringLiteral("PNG"),  QStringLiteral("SVG"),   QStringLiteral("tbxa"),
      QStringLiteral("xlsx"), QStringLiteral("expressway"), QStringLiteral("hs"),
      QStringLiteral("Hz"),   QStringLiteral("DIN"),   QStringLiteral("ISO"),
      QStringLiteral("RAL"),  QStringLiteral("tmp"),   QStringLiteral("talbrix"),
      QStringLiteral("assess"), QStringLiteral("test"), QStringLiteral("work")};
  return words;
}

// The English a text still holds: each Latin word of two or more letters
// (with underscores, as a column name has) that is not a unit, symbol or
// name, outside the quotes around what the user typed. Empty for a text
// that reads as Chinese.
QStringList EnglishIn(QString text) {
  static const QRegularExpression quoted(QStringLiteral("“[^”]*”|\"[^\"]*\""));
  static const QRegularExpression word(QStringLiteral("[A-Za-z_]{2,}"));
  text.remove(quoted);
  QStringList found;
  for (auto it = word.globalMatch(text); it.hasNext();) {
    const QString w = it.next().captured();
    if (!AllowedWords().contains(w)) found.append(w);
  }
  return found;
}

class ChineseTextsTest : public WorkbenchTest {
 protected:
  // Puts `project` in the window as if opened, and waits for its results.
  void Show(Project project) {
    window_->document().Replace(std::move(project), {});
    WaitForResults();
  }

  static Project Example() {
    auto project = LoadProject(QStringLiteral(TALBRIX_EXAMPLES_DIR "/expressway.tbxa"));
    EXPECT_TRUE(project.ok());
    return project.ok() ? *project : NewProject();
  }

  // Every text the window shows for the project in it: the tooltips and
  // problems of every cell and field, the headings' tooltips, what the
  // status line says of each cell, the results' titles, notes and reasons,
  // and the pictures' reasons.
  QStringList TextsShown() {
    QStringList texts;
    for (InputTableView* table : window_->findChildren<InputTableView*>()) {
      const QAbstractItemModel* model = table->model();
      for (int c = 0; c < model->columnCount(); ++c) {
        texts.append(model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString());
      }
      for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
          const QModelIndex cell = model->index(r, c);
          texts.append(cell.data(Qt::ToolTipRole).toString());
          texts.append(cell.data(InputTableModel::PlaceholderRole).toString());
          table->setCurrentIndex(cell);
          texts.append(window_->statusText());
        }
      }
    }
    for (const QLineEdit* field : window_->findChildren<QLineEdit*>()) {
      texts.append(field->toolTip());
      texts.append(field->placeholderText());
    }
    for (const QWidget* widget : window_->findChildren<QWidget*>()) texts.append(widget->toolTip());
    for (ResultTablePanel* panel : window_->findChildren<ResultTablePanel*>()) {
      texts.append(panel->notes());
      texts.append(panel->missingText());
      for (const std::string& heading : panel->model().table().header) {
        texts.append(QString::fromStdString(heading));
      }
    }
    const auto& shown = window_->shownResults();
    texts.append(QString::fromStdString(shown->mapMissing));
    texts.append(QString::fromStdString(shown->chartProblem));
    texts.append(window_->mapPage()->view()->reasonText());
    texts.append(window_->chartView()->reasonText());
    texts.append(window_->resultsState());
    return texts;
  }
};

// The reasons of the libraries, exactly as the command line says them in
// Chinese, on the cell or field at fault.
TEST_F(ChineseTextsTest, TheLibrariesReasonsAreInChinese) {
  Project project = Example();
  project.receptors[0].Cell(ReceptorColumn::Name).clear();
  project.receptors[1].Cell(ReceptorColumn::Distance) = "-5";
  project.receptors[2].Cell(ReceptorColumn::LimitDay) = "70/55";
  project.map.kind = MapKind::Plan;
  Show(project);
  const auto problem = [this](int row, ReceptorColumn column) {
    return window_->receptorTable()
        ->model()
        ->index(row, static_cast<int>(column))
        .data(Qt::ToolTipRole)
        .toString();
  };
  EXPECT_EQ(problem(0, ReceptorColumn::Name), QStringLiteral("敏感点须有名称"));
  EXPECT_EQ(problem(1, ReceptorColumn::Distance),
            QStringLiteral("第 1 层（1.2 m）：预测点距离须在近车道中心线（距道路中心线 5.25 m）以外，"
                           "且不大于 100000 m；给出的是 -5"));
  EXPECT_EQ(problem(2, ReceptorColumn::LimitDay),
            QStringLiteral("\"70/55\" 不是 0 至 200 dB 的声级；该敏感点没有此值时请将单元格留空"));
  EXPECT_EQ(QString::fromStdString(window_->shownResults()->mapMissing),
            QStringLiteral("无法绘制：平面图需要路段长度"));
}

// A period of exactly 300 veh/h: the tables, the map and the workbook say
// so in plain words; the calculator's notice is its window's alone.
TEST_F(ChineseTextsTest, AReportStatesThe300VehicleRulePlainly) {
  Project project = Example();
  // 780 pcu/d in one day hour, shares 1 : 1, the rest as at start-up: 300
  // vehicles in the day hour.
  ScenarioInputs& busy = project.scenarios[0];
  busy = StartScenario("近期 2027");
  busy.fields[kDailyTraffic] = "780";
  busy.fields[kDayHours] = "1";
  busy.fields[kDayRatio] = "1";
  busy.fields[kNightRatio] = "1";
  Show(project);
  const QString plain = QStringLiteral("昼间小时交通量恰为 300 辆/h，该模型对此交通量不给出预测值。");
  const QString notice = QString::fromUtf8(kBusyHourDayPrompt.data(),
                                           static_cast<qsizetype>(kBusyHourDayPrompt.size()));
  for (ResultTablePanel* panel : {window_->profilePanel(), window_->compliancePanel(),
                                  window_->receptorPanel(), window_->designPanel()}) {
    EXPECT_TRUE(panel->notes().contains(QStringLiteral("昼间无预测值：") + plain))
        << panel->notes().toStdString();
    EXPECT_FALSE(panel->notes().contains(notice)) << panel->notes().toStdString();
  }
  ASSERT_TRUE(window_->shownResults()->map.has_value());
  EXPECT_EQ(QString::fromStdString(window_->shownResults()->map->panels[0].note),
            QStringLiteral("昼间无预测值：") + plain);
}

// The map across the road is a vertical section, in its title and its
// settings alike.
TEST_F(ChineseTextsTest, TheMapAcrossTheRoadGoesByOneName) {
  QComboBox* kind = window_->mapPage()->kindBox();
  EXPECT_EQ(kind->itemText(0), QStringLiteral("垂直断面图"));
  EXPECT_FALSE(kind->toolTip().contains(QStringLiteral("纵断面"))) << kind->toolTip().toStdString();
  EXPECT_TRUE(kind->toolTip().contains(QStringLiteral("垂直断面图"))) << kind->toolTip().toStdString();
}

// Every text the example project and a set of bad inputs make the window
// show reads as Chinese: no English word or column name is left.
TEST_F(ChineseTextsTest, EveryTooltipStatusAndNoteIsChinese) {
  const std::vector<std::pair<const char*, std::function<void(Project&)>>> edits = {
      {"the example", [](Project&) {}},
      {"bad receptors",
       [](Project& p) {
         auto& r = p.receptors;
         r[0].Cell(ReceptorColumn::Name).clear();
         r[1].Cell(ReceptorColumn::Floors) = "2.5";
         r[2].Cell(ReceptorColumn::StoreyHeight) = "0";
         r[3].Cell(ReceptorColumn::Distance) = "3";
         r.push_back(r[0]);
         r.back().Cell(ReceptorColumn::Name) = "重名";
         r.back().Cell(ReceptorColumn::NoiseClass) = "5";
         r.push_back(r.back());
         r.back().Cell(ReceptorColumn::NoiseClass) = "2";
         r.back().Cell(ReceptorColumn::Height) = "1.2";
         r.back().Cell(ReceptorColumn::Floors) = "3";
         r.push_back(r.back());
         r.back().Cell(ReceptorColumn::Name) = "西村";
         r.back().Cell(ReceptorColumn::Floors).clear();
         r.back().Cell(ReceptorColumn::FirstHeight) = "3";
         r.back().Cell(ReceptorColumn::LimitNight) = "七十";
         r.push_back(r.back());
         r.back().Cell(ReceptorColumn::Name) = "北村";
         r.back().Cell(ReceptorColumn::FirstHeight).clear();
         r.back().Cell(ReceptorColumn::LimitNight).clear();
         r.back().Cell(ReceptorColumn::BarrierHeight) = "3";
         r.back().Cell(ReceptorColumn::Position) = "20";
       }},
      {"bad scenarios and forms",
       [](Project& p) {
         p.scenarios[0].fields[kDailyTraffic] = "abc";
         p.scenarios[1].fields[kSmallShare] = "0.9";
         p.scenarios[2].name = p.scenarios[1].name;
         p.scenarios[2].fields[kLaneCount] = "0";
         p.road.sourceHeight = "-1";
         p.barrier.heightStep = "0.25";
         p.assessment.distances = "20/40";
         p.assessment.background.day = "50";
         p.map.sectionStep = "0";
       }},
      {"a plan, a finite road and a barrier beyond a receptor",
       [](Project& p) {
         p.map.kind = MapKind::Plan;
         p.road.roadLength = "800";
         p.barrier.distance = "35";
         p.map.barrierHeight = "3";
       }},
      {"a busy hour and a stopped run",
       [](Project& p) {
         p.scenarios[0] = StartScenario("繁忙");
         p.scenarios[0].fields[kDailyTraffic] = "780";
         p.scenarios[0].fields[kDayHours] = "1";
         p.scenarios[0].fields[kDayRatio] = "1";
         p.scenarios[0].fields[kNightRatio] = "1";
         p.scenarios[1].fields[kSmallShare] = "0";
         p.scenarios[1].fields[kMediumShare] = "0";
         p.scenarios[1].fields[kLargeShare] = "0";
       }},
  };
  std::size_t checked = 0;
  for (const auto& [name, edit] : edits) {
    Project project = Example();
    edit(project);
    Show(project);
    for (const QString& text : TextsShown()) {
      if (text.trimmed().isEmpty()) continue;
      ++checked;
      EXPECT_TRUE(EnglishIn(text).isEmpty())
          << name << ": " << text.toStdString() << " — "
          << EnglishIn(text).join(QLatin1Char(' ')).toStdString();
    }
  }
  EXPECT_GT(checked, 500u);
}

}  // namespace
}  // namespace talbrix::workbench::testing
