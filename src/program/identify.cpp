// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/identify.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "astro/constellation_of_place.h"
#include "astro/moon.h"
#include "astro/precession_1976.h"
#include "astro/precise_sky.h"
#include "astro/star_places.h"
#include "chart/found_mark.h"
#include "chart/labels.h"
#include "chart/projection.h"
#include "core/constellations.h"
#include "core/program_state.h"

namespace zq {

namespace {

constexpr double kPi = std::numbers::pi;

IdentifyFactsHook facts_hook = nullptr;

std::string Format(const char* format, double a, double b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// "RA 5h55.2m Dec +7d24'": hours and tenths of minutes, degrees and whole minutes.
std::string PlaceText(const char* frame, double ra, double dec) {
  double hours = std::fmod(ra * 12 / kPi, 24);
  if (hours < 0) hours += 24;
  int h = static_cast<int>(hours);
  double minutes = std::round((hours - h) * 600) / 10;
  if (minutes >= 60) {
    minutes -= 60;
    h = (h + 1) % 24;
  }
  const double degrees = std::fabs(dec) * 180 / kPi;
  int d = static_cast<int>(degrees);
  int m = static_cast<int>(std::lround((degrees - d) * 60));
  if (m >= 60) {
    m -= 60;
    ++d;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%s RA %dh%04.1fm Dec %c%dd%02d'", frame, h, minutes,
                dec < 0 ? '-' : '+', d, m);
  return text;
}

// The place of date turned back to the mean equator and equinox of J2000: on the precise sky
// precession and nutation undone (aberration left in: within 25" of the J2000 place, finer
// than shown), on the classic sky, whose places are mean ones of date, the IAU 1976
// precession (which needs none of the precise sky's libraries, so the page has it too).
void ToJ2000(double ra, double dec, double& ra0, double& dec0) {
  Vector3 w{};
  if (precise_sky) {
    const CarryFrame frame = ChartCarryFrame(2000.0);
    const double v[3] = {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) w[i] += frame.rotation[j][i] * v[j];
    }
  } else {
    w = RotateBack(Precession1976(2000.0 + (instant_tt_jd - 2451545.0) / 365.25),
                   DirectionOf(ra, dec));
  }
  PlaceOfDirection(w, ra0, dec0);
}

// "alf_Ori 58_Ori HIP27989" as "alf Ori, 58 Ori, HIP 27989".
std::string DesignationText(const std::string& designations) {
  std::string text;
  std::size_t start = 0;
  while (start < designations.size()) {
    std::size_t end = designations.find(' ', start);
    if (end == std::string::npos) end = designations.size();
    std::string one = designations.substr(start, end - start);
    for (char& c : one) {
      if (c == '_') c = ' ';
    }
    if (one.size() > 3 && one.compare(0, 3, "HIP") == 0 && one[3] != ' ') one.insert(3, " ");
    if (!one.empty()) text += (text.empty() ? "" : ", ") + one;
    start = end + 1;
  }
  return text;
}

const char* ColourClass(int16_t colour) {
  switch (colour) {
    case 1:
      return "star, blue (O-B)";
    case 9:
      return "star, blue-white (B)";
    case 14:
      return "star, yellow-orange (F-K)";
    case 12:
      return "star, red (M)";
    default:
      return "star, white (A-F)";
  }
}

// The Sun's distance (AU) on either sky; 0 where it is not known.
double SunDistance() {
  if (!precise_sky) return sun_distance > 0 ? sun_distance : 0;
  return std::sqrt(earth_position[0] * earth_position[0] + earth_position[1] * earth_position[1] +
                   earth_position[2] * earth_position[2]);
}

}  // namespace

void SetIdentifyFactsHook(IdentifyFactsHook hook) {
  facts_hook = hook;
}

std::vector<std::string> IdentifyFacts(const DrawnObject& object) {
  std::vector<std::string> facts;
  const std::string name = LabelText(object);
  if (name.empty()) return facts;
  double ra = 0, dec = 0;    // of date, as the chart draws it
  double ra0 = 0, dec0 = 0;  // J2000
  bool have_j2000 = false;
  double au = 0;  // geocentric distance, where known
  switch (object.kind) {
    case DrawnKind::kStar: {
      const StarRecord& star = star_block[object.group][object.number];
      facts.push_back(name);
      if (!star.designations.empty()) facts.push_back(DesignationText(star.designations));
      facts.push_back(ColourClass(star.colour));
      facts.push_back(Format("mag %.2f", star.magnitude));
      PlaceStar(StarCarryOfChart(), star, ra, dec);
      if (star_epoch_stated && star_epoch == 2000.0) {
        ra0 = star.ra;
        dec0 = star.dec;
        have_j2000 = true;
      }
      break;
    }
    case DrawnKind::kMessier: {
      const MessierRecord& m = messier_table[object.number];
      facts.push_back(m.name.empty() ? name : name + " " + m.name);
      if (!m.designation.empty()) facts.push_back(m.designation);
      facts.push_back(m.kind.empty() ? "Messier object" : "Messier object, " + m.kind);
      if (std::isfinite(m.magnitude)) facts.push_back(Format("mag %.1f", m.magnitude));
      PlaceMessier(MessierCarryOfChart(), m, ra, dec);
      if (messier_epoch_stated && messier_epoch == 2000.0) {
        ra0 = m.ra;
        dec0 = m.dec;
        have_j2000 = true;
      }
      break;
    }
    case DrawnKind::kBody:
      facts.push_back(name);
      facts.push_back(object.number == 1 ? "the Sun" : "planet");
      PlaceBody(object.number);
      ra = object_ra;
      dec = object_dec;
      au = object.number == 1 ? SunDistance() : precise_sky ? PlacedBodyDistance() : 0;
      break;
    case DrawnKind::kAsteroid:
      facts.push_back(name + " (" + std::to_string(object.number) + ")");
      facts.push_back("minor planet");
      PlaceAsteroid(object.number);
      ra = object_ra;
      dec = object_dec;
      au = precise_sky ? PlacedBodyDistance() : 0;
      break;
    case DrawnKind::kMoon:
      facts.push_back(name);
      facts.push_back("the Moon");
      PlaceMoon();
      ra = object_ra;
      dec = object_dec;
      break;
  }
  if (!have_j2000) ToJ2000(ra, dec, ra0, dec0);
  const int constellation = ConstellationOfPlace(ra0, dec0, 2000.0);
  if (constellation >= 0 && constellation < static_cast<int>(constellation_table.size()))
    facts.insert(facts.begin() + 1, "in " + constellation_table[constellation].name);
  facts.push_back(PlaceText("J2000", ra0, dec0));
  facts.push_back(PlaceText("date", ra, dec));
  // Altitude, and the azimuth from the north through the east, as the projection leaves them.
  object_ra = ra;
  object_dec = dec;
  int16_t x = 0, y = 0;
  ProjectObject(x, y);
  double azimuth = std::fmod(object_azimuth * 180 / kPi + 180, 360);
  if (azimuth < 0) azimuth += 360;
  facts.push_back(Format("alt %.1f az %.1f", 90 - zenith_distance * 180 / kPi, azimuth));
  // The distance of the Sun, the planets and (on the precise sky) the minor planets.
  if (std::isfinite(au) && au > 0) facts.push_back(Format("dist %.3f AU", au));
  if (object.kind == DrawnKind::kMoon) {
    if (precise_sky) {
      const PreciseMoonPlace moon = PreciseGeocentricMoon();
      if (moon.valid) facts.push_back(Format("dist %.0f km", moon.distance));
    } else {
      // The classic theory gives the horizontal parallax: the Earth's equatorial radius seen
      // from the Moon.
      const MoonGeocentricPlace moon = GeocentricMoon(ut_hours);
      if (moon.valid && std::sin(moon.parallax) > 0)
        facts.push_back(Format("dist %.0f km", kEarthRadiusKm / std::sin(moon.parallax)));
    }
    facts.push_back(Format("phase %.0f%% ", std::fabs(moon_phase) * 100) +
                    (moon_phase < 0 ? "waning" : "waxing"));
  }
  if (facts_hook) {
    for (std::string& fact : facts_hook(object)) facts.push_back(std::move(fact));
  }
  return facts;
}

std::vector<std::string> FlowFacts(const std::vector<std::string>& facts, int columns) {
  return FlowPieces(facts, columns, "  ", std::numeric_limits<int>::max());
}

}  // namespace zq
