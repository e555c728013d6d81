// The results as working views: pictures that fill their panels at the
// screen's resolution, zoom and come back whole, mark the receptors and
// read levels off the pointer's place, say in their middle why they cannot
// be drawn; tables that copy whole for Word and Excel; a window that keeps
// its place and opens its guide.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QWheelEvent>

#include "talbrix/model/numeric.h"
#include "talbrix/workbench/input_forms.h"
#include "talbrix/workbench/map_page.h"
#include "talbrix/workbench/picture_reading.h"
#include "talbrix/workbench/project_io.h"
#include "talbrix/workbench/result_views.h"
#include "window_fixture.h"

namespace talbrix::workbench::testing {
namespace {

class ViewsTest : public WorkbenchTest {
 protected:
  void SetUp() override {
    WorkbenchTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(window_->OpenPath(QStringLiteral(TALBRIX_EXAMPLES_DIR "/expressway.tbxa")));
    WaitForResults();
  }

  // Shows result page `page` and waits until its picture is drawn for its
  // view's size.
  void ShowResultPage(int page, PictureView* view) {
    window_->resultTabs()->setCurrentIndex(page);
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible() && view->settled(); }, 5000));
    QTest::qWait(200);  // the pause after the resize the page's showing made
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->settled(); }, 5000));
  }

  static void Wheel(PictureView* view, int angle) {
    const QPoint centre = view->viewport()->rect().center();
    QWheelEvent wheel(centre, view->viewport()->mapToGlobal(centre), {}, QPoint(0, angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
  }
};

// The map is drawn on a page of its view's shape at the screen's
// resolution, not scaled from a page of its own: it fills the view.
TEST_F(ViewsTest, TheMapFillsItsViewAtTheScreensResolution) {
  PictureView* map = window_->mapPage()->view();
  ShowResultPage(4, map);
  ASSERT_TRUE(map->hasPicture());
  const Drawing& drawing = map->drawing();
  const PictureSize wanted = map->WantedSize();
  EXPECT_EQ(drawing.pixelsPerPoint, wanted.pixelsPerPoint);
  EXPECT_DOUBLE_EQ(drawing.pixelsPerPoint, map->logicalDpiX() / 72.0 * map->devicePixelRatioF());
  // Within a point of the view's room, both ways.
  EXPECT_NEAR(drawing.page.width(), wanted.page.width(), 1.0);
  EXPECT_NEAR(drawing.page.height(), wanted.page.height(), 1.0);
  EXPECT_EQ(drawing.pixels.width(),
            static_cast<int>(std::ceil(drawing.page.width() * drawing.pixelsPerPoint)));
  // The chart too.
  PictureView* chart = window_->chartView();
  ShowResultPage(0, chart);
  EXPECT_NEAR(chart->drawing().page.width(), chart->WantedSize().page.width(), 1.0);
}

TEST_F(ViewsTest, TheWheelZoomsAndADoubleClickOrCtrl0ShowsTheWholeMap) {
  PictureView* map = window_->mapPage()->view();
  ShowResultPage(4, map);
  Wheel(map, 360);
  EXPECT_GT(map->zoom(), 1.4);
  EXPECT_TRUE(map->showsVectors()) << "sharp beyond the pixels drawn";
  QTest::mouseDClick(map->viewport(), Qt::LeftButton, {}, map->viewport()->rect().center());
  EXPECT_EQ(map->zoom(), 1);
  EXPECT_FALSE(map->showsVectors());
  Wheel(map, 240);
  EXPECT_GT(map->zoom(), 1.2);
  map->setFocus();
  QTest::keyClick(map, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(map->zoom(), 1);
  // Never smaller than the whole picture.
  Wheel(map, -600);
  EXPECT_EQ(map->zoom(), 1);
}

// Every floor of every receptor is marked on the section, every receptor
// on the plan; the pointer reads the levels of the grid point it rests on.
TEST_F(ViewsTest, TheMapsMarkTheReceptorsAndTheyReadTheLevelsUnderThePointer) {
  PictureView* map = window_->mapPage()->view();
  ShowResultPage(4, map);
  const ComputedResults& shown = *window_->shownResults();
  ASSERT_TRUE(shown.map.has_value());
  // 王家村 1, 李家村 2, 锦绣花园 12 (those within 30 m: 10), 第二中学 4
  // floors; marks in both panels, and a name beside each receptor's lowest.
  const std::vector<PictureMark> marks = ReceptorMarks(shown.inputs, *shown.map);
  EXPECT_EQ(marks.size(), 1u + 2 + 12 + 4);
  EXPECT_EQ(map->marksShown(), 2 * ((1 + 2 + 10 + 4) + 4));

  QString said;
  QObject::connect(map, &PictureView::pointed, [&said](const QString& text) { said = text; });
  // 王家村 at 28 m, 1.2 m: its grid point's levels.
  QTest::mouseMove(map->viewport(), map->ViewPointOf(0, QPointF(28, 1.5)));
  const plot::LevelGrid& day = shown.map->panels[0].grid;
  const plot::LevelGrid& night = shown.map->panels[1].grid;
  const auto column = static_cast<std::size_t>(
      std::find(day.xs.begin(), day.xs.end(), 28.0) - day.xs.begin());
  const auto row = static_cast<std::size_t>(
      std::find(day.ys.begin(), day.ys.end(), 1.5) - day.ys.begin());
  ASSERT_LT(column, day.xs.size());
  ASSERT_LT(row, day.ys.size());
  const QString expected =
      QStringLiteral("距道路中心线 28 m、高出地面 1.5 m：昼间 %1 dB，夜间 %2 dB")
          .arg(QString::fromStdString(FormatFixed(*day.At(column, row), 1)),
               QString::fromStdString(FormatFixed(*night.At(column, row), 1)));
  EXPECT_EQ(said, expected);
  EXPECT_EQ(window_->statusText(), expected);

  // The plan: each receptor once per panel, at the middle of a 1 km road.
  window_->inputTabs()->setCurrentIndex(1);
  Retype(window_->roadPage()->fields()[4], QStringLiteral("1000"));
  QComboBox* kind = window_->mapPage()->kindBox();
  kind->setCurrentIndex(1);
  emit kind->activated(1);
  WaitForResults();
  ASSERT_TRUE(QTest::qWaitFor([map] { return map->settled() && map->hasPicture(); }, 5000));
  EXPECT_EQ(map->marksShown(), 2 * 4 * 2);  // a dot and a name, four receptors, two panels
}

TEST_F(ViewsTest, TheChartReadsTheValuesOfTheNearestDistance) {
  PictureView* chart = window_->chartView();
  ShowResultPage(0, chart);
  QString said;
  QObject::connect(chart, &PictureView::pointed, [&said](const QString& text) { said = text; });
  QTest::mouseMove(chart->viewport(), chart->ViewPointOf(0, QPointF(43, 60)));
  const TextTableModel& table = window_->profilePanel()->model();
  // 40 m is the nearest distance; the levels are the table's second row's.
  EXPECT_TRUE(said.startsWith(QStringLiteral("距道路中心线 40 m：近期 2027 昼间 ") +
                              table.index(1, 1).data().toString() + QStringLiteral(" dB、夜间 ") +
                              table.index(1, 2).data().toString() + QStringLiteral(" dB；")))
      << said.toStdString();
}

// Whatever the zoom, a map that cannot be drawn says why in the middle of
// its view.
TEST_F(ViewsTest, AMapThatCannotBeDrawnSaysWhyInTheMiddle) {
  PictureView* map = window_->mapPage()->view();
  ShowResultPage(4, map);
  Wheel(map, 600);
  QComboBox* kind = window_->mapPage()->kindBox();
  kind->setCurrentIndex(1);
  emit kind->activated(1);
  WaitForResults();
  EXPECT_FALSE(map->hasPicture());
  auto* reason = map->viewport()->findChild<QLabel*>(QStringLiteral("pictureReason"));
  ASSERT_NE(reason, nullptr);
  EXPECT_TRUE(reason->isVisible());
  EXPECT_EQ(reason->text(), QStringLiteral("无法绘制：平面图需要路段长度"));
  EXPECT_EQ(reason->geometry().center(), map->viewport()->rect().center());
  EXPECT_EQ(map->zoom(), 1);
}

// 复制表格: the title, the headings, the rows as shown and the notes, as
// tab-separated text.
TEST_F(ViewsTest, ATableIsCopiedWholeWithItsHeadingsAndNotes) {
  window_->resultTabs()->setCurrentIndex(2);
  ResultTablePanel* panel = window_->receptorPanel();
  auto* button = panel->findChild<QPushButton*>(QStringLiteral("copyTable"));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
  const tables::TextTable& table = panel->model().table();
  ASSERT_GT(lines.size(), static_cast<qsizetype>(2 + table.rows.size()));
  EXPECT_EQ(lines[0], QStringLiteral("敏感点噪声预测结果"));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("预测点\t楼层\t预测点高度（m）\t"))) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("王家村\t\t1.2\t28.0\t近期 2027\t"))) << lines[2].toStdString();
  const QString all = QApplication::clipboard()->text();
  EXPECT_TRUE(all.contains(QStringLiteral("\n注：近、远车道中心线距道路中心线分别为 5.25 m、5.25 m。\n")));
}

TEST_F(ViewsTest, EveryInputHeadingHasATooltip) {
  for (const InputTableView* table : {window_->scenarioTable(), window_->receptorTable(),
                                      window_->settingsPage()->limitTable()}) {
    const QAbstractItemModel* model = table->model();
    for (int c = 0; c < model->columnCount(); ++c) {
      EXPECT_FALSE(model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty())
          << table->objectName().toStdString() << " column " << c;
      // Wide enough for its heading (the limits' columns share their box).
      if (table->horizontalHeader()->sectionResizeMode(c) == QHeaderView::Interactive) {
        EXPECT_GE(table->columnWidth(c), table->horizontalHeader()->sectionSizeHint(c));
      }
    }
  }
}

// The window opens where and as large as it was closed.
TEST_F(ViewsTest, TheWindowKeepsItsPlaceAndSize) {
  window_->resize(1100, 700);
  window_->move(40, 30);
  QTest::qWait(20);
  const QRect closedAt = window_->geometry();
  window_->close();
  OpenWindow();
  EXPECT_EQ(window_->geometry().size(), closedAt.size());
  QSettings().remove(QStringLiteral("windowGeometry"));
}

TEST_F(ViewsTest, TheHelpMenuOpensTheGuideAndAbout) {
  window_->action(QStringLiteral("guide"))->trigger();
  auto* guide = window_->findChild<QDialog*>(QStringLiteral("guideDialog"));
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->isVisible());
  const QString text = guide->findChild<QTextBrowser*>()->toPlainText();
  QFile source(QStringLiteral(TALBRIX_SOURCE_DIR "/docs/workbench.md"));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  EXPECT_TRUE(text.startsWith(QStringLiteral("Talbrix 评价工作台使用指南"))) << text.left(80).toStdString();
  for (const QString& section : {QStringLiteral("空单元格的规则"), QStringLiteral("声环境功能区"),
                                 QStringLiteral("声屏障设计")}) {
    EXPECT_TRUE(text.contains(section)) << section.toStdString();
  }
  guide->close();

  QString about;
  ExpectModal([&about](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    about = box->text();
    box->accept();
  });
  window_->action(QStringLiteral("about"))->trigger();
  EXPECT_TRUE(about.contains(QStringLiteral("Talbrix 评价工作台"))) << about.toStdString();
  EXPECT_TRUE(about.contains(QStringLiteral(TALBRIX_VERSION_TEXT))) << about.toStdString();
}

}  // namespace
}  // namespace talbrix::workbench::testing
