// SPDX-License-Identifier: GPL-3.0-or-later
// The constellations on the chart: their figures (lines from star to star), their boundaries
// (dotted) and their names, from the J2000.0 places of the constellation catalogue
// (core/constellations.h).
//
// The places are taken as the stars are: carried to the chart's instant with the stars'
// rotation and aberration on the precise sky (astro/star_places.h), as they stand with
// --classic or a star catalogue of date. A figure point that lies within 0.1 degree of a
// catalogue star is that star, drawn where the star is drawn (its own motion included), so a
// figure always meets its stars.
//
// A line is drawn only where the projection does not stretch it: near the nadir (more than
// 160 degrees from the zenith) the chart's rings are so wide that a short line of the sky
// would run across the chart, and such a line is left out.
#pragma once

namespace zq {

// Pixel values: the figures in the dimmest colour each screen type shows (drawn before the
// stars, so the stars stand over them), the boundaries a grey, the names cyan where there is
// colour.
int FigureValue();
int BoundaryValue();
int NameValue();

// On draw_page.
void DrawConstellationFigures();
void DrawConstellationBoundaries();
// Each name centred on its place, left out where its box meets a label placed before
// (ChartLabelSpace) or leaves the screen.
void DrawConstellationNames();

}  // namespace zq
