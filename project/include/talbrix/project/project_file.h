#pragma once
// The project file (.tbxa): the project as JSON, with a format name and a
// version, every text exactly as typed. Reading is strict: a file that is
// not such a project, is damaged, or comes from a newer version is refused
// with a Chinese sentence that says why, and nothing is taken from it. The
// desktop's 打开 and 保存 and the browser page's core read and write the
// file with these two calls, so that both write the same bytes.

#include <cstddef>
#include <string>
#include <string_view>

#include "talbrix/model/result.h"
#include "talbrix/project/project.h"

namespace talbrix::workbench {

// What the file's "format" member says.
inline constexpr std::string_view kProjectFormat = "talbrix-assess";
// The version this program writes, and the newest it reads. Version 2 added
// the receptors' class, the rule of the barrier to build and the named
// choice of receivers at the source's height; a version 1 file is read with
// the meaning it had (ReadProjectFile).
inline constexpr int kProjectVersion = 2;
// The file name's extension, without the dot.
inline constexpr std::string_view kProjectExtension = "tbxa";
// The most bytes a project file may have.
inline constexpr std::size_t kMaxProjectBytes = std::size_t{64} << 20;
// What a project may hold besides: as many scenarios as a scenario file
// (assessment::kMaxScenarios), this many receptors and limit pairs, and no
// text (a name, a number as typed) of more than
// assessment::kMaxNameCharacters characters. The window stays responsive
// up to them; a file beyond them is refused on open, saying which.
inline constexpr std::size_t kMaxProjectReceptors = 10000;
inline constexpr std::size_t kMaxProjectLimits = 100;
// The deepest nesting of arrays and objects a file may have.
inline constexpr std::size_t kMaxProjectNesting = 1024;

// The bytes of `project` as a project file: UTF-8 JSON, members in the
// order of their names, indented by four spaces per level, ended by a line
// end.
std::string ProjectFileText(const Project& project);

// The project in `bytes`. Fails, with the Error's `what` a Chinese sentence
// and its input left empty for the caller to name the file, when the bytes
// are not JSON, not a project of this program, of a newer version, beyond
// the limits above, or not exactly the members of its version with values
// of their kind (texts as strings, selector items and the map's scenario as
// whole numbers in range). A version 1 file keeps its meaning: an empty
// receivers' height stood at the source's height; a receptor's empty
// background or limit beside a filled one took the project's (its
// background, its first limits), which is now typed into it; the barrier to
// build takes the library's rule.
Result<Project> ReadProjectFile(std::string_view bytes);

}  // namespace talbrix::workbench
