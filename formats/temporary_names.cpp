#include "temporary_names.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace talbrix::formats::detail {
namespace {

// A slot is free, being filled or emptied, or holds a name the handler
// may remove.
enum SlotState : int { kFree, kBusy, kHeld };

struct Slot {
  std::atomic<int> state{kFree};
  std::array<char, PATH_MAX> path{};
};

// More than a process writes at once; fixed, so that the handler touches
// no memory that may be freed under it.
constexpr std::size_t kSlots = 32;
std::array<Slot, kSlots>& Slots() {
  static std::array<Slot, kSlots> slots;
  return slots;
}

constexpr std::array<int, 4> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Async-signal-safe: unlink and raise only. SA_RESETHAND has put the
// default action back, SA_NODEFER lets the raised signal through at once.
extern "C" void RemoveTemporaries(int signal) {
  const int saved = errno;
  for (Slot& slot : Slots()) {
    if (slot.state.load(std::memory_order_acquire) == kHeld) ::unlink(slot.path.data());
  }
  errno = saved;
  std::raise(signal);
}

void InstallHandlers() {
  for (const int signal : kSignals) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = RemoveTemporaries;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace

std::size_t RememberTemporary(const std::string& path) {
  static std::once_flag installed;
  std::call_once(installed, InstallHandlers);
  if (path.size() >= PATH_MAX) return 0;
  for (std::size_t i = 0; i < kSlots; ++i) {
    Slot& slot = Slots()[i];
    int free = kFree;
    if (!slot.state.compare_exchange_strong(free, kBusy, std::memory_order_acquire)) continue;
    std::memcpy(slot.path.data(), path.c_str(), path.size() + 1);
    slot.state.store(kHeld, std::memory_order_release);
    return i + 1;
  }
  return 0;
}

void ForgetTemporary(std::size_t slot) {
  if (slot == 0 || slot > kSlots) return;
  Slot& s = Slots()[slot - 1];
  s.state.store(kBusy, std::memory_order_release);
  s.path.front() = '\0';
  s.state.store(kFree, std::memory_order_release);
}

}  // namespace talbrix::formats::detail
