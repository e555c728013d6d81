#pragma once
// The project as the C interface hands it over: the JSON object of its file
// (talbrix/project/project_file.h), read and written by the file's own
// reader and writer, so that the page keeps exactly what the desktop saves.

#include <nlohmann/json.hpp>
#include <string>

#include "talbrix/capi/talbrix.h"
#include "talbrix/model/result.h"
#include "talbrix/project/project.h"

namespace talbrix::capi {

// The project's file as a JSON object.
nlohmann::json ProjectObject(const workbench::Project& project);

// The project a caller handed over as the JSON text of its file's object;
// fails with the file reader's sentence.
Result<workbench::Project> ProjectOf(const talbrix_text& project_json);

// `reply` as its JSON text; a text that is not UTF-8 (none should be) has
// its faulty bytes replaced.
std::string Dumped(const nlohmann::json& reply);

// {"ok": false, "error": `error`}.
talbrix_reply* FailureReply(const std::string& error);

}  // namespace talbrix::capi
