// SPDX-License-Identifier: GPL-3.0-or-later
// The constellation catalogue constell.cat: the 88 IAU constellations with their names and the
// places where a chart writes them, the lines of their traditional figures and their
// boundaries (all J2000.0), and the boundary zones of B1875.0 from which the constellation of
// a place is found (src/astro/constellation_of_place.h).
//
// The file is text, one record a line, its fields split at blanks and tabs; a line end is LF,
// CR LF or a lone CR. Places are written as in stars.cat: right ascension in hours and decimal
// minutes, declination in degrees and decimal minutes (a southern one with the minus sign on
// both). A constellation is named by its IAU abbreviation (three letters, as "UMa").
//
//   name ABBR RANK RA DEC NAME GENITIVE [LABEL]  a constellation and one place of its name;
//                     RANK 1..3 (1 the most prominent), NAME and GENITIVE with _ for blanks;
//                     LABEL, where given, is the text written at this place (Serpens has two
//                     name lines, "Serpens Caput" and "Serpens Cauda")
//   centre ABBR RA DEC                the middle of the constellation, where a chart that
//                                     looks for it is centred
//   line ABBR RA DEC [HIPn] RA DEC [HIPn] ...  a line of the figure through two or more
//                                     points; a point at a star of stars.cat names it by its
//                                     Hipparcos number
//   bound ABBR RA DEC RA DEC ...      a boundary as a closed ring of points (the ring drawn
//                                     point to point; a constellation may have several rings)
//   zone ABBR RA_LOW RA_HIGH DEC_LOW  a row of the boundary zone table (Roman 1987), B1875.0
//
// Any other line (a comment starts with #) is passed over, and so is a line that cannot be
// read whole: an unknown record word, a field that is not a number, a value out of range (hours
// 0..24, minutes of time 0..60, degrees -90..90, minutes of arc -60..60, a place beyond the
// poles), a centre, line or zone of a constellation without a name line before it, or too few
// points.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

// A place on the sky: right ascension and declination, radians.
struct SkyPoint {
  double ra = 0;
  double dec = 0;
};

// One place where a constellation's name is written (J2000.0), and the text written there.
struct ConstellationLabel {
  std::string text;
  SkyPoint place;
};

struct ConstellationRecord {
  std::string abbreviation;                // IAU, three letters: "And"
  std::string name;                        // IAU name: "Canes Venatici"
  std::string genitive;                    // "Canum Venaticorum"
  int rank = 3;                            // 1..3, 1 the most prominent
  std::vector<ConstellationLabel> labels;  // at least one
  // The middle of the constellation (J2000.0): its centre line's, else its first name place.
  SkyPoint centre;
};

// A star of the loaded star blocks: star_block[star_class][index]; star_class 0 for none.
struct StarLink {
  int star_class = 0;
  int index = 0;
};

// A line of a constellation figure from one star to the next (J2000.0). An end at a star of the
// loaded star catalogue is linked to it (the star whose designations hold the point's
// Hipparcos number), so that the chart can draw the line to the star's own place at any date,
// its motion included.
struct FigureSegment {
  int constellation = 0;  // index into constellation_table
  SkyPoint from, to;
  StarLink from_star, to_star;
};

// A boundary ring of a constellation (J2000.0); the last point equals the first.
struct BoundaryRing {
  int constellation = 0;  // index into constellation_table
  std::vector<SkyPoint> points;
};

// A row of the boundary zone table of B1875.0: a place of B1875.0 whose right ascension lies
// in [ra_low, ra_high) and whose declination is at least dec_low is in the row's
// constellation, when no row before it holds it. The rows are sorted by dec_low, northernmost
// first.
struct BoundaryZone {
  double ra_low = 0, ra_high = 0, dec_low = 0;  // radians, B1875.0
  int constellation = 0;                        // index into constellation_table
};

extern std::vector<ConstellationRecord> constellation_table;  // in the order of the file
extern std::vector<FigureSegment> figure_segments;
extern std::vector<BoundaryRing> boundary_rings;
extern std::vector<BoundaryZone> boundary_zones;
// Counts the times the tables were emptied (each reading starts so): what is made from them
// is made again when it has changed.
extern uint64_t constellation_generation;

// A constellation catalogue parsed apart from the program's tables: the four tables' rows, the
// figure ends not yet linked to stars but named by their Hipparcos numbers (segment_stars[i]
// for segments[i]; 0 where the point names none).
struct ParsedConstellations {
  std::vector<ConstellationRecord> table;
  std::vector<FigureSegment> segments;
  std::vector<std::array<long, 2>> segment_stars;
  std::vector<BoundaryRing> rings;
  std::vector<BoundaryZone> zones;
};

// Parses the text of a constellation catalogue (the lines it cannot read passed over). Touches
// none of the program's tables.
ParsedConstellations ParseConstellations(std::string_view text);

// Reads and parses constell.cat from the current directory (the setup folder), else the
// catalogue directory (SetCatalogueDirectory); empty when missing. Touches none of the
// program's tables, so it may run on a thread of its own while the other catalogues are read
// (LoadCatalogues does so, and installs it once the stars are in).
ParsedConstellations ReadConstellationFile();

// Empties the four tables and fills them from `parsed`, its figure ends linked to the stars
// loaded at the time.
void InstallConstellations(ParsedConstellations parsed);

// Parses the text of a constellation catalogue into the four tables (emptied first).
void ReadConstellations(std::string_view text);

// Empties the four tables.
void ClearConstellations();

// The index in constellation_table of the constellation of this IAU abbreviation (matched
// ignoring case), or -1.
int FindConstellation(std::string_view abbreviation);

}  // namespace zq
