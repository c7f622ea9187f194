// SPDX-License-Identifier: GPL-3.0-or-later
// The Moon of libnova's ELP 2000-82B at the precision the chart asks and the planets of its
// VSOP87, printed exactly (C99 hex floats), at dates from -4712 to 10000 and every phase of
// the month: built once with the page's trimmed and packed tables and once with the printed
// ones of the source package, whose outputs tests/web/ compares.
#include <libnova/earth.h>
#include <libnova/jupiter.h>
#include <libnova/lunar.h>
#include <libnova/mars.h>
#include <libnova/mercury.h>
#include <libnova/neptune.h>
#include <libnova/saturn.h>
#include <libnova/uranus.h>
#include <libnova/venus.h>
#include <stdio.h>

typedef void (*Theory)(double, struct ln_helio_posn*);

int main(void) {
  static const Theory planets[] = {
      ln_get_mercury_helio_coords, ln_get_venus_helio_coords,  ln_get_earth_helio_coords,
      ln_get_mars_helio_coords,    ln_get_jupiter_helio_coords, ln_get_saturn_helio_coords,
      ln_get_uranus_helio_coords,  ln_get_neptune_helio_coords,
  };
  // A step that is no simple fraction of the month, so that the dates fall on every phase.
  for (double jd = 0.25; jd < 5373484.5; jd += 2713.71) {
    struct ln_rect_posn moon;
    ln_get_lunar_geo_posn(jd, &moon, ZQ_LUNAR_PRECISION);
    printf("%.3f %a %a %a", jd, moon.X, moon.Y, moon.Z);
    for (unsigned i = 0; i < sizeof planets / sizeof planets[0]; ++i) {
      struct ln_helio_posn p;
      planets[i](jd, &p);
      printf(" %a %a %a", p.L, p.B, p.R);
    }
    printf("\n");
  }
  return 0;
}
