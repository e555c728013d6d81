#pragma once
// The names of the temporary files a process holds, removed when SIGINT,
// SIGTERM, SIGHUP or SIGPIPE ends it: the handler (installed with the first
// name, and only where the signal's action is still the default) unlinks
// every name held and dies of the signal as it would have without it.

#include <cstddef>
#include <string>

namespace talbrix::formats::detail {

// Holds `path` until ForgetTemporary; returns its slot, or 0 when every
// slot is taken (the name is then not removed on a signal).
std::size_t RememberTemporary(const std::string& path);

// Drops the name of `slot` (0: none) from those a signal removes.
void ForgetTemporary(std::size_t slot);

}  // namespace talbrix::formats::detail
