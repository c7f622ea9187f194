#include <cstdio>

#include "frontend/commands.h"

namespace zq {

int RunEphemerisCommand(const Options&) {
  std::fprintf(stderr, "zodique: --ephemeris is not available yet\n");
  return 1;
}

}  // namespace zq
