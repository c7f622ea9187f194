// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual PC's clock: the computer's universal time, or a fake clock that tests and
// scripted runs set and advance, shown as the local time of the PC's zone.
//
// Everything above the virtual PC reads time through GetDate, GetTime, MillisecondsToNextSecond
// and SteadyMilliseconds, which ask the clock in use (SetClock). A host with a clock of its own
// implements Clock; the default is SystemClock. SetFakeClock installs the built-in fake clock,
// which moves only when AdvanceFakeClock (or a wait of the program) moves it.
//
// The DOS program read a PC clock that its user had set to local time and subtracted the zone
// typed in its setup. Here the clock gives universal time and GetDate and GetTime add the PC's
// zone (SetClockZone): the setup's zone, so that the program's own subtraction gives the
// universal time of now whatever zone the computer is in; or, for the classic program, the
// computer's own zone (SetClockZoneToSystem). Until a zone is set it is 0.
#pragma once

#include <cstdint>

#include "pc/time_zone.h"

namespace zq {

class Clock {
 public:
  virtual ~Clock() = default;
  // Universal time as milliseconds since 1970-01-01 00:00:00 UT.
  virtual int64_t UniversalMilliseconds() = 0;
  // Milliseconds since a fixed moment; never runs back (holds and timeouts).
  virtual int64_t SteadyMilliseconds() = 0;
  // Lets the time pass: a real clock sleeps, a fake one moves on.
  virtual void Sleep(int64_t milliseconds) = 0;
};

// The computer's clock.
class SystemClock : public Clock {
 public:
  int64_t UniversalMilliseconds() override;
  int64_t SteadyMilliseconds() override;
  void Sleep(int64_t milliseconds) override;
};

// The clock in use; nullptr puts the computer's clock back.
void SetClock(Clock* clock);
Clock& CurrentClock();

// The zone that GetDate and GetTime add to the clock's universal time: a fixed offset, or a
// named zone whose offset is looked up at each reading (daylight saving included).
void SetClockZone(const TimeZone& zone);
// The computer's own zone, as its clock shows local time (the classic program's PC clock).
void SetClockZoneToSystem();
// The offset in minutes that the last reading of GetDate or GetTime added.
int LastClockZoneMinutes();
// The PC's local time: the clock's universal time plus the zone, milliseconds since
// 1970-01-01 00:00:00 of the local calendar.
int64_t PcLocalMilliseconds();

void GetDate(int16_t& year, int16_t& month, int16_t& day, int16_t& day_of_week);
void GetTime(int16_t& hour, int16_t& minute, int16_t& second, int16_t& hundredths);
// Milliseconds until the clock's next whole second (1..1000).
int MillisecondsToNextSecond();
// The steady count of the clock in use.
int64_t SteadyMilliseconds();

// Days from 1970-01-01 to a date of the Gregorian calendar (negative before it).
int64_t DaysFromCivil(int64_t year, int month, int day);
// Seconds from 1970-01-01 00:00 to a date and time of the Gregorian calendar.
int64_t CivilSeconds(int64_t year, int month, int day, int hour, int minute, int second);

// Switches to the fake clock, set to the given universal date and time (what GetDate and
// GetTime read while the zone is 0).
void SetFakeClock(int year, int month, int day, int hour, int minute, int second);
// The same for an instant in milliseconds since 1970-01-01 00:00:00 UT.
void SetFakeClockMilliseconds(int64_t universal_ms);
// Moves the fake clock forward by the given milliseconds (no effect on any other clock).
void AdvanceFakeClock(int64_t milliseconds);
void UseRealClock();
bool FakeClockInUse();

}  // namespace zq
