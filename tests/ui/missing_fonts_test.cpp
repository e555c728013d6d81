// A window on a system without the faces its labels are laid out for (a
// copy built by hand on a bare system): it still opens, works, and says
// once which font packages to install. The font check is injected; the
// machine's own fonts are left alone.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "talbrix/ui/form1.h"

namespace talbrix {
namespace {

struct ShownWindow {
  std::vector<Message> said;
  std::vector<QString> asked;
  std::unique_ptr<Form1> window;

  // Opens the window with `installed` as its font check and waits until it
  // is on the screen and has had its turn of the event loop.
  explicit ShownWindow(const std::function<bool(const QString&)>& installed) {
    WindowOperations operations;
    operations.showMessage = [this](const Message& message) { said.push_back(message); };
    operations.endApplication = [] {};
    operations.fontInstalled = [this, installed](const QString& family) {
      asked.push_back(family);
      return installed(family);
    };
    window = std::make_unique<Form1>(operations);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
  }
};

TEST(MissingFonts, TheWindowOpensAndSaysOnceWhichPackagesToInstall) {
  ShownWindow shown([](const QString&) { return false; });
  EXPECT_TRUE(shown.window->isVisible());
  ASSERT_EQ(shown.said.size(), 1u);
  EXPECT_EQ(shown.said[0].icon, MessageIcon::Warning);
  EXPECT_EQ(shown.said[0].title, "缺少字体");
  EXPECT_NE(shown.said[0].prompt.find("sudo apt install fonts-arphic-uming fonts-wqy-zenhei"),
            std::string::npos);
  EXPECT_EQ(shown.asked, (std::vector<QString>{QStringLiteral("AR PL UMing CN"),
                                               QStringLiteral("WenQuanYi Zen Hei Mono"),
                                               QStringLiteral("Noto Sans Mono CJK SC")}));

  // Once: not again when the window is shown again.
  shown.window->hide();
  shown.window->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(shown.said.size(), 1u);

  // And it works as ever.
  QTest::mouseClick(shown.window->controls().command1, Qt::LeftButton);
  EXPECT_EQ(shown.window->controls().list1->count(), 44);
  EXPECT_EQ(shown.said.size(), 1u);
}

TEST(MissingFonts, OneOfTheFacesIsEnough) {
  for (const char* face : {"AR PL UMing CN", "WenQuanYi Zen Hei Mono", "Noto Sans Mono CJK SC"}) {
    ShownWindow shown([face](const QString& family) { return family == QString::fromUtf8(face); });
    EXPECT_TRUE(shown.said.empty()) << face;
  }
}

// Without an injected check the real font database answers: this machine
// has the faces (scripts/deps.sh installs them), so nothing is said.
TEST(MissingFonts, TheRealCheckFindsTheInstalledFaces) {
  WindowOperations operations;
  std::vector<Message> said;
  operations.showMessage = [&said](const Message& message) { said.push_back(message); };
  Form1 window(operations);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  EXPECT_TRUE(said.empty());
}

}  // namespace
}  // namespace talbrix
