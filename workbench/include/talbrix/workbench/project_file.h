#pragma once
// The project file (talbrix/project/project_file.h) in Qt's bytes, for the
// window's file handling.

#include <QByteArray>

#include "talbrix/project/project_file.h"

namespace talbrix::workbench {

// The bytes of `project` as a project file (ProjectFileText).
inline QByteArray ProjectToJson(const Project& project) {
  return QByteArray::fromStdString(ProjectFileText(project));
}

// The project in `bytes` (ReadProjectFile).
inline Result<Project> ProjectFromJson(const QByteArray& bytes) {
  return ReadProjectFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace talbrix::workbench
