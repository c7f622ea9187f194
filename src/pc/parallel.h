// Work that can be shared out: tasks that touch nothing in common run on several processors.
#pragma once

#include <functional>
#include <vector>

namespace zq {

// Runs every task once, several at a time on threads of their own (the calling thread takes
// part), and returns when all have ended. Where no threads can be had (one processor, the
// browser build) they run one after the other. The tasks must touch no state in common.
void RunTogether(const std::vector<std::function<void()>>& tasks);

}  // namespace zq
