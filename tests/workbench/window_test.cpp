// The workbench window driven as a user drives it: typing into cells and
// fields, pasting and copying blocks of cells, the 文件 menu with its
// questions and file dialogs, and the results that follow every edit.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include "example_project.h"
#include "param_name.h"
#include "talbrix/assessment/site.h"
#include "talbrix/model/numeric.h"
#include "talbrix/workbench/input_forms.h"
#include "talbrix/workbench/project_file.h"
#include "talbrix/project/report_tables.h"
#include "talbrix/workbench/map_page.h"
#include "talbrix/workbench/result_views.h"
#include "window_fixture.h"

namespace talbrix::workbench::testing {
namespace {

// Builds the QString from the view's pointer and explicit length, so the text need not end in a
// NUL and may hold any UTF-8, such as the Chinese selector item texts.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The column of the scenario table that holds `field`.
int ColumnOf(Field field) {
  // Scans the scenario columns in order and returns the first whose kind is Field and whose index
  // matches; a caller gets -1 when no column holds the field.
  for (std::size_t c = 0; c < kScenarioColumns.size(); ++c) {
    if (kScenarioColumns[c].kind == ScenarioColumnKind::Field && kScenarioColumns[c].index == field) {
      return static_cast<int>(c);
    }
  }
  return -1;
}

// Same scan for a selector: the kind test keeps a selector from being matched by a field that
// happens to share its index value, and the other way round.
int ColumnOf(Selector selector) {
  for (std::size_t c = 0; c < kScenarioColumns.size(); ++c) {
    if (kScenarioColumns[c].kind == ScenarioColumnKind::Selector &&
        kScenarioColumns[c].index == selector) {
      return static_cast<int>(c);
    }
  }
  return -1;
}

// Reads the text exactly as the panel displays it (DisplayRole), so tests compare formatted
// strings such as "67.2" rather than numbers.
QString Cell(const ResultTablePanel* panel, int row, int column) {
  const TextTableModel& model = panel->model();
  return model.index(row, column).data(Qt::DisplayRole).toString();
}

// A file that cannot be opened reads as an empty array, so a comparison against expected bytes
// fails instead of stopping the test.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opens and every byte is written; a short write counts as failure.
// Opening WriteOnly replaces any earlier contents.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Returns the first field of the page bound to `cell`, or null when the page has none; several
// tests check for null before using it.
ProjectField* FieldOf(const FormPage* page, CellAddress cell) {
  for (ProjectField* field : page->fields()) {
    if (field->cell() == cell) return field;
  }
  return nullptr;
}

class WindowTest : public WorkbenchTest {
 protected:
  // Opens the worked example through 文件 > 打开….
  void OpenWorkedExample() {
    // The open action's file dialog takes the queued path. The path check proves the file was
    // really opened; a failed ASSERT here ends only this helper, and the calling test carries on.
    // WaitForResults then makes sure the shown results are the example's.
    const QString path = FilePath(QStringLiteral("example.tbxa"));
    ASSERT_TRUE(WriteFile(path, ProjectToJson(WorkedExample())));
    AnswerFileDialog(path);
    window_->action(QStringLiteral("open"))->trigger();
    ASSERT_EQ(window_->document().path(), path);
    WaitForResults();
  }

  // An index into the scenario table's model, the one the view shows, so data() on it gives what
  // the user sees.
  [[nodiscard]] QModelIndex ScenarioCell(int row, int column) const {
    return window_->scenarioTable()->model()->index(row, column);
  }

  // The level the library gives for scenario `s` of the window at `distance`
  // at the worked example's receivers.
  [[nodiscard]] std::string LibraryLevel(std::size_t s, double distance) const {
    // Runs the library directly on the window's own scenario, at the receivers {5.25, 5.25} and
    // the given distance, then formats the day level as the profile panel would, so the two texts
    // can be compared as strings.
    const assessment::PointResult point = assessment::RunAtDistance(
        window_->document().inputs().scenarios[s], {5.25, 5.25}, distance);
    return FormatSingle(point.day);
  }
};

TEST_F(WindowTest, ANewWindowIsAnUnnamedProjectThatSaysWhatItNeeds) {
  // The "[*]" is Qt's marker for unsaved changes; it is shown only while isWindowModified is true,
  // which here it is not.
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("未命名[*] - Talbrix 评价工作台"));
  EXPECT_FALSE(window_->isWindowModified());
  EXPECT_EQ(window_->document().project(), NewProject());
  EXPECT_FALSE(window_->profilePanel()->hasTable());
  EXPECT_FALSE(window_->chartView()->hasPicture());
  // An empty near-lane field is not an error but a request: its tool tip asks for the value.
  const ProjectField* nearLane = FieldOf(window_->roadPage(), {InputArea::Road, 0, 0});
  ASSERT_NE(nearLane, nullptr);
  EXPECT_EQ(nearLane->toolTip(), QStringLiteral("请填写“近车道中心线距离”。"));
}

TEST_F(WindowTest, EditingACellMakesEveryTableFollow) {
  OpenWorkedExample();
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("example.tbxa[*] - Talbrix 评价工作台"));
  EXPECT_EQ(Cell(window_->profilePanel(), 0, 1), QStringLiteral("67.2"));
  const QString complianceBefore = Cell(window_->compliancePanel(), 0, 3);
  EXPECT_EQ(complianceBefore, QStringLiteral("11.3"));

  // Row 0 is the first scenario; typing goes through the view's editor as a user would.
  TypeIntoCell(window_->scenarioTable(), ScenarioCell(0, ColumnOf(kDailyTraffic)),
               QStringLiteral("24000"));
  // The document holds the typed text at once, before any results are recomputed.
  EXPECT_EQ(window_->document().project().scenarios[0].fields[kDailyTraffic], "24000");
  EXPECT_TRUE(window_->isWindowModified());
  WaitForResults();

  // Every level is the library's for the new traffic, at every distance.
  for (int row = 0; row < 10; ++row) {
    EXPECT_EQ(Cell(window_->profilePanel(), row, 1).toStdString(),
              LibraryLevel(0, 20.0 * (row + 1)));
  }
  EXPECT_NE(Cell(window_->profilePanel(), 0, 1), QStringLiteral("67.2"));
  EXPECT_NE(Cell(window_->compliancePanel(), 0, 3), complianceBefore);
  // The other terms are as they were.
  EXPECT_EQ(Cell(window_->profilePanel(), 0, 3), QStringLiteral("68.9"));
  EXPECT_TRUE(window_->chartView()->hasPicture());
}

// Every table of the example project follows a change of one year's
// traffic, to exactly what the library gives for the edited inputs.
TEST_F(WindowTest, ChangingAYearsTrafficMakesEveryTableFollow) {
  // The expressway example is opened from the examples folder, not from a copy in the test's
  // folder.
  AnswerFileDialog(QStringLiteral(TALBRIX_EXAMPLES_DIR "/expressway.tbxa"));
  window_->action(QStringLiteral("open"))->trigger();
  WaitForResults();
  // The map shows the year that changes.
  QComboBox* mapScenario = window_->mapPage()->scenarioBox();
  // Setting the index from code does not emit activated, so the test emits it as a user's pick
  // would.
  mapScenario->setCurrentIndex(2);
  emit mapScenario->activated(2);
  WaitForResults();
  // On failure the message shows why the map is missing and how far its computation got.
  ASSERT_TRUE(window_->shownResults()->map.has_value())
      << window_->shownResults()->mapMissing << " done " << window_->shownResults()->mapDone;
  const std::vector<std::optional<double>> mapBefore =
      window_->shownResults()->map->panels.front().grid.levels;
  std::vector<ResultTablePanel*> panels = {window_->profilePanel(), window_->compliancePanel(),
                                           window_->receptorPanel(), window_->designPanel()};
  // Copies of every table as shown before the edit, to prove afterwards that each one changed.
  std::vector<tables::TextTable> before;
  for (const ResultTablePanel* panel : panels) {
    ASSERT_TRUE(panel->hasTable());
    before.push_back(panel->model().table());
  }

  TypeIntoCell(window_->scenarioTable(), ScenarioCell(2, ColumnOf(kDailyTraffic)),
               QStringLiteral("40000"));
  WaitForResults();

  // The expected tables are rebuilt from the document's project with the library, through the same
  // table builders, using a callback that always returns false.
  const ProjectInputs inputs = ReadProjectInputs(window_->document().project());
  const Results expected = ComputeResults(inputs, [] { return false; });
  const std::vector<tables::TextTable> now = {
      ProfileTable(inputs, *expected.profile), ComplianceTable(inputs, *expected.compliance),
      ReceptorTable(inputs, *expected.receptors), BarrierDesignTable(inputs, *expected.design)};
  // Each table must have the library's row count and exactly its texts, and at least one cell must
  // differ from before, so a table that never recomputed fails even when its old texts were
  // plausible.
  for (std::size_t p = 0; p < panels.size(); ++p) {
    const tables::TextTable& shown = panels[p]->model().table();
    ASSERT_EQ(shown.rows.size(), now[p].rows.size()) << p;
    bool changed = false;
    for (std::size_t r = 0; r < shown.rows.size(); ++r) {
      for (std::size_t c = 0; c < shown.rows[r].size(); ++c) {
        EXPECT_EQ(shown.rows[r][c].text, now[p].rows[r][c].text) << p << ": " << r << ", " << c;
        changed = changed || shown.rows[r][c].text != before[p].rows[r][c].text;
      }
    }
    EXPECT_TRUE(changed) << "table " << p << " did not follow the edit";
  }
  // The map's levels are the library's section of the edited year.
  const MapSetup& setup = *inputs.map;
  // The library's own section for the edited year, built from the same map setup the window reads.
  const auto levels = assessment::ComputeSection(inputs.scenarios[2], setup.site, setup.position,
                                                 setup.grid);
  ASSERT_TRUE(levels.ok());
  const plot::NoiseMap& shownMap = *window_->shownResults()->map;
  // Scenario 2 is the year picked in the map's box, so the map names it.
  EXPECT_EQ(shownMap.scenario, "远期 2041");
  ASSERT_EQ(shownMap.panels.front().grid.levels.size(), levels->points.size());
  for (std::size_t i = 0; i < levels->points.size(); ++i) {
    // Levels are optional, so a point without a level must be without one on both sides too.
    ASSERT_EQ(shownMap.panels.front().grid.levels[i], levels->points[i].Level(Period::Day)) << i;
  }
  // The edit must have reached the map itself, not only the tables.
  EXPECT_NE(shownMap.panels.front().grid.levels, mapBefore);
  EXPECT_TRUE(window_->mapPage()->view()->hasPicture());
}

TEST_F(WindowTest, APlanNeedsARoadSectionAndSaysSo) {
  OpenWorkedExample();
  QComboBox* kind = window_->mapPage()->kindBox();
  // Item 1 of the kind box is the plan, as the check below confirms.
  kind->setCurrentIndex(1);
  emit kind->activated(1);
  EXPECT_EQ(window_->document().project().map.kind, MapKind::Plan);
  WaitForResults();
  EXPECT_FALSE(window_->mapPage()->view()->hasPicture());
  const std::string& missing = window_->shownResults()->mapMissing;
  // Without the road field the plan cannot be drawn; the reason starts with "无法绘制：" and no picture
  // is shown.
  EXPECT_TRUE(missing.starts_with("无法绘制：")) << missing;

  // Tab 1 holds the road page; it is shown before retyping so the field is visible, as it would be
  // to a user.
  window_->inputTabs()->setCurrentIndex(1);
  // Filling road field 4 gives the plan what it lacked; the map is then drawn as a plan.
  Retype(FieldOf(window_->roadPage(), {InputArea::Road, 0, 4}), QStringLiteral("300"));
  WaitForResults();
  ASSERT_TRUE(window_->shownResults()->map.has_value()) << window_->shownResults()->mapMissing;
  EXPECT_EQ(window_->shownResults()->map->kind, plot::MapKind::Plan);
  EXPECT_TRUE(window_->mapPage()->view()->hasPicture());
}

TEST_F(WindowTest, ARefusedMapFieldIsMarkedWithTheLibrarysReason) {
  OpenWorkedExample();
  // Shows the result tab with the map page so its fields are visible while edited.
  window_->resultTabs()->setCurrentIndex(4);
  ProjectField* step = nullptr;
  // The loop keeps the last field bound to the section step cell; the ASSERT below fails the test
  // if none is found.
  for (ProjectField* field : window_->mapPage()->fields()) {
    if (field->cell() == CellAddress{InputArea::Map, 0, static_cast<std::size_t>(MapField::SectionStep)}) {
      step = field;
    }
  }
  ASSERT_NE(step, nullptr);
  Retype(step, QStringLiteral("0"));
  ASSERT_FALSE(step->problem().isEmpty());
  // The library's map check is called directly and must refuse; the field's problem must be the
  // library's error text word for word, and the status bar repeats it.
  const Status check = assessment::CheckMap(assessment::MapKind::Section,
                                            {{5.25, 5.25}, std::nullopt}, std::nullopt,
                                            assessment::MapGrid{200, 30, 100, 1.2, 0});
  ASSERT_FALSE(check.ok());
  EXPECT_EQ(step->problem().toStdString(), check.error().what);
  EXPECT_EQ(window_->statusText(), step->problem());
  WaitForResults();
  // A refused map field leaves no picture after the recomputation.
  EXPECT_FALSE(window_->mapPage()->view()->hasPicture());
}

TEST_F(WindowTest, ARefusedCellIsMarkedAndItsResultsSayWhy) {
  OpenWorkedExample();
  const QModelIndex cell = ScenarioCell(0, ColumnOf(kDailyTraffic));
  // "12 000", with a space, is not a number, so the cell is refused while its text is kept.
  TypeIntoCell(window_->scenarioTable(), cell, QStringLiteral("12 000"));
  const QString reason = QStringLiteral("“PCU取值”中的“12 000”不是有效的数字。");
  // The reason reaches every place a user looks: the problem role, the tool tip, a background
  // colour and the status bar.
  EXPECT_EQ(cell.data(InputTableModel::ProblemRole).toString(), reason);
  EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), reason);
  EXPECT_TRUE(cell.data(Qt::BackgroundRole).isValid());
  EXPECT_EQ(window_->statusText(), reason);
  // The other cells of the row are not marked.
  EXPECT_TRUE(ScenarioCell(0, ColumnOf(kSmallShare)).data(InputTableModel::ProblemRole).toString().isEmpty());

  WaitForResults();
  // Only the refused scenario's column fails: column 1 shows "无法计算" while column 3 still shows its
  // level, and the notes give the scenario's name with the reason.
  EXPECT_EQ(Cell(window_->profilePanel(), 0, 1), QStringLiteral("无法计算"));
  EXPECT_EQ(Cell(window_->profilePanel(), 0, 3), QStringLiteral("68.9"));
  EXPECT_TRUE(window_->profilePanel()->notes().contains(QStringLiteral("近期 2027 无法计算：") + reason));
  EXPECT_EQ(Cell(window_->compliancePanel(), 0, 3), QStringLiteral("无法计算"));
  EXPECT_TRUE(window_->compliancePanel()->notes().contains(reason));
}

TEST_F(WindowTest, ARefusedFieldIsMarkedAndTheResultsSayWhy) {
  OpenWorkedExample();
  ProjectField* roadHeight = FieldOf(window_->roadPage(), {InputArea::Road, 0, 2});
  ASSERT_NE(roadHeight, nullptr);
  window_->inputTabs()->setCurrentIndex(1);
  // A negative road height is refused.
  Retype(roadHeight, QStringLiteral("-2"));
  const QString reason = roadHeight->problem();
  ASSERT_FALSE(reason.isEmpty());
  EXPECT_EQ(roadHeight->toolTip(), reason);
  EXPECT_EQ(window_->statusText(), reason);
  WaitForResults();
  // Unlike a refused cell, a refused road field leaves no profile or compliance table at all.
  EXPECT_FALSE(window_->profilePanel()->hasTable());
  EXPECT_FALSE(window_->compliancePanel()->hasTable());

  // Retyping a valid value clears both the problem and the tool tip, and the tables come back
  // after recomputation.
  Retype(roadHeight, QStringLiteral("2"));
  EXPECT_TRUE(roadHeight->problem().isEmpty());
  EXPECT_TRUE(roadHeight->toolTip().isEmpty());
  WaitForResults();
  EXPECT_TRUE(window_->profilePanel()->hasTable());
}

TEST_F(WindowTest, AnEmptyReceptorCellShowsTheDefaultItTakes) {
  OpenWorkedExample();
  // Inserts an empty receptor as row 0, so every cell in it shows its default as a placeholder.
  window_->receptorTable()->model()->insertRows(0, 1);
  const auto cell = [this](ReceptorColumn column) {
    return window_->receptorTable()->model()->index(0, static_cast<int>(column));
  };
  EXPECT_EQ(cell(ReceptorColumn::Height).data(InputTableModel::PlaceholderRole).toString(),
            QStringLiteral("1.2"));
  EXPECT_EQ(cell(ReceptorColumn::NearLane).data(InputTableModel::PlaceholderRole).toString(),
            QStringLiteral("5.25"));
  EXPECT_EQ(cell(ReceptorColumn::LimitNight).data(InputTableModel::PlaceholderRole).toString(),
            QStringLiteral("55"));
  // The road's own field is the default: a change there shows at once.
  window_->inputTabs()->setCurrentIndex(1);
  // The near-lane placeholder follows the road's field at once, with no wait for results.
  Retype(FieldOf(window_->roadPage(), {InputArea::Road, 0, 0}), QStringLiteral("7.5"));
  EXPECT_EQ(cell(ReceptorColumn::NearLane).data(InputTableModel::PlaceholderRole).toString(),
            QStringLiteral("7.5"));
  // A typed cell shows what was typed, and no default.
  TypeIntoCell(window_->receptorTable(), cell(ReceptorColumn::Floors), QStringLiteral("6"));
  EXPECT_TRUE(cell(ReceptorColumn::Height).data(InputTableModel::PlaceholderRole).toString().isEmpty());
  EXPECT_EQ(cell(ReceptorColumn::StoreyHeight).data(InputTableModel::PlaceholderRole).toString(),
            QStringLiteral("3"));
}

TEST_F(WindowTest, ASelectorIsPickedFromItsDropDown) {
  // No project is opened: the start-up scenario shows the first surface item.
  const QModelIndex cell = ScenarioCell(0, ColumnOf(kSurface));
  EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), FromUtf8(kSurfaceItems[0]));
  QTableView* view = window_->scenarioTable();
  view->setFocus();
  view->setCurrentIndex(cell);
  // Opening the editor on a selector cell must give focus to a combo box whose items are the
  // selector's items in order.
  view->edit(cell);
  auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->count(), static_cast<int>(kSurfaceItems.size()));
  for (int i = 0; i < box->count(); ++i) EXPECT_EQ(box->itemText(i), FromUtf8(kSurfaceItems[static_cast<std::size_t>(i)]));
  // setCurrentIndex and activated stand for the user's pick; Return commits it, after which the
  // document holds index 2 and the cell shows that item's text.
  box->setCurrentIndex(2);
  emit box->activated(2);
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(window_->document().project().scenarios[0].selected[kSurface], 2);
  EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), FromUtf8(kSurfaceItems[2]));
}

TEST_F(WindowTest, APastedBlockFillsTheCellsFromTheCurrentOneOn) {
  // Rows end in CRLF and one cell is quoted; both are taken apart as a spreadsheet writes them, so
  // the quotes do not reach the document.
  QApplication::clipboard()->setText(
      QStringLiteral("近期 2027\t0.72\t0.18\r\n远期 2041\t0.76\t\"0.16\"\r\n"));
  QTableView* view = window_->scenarioTable();
  view->setFocus();
  view->setCurrentIndex(ScenarioCell(0, 0));
  // Pasting at (0, 0) fills from the current cell to the right and down: columns 0, 1 and 2 are
  // name, small share and medium share.
  QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
  const Project& project = window_->document().project();
  ASSERT_EQ(project.scenarios.size(), 2u);
  EXPECT_EQ(project.scenarios[0].name, "近期 2027");
  EXPECT_EQ(project.scenarios[0].fields[kMediumShare], "0.18");
  EXPECT_EQ(project.scenarios[1].name, "远期 2041");
  EXPECT_EQ(project.scenarios[1].fields[kSmallShare], "0.76");
  EXPECT_EQ(project.scenarios[1].fields[kMediumShare], "0.16");
  // The cells beyond the block keep the start-up texts.
  EXPECT_EQ(project.scenarios[1].fields[kLargeShare], "0.10");

  // A selector's cell takes an item by its text; a text that is no item is
  // left and said.
  QApplication::clipboard()->setText(FromUtf8(kSurfaceItems[3]) + QStringLiteral("\t纵坡很大\n"));
  view->setCurrentIndex(ScenarioCell(1, ColumnOf(kSurface)));
  QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
  // The known item is taken, while the unknown one leaves the gradient at 0 and is reported in the
  // status bar.
  EXPECT_EQ(project.scenarios[1].selected[kSurface], 3);
  EXPECT_EQ(project.scenarios[1].selected[kGradient], 0);
  EXPECT_TRUE(window_->statusText().contains(
      QStringLiteral("粘贴的“纵坡很大”不是“纵坡设置”列的选项（也不是其唯一的开头），未粘贴")))
      << window_->statusText().toStdString();
}

TEST_F(WindowTest, CopiedCellsAreATabSeparatedBlock) {
  QTableView* view = window_->scenarioTable();
  view->setFocus();
  // Selects row 0, columns 0 to 2, of the start-up project.
  view->selectionModel()->select(QItemSelection(ScenarioCell(0, 0), ScenarioCell(0, 2)),
                                 QItemSelectionModel::ClearAndSelect);
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  // Cells are joined by tabs and the row ends in a newline.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("方案 1\t0.70\t0.20\n"));
}

TEST_F(WindowTest, ResultTablesSortByAColumnAndCopyWhole) {
  OpenWorkedExample();
  QTableView* view = window_->profilePanel()->view();
  // Night levels fall with distance: sorted ascending, 200 m comes first.
  QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(view->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
  // Sorted ascending, the quietest level comes first, so 200.0 m is the top row and 20.0 m the
  // last.
  EXPECT_EQ(view->model()->index(0, 0).data().toString(), QStringLiteral("200.0"));
  EXPECT_EQ(view->model()->index(9, 0).data().toString(), QStringLiteral("20.0"));
  view->clearSelection();
  // With nothing selected, Copy takes the whole table in its sorted order, headings first; 11
  // lines are the heading and ten rows.
  window_->profilePanel()->Copy();
  const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
  ASSERT_GE(lines.size(), 11);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("距道路中心线（m）\t近期 2027 昼间（dB）\t")))
      << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("200.0\t57.0\t43.3\t")))
      << lines[1].toStdString();
}

TEST_F(WindowTest, SavedAndReopenedEveryInputComesBack) {
  // Every input set, several of them by hand.
  Project everything = WorkedExample();
  everything.receptors.push_back({});
  everything.receptors[0].Cell(ReceptorColumn::Name) = "王家村";
  everything.receptors[0].Cell(ReceptorColumn::Distance) = "28";
  everything.barrier = {"12", "6", "0.68", "2.5", "1"};
  everything.assessment.background = {"52.3", "43.1"};
  everything.map.kind = MapKind::Plan;
  everything.map.scenario = 2;
  // The project is put straight into the document, then more inputs are typed by hand through the
  // views.
  window_->document().Replace(everything, {});
  // The spaces in " 100 " are kept as typed, and must come back exactly after a save and a reopen.
  TypeIntoCell(window_->scenarioTable(), ScenarioCell(1, ColumnOf(kDesignSpeed)),
               QStringLiteral(" 100 "));
  TypeIntoCell(window_->receptorTable(), window_->receptorTable()->model()->index(0, 2),
               QStringLiteral("4.5"));
  Retype(FieldOf(window_->settingsPage(), {InputArea::Settings, 0, 3}), QStringLiteral("1.2"));
  const Project typed = window_->document().project();
  EXPECT_EQ(typed.scenarios[1].fields[kDesignSpeed], " 100 ");

  const QString path = FilePath(QStringLiteral("保存的项目"));
  // The answer has no extension; the save adds ".tbxa" to it.
  AnswerFileDialog(path);
  window_->action(QStringLiteral("save"))->trigger();
  const QString saved = path + QStringLiteral(".tbxa");
  EXPECT_TRUE(QFile::exists(saved));
  // A successful save clears the modified flag, and the title takes the saved file's name.
  EXPECT_FALSE(window_->isWindowModified());
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("保存的项目.tbxa[*] - Talbrix 评价工作台"));

  // New returns to the start-up project, so the reopen below must bring everything back from the
  // file alone.
  window_->action(QStringLiteral("new"))->trigger();
  EXPECT_EQ(window_->document().project(), NewProject());
  AnswerFileDialog(saved);
  window_->action(QStringLiteral("open"))->trigger();
  // The whole reopened project must equal the typed one, and each view must show its text again.
  EXPECT_EQ(window_->document().project(), typed);
  // And every cell and field shows its text again.
  EXPECT_EQ(ScenarioCell(1, ColumnOf(kDesignSpeed)).data().toString(), QStringLiteral(" 100 "));
  EXPECT_EQ(window_->receptorTable()->model()->index(0, 2).data().toString(),
            QStringLiteral("4.5"));
  EXPECT_EQ(FieldOf(window_->settingsPage(), {InputArea::Settings, 0, 3})->text(),
            QStringLiteral("1.2"));
  EXPECT_EQ(FieldOf(window_->barrierPage(), {InputArea::Barrier, 0, 0})->text(),
            QStringLiteral("12"));
}

TEST_F(WindowTest, AFailedSaveLeavesTheOldFileAndSaysSo) {
  OpenWorkedExample();
  const QString path = window_->document().path();
  const QByteArray before = FileBytes(path);
  TypeIntoCell(window_->scenarioTable(), ScenarioCell(0, 0), QStringLiteral("改名"));
  // From here a save writes half the file and then fails.
  failWrites_ = true;
  QString said;
  ExpectMessageBox({}, &said);
  // Ctrl+S goes to the window like a keystroke; the message box expected just above takes the
  // failure.
  QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(said.contains(QStringLiteral("原有文件未被改动"))) << said.toStdString();
  // The status bar repeats the message, prefixed with "保存失败：".
  EXPECT_EQ(window_->statusText(), QStringLiteral("保存失败：") + said);
  EXPECT_EQ(FileBytes(path), before);
  // The failed save leaves the old bytes, and the changes still count as unsaved.
  EXPECT_TRUE(window_->isWindowModified());
  // Nothing is left beside it.
  EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 1);
}

TEST_F(WindowTest, ASaveIntoAFolderThatCannotExistSaysWhy) {
  // A plain file, under which no folder can exist.
  const QString plain = FilePath(QStringLiteral("plain.txt"));
  ASSERT_TRUE(WriteFile(plain, "text"));
  // The path puts a folder where plain.txt is a file, so the save cannot create it.
  AnswerFileDialog(plain + QStringLiteral("/project.tbxa"));
  QString said;
  ExpectMessageBox({}, &said);
  window_->action(QStringLiteral("saveAs"))->trigger();
  EXPECT_TRUE(said.contains(QStringLiteral("路径中有一部分不是文件夹"))) << said.toStdString();
  // The file in the way is left untouched, and the document stays unnamed.
  EXPECT_EQ(FileBytes(plain), QByteArray("text"));
  EXPECT_TRUE(window_->document().path().isEmpty());
}

// The sheets of a workbook as openpyxl reads them (dump_workbook.py).
QJsonArray ReadWorkbook(const QString& path) {
  // Runs the Python script on the workbook and reads its JSON from standard output.
  QProcess python;
  python.start(QStringLiteral(TALBRIX_PYTHON3),
               {QStringLiteral(TALBRIX_TESTS_DIR "/dump_workbook.py"), path});
  // Waits at most 60 s; a timeout or a non-zero exit is recorded as a failure with the script's
  // errors, and an empty array is returned so the caller's checks on the sheets fail too.
  if (!python.waitForFinished(60000) || python.exitCode() != 0) {
    ADD_FAILURE() << "dump_workbook.py: " << python.readAllStandardError().toStdString();
    return {};
  }
  return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// What a workbook cell [value, format] shows: a number with the decimals of
// its format ("0.0" one), text as it is, a blank cell nothing.
QString Shown(const QJsonValue& cell) {
  // A cell is [value, format]: text is shown as it is, and a blank cell shows nothing.
  const QJsonValue value = cell.toArray().at(0);
  if (value.isString()) return value.toString();
  if (value.isNull()) return {};
  const QString format = cell.toArray().at(1).toString();
  const qsizetype point = format.indexOf(QLatin1Char('.'));
  // Under the "General" format a number shows up to 15 significant digits.
  if (format == QStringLiteral("General")) return QString::number(value.toDouble(), 'g', 15);
  // Otherwise the decimals are the format's characters after its point: for "0.0" the point is at
  // 1 and the size is 3, so 3 - 1 - 1 = 1 decimal; a format with no point gives 0.
  return QString::number(value.toDouble(), 'f', static_cast<int>(point < 0 ? 0 : format.size() - point - 1));
}

// Every heading and cell of `sheet` against the table `model` shows; a
// heading the window breaks over two lines is one line in the sheet.
void ExpectSheetShows(const QJsonObject& sheet, const QAbstractItemModel& model) {
  const QJsonArray rows = sheet[QStringLiteral("rows")].toArray();
  const QString name = sheet[QStringLiteral("name")].toString();
  // Row 0 of the sheet holds the headings, so it needs at least one more row than the model.
  ASSERT_GE(rows.size(), model.rowCount() + 1) << name.toStdString();
  // Freezing at A2 keeps the heading row in view while scrolling.
  EXPECT_EQ(sheet[QStringLiteral("frozen")].toString(), QStringLiteral("A2")) << name.toStdString();
  for (int c = 0; c < model.columnCount(); ++c) {
    // remove() changes only this copy of the heading, so the model's two-line heading is matched
    // by the sheet's one-line text.
    QString heading = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(Shown(rows[0].toArray().at(c)), heading.remove(QLatin1Char('\n')))
        << name.toStdString() << " column " << c;
  }
  for (int r = 0; r < model.rowCount(); ++r) {
    for (int c = 0; c < model.columnCount(); ++c) {
      // Sheet row r + 1 matches model row r, because row 0 is the headings.
      EXPECT_EQ(Shown(rows[r + 1].toArray().at(c)), model.index(r, c).data().toString())
          << name.toStdString() << " row " << r + 1 << " column " << c;
    }
  }
}

TEST_F(WindowTest, TheExportedWorkbookHoldsEveryTableAndInputAsTheWindowShowsThem) {
  // The expressway example has receptors and a barrier to design: every table.
  AnswerFileDialog(QStringLiteral(TALBRIX_EXAMPLES_DIR "/expressway.tbxa"));
  window_->action(QStringLiteral("open"))->trigger();
  // A receptor by its class: the table shows it beside the limits.
  window_->document().Edit([](Project& p) {
    p.receptors[1].Cell(ReceptorColumn::LimitDay).clear();
    p.receptors[1].Cell(ReceptorColumn::LimitNight).clear();
    p.receptors[1].Cell(ReceptorColumn::NoiseClass) = "2";
  });
  WaitForResults();
  const QString path = FilePath(QStringLiteral("报告表.xlsx"));
  AnswerFileDialog(path);
  window_->action(QStringLiteral("exportExcel"))->trigger();
  EXPECT_TRUE(window_->statusText().contains(QStringLiteral("工作簿已导出"))) << window_->statusText().toStdString();
  const QJsonArray sheets = ReadWorkbook(path);
  // On failure the message shows the first 2000 bytes of what the script returned.
  ASSERT_EQ(sheets.size(), 8) << QJsonDocument(sheets).toJson().left(2000).toStdString();
  // The first seven sheets are, in order, the four result tables, the scenario table, the receptor
  // table and the settings page's limits table.
  const std::array<const QAbstractItemModel*, 7> shown = {
      &window_->profilePanel()->model(), &window_->compliancePanel()->model(),
      &window_->receptorPanel()->model(), &window_->designPanel()->model(),
      window_->scenarioTable()->model(),  window_->receptorTable()->model(),
      window_->settingsPage()->findChild<QTableView*>(QStringLiteral("limits"))->model()};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    ExpectSheetShows(sheets[static_cast<qsizetype>(i)].toObject(), *shown[i]);
  }
  EXPECT_EQ(sheets[4].toObject()[QStringLiteral("name")].toString(), QStringLiteral("预测年份与交通量"));
  // Levels are numbers with one decimal, for Excel to compute with.
  const QJsonArray firstLevel =
      sheets[0].toObject()[QStringLiteral("rows")].toArray()[1].toArray()[1].toArray();
  EXPECT_TRUE(firstLevel[0].isDouble());
  EXPECT_EQ(firstLevel[1].toString(), QStringLiteral("0.0"));
  // The inputs sheet names the project file and the cross-section as typed.
  const QJsonObject inputs = sheets[7].toObject();
  EXPECT_EQ(inputs[QStringLiteral("name")].toString(), QStringLiteral("计算条件"));
  // The inputs sheet is searched as one JSON text, so each item may sit in any cell.
  const QString all = QString::fromUtf8(QJsonDocument(inputs[QStringLiteral("rows")].toArray()).toJson());
  EXPECT_TRUE(all.contains(QStringLiteral("expressway.tbxa"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("近车道中心线距离（m）"))) << all.toStdString();
  // Which rules were used: the barrier to build, the receivers' height,
  // the classes' limits.
  for (const QString& item :
       {QStringLiteral("设计屏障最低高度（m）"), QStringLiteral("设计屏障高度取整（m）"),
        QStringLiteral("预测点高度（m）"), QStringLiteral("声环境功能区限值"),
        QStringLiteral("2 类 60/50 dB")}) {
    EXPECT_TRUE(all.contains(item)) << item.toStdString();
  }
  // The receptors sheet names the noise class because receptor 1 uses one.
  const QString receptorsSheet =
      QString::fromUtf8(QJsonDocument(sheets[2].toObject()[QStringLiteral("rows")].toArray()).toJson());
  EXPECT_TRUE(receptorsSheet.contains(QStringLiteral("声环境功能区"))) << receptorsSheet.left(400).toStdString();
}

TEST_F(WindowTest, AWorkbookThatCannotBeWrittenLeavesNothingAndSaysWhy) {
  OpenWorkedExample();
  const QString plain = FilePath(QStringLiteral("plain.txt"));
  ASSERT_TRUE(WriteFile(plain, "text"));
  AnswerFileDialog(plain + QStringLiteral("/报告表.xlsx"));
  QString said;
  ExpectMessageBox({}, &said);
  window_->action(QStringLiteral("exportExcel"))->trigger();
  EXPECT_FALSE(said.isEmpty());
  // Unlike a failed save, the status bar shows exactly the message, with no prefix.
  EXPECT_EQ(window_->statusText(), said);
  EXPECT_EQ(FileBytes(plain), QByteArray("text"));
  // Only plain.txt and example.tbxa are in the folder, so nothing of the workbook was left behind.
  EXPECT_EQ(QDir(FilePath({})).entryList(QDir::Files).size(), 2);  // plain.txt, example.tbxa
}

// A workbook asked for while the results follow an edit is written once
// they are the edit's: never one of stale results.
TEST_F(WindowTest, AWorkbookAskedForWhileTheResultsFollowIsWrittenWhenTheyAreCurrent) {
  OpenWorkedExample();
  // Right after typing, the results are not yet the edit's.
  TypeIntoCell(window_->scenarioTable(), ScenarioCell(0, ColumnOf(kDailyTraffic)),
               QStringLiteral("24000"));
  // No file dialog yet: it asks once the results are current.
  window_->action(QStringLiteral("exportExcel"))->trigger();
  EXPECT_EQ(window_->statusText(), QStringLiteral("结果仍在计算，算完即导出 Excel……"));
  const QString path = FilePath(QStringLiteral("current.xlsx"));
  AnswerFileDialog(path);
  WaitForResults();
  // The workbook is written once the results are current; the test waits up to 5 s for the file.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path); }, 5000));
  const QJsonArray sheets = ReadWorkbook(path);
  ASSERT_FALSE(sheets.isEmpty());
  // The first level of the profile is that of the edited traffic.
  const QJsonArray first =
      sheets[0].toObject()[QStringLiteral("rows")].toArray()[1].toArray()[1].toArray();
  // The workbook's first level, to one decimal, is the level shown for the edited traffic, not the
  // example's earlier 67.2.
  EXPECT_EQ(QString::number(first[0].toDouble(), 'f', 1), Cell(window_->profilePanel(), 0, 1));
  EXPECT_NE(Cell(window_->profilePanel(), 0, 1), QStringLiteral("67.2"));
}

TEST_F(WindowTest, ClosingWithUnsavedChangesAsks) {
  TypeIntoCell(window_->scenarioTable(), ScenarioCell(0, 0), QStringLiteral("近期"));
  QString said;
  // Clicking 取消 on the question keeps the window open and the changes unsaved.
  ExpectMessageBox(QStringLiteral("取消"), &said);
  window_->close();
  // The question names the project "未命名" because it was never saved.
  EXPECT_EQ(said, QStringLiteral("“未命名”有尚未保存的修改。是否保存？"));
  EXPECT_TRUE(window_->isVisible());
  EXPECT_TRUE(window_->isWindowModified());

  // 保存 saves first, then closes.
  const QString path = FilePath(QStringLiteral("closing.tbxa"));
  // 保存 on an unnamed project asks for a path through the file dialog; the window closes only after
  // the file is written.
  ExpectMessageBox(QStringLiteral("保存"));
  AnswerFileDialog(path);
  window_->close();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(ProjectFromJson(FileBytes(path))->scenarios[0].name, "近期");
}

TEST_F(WindowTest, ClosingWithoutSavingLeavesNoFile) {
  TypeIntoCell(window_->scenarioTable(), ScenarioCell(0, 0), QStringLiteral("近期"));
  // No file dialog answer is queued, so any save dialog would fail the test; 不保存 closes the window
  // straight away.
  ExpectMessageBox(QStringLiteral("不保存"));
  window_->close();
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(WindowTest, NewAndOpenAskBeforeDroppingChanges) {
  TypeIntoCell(window_->scenarioTable(), ScenarioCell(0, 0), QStringLiteral("近期"));
  ExpectMessageBox(QStringLiteral("取消"));
  window_->action(QStringLiteral("new"))->trigger();
  EXPECT_EQ(window_->document().project().scenarios[0].name, "近期");
  ExpectMessageBox(QStringLiteral("取消"));
  // No answer is queued, so this passes only if the question comes first and 取消 stops the open
  // before any file dialog.
  window_->action(QStringLiteral("open"))->trigger();  // asks before the file dialog
  EXPECT_EQ(window_->document().project().scenarios[0].name, "近期");
  ExpectMessageBox(QStringLiteral("不保存"));
  // 不保存 lets the new project replace the changes.
  window_->action(QStringLiteral("new"))->trigger();
  EXPECT_EQ(window_->document().project(), NewProject());
}

// One unreadable file: its name, its bytes, and a piece of text the error message must contain.
struct BadFile {
  const char* name;
  QByteArray bytes;
  QString reason;
};

class BadFileTest : public WindowTest, public ::testing::WithParamInterface<BadFile> {};

// Each bad file is opened over the worked example, which must survive unchanged: its project, its
// path and its unmodified state.
TEST_P(BadFileTest, OpensNothingAndSaysWhy) {
  OpenWorkedExample();
  const Project before = window_->document().project();
  const QString path = FilePath(QStringLiteral("bad.tbxa"));
  ASSERT_TRUE(WriteFile(path, GetParam().bytes));
  AnswerFileDialog(path);
  QString said;
  ExpectMessageBox({}, &said);
  window_->action(QStringLiteral("open"))->trigger();
  EXPECT_TRUE(said.contains(GetParam().reason)) << said.toStdString();
  // The message names the file that could not be opened.
  EXPECT_TRUE(said.contains(path)) << said.toStdString();
  EXPECT_EQ(window_->document().project(), before);
  EXPECT_EQ(window_->document().path(), FilePath(QStringLiteral("example.tbxa")));
  EXPECT_FALSE(window_->isWindowModified());
}

QByteArray Newer() {
  // Depends on ProjectToJson writing the key as "version": followed by kProjectVersion; that text
  // is replaced so the file claims version 7.
  QByteArray bytes = ProjectToJson(NewProject());
  bytes.replace("\"version\": " + QByteArray::number(kProjectVersion), "\"version\": 7");
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(
        BadFile{"damaged", ProjectToJson(NewProject()).left(200), QStringLiteral("文件已损坏")},
        BadFile{"newer", Newer(), QStringLiteral("较新版本")},
        BadFile{"foreign", "名称,距离\n王家村,28\n", QStringLiteral("不是有效的 JSON")}),
    talbrix::testing::ParamName());

TEST_F(WindowTest, TheRecentFilesListTheSavedProject) {
  OpenWorkedExample();
  const QString path = window_->document().path();
  window_->action(QStringLiteral("new"))->trigger();
  QMenu* recent = window_->findChild<QMenu*>(QStringLiteral("recent"));
  ASSERT_NE(recent, nullptr);
  // The menu's items are built as it is about to show, so the signal is emitted before they are
  // read.
  emit recent->aboutToShow();
  ASSERT_FALSE(recent->actions().isEmpty());
  QAction* first = recent->actions().front();
  // The first item names the file opened last; triggering it opens that file again over the new
  // project.
  EXPECT_TRUE(first->text().contains(path));
  first->trigger();
  EXPECT_EQ(window_->document().path(), path);
  EXPECT_EQ(window_->document().project(), WorkedExample());
}

TEST_F(WindowTest, AProjectNamedOnTheCommandLineOpens) {
  const QString path = FilePath(QStringLiteral("start.tbxa"));
  ASSERT_TRUE(WriteFile(path, ProjectToJson(WorkedExample())));
  // The arguments start with the program's name, as argv does: with nothing after it, nothing is
  // opened and the call returns false.
  EXPECT_FALSE(OpenFromArguments(*window_, {QStringLiteral("talbrix-assess")}));
  EXPECT_TRUE(OpenFromArguments(*window_, {QStringLiteral("talbrix-assess"), path}));
  EXPECT_EQ(window_->document().project(), WorkedExample());
}

TEST_F(WindowTest, TheChartZoomsWithTheWheelAndExports) {
  OpenWorkedExample();
  PictureView* chart = window_->chartView();
  ASSERT_TRUE(chart->hasPicture());
  EXPECT_EQ(chart->zoom(), 1);
  const QPoint centre = chart->viewport()->rect().center();
  // An angle delta of 240 is two notches of a standard wheel, at 120 each.
  QWheelEvent wheel(centre, chart->viewport()->mapToGlobal(centre), {}, QPoint(0, 240),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(chart->viewport(), &wheel);
  // Two notches zoom in by more than 1.3 times.
  EXPECT_GT(chart->zoom(), 1.3);

  // The extension of the answered path picks the format, so the same action writes a PNG and then
  // an SVG.
  for (const QString& name : {QStringLiteral("chart.png"), QStringLiteral("chart.svg")}) {
    AnswerFileDialog(FilePath(name));
    window_->action(QStringLiteral("exportPicture"))->trigger();
    const QByteArray bytes = FileBytes(FilePath(name));
    if (name.endsWith(QStringLiteral(".png"))) {
      // The PNG must decode as an image; the SVG must hold an svg element and the scenario's text
      // 近期.
      EXPECT_FALSE(QImage::fromData(bytes, "PNG").isNull());
    } else {
      EXPECT_TRUE(bytes.contains("<svg"));
      EXPECT_TRUE(bytes.contains("近期"));
    }
  }
}

}  // namespace
}  // namespace talbrix::workbench::testing
