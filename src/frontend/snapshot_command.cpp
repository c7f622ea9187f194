#include <cstdio>

#include "frontend/commands.h"

namespace zq {

int RunSnapshotCommand(const Options&) {
  std::fprintf(stderr, "zodique: --snapshot is not available yet\n");
  return 1;
}

}  // namespace zq
