#pragma once
// Independent pieces of work shared out among the processor's cores.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace talbrix::assessment::detail {

// Calls work(begin, end) over consecutive ranges that together cover
// 0 … count − 1, each range on a thread of its own (up to 8, one per core)
// when there are at least `least` pieces, else all of them here. Each piece
// must write only its own results, so the outcome does not depend on the
// sharing. Returns when every range is done.
template <typename Work>
void ShareOut(std::size_t count, std::size_t least, const Work& work) {
  const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  if (workers == 1 || count < least || count < 2) {
    work(std::size_t{0}, count);
    return;
  }
  const std::size_t share = (count + workers - 1) / workers;
  // What a thread could not finish (memory that ran out) goes to the
  // caller's thread once all have ended, rather than ending the process.
  std::vector<std::exception_ptr> failures((count + share - 1) / share);
  {
    std::vector<std::jthread> threads;  // joined when they go
    for (std::size_t begin = share; begin < count; begin += share) {
      const std::size_t end = std::min(count, begin + share);
      std::exception_ptr& failure = failures[begin / share];
      const auto guarded = [&work, &failure](std::size_t from, std::size_t to) {
        try {
          work(from, to);
        } catch (...) {
          failure = std::current_exception();
        }
      };
      try {
        threads.emplace_back(guarded, begin, end);
      } catch (const std::system_error&) {
        work(begin, end);  // no thread to be had: do that share here
      }
    }
    work(std::size_t{0}, std::min(count, share));
  }
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace talbrix::assessment::detail
