// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/clock.h"

#include <chrono>
#include <thread>

namespace zq {

namespace {

// Turns a replaceable clock's universal time into the PC's local date and time of day.
// PcLocalMilliseconds reads current_clock, adds the offset of the chosen zone and remembers that
// offset; GetDate, GetTime and MillisecondsToNextSecond split the sum with floor division, so
// instants before 1970 work too. The civil date functions convert between calendar dates and day
// counts, and SetFakeClock uses them to set the fake clock.
int64_t DaysFromCivilDate(int64_t y, int m, int d) {
  // Years run from March, so a leap day comes last and January and February count to the year
  // before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 2000-03-01 is day 0 of era 5, so the result is 5 * 146097 - 719468 = 11017.
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivilDate. Day 0 becomes 719468: era 4, year 369 of it, day 306 from 1
// March, month index 10, which gives 1970-01-01.
void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

// Rounds down where C++ division cuts toward zero: -1 over 1000 gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Universal time as milliseconds since 1970-01-01 00:00:00 UT, and a steady count that moves
// with it, so a hold on the fake clock ends as the clock moves on; setting the time again does
// not move the steady count back.
class FakeClock : public Clock {
 public:
  int64_t UniversalMilliseconds() override { return ms; }
  int64_t SteadyMilliseconds() override { return steady; }
  void Sleep(int64_t milliseconds) override {
    // Zero and negative waits are dropped, so the steady count cannot run back.
    if (milliseconds <= 0) return;
    ms += milliseconds;
    steady += milliseconds;
  }
  int64_t ms = 0;
  int64_t steady = 0;
};

SystemClock computer_clock;
FakeClock fake_clock;
Clock* current_clock = &computer_clock;

bool zone_is_system = false;
TimeZone clock_zone;
int last_zone_minutes = 0;

}  // namespace

int64_t SystemClock::UniversalMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::SteadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::Sleep(int64_t milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SetClock(Clock* clock) {
  // Only the pointer is kept, so the caller's clock must outlive its use here.
  current_clock = clock != nullptr ? clock : &computer_clock;
}

Clock& CurrentClock() {
  return *current_clock;
}

void SetClockZone(const TimeZone& zone) {
  zone_is_system = false;
  clock_zone = zone;
}

void SetClockZoneToSystem() {
  zone_is_system = true;
}

int LastClockZoneMinutes() {
  return last_zone_minutes;
}

int64_t PcLocalMilliseconds() {
  const int64_t ut = current_clock->UniversalMilliseconds();
  // The zone is looked up at the universal second, since its offset can depend on the instant.
  const int64_t seconds = FloorDiv(ut, 1000);
  last_zone_minutes =
      zone_is_system ? SystemZoneOffsetMinutes(seconds) : ZoneOffsetMinutes(clock_zone, seconds);
  return ut + int64_t{last_zone_minutes} * 60000;
}

void GetDate(int16_t& year, int16_t& month, int16_t& day, int16_t& day_of_week) {
  const int64_t days = FloorDiv(PcLocalMilliseconds(), 86400000);
  int64_t y;
  int m, d;
  CivilFromDays(days, y, m, d);
  year = static_cast<int16_t>(y);
  month = static_cast<int16_t>(m);
  day = static_cast<int16_t>(d);
  // 1970-01-01 was a Thursday (4).
  day_of_week = static_cast<int16_t>(((days % 7) + 7 + 4) % 7);
}

void GetTime(int16_t& hour, int16_t& minute, int16_t& second, int16_t& hundredths) {
  const int64_t now = PcLocalMilliseconds();
  // One millisecond before 1970 leaves 86399999 here, which reads as 23:59:59.99.
  const int64_t in_day = now - FloorDiv(now, 86400000) * 86400000;
  hour = static_cast<int16_t>(in_day / 3600000);
  minute = static_cast<int16_t>(in_day / 60000 % 60);
  second = static_cast<int16_t>(in_day / 1000 % 60);
  hundredths = static_cast<int16_t>(in_day / 10 % 100);
}

int MillisecondsToNextSecond() {
  const int64_t now = PcLocalMilliseconds();
  // On an exact second the remainder is 0 and the result 1000, so the wait is never 0.
  return static_cast<int>(1000 - (now - FloorDiv(now, 1000) * 1000));
}

int64_t SteadyMilliseconds() {
  return current_clock->SteadyMilliseconds();
}

int64_t DaysFromCivil(int64_t year, int month, int day) {
  return DaysFromCivilDate(year, month, day);
}

int64_t CivilSeconds(int64_t year, int month, int day, int hour, int minute, int second) {
  return ((DaysFromCivilDate(year, month, day) * 24 + hour) * 60 + minute) * 60 + second;
}

void SetFakeClock(int year, int month, int day, int hour, int minute, int second) {
  SetFakeClockMilliseconds(CivilSeconds(year, month, day, hour, minute, second) * 1000);
}

void SetFakeClockMilliseconds(int64_t universal_ms) {
  current_clock = &fake_clock;
  fake_clock.ms = universal_ms;
}

void AdvanceFakeClock(int64_t milliseconds) {
  // Moves the fake clock's own counts even while another clock is in use.
  fake_clock.Sleep(milliseconds);
}

void UseRealClock() {
  current_clock = &computer_clock;
}

bool FakeClockInUse() {
  return current_clock == &fake_clock;
}

}  // namespace zq
