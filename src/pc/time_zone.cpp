/*
 * Works with time zones given as fixed offsets or as tz database names, in minutes east of UTC.
 * ParseTimeZone turns typed text into a zone, and ZoneOffsetMinutes later gives its offset at an
 * instant, asking the database again for a named zone because daylight saving changes the answer.
 * Names are checked by LooksLikeZoneName before they reach the database or a path. The browser
 * build asks Intl for offsets and for its own zone, the other build uses the date library and the
 * system's files. ZonePlace finds a zone's coordinates in the database's tables.
 */
#include "pc/time_zone.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <date/tz.h>
#endif

#ifdef __EMSCRIPTEN__
// The browser has no tz database on disc but knows the zones through Intl: the offset of a
// named zone at an instant in minutes (-100000 for a name it does not know), and its own zone.
// clang-format off
EM_JS(int, WebZoneOffsetMinutes, (const char* name, double utc_ms), {
  try {
    // An unknown zone name makes the constructor throw, which ends in the catch below.
    var format = new Intl.DateTimeFormat("en-US", {timeZone: UTF8ToString(name), timeZoneName: "longOffset"});
    var parts = format.formatToParts(new Date(utc_ms));
    var text = "";
    for (var i = 0; i < parts.length; i++) if (parts[i].type == "timeZoneName") text = parts[i].value;
    if (text.substring(0, 3) != "GMT") return -100000;
    // Character 8722 is the Unicode minus sign; it becomes a plain hyphen so that one sign test is
    // enough.
    text = text.substring(3).replace(String.fromCharCode(8722), "-");
    // Zero offset is written as GMT with nothing after it.
    if (text.length == 0) return 0;
    // The sign is kept apart from the hours: "-03:30" gives 3 * 60 + 30 = 210, then -210. Negating
    // the hours alone would give -150.
    var sign = text.charAt(0) == "-" ? -1 : 1;
    var parts_of_offset = text.substring(1).split(":");
    var minutes = Number(parts_of_offset[0]) * 60 + (parts_of_offset.length > 1 ? Number(parts_of_offset[1]) : 0);
    // Written as a negated test so that NaN, from text that is no number, is refused as well.
    if (!(minutes >= 0)) return -100000;
    return sign * minutes;
  } catch (e) {
    return -100000;
  }
});
EM_JS(void, WebSystemZoneName, (char* buffer, int size), {
  var name = "";
  try { name = Intl.DateTimeFormat().resolvedOptions().timeZone || ""; } catch (e) {}
  stringToUTF8(lengthBytesUTF8(name) < size ? name : "", buffer, size);
});
// clang-format on
#endif

namespace zq {

namespace {

// The whole of a small system file (a table of the tz database, /etc/timezone); empty when it
// cannot be read.
std::string SmallFileText(const std::string& path) {
  std::string text;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
      text.append(buffer, n);
    std::fclose(file);
  }
  return text;
}

constexpr const char* kZoneFolder = "/usr/share/zoneinfo/";

// A name as the tz database spells them: letters, digits, '_', '+', '-' and '/' between parts,
// no part "." or "..". Nothing else reaches the file system.
bool LooksLikeZoneName(std::string_view name) {
  // Dots are not among the allowed characters, so "." and ".." cannot occur and a name joined to
  // the zone folder cannot climb out of it by its spelling.
  if (name.empty() || name.size() > 64 || name.front() == '/' || name.back() == '/') return false;
  // A letter must come first, which keeps names apart from offsets such as +5.
  if (!std::isalpha(static_cast<unsigned char>(name.front()))) return false;
  for (const char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '+' && c != '-' &&
        c != '/')
      return false;
  }
  return name.find("//") == std::string_view::npos;
}

// "5", "+5", "-3:30", "5:45", "5.5", "-9.75": minutes east, whole minutes only.
bool ParseOffset(const std::string& text, int& minutes) {
  // Reads an optional sign, one or two hour digits, then nothing, a colon with two minute digits,
  // or a decimal fraction. The range of the whole offset is left to ParseTimeZone, and minutes is
  // written only on success.
  std::size_t at = 0;
  int sign = 1;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) sign = text[at++] == '-' ? -1 : 1;
  const std::size_t digits = at;
  int hours = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - digits < 2)
    hours = hours * 10 + (text[at++] - '0');
  if (at == digits) return false;
  int extra = 0;
  if (at == text.size()) {
    extra = 0;
  } else if (text[at] == ':') {
    ++at;
    if (text.size() - at != 2 || !std::isdigit(static_cast<unsigned char>(text[at])) ||
        !std::isdigit(static_cast<unsigned char>(text[at + 1])))
      return false;
    extra = (text[at] - '0') * 10 + (text[at + 1] - '0');
    if (extra > 59) return false;
  } else if (text[at] == '.') {
    ++at;
    const std::size_t first = at;
    long fraction = 0, scale = 1;
    // Six digits at most keep fraction * 60 below 60 million, within a 32-bit long; a seventh
    // digit fails the end check below.
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) &&
           at - first < 6) {
      fraction = fraction * 10 + (text[at++] - '0');
      scale *= 10;
    }
    if (at == first || at != text.size()) return false;
    // Only fractions that make whole minutes (.5, .25, .75 ...).
    if (fraction * 60 % scale != 0) return false;
    extra = static_cast<int>(fraction * 60 / scale);
  } else {
    return false;
  }
  minutes = sign * (hours * 60 + extra);
  return true;
}

}  // namespace

// Gives nullopt for a malformed or unknown name, so that callers can tell it from a zone at offset
// 0.
std::optional<int> NamedZoneOffsetMinutes(const std::string& name, int64_t at_utc_seconds) {
  if (!LooksLikeZoneName(name)) return std::nullopt;
#ifdef __EMSCRIPTEN__
  // JavaScript dates count milliseconds, hence the factor 1000.
  const int minutes =
      WebZoneOffsetMinutes(name.c_str(), static_cast<double>(at_utc_seconds) * 1000);
  if (minutes == -100000) return std::nullopt;
  return minutes;
#else
  try {
    // locate_zone throws for a name the database does not have; the catch turns that, and a
    // database that cannot be loaded, into nullopt.
    const date::time_zone* zone = date::locate_zone(name);
    const auto info = zone->get_info(date::sys_seconds{std::chrono::seconds{at_utc_seconds}});
    // Seconds are cut off towards zero: an old local mean time of 561 seconds gives 9 minutes.
    return static_cast<int>(info.offset.count() / 60);
  } catch (const std::exception&) {
    return std::nullopt;
  }
#endif
}

int ZoneOffsetMinutes(const TimeZone& zone, int64_t at_utc_seconds) {
  if (zone.name.empty()) return zone.offset_minutes;
  // The stored offset stands in when the name cannot be looked up, for instance on a machine
  // without the database.
  return NamedZoneOffsetMinutes(zone.name, at_utc_seconds).value_or(zone.offset_minutes);
}

bool ParseTimeZone(const std::string& text, int64_t at_utc_seconds, TimeZone& zone,
                   std::string& why) {
  int minutes = 0;
  // A leading digit or sign settles that the text is an offset; it is not tried as a name
  // afterwards. On failure zone is left alone and why holds the message.
  if (!text.empty() &&
      (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '+' || text[0] == '-')) {
    if (!ParseOffset(text, minutes)) {
      why = "expected hours such as +1, -5, 5.5, +5:30 or a zone name such as Europe/Paris";
      return false;
    }
    if (minutes < kMinZoneMinutes || minutes > kMaxZoneMinutes) {
      why = "offsets run from -12:00 to +14:00";
      return false;
    }
    zone = TimeZone{minutes, ""};
    return true;
  }
  const std::optional<int> offset = NamedZoneOffsetMinutes(text, at_utc_seconds);
  if (!offset) {
    why = "not a zone of the tz database, nor hours such as +1 or +5:30";
    return false;
  }
  // Keeps the name for later lookups, and the offset at the given instant as the fallback
  // ZoneOffsetMinutes uses.
  zone = TimeZone{*offset, text};
  return true;
}

int SystemZoneOffsetMinutes(int64_t at_utc_seconds) {
  // A time_t of 32 bits (the page's) takes the offset at its first or last second.
  constexpr int64_t kFirst = std::numeric_limits<std::time_t>::min();
  constexpr int64_t kLast = std::numeric_limits<std::time_t>::max();
  const std::time_t t = static_cast<std::time_t>(std::clamp(at_utc_seconds, kFirst, kLast));
  std::tm local{};
  // localtime_r fails when the year does not fit in a tm; the offset is then taken as 0.
  if (localtime_r(&t, &local) == nullptr) return 0;
  // tm_gmtoff is in seconds east of UTC: -12600 becomes -210.
  return static_cast<int>(local.tm_gmtoff / 60);
}

// Tries TZ, then the target of /etc/localtime, then /etc/timezone. A TZ that is set decides alone,
// even when it gives no known name, because the C library's local time follows it too.
std::string SystemZoneName() {
#ifdef __EMSCRIPTEN__
  char own[128] = {};
  WebSystemZoneName(own, sizeof own);
  return LooksLikeZoneName(own) ? own : "";
#else
  auto after_folder = [](const std::string& path) -> std::string {
    const std::size_t at = path.find("zoneinfo/");
    // Skips the nine characters of "zoneinfo/": /usr/share/zoneinfo/Europe/Paris gives
    // Europe/Paris.
    return at == std::string::npos ? "" : path.substr(at + 9);
  };
  if (const char* tz = std::getenv("TZ")) {
    std::string name = tz;
    if (name.empty()) return "UTC";
    if (name.front() == ':') name.erase(0, 1);
    if (!name.empty() && name.front() == '/') name = after_folder(name);
    // The lookup only tests that the name exists, so any instant would do. A rule such as
    // CET-1CEST has acceptable characters but is no database name, and fails here.
    return NamedZoneOffsetMinutes(name, 0) ? name : "";
  }
  char target[4096];
  // readlink adds no terminating zero, so the string is built from the returned length. It fails
  // when the file is a copy and not a link, and the search goes on.
  const ssize_t length = readlink("/etc/localtime", target, sizeof target - 1);
  if (length > 0) {
    const std::string name = after_folder(std::string(target, static_cast<std::size_t>(length)));
    if (LooksLikeZoneName(name)) return name;
  }
  const std::string text = SmallFileText("/etc/timezone");
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "";
  // Takes the first word only. Without white space after it the count is huge, and substr stops at
  // the end of the text.
  const std::string name = text.substr(start, text.find_first_of(" \t\r\n", start) - start);
  return LooksLikeZoneName(name) ? name : "";
#endif
}

namespace {

// "+3539" or "+353916" (latitude) and "+13944" or "+1394441" (longitude): degrees.
bool TabAngle(std::string_view text, int degree_digits, double& degrees) {
  // These two lengths, without and with seconds, also bound the loop below to three parts and keep
  // it inside the text.
  if (text.size() != static_cast<std::size_t>(1 + degree_digits + 2) &&
      text.size() != static_cast<std::size_t>(1 + degree_digits + 4))
    return false;
  if (text[0] != '+' && text[0] != '-') return false;
  int parts[3] = {0, 0, 0};
  std::size_t at = 1;
  for (int part = 0; at < text.size(); ++part) {
    const int width = part == 0 ? degree_digits : 2;
    for (int i = 0; i < width; ++i, ++at) {
      if (!std::isdigit(static_cast<unsigned char>(text[at]))) return false;
      parts[part] = parts[part] * 10 + (text[at] - '0');
    }
  }
  // "+353916" is 35 + 39/60 + 16/3600, about 35.654. The sign is applied to the sum, so that
  // "-0030" still gives -0.5.
  degrees = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
  if (text[0] == '-') degrees = -degrees;
  return true;
}

// Scans tab-separated lines whose second column is the coordinates and third the zone name; a
// fourth may follow. The outputs count only when the result is true, as north may be set before
// east fails.
bool PlaceInTable(const std::string& table, const std::string& name, double& north, double& east) {
  const std::string text = SmallFileText(kZoneFolder + table);
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    const std::size_t first = line.find('\t');
    const std::size_t second = line.find('\t', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::size_t third = line.find('\t', second + 1);
    const std::string zone = line.substr(
        second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
    if (zone != name) continue;
    const std::string_view coordinates(line.data() + first + 1, second - first - 1);
    // The search starts at 1 to pass the latitude's own sign: "+4852+00220" splits at 5 into +4852
    // and +00220, about 48.867 north and 2.333 east.
    const std::size_t split = coordinates.find_first_of("+-", 1);
    if (split == std::string_view::npos) return false;
    return TabAngle(coordinates.substr(0, split), 2, north) &&
           TabAngle(coordinates.substr(split), 3, east);
  }
  return false;
}

// The zone a name stands for: a link's target ("Asia/Calcutta" is "Asia/Kolkata",
// "US/Eastern" "America/New_York"), else the name itself. The links are the zone folder's
// symbolic links; the page's table has a line for each link of its own.
std::string ZoneTarget(const std::string& name) {
#ifdef __EMSCRIPTEN__
  return name;
#else
  std::error_code failed;
  // The folder is resolved as well, since it may itself be reached through a link and the two
  // paths could not be compared otherwise.
  const std::filesystem::path folder = std::filesystem::canonical(kZoneFolder, failed);
  if (failed) return name;
  const std::filesystem::path target = std::filesystem::canonical(folder / name, failed);
  if (failed) return name;
  const std::filesystem::path relative = target.lexically_relative(folder);
  const std::string text = relative.generic_string();
  // A target outside the zone folder starts with ".." and names no zone, so the given name is
  // kept.
  return relative.empty() || text.starts_with("..") ? name : text;
#endif
}

}  // namespace

bool ZonePlace(const std::string& name, double& north_degrees, double& east_degrees) {
  if (!LooksLikeZoneName(name)) return false;
  // The name itself is tried in both tables before its target, so a linked zone with a line of its
  // own keeps its own place and does not take that of the zone it points to.
  for (const std::string& zone : {name, ZoneTarget(name)}) {
    if (PlaceInTable("zone1970.tab", zone, north_degrees, east_degrees) ||
        PlaceInTable("zone.tab", zone, north_degrees, east_degrees))
      return true;
  }
  return false;
}

// Writes a form that ParseTimeZone reads back: 60 gives +1, 345 gives +5:45 and 65 gives +1:05.
std::string ZoneOffsetText(int offset_minutes) {
  if (offset_minutes == 0) return "0";
  const int whole = std::abs(offset_minutes);
  // The sign comes from the whole offset because the hours alone can lose it: -30 has 0 hours and
  // must give -0:30.
  std::string text = (offset_minutes < 0 ? "-" : "+") + std::to_string(whole / 60);
  if (whole % 60 != 0) {
    text += ':';
    if (whole % 60 < 10) text += '0';
    text += std::to_string(whole % 60);
  }
  return text;
}

}  // namespace zq
