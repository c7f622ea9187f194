// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogues.h"

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/constellations.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_reader.h"
#include "pc/files.h"
#include "pc/parallel.h"
#include "pc/video.h"

namespace zq {

namespace {

std::string catalogue_directory;

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;

// Progress marks on the title screen: row 23, column 37, blinking black on cyan.
constexpr int kMarkRow = 23;
constexpr int kMarkColumn = 37;
constexpr int kCyan = 3;
constexpr int kBlack = 0;

void WriteProgressMark(const char* name) {
  WriteTextAt(kMarkRow, kMarkColumn, 1, kCyan, kBlack, name);
}

// The classic program's colour words and the logical colour each gives.
int16_t StarColour(std::string_view word) {
  if (word == "blue") return 1;
  if (word == "cyan") return 9;
  if (word == "green") return 15;
  if (word == "white") return 15;
  if (word == "yellow") return 14;
  if (word == "orange") return 14;
  if (word == "red") return 12;
  return 15;
}

// The epoch word of an epoch line, "epoch=J" and a Julian year such as 2000.0: true with the
// year when it can be read and lies within +-10000.
bool ReadEpochWord(std::string_view word, double& year) {
  constexpr std::string_view kPrefix = "epoch=J";
  if (word.substr(0, kPrefix.size()) != kPrefix) return false;
  double value = 0;
  if (!ParseReal(word.substr(kPrefix.size()), value) || std::fabs(value) > 10000) return false;
  year = value;
  return true;
}

// Up to three designations after the four motion fields: words of printable ASCII of at most
// 20 characters; the first other word ends them.
std::string ReadDesignations(const std::vector<std::string_view>& fields) {
  std::string text;
  for (std::size_t i = 4; i < fields.size() && i < 7; ++i) {
    const std::string_view word = fields[i];
    if (word.size() > 20) break;
    bool printable = true;
    for (char c : word) printable = printable && c > 32 && c < 127;
    if (!printable) break;
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

// Characters of the rest of a line looked at for the motion fields or an epoch word.
constexpr std::size_t kRestOfLine = 160;

// The magnitude rounded half to even, raised to 1 and lowered to 6.
int StarClass(double magnitude) {
  const double rounded = std::nearbyint(magnitude);
  if (rounded < 1) return 1;
  if (rounded > kStarClasses) return kStarClasses;
  return static_cast<int>(rounded);
}

void ReadStars(TextReader& in) {
  for (int k = 1; k <= kStarClasses; ++k) class_count[k] = 0;
  star_total = 0;
  double ra_hours = 0, dec_degrees = 0, magnitude = 0;
  std::vector<std::string_view> fields;
  while (!in.AtEnd()) {
    // The name, of which 20 characters are kept. A line of the epoch word alone states the
    // file's epoch; like every line of a name alone it gives no star.
    const std::string_view word = in.ReadWord(kRestOfLine);
    if (in.AtLineEnd()) {
      double year = 0;
      if (ReadEpochWord(word, year)) {
        star_epoch = year;
        star_epoch_stated = 1;
      }
    }
    if (!in.AtLineEnd()) {
      int16_t hours = 0;
      if (!in.ReadInteger(hours)) return;
      ra_hours = hours;
      if (!in.AtLineEnd()) {
        double minutes = 0;
        if (!in.ReadReal(minutes)) return;
        ra_hours = hours + minutes / 60.0;
      }
    }
    if (!in.AtLineEnd()) {
      int16_t degrees = 0;
      if (!in.ReadInteger(degrees)) return;
      dec_degrees = degrees;
      if (!in.AtLineEnd()) {
        double minutes = 0;
        if (!in.ReadReal(minutes)) return;
        dec_degrees = degrees + minutes / 60.0;
      }
    }
    if (!in.AtLineEnd()) {
      if (!in.ReadReal(magnitude)) return;
    }
    in.SkipBlanks();
    const std::string_view colour_word = in.ReadWord(10);
    // Up to four numbers after the colour word give the star's motion: proper motions in right
    // ascension and declination, parallax, radial velocity; the first field that is not a
    // number ends them, and those not given are 0.
    double motion[4] = {};
    SplitFields(in.ReadCharacters(kRestOfLine), fields);
    std::size_t numbers = 0;
    while (numbers < fields.size() && numbers < 4 && ParseReal(fields[numbers], motion[numbers])) {
      ++numbers;
    }
    const std::string designations = numbers == 4 ? ReadDesignations(fields) : std::string();
    in.SkipLine();

    if (colour_word.empty() || star_total >= kMaxStarTotal) continue;
    ++star_total;
    const int star_class = StarClass(magnitude);
    if (class_count[star_class] < class_capacity[star_class]) {
      StarRecord& star = star_block[star_class][class_count[star_class]];
      ++class_count[star_class];
      star.ra = kPi * ra_hours / 12.0;
      star.dec = Radians(dec_degrees);
      star.magnitude = magnitude;
      star.colour = StarColour(colour_word);
      star.name = word.substr(0, 20);
      star.order = star_total;
      star.designations = designations;
      SetStarMotion(star, motion[0], motion[1], motion[2], motion[3]);
    } else {
      WriteStandardOutput("more stars of magnitude " + std::to_string(star_class) +
                          " than can be stored\n");
      WriteStandardOutput("remainder will be ignored\n");
    }
  }
}

// A word of the fields after a Messier object's place: printable ASCII of at most 40
// characters, _ read as a blank; "-" (not known) and any other word give "".
std::string DescriptionWord(std::string_view word) {
  if (word == "-" || word.size() > 40) return "";
  std::string text;
  for (char c : word) {
    if (c <= 32 || c >= 127) return "";
    text += c == '_' ? ' ' : c;
  }
  return text;
}

// The kind, magnitude, designation and name after a Messier object's place, each "-" when not
// known: "spiral_galaxy 3.4 NGC_224 Andromeda". They are taken only when the second field is a
// magnitude (or "-"), so that other text there is passed over as the classic reading does.
void ReadMessierDescription(const std::vector<std::string_view>& fields, MessierRecord& entry) {
  if (fields.size() < 2) return;
  double magnitude = 0;
  const bool has_magnitude = ParseReal(fields[1], magnitude) && std::isfinite(magnitude) &&
                             magnitude > -30 && magnitude < 30;
  if (!has_magnitude && fields[1] != "-") return;
  entry.kind = DescriptionWord(fields[0]);
  if (has_magnitude) entry.magnitude = magnitude;
  if (fields.size() > 2) entry.designation = DescriptionWord(fields[2]);
  if (fields.size() > 3) entry.name = DescriptionWord(fields[3]);
}

void ReadMessier(TextReader& in) {
  while (!in.AtEnd()) {
    if (!in.AtLineEnd()) {
      int16_t number = 0;
      if (!in.ReadInteger(number)) return;
      if (number >= 1 && number <= kMessierCount) {
        int16_t hours = 0, degrees = 0;
        double ra_minutes = 0, dec_minutes = 0;
        if (!in.ReadInteger(hours) || !in.ReadReal(ra_minutes) || !in.ReadInteger(degrees) ||
            !in.ReadReal(dec_minutes)) {
          return;  // the entry of a line that cannot be read is not stored
        }
        MessierRecord& entry = messier_table[number];
        entry = MessierRecord{};
        entry.ra = (hours + ra_minutes / 60.0) * kPi / 12.0;
        entry.dec = Radians(degrees + dec_minutes / 60.0);
        PlaceVector(entry.ra, entry.dec, entry.direction);
        entry.present = 1;
        ReadMessierDescription(SplitFields(in.ReadCharacters(kRestOfLine)), entry);
      } else if (number == 0) {
        // A line numbered 0 is skipped; one that holds the epoch word alone states the epoch.
        const std::vector<std::string_view> fields = SplitFields(in.ReadCharacters(kRestOfLine));
        double year = 0;
        if (fields.size() == 1 && in.AtLineEnd() && ReadEpochWord(fields[0], year)) {
          messier_epoch = year;
          messier_epoch_stated = 1;
        }
      }
    }
    in.SkipLine();
  }
}

// Reads `count` reals of degrees (or plain values when `scale` is 1) into c[1..count].
bool ReadCoefficients(TextReader& in, double* c, int count, double scale) {
  for (int i = 1; i <= count; ++i) {
    double value = 0;
    if (!in.ReadReal(value)) return false;
    c[i] = value * scale;
  }
  in.SkipLine();
  return true;
}

void ReadPlanets(TextReader& in) {
  while (!in.AtEnd()) {
    const std::string_view name = in.ReadCharacters(14);
    in.SkipLine();
    int found = 0;
    for (int n = 2; n <= kBodyCount && found == 0; ++n) {
      if (planet_table[n].name == name) found = n;
    }
    if (found == 0) {
      for (int line = 0; line < 6; ++line) in.SkipLine();
      continue;
    }
    // Read into a copy so that a group broken off by an unreadable number leaves the planet
    // as it was.
    PlanetRecord p = planet_table[found];
    double a[5] = {};
    if (!ReadCoefficients(in, p.mean_longitude, 4, kDegree) || !ReadCoefficients(in, a, 1, 1) ||
        !ReadCoefficients(in, p.eccentricity, 4, 1) ||
        !ReadCoefficients(in, p.inclination, 4, kDegree) ||
        !ReadCoefficients(in, p.perihelion_argument, 4, kDegree) ||
        !ReadCoefficients(in, p.node_longitude, 4, kDegree)) {
      return;
    }
    p.semi_major_axis = a[1];
    for (int i = 1; i <= 4; ++i) {
      p.perihelion_longitude[i] = p.perihelion_argument[i] + p.node_longitude[i];
    }
    planet_table[found] = p;
  }
}

void ReadAsteroids(TextReader& in) {
  while (!in.AtEnd()) {
    int16_t number = 0;
    if (!in.ReadInteger(number)) return;
    if (number >= 1 && number <= kAsteroidCount) {
      AsteroidRecord r;
      double inclination = 0, node = 0, perihelion = 0, motion = 0, anomaly = 0;
      if (!in.ReadInteger(r.epoch_year) || !in.ReadInteger(r.epoch_month) ||
          !in.ReadInteger(r.epoch_day) || !in.ReadReal(inclination) || !in.ReadReal(node) ||
          !in.ReadReal(perihelion) || !in.ReadReal(r.semi_major_axis) || !in.ReadReal(motion) ||
          !in.ReadReal(r.eccentricity) || !in.ReadReal(anomaly)) {
        return;  // the entry of a line that cannot be read is not stored
      }
      r.present = 1;
      r.inclination = inclination * kDegree;
      r.node_longitude = node * kDegree;
      r.perihelion_argument = perihelion * kDegree;
      r.daily_motion = motion * kDegree;
      r.mean_anomaly = anomaly * kDegree;
      asteroid_table[number] = r;
    }
    in.SkipLine();
  }
}

void LoadOne(const std::string& name, void (*reader)(TextReader&)) {
  std::string contents;
  if (!ReadCatalogueFile(name, contents)) return;
  TextReader in(contents);
  reader(in);
}

}  // namespace

bool ReadCatalogueFile(const std::string& name, std::string& contents) {
  if (ReadFile(name, contents).ok()) return true;
  if (catalogue_directory.empty()) return false;
  std::string path = catalogue_directory;
  if (path.back() != '/') path.push_back('/');
  path += name;
  return ReadFile(path, contents).ok();
}

void LoadCatalogues() {
  ResetCatalogueTables();
  bool allocated = true;
  for (int k = 1; k <= kStarClasses; ++k) {
    if (star_block[k].size() < static_cast<std::size_t>(kStarBlockSize)) allocated = false;
  }
  if (!allocated) AllocateStarBlocks();

  // The constellation file's parsing needs nothing of the other catalogues, only its links to
  // the stars do: it is read beside them and linked once the stars are in.
  ParsedConstellations constellations;
  BackgroundTask constellation_reading(
      [&constellations] { constellations = ReadConstellationFile(); });
  LoadOne("stars.cat", ReadStars);
  WriteProgressMark("MESSIER.CAT");
  LoadOne("messier.cat", ReadMessier);
  WriteProgressMark("PLANETS.ELM");
  LoadOne("planets.elm", ReadPlanets);
  WriteProgressMark("ASTEROID.OSC");
  LoadOne("asteroid.osc", ReadAsteroids);
  constellation_reading.Wait();
  InstallConstellations(std::move(constellations));
}

void PlaceVector(double ra, double dec, double vector[3]) {
  vector[0] = std::cos(dec) * std::cos(ra);
  vector[1] = std::cos(dec) * std::sin(ra);
  vector[2] = std::sin(dec);
}

void SetStarMotion(StarRecord& star, double pm_ra, double pm_dec, double parallax,
                   double radial_velocity) {
  PlaceVector(star.ra, star.dec, star.direction);
  constexpr double kMilliarcsecond = kPi / (180.0 * 3600.0 * 1000.0);
  // One astronomical unit (IAU 2012, 149597870.7 km) per Julian year in km/s.
  constexpr double kAuPerYear = 149597870.7 / (365.25 * 86400.0);
  const double sa = std::sin(star.ra), ca = std::cos(star.ra);
  const double sd = std::sin(star.dec), cd = std::cos(star.dec);
  // Unit vectors towards growing right ascension and declination.
  const double east[3] = {-sa, ca, 0};
  const double north[3] = {-sd * ca, -sd * sa, cd};
  const double mu_ra = pm_ra * kMilliarcsecond, mu_dec = pm_dec * kMilliarcsecond;
  // Radial velocity over distance: with the distance 1 / parallax (parallax in radians) in
  // astronomical units, the fraction of the distance covered in a year.
  const double radial =
      parallax > 0 ? radial_velocity / kAuPerYear * parallax * kMilliarcsecond : 0;
  double length2 = 0;
  for (int i = 0; i < 3; ++i) {
    star.motion[i] = mu_ra * east[i] + mu_dec * north[i] + radial * star.direction[i];
    length2 += star.motion[i] * star.motion[i];
  }
  if (!(length2 <= 1e-4)) {  // also when not finite
    for (double& m : star.motion) m = 0;
  }
}

void SetCatalogueDirectory(const std::string& directory) {
  catalogue_directory = directory;
}
}  // namespace zq
