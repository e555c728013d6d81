#pragma once
// Joining the parts of a sentence without a temporary string per part.

#include <initializer_list>
#include <string>
#include <string_view>

namespace talbrix::assessment {

// The parts one after the other.
inline std::string Concat(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (const std::string_view part : parts) size += part.size();
  std::string text;
  text.reserve(size);
  for (const std::string_view part : parts) text += part;
  return text;
}

}  // namespace talbrix::assessment
