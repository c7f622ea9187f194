// SPDX-License-Identifier: GPL-3.0-or-later
// Where an object of the name index (core/name_index.h) stands at the chart's instant.
//
// What: the right ascension and declination (radians) at which the chart draws the object, and
// its altitude and azimuth for the observer. Frame: that of the chart: on the precise sky the
// apparent place, true equator and equinox of the instant; with --classic the places the
// classic computation gives (catalogue places as they are). Method: the chart's own routines
// (PlaceBody, PlaceAsteroid, PlaceMoon, PlaceStar, PlaceMessier); a constellation stands at its
// centre (core/constellations.h), carried as the stars are. Horizon: geometric (no
// refraction), from the local sidereal time and latitude of the program state, without a
// library (the browser page has none). Accuracy and range: those of the chart's routines (README).
// Needs the chart time set (ComputeSiderealTimes) and, for bodies, calls PrepareEarth itself.
#pragma once

#include <string>

#include "astro/star_places.h"
#include "core/constellations.h"
#include "core/name_index.h"

namespace zq {

// An object as the chart sees it at its instant.
struct Sighting {
  double ra = 0, dec = 0;  // PlaceOfObject
  // HorizonOfPlace: radians, the azimuth from the south towards the west.
  double altitude = 0, azimuth = 0;
  // The IAU abbreviation of its constellation (for a constellation its own), "" when unknown.
  std::string constellation;
};

// The place, horizon and constellation of the object; false when it has no place.
bool SightObject(const NamedObject& object, Sighting& sighting);

// What the object is and where it stands, for a person: "Mars (planet, in Leo): altitude
// 23.4, azimuth 187.0 degrees" (azimuth from north through east), the designations and the
// magnitude of a star and the name, designation and kind of a Messier object after its kind, "; below the horizon" at the end for a negative altitude.
std::string SightingLine(const NameMatch& match, const Sighting& sighting);

// What is said of an object that SightObject finds no place for: "Ceres (asteroid) has no
// place at this time".
std::string NoPlaceLine(const NameMatch& match);

// The place of the object; false when it has none (an orbit the elements do not give, an
// object not in the loaded tables).
bool PlaceOfObject(const NamedObject& object, double& ra, double& dec);

// The place at which the chart draws a point of the constellation catalogue (J2000.0: a
// figure's star, a boundary corner, a name place): carried as the stars are, with the carry of
// the chart's stars (StarCarryOfChart()), so that a figure meets its stars on either sky.
void PlaceSkyPoint(const CatalogueCarry& carry, const SkyPoint& point, double& ra, double& dec);

// The place of one end of a figure line: that of its linked star (PlaceStar, the star's motion
// included) where it has one, else its own point (PlaceSkyPoint). `carry` is the chart's
// StarCarryOfChart().
void PlaceFigureEnd(const CatalogueCarry& carry, const SkyPoint& point, const StarLink& star,
                    double& ra, double& dec);

// Altitude (radians, positive above the horizon) and azimuth (radians from the south, positive
// towards the west, -pi..pi, as the chart's centre azimuth) of a place of date.
void HorizonOfPlace(double ra, double dec, double& altitude, double& azimuth);

// The Julian epoch of the equinox of the chart's places of date: the instant's.
double ChartEquinoxYear();

// The same for the places of a catalogue object (star, Messier object, constellation): the
// instant's when the chart carries the catalogue's places, else the catalogue's stated epoch
// (--classic draws stated places as they are), else the instant's (a catalogue of places of
// date). For the constellation of the object.
double CatalogueEquinoxYear(const NamedObject& object);

}  // namespace zq
