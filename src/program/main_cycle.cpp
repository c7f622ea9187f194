// SPDX-License-Identifier: GPL-3.0-or-later
// The main cycle: one step of the chart per pass, the keyboard looked at after every pass.
//
// A chart is computed and drawn in a fixed order of states (set up, frame, Messier objects,
// stars, Sun and planets, Moon), followed by the status line and a wait on the PC clock until
// the next chart is due. On the EGA screens the next chart is drawn on the hidden page and the
// pages are swapped when it is due; on the CGA screens the chart is redrawn from scratch.
//
// Behaviour on this machine:
// - The wait never spins: between two clock reads the page is shown and the host sleeps until
//   the next clock second or a key. With an interval of 0 (or less) each chart is shown and
//   followed by a wait of one display frame.
// - A chart is due once the clock has reached its due time (seconds within the hour, modulo
//   3600), so a second the clock skipped never holds the chart back for an hour, and every
//   interval from 0 to 999 seconds works.
// - The window shows the page only where the program waits (or right after a page swap), so a
//   half-drawn chart is never seen.
// - Times of day are carried fully into hours and days, whatever the size of the step.
// - A shutdown request (window closed, signal, script used up) ends the cycle as QUIT does.
// - The chart date stays within the calendar of astro/calendar_range.h: a time that would leave
//   it is held at the edge, the status says so on a third row, and the repeat stops there
//   until the chart is started again.
#include "program/main_cycle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

#include "astro/calendar.h"
#include "astro/calendar_range.h"
#include "astro/precise_sky.h"
#include "astro/sun.h"
#include "astro/time_scales.h"
#include "chart/bodies.h"
#include "chart/found_mark.h"
#include "chart/frame.h"
#include "chart/moon_disc.h"
#include "chart/projection.h"
#include "chart/sky_extras.h"
#include "chart/stars.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "menu/key_input.h"
#include "pc/clock.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/screen_types.h"
#include "pc/video.h"
#include "program/almanac_rows.h"
#include "program/chart_keys.h"
#include "program/find_centre.h"
#include "program/find_key.h"
#include "program/menu_hint.h"

namespace zq {

namespace {

// The chart being drawn or shown had its time held at an edge of the calendar.
bool held_at_calendar_edge = false;

// The four carries in their fixed order, each repeated until its unit is in range. For a time
// that is at most one unit out of range this is exactly one correction of each.
void NormaliseChartTime() {
  while (obs_minute >= 60) {
    obs_minute -= 60;
    obs_hour += 1;
  }
  while (obs_minute < 0) {
    obs_minute += 60;
    obs_hour -= 1;
  }
  while (obs_hour < 0) {
    obs_hour += 24;
    julian_day -= 1;
  }
  while (obs_hour >= 24) {
    obs_hour -= 24;
    julian_day += 1;
  }
}

// The chart time brought into range, its sidereal times, and on to the frame.
void FinishChartTime() {
  NormaliseChartTime();
  held_at_calendar_edge = ClampChartTime(julian_day, obs_hour, obs_minute, obs_second);
  ComputeSiderealTimes();
  CentreOnRequestedObject();
  main_state = kDrawFrame;
}

void StepChartTime() {
  julian_day += step_days;
  obs_minute += step_minutes;
  obs_hour += step_hours;
}

// A named zone takes the offset it has at the clock reading just made (daylight saving): the
// offset that reading added, or for the classic program's clock (the computer's local time) the
// zone's own at that instant.
void FollowClockZone() {
  if (zone_name.empty()) return;
  if (classic_program == 1) {
    UpdateZone();
  } else {
    SplitZoneMinutes(LastClockZoneMinutes(), time_zone, zone_minutes);
  }
}

void ReadPcClock(int16_t& year, int16_t& month, int16_t& day, int16_t& hour, int16_t& minute,
                 int16_t& second) {
  int16_t day_of_week = 0, hundredths = 0;
  GetDate(year, month, day, day_of_week);
  GetTime(hour, minute, second, hundredths);
  FollowClockZone();
}

// Clock mode at a restart: the chart time is the PC clock less the time zone (its minutes
// beyond the hours included).
void TakeChartTimeFromClock() {
  int16_t year, month, day, hour, minute, second;
  ReadPcClock(year, month, day, hour, minute, second);
  obs_year = year;
  obs_month = month;
  obs_day = day;
  obs_hour = hour - time_zone;
  obs_minute = minute - zone_minutes;
  obs_second = second;
  julian_day = JulianDay(obs_year, obs_month, obs_day);
}

// Clock mode on the EGA screens: the hidden chart is computed for the moment it will be
// shown, the clock plus the interval plus the time the first chart took to draw.
void TakeChartTimeAhead() {
  int16_t year, month, day, hour, minute, second;
  ReadPcClock(year, month, day, hour, minute, second);
  obs_year = year;
  obs_month = month;
  obs_day = day;
  obs_hour = hour;
  obs_minute = minute;
  obs_second = second;
  julian_day = JulianDay(obs_year, obs_month, obs_day);
  obs_hour -= time_zone;
  obs_minute -= zone_minutes;
  obs_second += redraw_interval + clock_second_offset;
  const double x = obs_second / 60;
  obs_minute += std::trunc(x);
  obs_second = Frac(x) * 60;
}

int SecondOfHour(int minute, int second) {
  return minute * 60 + second;
}

// Due once the clock has reached wait_minute:wait_second. Seen from the clock, the due time
// lies 0..interval seconds ahead while the chart waits; any other distance means it has been
// reached or passed (also after the clock has been set back).
bool ChartDue(int minute, int second) {
  const int interval = std::max<int>(redraw_interval, 0);
  int ahead = (SecondOfHour(wait_minute, wait_second) - SecondOfHour(minute, second)) % 3600;
  if (ahead < 0) ahead += 3600;
  return ahead == 0 || ahead > interval;
}

uint64_t presented_generation = ~uint64_t{0};

// Shows the page being shown when it has changed since it was last shown from here.
void ShowPage() {
  const uint64_t generation = DisplayGeneration();
  if (generation == presented_generation) return;
  presented_generation = generation;
  PresentDisplay();
}

// Waits for a key, the host's input or the next clock second.
void WaitBriefly() {
  ShowPage();
  WaitForInput(MillisecondsToNextSecond());
}

void SetUpChart() {
  SetVideoMode(screen_mode);
  if (screen_mode == 4) SetColourPalette(1, 1);
  draw_page = 0;
  visible_page = 0;
  if (clock_mode == 1) {
    TakeChartTimeFromClock();
  } else if (restart_time == 1) {
    julian_day = JulianDay(obs_year, obs_month, obs_day);
  } else {
    StepChartTime();
  }
  FinishChartTime();
}

void ShowStatusAndPrepareNext() {
  WriteStatusLine();
  if (autorepeat == 0 || held_at_calendar_edge) {
    main_state = kIdle;
    return;
  }
  // The shown page now holds a finished chart and its status.
  ShowPage();
  draw_page = 1 - draw_page;
  if (clock_mode == 1) {
    TakeChartTimeAhead();
  } else {
    StepChartTime();
  }
  FinishChartTime();
}

void DrawMoonAndFixDueTime() {
  DrawMoon();
  FinishChartAnnotations();
  DrawFoundMark();
  if (!IsEgaScreen(screen_mode)) WriteStatusLine();
  int16_t hour, minute, second, hundredths;
  GetTime(hour, minute, second, hundredths);
  if (restart_time == 1 && IsEgaScreen(screen_mode)) {
    int offset = (minute - zone_minutes - static_cast<int>(std::nearbyint(obs_minute))) * 60 +
                 second - static_cast<int>(std::nearbyint(obs_second));
    offset %= 3600;
    if (offset < 0) offset += 3600;
    clock_second_offset = static_cast<int16_t>(offset);
    main_state = kShowStatus;
  } else {
    // Carried fully, so that intervals of a minute and more give a time the clock shows.
    int due = SecondOfHour(minute, second) + std::max<int>(redraw_interval, 0);
    wait_second = static_cast<int16_t>(due % 60);
    wait_minute = static_cast<int16_t>((due / 60) % 60);
    main_state = kWaitForDue;
  }
  restart_time = 0;
}

void WaitForDueTime() {
  int16_t hour, minute, second, hundredths;
  GetTime(hour, minute, second, hundredths);
  if (ChartDue(minute, second)) {
    // With no interval the chart is due at once: it is shown and the host gets one display
    // frame, so the charts follow each other at the display's pace and keys come in between.
    if (redraw_interval <= 0) {
      ShowPage();
      WaitForInput(kDisplayFrameMs);
    }
    main_state = IsEgaScreen(screen_mode) ? kSwapPages
                 : held_at_calendar_edge  ? kIdle
                                          : kSetUpChart;
    return;
  }
  WaitBriefly();
}

void SwapPages() {
  ScrollWindowUp(0, 0, 79, 24, 0);
  SetActivePage(draw_page);
  visible_page = draw_page;
  main_state = kShowStatus;
}

}  // namespace

void ComputeSiderealTimes() {
  ut_hours = (obs_second / 60 + obs_minute) / 60 + obs_hour;
  sidereal_time = SiderealTime(julian_day, ut_hours);
  local_sidereal_time = sidereal_time - longitude * 12 / std::numbers::pi;
  ComputeChartInstant();
}

void WriteStatusLine() {
  SetCursorPosition(0, 0, draw_page);
  CalendarDate(julian_day, obs_year, obs_month, obs_day);
  auto whole = [](double v) { return static_cast<long>(std::nearbyint(v)); };
  char text[64];
  std::snprintf(text, sizeof text, "%2ld %2ld %4ld\n%2ld %2ld %2ld UT\n", whole(obs_day),
                whole(obs_month), whole(obs_year), whole(obs_hour), whole(obs_minute),
                whole(obs_second));
  WriteStandardOutput(text);
  if (held_at_calendar_edge) WriteStandardOutput("calendar ends\n");
  WriteMenuHint();
}

void MainCyclePass() {
  switch (main_state) {
    case kSetUpChart:
      SetUpChart();
      break;
    case kRestart:
      SetScreenGeometry();
      restart_time = 1;
      main_state = kSetUpChart;
      break;
    case kShowStatus:
      ShowStatusAndPrepareNext();
      break;
    case kDrawFrame:
      if (scales_on == 1) {
        DrawScales();
      } else {
        DrawHorizon();
      }
      StartChartExtras();
      main_state = kDrawMessier;
      break;
    case kDrawMessier:
      if (IsEgaScreen(screen_mode)) DrawMessierObjects();
      main_state = kDrawStars;
      break;
    case kDrawStars:
      DrawStars();
      main_state = kDrawPlanets;
      break;
    case kDrawPlanets:
      PrepareEarth();
      DrawPlanets();
      DrawAsteroids();
      main_state = kDrawMoon;
      break;
    case kDrawMoon:
      DrawMoonAndFixDueTime();
      break;
    case kWaitForDue:
      WaitForDueTime();
      break;
    case kSwapPages:
      SwapPages();
      break;
    case kIdle:
      WaitBriefly();
      break;
    default:
      main_state = kRestart;
      break;
  }
}

void RunMainCycle() {
  presented_generation = ~uint64_t{0};
  do {
    MainCyclePass();
    if (ShutdownRequested()) {
      quit_requested = 1;
      break;
    }
    if (KeyAvailable()) {
      menu_hint = 0;
      // The keys and clicks of the chart's own (the extras, naming an object) are taken here.
      if (HandleChartKey()) continue;
      // A: the day's almanac on the text rows until ESC; then the chart is drawn again.
      if (TakeAlmanacKey()) {
        if (ShutdownRequested()) quit_requested = 1;
        main_state = kRestart;
        continue;
      }
      // F: the find line; the chart then starts again.
      if (HandleFindKey()) {
        if (ShutdownRequested()) quit_requested = 1;
        continue;
      }
      MenuKeyLoop();
      if (ShutdownRequested()) quit_requested = 1;
      main_state = kRestart;
    }
  } while (quit_requested != 1);
}

void DrawFirstChart() {
  main_state = kSetUpChart;
  restart_time = 1;
  do {
    MainCyclePass();
  } while (main_state != kShowStatus && main_state != kWaitForDue);
  // On the EGA screens the first chart stays on the shown page with its status, as the
  // cycle's next pass would write it, but without turning to the hidden page.
  if (main_state == kShowStatus) WriteStatusLine();
}

}  // namespace zq
