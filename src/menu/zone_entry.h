// SPDX-License-Identifier: GPL-3.0-or-later
// The ZONE field of the TIME bar beyond whole hours: besides the classic digits (-12..12), the
// zone may be typed as text, an offset such as 5.5, 5:30, -3:30 or 5:45, or a tz database name
// such as Europe/Paris (its offset then follows the chart's instant, daylight saving included).
// A key the classic field ignores (a point, a colon, a letter, '/', '+', '_') turns the digits
// typed so far into such a text, held in entry_name; backspace takes back its last character.
// The field shows the zone with its minutes, then the chart's local time and the zone's name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zq {

// The longest zone text taken (tz database names are shorter).
constexpr std::size_t kZoneTextLength = 32;

// The ZONE field is selected (TIME bar, item 4).
bool ZoneFieldSelected();
// A zone text is being typed.
bool ZoneTextActive();
// Takes a key for the zone text: a key the classic field ignores starts one, and while one is
// typed every printable key and backspace goes to it. False for a key left to the classic
// field.
bool ZoneKey(uint8_t character);
// Applies a zone text (ApplyEntry): the parsed zone into the settings block, or nothing for a
// text that is no zone. False when no zone text is pending.
bool ApplyZoneText();
// The zone field with the settings block's zone, or `typed` when given, then the local time.
void ShowZoneField(const std::string& typed = "");

}  // namespace zq
