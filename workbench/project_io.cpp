/*
 * Saves a project as JSON and loads it back, turning failures into messages that name the file in
 * native separators. A save serialises through ProjectToJson and writes through
 * formats::OutputFile, using either the caller's writer or a plain write, and commits only after a
 * successful write. A load rejects folders and files larger than kMaxProjectBytes, reads the bytes
 * and parses them with ProjectFromJson. Errors keep the system error number, where one is known,
 * so that callers can word the reason.
 */
#include "talbrix/workbench/project_io.h"

#include <QDir>
#include <cerrno>
#include <QFile>
#include <QFileInfo>

#include "talbrix/formats/output_file.h"
#include "talbrix/record/system_error_text.h"
#include "talbrix/workbench/project_file.h"

namespace talbrix::workbench {
namespace {

std::string Shown(const QString& path) {
  return QDir::toNativeSeparators(path).toStdString();
}

Error FileError(const QString& path, const std::string& what, int code = 0) {
  return Error{Shown(path), 0, 0, {}, what, code};
}

// The system's reason for a failed read: the wording of the errno it
// left, else Qt's text for it.
std::string ReadReason(const QFileDevice& file, int code) {
  // A positive errno is worded for a read; otherwise Qt's own error text for the file is used.
  return (code > 0 ? SystemErrorText(code, FileAccess::Read) : file.errorString()).toStdString();
}

// The system's reason in Chinese, else `otherwise`.
std::string ReasonOf(const Error& error, const std::string& otherwise) {
  return error.systemError > 0 ? SystemErrorText(error.systemError).toStdString() : otherwise;
}

}  // namespace

Status SaveProject(const QString& path, const Project& project, const ProjectWriter& write) {
  return SaveBytes(path, ProjectToJson(project), write);
}

Status SaveBytes(const QString& path, const QByteArray& bytes, const ProjectWriter& write) {
  auto file = formats::OutputFile::Open(path.toStdString());
  if (!file) {
    return FileError(path, "无法保存到“" + Shown(path) + "”：" + ReasonOf(file.error(), "无法写入") +
                               "。",
                     file.error().systemError);
  }
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  // The writer, when given, receives the open file and the bytes; its false result counts as a
  // failed write.
  const bool written = write ? write(**file, view) : (*file)->Write(view);
  // Every write, the sync and the rename are checked: the first failure
  // says why, and the temporary file goes with the OutputFile.
  Status committed = written ? (*file)->Commit() : (*file)->Prepare();
  if (written && committed) return {};
  // When the write failed but Prepare succeeded, the failure is an empty Error, and the message
  // falls back to the generic wording.
  const Error failure = committed ? Error{} : committed.error();
  return FileError(path,
                   "无法保存到“" + Shown(path) + "”：" + ReasonOf(failure, "写入失败") +
                       "。原有文件未被改动。",
                   failure.systemError);
}

std::string DescribeWriteFailure(const QString& path, const Error& error) {
  // Without a system error number, the error's own text is returned unchanged.
  if (error.systemError <= 0) return error.what;
  return "无法写入“" + Shown(path) + "”：" + SystemErrorText(error.systemError).toStdString() +
         "。原有文件未被改动。";
}

Result<Project> LoadProject(const QString& path) {
  QFile file(path);
  if (QFileInfo(path).isDir()) {
    return FileError(path, "无法打开“" + Shown(path) + "”：这是一个文件夹。");
  }
  // errno is cleared before the open, so that a value left by an earlier call is not reported as
  // this call's reason.
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) {
    return FileError(path, "无法打开“" + Shown(path) + "”：" + ReadReason(file, errno) + "。");
  }
  constexpr auto kMaxBytes = static_cast<qint64>(kMaxProjectBytes);
  // The size is checked before anything is read, so an oversized file is refused without loading
  // it.
  if (file.size() > kMaxBytes) {
    return FileError(path, "无法打开“" + Shown(path) + "”：文件过大，不是本程序保存的项目文件。");
  }
  errno = 0;
  // The read is limited to one byte beyond the allowed size.
  const QByteArray bytes = file.read(kMaxBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    return FileError(path, "无法读取“" + Shown(path) + "”：" + ReadReason(file, errno) + "。");
  }
  auto project = ProjectFromJson(bytes);
  if (!project) {
    return FileError(path, "无法打开“" + Shown(path) + "”：" + project.error().what);
  }
  return project;
}

}  // namespace talbrix::workbench
