// The workbench's files on a full disk and a read-only one, driven through
// the real window offscreen: a save, a save under a new name, an Excel and
// a picture export that cannot be completed keep the old file byte for
// byte, leave nothing beside it, say 保存失败 (or 导出失败) with the
// system's reason in Chinese, and a project keeps its unsaved mark.

#include <QDir>
#include <QTableView>
#include <QFile>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <string>

#include "scratch_mount.h"
#include "talbrix/assessment/scenario.h"
#include "talbrix/workbench/project_file.h"
#include "tool_support.h"
#include "window_fixture.h"

namespace talbrix::workbench::testing {
namespace {

using talbrix::testing::DirectoryEntries;
using talbrix::testing::ScratchMount;

#define SKIP_WITHOUT_MOUNTS()                                                     \
  if (!talbrix::testing::ScratchMountsUnavailable().empty()) {                    \
    GTEST_SKIP() << "skipped: " << talbrix::testing::ScratchMountsUnavailable();  \
  }

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

class WorkbenchFaultTest : public WorkbenchTest {
 protected:
  // The expressway example on a fresh 64 KiB tmpfs, opened in the window.
  void OpenExampleOn(ScratchMount& disk) {
    project_ = Q(disk.File("expressway.tbxa"));
    ASSERT_TRUE(std::filesystem::copy_file(TALBRIX_EXAMPLES_DIR "/expressway.tbxa",
                                           disk.File("expressway.tbxa")));
    AnswerFileDialog(project_);
    window_->action(QStringLiteral("open"))->trigger();
    ASSERT_EQ(window_->document().path(), project_);
    WaitForResults();
  }

  // Renames the first scenario as a user does, so that there is something
  // to save.
  void EditACell() {
    QTableView* table = window_->scenarioTable();
    TypeIntoCell(table, table->model()->index(0, 0), QStringLiteral("近期（修改）"));
    ASSERT_TRUE(window_->isWindowModified());
  }

  // Expects a warning box titled `title`; its text goes to `text`.
  void ExpectWarning(const QString& title, QString* text) {
    ExpectModal([title, text](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), title);
      *text = box->text();
      box->accept();
    });
  }

  QString project_;
};

// The critical fault: a save that cannot be completed must not cut the
// file and must not say it was saved.
TEST_F(WorkbenchFaultTest, ASaveThatDoesNotFitKeepsTheOldFileAndTheUnsavedMark) {
  SKIP_WITHOUT_MOUNTS();
  const auto disk = ScratchMount::Make(64 << 10);
  ASSERT_NE(disk, nullptr);
  OpenExampleOn(*disk);
  const QByteArray before = FileBytes(project_);
  ASSERT_TRUE(disk->LeaveFree(4096));
  EditACell();
  QString said;
  ExpectWarning(QStringLiteral("保存失败"), &said);
  QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(said.contains(QStringLiteral("磁盘空间已满"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("原有文件未被改动"))) << said.toStdString();
  EXPECT_TRUE(window_->statusText().startsWith(QStringLiteral("保存失败")))
      << window_->statusText().toStdString();
  EXPECT_TRUE(window_->isWindowModified());
  EXPECT_TRUE(window_->windowTitle().contains(QStringLiteral("[*]")));
  EXPECT_TRUE(FileBytes(project_) == before) << "the project file was changed";
  EXPECT_EQ(DirectoryEntries(disk->Path()),
            (std::vector<std::string>{"expressway.tbxa", "filler"}));
}

// With room for it on the same small disk, the save is whole and nothing
// is left beside it.
TEST_F(WorkbenchFaultTest, ASaveThatFitsIsWhole) {
  SKIP_WITHOUT_MOUNTS();
  const auto disk = ScratchMount::Make(64 << 10);
  ASSERT_NE(disk, nullptr);
  OpenExampleOn(*disk);
  ASSERT_TRUE(disk->LeaveFree(32 << 10));
  EditACell();
  QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(window_->isWindowModified());
  EXPECT_TRUE(window_->statusText().startsWith(QStringLiteral("已保存到")));
  EXPECT_TRUE(FileBytes(project_) == ProjectToJson(window_->document().project()));
  EXPECT_EQ(DirectoryEntries(disk->Path()),
            (std::vector<std::string>{"expressway.tbxa", "filler"}));
}

// 另存为 onto a full disk: no new file, and the project keeps its name.
TEST_F(WorkbenchFaultTest, SaveAsOntoAFullDiskMakesNoFile) {
  SKIP_WITHOUT_MOUNTS();
  const auto disk = ScratchMount::Make(64 << 10);
  ASSERT_NE(disk, nullptr);
  ASSERT_TRUE(disk->LeaveFree(0));
  EditACell();
  AnswerFileDialog(Q(disk->File("新项目.tbxa")));
  QString said;
  ExpectWarning(QStringLiteral("保存失败"), &said);
  window_->action(QStringLiteral("saveAs"))->trigger();
  EXPECT_TRUE(said.contains(QStringLiteral("磁盘空间已满"))) << said.toStdString();
  EXPECT_TRUE(window_->document().path().isEmpty());
  EXPECT_TRUE(window_->isWindowModified());
  EXPECT_EQ(DirectoryEntries(disk->Path()), std::vector<std::string>{"filler"});
}

// A read-only file system: the save says so in Chinese.
TEST_F(WorkbenchFaultTest, AReadOnlyDiskKeepsTheOldFile) {
  SKIP_WITHOUT_MOUNTS();
  const auto disk = ScratchMount::Make(64 << 10);
  ASSERT_NE(disk, nullptr);
  OpenExampleOn(*disk);
  const QByteArray before = FileBytes(project_);
  ASSERT_TRUE(disk->MakeReadOnly());
  EditACell();
  QString said;
  ExpectWarning(QStringLiteral("保存失败"), &said);
  window_->action(QStringLiteral("save"))->trigger();
  EXPECT_TRUE(said.contains(QStringLiteral("文件所在的磁盘为只读"))) << said.toStdString();
  EXPECT_TRUE(window_->isWindowModified());
  EXPECT_TRUE(FileBytes(project_) == before) << "the project file was changed";
}

// The exports: an old workbook and an old picture on a full disk stay as
// they were, and the box says why in Chinese.
TEST_F(WorkbenchFaultTest, ExportsThatDoNotFitKeepTheOldFiles) {
  SKIP_WITHOUT_MOUNTS();
  const auto disk = ScratchMount::Make(64 << 10);
  ASSERT_NE(disk, nullptr);
  OpenExampleOn(*disk);
  const QString workbook = Q(disk->File("报告表.xlsx"));
  const QString picture = Q(disk->File("距离衰减.png"));
  ASSERT_TRUE(WriteFile(workbook, "an earlier workbook"));
  ASSERT_TRUE(WriteFile(picture, "an earlier picture"));
  ASSERT_TRUE(disk->LeaveFree(4096));
  const std::vector<std::string> entries = DirectoryEntries(disk->Path());

  AnswerFileDialog(workbook);
  QString said;
  ExpectWarning(QStringLiteral("导出失败"), &said);
  window_->action(QStringLiteral("exportExcel"))->trigger();
  EXPECT_TRUE(said.contains(QStringLiteral("磁盘空间已满"))) << said.toStdString();
  EXPECT_EQ(FileBytes(workbook), QByteArray("an earlier workbook"));

  window_->resultTabs()->setCurrentIndex(0);  // the chart
  AnswerFileDialog(picture);
  ExpectWarning(QStringLiteral("导出失败"), &said);
  window_->action(QStringLiteral("exportPicture"))->trigger();
  EXPECT_TRUE(said.contains(QStringLiteral("磁盘空间已满"))) << said.toStdString();
  EXPECT_EQ(FileBytes(picture), QByteArray("an earlier picture"));
  EXPECT_EQ(DirectoryEntries(disk->Path()), entries);
}

// A project beyond what a project may hold is refused on open with the
// reason, and the window keeps what it had.
TEST_F(WorkbenchFaultTest, AProjectBeyondTheLimitsIsRefusedOnOpen) {
  Project big = NewProject();
  big.scenarios.assign(assessment::kMaxScenarios + 1, StartScenario("近期"));
  const QString path = FilePath(QStringLiteral("大项目.tbxa"));
  ASSERT_TRUE(WriteFile(path, ProjectToJson(big)));
  AnswerFileDialog(path);
  QString said;
  ExpectWarning(QStringLiteral("无法打开项目"), &said);
  window_->action(QStringLiteral("open"))->trigger();
  EXPECT_TRUE(said.contains(QStringLiteral("项目超出本程序的限度：文件中有 1001 个方案，一个项目至多 1000 个。")))
      << said.toStdString();
  EXPECT_TRUE(window_->document().path().isEmpty());
  EXPECT_EQ(window_->document().project(), NewProject());
}

// A project within the limits whose prediction table would be longer than
// the window shows: the table's place says so and names the command that
// writes it; the rest is computed as ever.
TEST_F(WorkbenchFaultTest, ATableTooLongToShowSaysSoInItsPlace) {
  Project tall = NewProject();
  tall.road.nearLane = "5";
  tall.road.farLane = "5";
  for (int i = 0; i < 600; ++i) {
    ReceptorInputs receptor;
    receptor.Cell(ReceptorColumn::Name) = "楼 " + std::to_string(i);
    receptor.Cell(ReceptorColumn::Distance) = "40";
    receptor.Cell(ReceptorColumn::Floors) = "200";
    tall.receptors.push_back(receptor);
  }
  const QString path = FilePath(QStringLiteral("高楼.tbxa"));
  ASSERT_TRUE(WriteFile(path, ProjectToJson(tall)));
  AnswerFileDialog(path);
  window_->action(QStringLiteral("open"))->trigger();
  WaitForResults();
  const auto& shown = window_->shownResults();
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->results.receptors.has_value());
  EXPECT_EQ(shown->results.receptorsMissing,
            "表格将有 120000 行（各敏感目标的楼层数 × 方案数），工作台至多显示 100000 行：请减少敏感目标、"
            "楼层或方案，或用 talbrix-cli receptors 计算（表格长度不限）。")
      << shown->results.receptorsMissing;
}

}  // namespace
}  // namespace talbrix::workbench::testing
