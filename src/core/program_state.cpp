// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program_state.h"

#include <algorithm>
#include <cmath>

#include "core/chart_extras.h"
#include "core/numeric.h"
#include "pc/clock.h"
#include "pc/time_zone.h"

namespace zq {

// Defines the variables that the whole program shares and the functions that set, save and restore
// them as a group. Settings start in setup_values; ApplySetupValues copies them to the working
// variables, turning angles to radians, and ends in UpdateZone, which works out the offset of a
// named zone and hands the zone to the clock. TakeWorkingSettings and PutBackWorkingSettings save
// and restore the working variables without going through setup_values. ResetProgramState returns
// everything to the values of kStartup or to zero, and passes through ApplySetupValues and
// ResetCatalogueTables on the way.
ZoneName& ZoneName::operator=(std::string_view name) {
  clear();
  // A name longer than kRoom is cut to fit, not refused. string_view::copy writes no terminating
  // zero, so what follows the name is what clear() left there.
  name.copy(chars_.data(), std::min(name.size(), kRoom));
  return *this;
}

namespace {

// The angle of degrees, minutes and seconds by the sign rule of the settings block, radians.
constexpr double AngleFromParts(int16_t d, int16_t m, int16_t s) {
  // Minutes and seconds as a fraction of a degree, with whatever sign they carry themselves.
  const double parts = (m + s / 60.0) / 60.0;
  // Below zero the parts are taken off, so that they lead further from zero: -33 30 0 gives -33 -
  // 0.5 = -33.5. With 0 degrees the sign can only stand on the parts, and they are added as they
  // are: 0 -30 0 gives -0.5.
  const double degrees = d >= 0 ? d + parts : d - parts;
  return Radians(degrees);
}

constexpr const SetupValues& kSetup = kStartup.setup;

}  // namespace

SetupValues setup_values = kSetup;
// The settings as last applied. The copy is made before UpdateZone runs, so for a named zone it
// keeps the offset as it was set, while setup_values receives the offset worked out.
SetupValues setup_values_in_force = kSetup;

namespace {

// The date and time fields of the start.
constexpr int16_t SetupValues::*kStartFields[] = {&SetupValues::year,   &SetupValues::month,
                                                  &SetupValues::day,    &SetupValues::hour,
                                                  &SetupValues::minute, &SetupValues::second};

}  // namespace

// Compares the date and time fields even when both sides start at the present time, so two such
// settings with different stored dates are not the same start.
bool SameStart(const SetupValues& a, const SetupValues& b) {
  if (a.start_now != b.start_now) return false;
  for (const auto field : kStartFields)
    if (a.*field != b.*field) return false;
  return true;
}

// Goes through the same kStartFields as SameStart, so after a copy the two compare equal; a field
// added to that list is covered in both.
void CopyStart(const SetupValues& from, SetupValues& to) {
  to.start_now = from.start_now;
  for (const auto field : kStartFields) to.*field = from.*field;
}

// The working settings as ApplySetupValues makes them of the defaults.
int16_t redraw_interval = kSetup.interval;
// At 1 the chart's instant comes from the clock; otherwise it comes from the obs_ fields (see
// ChartInstantSeconds).
uint8_t clock_mode = kSetup.start_now;
double obs_year = kSetup.year, obs_month = kSetup.month, obs_day = kSetup.day;
double obs_hour = kSetup.hour, obs_minute = kSetup.minute, obs_second = kSetup.second;
int16_t time_zone = kSetup.time_zone;
int16_t zone_minutes = kSetup.zone_minutes;
std::string zone_name = kSetup.zone_name;
uint8_t autorepeat = kSetup.autorepeat;
double step_days = kSetup.step_days, step_hours = kSetup.step_hours,
       step_minutes = kSetup.step_minutes;
// In radians, as is the longitude, by the same conversion as in ApplySetupValues.
double latitude =
    AngleFromParts(kSetup.latitude_degrees, kSetup.latitude_minutes, kSetup.latitude_seconds);
double longitude =
    AngleFromParts(kSetup.longitude_degrees, kSetup.longitude_minutes, kSetup.longitude_seconds);
int16_t brightest_class = kSetup.brightest;
int16_t dimmest_class = kSetup.dimmest;
double centre_altitude = Radians(kSetup.centre_altitude);
double centre_azimuth = Radians(kSetup.centre_azimuth);
double magnification = kSetup.magnification;
int16_t screen_mode = kSetup.screen_type;
int16_t ega_memory_k = kSetup.ega_memory_k;
uint8_t scales_on = kSetup.scales;
int16_t scale_shade = kSetup.scale_shade;
uint8_t no_star_colours = kStartup.no_star_colours;
uint8_t quit_requested = kStartup.quit_requested;

double julian_day = 0;
double ut_hours = 0;
double sidereal_time = 0;
double local_sidereal_time = 0;

uint8_t main_state = kSetUpChart;
uint8_t restart_time = kStartup.restart_time;
int16_t draw_page = 0;
int16_t visible_page = 0;
int16_t clock_second_offset = 0;
int16_t wait_minute = 0, wait_second = 0;

int16_t screen_width = kStartup.screen_width, screen_height = kStartup.screen_height;
long double pixel_aspect = kStartup.pixel_aspect;
int16_t chart_centre_x = 0, chart_centre_y = 0, chart_radius = 0;
double sin_latitude = kStartup.sin_latitude, cos_latitude = kStartup.cos_latitude;
int16_t scale_colour = 0;
int16_t disc_radius = 0;
std::array<int16_t, 16> colour_map = {};

// The blocks live as long as the process and are never freed: not even at its end, where
// taking apart twelve thousand records would only cost time.
std::array<std::vector<StarRecord>, kStarClasses + 1>& star_block =
    *new std::array<std::vector<StarRecord>, kStarClasses + 1>();
std::array<int16_t, kStarClasses + 1> class_capacity = kStartup.class_capacity;
// How many records of star_block[k] are in use. AllocateStarBlocks gives the blocks their full
// size in advance, so a loop over stars must stop at this count and not at the size of the vector.
std::array<int16_t, kStarClasses + 1> class_count = {};
int16_t star_total = 0;
std::array<MessierRecord, kMessierCount + 1> messier_table;
uint8_t star_epoch_stated = 0;
double star_epoch = 0;
uint8_t messier_epoch_stated = 0;
double messier_epoch = 0;
std::array<PlanetRecord, kBodyCount + 1> planet_table;
std::array<AsteroidRecord, kAsteroidCount + 1> asteroid_table;

double object_ra = 0;
double object_dec = 0;
uint8_t object_valid = kStartup.object_valid;

uint8_t saved_video_mode = kStartup.saved_video_mode;
int16_t saved_char_height = kStartup.saved_char_height;

double earth_mean_longitude = 0, earth_perihelion = 0, earth_eccentricity = 0;
double sun_distance = 0, earth_longitude = 0, mean_obliquity = 0;
double eccentric_anomaly = 0, true_anomaly = 0;
double moon_phase = 0;

uint8_t precise_sky = kStartup.precise_sky;
uint8_t classic_program = 0;
uint8_t menu_hint = 0;
double instant_ut_jd = 0;
double delta_t = 0;
double instant_tt_jd = 0;
double nutation_longitude = 0, nutation_obliquity = 0;
double mean_obliquity_of_date = 0, true_obliquity = 0;
std::array<double, 3> earth_position = {}, earth_velocity = {};
std::array<std::array<double, 3>, 3> ecliptic_j2000_to_date = {};

double sin_object_dec = 0, cos_object_dec = 0, sin_hour_angle = 0, cos_hour_angle = 0;
double zenith_distance = 0, object_azimuth = 0, sin_zenith_distance = 0, cos_zenith_distance = 0;
double sun_ra = 0, sun_dec = 0;

uint8_t key_char = 0;
uint8_t menu_bar = kStartup.menu_bar;
uint8_t main_item = 0;
uint8_t sub_item = 0;
uint8_t menu_closed = kStartup.menu_closed;
int16_t entry_value = kStartup.entry_value;
double entry_real = kStartup.entry_real;
std::string entry_name;
uint8_t entry_made = kStartup.entry_made;
uint8_t entry_point = kStartup.entry_point;
int16_t entry_tenths = kStartup.entry_tenths;
uint8_t entry_positive = kStartup.entry_positive;
uint8_t file_read_mode = kStartup.file_read_mode;
uint8_t time_set_in_menu = 0;
std::vector<std::string> name_table;
std::vector<int16_t> name_order;
int16_t name_count = 0;
int16_t list_next = kStartup.list_next;
int16_t list_depth = kStartup.list_depth;
int16_t list_row = kStartup.list_row;
int16_t list_column = 0;
std::string file_mask;

namespace {

const char* const kBodyNames[kBodyCount + 1] = {"",        "Sun",    "Mercury", "Venus",   "Mars",
                                                "Jupiter", "Saturn", "Uranus",  "Neptune", "Pluto"};

}  // namespace

// A number outside 1..kBodyCount gives an empty string, never a null pointer.
const char* BodyName(int body) {
  return body >= 1 && body <= kBodyCount ? kBodyNames[body] : "";
}

// Must come before stars are stored by index after ResetProgramState, which leaves the blocks with
// no records at all. Pointers to earlier star records are no longer valid afterwards.
void AllocateStarBlocks() {
  class_capacity = kStartup.class_capacity;
  for (int k = 1; k <= kStarClasses; ++k) {
    star_block[k].assign(kStarBlockSize, StarRecord{});
    class_count[k] = 0;
  }
  star_total = 0;
}

// Empties the star classes by their counts alone; the blocks keep their size and old records. It
// also runs during static initialisation through tables_named_at_start, which therefore has to
// stay below the definitions of the tables written here.
void ResetCatalogueTables() {
  for (int k = 0; k <= kStarClasses; ++k) class_count[k] = 0;
  star_total = 0;
  messier_table.fill(MessierRecord{});
  star_epoch_stated = messier_epoch_stated = 0;
  star_epoch = messier_epoch = 0;
  for (int n = 0; n <= kBodyCount; ++n) {
    planet_table[n] = PlanetRecord{};
    // The fresh record has wiped the name, and the name index reads the planets' names from this
    // table, so it is put back at once.
    planet_table[n].name = kBodyNames[n];
  }
  asteroid_table.fill(AsteroidRecord{});
}

void ApplySetupValues() {
  // A reference, not a copy: when UpdateZone writes the offset into setup_values, v changes with
  // it.
  const SetupValues& v = setup_values;
  setup_values_in_force = v;
  redraw_interval = v.interval;
  clock_mode = v.start_now;
  obs_year = v.year;
  obs_month = v.month;
  obs_day = v.day;
  time_zone = v.time_zone;
  zone_minutes = v.zone_minutes;
  zone_name = v.zone_name;
  obs_hour = v.hour;
  obs_minute = v.minute;
  obs_second = v.second;
  autorepeat = v.autorepeat;
  step_days = v.step_days;
  step_hours = v.step_hours;
  step_minutes = v.step_minutes;
  centre_altitude = Radians(v.centre_altitude);
  centre_azimuth = Radians(v.centre_azimuth);
  magnification = v.magnification;
  latitude = AngleFromParts(v.latitude_degrees, v.latitude_minutes, v.latitude_seconds);
  longitude = AngleFromParts(v.longitude_degrees, v.longitude_minutes, v.longitude_seconds);
  brightest_class = v.brightest;
  dimmest_class = v.dimmest;
  screen_mode = v.screen_type;
  ega_memory_k = v.ega_memory_k;
  scales_on = v.scales;
  scale_shade = v.scale_shade;
  // Has to come last: for a named zone it reads the zone, the clock mode and the date and time
  // just set above.
  UpdateZone();
}

namespace {

// Calls visit(copy's member, working variable) for each working setting, the one list of them.
template <class Settings, class Visit>
void ForEachWorkingSetting(Settings& w, Visit visit) {
  // A setting missing from this list would be neither saved nor put back. Settings is deduced as
  // const when restoring and as non-const when saving, so one list serves both directions.
  visit(w.redraw_interval, redraw_interval);
  visit(w.clock_mode, clock_mode);
  visit(w.obs_year, obs_year);
  visit(w.obs_month, obs_month);
  visit(w.obs_day, obs_day);
  visit(w.obs_hour, obs_hour);
  visit(w.obs_minute, obs_minute);
  visit(w.obs_second, obs_second);
  visit(w.time_zone, time_zone);
  visit(w.zone_minutes, zone_minutes);
  visit(w.zone_name, zone_name);
  visit(w.autorepeat, autorepeat);
  visit(w.step_days, step_days);
  visit(w.step_hours, step_hours);
  visit(w.step_minutes, step_minutes);
  visit(w.latitude, latitude);
  visit(w.longitude, longitude);
  visit(w.centre_altitude, centre_altitude);
  visit(w.centre_azimuth, centre_azimuth);
  visit(w.magnification, magnification);
  visit(w.brightest_class, brightest_class);
  visit(w.dimmest_class, dimmest_class);
  visit(w.screen_mode, screen_mode);
  visit(w.ega_memory_k, ega_memory_k);
  visit(w.scales_on, scales_on);
  visit(w.scale_shade, scale_shade);
}

}  // namespace

WorkingSettings TakeWorkingSettings() {
  WorkingSettings w{};
  ForEachWorkingSetting(w, [](auto& kept, const auto& working) { kept = working; });
  return w;
}

void PutBackWorkingSettings(const WorkingSettings& w) {
  ForEachWorkingSetting(w, [](const auto& kept, auto& working) { working = kept; });
  // The clock holds a zone of its own, which must follow the restored one. For a named zone the
  // offset is also worked out anew for the restored instant and written to setup_values.
  UpdateZone();
}

// Both parts carry the sign: -3 hours and -30 minutes make -210.
int ZoneTotalMinutes() {
  return time_zone * 60 + zone_minutes;
}

// Division and remainder both truncate toward zero, so the parts share the sign of the total and
// ZoneTotalMinutes joins them again without loss: -210 gives -3 and -30, and -30 gives 0 and -30.
void SplitZoneMinutes(int total, int16_t& hours, int16_t& minutes) {
  hours = static_cast<int16_t>(total / 60);
  minutes = static_cast<int16_t>(total % 60);
}

int64_t ChartInstantSeconds() {
  if (clock_mode == 1) {
    const int64_t ms = CurrentClock().UniversalMilliseconds();
    // Rounds down also before the zero of the scale, where plain division would round up: -1500 ms
    // gives -1 - 1 = -2, while -1000 ms stays -1.
    return ms / 1000 - (ms % 1000 < 0);
  }
  // The month is held to 1..12 before the conversion; the day is only rounded down.
  const int64_t days = DaysFromCivil(static_cast<int64_t>(std::floor(obs_year)),
                                     static_cast<int>(std::clamp(obs_month, 1.0, 12.0)),
                                     static_cast<int>(std::floor(obs_day)));
  // Hours past the end of a day simply run on into the next: hour 25 adds 90000 seconds, one day
  // and one hour. A sum that is not finite counts as 0, and the clamp keeps the cast within 64
  // bits.
  const double seconds = (obs_hour * 60 + obs_minute) * 60 + obs_second;
  return days * 86400 +
         static_cast<int64_t>(std::isfinite(seconds) ? std::clamp(seconds, -1e12, 1e12) : 0);
}

void UpdateZone() {
  // Without a name the offset stays as it was set. With one it depends on the chart's instant, so
  // it has to be worked out again when the date changes.
  if (!zone_name.empty()) {
    const int total =
        ZoneOffsetMinutes(TimeZone{ZoneTotalMinutes(), zone_name}, ChartInstantSeconds());
    SplitZoneMinutes(total, time_zone, zone_minutes);
    // The settings block gets the offset too, so that it agrees with the working variables.
    setup_values.time_zone = time_zone;
    setup_values.zone_minutes = zone_minutes;
  }
  // The classic program runs its clock in the system's zone, whatever zone the chart has;
  // otherwise the clock takes the chart's zone with the offset just found.
  if (classic_program == 1) {
    SetClockZoneToSystem();
  } else {
    SetClockZone(TimeZone{ZoneTotalMinutes(), zone_name});
  }
}

// The tables hold their names from the start, as before any catalogue is read.
const bool tables_named_at_start = (ResetCatalogueTables(), true);

void ResetProgramState() {
  // The variables set from v take the same member of kStartup as in their definitions above. The
  // two places have to agree, and a new variable needs a line here, or a reset would differ from a
  // fresh start.
  const StartupValues& v = kStartup;
  // Cleared before ApplySetupValues, because UpdateZone reads it to choose the clock's zone.
  classic_program = 0;
  menu_hint = 0;
  setup_values = v.setup;
  ApplySetupValues();
  chart_extras = kDefaultChartExtras;
  no_star_colours = v.no_star_colours;
  quit_requested = v.quit_requested;

  julian_day = 0;
  ut_hours = 0;
  sidereal_time = 0;
  local_sidereal_time = 0;

  main_state = kSetUpChart;
  restart_time = v.restart_time;
  draw_page = 0;
  visible_page = 0;
  clock_second_offset = 0;
  wait_minute = 0;
  wait_second = 0;

  screen_width = v.screen_width;
  screen_height = v.screen_height;
  pixel_aspect = v.pixel_aspect;
  chart_centre_x = chart_centre_y = chart_radius = 0;
  sin_latitude = v.sin_latitude;
  cos_latitude = v.cos_latitude;
  scale_colour = 0;
  disc_radius = 0;
  colour_map.fill(0);

  // Swapping with an empty vector gives the memory back, which clear() would not do.
  for (auto& block : star_block) std::vector<StarRecord>().swap(block);
  class_capacity = v.class_capacity;
  // Sets the class counts to 0 to match the emptied blocks; with the old counts a loop over the
  // stars would read past their end.
  ResetCatalogueTables();

  object_ra = object_dec = 0;
  object_valid = v.object_valid;
  saved_video_mode = v.saved_video_mode;
  saved_char_height = v.saved_char_height;

  earth_mean_longitude = earth_perihelion = earth_eccentricity = 0;
  sun_distance = earth_longitude = mean_obliquity = 0;
  eccentric_anomaly = true_anomaly = 0;
  moon_phase = 0;

  sin_object_dec = cos_object_dec = sin_hour_angle = cos_hour_angle = 0;
  zenith_distance = object_azimuth = sin_zenith_distance = cos_zenith_distance = 0;
  sun_ra = sun_dec = 0;
  precise_sky = v.precise_sky;
  instant_ut_jd = delta_t = instant_tt_jd = 0;
  nutation_longitude = nutation_obliquity = 0;
  mean_obliquity_of_date = true_obliquity = 0;
  earth_position = earth_velocity = {};
  ecliptic_j2000_to_date = {};

  key_char = 0;
  menu_bar = v.menu_bar;
  main_item = 0;
  sub_item = 0;
  menu_closed = v.menu_closed;
  entry_value = v.entry_value;
  entry_real = v.entry_real;
  entry_name.clear();
  entry_made = v.entry_made;
  entry_point = v.entry_point;
  entry_tenths = v.entry_tenths;
  entry_positive = v.entry_positive;
  file_read_mode = v.file_read_mode;
  time_set_in_menu = 0;
  std::vector<std::string>().swap(name_table);
  std::vector<int16_t>().swap(name_order);
  // Goes to 0 together with the two lists emptied above, so that no count is left for names that
  // are gone.
  name_count = 0;
  list_next = v.list_next;
  list_depth = v.list_depth;
  list_row = v.list_row;
  list_column = 0;
  file_mask.clear();
}

}  // namespace zq
