#include <cstdio>

#include "frontend/commands.h"

namespace zq {

int RunInteractiveCommand(const Options&) {
  std::fprintf(stderr, "zodique: the interactive program is not available yet\n");
  return 1;
}

}  // namespace zq
