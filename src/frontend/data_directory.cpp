#include "core/catalogues.h"
#include "frontend/commands.h"

namespace zq {

std::string DefaultDataDirectory() { return ""; }

void ApplyDataDirectoryOption(const Options& options) {
  SetCatalogueDirectory(options.data_dir.value_or(DefaultDataDirectory()));
}

}  // namespace zq
