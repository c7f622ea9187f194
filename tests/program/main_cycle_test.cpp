// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/main_cycle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/precise_sky.h"
#include "astro/time_scales.h"
#include "chart/projection.h"
#include "core/program_state.h"
#include "pc/clock.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/video.h"
#include "test_state.h"

namespace zq {
namespace {

// A front-end that advances the fake clock while the program waits and notes what the program
// was doing whenever it presented the display or waited.
class RecordingHost : public Host {
 public:
  void Present() override {
    present_states.push_back(main_state);
    present_pages.push_back(ShownPage());
    present_draw_pages.push_back(draw_page);
  }
  void Pump() override {}
  void Wait(int max_ms) override {
    wait_states.push_back(main_state);
    wait_lengths.push_back(max_ms);
    AdvanceFakeClock(max_ms);
    if (on_wait) on_wait(static_cast<int>(wait_states.size()));
  }

  std::vector<int> present_states, present_pages, present_draw_pages;
  std::vector<int> wait_states, wait_lengths;
  std::function<void(int)> on_wait;
};

std::string RowText(int page, int row, int length) {
  std::string text;
  for (int column = 0; column < length; ++column) {
    const uint8_t c = ReadTextCell(page, row, column).character;
    text += c == 0 ? ' ' : static_cast<char>(c);
  }
  return text;
}

// Local clock time in seconds since midnight.
int ClockSeconds() {
  int16_t hour, minute, second, hundredths;
  GetTime(hour, minute, second, hundredths);
  return (hour * 60 + minute) * 60 + second;
}

class MainCycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_state::ResetProgramAndPc();
    precise_sky = 0;  // the classic program's sidereal time
    ResetCatalogueTables();
    AllocateStarBlocks();
    SetHost(&host_);
    SetFakeClock(1987, 6, 1, 12, 0, 0);
  }
  void TearDown() override {
    SetHost(nullptr);
    UseRealClock();
    ClearKeys();
    ClearShutdownRequest();
  }

  void UseScreen(int mode) {
    screen_mode = static_cast<int16_t>(mode);
    SetScreenGeometry();
  }

  void UseFixedTime(int year, int month, int day, int hour, int minute, int second) {
    clock_mode = 0;
    obs_year = year;
    obs_month = month;
    obs_day = day;
    obs_hour = hour;
    obs_minute = minute;
    obs_second = second;
  }

  // Runs passes until main_state is `state` (after at least one pass); returns the states
  // the passes started from.
  std::vector<int> RunUntil(int state, int limit = 10000) {
    std::vector<int> seen;
    do {
      seen.push_back(main_state);
      MainCyclePass();
    } while (main_state != state && static_cast<int>(seen.size()) < limit);
    return seen;
  }

  // The states passed through, with repeated states shown once.
  static std::vector<int> Collapsed(const std::vector<int>& states) {
    std::vector<int> out;
    for (int s : states)
      if (out.empty() || out.back() != s) out.push_back(s);
    return out;
  }

  RecordingHost host_;
};

TEST_F(MainCycleTest, StatusLineShowsDateAndUniversalTimeRightAligned) {
  struct Case {
    double year, month, day, hour, minute, second;
    const char* line1;
    const char* line2;
  };
  const Case cases[] = {
      {1987, 6, 1, 12, 0, 0, " 1  6 1987", "12  0  0 UT"},
      {1988, 12, 31, 23, 59, 59, "31 12 1988", "23 59 59 UT"},
      // Halves go to the even neighbour.
      {2000, 1, 1, 0, 0, 2.5, " 1  1 2000", " 0  0  2 UT"},
      {2000, 1, 1, 0, 7, 3.5, " 1  1 2000", " 0  7  4 UT"},
  };
  UseScreen(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line2);
    SetVideoMode(6);
    julian_day = JulianDay(c.year, c.month, c.day);
    obs_year = obs_month = obs_day = 0;
    obs_hour = c.hour;
    obs_minute = c.minute;
    obs_second = c.second;
    WriteStatusLine();
    EXPECT_EQ(RowText(0, 0, 11), std::string(c.line1) + " ");
    EXPECT_EQ(RowText(0, 1, 12), std::string(c.line2) + " ");
    // The date is brought up to date from julian_day.
    EXPECT_EQ(obs_year, c.year);
    EXPECT_EQ(obs_month, c.month);
    EXPECT_EQ(obs_day, c.day);
  }
}

TEST_F(MainCycleTest, ClockModeSubtractsTheZoneAcrossMidnight) {
  SetFakeClock(1988, 3, 2, 1, 30, 0);
  UseScreen(6);
  time_zone = 2;
  clock_mode = 1;
  RunUntil(8);
  EXPECT_EQ(obs_hour, 23);
  EXPECT_EQ(obs_minute, 30);
  EXPECT_EQ(obs_second, 0);
  EXPECT_EQ(julian_day, JulianDay(1988, 3, 2) - 1);
  EXPECT_NEAR(ut_hours, 23.5, 1e-12);
  EXPECT_NEAR(sidereal_time, SiderealTime(julian_day, 23.5), 1e-12);
  EXPECT_EQ(RowText(0, 0, 10), " 1  3 1988");
  EXPECT_EQ(RowText(0, 1, 11), "23 30  0 UT");
}

// The PC clock shows universal time in the setup's zone, and the cycle takes the zone off
// again, minutes included: the chart is the clock's instant, on the CGA screens and on the EGA
// screens' charts drawn ahead.
TEST_F(MainCycleTest, ZonesWithMinutesGiveTheClocksInstant) {
  struct Case {
    int hours, minutes;
    const char* name;
  };
  const Case cases[] = {
      {0, 0, ""}, {5, 30, ""}, {-3, -30, ""}, {12, 45, ""}, {0, 0, "Asia/Kathmandu"}};
  for (const Case& c : cases) {
    for (int screen : {6, 16}) {
      SCOPED_TRACE(std::to_string(c.hours) + ":" + std::to_string(c.minutes) + " " + c.name +
                   " screen " + std::to_string(screen));
      // 2026-06-01 00:10:00 UT: a zone west of Greenwich is still on the day before.
      SetFakeClock(2026, 6, 1, 0, 10, 0);
      setup_values.start_now = 1;
      setup_values.time_zone = static_cast<int16_t>(c.hours);
      setup_values.zone_minutes = static_cast<int16_t>(c.minutes);
      setup_values.zone_name = c.name;
      setup_values.interval = 5;
      ApplySetupValues();
      if (*c.name != '\0') {
        EXPECT_EQ(time_zone, 5);
        EXPECT_EQ(zone_minutes, 45);
      }
      UseScreen(screen);
      restart_time = 1;
      main_state = 0;
      RunUntil(3);
      EXPECT_EQ(julian_day, JulianDay(2026, 6, 1));
      EXPECT_NEAR(ut_hours, 10 / 60.0, 1e-12);
      if (screen != 16) continue;
      // The next chart, drawn ahead once the first is finished (two seconds on), is for the
      // moment it is shown: the interval and the drawing's two seconds later still.
      RunUntil(7);
      AdvanceFakeClock(2000);
      MainCyclePass();
      EXPECT_EQ(clock_second_offset, 2);
      MainCyclePass();
      EXPECT_NEAR(ut_hours * 3600, 10 * 60 + 2 + 5 + 2, 1e-6);
    }
  }
}

// On the precise sky the chart's instant is set with the chart time, and the Sun of the chart
// (which the Moon's lit side faces) is the precise Sun of that instant.
TEST_F(MainCycleTest, PreciseSkyComputesTheChartAtItsInstant) {
  precise_sky = 1;
  UseScreen(16);
  UseFixedTime(2026, 12, 22, 20, 30, 0);
  RunUntil(4);
  EXPECT_NEAR(instant_ut_jd, JulianDay(2026, 12, 22) + 20.5 / 24, 1e-9);
  EXPECT_NEAR((instant_tt_jd - instant_ut_jd) * 86400, DeltaT(DecimalYear(instant_ut_jd)), 1e-3);
  EXPECT_NE(sidereal_time, SiderealTime(julian_day, ut_hours));  // the apparent one
  EXPECT_NEAR(sidereal_time, SiderealTime(julian_day, ut_hours), 1.0 / 3600);
  RunUntil(7);
  const double chart_sun_ra = sun_ra, chart_sun_dec = sun_dec;
  PrecisePlanetPosition(1);
  EXPECT_EQ(chart_sun_ra, object_ra);
  EXPECT_EQ(chart_sun_dec, object_dec);
}

TEST_F(MainCycleTest, LocalSiderealTimeUsesTheLongitudeWestPositive) {
  UseScreen(6);
  UseFixedTime(1987, 6, 1, 12, 0, 0);
  longitude = std::numbers::pi / 4;  // 45 degrees west: 3 hours
  RunUntil(3);
  EXPECT_NEAR(local_sidereal_time, sidereal_time - 3.0, 1e-12);
}

TEST_F(MainCycleTest, CgaSequenceRedrawsWhenTheIntervalHasPassed) {
  UseScreen(6);
  redraw_interval = 2;
  const std::vector<int> first = RunUntil(8);
  EXPECT_EQ(first, (std::vector<int>{0, 3, 4, 5, 6, 7}));
  const int drawn_at = ClockSeconds();
  const std::vector<int> waiting = RunUntil(0);
  EXPECT_EQ(Collapsed(waiting), std::vector<int>{8});
  EXPECT_EQ(ClockSeconds() - drawn_at, 2);
  EXPECT_EQ(draw_page, 0);
  EXPECT_EQ(visible_page, 0);
  EXPECT_EQ(RunUntil(8), (std::vector<int>{0, 3, 4, 5, 6, 7}));
}

TEST_F(MainCycleTest, StepModeAdvancesAcrossMidnight) {
  UseScreen(6);
  UseFixedTime(1987, 6, 1, 23, 59, 30);
  RunUntil(8);
  const double first_day = julian_day;
  EXPECT_EQ(RowText(0, 1, 11), "23 59 30 UT");
  RunUntil(0);
  RunUntil(8);
  EXPECT_EQ(julian_day, first_day + 1);
  EXPECT_EQ(obs_hour, 0);
  EXPECT_EQ(obs_minute, 0);
  EXPECT_EQ(obs_second, 30);
  EXPECT_EQ(RowText(0, 0, 10), " 2  6 1987");
  EXPECT_EQ(RowText(0, 1, 11), " 0  0 30 UT");
}

TEST_F(MainCycleTest, CgaRedrawsEachIntervalEvenWithRepeatOff) {
  UseScreen(4);
  UseFixedTime(1987, 6, 1, 12, 0, 0);
  autorepeat = 0;
  redraw_interval = 3;
  RunUntil(8);
  for (int chart = 1; chart <= 3; ++chart) {
    const int start = ClockSeconds();
    RunUntil(0);
    EXPECT_EQ(ClockSeconds() - start, 3);
    RunUntil(8);
    EXPECT_EQ(obs_minute, chart);
  }
}

TEST_F(MainCycleTest, StepsCarryFullyIntoHoursAndDays) {
  struct Case {
    double days, hours, minutes;
    int day, hour, minute;
  };
  // From 1 June 1987 12:00:00.
  const Case cases[] = {
      {0, 0, 1, 1, 12, 1},   {0, 0, 60, 1, 13, 0},   {0, 0, 150, 1, 14, 30},
      {0, 0, 720, 2, 0, 0},  {0, 24, 0, 2, 12, 0},   {0, 49, 0, 3, 13, 0},
      {1, 0, 0, 2, 12, 0},   {0, 0, -1, 1, 11, 59},  {0, 0, -725, 31, 23, 55},
      {0, -36, 0, 31, 0, 0}, {2, 23, 59, 4, 11, 59}, {0, 0, 2880, 3, 12, 0},
  };
  UseScreen(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.days << " d " << c.hours << " h " << c.minutes << " m");
    UseFixedTime(1987, 6, 1, 12, 0, 0);
    julian_day = JulianDay(1987, 6, 1);
    step_days = c.days;
    step_hours = c.hours;
    step_minutes = c.minutes;
    restart_time = 0;
    main_state = 0;
    MainCyclePass();
    EXPECT_EQ(obs_hour, c.hour);
    EXPECT_EQ(obs_minute, c.minute);
    EXPECT_EQ(obs_second, 0);
    double year, month, day;
    CalendarDate(julian_day, year, month, day);
    EXPECT_EQ(day, c.day);
    EXPECT_EQ(month, c.day == 31 ? 5 : 6);
    EXPECT_NEAR(ut_hours, c.hour + c.minute / 60.0, 1e-12);
  }
}

// A repeat step that would take the date beyond the calendar holds it at the edge, says so on
// the status rows and stops the repeat there (the date stays, no further chart is drawn).
TEST_F(MainCycleTest, ARepeatStopsAtTheEdgeOfTheCalendar) {
  struct Case {
    int screen;
    int start_year;
    double days, hours, minutes;
    const char* date;
    const char* time;
  };
  const Case cases[] = {
      {6, 1987, -32768, 0, 0, " 1  1 -4712", " 0  0  0 UT"},
      {16, 1987, -32768, -23, -59, " 1  1 -4712", " 0  0  0 UT"},
      {4, 9990, 32767, 0, 0, "31 12 9999 ", "23 59 59 UT"},
      {16, 9999, 0, 23, 59, "31 12 9999 ", "23 59 59 UT"},
      // A date typed in the menu beyond the calendar: the first chart already stands at the edge.
      {6, -9999, 0, 0, 1, " 1  1 -4712", " 0  0  0 UT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen << " from " << c.start_year << " by " << c.days);
    UseScreen(c.screen);
    UseFixedTime(c.start_year, 12, 30, 12, 0, 0);
    autorepeat = 1;
    redraw_interval = 0;
    step_days = c.days;
    step_hours = c.hours;
    step_minutes = c.minutes;
    main_state = kSetUpChart;
    restart_time = 1;
    RunUntil(kIdle, 200000);
    ASSERT_EQ(main_state, kIdle);
    const double held = julian_day;
    EXPECT_EQ(held, c.start_year < 9999 && c.days <= 0 ? JulianDay(-4712, 1, 1)
                                                       : JulianDay(9999, 12, 31));
    EXPECT_EQ(RowText(visible_page, 0, 11), c.date);
    EXPECT_EQ(RowText(visible_page, 1, 11), c.time);
    EXPECT_EQ(RowText(visible_page, 2, 13), "calendar ends");
    for (int pass = 0; pass < 50; ++pass) MainCyclePass();
    EXPECT_EQ(main_state, kIdle);
    EXPECT_EQ(julian_day, held);
  }
  // Started again within the calendar, the chart is an ordinary one.
  UseScreen(6);
  UseFixedTime(1987, 6, 1, 12, 0, 0);
  main_state = kSetUpChart;
  restart_time = 1;
  RunUntil(kWaitForDue);
  EXPECT_EQ(RowText(0, 2, 13), std::string(13, ' '));
}

TEST_F(MainCycleTest, TheChartIsDueAfterEveryIntervalTheMenuAccepts) {
  const int intervals[] = {0, 1, 7, 59, 60, 61, 600, 999};
  UseScreen(6);
  for (int interval : intervals) {
    SCOPED_TRACE(interval);
    // Close to the end of the hour so that long intervals cross it.
    SetFakeClock(1987, 6, 1, 12, 58, 30);
    UseFixedTime(1987, 6, 1, 12, 0, 0);
    redraw_interval = static_cast<int16_t>(interval);
    restart_time = 1;
    main_state = 0;
    RunUntil(8);
    const int64_t drawn_at = CurrentClock().UniversalMilliseconds();
    RunUntil(0, 20000);
    EXPECT_EQ(main_state, 0);
    // No interval: one frame of a 60 Hz display (17 ms) between two charts.
    EXPECT_EQ(CurrentClock().UniversalMilliseconds() - drawn_at,
              interval == 0 ? 17 : interval * 1000LL);
  }
}

TEST_F(MainCycleTest, AMissedSecondDoesNotHoldTheChartBack) {
  UseScreen(6);
  redraw_interval = 2;
  RunUntil(8);
  // The clock jumps over the due second between two reads.
  AdvanceFakeClock(3500);
  MainCyclePass();
  EXPECT_EQ(main_state, 0);
}

TEST_F(MainCycleTest, AClockSetBackMakesTheChartDue) {
  UseScreen(6);
  redraw_interval = 5;
  SetFakeClock(1987, 6, 1, 12, 30, 0);
  RunUntil(8);
  SetFakeClock(1987, 6, 1, 12, 29, 50);
  MainCyclePass();
  EXPECT_EQ(main_state, 0);
}

TEST_F(MainCycleTest, WaitingSleepsBetweenClockReads) {
  UseScreen(6);
  redraw_interval = 3;
  RunUntil(8);
  AdvanceFakeClock(250);
  RunUntil(0);
  ASSERT_FALSE(host_.wait_lengths.empty());
  // Each wait lasts to the next whole second, where the clock is read again, and no longer:
  // the rest of the second the chart was drawn in, then whole seconds until the chart is due.
  EXPECT_EQ(host_.wait_lengths.front(), 750);
  for (size_t i = 1; i < host_.wait_lengths.size(); ++i) EXPECT_EQ(host_.wait_lengths[i], 1000);
  EXPECT_EQ(host_.wait_lengths.size(), 3u);
}

TEST_F(MainCycleTest, CgaPresentsOnlyFinishedCharts) {
  UseScreen(6);
  redraw_interval = 1;
  for (int chart = 0; chart < 3; ++chart) {
    RunUntil(8);
    RunUntil(0);
  }
  ASSERT_FALSE(host_.present_states.empty());
  for (int state : host_.present_states) EXPECT_EQ(state, 8);
}

TEST_F(MainCycleTest, EgaClockModeComputesEachChartForTheMomentItIsShown) {
  SetFakeClock(1987, 6, 1, 12, 0, 0);
  UseScreen(16);
  clock_mode = 1;
  time_zone = 1;
  redraw_interval = 5;
  // The first chart takes three seconds to draw.
  EXPECT_EQ(RunUntil(7), (std::vector<int>{0, 3, 4, 5, 6}));
  AdvanceFakeClock(3000);
  MainCyclePass();
  EXPECT_EQ(main_state, 2);
  EXPECT_EQ(clock_second_offset, 3);
  EXPECT_EQ(draw_page, 0);
  EXPECT_EQ(ShownPage(), 0);

  for (int chart = 0; chart < 3; ++chart) {
    SCOPED_TRACE(chart);
    MainCyclePass();  // status on the shown page, the other page becomes the draw page
    EXPECT_EQ(main_state, 3);
    EXPECT_EQ(draw_page, 1 - ShownPage());
    const double chart_ut = ut_hours;
    // Each chart takes as long as the first one.
    RunUntil(7);
    AdvanceFakeClock(3000);
    MainCyclePass();
    EXPECT_EQ(main_state, 8);
    RunUntil(9);
    // When the chart is shown, the clock less the zone is the chart's time.
    EXPECT_NEAR(ClockSeconds() / 3600.0 - 1.0, chart_ut, 1e-9);
    const int hidden = draw_page;
    MainCyclePass();
    EXPECT_EQ(main_state, 2);
    EXPECT_EQ(ShownPage(), hidden);
    EXPECT_EQ(visible_page, hidden);
  }
}

TEST_F(MainCycleTest, EgaStepModeSwapsPagesAndWritesTheStatusOnTheShownPage) {
  UseScreen(14);
  UseFixedTime(1987, 6, 1, 12, 0, 0);
  redraw_interval = 1;
  const std::vector<int> states = RunUntil(10000, 200);
  const std::vector<int> expected = {0, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7,
                                     8, 9, 2, 3, 4, 5, 6, 7, 8, 9, 2, 3};
  std::vector<int> collapsed = Collapsed(states);
  collapsed.resize(expected.size());
  EXPECT_EQ(collapsed, expected);

  // A fresh run, checked at the swap.
  ResetVideo();
  UseFixedTime(1987, 6, 1, 12, 0, 0);
  restart_time = 1;
  main_state = 0;
  RunUntil(2);
  MainCyclePass();
  EXPECT_EQ(RowText(0, 1, 11), "12  0  0 UT");
  RunUntil(9);
  EXPECT_EQ(draw_page, 1);
  EXPECT_EQ(ShownPage(), 0);
  MainCyclePass();  // swap: the old chart is cleared, the new page shown
  EXPECT_EQ(ShownPage(), 1);
  EXPECT_EQ(RowText(0, 1, 11), std::string(11, ' '));
  MainCyclePass();
  EXPECT_EQ(RowText(1, 1, 11), "12  1  0 UT");
  EXPECT_EQ(draw_page, 0);
  // Only finished pages were presented: at the wait, or once the status stood on the shown
  // page before drawing turned to the hidden one.
  for (size_t i = 0; i < host_.present_states.size(); ++i) {
    const int state = host_.present_states[i];
    EXPECT_TRUE(state == 8 || state == 2) << state;
    if (state == 2) {
      EXPECT_EQ(host_.present_draw_pages[i], host_.present_pages[i]);
    }
  }
}

TEST_F(MainCycleTest, EgaWithRepeatOffIdlesAfterTheFirstChart) {
  UseScreen(16);
  UseFixedTime(1987, 6, 1, 12, 0, 0);
  autorepeat = 0;
  EXPECT_EQ(RunUntil(10), (std::vector<int>{0, 3, 4, 5, 6, 7, 2}));
  EXPECT_EQ(RowText(0, 1, 11), "12  0  0 UT");
  const double day = julian_day;
  for (int i = 0; i < 50; ++i) MainCyclePass();
  EXPECT_EQ(main_state, 10);
  EXPECT_EQ(draw_page, 0);
  EXPECT_EQ(julian_day, day);
  EXPECT_EQ(obs_minute, 0);
  EXPECT_FALSE(host_.wait_states.empty());
}

TEST_F(MainCycleTest, RestartTakesTheGeometryAndTheTimeAsTheyStand) {
  UseScreen(6);
  UseFixedTime(1987, 6, 1, 12, 0, 0);
  RunUntil(8);
  RunUntil(0);
  screen_mode = 16;
  obs_minute = 30;
  main_state = 1;
  MainCyclePass();
  EXPECT_EQ(main_state, 0);
  EXPECT_EQ(restart_time, 1);
  EXPECT_EQ(screen_height, 350);
  MainCyclePass();
  EXPECT_EQ(CurrentVideoMode(), 16);
  EXPECT_EQ(obs_minute, 30);
  EXPECT_EQ(obs_hour, 12);
}

// A key arriving while the chart waits or idles opens the menu at once; the letter is read
// and ignored there, and the chart starts again. The script then asks the program to end.
TEST_F(MainCycleTest, AKeyWhileWaitingOrIdlingOpensTheMenu) {
  struct Case {
    int mode;
    uint8_t repeat;
    int waiting_state;
    int minute_after;  // the EGA repeat steps before each hidden chart
  };
  const Case cases[] = {{6, 1, 8, 0}, {16, 1, 8, 2}, {16, 0, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ResetVideo();
    ClearShutdownRequest();
    host_ = RecordingHost{};
    UseScreen(c.mode);
    UseFixedTime(1987, 6, 1, 12, 0, 0);
    autorepeat = c.repeat;
    redraw_interval = 30;
    main_state = 0;
    restart_time = 1;
    quit_requested = 0;
    host_.on_wait = [](int count) {
      if (count == 1) PushKey(KeyForCharacter('x'));
      if (count == 2) RequestShutdown();
    };
    RunMainCycle();
    ASSERT_EQ(host_.wait_states.size(), 2u);
    EXPECT_EQ(host_.wait_states[0], c.waiting_state);
    EXPECT_EQ(host_.wait_states[1], c.waiting_state);
    // The key was taken, and the restart began from the time as it stood.
    EXPECT_FALSE(KeyAvailable());
    EXPECT_EQ(obs_minute, c.minute_after);
    EXPECT_EQ(quit_requested, 1);
  }
}

TEST_F(MainCycleTest, AShutdownRequestEndsTheCycleAsQuitDoes) {
  UseScreen(6);
  RequestShutdown();
  main_state = 0;
  RunMainCycle();
  EXPECT_EQ(quit_requested, 1);
  EXPECT_EQ(main_state, 3);
}

TEST_F(MainCycleTest, FirstChartStandsOnTheShownPageWithoutReadingKeys) {
  struct Case {
    int mode;
    int state_after;
  };
  const Case cases[] = {{4, 8}, {6, 8}, {14, 2}, {15, 2}, {16, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ResetVideo();
    ClearKeys();
    UseScreen(c.mode);
    UseFixedTime(1987, 6, 1, 12, 0, 0);
    PushKey(KeyForCharacter(27));
    main_state = 5;
    restart_time = 0;
    DrawFirstChart();
    EXPECT_EQ(main_state, c.state_after);
    EXPECT_EQ(CurrentVideoMode(), c.mode);
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_EQ(draw_page, 0);
    EXPECT_EQ(RowText(0, 0, 10), " 1  6 1987");
    EXPECT_EQ(RowText(0, 1, 11), "12  0  0 UT");
    EXPECT_TRUE(KeyAvailable());
  }
}

}  // namespace
}  // namespace zq
