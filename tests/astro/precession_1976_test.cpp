#include "astro/precession_1976.h"

#include <erfa.h>
#include <gtest/gtest.h>

namespace zq {
namespace {

// The closed form gives ERFA's IAU 1976 matrix from J2000.0 at B1875.0 and across the years
// the classic sky is drawn for, to far below a milliarcsecond.
TEST(Precession1976Test, MatchesErfasMatrix) {
  for (const double jd :
       {kB1875Jd, 2451545.0, 2415020.3135, 2488069.5, 1721057.5, 2816787.5, 625673.5}) {
    SCOPED_TRACE(jd);
    double mine[3][3], erfa[3][3];
    Precession1976(jd, mine);
    eraPmat76(jd, 0, erfa);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(mine[i][j], erfa[i][j], 1e-12);
    }
  }
  double b1875_1 = 0, b1875_2 = 0;
  eraEpb2jd(1875.0, &b1875_1, &b1875_2);
  EXPECT_NEAR(b1875_1 + b1875_2, kB1875Jd, 1e-9);
}

}  // namespace
}  // namespace zq
