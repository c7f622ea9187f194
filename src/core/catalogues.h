// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogues: stars.cat, messier.cat, planets.elm, asteroid.osc (and constell.cat, read
// by core/constellations.h).
#pragma once

#include <string>

#include "core/program_state.h"

namespace zq {

// Reads the four catalogues in order into the tables, writing the progress marks on the title
// screen and the overflow message on the standard text output. A file that is not in the
// current directory is looked for in the data directory (SetCatalogueDirectory).
// The constellation catalogue is read last, without a mark.
void LoadCatalogues();

// The bytes of the catalogue `name` from the current directory, else from the data directory.
// False when neither holds a readable file.
bool ReadCatalogueFile(const std::string& name, std::string& contents);

// The unit vector of right ascension `ra` and declination `dec` (radians).
void PlaceVector(double ra, double dec, double vector[3]);

// Sets the star's direction from its ra and dec, and its space motion from the catalogue's
// proper motions (milliseconds of arc per Julian year; the one in right ascension is taken
// along the great circle, that is times cos dec), parallax (milliseconds of arc) and radial
// velocity (km/s, positive receding). Without a positive parallax the distance is unknown and
// the radial velocity is not used. A motion faster than 0.01 radian a year (some 200 times
// the fastest star known) or not finite is taken as none.
void SetStarMotion(StarRecord& star, double pm_ra, double pm_dec, double parallax,
                   double radial_velocity);

// The fallback directory for catalogues; empty turns the fallback off.
void SetCatalogueDirectory(const std::string& directory);

}  // namespace zq
