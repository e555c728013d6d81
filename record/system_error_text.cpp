/*
 * Maps an errno value to a Chinese reason followed by its code, with a writer's or a reader's
 * wording, and falls back to the system's own message for codes that have no wording.
 * ReadingWording overrides just three codes and passes every other code to Wording, so a new
 * Wording entry reaches readers too unless it is overridden there.
 */
#include "talbrix/record/system_error_text.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace talbrix {
namespace {

// The conditions a user can meet when appending to a file in a folder.
QString Wording(int code) {
  switch (code) {
    case EACCES: return QStringLiteral("没有写入权限");
    case EPERM: return QStringLiteral("系统不允许此操作");
    case EROFS: return QStringLiteral("文件所在的磁盘为只读");
    case ENOSPC: return QStringLiteral("磁盘空间已满");
#ifdef EDQUOT
    // EDQUOT is not defined on every platform, so this case is compiled only where the macro
    // exists.
    case EDQUOT: return QStringLiteral("已超出磁盘配额");
#endif
    case EFBIG: return QStringLiteral("文件已超出允许的大小");
    case EISDIR: return QStringLiteral("同名的文件夹已存在");
    case ENOTDIR: return QStringLiteral("路径中有一部分不是文件夹");
    case ENOENT: return QStringLiteral("文件夹不存在");
    case ENAMETOOLONG: return QStringLiteral("路径过长");
    case EIO: return QStringLiteral("磁盘读写出错");
    case EMFILE:
    case ENFILE: return QStringLiteral("同时打开的文件过多");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("文件正被其他程序占用");
    case ELOOP: return QStringLiteral("符号链接层数过多");
    case ENXIO: return QStringLiteral("文件指向的设备无法写入");
    case EAGAIN: return QStringLiteral("文件暂时无法写入");
    case EINVAL: return QStringLiteral("该文件不支持此操作");
    // An empty result tells SystemErrorText to use the system's text instead.
    default: return {};
  }
}

// A reader's wording where it differs from a writer's.
QString ReadingWording(int code) {
  switch (code) {
    case EACCES: return QStringLiteral("没有读取权限");
    case ENOENT: return QStringLiteral("文件不存在");
    case EISDIR: return QStringLiteral("这是一个文件夹，不是文件");
    default: return Wording(code);
  }
}

}  // namespace

QString SystemErrorText(int code, FileAccess access) {
  QString wording = access == FileAccess::Read ? ReadingWording(code) : Wording(code);
  if (wording.isEmpty()) {
    // generic_category reads `code` as an errno value; its message is decoded as local 8-bit text,
    // and the code is still appended after it.
    const std::string system = std::generic_category().message(code);
    wording = QString::fromLocal8Bit(system);
  }
  return wording + QStringLiteral("（系统错误 ") + QString::number(code) + QStringLiteral("）");
}

}  // namespace talbrix
