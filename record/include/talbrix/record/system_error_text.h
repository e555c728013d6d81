#pragma once
// The Chinese wording of a system error code (an errno value) for the
// messages of the record file and the workbench's project files.

#include <QString>

namespace talbrix {

// What the failed operation was doing with the file: the same code means
// another thing to a reader than to a writer (EACCES: no permission to
// read it, or to write it; ENOENT: no such file, or no such folder).
enum class FileAccess { Write, Read };

// The reason the system gave for a failed file operation, in Chinese,
// followed by the code: "磁盘空间已满（系统错误 28）". A code without a
// wording of its own gives the system's text for it instead, in the
// language the system uses. `code` is an errno value > 0.
QString SystemErrorText(int code, FileAccess access = FileAccess::Write);

}  // namespace talbrix
