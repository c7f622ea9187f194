// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/constellations.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/catalogues.h"
#include "core/program_state.h"
#include "core/text_reader.h"

namespace zq {

// Turns the text of constell.cat into the constellation tables in two stages, so that parsing can
// run beside the star reading. ParseConstellations hands each line to the reader for its first
// word, which appends to a ParsedConstellations and touches no global. InstallConstellations then
// links figure ends to stars by Hipparcos number and moves the rows into the global tables, so the
// star blocks have to be filled before it runs. Segments, rings and zones hold an index into the
// constellation table, so the tables are replaced together and their order matters.
std::vector<ConstellationRecord> constellation_table;
std::vector<FigureSegment> figure_segments;
std::vector<BoundaryRing> boundary_rings;
std::vector<BoundaryZone> boundary_zones;
uint64_t constellation_generation = 0;

namespace {

constexpr double kPi = std::numbers::pi;

using Fields = std::vector<std::string_view>;

// The index in `table` of the constellation of this abbreviation (ignoring case), or -1.
int FindIn(const std::vector<ConstellationRecord>& table, std::string_view abbreviation) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string& a = table[i].abbreviation;
    // Equal lengths are settled first, which keeps abbreviation[k] in range in the loop below.
    if (a.size() != abbreviation.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < a.size() && same; ++k) same = lower(a[k]) == lower(abbreviation[k]);
    if (same) return static_cast<int>(i);
  }
  return -1;
}

// Hours and minutes of time at fields[i], fields[i + 1]: radians, 0..2 pi.
bool ReadRightAscension(const Fields& f, std::size_t i, double& ra) {
  int16_t hours = 0;
  double minutes = 0;
  if (i + 1 >= f.size() || !ParseInteger(f[i], hours) || !ParseReal(f[i + 1], minutes)) {
    return false;
  }
  // Both 24 hours and 60 minutes pass here, so 23 60 is accepted as 24 h; the sum is tested again
  // because 24 1 would lie beyond it.
  if (hours < 0 || hours > 24 || minutes < 0 || minutes > 60) return false;
  const double h = hours + minutes / 60.0;
  if (h > 24) return false;
  ra = h * kPi / 12.0;
  return true;
}

// Degrees and minutes of arc at fields[i], fields[i + 1]: radians, -pi/2..pi/2.
bool ReadDeclination(const Fields& f, std::size_t i, double& dec) {
  int16_t degrees = 0;
  double minutes = 0;
  if (i + 1 >= f.size() || !ParseInteger(f[i], degrees) || !ParseReal(f[i + 1], minutes)) {
    return false;
  }
  if (degrees < -90 || degrees > 90 || minutes < -60 || minutes > 60) return false;
  // The minutes carry their own sign: -5 -30 gives -5.5 degrees, and 0 -30 gives -0.5, which the
  // whole degrees alone could not show.
  const double d = degrees + minutes / 60.0;
  if (d < -90 || d > 90) return false;
  dec = d * kPi / 180.0;
  return true;
}

// "HIP" and a number of up to nine digits: the number, else 0.
long HipparcosNumber(std::string_view word) {
  // Nine digits at most keep the number below 1,000,000,000, which fits a long of 32 bits.
  if (word.size() < 4 || word.size() > 12 || word.substr(0, 3) != "HIP") return 0;
  long number = 0;
  for (char c : word.substr(3)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

// The points of fields[first..]: four fields each, and after a point the Hipparcos number of
// its star where the line names one (0 otherwise); at least two points, nothing left over.
bool ReadPoints(const Fields& f, std::size_t first, std::vector<SkyPoint>& points,
                std::vector<long>* stars = nullptr) {
  points.clear();
  if (stars != nullptr) stars->clear();
  std::size_t i = first;
  while (i < f.size()) {
    SkyPoint p;
    if (i + 4 > f.size() || !ReadRightAscension(f, i, p.ra) || !ReadDeclination(f, i + 2, p.dec)) {
      return false;
    }
    i += 4;
    long hip = 0;
    // The number is consumed only when the caller asks for stars. Any other word stays in place
    // and is then read as the next right ascension, so a stray word, or a HIP word on a bound
    // line, rejects the whole line.
    if (stars != nullptr && i < f.size() && (hip = HipparcosNumber(f[i])) > 0) ++i;
    points.push_back(p);
    // A 0 is stored too, so that stars[n] stays the partner of points[n].
    if (stars != nullptr) stars->push_back(hip);
  }
  return points.size() >= 2;
}

// The loaded star of that Hipparcos number ("HIPn" among its designations).
StarLink LinkStar(long hip, const std::unordered_map<long, StarLink>& stars) {
  const auto found = stars.find(hip);
  return hip > 0 && found != stars.end() ? found->second : StarLink{};
}

// The loaded stars by their Hipparcos numbers.
std::unordered_map<long, StarLink> StarsByHipparcosNumber() {
  std::unordered_map<long, StarLink> stars;
  Fields words;
  for (int k = 1; k <= kStarClasses; ++k) {
    for (int i = 0; i < class_count[k]; ++i) {
      SplitFields(star_block[k][static_cast<std::size_t>(i)].designations, words);
      for (const std::string_view word : words) {
        const long hip = HipparcosNumber(word);
        // emplace keeps the first entry, so if two stars carry the same number the one in the
        // lower magnitude class wins. The link is a position in the star blocks and holds only
        // while they are unchanged.
        if (hip > 0) stars.emplace(hip, StarLink{k, i});
      }
    }
  }
  return stars;
}

bool IsAbbreviation(std::string_view word) {
  if (word.size() != 3) return false;
  for (char c : word) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

// A name field: printable ASCII, underscores read as blanks.
bool ReadName(std::string_view word, std::string& text) {
  text.clear();
  for (char c : word) {
    if (c < 33 || c > 126) return false;
    text.push_back(c == '_' ? ' ' : c);
  }
  return !text.empty();
}

void ReadNameLine(const Fields& f, ParsedConstellations& out) {
  // Nine fields are the record word, abbreviation, rank, two each for right ascension and
  // declination, name and genitive; a tenth is the label.
  if (f.size() < 9 || f.size() > 10 || !IsAbbreviation(f[1])) return;
  int16_t rank = 0;
  ConstellationLabel label;
  std::string name, genitive;
  if (!ParseInteger(f[2], rank) || rank < 1 || rank > 3 ||
      !ReadRightAscension(f, 3, label.place.ra) || !ReadDeclination(f, 5, label.place.dec) ||
      !ReadName(f[7], name) || !ReadName(f[8], genitive)) {
    return;
  }
  if (f.size() == 10) {
    if (!ReadName(f[9], label.text)) return;
  } else {
    label.text = name;
  }
  const int known = FindIn(out.table, f[1]);
  // The first name line fixes the name, genitive, rank and default centre. Later lines must still
  // be readable in full, but add only their label.
  if (known >= 0) {
    // A further name place of a constellation named before.
    out.table[static_cast<std::size_t>(known)].labels.push_back(label);
    return;
  }
  ConstellationRecord record;
  record.abbreviation = std::string(f[1]);
  record.name = name;
  record.genitive = genitive;
  record.rank = rank;
  record.labels.push_back(label);
  record.centre = label.place;
  out.table.push_back(record);
}

void ReadCentreLine(const Fields& f, ParsedConstellations& out) {
  const int c = f.size() > 1 ? FindIn(out.table, f[1]) : -1;
  SkyPoint centre;
  if (c < 0 || f.size() != 6 || !ReadRightAscension(f, 2, centre.ra) ||
      !ReadDeclination(f, 4, centre.dec)) {
    return;
  }
  // This replaces the centre taken from the first name line; if there are several centre lines,
  // the last one counts.
  out.table[static_cast<std::size_t>(c)].centre = centre;
}

void ReadFigureLine(const Fields& f, ParsedConstellations& out) {
  const int c = f.size() > 1 ? FindIn(out.table, f[1]) : -1;
  std::vector<SkyPoint> points;
  std::vector<long> hips;
  if (c < 0 || !ReadPoints(f, 2, points, &hips)) return;
  // Each neighbouring pair makes a segment, so three points give two, and the middle point's star
  // number goes into both. The two vectors grow together because InstallConstellations pairs them
  // by index.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    out.segments.push_back({c, points[i], points[i + 1], {}, {}});
    out.segment_stars.push_back({hips[i], hips[i + 1]});
  }
}

void ReadBoundLine(const Fields& f, ParsedConstellations& out) {
  const int c = f.size() > 1 ? FindIn(out.table, f[1]) : -1;
  BoundaryRing ring;
  if (c < 0 || !ReadPoints(f, 2, ring.points)) return;
  ring.constellation = c;
  out.rings.push_back(std::move(ring));
}

void ReadZoneLine(const Fields& f, ParsedConstellations& out) {
  const int c = f.size() > 1 ? FindIn(out.table, f[1]) : -1;
  BoundaryZone zone;
  // The low edge must be below the high one, so a row from 23 h to 1 h is dropped; a zone across 0
  // h takes two rows, the first ending at 24 h.
  if (c < 0 || f.size() != 8 || !ReadRightAscension(f, 2, zone.ra_low) ||
      !ReadRightAscension(f, 4, zone.ra_high) || !ReadDeclination(f, 6, zone.dec_low) ||
      !(zone.ra_low < zone.ra_high)) {
    return;
  }
  zone.constellation = c;
  out.zones.push_back(zone);
}

// The next line of `text` from `pos`, without its line end (LF, CR LF or a lone CR).
std::string_view NextLine(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r') ++pos;
  const std::string_view line = text.substr(start, pos - start);
  // Testing CR and then LF takes CR LF as one line end. At least one character is consumed
  // whenever pos is inside the text, so the caller's loop ends.
  if (pos < text.size() && text[pos] == '\r') ++pos;
  if (pos < text.size() && text[pos] == '\n') ++pos;
  return line;
}

}  // namespace

void ClearConstellations() {
  // The count rises even when the tables are already empty, so anything derived from them is
  // rebuilt after each installation.
  ++constellation_generation;
  constellation_table.clear();
  figure_segments.clear();
  boundary_rings.clear();
  boundary_zones.clear();
}

int FindConstellation(std::string_view abbreviation) {
  return FindIn(constellation_table, abbreviation);
}

ParsedConstellations ParseConstellations(std::string_view text) {
  ParsedConstellations out;
  std::size_t pos = 0;
  Fields f;
  // A single pass resolves abbreviations against the rows read so far, which is why a
  // constellation's name line has to come before its other lines.
  while (pos < text.size()) {
    SplitFields(NextLine(text, pos), f);
    if (f.empty()) continue;
    if (f[0] == "name") {
      ReadNameLine(f, out);
    } else if (f[0] == "centre") {
      ReadCentreLine(f, out);
    } else if (f[0] == "line") {
      ReadFigureLine(f, out);
    } else if (f[0] == "bound") {
      ReadBoundLine(f, out);
    } else if (f[0] == "zone") {
      ReadZoneLine(f, out);
    }
  }
  // The zones are searched northernmost first.
  std::stable_sort(
      out.zones.begin(), out.zones.end(),
      [](const BoundaryZone& a, const BoundaryZone& b) { return a.dec_low > b.dec_low; });
  return out;
}

ParsedConstellations ReadConstellationFile() {
  std::string contents;
  if (!ReadCatalogueFile("constell.cat", contents)) return {};
  // The parsed rows own copies of their strings, so nothing refers to contents once it is gone.
  return ParseConstellations(contents);
}

void InstallConstellations(ParsedConstellations parsed) {
  ClearConstellations();
  // The star map is built only when there are figure lines to link. Ends without a number, or
  // whose star is not loaded, get star_class 0 and keep their catalogue place.
  if (!parsed.segments.empty()) {
    const std::unordered_map<long, StarLink> stars = StarsByHipparcosNumber();
    for (std::size_t i = 0; i < parsed.segments.size(); ++i) {
      parsed.segments[i].from_star = LinkStar(parsed.segment_stars[i][0], stars);
      parsed.segments[i].to_star = LinkStar(parsed.segment_stars[i][1], stars);
    }
  }
  // The constellation indices in the other rows stay valid because the table moves across whole
  // and in the same order.
  constellation_table = std::move(parsed.table);
  figure_segments = std::move(parsed.segments);
  boundary_rings = std::move(parsed.rings);
  boundary_zones = std::move(parsed.zones);
}

void ReadConstellations(std::string_view text) {
  // Links are made to the stars loaded at this moment; loading other stars later calls for another
  // installation.
  InstallConstellations(ParseConstellations(text));
}

}  // namespace zq
