// SPDX-License-Identifier: GPL-3.0-or-later
// Centring the chart on an object found by name (--find).
#pragma once

#include "core/name_index.h"

namespace zq {

// Asks for the next chart to be centred on the object (one chart: the request is used up by
// it). `name` is the name as the user will read it.
void RequestCentreOn(const NameMatch& match);

// Called by the main cycle once a chart's time is set: when a centring is asked for, sets the
// chart centre's altitude and azimuth (the working settings and the settings block, in whole
// degrees, as --centre does) to the object's place at the chart's instant, marks it as the
// found object, and writes one line on the standard error output saying what the object is
// and where it stands; an object below the horizon is centred on the horizon at its azimuth,
// and the line says so.
void CentreOnRequestedObject();

// The line that CentreOnRequestedObject writes, for the object at altitude and azimuth
// (degrees; azimuth from north through east) in the constellation (abbreviation, may be
// empty): "Mars (planet, in Leo): altitude 23.4, azimuth 187.0 degrees".
std::string FoundObjectLine(const NameMatch& match, const std::string& constellation,
                            double altitude_degrees, double azimuth_degrees);

}  // namespace zq
