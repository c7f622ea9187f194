// SPDX-License-Identifier: GPL-3.0-or-later
// A full ERFA computation of apparent places, the reference of the tests of carried catalogue
// places, and the reading of a star line with its motion fields.
#pragma once

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "core/catalogues.h"
#include "core/program_state.h"

namespace zq::erfa_places {

constexpr double kPi = std::numbers::pi;
constexpr double kArcsec = kPi / 180 / 3600;
constexpr double kJ2000 = 2451545.0;

// A star line of stars.cat with its motion fields, read as the reader takes it.
struct StarLine {
  std::string name;
  double ra = 0, dec = 0;                                           // radians
  double pm_ra = 0, pm_dec = 0, parallax = 0, radial_velocity = 0;  // mas/yr, mas, km/s
};

inline bool ParseStarLine(const std::string& line, StarLine& star) {
  std::istringstream in(line);
  int hours = 0, degrees = 0;
  double ra_minutes = 0, dec_minutes = 0, magnitude = 0;
  std::string colour;
  if (!(in >> star.name >> hours >> ra_minutes >> degrees >> dec_minutes >> magnitude >> colour))
    return false;
  in >> star.pm_ra >> star.pm_dec >> star.parallax >> star.radial_velocity;
  star.ra = kPi * (hours + ra_minutes / 60.0) / 12.0;
  star.dec = (degrees + dec_minutes / 60.0) * kPi / 180;
  return true;
}

inline StarRecord RecordOf(const StarLine& line) {
  StarRecord star;
  star.ra = line.ra;
  star.dec = line.dec;
  SetStarMotion(star, line.pm_ra, line.pm_dec, line.parallax, line.radial_velocity);
  return star;
}

// The apparent place by ERFA alone (ERFA takes no const pointers, so the instant is a copy):
// eraPmsafe, eraEpv00 and eraAb, eraLtpb, IAU 2000A nutation about the IAU 2006 mean obliquity.
struct ErfaInstant {
  double tt = 0;
  double velocity[3] = {};  // the Earth's barycentric velocity over c
  double sun_distance = 0, bm1 = 0;
  double rnpb[3][3] = {};
};

inline ErfaInstant ErfaAt(double tt) {
  ErfaInstant e;
  e.tt = tt;
  double pvh[2][3], pvb[2][3];
  eraEpv00(tt, 0, pvh, pvb);
  for (int i = 0; i < 3; ++i) e.velocity[i] = pvb[1][i] / ERFA_DC;
  e.sun_distance = eraPm(pvh[0]);
  e.bm1 = std::sqrt(1 - eraPdp(e.velocity, e.velocity));
  double dpsi = 0, deps = 0, rn[3][3], rbp[3][3];
  eraNut00a(tt, 0, &dpsi, &deps);
  eraNumat(eraObl06(tt, 0), dpsi, deps, rn);
  eraLtpb(eraEpj(tt, 0), rbp);
  eraRxr(rn, rbp, e.rnpb);
  return e;
}

inline void ErfaPlace(const StarLine& s, ErfaInstant e, double& ra, double& dec) {
  const double mas = kArcsec / 1000;
  double ra1 = s.ra, dec1 = s.dec;
  if (s.pm_ra != 0 || s.pm_dec != 0 || s.parallax != 0 || s.radial_velocity != 0) {
    double pmr = 0, pmd = 0, px = 0, rv = 0;
    eraPmsafe(s.ra, s.dec, s.pm_ra * mas / std::cos(s.dec), s.pm_dec * mas, s.parallax / 1000,
              s.radial_velocity, kJ2000, 0, e.tt, 0, &ra1, &dec1, &pmr, &pmd, &px, &rv);
  }
  double p[3], ppr[3], out[3];
  eraS2c(ra1, dec1, p);
  eraAb(p, e.velocity, e.sun_distance, e.bm1, ppr);
  eraRxp(e.rnpb, ppr, out);
  eraC2s(out, &ra, &dec);
  ra = eraAnp(ra);
}

}  // namespace zq::erfa_places
