// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/name_index.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/constellations.h"
#include "core/program_state.h"

namespace zq {

NameMatch found_object;

namespace {

// No name is longer: a longer text is no name, and the nearest names are sought for its start.
constexpr std::size_t kLongestText = 256;
constexpr std::size_t kLongestKey = 64;

// The Greek letters: the abbreviation of the star names, the letter's name and the letter.
struct GreekLetter {
  const char* abbreviation;
  const char* name;
  const char* letter;  // UTF-8
};
constexpr GreekLetter kGreek[] = {
    {"alf", "alpha", "\u03b1"}, {"bet", "beta", "\u03b2"},    {"gam", "gamma", "\u03b3"},
    {"del", "delta", "\u03b4"}, {"eps", "epsilon", "\u03b5"}, {"zet", "zeta", "\u03b6"},
    {"eta", "eta", "\u03b7"},   {"the", "theta", "\u03b8"},   {"iot", "iota", "\u03b9"},
    {"kap", "kappa", "\u03ba"}, {"lam", "lambda", "\u03bb"},  {"mu", "mu", "\u03bc"},
    {"nu", "nu", "\u03bd"},     {"xi", "xi", "\u03be"},       {"omi", "omicron", "\u03bf"},
    {"pi", "pi", "\u03c0"},     {"rho", "rho", "\u03c1"},     {"sig", "sigma", "\u03c3"},
    {"tau", "tau", "\u03c4"},   {"ups", "upsilon", "\u03c5"}, {"phi", "phi", "\u03c6"},
    {"chi", "chi", "\u03c7"},   {"psi", "psi", "\u03c8"},     {"ome", "omega", "\u03c9"},
};

// The names of the first ten numbered minor planets, which the asteroid table's numbers are.
constexpr const char* kMinorPlanetNames[kAsteroidCount + 1] = {
    "", "Ceres", "Pallas", "Juno", "Vesta", "Astraea", "Hebe", "Iris", "Flora", "Metis", "Hygiea"};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '_' || c == '\t') {
      if (!word.empty()) words.push_back(Lower(word));
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(Lower(word));
  return words;
}

// The Greek letter of a designation's first word as its abbreviation, the number after it
// kept ("lambda1" -> "lam1"); the word unchanged when it is no Greek letter.
std::string GreekWord(const std::string& word) {
  std::size_t digits = word.size();
  while (digits > 0 && word[digits - 1] >= '0' && word[digits - 1] <= '9') --digits;
  const std::string base = word.substr(0, digits);
  for (const GreekLetter& g : kGreek) {
    if (base == g.name || base == g.letter) return g.abbreviation + word.substr(digits);
  }
  return word;
}

// The keys of the constellations' abbreviations, names and genitives, for reading the
// constellation of a designation.
struct ConstellationKeys {
  std::unordered_map<std::string, std::string> abbreviation_of;
  ConstellationKeys() {
    for (const ConstellationRecord& c : constellation_table) {
      const std::string abbreviation = Lower(c.abbreviation);
      for (const std::string& key :
           {abbreviation, NameKeyPlain(c.name), NameKeyPlain(c.genitive)}) {
        abbreviation_of.emplace(key, abbreviation);
      }
    }
  }
  // The abbreviation in lower case of the constellation that the joined words name; empty
  // when none.
  std::string Of(const std::string& joined) const {
    const auto found = abbreviation_of.find(joined);
    return found == abbreviation_of.end() ? std::string() : found->second;
  }
};

bool AllDigits(const std::string& word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

std::string KeyOf(std::string_view text, const ConstellationKeys& keys) {
  std::vector<std::string> words = Words(text);
  // "lambda 1 Phe": the number goes with the letter.
  if (words.size() >= 3 && AllDigits(words[1])) {
    words[0] += words[1];
    words.erase(words.begin() + 1);
  }
  if (words.size() >= 2) {
    std::string tail;
    for (std::size_t i = 1; i < words.size(); ++i) tail += words[i];
    const std::string constellation = keys.Of(tail);
    if (!constellation.empty()) {
      words.resize(1);
      words[0] = GreekWord(words[0]);
      words.push_back(constellation);
    }
  }
  std::string key;
  for (const std::string& w : words) key += w;
  return key;
}

// The words of a star's designations field.
std::vector<std::string> DesignationWords(const std::string& designations) {
  std::vector<std::string> words;
  for (std::size_t at = 0, end = 0; at < designations.size(); at = end + 1) {
    end = designations.find(' ', at);
    if (end == std::string::npos) end = designations.size();
    if (end > at) words.push_back(designations.substr(at, end - at));
  }
  return words;
}

struct Entry {
  std::string key;
  NameMatch match;
};

// The names of the loaded tables, in the order in which a name shared by two objects goes to
// the first: the Sun, Moon and planets, the asteroids, the constellations, the stars
// (brightest first), the Messier objects (so that "Andromeda" is the constellation, and "M31"
// or "NGC 224" the galaxy).
std::vector<Entry> BuildNameEntries() {
  const ConstellationKeys keys;
  const auto key = [&keys](std::string_view text) { return KeyOf(text, keys); };
  std::vector<Entry> entries;
  const auto add = [&entries, &key](const std::string& name, ObjectKind kind, int index) {
    entries.push_back({key(name), {{kind, index}, name}});
  };
  add("Sun", ObjectKind::kBody, 1);
  add("Moon", ObjectKind::kMoon, 0);
  for (int n = 2; n <= kBodyCount; ++n) {
    add(planet_table[static_cast<std::size_t>(n)].name, ObjectKind::kBody, n);
  }
  for (int k = 1; k <= kAsteroidCount; ++k) {
    if (!asteroid_table[static_cast<std::size_t>(k)].present) continue;
    add(kMinorPlanetNames[k], ObjectKind::kAsteroid, k);
    add("(" + std::to_string(k) + ")", ObjectKind::kAsteroid, k);
  }
  for (std::size_t i = 0; i < constellation_table.size(); ++i) {
    const int index = static_cast<int>(i);
    const std::string& name = constellation_table[i].name;
    add(name, ObjectKind::kConstellation, index);
    entries.push_back(
        {key(constellation_table[i].abbreviation), {{ObjectKind::kConstellation, index}, name}});
  }
  std::vector<const StarRecord*> stars;
  for (int k = 1; k <= kStarClasses; ++k) {
    for (int i = 0; i < class_count[k]; ++i) {
      stars.push_back(&star_block[k][static_cast<std::size_t>(i)]);
    }
  }
  std::sort(stars.begin(), stars.end(),
            [](const StarRecord* a, const StarRecord* b) { return a->order < b->order; });
  for (const StarRecord* s : stars) {
    std::vector<std::string> names = DesignationWords(s->designations);
    names.insert(names.begin(), s->name);
    std::string star_name = s->name;
    std::replace(star_name.begin(), star_name.end(), '_', ' ');
    for (const std::string& n : names) {
      std::string shown = n;
      std::replace(shown.begin(), shown.end(), '_', ' ');
      if (shown.empty()) continue;
      // Found by any of its names, a star is called by its catalogue name.
      entries.push_back({key(shown), {{ObjectKind::kStar, s->order}, star_name}});
      // "alf1 Cen" is also found as "alf Cen" (the first such star, the brightest).
      const std::vector<std::string> words = Words(shown);
      if (words.size() == 2) {
        std::string base = words[0];
        while (!base.empty() && base.back() >= '0' && base.back() <= '9') base.pop_back();
        if (base != words[0] && !base.empty()) {
          entries.push_back({base + words[1], {{ObjectKind::kStar, s->order}, star_name}});
        }
      }
    }
  }
  for (int n = 1; n <= kMessierCount; ++n) {
    const MessierRecord& m = messier_table[static_cast<std::size_t>(n)];
    if (!m.present) continue;
    const std::string number = "M" + std::to_string(n);
    add(number, ObjectKind::kMessier, n);
    // Found by its catalogue designation ("NGC 1976") and name ("Orion Nebula") as well, a
    // Messier object is called by its number.
    for (const std::string* other : {&m.designation, &m.name}) {
      if (!other->empty()) entries.push_back({key(*other), {{ObjectKind::kMessier, n}, number}});
    }
  }
  return entries;
}

// Everything the names of the tables are made from, folded into one number (FNV-1a), so that
// the entries are built again only when the tables have changed.
uint64_t TablesFingerprint() {
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](std::string_view text) {
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    h = (h ^ 0xffu) * 1099511628211ull;
  };
  for (int n = 1; n <= kBodyCount; ++n) mix(planet_table[static_cast<std::size_t>(n)].name);
  for (int k = 1; k <= kAsteroidCount; ++k) {
    mix(asteroid_table[static_cast<std::size_t>(k)].present ? "a" : "");
  }
  for (const ConstellationRecord& c : constellation_table) {
    mix(c.abbreviation);
    mix(c.name);
    mix(c.genitive);
  }
  for (int k = 1; k <= kStarClasses; ++k) {
    for (int i = 0; i < class_count[k]; ++i) {
      const StarRecord& star = star_block[k][static_cast<std::size_t>(i)];
      mix(star.name);
      mix(star.designations);
      mix(std::to_string(star.order));
    }
  }
  for (int n = 1; n <= kMessierCount; ++n) {
    const MessierRecord& m = messier_table[static_cast<std::size_t>(n)];
    mix(m.present ? "m" : "");
    mix(m.designation);
    mix(m.name);
  }
  return h;
}

// The entries of the tables as they are now.
const std::vector<Entry>& NameEntries() {
  static uint64_t fingerprint = 0;
  static std::vector<Entry> entries;
  static bool built = false;
  const uint64_t now = TablesFingerprint();
  if (!built || now != fingerprint) {
    entries = BuildNameEntries();
    fingerprint = now;
    built = true;
  }
  return entries;
}

// The fewest letters to put in, leave out or change to turn one text into the other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string NameKeyPlain(std::string_view text) {
  std::string key;
  for (const std::string& w : Words(text)) key += w;
  return key;
}

std::string NameKey(std::string_view text) {
  return KeyOf(text, ConstellationKeys());
}

bool LookUpName(std::string_view text, NameMatch& match) {
  if (text.size() > kLongestText) return false;
  const std::string key = NameKey(text);
  if (key.empty()) return false;
  for (const Entry& e : NameEntries()) {
    if (e.key == key) {
      match = e.match;
      return true;
    }
  }
  return false;
}

std::vector<std::string> NearestNames(std::string_view text, std::size_t count) {
  const std::string key = NameKey(text.substr(0, kLongestText)).substr(0, kLongestKey);
  std::vector<std::pair<std::size_t, std::string>> ranked;
  // The names of one object stand together: each object once, at its nearest name.
  const std::string* last = nullptr;
  for (const Entry& e : NameEntries()) {
    const std::size_t distance = EditDistance(key, e.key);
    if (last != nullptr && *last == e.match.name) {
      ranked.back().first = std::min(ranked.back().first, distance);
      continue;
    }
    ranked.emplace_back(distance, e.match.name);
    last = &e.match.name;
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (std::size_t i = 0; i < ranked.size() && i < count; ++i) names.push_back(ranked[i].second);
  return names;
}

std::string DesignationText(const StarRecord& star) {
  std::string text;
  for (std::string word : DesignationWords(star.designations)) {
    std::replace(word.begin(), word.end(), '_', ' ');
    if (word.size() > 3 && word.compare(0, 3, "HIP") == 0 && word[3] != ' ') word.insert(3, " ");
    text += (text.empty() ? "" : ", ") + word;
  }
  return text;
}

std::string UnknownNameLine(std::string_view text, std::size_t count) {
  std::string line = "nothing is named \"" + std::string(text) + "\"";
  const std::vector<std::string> nearest = NearestNames(text, count);
  for (std::size_t i = 0; i < nearest.size(); ++i)
    line += (i == 0 ? "; nearest: " : ", ") + nearest[i];
  return line;
}

const StarRecord* StarOfOrder(int order) {
  for (int k = 1; k <= kStarClasses; ++k) {
    for (int i = 0; i < class_count[k]; ++i) {
      const StarRecord& s = star_block[k][static_cast<std::size_t>(i)];
      if (s.order == order) return &s;
    }
  }
  return nullptr;
}

std::string KindName(const NamedObject& object) {
  switch (object.kind) {
    case ObjectKind::kStar:
      return "star";
    case ObjectKind::kMessier:
      return "Messier object";
    case ObjectKind::kBody:
      return object.index == 1 ? "the Sun" : "planet";
    case ObjectKind::kMoon:
      return "the Moon";
    case ObjectKind::kAsteroid:
      return "asteroid";
    case ObjectKind::kConstellation:
      return "constellation";
    case ObjectKind::kNone:
      break;
  }
  return "";
}

}  // namespace zq
