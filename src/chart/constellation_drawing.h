// SPDX-License-Identifier: GPL-3.0-or-later
// The constellations on the chart: their figures (lines from star to star), their boundaries
// (dotted) and their names, from the J2000.0 places of the constellation catalogue
// (core/constellations.h).
//
// The figures and boundaries are drawn once the chart is there, on its black pixels only, so
// they lie below every symbol (the stars, the Messier objects, the planets, the Moon) and the
// frame, and a figure point that is a drawn star takes the star's pixel from the table of drawn
// objects. The places are taken as the stars are: carried to the chart's instant with the stars'
// rotation and aberration on the precise sky (astro/star_places.h), as they stand with
// --classic or a star catalogue of date. A figure point linked to a loaded star (by its
// Hipparcos number, core/constellations.h) is drawn where the star is drawn (its own motion
// included), so a figure always meets its stars.
//
// The constellations are drawn above the horizon: a line with one end there at least, a name
// whose place is there. (The classic chart draws the stars below the horizon too, out to the
// screen's edge; figures there would only crowd the chart.) And a line is drawn only where the
// projection does not stretch it: near the nadir (more than 160 degrees from the zenith) the
// chart's rings are so wide that a short line of the sky would run across the chart.
#pragma once

namespace zq {

// Pixel values: the figures in the dimmest colour each screen type shows, the boundaries a
// grey, the names cyan where there is colour.
int FigureValue();
int BoundaryValue();
int NameValue();

// On draw_page, after the symbols (the figures read the star pixels of draw_page's table).
void DrawConstellationFigures();
void DrawConstellationBoundaries();
// Each name centred on its place, left out where its box meets a label placed before
// (ChartLabelSpace) or leaves the screen.
void DrawConstellationNames();

}  // namespace zq
