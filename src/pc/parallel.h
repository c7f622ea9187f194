// SPDX-License-Identifier: GPL-3.0-or-later
// Work that can be shared out: tasks that touch nothing in common run on several processors.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace zq {

// Runs every task once, several at a time on threads of their own (the calling thread takes
// part), and returns when all have ended. Where no threads can be had (one processor, the
// browser build) they run one after the other. The tasks must touch no state in common.
void RunTogether(const std::vector<std::function<void()>>& tasks);

// A task run on a thread of its own while the caller goes on with work that touches nothing
// of the task's; Wait, or the end of the object, waits for it to end. Where no thread can be
// had (the browser build) the task runs at once, in the constructor. An empty task does
// nothing.
class BackgroundTask {
 public:
  explicit BackgroundTask(std::function<void()> task);
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;
  ~BackgroundTask();
  void Wait();

 private:
  struct Thread;
  std::unique_ptr<Thread> thread_;
};

}  // namespace zq
