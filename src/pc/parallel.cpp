#include "pc/parallel.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>

namespace zq {

namespace {

// Threads beyond these gain little for the few tasks shared out.
constexpr unsigned kMostThreads = 6;

}  // namespace

void RunTogether(const std::vector<std::function<void()>>& tasks) {
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < tasks.size(); i = next++) tasks[i]();
  };
#ifndef __EMSCRIPTEN__
  const size_t threads_wanted = std::min<size_t>(
      {tasks.size(), std::max(1u, std::thread::hardware_concurrency()), kMostThreads});
  const size_t helpers = threads_wanted > 0 ? threads_wanted - 1 : 0;
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  for (size_t i = 0; i < helpers; ++i) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads: the others take the rest
    }
  }
  work();
  for (std::thread& thread : threads) thread.join();
#else
  work();
#endif
}

}  // namespace zq
