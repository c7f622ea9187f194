// The virtual PC's clock: the computer's local time, or a fake clock that tests and scripted
// runs set and advance.
#pragma once

#include <cstdint>

namespace zq {

void GetDate(int16_t& year, int16_t& month, int16_t& day, int16_t& day_of_week);
void GetTime(int16_t& hour, int16_t& minute, int16_t& second, int16_t& hundredths);

// Switches to the fake clock, set to the given local date and time.
void SetFakeClock(int year, int month, int day, int hour, int minute, int second);
// Moves the fake clock forward by the given milliseconds (no effect on the real clock).
void AdvanceFakeClock(int64_t milliseconds);
void UseRealClock();
bool FakeClockInUse();
// Milliseconds until the clock's next whole second (1..1000).
int MillisecondsToNextSecond();

}  // namespace zq
