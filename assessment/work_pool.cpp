#include "talbrix/assessment/work_pool.h"

#if defined(__wasi__)

namespace talbrix::assessment {

void ShareOut(std::size_t count, std::size_t /*least*/,
              const std::function<void(std::size_t, std::size_t)>& work) {
  if (count > 0) work(0, count);
}

std::size_t PoolWidth() noexcept { return 1; }

}  // namespace talbrix::assessment

#else

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace talbrix::assessment {
namespace {

// One ShareOut: its ranges, taken one at a time by whoever comes first.
struct Job {
  const std::function<void(std::size_t, std::size_t)>* work = nullptr;
  std::size_t count = 0;
  std::size_t ranges = 0;
  std::atomic<std::size_t> next{0};

  std::mutex mutex;
  std::condition_variable allDone;
  std::size_t finished = 0;      // ranges done, under `mutex`
  std::exception_ptr failure;    // the first range that threw, under `mutex`

  [[nodiscard]] bool Taken() const { return next.load() >= ranges; }

  // Takes ranges and works on them until none is left.
  void WorkOn() {
    for (;;) {
      const std::size_t range = next.fetch_add(1);
      if (range >= ranges) return;
      std::exception_ptr thrown;
      try {
        (*work)(count * range / ranges, count * (range + 1) / ranges);
      } catch (...) {
        // Memory that ran out on a worker goes to the caller's thread, once
        // all ranges have ended, rather than ending the process.
        thrown = std::current_exception();
      }
      const std::lock_guard lock(mutex);
      if (thrown && !failure) failure = thrown;
      if (++finished == ranges) allDone.notify_all();
    }
  }
};

class Pool {
 public:
  // Never destroyed: workers may still be waiting when the program ends,
  // and joining them then would only hold up the exit.
  static Pool& Instance() {
    static Pool* const pool = new Pool();  // NOLINT(cppcoreguidelines-owning-memory)
    return *pool;
  }

  [[nodiscard]] std::size_t Width() const noexcept { return workers_ + 1; }

  void Offer(std::shared_ptr<Job> job) {
    {
      const std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
  }

 private:
  Pool() {
    const std::size_t width = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    for (std::size_t i = 1; i < width; ++i) {
      try {
        std::thread([this] { Serve(); }).detach();
        ++workers_;
      } catch (const std::system_error&) {
        break;  // no more threads to be had: fewer workers
      }
    }
  }

  void Serve() {
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return !jobs_.empty(); });
        job = jobs_.front();
        // A job whose ranges are all taken has nothing for anybody.
        if (job->Taken()) {
          jobs_.pop_front();
          continue;
        }
      }
      job->WorkOn();
    }
  }

  std::size_t workers_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job>> jobs_;
};

}  // namespace

void ShareOut(std::size_t count, std::size_t least,
              const std::function<void(std::size_t, std::size_t)>& work) {
  if (count == 0) return;
  Pool& pool = Pool::Instance();
  if (pool.Width() == 1 || count < least || count < 2) {
    work(0, count);
    return;
  }
  auto job = std::make_shared<Job>();
  job->work = &work;
  job->count = count;
  // A few ranges per thread, so that an uneven range leaves no one idle.
  job->ranges = std::min(count, pool.Width() * 4);
  pool.Offer(job);
  job->WorkOn();
  std::unique_lock lock(job->mutex);
  job->allDone.wait(lock, [&job] { return job->finished == job->ranges; });
  if (job->failure) std::rethrow_exception(job->failure);
}

std::size_t PoolWidth() noexcept { return Pool::Instance().Width(); }

}  // namespace talbrix::assessment

#endif
