#pragma once
// The one pool of worker threads that every parallel computation shares:
// the batches of runs (receptors, barrier design, compliance searches, map
// grids), the deflating of pictures, the workbench's tables. A computation
// hands out ranges of its pieces and works on them itself; a computation
// inside a piece of another (a batch inside the workbench's tables) shares
// the same workers and never waits for a range nobody has taken, since its
// caller takes every range left. Without threads (WebAssembly) every range
// is worked on by the caller, in order.

#include <cstddef>
#include <functional>
#include <utility>

namespace talbrix::assessment {

// Says when a computation's result is no longer wanted (a newer edit came):
// a batch given one stops between its pieces once it says so, and its
// caller throws the partial result away. A default token never stops.
class StopToken {
 public:
  StopToken() = default;
  explicit StopToken(std::function<bool()> stopped) : stopped_(std::move(stopped)) {}

  [[nodiscard]] bool StopRequested() const { return stopped_ && stopped_(); }

 private:
  std::function<bool()> stopped_;
};

// Calls work(begin, end) over consecutive ranges that together cover
// 0 … count − 1, on the pool's workers and on the calling thread, when there
// are at least `least` pieces; else all of them here. Each piece must write
// only its own results, so that the outcome does not depend on the sharing.
// Returns when every range is done; a range that threw has its exception
// thrown here once all are done (the first one, when several threw).
void ShareOut(std::size_t count, std::size_t least,
              const std::function<void(std::size_t begin, std::size_t end)>& work);

// The threads that work on a ShareOut at once: the workers and the caller.
std::size_t PoolWidth() noexcept;

}  // namespace talbrix::assessment
