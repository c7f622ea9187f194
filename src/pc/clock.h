// The virtual PC's clock: the computer's local time, or a fake clock that tests and scripted
// runs set and advance.
//
// Everything above the virtual PC reads time through GetDate, GetTime, MillisecondsToNextSecond
// and SteadyMilliseconds, which ask the clock in use (SetClock). A host with a clock of its own
// implements Clock; the default is SystemClock. SetFakeClock installs the built-in fake clock,
// which moves only when AdvanceFakeClock (or a wait of the program) moves it.
#pragma once

#include <cstdint>

namespace zq {

class Clock {
 public:
  virtual ~Clock() = default;
  // The local date and time as milliseconds since 1970-01-01 00:00:00 of the local calendar.
  virtual int64_t LocalMilliseconds() = 0;
  // Milliseconds since a fixed moment; never runs back (holds and timeouts).
  virtual int64_t SteadyMilliseconds() = 0;
  // Lets the time pass: a real clock sleeps, a fake one moves on.
  virtual void Sleep(int64_t milliseconds) = 0;
};

// The computer's clock: local time as the system's time zone gives it.
class SystemClock : public Clock {
 public:
  int64_t LocalMilliseconds() override;
  int64_t SteadyMilliseconds() override;
  void Sleep(int64_t milliseconds) override;
};

// The clock in use; nullptr puts the computer's clock back.
void SetClock(Clock* clock);
Clock& CurrentClock();

void GetDate(int16_t& year, int16_t& month, int16_t& day, int16_t& day_of_week);
void GetTime(int16_t& hour, int16_t& minute, int16_t& second, int16_t& hundredths);
// Milliseconds until the clock's next whole second (1..1000).
int MillisecondsToNextSecond();
// The steady count of the clock in use.
int64_t SteadyMilliseconds();

// Switches to the fake clock, set to the given local date and time.
void SetFakeClock(int year, int month, int day, int hour, int minute, int second);
// Moves the fake clock forward by the given milliseconds (no effect on any other clock).
void AdvanceFakeClock(int64_t milliseconds);
void UseRealClock();
bool FakeClockInUse();

}  // namespace zq
