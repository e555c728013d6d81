// The plot tests draw with fonts: they need one QGuiApplication for the
// whole run (offscreen, as talbrix_add_test sets it).

#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  QGuiApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
