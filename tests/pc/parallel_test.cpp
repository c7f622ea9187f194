// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/parallel.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace zq {
namespace {

// Every task runs exactly once and has ended when RunTogether returns, for no task, one, and
// many more than there are threads (some of them giving way to the others as they run).
TEST(RunTogether, EveryTaskRunsOnceAndHasEndedOnReturn) {
  for (const int count : {0, 1, 2, 7, 100}) {
    SCOPED_TRACE(count);
    std::vector<int> runs(static_cast<size_t>(count), 0);
    std::vector<std::function<void()>> tasks;
    for (int i = 0; i < count; ++i)
      tasks.emplace_back([&runs, i] {
        if (i % 3 == 0) std::this_thread::yield();
        ++runs[static_cast<size_t>(i)];
      });
    RunTogether(tasks);
    EXPECT_EQ(runs, std::vector<int>(static_cast<size_t>(count), 1));
  }
}

// A background task has run once when Wait returns, and when its object ends without a Wait;
// an empty one does nothing.
TEST(BackgroundTask, HasRunWhenWaitedForOrEnded) {
  int runs = 0;
  BackgroundTask waited([&runs] {
    std::this_thread::yield();
    ++runs;
  });
  waited.Wait();
  EXPECT_EQ(runs, 1);
  waited.Wait();
  EXPECT_EQ(runs, 1);
  {
    BackgroundTask ended([&runs] { ++runs; });
  }
  EXPECT_EQ(runs, 2);
  BackgroundTask empty{std::function<void()>()};
  empty.Wait();
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace zq
