#include "talbrix/workbench/project_io.h"

#include <QDir>
#include <cerrno>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "talbrix/record/system_error_text.h"
#include "talbrix/workbench/project_file.h"

namespace talbrix::workbench {
namespace {

std::string Shown(const QString& path) {
  return QDir::toNativeSeparators(path).toStdString();
}

Error FileError(const QString& path, const std::string& what) {
  return Error{Shown(path), 0, 0, {}, what};
}

// The system's reason for a failed file operation: the wording of the
// errno it left, else Qt's text for it.
std::string Reason(const QFileDevice& file, int code) {
  return (code > 0 ? SystemErrorText(code) : file.errorString()).toStdString();
}

}  // namespace

Status SaveProject(const QString& path, const Project& project, const ProjectWriter& write) {
  return SaveBytes(path, ProjectToJson(project), write);
}

Status SaveBytes(const QString& path, const QByteArray& bytes, const ProjectWriter& write) {
  QSaveFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) {
    return FileError(path, "无法保存到“" + Shown(path) + "”：" + Reason(file, errno) + "。");
  }
  errno = 0;
  const bool written = write ? write(file, bytes) : file.write(bytes) == bytes.size();
  const int writeCode = errno;
  if (!written) {
    const std::string reason =
        writeCode > 0 || file.error() != QFileDevice::NoError ? Reason(file, writeCode) : "写入失败";
    file.cancelWriting();
    return FileError(path, "无法保存到“" + Shown(path) + "”：" + reason + "。原有文件未被改动。");
  }
  errno = 0;
  if (!file.commit()) {
    return FileError(path, "无法保存到“" + Shown(path) + "”：" + Reason(file, errno) +
                               "。原有文件未被改动。");
  }
  return {};
}

Result<Project> LoadProject(const QString& path) {
  QFile file(path);
  if (QFileInfo(path).isDir()) {
    return FileError(path, "无法打开“" + Shown(path) + "”：这是一个文件夹。");
  }
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) {
    return FileError(path, "无法打开“" + Shown(path) + "”：" + Reason(file, errno) + "。");
  }
  if (file.size() > kMaxProjectBytes) {
    return FileError(path, "无法打开“" + Shown(path) + "”：文件过大，不是本程序保存的项目文件。");
  }
  errno = 0;
  const QByteArray bytes = file.read(kMaxProjectBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    return FileError(path, "无法读取“" + Shown(path) + "”：" + Reason(file, errno) + "。");
  }
  auto project = ProjectFromJson(bytes);
  if (!project) {
    return FileError(path, "无法打开“" + Shown(path) + "”：" + project.error().what);
  }
  return project;
}

}  // namespace talbrix::workbench
