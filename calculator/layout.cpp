/*
 * Gives each container its form name and joins the help notes into the single help text that the
 * start-up writes.
 */
#include "talbrix/calculator/layout.h"

namespace talbrix::calculator {

std::string_view ContainerName(Container container) {
  if (container == kWindow) return "Form1";
  // Frame k sits at Container k + 1, so kFrame1 reads kFrames[0].
  return kFrames.at(static_cast<std::size_t>(container) - 1).name;
}

std::string HelpText() {
  std::string text;
  for (const std::string_view note : kHelpNotes) {
    if (!text.empty()) text += "\r\n\r\n";
    text += note;
  }
  return text;
}

}  // namespace talbrix::calculator
