// The IAU 1976 precession (Lieske et al. 1977) from the mean equator and equinox of J2000.0 to
// those of another instant, in closed form and without the precise sky's libraries, so that
// the classic sky (the page among its hosts) can turn a place to J2000.0 and to B1875.0, the
// equinox of the constellation boundaries.
#pragma once

namespace zq {

// The rotation r (r * v of J2000.0 is v of the instant) to the mean equator and equinox of the
// TT Julian date `tt_jd`.
void Precession1976(double tt_jd, double r[3][3]);

// B1875.0 as a TT Julian date.
inline constexpr double kB1875Jd = 2405889.258550475;

}  // namespace zq
