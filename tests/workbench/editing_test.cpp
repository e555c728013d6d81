// The window guards what the engineer types: an open editor is saved with
// the project and counts as a change; every edit can be undone; a value the
// results use is on screen; inputs that look wrong are marked; a block
// pasted from Excel is taken as Excel means it; a finite road gives results.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>

#include "talbrix/workbench/input_forms.h"
#include "talbrix/workbench/project_file.h"
#include "talbrix/workbench/project_io.h"
#include "talbrix/workbench/result_views.h"
#include "window_fixture.h"

namespace talbrix::workbench::testing {
namespace {

// An unreadable file gives an empty array rather than stopping the test, so Saved() sees the
// failure through ProjectFromJson's result.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Finds the view column that shows a scenario field by scanning kScenarioColumns in order; the
// kind test keeps a field and a selector that share an index number apart. Gives -1 when no column
// shows the field.
int ScenarioColumnOf(Field field) {
  for (std::size_t c = 0; c < kScenarioColumns.size(); ++c) {
    if (kScenarioColumns[c].kind == ScenarioColumnKind::Field && kScenarioColumns[c].index == field) {
      return static_cast<int>(c);
    }
  }
  // Callers pass the result straight to model indexes, so an unknown field makes an index with
  // column -1 rather than a failed assertion here.
  return -1;
}

// The same scan for a selector column, such as the surface, gradient or ground choices that
// PasteChoice maps to item numbers.
int ScenarioColumnOf(Selector selector) {
  for (std::size_t c = 0; c < kScenarioColumns.size(); ++c) {
    if (kScenarioColumns[c].kind == ScenarioColumnKind::Selector &&
        kScenarioColumns[c].index == selector) {
      return static_cast<int>(c);
    }
  }
  return -1;
}

// The form field on `page` bound to `cell`, compared by its whole address, or nullptr when the
// page has none; only the settings test asserts on the null case.
ProjectField* FieldOf(const FormPage* page, CellAddress cell) {
  for (ProjectField* field : page->fields()) {
    if (field->cell() == cell) return field;
  }
  return nullptr;
}

// Drives the window like a user: window_, WaitForResults, TypeIntoCell, Retype and the dialog
// answers come from WorkbenchTest and window_fixture.h. Tests that call OpenExample work on a
// saved copy whose path is kept in path_, and Saved() reads that copy back from disk.
class EditingTest : public WorkbenchTest {
 protected:
  // Opens a copy of the example project, saved, through 文件 > 打开….
  void OpenExample() {
    // A copy is opened so that saving leaves the example under TALBRIX_EXAMPLES_DIR as it was;
    // QFile::copy does not overwrite, so the copy fails if the target already exists.
    path_ = FilePath(QStringLiteral("expressway.tbxa"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALBRIX_EXAMPLES_DIR "/expressway.tbxa"), path_));
    // The answer is queued before the action fires, because triggering "open" shows the file
    // dialog at once.
    AnswerFileDialog(path_);
    window_->action(QStringLiteral("open"))->trigger();
    // Comparing paths proves the dialog's answer was the file opened; waiting then lets the first
    // run finish, so later checks see this project's results.
    ASSERT_EQ(window_->document().path(), path_);
    WaitForResults();
  }

  // The receptor table's model index for a row and a receptor column, the column number being the
  // enum's value.
  [[nodiscard]] QModelIndex ReceptorCell(int row, ReceptorColumn column) const {
    return window_->receptorTable()->model()->index(row, static_cast<int>(column));
  }
  // Scenario columns are plain numbers here, usually from ScenarioColumnOf.
  [[nodiscard]] QModelIndex ScenarioCell(int row, int column) const {
    return window_->scenarioTable()->model()->index(row, column);
  }

  // Types `text` into `cell` as a user does, without pressing Enter: its
  // editor stays open.
  static void TypeWithoutEnter(QTableView* view, const QModelIndex& cell, const QString& text) {
    // Focus and the current index come first: each key goes to whatever has focus at that moment,
    // so the first character opens the cell's editor and the rest land in it.
    view->setFocus();
    view->scrollTo(cell);
    view->setCurrentIndex(cell);
    for (const QChar c : text) {
      // Qt::Key_unknown with the character as the event's text lets Chinese characters, which have
      // no key code, be typed like any other.
      QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                          Qt::NoModifier);
    }
    // Checked after typing, so a failure says that no editor took the text instead of a later,
    // vaguer mismatch.
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr)
        << "the cell's editor is open";
  }

  // Presses `keys` where the focus is, as a user does.
  static void Press(const QKeySequence& keys) {
    // Only the first key combination of `keys` is sent; a standard key such as Save becomes the
    // platform's first binding for it.
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    const QKeyCombination key = keys[0];
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
  }

  // Reads what reached the file, not the document in memory; a file that does not parse gives an
  // empty Project after the failed expectation.
  [[nodiscard]] Project Saved() const {
    auto project = ProjectFromJson(FileBytes(path_));
    EXPECT_TRUE(project.ok());
    return project.ok() ? *project : Project{};
  }

  QString path_;
};

// ---- nothing typed is lost

TEST_F(EditingTest, ATypedValueIsSavedWithoutEnter) {
  OpenExample();
  const QModelIndex distance = ReceptorCell(0, ReceptorColumn::Distance);
  // Index 2 brings the receptor table on screen, as the other receptor edits in these tests do, so
  // the view can take focus.
  window_->inputTabs()->setCurrentIndex(2);
  TypeWithoutEnter(window_->receptorTable(), distance, QStringLiteral("36"));
  // The open editor is a change the title shows.
  EXPECT_TRUE(window_->isWindowModified());

  // Saving with the editor still open must take its text first: the file, the cell and the cleared
  // modified flag all show it.
  Press(QKeySequence::Save);
  EXPECT_EQ(Saved().receptors[0].Cell(ReceptorColumn::Distance), "36");
  EXPECT_EQ(distance.data().toString(), QStringLiteral("36"));
  EXPECT_FALSE(window_->isWindowModified());
  EXPECT_TRUE(window_->statusText().startsWith(QStringLiteral("已保存到"))) << window_->statusText().toStdString();
  // Lets the run started by the edit finish before the window is torn down.
  WaitForResults();
}

TEST_F(EditingTest, QuittingWithAnEditorOpenOnASavedProjectAsks) {
  OpenExample();
  window_->inputTabs()->setCurrentIndex(2);
  TypeWithoutEnter(window_->receptorTable(), ReceptorCell(0, ReceptorColumn::Distance),
                   QStringLiteral("36"));
  QString said;
  // Queued before Ctrl+Q so the question is answered with 取消 and its text kept in `said`.
  ExpectMessageBox(QStringLiteral("取消"), &said);
  Press(QKeySequence(Qt::CTRL | Qt::Key_Q));
  // The open editor alone makes the saved project count as changed, so quitting asks about unsaved
  // changes.
  EXPECT_EQ(said, QStringLiteral("“expressway.tbxa”有尚未保存的修改。是否保存？"));
  EXPECT_TRUE(window_->isVisible());
  // 取消 keeps what was typed, in its cell.
  EXPECT_EQ(window_->document().project().receptors[0].Cell(ReceptorColumn::Distance), "36");
  WaitForResults();
}

TEST_F(EditingTest, AnExportTakesTheOpenEditorsText) {
  // The export must commit the scenario editor's 30000 before it reads the project.
  OpenExample();
  window_->inputTabs()->setCurrentIndex(0);
  TypeWithoutEnter(window_->scenarioTable(), ScenarioCell(0, ScenarioColumnOf(kDailyTraffic)),
                   QStringLiteral("30000"));
  AnswerFileDialog(FilePath(QStringLiteral("报告.xlsx")));
  window_->action(QStringLiteral("exportExcel"))->trigger();
  // Checked straight after the trigger, before any wait, so the text is taken when the action
  // runs.
  EXPECT_EQ(window_->document().project().scenarios[0].fields[kDailyTraffic], "30000");
  WaitForResults();
  // The workbook may appear only after the run finishes, so its file is polled for up to 5000 ms.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(FilePath(QStringLiteral("报告.xlsx"))); },
                              5000));
}

// ---- undo and redo

TEST_F(EditingTest, EveryEditIsUndoneAndRedone) {
  OpenExample();
  // Kept by value so each undo can be compared with the whole project as opened.
  const Project opened = window_->document().project();
  InputTableView* scenarios = window_->scenarioTable();
  window_->inputTabs()->setCurrentIndex(0);

  // A cell.
  const QString before = ScenarioCell(0, ScenarioColumnOf(kDailyTraffic)).data().toString();
  // TypeIntoCell commits the value, unlike TypeWithoutEnter, so one undo step exists.
  TypeIntoCell(scenarios, ScenarioCell(0, ScenarioColumnOf(kDailyTraffic)), QStringLiteral("15000"));
  EXPECT_EQ(window_->document().project().scenarios[0].fields[kDailyTraffic], "15000");
  Press(QKeySequence::Undo);
  EXPECT_EQ(window_->document().project(), opened);
  EXPECT_EQ(ScenarioCell(0, ScenarioColumnOf(kDailyTraffic)).data().toString(), before);
  // Undone back to the state opened: nothing is unsaved.
  EXPECT_FALSE(window_->isWindowModified());
  // Ctrl+Shift+Z and, below, Ctrl+Y are both checked as redo keys.
  Press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  EXPECT_EQ(window_->document().project().scenarios[0].fields[kDailyTraffic], "15000");
  EXPECT_TRUE(window_->isWindowModified());
  Press(QKeySequence::Undo);
  Press(QKeySequence(Qt::CTRL | Qt::Key_Y));
  EXPECT_EQ(window_->document().project().scenarios[0].fields[kDailyTraffic], "15000");
  // Each part ends undone, so the next one starts from the opened project.
  Press(QKeySequence::Undo);

  // A form field: its keystrokes are one step, and the field shows the
  // text undone.
  window_->inputTabs()->setCurrentIndex(1);
  ProjectField* nearLane = FieldOf(window_->roadPage(), {InputArea::Road, 0, 0});
  // After one undo the project and the field's own text must both be back at 5.25, the example's
  // near-lane value.
  Retype(nearLane, QStringLiteral("7.75"));
  EXPECT_EQ(window_->document().project().road.nearLane, "7.75");
  Press(QKeySequence::Undo);
  EXPECT_EQ(window_->document().project().road.nearLane, "5.25");
  EXPECT_EQ(nearLane->text(), QStringLiteral("5.25"));

  // A paste that adds rows is one step.
  window_->inputTabs()->setCurrentIndex(0);
  scenarios->setFocus();
  // The current cell is row 2, the last of the three scenarios: the first pasted line overwrites
  // it and the second adds a fourth row, so 3 rows become 4.
  scenarios->setCurrentIndex(ScenarioCell(2, 0));
  QApplication::clipboard()->setText(QStringLiteral("远景 2045\t0.8\n远景 2050\t0.8\n"));
  Press(QKeySequence::Paste);
  EXPECT_EQ(window_->document().project().scenarios.size(), 4u);
  Press(QKeySequence::Undo);
  EXPECT_EQ(window_->document().project(), opened);
  EXPECT_EQ(scenarios->model()->rowCount(), 3);

  // Rows added and removed through the 编辑 menu.
  scenarios->setFocus();
  scenarios->setCurrentIndex(ScenarioCell(0, 0));
  // With row 0 current, addRow makes 4 rows; the undo goes back to 3.
  window_->action(QStringLiteral("addRow"))->trigger();
  EXPECT_EQ(scenarios->model()->rowCount(), 4);
  window_->action(QStringLiteral("undo"))->trigger();
  EXPECT_EQ(scenarios->model()->rowCount(), 3);
  scenarios->setFocus();
  scenarios->setCurrentIndex(ScenarioCell(1, 0));
  // Removing row 1 leaves 2 scenarios; undoing it restores the opened project and clears the
  // modified flag.
  window_->action(QStringLiteral("removeRows"))->trigger();
  EXPECT_EQ(window_->document().project().scenarios.size(), 2u);
  window_->action(QStringLiteral("undo"))->trigger();
  EXPECT_EQ(window_->document().project(), opened);
  EXPECT_FALSE(window_->isWindowModified());

  // Emptying an empty cell changes nothing: nothing to save or undo.
  window_->inputTabs()->setCurrentIndex(2);
  InputTableView* receptors = window_->receptorTable();
  receptors->setFocus();
  // The example leaves this receptor's floors cell empty, so 删除 has nothing to clear.
  receptors->setCurrentIndex(receptors->model()->index(0, static_cast<int>(ReceptorColumn::Floors)));
  window_->action(QStringLiteral("delete"))->trigger();
  EXPECT_FALSE(window_->isWindowModified());
  EXPECT_FALSE(window_->action(QStringLiteral("redo"))->isEnabled());
  WaitForResults();
}

TEST_F(EditingTest, TheEditMenuHasEveryAction) {
  // Menus are found by their title, accelerator included, and the menu action's menu() is the
  // drop-down itself.
  QMenu* edit = nullptr;
  for (QAction* menu : window_->menuBar()->actions()) {
    if (menu->text() == QStringLiteral("编辑(&E)")) edit = menu->menu();
  }
  ASSERT_NE(edit, nullptr);
  QStringList names;
  for (const QAction* a : edit->actions()) {
    // Text after a tab is the shortcut shown beside the name, so only the part before it is
    // compared; separators are skipped and the order must match.
    if (!a->isSeparator()) names.append(a->text().section(QLatin1Char('\t'), 0, 0));
  }
  EXPECT_EQ(names, (QStringList{QStringLiteral("撤销"), QStringLiteral("重做"),
                                QStringLiteral("剪切(&T)"), QStringLiteral("复制(&C)"),
                                QStringLiteral("粘贴(&P)"), QStringLiteral("删除(&D)"),
                                QStringLiteral("添加行(&A)"), QStringLiteral("删除行(&R)")}));
}

// ---- every value the results use is on screen

// A receptor's day limit without its night limit has no night limit, in
// the cell (greyed 无), its tooltip and the table, as the command line
// reads the same row.
TEST_F(EditingTest, AHalfFilledLimitPairIsReadAsWritten) {
  OpenExample();
  window_->inputTabs()->setCurrentIndex(2);
  InputTableView* receptors = window_->receptorTable();
  receptors->setFocus();
  // ClearAndSelect makes the night-limit cell the only one selected, so Delete empties just that
  // cell.
  receptors->setCurrentIndex(ReceptorCell(0, ReceptorColumn::LimitNight));
  receptors->selectionModel()->select(ReceptorCell(0, ReceptorColumn::LimitNight),
                                      QItemSelectionModel::ClearAndSelect);
  QTest::keyClick(receptors, Qt::Key_Delete);
  // An emptied night limit shows the greyed 无 rather than borrowing a value.
  EXPECT_EQ(ReceptorCell(0, ReceptorColumn::LimitNight).data(InputTableModel::PlaceholderRole),
            QStringLiteral("无"));
  const QString tip = receptors->model()
                          ->headerData(static_cast<int>(ReceptorColumn::LimitNight),
                                       Qt::Horizontal, Qt::ToolTipRole)
                          .toString();
  // The header's tooltip explains that an empty limit leaves that period unassessed.
  EXPECT_TRUE(tip.contains(QStringLiteral("该时段不评价"))) << tip.toStdString();
  WaitForResults();
  const TextTableModel& table = window_->receptorPanel()->model();
  const auto& header = table.table().header;
  // The night column is found by its heading, as the table's layout is not fixed here.
  const auto night = std::find(header.begin(), header.end(), "夜间标准值（dB）") - header.begin();
  ASSERT_LT(static_cast<std::size_t>(night), header.size());
  EXPECT_EQ(table.index(0, static_cast<int>(night)).data().toString(), QString());
  // The column just before the night limit is read as the day limit and still holds the example's
  // 70.0.
  EXPECT_EQ(table.index(0, static_cast<int>(night) - 1).data().toString(), QStringLiteral("70.0"));
  // A class fills the pair, shown greyed.
  TypeIntoCell(receptors, ReceptorCell(0, ReceptorColumn::NoiseClass), QStringLiteral("2"));
  // Class 2 fills the still empty night cell with a greyed 50, the class's night limit.
  EXPECT_EQ(ReceptorCell(0, ReceptorColumn::LimitNight).data(InputTableModel::PlaceholderRole),
            QStringLiteral("50"));
  WaitForResults();
}

// A new project's receivers stand 1.2 m above the ground, as typed in its
// field; the source's height is a named choice; the notes say which.
TEST_F(EditingTest, ANewProjectsReceiversStand1Point2MetresHigh) {
  // A new project, not the example: the receiver height field is the Settings area's Height slot.
  ProjectField* height =
      FieldOf(window_->settingsPage(), {InputArea::Settings, 0,
                                        static_cast<std::size_t>(SettingsField::Height)});
  ASSERT_NE(height, nullptr);
  EXPECT_EQ(height->text(), QStringLiteral("1.2"));
  QCheckBox* atSource = window_->settingsPage()->heightAtSourceBox();
  EXPECT_FALSE(atSource->isChecked());
  window_->inputTabs()->setCurrentIndex(1);
  // Both road fields are typed before the profile table is expected.
  Retype(FieldOf(window_->roadPage(), {InputArea::Road, 0, 0}), QStringLiteral("5.25"));
  Retype(FieldOf(window_->roadPage(), {InputArea::Road, 0, 1}), QStringLiteral("5.25"));
  WaitForResults();
  ASSERT_TRUE(window_->profilePanel()->hasTable());
  EXPECT_TRUE(window_->profilePanel()->notes().contains(QStringLiteral("预测点高出地面 1.2 m")))
      << window_->profilePanel()->notes().toStdString();

  // Index 4 shows the settings tab before the box is clicked.
  window_->inputTabs()->setCurrentIndex(4);
  atSource->click();
  EXPECT_TRUE(window_->document().project().assessment.heightAtSource);
  // Once heights are taken at the source, the typed receiver height is disabled, and the notes
  // change from 1.2 m to 同高.
  EXPECT_FALSE(height->isEnabled());
  WaitForResults();
  EXPECT_TRUE(window_->profilePanel()->notes().contains(QStringLiteral("预测点与声源同高")))
      << window_->profilePanel()->notes().toStdString();
}

// ---- inputs that look wrong are marked

TEST_F(EditingTest, SharesThatDoNotAddUpAreMarkedAndComputed) {
  OpenExample();
  window_->inputTabs()->setCurrentIndex(0);
  InputTableView* scenarios = window_->scenarioTable();
  // 0.9 + 0.3 + 0.2 = 1.40.
  TypeIntoCell(scenarios, ScenarioCell(1, ScenarioColumnOf(kMediumShare)), QStringLiteral("0.3"));
  TypeIntoCell(scenarios, ScenarioCell(1, ScenarioColumnOf(kLargeShare)), QStringLiteral("0.2"));
  TypeIntoCell(scenarios, ScenarioCell(1, ScenarioColumnOf(kSmallShare)), QStringLiteral("0.9"));
  const QModelIndex small = ScenarioCell(1, ScenarioColumnOf(kSmallShare));
  const QModelIndex large = ScenarioCell(1, ScenarioColumnOf(kLargeShare));
  for (const QModelIndex& cell : {small, large}) {
    // A warning, unlike a problem, is in its own role: it fills the tooltip and colours the cell
    // while ProblemRole stays empty.
    const QString warning = cell.data(InputTableModel::WarningRole).toString();
    EXPECT_TRUE(warning.contains(QStringLiteral("1.40"))) << warning.toStdString();
    EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), warning);
    EXPECT_TRUE(cell.data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(cell.data(InputTableModel::ProblemRole).toString().isEmpty());
  }
  EXPECT_TRUE(window_->statusText().contains(QStringLiteral("1.40"))) << window_->statusText().toStdString();
  // The run goes ahead, as the calculator's does.
  WaitForResults();
  // A decimal point in row 0, column 3 is taken as a computed level, showing the run was not
  // stopped by the warning.
  const QString level = window_->profilePanel()->model().index(0, 3).data().toString();
  EXPECT_TRUE(level.contains(QLatin1Char('.'))) << level.toStdString();
}

TEST_F(EditingTest, ANameUsedTwiceIsRefusedOnItsCell) {
  OpenExample();
  window_->inputTabs()->setCurrentIndex(0);
  // Row index 2 takes row 0's name, so the message names 第 1 行 and the notes name 第 3 行.
  TypeIntoCell(window_->scenarioTable(), ScenarioCell(2, 0), QStringLiteral("近期 2027"));
  const QString why = ScenarioCell(2, 0).data(InputTableModel::ProblemRole).toString();
  EXPECT_EQ(why, QStringLiteral("名称与第 1 行相同；请改用不同的名称，本行未列入各表。"));
  WaitForResults();
  const auto& header = window_->profilePanel()->model().table().header;
  // One leading column plus two columns for each of the two scenarios still listed: 1 + 2 × 2 = 5.
  EXPECT_EQ(header.size(), 1u + 2 * 2) << "two scenarios of three";
  EXPECT_TRUE(window_->profilePanel()->notes().contains(QStringLiteral("第 3 行方案“近期 2027”未列入本表")));

  window_->inputTabs()->setCurrentIndex(2);
  // Row 1 gets 王家村, the name of the example's first receptor, so the receptor table refuses it the
  // same way.
  TypeIntoCell(window_->receptorTable(), ReceptorCell(1, ReceptorColumn::Name),
               QStringLiteral("王家村"));
  EXPECT_EQ(ReceptorCell(1, ReceptorColumn::Name).data(InputTableModel::ProblemRole).toString(),
            QStringLiteral("名称与第 1 行相同；请改用不同的名称，本行未列入各表。"));
  WaitForResults();
}

// ---- pasting from Excel

TEST_F(EditingTest, ABlockFromExcelIsTakenAsExcelMeansIt) {
  // No project is opened here, so the paste goes into the window's new project.
  InputTableView* scenarios = window_->scenarioTable();
  QAbstractItemModel* model = scenarios->model();
  // A header row as Excel copies the table's own headings, then a year with
  // a thousands separator and items written loosely.
  QStringList heading;
  for (int c = 0; c <= ScenarioColumnOf(kGround); ++c) {
    // Excel copies a heading as one line, so line breaks in the view's headings are removed to
    // match.
    heading.append(model->headerData(c, Qt::Horizontal).toString().remove(QLatin1Char('\n')));
  }
  QStringList year(heading.size());
  year[0] = QStringLiteral("近期 2027");
  year[ScenarioColumnOf(kDailyTraffic)] = QStringLiteral("19,800");
  year[ScenarioColumnOf(kSurface)] = QStringLiteral("沥青混凝土");
  year[ScenarioColumnOf(kGradient)] = QStringLiteral("纵坡小于等于3%");
  year[ScenarioColumnOf(kGround)] = QStringLiteral("考虑");
  // Columns between the name and the daily traffic, and between it and the surface, copy row 0's
  // own text so only the loosely written items are tested.
  for (int c = 1; c < ScenarioColumnOf(kDailyTraffic); ++c) {
    year[c] = model->index(0, c).data().toString();
  }
  for (int c = ScenarioColumnOf(kDailyTraffic) + 1; c < ScenarioColumnOf(kSurface); ++c) {
    year[c] = model->index(0, c).data().toString();
  }
  // The second line differs only in name and a gradient no item matches.
  QStringList steep = year;
  steep[0] = QStringLiteral("远期 2041");
  steep[ScenarioColumnOf(kGradient)] = QStringLiteral("很陡");
  QApplication::clipboard()->setText(heading.join(QLatin1Char('\t')) + QLatin1Char('\n') +
                                     year.join(QLatin1Char('\t')) + QLatin1Char('\n') +
                                     steep.join(QLatin1Char('\t')) + QLatin1Char('\n'));
  scenarios->setFocus();
  scenarios->setCurrentIndex(ScenarioCell(0, 0));
  QTest::keyClick(scenarios, Qt::Key_V, Qt::ControlModifier);

  const Project& project = window_->document().project();
  // The line of headings is recognised and skipped, so two data lines give two scenarios; "19,800"
  // becomes "19800".
  ASSERT_EQ(project.scenarios.size(), 2u) << "the heading row is skipped";
  EXPECT_EQ(project.scenarios[0].name, "近期 2027");
  EXPECT_EQ(project.scenarios[0].fields[kDailyTraffic], "19800");
  EXPECT_EQ(project.scenarios[0].selected[kSurface], 0);
  EXPECT_EQ(project.scenarios[0].selected[kGradient], 0);
  // 考虑 is ground item 1, as PasteChoice's cases below also give.
  EXPECT_EQ(project.scenarios[0].selected[kGround], 1);
  // The item not taken is marked on its own cell, and only there.
  const QString marked =
      ScenarioCell(1, ScenarioColumnOf(kGradient)).data(InputTableModel::ProblemRole).toString();
  EXPECT_TRUE(marked.contains(QStringLiteral("“很陡”"))) << marked.toStdString();
  EXPECT_TRUE(ScenarioCell(1, ScenarioColumnOf(kGradient)).data(Qt::BackgroundRole).isValid());
  EXPECT_TRUE(
      ScenarioCell(1, ScenarioColumnOf(kGround)).data(InputTableModel::ProblemRole).toString().isEmpty());
  EXPECT_TRUE(window_->statusText().contains(QStringLiteral("“很陡”"))) << window_->statusText().toStdString();
  // Picking an item takes the mark away.
  EXPECT_TRUE(model->setData(ScenarioCell(1, ScenarioColumnOf(kGradient)), 1, Qt::EditRole));
  EXPECT_TRUE(
      ScenarioCell(1, ScenarioColumnOf(kGradient)).data(InputTableModel::ProblemRole).toString().isEmpty());
  WaitForResults();
}

TEST_F(EditingTest, ABlockPastedIntoAnOpenEditorGoesIntoTheTable) {
  InputTableView* scenarios = window_->scenarioTable();
  // The editor holds "x" while the paste runs; the block must replace the table's rows, not become
  // the editor's text.
  TypeWithoutEnter(scenarios, ScenarioCell(0, 0), QStringLiteral("x"));
  QApplication::clipboard()->setText(QStringLiteral("近期 2027\t0.72\n远期 2041\t0.76\n"));
  Press(QKeySequence::Paste);
  const Project& project = window_->document().project();
  ASSERT_EQ(project.scenarios.size(), 2u);
  EXPECT_EQ(project.scenarios[0].name, "近期 2027");
  EXPECT_EQ(project.scenarios[0].fields[kSmallShare], "0.72");
  EXPECT_EQ(project.scenarios[1].name, "远期 2041");
  // No name may keep a tab or newline, which a paste into the editor's text would leave.
  for (const ScenarioInputs& s : project.scenarios) {
    EXPECT_EQ(s.name.find('\t'), std::string::npos);
    EXPECT_EQ(s.name.find('\n'), std::string::npos);
  }
  EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "the editor closed";
  WaitForResults();
}

// An item by its text whatever the blanks and widths, by a beginning only
// one item has, or by its number; nothing else.
TEST(PasteChoiceTest, TakesAnItemAsASpreadsheetWritesIt) {
  // The item lists are turned from UTF-8 views into QStrings, as PasteChoice compares QStrings.
  QStringList surfaces, gradients, ground;
  for (const auto item : kSurfaceItems) surfaces.append(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
  for (const auto item : kGradientItems) gradients.append(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
  for (const auto item : kGroundItems) ground.append(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
  // A number counts from 1: "2" gives ground item 1. -1 means nothing is taken.
  const struct {
    const QStringList& items;
    const char* text;
    int item;
  } cases[] = {
      {surfaces, "沥青混凝土路面", 0},
      {surfaces, "沥青混凝土", 0},                       // the only item so begun
      {surfaces, "水泥混凝土路面", -1},                   // three items begin so
      {surfaces, "水泥混凝土路面(取值+1.5dB)", 2},        // half-width brackets, no blanks
      {gradients, "纵坡小于等于3%", 0},
      {gradients, "纵坡为4~5%", 1},
      {gradients, " 纵坡大于 7％ ", 3},
      {ground, "考虑", 1},
      {ground, "不考虑", 0},
      {ground, "2", 1},
      {ground, "3", -1},
      {ground, "", -1},
      {gradients, "很陡", -1},
  };
  // Each case prints its text, so a failure names the input.
  for (const auto& c : cases) {
    EXPECT_EQ(PasteChoice(c.items, QString::fromUtf8(c.text)), c.item) << c.text;
  }
}

// ---- a finite road

// A road with a length (a plan needs one) leaves every table computed, the
// receivers at the middle of the section, and says so; the status line
// says when a result cannot be computed and where.
TEST_F(EditingTest, AFiniteRoadGivesEveryTableAndTheStatusSaysWhatFails) {
  OpenExample();
  window_->inputTabs()->setCurrentIndex(1);
  // Road field 4 becomes 1000 m, so a receptor with no position stands at its middle, 1000 / 2 =
  // 500 m from an end.
  Retype(FieldOf(window_->roadPage(), {InputArea::Road, 0, 4}), QStringLiteral("1000"));
  WaitForResults();
  for (ResultTablePanel* panel : {window_->profilePanel(), window_->compliancePanel(),
                                  window_->receptorPanel(), window_->designPanel()}) {
    EXPECT_TRUE(panel->hasTable()) << panel->missingText().toStdString();
  }
  EXPECT_TRUE(window_->receptorPanel()->notes().contains(
      QStringLiteral("未给出沿路位置的预测点取有限长路段的中部：王家村（距一端 500 m）")))
      << window_->receptorPanel()->notes().toStdString();
  EXPECT_TRUE(window_->profilePanel()->notes().contains(
      QStringLiteral("未给出沿路位置，预测点取路段中部（距一端 500 m）")))
      << window_->profilePanel()->notes().toStdString();
  // The computed 500 is shown greyed in the empty position cell.
  EXPECT_EQ(ReceptorCell(0, ReceptorColumn::Position).data(InputTableModel::PlaceholderRole),
            QStringLiteral("500"));
  // A finite road must not mark any receptor cell as a problem.
  for (int r = 0; r < window_->receptorTable()->model()->rowCount(); ++r) {
    for (int c = 0; c < static_cast<int>(kReceptorColumnCount); ++c) {
      EXPECT_TRUE(window_->receptorTable()->model()->index(r, c)
                      .data(InputTableModel::ProblemRole).toString().isEmpty())
          << r << ", " << c;
    }
  }
  EXPECT_EQ(window_->resultsState(), QStringLiteral("结果已更新"));

  window_->inputTabs()->setCurrentIndex(2);
  // A distance written as words cannot be read, so only the receptor prediction table is lost.
  TypeIntoCell(window_->receptorTable(), ReceptorCell(1, ReceptorColumn::Distance),
               QStringLiteral("四十"));
  WaitForResults();
  // The results state names the table that failed rather than saying all results failed.
  EXPECT_TRUE(window_->resultsState().startsWith(QStringLiteral("部分结果无法计算")))
      << window_->resultsState().toStdString();
  EXPECT_TRUE(window_->resultsState().contains(QStringLiteral("敏感目标预测表")))
      << window_->resultsState().toStdString();
  // The mark is on the cell to correct.
  EXPECT_FALSE(ReceptorCell(1, ReceptorColumn::Distance)
                   .data(InputTableModel::ProblemRole).toString().isEmpty());
  // Only the cell at fault is marked, not the row's name.
  EXPECT_TRUE(ReceptorCell(1, ReceptorColumn::Name)
                  .data(InputTableModel::ProblemRole).toString().isEmpty());
}

}  // namespace
}  // namespace talbrix::workbench::testing
