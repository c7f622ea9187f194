// SPDX-License-Identifier: GPL-3.0-or-later
// zodique --ephemeris: the places of the Sun, the Moon, the planets and the asteroids for one
// moment and place, as a table or as one JSON object; with --stars also every catalogue star and
// Messier object.
//
// The chart's own computation is used unchanged: the date and time are universal time. On the
// precise sky every body is at the given instant (the Moon seen from the observer); with
// --classic the Sun, planets and asteroids are for 0 h UT of the date and the Moon for the time
// of day, as the classic program computes them. Altitude and azimuth are geometric (no refraction);
// the azimuth is printed from north through east (both outputs say so), unlike the chart and the
// setup file, which measure it from the south towards the west (--centre takes either).
//
// The header gives the Julian day of the instant in UT and in TT and the sidereal times reduced
// to 0..24 h. Numbers are printed in the shortest form that reads back as the same double, and
// the place, which comes from whole degrees, minutes and seconds or from the command line's
// decimals, to 1e-10 degree, so that 120 W is -120 and not -119.99999999999999.
#include <time.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "astro/angles.h"
#include "astro/asteroids.h"
#include "astro/calendar.h"
#include "astro/constellation_of_place.h"
#include "astro/moon.h"
#include "astro/object_place.h"
#include "astro/planets.h"
#include "astro/precise_sky.h"
#include "astro/star_places.h"
#include "astro/sun.h"
#include "core/catalogues.h"
#include "core/name_index.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "frontend/commands.h"
#include "frontend/find_option.h"
#include "frontend/zone_text.h"
#include "program/main_cycle.h"
#include "settings/setup_file.h"

namespace zq {

namespace {

constexpr double kPi = std::numbers::pi;

struct BodyRow {
  std::string name;
  bool valid = false;
  double ra = 0;        // radians, as the position routine left it
  double dec = 0;       // radians
  double altitude = 0;  // degrees
  double azimuth = 0;   // degrees from north through east, 0..360
  bool moon = false;
  std::string theory;         // the model in use for this body
  std::string constellation;  // IAU abbreviation, empty when unknown
  NamedObject object;         // for --find
};

// A catalogue star (number 0) or Messier object (its number) for --stars.
struct FixedRow {
  std::string name;
  int number = 0;
  double ra = 0, dec = 0;  // radians, the place the chart draws
  double magnitude = 0;
  double altitude = 0, azimuth = 0;  // degrees, as for the bodies
  std::string constellation;         // IAU abbreviation, empty when unknown
  NamedObject object;                // for --find
};

const char* ModelName() {
  return precise_sky ? "precise" : "classic";
}

// The theory that placed a body (1..9 planets, 10 Moon, 11 asteroids).
std::string TheoryName(int16_t body) {
  if (precise_sky) return PreciseTheoryName(body, instant_tt_jd);
  if (body == 10) return "classic lunar series";
  if (body == 11) return "classic osculating elements";
  return "classic mean elements";
}

// Altitude and azimuth (north through east) for the observer, from the local sidereal time.
void HorizonPlace(double ra, double dec, double& altitude_degrees, double& azimuth_degrees) {
  const double hour_angle = local_sidereal_time * kPi / 12 - ra;
  const double sin_alt = std::sin(latitude) * std::sin(dec) +
                         std::cos(latitude) * std::cos(dec) * std::cos(hour_angle);
  altitude_degrees = std::asin(std::fmax(-1.0, std::fmin(1.0, sin_alt))) * 180 / kPi;
  const double y = -std::cos(dec) * std::sin(hour_angle);
  const double x = std::sin(dec) * std::cos(latitude) -
                   std::cos(dec) * std::sin(latitude) * std::cos(hour_angle);
  double az = std::atan2(y, x) * 180 / kPi;
  if (az < 0) az += 360;
  if (az >= 360) az -= 360;
  azimuth_degrees = az;
}

// The constellation of a printed place (ra, dec of the equinox `equinox_year`).
std::string ConstellationOf(double ra, double dec, double equinox_year) {
  return ConstellationAbbreviation(ConstellationOfPlace(ra, dec, equinox_year));
}

BodyRow TakeRow(const std::string& name, int16_t body) {
  BodyRow row;
  row.name = name;
  row.theory = TheoryName(body);
  row.valid = object_valid != 0;
  if (row.valid) {
    row.ra = object_ra;
    row.dec = object_dec;
    HorizonPlace(row.ra, row.dec, row.altitude, row.azimuth);
    row.constellation = ConstellationOf(row.ra, row.dec, ChartEquinoxYear());
  }
  return row;
}

// Every stored star in the order of its file, then every Messier object present, at the place
// the chart draws it: carried to the instant on the precise sky when the file states its epoch,
// the catalogue's own otherwise.
void TakeFixedRows(std::vector<FixedRow>& stars, std::vector<FixedRow>& messier) {
  std::vector<const StarRecord*> records;
  for (int k = 1; k <= kStarClasses; ++k) {
    for (int i = 0; i < class_count[k]; ++i) records.push_back(&star_block[k][i]);
  }
  std::sort(records.begin(), records.end(),
            [](const StarRecord* a, const StarRecord* b) { return a->order < b->order; });
  const CatalogueCarry star_carry = StarCarryOfChart();
  for (const StarRecord* star : records) {
    FixedRow row;
    row.name = star->name;
    row.magnitude = star->magnitude;
    PlaceStar(star_carry, *star, row.ra, row.dec);
    HorizonPlace(row.ra, row.dec, row.altitude, row.azimuth);
    row.object = {ObjectKind::kStar, star->order};
    row.constellation = ConstellationOf(row.ra, row.dec, CatalogueEquinoxYear(row.object));
    stars.push_back(row);
  }
  const CatalogueCarry messier_carry = MessierCarryOfChart();
  for (int n = 1; n <= kMessierCount; ++n) {
    const MessierRecord& m = messier_table[n];
    if (!m.present) continue;
    FixedRow row;
    row.name = "M" + std::to_string(n);
    row.number = n;
    PlaceMessier(messier_carry, m, row.ra, row.dec);
    HorizonPlace(row.ra, row.dec, row.altitude, row.azimuth);
    row.object = {ObjectKind::kMessier, n};
    row.constellation = ConstellationOf(row.ra, row.dec, CatalogueEquinoxYear(row.object));
    messier.push_back(row);
  }
}

// "12h 34m 56s" and "+12°34′56″".
std::string FormatRightAscension(double ra) {
  int16_t h = 0, m = 0, s = 0;
  SplitDegrees(NormalizeAngle(ra) * 12 / kPi, h, m, s);
  if (h >= 24) h = static_cast<int16_t>(h - 24);
  char text[32];
  std::snprintf(text, sizeof text, "%02dh %02dm %02ds", h, m, s);
  return text;
}

std::string FormatDeclination(double dec) {
  const double degrees = dec * 180 / kPi;
  int16_t d = 0, m = 0, s = 0;
  SplitDegrees(std::fabs(degrees), d, m, s);
  char text[40];
  std::snprintf(text, sizeof text, "%c%02d\u00b0%02d\u2032%02d\u2033", degrees < 0 ? '-' : '+', d,
                m, s);
  return text;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The shortest text that reads back as x ("0.1", not "0.10000000000000001").
std::string Number(double x) {
  if (x == 0) x = 0;  // no "-0"
  char text[40];
  const auto result = std::to_chars(text, text + sizeof text, x);
  return std::string(text, result.ptr);
}

// Degrees of the place, free of the noise of the way through radians.
double PlaceDegrees(double radians) {
  const double degrees = radians * 180 / kPi;
  const double rounded = std::round(degrees * 1e10) / 1e10;
  return std::isfinite(rounded) ? rounded : degrees;
}

// A sidereal time in hours reduced to 0 <= h < 24.
double Hours0To24(double hours) {
  double h = std::fmod(hours, 24.0);
  if (h < 0) h += 24;
  return h >= 24 ? 0 : h;
}

constexpr const char* kAzimuthConvention = "north through east";

// The heading of the constellation column and its cell (a dash when unknown).
constexpr const char* kConstellationHeading = "const.";
std::string ConstellationCell(const std::string& abbreviation) {
  return abbreviation.empty() ? "-" : abbreviation;
}

// The table of the stars (with their magnitudes) or of the Messier objects (a blank column);
// without a heading the rows alone.
void PrintFixedTable(const char* heading, const std::vector<FixedRow>& rows, bool stars) {
  if (heading != nullptr) {
    std::printf("\n%-20s %-14s %-11s %9s %9s %9s  %s\n", heading, "right asc.", "declination",
                stars ? "magnitude" : "", "altitude", "azimuth", kConstellationHeading);
  }
  for (const FixedRow& row : rows) {
    std::printf("%-20s %-14s %s ", row.name.c_str(), FormatRightAscension(row.ra).c_str(),
                FormatDeclination(row.dec).c_str());
    if (stars) {
      std::printf("%9.2f", row.magnitude);
    } else {
      std::printf("%9s", "");
    }
    std::printf(" %+9.2f %9.2f  %s\n", row.altitude, row.azimuth,
                ConstellationCell(row.constellation).c_str());
  }
}

// The "constellation" member after the others, left out when unknown.
std::string ConstellationJson(const std::string& abbreviation) {
  return abbreviation.empty() ? "" : ", \"constellation\": " + JsonString(abbreviation);
}

std::string FixedJson(const std::vector<FixedRow>& rows, bool stars) {
  std::string out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const FixedRow& row = rows[i];
    // Stars and constellations by name, Messier objects by number.
    out += row.number == 0 ? "    {\"name\": " + JsonString(row.name)
                           : "    {\"number\": " + std::to_string(row.number);
    out += ", \"ra\": " + Number(row.ra) + ", \"dec\": " + Number(row.dec);
    if (stars) out += ", \"magnitude\": " + Number(row.magnitude);
    out += ", \"altitude\": " + Number(row.altitude) + ", \"azimuth\": " + Number(row.azimuth);
    out += ConstellationJson(row.constellation);
    out += i + 1 < rows.size() ? "},\n" : "}\n";
  }
  return out;
}

// The rows of the bodies' table.
void PrintBodyRows(const std::vector<BodyRow>& rows) {
  for (const BodyRow& row : rows) {
    if (!row.valid) {
      std::printf("%-14s no position (the elements give no orbit)\n", row.name.c_str());
      continue;
    }
    std::printf("%-14s %-14s %s %+9.2f %9.2f  %-6s", row.name.c_str(),
                FormatRightAscension(row.ra).c_str(), FormatDeclination(row.dec).c_str(),
                row.altitude, row.azimuth, ConstellationCell(row.constellation).c_str());
    if (row.moon) {
      std::printf("   lit %.3f, %s", std::fabs(moon_phase), moon_phase >= 0 ? "waxing" : "waning");
    }
    std::printf("   %s\n", row.theory.c_str());
  }
}

void PrintTable(const CivilDate& date, const CivilTime& time, const std::vector<BodyRow>& rows,
                const std::optional<TimeZone>& zone) {
  const double lat = PlaceDegrees(latitude);
  const double east = PlaceDegrees(-longitude);
  // A year before 1 (astronomical) is named with its era as well: "-43-03-15 (44 BC)".
  char era[24] = "";
  if (date.year < 1) std::snprintf(era, sizeof era, " (%d BC)", 1 - date.year);
  std::printf("%d-%02d-%02d%s %02d:%02d:%02d UT   latitude %.4f%c  longitude %.4f%c\n", date.year,
              date.month, date.day, era, time.hour, time.minute, time.second, std::fabs(lat),
              lat < 0 ? 'S' : 'N', std::fabs(east), east < 0 ? 'W' : 'E');
  if (zone) std::printf("local time %s\n", ZonedTimeText(ToZone(date, time, *zone), *zone).c_str());
  std::printf("Julian day %.5f UT, %.5f TT   sidereal time %.4f h   local sidereal time %.4f h\n",
              instant_ut_jd, instant_tt_jd, Hours0To24(sidereal_time),
              Hours0To24(local_sidereal_time));
  std::printf("model %s   delta T %.1f s   azimuth from %s\n", ModelName(), delta_t,
              kAzimuthConvention);
  std::printf("\n%-14s %-14s %-11s %9s %9s  %s\n", "body", "right asc.", "declination", "altitude",
              "azimuth", kConstellationHeading);
  PrintBodyRows(rows);
}

void PrintJson(const CivilDate& date, const CivilTime& time, const std::vector<BodyRow>& rows,
               const std::vector<FixedRow>* stars, const std::vector<FixedRow>* messier,
               const std::optional<TimeZone>& zone,
               const std::vector<FixedRow>* constellations = nullptr) {
  char when[64];
  std::snprintf(when, sizeof when, "%d-%02d-%02dT%02d:%02d:%02dZ", date.year, date.month, date.day,
                time.hour, time.minute, time.second);
  std::string out = "{\n";
  out += "  \"time\": " + JsonString(when) + ",\n";
  if (zone) {
    out += "  \"local_time\": " + JsonString(ZonedTimeIso(ToZone(date, time, *zone))) + ",\n";
    if (!zone->name.empty()) out += "  \"zone\": " + JsonString(zone->name) + ",\n";
  }
  out += "  \"latitude\": " + Number(PlaceDegrees(latitude)) + ",\n";
  out += "  \"longitude_east\": " + Number(PlaceDegrees(-longitude)) + ",\n";
  // julian_day is the 0 h UT of the date, as the chart keeps it; the instant follows.
  out += "  \"julian_day\": " + Number(julian_day) + ",\n";
  out += "  \"julian_day_ut\": " + Number(instant_ut_jd) + ",\n";
  out += "  \"julian_day_tt\": " + Number(instant_tt_jd) + ",\n";
  out += "  \"ut_hours\": " + Number(ut_hours) + ",\n";
  out += "  \"sidereal_time\": " + Number(Hours0To24(sidereal_time)) + ",\n";
  out += "  \"local_sidereal_time\": " + Number(Hours0To24(local_sidereal_time)) + ",\n";
  out += "  \"azimuth_convention\": " + JsonString(kAzimuthConvention) + ",\n";
  out += "  \"model\": " + JsonString(ModelName()) + ",\n";
  out += "  \"delta_t\": " + Number(delta_t) + ",\n";
  out += "  \"moon_phase\": " + Number(moon_phase) + ",\n";
  out += "  \"bodies\": [\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const BodyRow& row = rows[i];
    out += "    {\"name\": " + JsonString(row.name) + ", \"theory\": " + JsonString(row.theory);
    if (row.valid) {
      out += ", \"valid\": true, \"ra\": " + Number(row.ra) + ", \"dec\": " + Number(row.dec) +
             ", \"altitude\": " + Number(row.altitude) + ", \"azimuth\": " + Number(row.azimuth) +
             ConstellationJson(row.constellation);
      if (row.moon) {
        out += ", \"lit_fraction\": " + Number(std::fabs(moon_phase)) +
               ", \"waxing\": " + (moon_phase >= 0 ? "true" : "false");
      }
    } else {
      out += ", \"valid\": false";
    }
    out += i + 1 < rows.size() ? "},\n" : "}\n";
  }
  out += "  ]";
  if (stars != nullptr) out += ",\n  \"stars\": [\n" + FixedJson(*stars, true) + "  ]";
  if (messier != nullptr) out += ",\n  \"messier\": [\n" + FixedJson(*messier, false) + "  ]";
  if (constellations != nullptr) {
    out += ",\n  \"constellations\": [\n" + FixedJson(*constellations, false) + "  ]";
  }
  out += "\n}\n";
  std::fputs(out.c_str(), stdout);
}

// --find: the line of the object that the name gives, alone (in JSON the document with that
// one entry).
int PrintFoundObject(const Options& options, const NameMatch& found, const CivilDate& date,
                     const CivilTime& time, const std::vector<BodyRow>& rows) {
  const ObjectKind kind = found.object.kind;
  std::vector<BodyRow> bodies;
  for (const BodyRow& row : rows) {
    if (row.object == found.object) bodies.push_back(row);
  }
  std::vector<FixedRow> stars, messier, picked;
  if (kind == ObjectKind::kStar || kind == ObjectKind::kMessier) {
    TakeFixedRows(stars, messier);
    for (const FixedRow& row : kind == ObjectKind::kStar ? stars : messier) {
      if (row.object == found.object) picked.push_back(row);
    }
  } else if (kind == ObjectKind::kConstellation) {
    FixedRow row;
    row.name = found.name;
    row.object = found.object;
    if (PlaceOfObject(found.object, row.ra, row.dec)) {
      HorizonPlace(row.ra, row.dec, row.altitude, row.azimuth);
      row.constellation = ConstellationAbbreviation(found.object.index);
      picked.push_back(row);
    }
  }
  const bool star = kind == ObjectKind::kStar;
  const bool messier_object = kind == ObjectKind::kMessier;
  const bool constellation = kind == ObjectKind::kConstellation;
  if (options.json) {
    PrintJson(date, time, bodies, star ? &picked : nullptr, messier_object ? &picked : nullptr,
              options.zone, constellation ? &picked : nullptr);
  } else if (!bodies.empty()) {
    PrintBodyRows(bodies);
  } else {
    PrintFixedTable(nullptr, picked, star);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int RunEphemerisCommand(const Options& options) {
  // Place: the setup file's, unless given.
  LoadSetupFile();
  ApplyPlaceOptions(options);

  // Time: universal time; what is not given comes from the computer's clock.
  CivilDate date;
  CivilTime time;
  ResolveUniversalTime(options, date, time);

  ApplyDataDirectoryOption(options);
  LoadCatalogues();
  NameMatch found;
  if (options.find && !LookUpFindOption(options, found)) return kUnknownNameExit;

  // The chart's time values, as the main cycle sets them.
  SetChartTime(date, time);
  julian_day = JulianDay(obs_year, obs_month, obs_day);
  ComputeSiderealTimes();

  // In the chart's order: the Earth's orbit, the Sun and planets, the asteroids, the Moon.
  PrepareEarth();
  std::vector<BodyRow> planets;
  for (int16_t body = 1; body <= kBodyCount; ++body) {
    PlaceBody(body);
    planets.push_back(TakeRow(planet_table[static_cast<std::size_t>(body)].name, body));
    planets.back().object = {ObjectKind::kBody, body};
  }
  std::vector<BodyRow> asteroids;
  for (int16_t k = 1; k <= kAsteroidCount; ++k) {
    if (!asteroid_table[static_cast<std::size_t>(k)].present) continue;
    PlaceAsteroid(k);
    asteroids.push_back(TakeRow("(" + std::to_string(k) + ")", 11));
    asteroids.back().object = {ObjectKind::kAsteroid, k};
  }
  PlaceMoon();
  BodyRow moon = TakeRow("Moon", 10);
  moon.moon = true;
  moon.object = {ObjectKind::kMoon, 0};

  std::vector<BodyRow> rows;
  rows.push_back(planets[0]);
  rows.push_back(moon);
  rows.insert(rows.end(), planets.begin() + 1, planets.end());
  rows.insert(rows.end(), asteroids.begin(), asteroids.end());

  if (options.find) return PrintFoundObject(options, found, date, time, rows);

  std::vector<FixedRow> stars, messier;
  if (options.stars) TakeFixedRows(stars, messier);
  if (options.json) {
    PrintJson(date, time, rows, options.stars ? &stars : nullptr,
              options.stars ? &messier : nullptr, options.zone);
  } else {
    PrintTable(date, time, rows, options.zone);
    if (options.stars) {
      PrintFixedTable("star", stars, true);
      PrintFixedTable("Messier object", messier, false);
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace zq
