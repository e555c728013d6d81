// The Chinese wording of system error codes.

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "talbrix/record/system_error_text.h"

namespace talbrix::testing {
namespace {

TEST(SystemErrorTextTest, KnownCodesHaveChineseWording) {
  EXPECT_EQ(SystemErrorText(ENOSPC), QStringLiteral("磁盘空间已满（系统错误 28）"));
  EXPECT_EQ(SystemErrorText(EROFS), QStringLiteral("文件所在的磁盘为只读（系统错误 30）"));
  EXPECT_EQ(SystemErrorText(EACCES), QStringLiteral("没有写入权限（系统错误 13）"));
}

// A file that cannot be read is not one that cannot be written.
TEST(SystemErrorTextTest, AReaderIsToldWhatKeepsItFromReading) {
  EXPECT_EQ(SystemErrorText(EACCES, FileAccess::Read), QStringLiteral("没有读取权限（系统错误 13）"));
  EXPECT_EQ(SystemErrorText(ENOENT, FileAccess::Read), QStringLiteral("文件不存在（系统错误 2）"));
  EXPECT_EQ(SystemErrorText(EIO, FileAccess::Read), SystemErrorText(EIO));
}

TEST(SystemErrorTextTest, OtherCodesGiveTheSystemsOwnText) {
  // EXDEV has no wording of its own.
  const QString system = QString::fromLocal8Bit(std::generic_category().message(EXDEV));
  ASSERT_FALSE(system.isEmpty());
  EXPECT_EQ(SystemErrorText(EXDEV), system + QStringLiteral("（系统错误 18）"));
}

}  // namespace
}  // namespace talbrix::testing
