#include "core/catalogues.h"

namespace zq {

namespace {
std::string catalogue_directory;
}

void LoadCatalogues() {}

void SetCatalogueDirectory(const std::string& directory) { catalogue_directory = directory; }
const std::string& CatalogueDirectory() { return catalogue_directory; }

}  // namespace zq
