#include "frontend/commands.h"

namespace zq {

std::string DefaultDataDirectory() { return ""; }

}  // namespace zq
