// SPDX-License-Identifier: GPL-3.0-or-later
// Program-wide state of ZODIQUE.
//
// Every variable that the subsystems share lives here, with its type and unit; the start-up
// values are in one table at the end (kStartup). The variables are plain values; subsystems
// read and write them directly. ResetProgramState() puts every one of them back to its
// start-up value (tests call it).
//
// Conventions: int16 settings are int16_t, flags are uint8_t holding 0 or 1, angles are doubles
// in radians, right ascension and sidereal time in hours where said. Tables that the program
// numbers from 1 are declared one larger and used from index 1; index 0 is unused.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "pc/screen_types.h"

namespace zq {

// A zone name as the settings block holds it: fixed room for the longest tz database name, so
// that the block stays a constant of the start-up table below.
class ZoneName {
 public:
  static constexpr std::size_t kRoom = 64;
  constexpr ZoneName() = default;
  // The name, cut at kRoom characters.
  ZoneName& operator=(std::string_view name);
  std::string_view view() const { return std::string_view(chars_.data()); }
  operator std::string() const { return std::string(view()); }
  bool empty() const { return chars_[0] == '\0'; }
  void clear() { chars_.fill('\0'); }
  bool operator==(const ZoneName&) const = default;

 private:
  std::array<char, kRoom + 1> chars_{};
};

// ---------------------------------------------------------------------------------------------
// 1. The settings block: the settings as the setup file and the command menu hold them. The
// initialisers are the defaults that the block holds before the setup file is read.
struct SetupValues {
  int16_t interval = 1;   // seconds between redraws
  uint8_t start_now = 1;  // 1: the chart time follows the PC clock
  int16_t year = 1987;    // start date
  int16_t month = 6;
  int16_t day = 1;
  int16_t time_zone = 0;  // hours to subtract from the PC clock to get universal time
  int16_t hour = 12;      // start time, universal time
  int16_t minute = 0;
  int16_t second = 0;
  uint8_t autorepeat = 1;  // automatic repeat on
  int16_t step_days = 0;   // step added to the chart time at each repeat
  int16_t step_hours = 0;
  int16_t step_minutes = 1;
  int16_t centre_altitude = 90;  // chart centre, degrees, 0..90
  int16_t centre_azimuth = 0;    // chart centre, degrees, -180..180
  double magnification = 1.2;
  int16_t latitude_degrees = 0, latitude_minutes = 0, latitude_seconds = 0;
  int16_t longitude_degrees = 0, longitude_minutes = 0, longitude_seconds = 0;
  int16_t brightest = 0;    // brightest magnitude limit for the largest star symbol
  int16_t dimmest = 8;      // dimmest magnitude drawn
  int16_t screen_type = 6;  // video mode of the chart: 4, 6, 14, 15 or 16
  int16_t ega_memory_k = 256;
  uint8_t scales = 0;       // altitude and azimuth scales drawn
  int16_t scale_shade = 1;  // 1 dark, 2 light
  // The zone beyond its whole hours (this program's own; the classic reader passes over its
  // line): minutes with the sign of the zone, so -3:30 is time_zone -3 and zone_minutes -30.
  int16_t zone_minutes = 0;
  // A zone of the tz database by name ("Europe/Paris"), or empty: then time_zone and
  // zone_minutes are its offset at the chart's instant, daylight saving included.
  ZoneName zone_name;
};

extern SetupValues setup_values;
// The settings block as ApplySetupValues last put it in force (at start-up, RUN, FILE READ),
// with the chart's time as the menu last took it (CaptureSetupValues): what the menu's values
// were before anything was typed since.
extern SetupValues setup_values_in_force;
// The start of two settings blocks (clock, or date and time) is the same; the start of one
// copied into the other.
bool SameStart(const SetupValues& a, const SetupValues& b);
void CopyStart(const SetupValues& from, SetupValues& to);

// ---------------------------------------------------------------------------------------------
// 2. Working settings (set by ApplySetupValues).
extern int16_t redraw_interval;                  // seconds
extern uint8_t clock_mode;                       // chart time follows the PC clock
extern double obs_year, obs_month, obs_day;      // calendar date of the chart
extern double obs_hour, obs_minute, obs_second;  // time of day of the chart, UT
extern int16_t time_zone;                        // hours
extern int16_t zone_minutes;                     // minutes beyond the hours, with their sign
extern std::string zone_name;                    // tz database name, or empty
extern uint8_t autorepeat;
extern double step_days, step_hours, step_minutes;
extern double latitude;   // radians, positive north
extern double longitude;  // radians, positive west of Greenwich
extern int16_t brightest_class;
extern int16_t dimmest_class;
extern double centre_altitude;  // radians
extern double centre_azimuth;   // radians, from south, positive towards west
extern double magnification;
extern int16_t screen_mode;  // 4, 6, 14, 15 or 16
extern int16_t ega_memory_k;
extern uint8_t scales_on;
extern int16_t scale_shade;      // 1 dark, 2 light
extern uint8_t no_star_colours;  // set by the setup key "no_star_colours"
extern uint8_t quit_requested;   // set by QUIT; ends the main cycle

// ---------------------------------------------------------------------------------------------
// 3. Chart time and sidereal time.
extern double julian_day;           // Julian day at 0 h UT of the chart date
extern double ut_hours;             // time of day, hours
extern double sidereal_time;        // Greenwich sidereal time, hours
extern double local_sidereal_time;  // hours, not reduced to 0..24

// ---------------------------------------------------------------------------------------------
// 4. Main-cycle variables.
// The states of the main cycle, in the classic program's numbering (main_state holds them).
enum MainState : uint8_t {
  kSetUpChart = 0,   // video mode, pages, chart time and sidereal time
  kRestart = 1,      // screen geometry again after the menu; the time restarts
  kShowStatus = 2,   // status line; turn to the hidden page and advance the time
  kDrawFrame = 3,    // horizon or scales
  kDrawMessier = 4,  // Messier objects (EGA screens)
  kDrawStars = 5,
  kDrawPlanets = 6,  // Earth's orbit, Sun, planets, asteroids
  kDrawMoon = 7,     // Moon, and when the next chart is due
  kWaitForDue = 8,   // until the next chart is due
  kSwapPages = 9,    // show the page just drawn (EGA screens)
  kIdle = 10,        // repeat off: the chart stays until a key
};
extern uint8_t main_state;  // a MainState
extern uint8_t restart_time;
extern int16_t draw_page;
extern int16_t visible_page;
extern int16_t clock_second_offset;
extern int16_t wait_minute, wait_second;

// ---------------------------------------------------------------------------------------------
// 5. Display geometry (the screen type table: pc/screen_types.h).
extern int16_t screen_width, screen_height;
extern long double pixel_aspect;  // 0.9200000000000728, 0.4600000000000364 or 0.75
extern int16_t chart_centre_x, chart_centre_y, chart_radius;
extern double sin_latitude, cos_latitude;
extern int16_t scale_colour;
extern int16_t disc_radius;
extern std::array<int16_t, 16> colour_map;

// ---------------------------------------------------------------------------------------------
// 6. Catalogue tables.
struct StarRecord {
  double ra = 0;         // radians
  double dec = 0;        // radians
  double magnitude = 0;  // visual magnitude as read
  int16_t colour = 0;    // logical colour of the symbol
  std::string name;      // at most 20 characters, as read
  int16_t order = 0;     // the star's place among the accepted lines of the file, 1..2000
  // The designations after the motion fields, as read, one blank between them: the Bayer and
  // Flamsteed designations with the constellation and the Hipparcos number, those the star
  // has ("alf_Ori 58_Ori HIP27989"); empty when the line gives none.
  std::string designations;
  // The catalogue place as a unit vector (x towards ra 0, z towards the north pole of the
  // catalogue's equator) and the star's space motion in units of its distance per Julian year
  // (zero when the line gives none); SetStarMotion (core/catalogues.h) fills both.
  double direction[3] = {};
  double motion[3] = {};
};

constexpr int kStarClasses = 6;
constexpr int kStarBlockSize = 2000;
constexpr int kMaxStarTotal = 2000;

// star_block[k] (k = 1..6) holds kStarBlockSize records once AllocateStarBlocks() has run;
// record i (1..class_count[k]) is star_block[k][i - 1].
extern std::array<std::vector<StarRecord>, kStarClasses + 1>& star_block;
extern std::array<int16_t, kStarClasses + 1> class_capacity;  // 30, 60, 200, 1000, 1500, 100
extern std::array<int16_t, kStarClasses + 1> class_count;
extern int16_t star_total;

struct MessierRecord {
  uint8_t present = 0;
  double ra = 0;
  double dec = 0;
  double direction[3] = {};  // unit vector of ra and dec, as for the stars
  // From the fields after the place, where the file gives them ("" and NaN where not): the
  // kind ("spiral galaxy"), visual magnitude, catalogue designation ("NGC 224") and name.
  std::string kind;
  double magnitude = std::numeric_limits<double>::quiet_NaN();
  std::string designation;
  std::string name;
};
constexpr int kMessierCount = 109;
extern std::array<MessierRecord, kMessierCount + 1> messier_table;  // 1..109

// The epoch that the star and Messier files state on their epoch line, as a Julian year (2000.0
// for J2000.0): their places are then mean places of that equator, equinox and epoch (of the
// ICRS for J2000.0), carried to each chart's instant by the precise sky. A file that states
// none (the flag 0) holds places of date, as the classic program took every catalogue.
extern uint8_t star_epoch_stated;
extern double star_epoch;
extern uint8_t messier_epoch_stated;
extern double messier_epoch;

// Each element is a cubic c[1] + c[2] T + c[3] T^2 + c[4] T^3; index 0 unused.
struct PlanetRecord {
  std::string name;               // at most 14 characters
  double mean_longitude[5] = {};  // radians
  double semi_major_axis = 0;     // AU
  double eccentricity[5] = {};
  double inclination[5] = {};           // radians
  double perihelion_argument[5] = {};   // radians
  double perihelion_longitude[5] = {};  // radians: argument + node
  double node_longitude[5] = {};        // radians
};
constexpr int kBodyCount = 9;  // 1 Sun, 2 Mercury ... 9 Pluto
extern std::array<PlanetRecord, kBodyCount + 1> planet_table;
// The name of body 1..kBodyCount ("Sun", "Mercury" ... "Pluto"); "" for another number.
const char* BodyName(int body);

struct AsteroidRecord {
  uint8_t present = 0;
  int16_t epoch_year = 0, epoch_month = 0, epoch_day = 0;
  double mean_anomaly = 0;         // radians, at the epoch
  double perihelion_argument = 0;  // radians
  double node_longitude = 0;       // radians
  double daily_motion = 0;         // radians per day
  double semi_major_axis = 0;      // AU
  double eccentricity = 0;
  double inclination = 0;  // radians
};
constexpr int kAsteroidCount = 10;
extern std::array<AsteroidRecord, kAsteroidCount + 1> asteroid_table;

// Gives each star class its block of kStarBlockSize records and its capacity, and sets the
// counts to 0. Start-up calls it once before the catalogues are read.
void AllocateStarBlocks();

// Sets the nine names of planet_table and clears every element (the state before loading).
void ResetCatalogueTables();

// ---------------------------------------------------------------------------------------------
// 7. Object being placed.
extern double object_ra;   // radians
extern double object_dec;  // radians
// 1 when object_ra and object_dec hold a position; the position routines set it to 0 for a
// body whose elements give none (an eccentricity of 1 or more, a non-finite value), and the
// chart then leaves that body out.
extern uint8_t object_valid;

// ---------------------------------------------------------------------------------------------
// 8. Saved display state.
extern uint8_t saved_video_mode;
extern int16_t saved_char_height;

// ---------------------------------------------------------------------------------------------
// 9. Astronomy results.
extern double earth_mean_longitude, earth_perihelion, earth_eccentricity;
extern double sun_distance, earth_longitude, mean_obliquity;
extern double eccentric_anomaly, true_anomaly;
extern double moon_phase;

// ---------------------------------------------------------------------------------------------
// 10. Chart scratch values.
extern double sin_object_dec, cos_object_dec, sin_hour_angle, cos_hour_angle;
extern double zenith_distance, object_azimuth, sin_zenith_distance, cos_zenith_distance;
extern double sun_ra, sun_dec;

// ---------------------------------------------------------------------------------------------
// 11. Command menu state.
extern uint8_t key_char;
extern uint8_t menu_bar;   // 0 closed, 1 main bar, 2..9 the sub-bars
extern uint8_t main_item;  // 0..10
extern uint8_t sub_item;
extern uint8_t menu_closed;
extern int16_t entry_value;
extern double entry_real;
extern std::string entry_name;  // at most 80 characters
extern uint8_t entry_made;
extern uint8_t entry_point;
extern int16_t entry_tenths;
extern uint8_t entry_positive;
extern uint8_t file_read_mode;  // 1 READ, 0 SAVE
// Set when the user sets the time in the menu (NOW/SET, a field of the TIME bar, a named setup
// read); a start moment from the command line is then saved at QUIT.
extern uint8_t time_set_in_menu;
constexpr int kMaxNames = 100;
// name_table[1..100]: names of 12 characters; name_order[1..100]: indexes into name_table.
// Both are allocated by InitMenu.
extern std::vector<std::string> name_table;
extern std::vector<int16_t> name_order;
extern int16_t name_count;
extern int16_t list_next;
extern int16_t list_depth;
extern int16_t list_row;
extern int16_t list_column;
extern std::string file_mask;

// ---------------------------------------------------------------------------------------------
// 12. The precise sky and the chart's instant (astro/time_scales.h sets the instant).
// 1 (the default): every body at the chart's own instant from full theories, the catalogues
// carried to that instant; 0 (--classic): the DOS program's computations, bit for bit. Not
// kept in the setup file.
extern uint8_t precise_sky;
// 1 (--classic): the classic program's habits as well: the PC clock is the computer's local
// time (the setup's zone is subtracted from it as the DOS program did), a first start has the
// classic defaults, and QUIT saves only what RUN has put in force. Not kept in the setup file.
extern uint8_t classic_program;
// 1 on a first start (settings/first_start.h): the bottom row says "ESC: menu" under each chart
// until the first key.
extern uint8_t menu_hint;
extern double instant_ut_jd;  // Julian date of the chart instant, UT (UT1 taken as UT)
extern double delta_t;        // TT - UT, seconds (50 on the classic path)
extern double instant_tt_jd;  // Julian date of the chart instant, TT
// Precise path only (left as they were on the classic one): IAU 2000A nutation in longitude
// and obliquity, the mean obliquity of the ecliptic of date (IAU 2006) and the true obliquity,
// radians; sidereal_time then holds the Greenwich apparent sidereal time (IAU 2006/2000A).
extern double nutation_longitude, nutation_obliquity;
extern double mean_obliquity_of_date, true_obliquity;
// Set once per chart by PrepareEarth (astro/precise_sky.h) on the precise path: the Earth's
// heliocentric position (AU) and velocity (AU per day), rectangular, mean ecliptic and equinox
// of date; and the rotation from the J2000 ecliptic to the mean ecliptic of date.
extern std::array<double, 3> earth_position, earth_velocity;
extern std::array<std::array<double, 3>, 3> ecliptic_j2000_to_date;

// ---------------------------------------------------------------------------------------------
// 13. Start-up values: the one table of what the variables above hold when the program starts
// (the classic program's start-up values, and for what it did not have, this program's own).
// Their definitions are initialised from it, and every reset takes its values from it:
// ResetProgramState, the setup file's defaults (SetDefaultSetup), the star blocks'
// capacities (AllocateStarBlocks) and the menu's (InitMenu, ResetEntry). A variable that is
// not named here starts at zero or empty; the working settings start at what ApplySetupValues
// makes of the settings block's defaults.
struct StartupValues {
  SetupValues setup;  // the defaults of the settings block
  uint8_t no_star_colours = 0;
  uint8_t quit_requested = 0;
  uint8_t restart_time = 1;
  // The display geometry before the first chart: the default screen type's pixels and aspect.
  int16_t screen_width = FindScreenType(setup.screen_type)->width;
  int16_t screen_height = FindScreenType(setup.screen_type)->height;
  long double pixel_aspect = FindScreenType(setup.screen_type)->pixel_aspect;
  double sin_latitude = 0, cos_latitude = 1;
  // Records that each star block holds, by magnitude class 1..6 (index 0 unused).
  std::array<int16_t, kStarClasses + 1> class_capacity = {0, 30, 60, 200, 1000, 1500, 100};
  uint8_t object_valid = 1;
  uint8_t saved_video_mode = 3;    // the colour text mode
  int16_t saved_char_height = 16;  // the 8 x 16 font
  uint8_t precise_sky = 1;
  uint8_t menu_bar = 0;
  uint8_t menu_closed = 1;
  int16_t entry_value = 0;
  double entry_real = 0;
  uint8_t entry_made = 0;
  uint8_t entry_point = 0;
  int16_t entry_tenths = 0;
  uint8_t entry_positive = 1;
  uint8_t file_read_mode = 1;  // READ
  int16_t list_next = 1;
  int16_t list_depth = 1;
  int16_t list_row = 2;
};

inline constexpr StartupValues kStartup{};

// ---------------------------------------------------------------------------------------------
// Copies the settings block into the working settings: whole numbers to doubles, degrees to
// radians, latitude and longitude by the sign rule (degrees below 0, or degrees 0 with a minus
// sign on the minutes or seconds, give a negative angle).
void ApplySetupValues();

// The working settings that ApplySetupValues sets, kept to be put back: QUIT asks what RUN
// would have saved without putting it in force. Every variable ApplySetupValues sets is here.
struct WorkingSettings {
  int16_t redraw_interval;
  uint8_t clock_mode;
  double obs_year, obs_month, obs_day, obs_hour, obs_minute, obs_second;
  int16_t time_zone, zone_minutes;
  std::string zone_name;
  uint8_t autorepeat;
  double step_days, step_hours, step_minutes;
  double latitude, longitude, centre_altitude, centre_azimuth, magnification;
  int16_t brightest_class, dimmest_class, screen_mode, ega_memory_k;
  uint8_t scales_on;
  int16_t scale_shade;
};
WorkingSettings TakeWorkingSettings();
// Puts them back, and the PC clock's zone with them.
void PutBackWorkingSettings(const WorkingSettings& settings);

// The zone of the working settings in minutes east of Greenwich (time_zone and zone_minutes).
int ZoneTotalMinutes();
// Splits minutes east into whole hours and the minutes beyond, both with the zone's sign.
void SplitZoneMinutes(int total, int16_t& hours, int16_t& minutes);
// The chart's instant as seconds since 1970-01-01 00:00 UT: the clock's now in clock mode, else
// the chart's date and time (universal time).
int64_t ChartInstantSeconds();
// For a named zone: its offset at the chart's instant into time_zone and zone_minutes (and the
// settings block's); then the PC clock's zone from the working settings (the computer's own
// zone for the classic program).
void UpdateZone();

// Puts every variable of this header back to its start-up value (star blocks released).
void ResetProgramState();

}  // namespace zq
