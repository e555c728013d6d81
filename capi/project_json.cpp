/*
 * Converts a workbench project to and from the JSON the C interface exchanges, using the project
 * file's own writer and reader, and builds the JSON text of replies, including the failure reply.
 */
#include "project_json.h"

#include "reply.h"
#include "talbrix/project/project_file.h"

namespace talbrix::capi {

// Parsing without exceptions means text that fails to parse gives a discarded JSON value instead
// of throwing.
nlohmann::json ProjectObject(const workbench::Project& project) {
  // The writer's own text, parsed: one description of the file's members.
  return nlohmann::json::parse(workbench::ProjectFileText(project), nullptr, false);
}

Result<workbench::Project> ProjectOf(const talbrix_text& project_json) {
  return workbench::ReadProjectFile(View(project_json));
}

std::string Dumped(const nlohmann::json& reply) {
  // An indent of -1 writes compact text on one line, and ensure_ascii false keeps non-ASCII
  // characters as UTF-8 bytes.
  return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

talbrix_reply* FailureReply(const std::string& error) {
  return NewReply(Dumped({{"ok", false}, {"error", error}}));
}

}  // namespace talbrix::capi
