// SPDX-License-Identifier: GPL-3.0-or-later
// Names of the objects the program knows, for finding one by name (--find).
//
// Every object of the loaded tables has one or more names: a star its catalogue name
// ("Betelgeuse", "Rigil Kentaurus", "alf Ori") and its designations ("alf Ori", "58 Ori",
// "HIP 27989"); a Messier object "M31" and the designation and name of messier.cat ("NGC 1976",
// "Orion Nebula"); the Sun, the Moon and the planets their names; an
// asteroid "(1)" and, for the numbers 1 to 10, the name of that minor planet ("Ceres"); a
// constellation its IAU name ("Canes Venatici") and abbreviation ("CVn").
//
// Names are matched ignoring case, blanks and underscores. In a designation the Greek letter
// may be written in full ("alpha"), as its three-letter abbreviation ("alf") or as the letter
// itself ("α", UTF-8), with or without a number after it ("lambda1", "tau 5"), and the
// constellation by its abbreviation, its name or its genitive ("alpha Orionis").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/program_state.h"

namespace zq {

enum class ObjectKind {
  kNone,
  kStar,           // index: the star's order (StarRecord::order)
  kMessier,        // index: its number, 1..109
  kBody,           // index: planet_table, 1 the Sun .. 9 Pluto
  kMoon,           // index: 0
  kAsteroid,       // index: asteroid_table, 1..10
  kConstellation,  // index: constellation_table
};

struct NamedObject {
  ObjectKind kind = ObjectKind::kNone;
  int index = 0;
  bool operator==(const NamedObject&) const = default;
};

struct NameMatch {
  NamedObject object;
  // The name as the program writes it: "Mars", "M31", "Ursa Major", and for a star its
  // catalogue name ("Betelgeuse", "Rigil Kentaurus", "alf Hyi") by whichever name it was found.
  std::string name;
};

// The object that the chart was last centred on by name (--find or the chart's find key), for
// the charts to mark; object.kind kNone when none.
extern NameMatch found_object;

// The form in which names are compared: ASCII letters in lower case, blanks and underscores
// left out, the Greek letter of a designation as its three-letter abbreviation and its
// constellation as its abbreviation.
std::string NameKey(std::string_view text);
// The same without the designation forms: lower case, no blanks or underscores.
std::string NameKeyPlain(std::string_view text);

// The object of that name among the loaded tables. False when none has it.
bool LookUpName(std::string_view text, NameMatch& match);

// The designations of a star as a person reads them: "alf Ori, 58 Ori, HIP 27989".
std::string DesignationText(const StarRecord& star);

// Up to `count` names of the loaded tables nearest to the text (fewest letters to change), the
// nearest first.
std::vector<std::string> NearestNames(std::string_view text, std::size_t count);

// What is said of a name that no object has: "nothing is named "Marz"; nearest: Mars, ..."
// with up to `count` of the nearest names.
std::string UnknownNameLine(std::string_view text, std::size_t count);

// The star of that order among the loaded star blocks, or nullptr.
const StarRecord* StarOfOrder(int order);

// What the object is, for a person: "star", "Messier object", "planet", "the Sun", "the Moon",
// "asteroid", "constellation".
std::string KindName(const NamedObject& object);

}  // namespace zq
