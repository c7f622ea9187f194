// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/parallel.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace zq {

namespace {

// Threads beyond these gain little for the few tasks shared out.
constexpr unsigned kMostThreads = 6;

// The tasks and their counts, shared with the helper threads: a helper that starts only after
// all tasks are done (a busy machine can be slow to start a thread) finds nothing left and
// ends, without anyone waiting for it.
struct SharedTasks {
  std::vector<std::function<void()>> tasks;
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};

  void Work() {
    for (size_t i = next++; i < tasks.size(); i = next++) {
      tasks[i]();
      if (++done == tasks.size()) done.notify_all();
    }
  }
};

}  // namespace

void RunTogether(const std::vector<std::function<void()>>& tasks) {
  if (tasks.empty()) return;
  auto shared = std::make_shared<SharedTasks>();
  shared->tasks = tasks;
#ifndef __EMSCRIPTEN__
  const size_t threads_wanted = std::min<size_t>(
      {tasks.size(), std::max(1u, std::thread::hardware_concurrency()), kMostThreads});
  for (size_t i = 1; i < threads_wanted; ++i) {
    try {
      std::thread([shared] { shared->Work(); }).detach();
    } catch (const std::system_error&) {
      break;  // no more threads: the others take the rest
    }
  }
#endif
  shared->Work();
  for (size_t done = shared->done.load(); done < tasks.size(); done = shared->done.load())
    shared->done.wait(done);
}

struct BackgroundTask::Thread {
  std::thread thread;
};

BackgroundTask::BackgroundTask(std::function<void()> task) {
  if (!task) return;
#ifndef __EMSCRIPTEN__
  try {
    thread_ = std::make_unique<Thread>(Thread{std::thread(std::move(task))});
    return;
  } catch (const std::system_error&) {
    // No thread: the task runs here.
  }
#endif
  task();
}

BackgroundTask::~BackgroundTask() {
  Wait();
}

void BackgroundTask::Wait() {
  if (thread_ && thread_->thread.joinable()) thread_->thread.join();
}

}  // namespace zq
