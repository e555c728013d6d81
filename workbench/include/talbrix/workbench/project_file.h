#pragma once
// The project file (.tbxa): the project as JSON, with a format name and a
// version, every text exactly as typed. Reading is strict: a file that is
// not such a project, is damaged, or comes from a newer version is refused
// with a Chinese sentence that says why, and nothing is taken from it.

#include <QByteArray>
#include <string_view>

#include "talbrix/model/result.h"
#include "talbrix/workbench/project.h"

namespace talbrix::workbench {

// What the file's "format" member says.
inline constexpr std::string_view kProjectFormat = "talbrix-assess";
// The version this program writes, and the newest it reads.
inline constexpr int kProjectVersion = 1;
// The file name's extension, without the dot.
inline constexpr std::string_view kProjectExtension = "tbxa";
// The most bytes a project file may have.
inline constexpr qsizetype kMaxProjectBytes = qsizetype{64} << 20;
// What a project may hold besides: as many scenarios as a scenario file
// (assessment::kMaxScenarios), this many receptors and limit pairs, and no
// text (a name, a number as typed) of more than
// assessment::kMaxNameCharacters characters. The window stays responsive
// up to them; a file beyond them is refused on open, saying which.
inline constexpr std::size_t kMaxProjectReceptors = 10000;
inline constexpr std::size_t kMaxProjectLimits = 100;

// The bytes of `project` as a project file: indented UTF-8 JSON.
QByteArray ProjectToJson(const Project& project);

// The project in `bytes`. Fails, with the Error's `what` a Chinese sentence
// and its input left empty for the caller to name the file, when the bytes
// are not JSON, not a project of this program, of a newer version, beyond
// the limits above, or not exactly the members of this version with values
// of their kind (texts as strings, selector items and the map's scenario as
// whole numbers in range).
Result<Project> ProjectFromJson(const QByteArray& bytes);

}  // namespace talbrix::workbench
