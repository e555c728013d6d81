// What the user sees, on every page of inputs and results with the example
// project open: every text is Chinese (numbers and units aside) and nothing
// is cut off. ctest runs these at 96 dpi and again with QT_FONT_DPI=144.
// With TALBRIX_GRAB_DIR set, every page is also grabbed to a PNG file for a
// person to look at.

#include <QAbstractButton>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>

#include "talbrix/workbench/result_views.h"
#include "window_fixture.h"

namespace talbrix::workbench::testing {
namespace {

// A text a user reads: Chinese, or only numbers, units and signs.
bool ReadsAsChinese(const QString& text) {
  // This range is the CJK Unified Ideographs block, so one Chinese character anywhere is enough to
  // pass.
  static const QRegularExpression chinese(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
  // Because of ^ and $, contains() here means the whole text consists of these digits, spaces,
  // ASCII and full-width signs and Latin letters.
  static const QRegularExpression plain(
      QStringLiteral("^[\\d\\s.,:;%()（）/+\\-–—~～<>=≥…·&a-zA-Z]*$"));
  if (text.contains(chinese)) return true;
  // Without Chinese only numbers and short units pass ("m", "dB", "1").
  return text.contains(plain) && text.count(QRegularExpression(QStringLiteral("[a-zA-Z]"))) <= 2;
}

class AppearanceTest : public WorkbenchTest {
 protected:
  void SetUp() override {
    WorkbenchTest::SetUp();
    // If the base setup already failed fatally, the example project is not opened.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(window_->OpenPath(QStringLiteral(TALBRIX_EXAMPLES_DIR "/expressway.tbxa")));
    // Waiting here means every test starts with the result pages filled.
    WaitForResults();
  }

  // Shows every pair of input and result pages in turn and calls `check`.
  void ForEachPage(const std::function<void(int page)>& check) {
    QTabWidget* inputs = window_->inputTabs();
    QTabWidget* results = window_->resultTabs();
    // The loop runs to the longer tab count, and the shorter widget stays on its last page. For
    // example, with 4 input tabs and 6 result tabs, steps 4 and 5 keep input page 3.
    for (int i = 0; i < std::max(inputs->count(), results->count()); ++i) {
      inputs->setCurrentIndex(std::min(i, inputs->count() - 1));
      results->setCurrentIndex(std::min(i, results->count() - 1));
      QTest::qWait(20);
      // The pictures shown are drawn for their views' sizes.
      for (const PictureView* view : window_->findChildren<PictureView*>()) {
        // Each picture gets up to 5000 ms to settle. A timeout is only an EXPECT failure, so
        // `check` still runs.
        EXPECT_TRUE(QTest::qWaitFor([view] { return view->settled(); }, 5000));
      }
      check(i);
    }
  }
};

TEST_F(AppearanceTest, EveryTextIsChinese) {
  QStringList texts{window_->windowTitle()};
  // Top-level menu titles and their direct, non-separator, non-submenu actions are collected;
  // items inside submenus are not.
  for (QAction* menu : window_->menuBar()->actions()) {
    texts.append(menu->text());
    if (menu->menu() == nullptr) continue;
    for (QAction* action : menu->menu()->actions()) {
      if (!action->isSeparator() && action->menu() == nullptr) texts.append(action->text());
    }
  }
  for (QTabWidget* tabs : {window_->inputTabs(), window_->resultTabs()}) {
    for (int i = 0; i < tabs->count(); ++i) texts.append(tabs->tabText(i));
  }
  for (const QLabel* label : window_->findChildren<QLabel*>()) texts.append(label->text());
  for (const QAbstractButton* button : window_->findChildren<QAbstractButton*>()) {
    texts.append(button->text());
  }
  for (const QLineEdit* field : window_->findChildren<QLineEdit*>()) {
    texts.append(field->placeholderText());
    texts.append(field->toolTip());
  }
  for (const QTableView* table : window_->findChildren<QTableView*>()) {
    const QAbstractItemModel* model = table->model();
    for (int c = 0; c < model->columnCount(); ++c) {
      texts.append(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
      texts.append(model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString());
    }
  }
  // Blank texts are skipped and not counted. The lower bound of 100 guards against the collection
  // silently finding almost nothing.
  std::size_t checked = 0;
  for (const QString& text : texts) {
    if (text.trimmed().isEmpty()) continue;
    ++checked;
    EXPECT_TRUE(ReadsAsChinese(text)) << text.toStdString();
  }
  EXPECT_GT(checked, 100u);
}

TEST_F(AppearanceTest, NothingIsCutOff) {
  ForEachPage([this](int page) {
    for (const QLabel* label : window_->findChildren<QLabel*>()) {
      // Hidden, empty and word-wrapped labels are skipped; only single-line labels must be at
      // least as wide as their size hint.
      if (!label->isVisible() || label->text().isEmpty() || label->wordWrap()) continue;
      EXPECT_GE(label->width(), label->minimumSizeHint().width())
          << "page " << page << ": " << label->text().toStdString();
    }
    for (const QAbstractButton* button : window_->findChildren<QAbstractButton*>()) {
      if (!button->isVisible() || button->text().isEmpty()) continue;
      EXPECT_GE(button->width(), button->minimumSizeHint().width())
          << "page " << page << ": " << button->text().toStdString();
    }
    for (const QLineEdit* field : window_->findChildren<QLineEdit*>()) {
      if (!field->isVisible()) continue;
      // A field's visible text is its placeholder when it is empty. That string must fit in the
      // content area as measured with the field's own font.
      const QString shown = field->text().isEmpty() ? field->placeholderText() : field->text();
      EXPECT_GE(field->contentsRect().width(), field->fontMetrics().horizontalAdvance(shown))
          << "page " << page << ": " << shown.toStdString();
    }
    // Tab bars are checked whether visible or not, and their message names only the tab text.
    for (const QTabBar* bar : window_->findChildren<QTabBar*>()) {
      for (int i = 0; i < bar->count(); ++i) {
        EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
            << bar->tabText(i).toStdString();
      }
    }
    for (const QTableView* table : window_->findChildren<QTableView*>()) {
      if (!table->isVisible()) continue;
      const QHeaderView* header = table->horizontalHeader();
      // Both the header height and each section width must reach their size hints, so no column
      // title is clipped at larger font sizes.
      EXPECT_GE(header->height(), header->sizeHint().height()) << "page " << page;
      for (int c = 0; c < header->count(); ++c) {
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c))
            << "page " << page << ": "
            << table->model()->headerData(c, Qt::Horizontal).toString().toStdString();
      }
    }
  });
}

TEST_F(AppearanceTest, GrabsEveryPage) {
  const QByteArray folder = qgetenv("TALBRIX_GRAB_DIR");
  // Without the folder variable the test is skipped; the prefix variable is optional and may be
  // empty.
  if (folder.isEmpty()) GTEST_SKIP() << "TALBRIX_GRAB_DIR is not set";
  const QString prefix = QString::fromLocal8Bit(qgetenv("TALBRIX_GRAB_PREFIX"));
  ForEachPage([&](int page) {
    const QImage image = window_->grab().toImage();
    // A prefix of "dpi144-" on page 2 gives "dpi144-workbench-2.png". A failed save returns only
    // from the lambda, so later pages are still grabbed.
    ASSERT_TRUE(image.save(QDir(QString::fromLocal8Bit(folder))
                               .filePath(QStringLiteral("%1workbench-%2.png").arg(prefix).arg(page))));
  });
}

}  // namespace
}  // namespace talbrix::workbench::testing
