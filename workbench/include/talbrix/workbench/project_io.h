#pragma once
// Reading and writing project files on disk. A save is atomic: the bytes go
// to a temporary file beside the target (formats::OutputFile), which
// replaces the target only once every byte is written and synced, so a
// failed save leaves the old file as it was. Messages are Chinese
// sentences that name the file and give the system's reason.

#include <QByteArray>
#include <QString>
#include <functional>
#include <string_view>

#include "talbrix/formats/byte_io.h"
#include "talbrix/model/result.h"
#include "talbrix/project/project.h"

namespace talbrix::workbench {

// Writes `bytes` into the open `file`; returns false when that failed. The
// default writes them in one call; tests put a failing writer in its place.
using ProjectWriter = std::function<bool(formats::ByteSink& file, std::string_view bytes)>;

// Writes `bytes` to `path` all or nothing, as SaveProject writes a project.
Status SaveBytes(const QString& path, const QByteArray& bytes, const ProjectWriter& write = {});

// Saves `project` to `path` all or nothing. Fails, naming the file and the
// system's reason, when the file cannot be created, written or put in place;
// the file at `path` is then as it was.
Status SaveProject(const QString& path, const Project& project, const ProjectWriter& write = {});

// A failed write of the library's (such as a workbook's) as a Chinese
// sentence: the file, the system's reason when it gave one (else the
// library's words), and that the old file is as it was.
std::string DescribeWriteFailure(const QString& path, const Error& error);

// Reads the project file at `path`. Fails, naming the file, when it cannot
// be read or is not a project this program can open (ProjectFromJson).
Result<Project> LoadProject(const QString& path);

}  // namespace talbrix::workbench
