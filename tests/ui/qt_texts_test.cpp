// Qt's own parts of the window in the window's language and face: the
// program's message boxes and the context menu of a text box.

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <utility>
#include <vector>

#include "form1_fixture.h"

namespace talbrix::testing {
namespace {

using QtTexts = Form1Test;

// What a real message box showed while it was open.
struct SeenBox {
  QString title;
  QString okText;
  QFont boxFont;
  QFont promptFont;  // of the label that shows the prompt
  bool closedByOk = false;
};

TEST_F(QtTexts, AMessageBoxHasAChineseOkButtonAndTheWindowsFont) {
  ASSERT_NO_FATAL_FAILURE(OpenWindow(Boxes::Real));
  SeenBox seen;
  ExpectModal([&seen](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr) << modal->metaObject()->className();
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    ASSERT_NE(ok, nullptr);
    const auto* prompt = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(prompt, nullptr);
    seen = {box->windowTitle(), ok->text(), box->font(), prompt->font(), false};
    QTest::mouseClick(ok, Qt::LeftButton);
    seen.closedByOk = !box->isVisible();
  });
  // A refused run shows its warning in the program's own box.
  Retype(Input(kDailyTraffic), QStringLiteral("abc"));
  ClickRun();

  EXPECT_EQ(seen.title, QStringLiteral("无法运行"));
  EXPECT_EQ(seen.okText, QStringLiteral("确定"));
  EXPECT_TRUE(seen.closedByOk);
  const QFont windowFont = window_->font();
  EXPECT_EQ(seen.boxFont.families(), windowFont.families());
  EXPECT_EQ(seen.boxFont.pixelSize(), windowFont.pixelSize());
  const QFontInfo prompt(seen.promptFont);
  EXPECT_EQ(prompt.family(), QFontInfo(windowFont).family());
  EXPECT_EQ(prompt.pixelSize(), 12);
}

// The entries of `menu` as they read: no separators, mnemonics or shortcuts.
QStringList EntryTexts(const QMenu& menu) {
  static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&"));
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    if (action->isSeparator()) continue;
    texts << action->text().section(QLatin1Char('\t'), 0, 0).remove(mnemonic);
  }
  return texts;
}

TEST_F(QtTexts, TheContextMenuOfATextBoxIsChinese) {
  const QStringList expected = {QStringLiteral("撤消"), QStringLiteral("重做"),
                                QStringLiteral("剪切"), QStringLiteral("复制"),
                                QStringLiteral("粘贴"), QStringLiteral("删除"),
                                QStringLiteral("全选")};
  const std::vector<std::pair<const char*, QLineEdit*>> boxes = {
      {"a field", Input(kDailyTraffic)}, {"a selector", Option(kSurface)->lineEdit()}};
  for (const auto& [name, box] : boxes) {
    SCOPED_TRACE(name);
    // As a right click: the box opens its menu and returns.
    const QPoint centre = box->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, centre, box->mapToGlobal(centre));
    QApplication::sendEvent(box, &click);
    const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no context menu opened";
    EXPECT_EQ(EntryTexts(*menu), expected);
    menu->close();
    // The menu deletes itself once closed; until then no other popup opens.
    ASSERT_TRUE(QTest::qWaitFor([&menu] { return menu.isNull(); }));
  }
}

}  // namespace
}  // namespace talbrix::testing
