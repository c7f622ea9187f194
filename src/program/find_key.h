// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's find key: F (or f) on the shown chart, the menu closed, opens a line on the
// bottom rows where a name is typed (the names of --find: a star, a designation, a planet, the
// Sun or Moon, an asteroid, a Messier object, a constellation). CR finds it: the chart starts
// again centred on the object and marks it (program/find_centre.h, chart/found_mark.h); a name
// that no object has is answered with the nearest names, an object without a place at the
// chart's time (an asteroid whose elements give no orbit) is said to have none, and the line
// stays for another try.
// CR on an empty line takes the mark away, ESC leaves the line; both start the chart again, as
// any other key on the chart does. BS takes back the last character.
#pragma once

namespace zq {

// Called by the main cycle when a key waits and the menu is closed. True when the key was the
// find key and the line has been used (the chart is to start again); false to leave the key
// to the menu.
bool HandleFindKey();

}  // namespace zq
