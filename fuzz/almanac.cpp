// SPDX-License-Identifier: GPL-3.0-or-later
// The almanac for any place, zone and days of the precise sky's years, the zone's clocks
// possibly changing within a day: every day runs from its midnight to the next, every event
// lies in the day that lists it, a body's rises and sets alternate from day to day (none
// doubled), its transits come about a day apart, a body neither rising nor setting says up or
// down, twilights begin and end within their day, and the quarters and seasons come in order
// within the span.
#include "astro/almanac.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "core/program_state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zq;
  fuzz::Choices choices(data, size);
  ResetProgramState();
  const AlmanacPlace place{choices.Real(-90, 90), choices.Real(-180, 180)};
  const int year = choices.Integer(-3999, 3999);
  const int month = choices.Integer(1, 12);
  const int day = choices.Integer(1, 28);
  const int days = choices.Integer(1, 4);
  const int zone = choices.Integer(-720, 840);
  // A second offset from an instant in the span on, as a zone with daylight saving has.
  const int after = zone + choices.Integer(-120, 120);
  const double change_at = choices.Real(0, days);
  const bool changes = choices.Flag();
  double first_midnight = 0;
  const Almanac almanac = ComputeAlmanac(place, year, month, day, days, [&](double ut) {
    if (first_midnight == 0) first_midnight = ut;
    return changes && ut >= first_midnight + change_at ? after : zone;
  });
  ZQ_FUZZ_CHECK(almanac.days.size() == static_cast<std::size_t>(days));
  std::map<int16_t, std::vector<std::pair<double, bool>>> crossings;  // body: time, rising
  std::map<int16_t, std::vector<double>> transits;
  for (std::size_t k = 0; k < almanac.days.size(); ++k) {
    const AlmanacDay& d = almanac.days[k];
    ZQ_FUZZ_CHECK(d.end > d.start + 0.4 && d.end < d.start + 1.6);
    if (k > 0) ZQ_FUZZ_CHECK(d.start == almanac.days[k - 1].end);
    auto in_day = [&](double t) { return t >= d.start && t < d.end; };
    for (const BodyDay& b : d.bodies) {
      ZQ_FUZZ_CHECK(b.available);
      for (double t : b.rises) {
        ZQ_FUZZ_CHECK(in_day(t));
        crossings[b.body].push_back({t, true});
      }
      for (double t : b.sets) {
        ZQ_FUZZ_CHECK(in_day(t));
        crossings[b.body].push_back({t, false});
      }
      for (double t : b.transits) {
        ZQ_FUZZ_CHECK(in_day(t));
        transits[b.body].push_back(t);
      }
      ZQ_FUZZ_CHECK((b.all_day != AllDay::kNo) == (b.rises.empty() && b.sets.empty()));
      ZQ_FUZZ_CHECK(b.transits.empty() == std::isnan(b.transit_altitude));
      if (!b.transits.empty()) ZQ_FUZZ_CHECK(std::fabs(b.transit_altitude) <= 90);
      if (b.body == 10) ZQ_FUZZ_CHECK(b.illuminated >= 0 && b.illuminated <= 1);
    }
    for (const Twilight* t : {&d.civil, &d.nautical, &d.astronomical}) {
      if (t->begin) ZQ_FUZZ_CHECK(in_day(*t->begin));
      if (t->end) ZQ_FUZZ_CHECK(in_day(*t->end));
    }
  }
  for (auto& [body, list] : crossings) {
    std::sort(list.begin(), list.end());
    for (std::size_t i = 1; i < list.size(); ++i)
      ZQ_FUZZ_CHECK(list[i].second != list[i - 1].second);
  }
  for (auto& [body, list] : transits) {
    std::sort(list.begin(), list.end());
    for (std::size_t i = 1; i < list.size(); ++i) ZQ_FUZZ_CHECK(list[i] - list[i - 1] > 0.9);
  }
  for (std::size_t i = 0; i < almanac.events.size(); ++i) {
    const double t = almanac.events[i].time;
    ZQ_FUZZ_CHECK(t >= almanac.days.front().start && t < almanac.days.back().end);
    if (i > 0) ZQ_FUZZ_CHECK(t > almanac.events[i - 1].time);
  }
  return 0;
}
