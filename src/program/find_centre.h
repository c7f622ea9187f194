// SPDX-License-Identifier: GPL-3.0-or-later
// Centring the chart on an object found by name (--find, the chart's find key).
#pragma once

#include "core/name_index.h"

namespace zq {

// Asks for the next chart to be centred on the object (one chart: the request is used up by
// it). With `tell` the line of what was found goes to the standard error output as well (the
// command line's --find); the chart shows it in any case (chart/found_mark.h).
void RequestCentreOn(const NameMatch& match, bool tell);

// Called by the main cycle once a chart's time is set: when a centring is asked for, sets the
// chart centre's altitude and azimuth (the working settings and the settings block, in whole
// degrees, as --centre does) to the object's place at the chart's instant and makes it the
// found object that the charts mark; an object below the horizon is centred on the horizon at
// its azimuth, and the line says so. An object without a place at that instant leaves the
// centre and the mark, and says that.
void CentreOnRequestedObject();

}  // namespace zq
