// The four catalogues: stars.cat, messier.cat, planets.elm, asteroid.osc.
#pragma once

#include <string>

namespace zq {

// Reads the four catalogues in order into the tables, writing the progress marks on the title
// screen and the overflow message on the standard text output. A file that is not in the
// current directory is looked for in the data directory (SetCatalogueDirectory).
void LoadCatalogues();

// The fallback directory for catalogues; empty turns the fallback off.
void SetCatalogueDirectory(const std::string& directory);
const std::string& CatalogueDirectory();

}  // namespace zq
