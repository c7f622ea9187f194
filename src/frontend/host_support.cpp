// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/host_support.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/numeric.h"
#include "core/program_state.h"
#include "pc/clock.h"
#include "pc/screen_types.h"
#include "pc/time_zone.h"
#include "settings/first_start.h"
#include "settings/setup_file.h"

namespace zq {

RenderedPage ScaleTo4By3(const RenderedPage& page) {
  RenderedPage out;
  out.width = kAspectWidth;
  out.height = kAspectHeight;
  out.rgb.assign(static_cast<size_t>(out.width) * out.height, 0);
  if (page.width <= 0 || page.height <= 0) return out;
  std::vector<int> columns(static_cast<size_t>(out.width));
  for (int x = 0; x < out.width; ++x)
    columns[static_cast<size_t>(x)] = NearestSource(x, page.width, out.width);
  int last_sy = -1;
  for (int y = 0; y < out.height; ++y) {
    const int sy = NearestSource(y, page.height, out.height);
    uint32_t* line = &out.rgb[static_cast<size_t>(y) * out.width];
    if (sy == last_sy) {
      // A source row shown again: a copy of the row above.
      std::copy(line - out.width, line, line);
      continue;
    }
    last_sy = sy;
    const uint32_t* source = &page.rgb[static_cast<size_t>(sy) * page.width];
    for (int x = 0; x < out.width; ++x) line[x] = source[columns[static_cast<size_t>(x)]];
  }
  return out;
}

namespace {

// Pixels of the bilinear reduction are found in 16.16 fixed point; the weights keep 7 bits.
constexpr int kWeightBits = 7;
constexpr int kWeightOne = 1 << kWeightBits;

// A tap of one page pixel only.
ScaleTap Single(int index) {
  return ScaleTap{index, index, 0};
}

// A tap between two page pixels, folded to one pixel when the weight leaves the other out.
ScaleTap Blend(int first, int second, int weight) {
  if (weight == 0 || first == second) return Single(first);
  if (weight == kWeightOne) return Single(second);
  return ScaleTap{first, second, weight};
}

// One axis of the whole-number picture: `count` page pixels of `scale` window pixels each from
// window pixel `start` on.
std::vector<ScaleTap> BlockAxis(int window_size, int start, int count, int scale) {
  std::vector<ScaleTap> taps(static_cast<size_t>(window_size));
  for (int i = 0; i < count * scale; ++i)
    if (start + i >= 0 && start + i < window_size)
      taps[static_cast<size_t>(start + i)] = Single(i / scale);
  return taps;
}

// One axis of the reduced picture: the page's `count` pixels enlarged `scale` times (nearest)
// and reduced to `size` window pixels from `start` on. Window pixel i samples the enlarged
// line at the source position of its centre; a centre before the first pixel centre or beyond
// the last but one holds the edge pixel.
std::vector<ScaleTap> ReducedAxis(int window_size, int start, int size, int count, int scale) {
  std::vector<ScaleTap> taps(static_cast<size_t>(window_size));
  const int enlarged = count * scale;
  const int64_t step = (int64_t{enlarged} << 16) / size;
  // The first centre, step / 2 rounded to the nearest, less half a pixel.
  const int64_t first = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
  for (int i = 0; i < size; ++i) {
    const int64_t position = first + i * step;
    ScaleTap tap;
    if (position < 0) {
      tap = Single(0);
    } else {
      const int64_t index = position >> 16;
      if (index > enlarged - 2) {
        tap = Single(count - 1);
      } else {
        const int weight = static_cast<int>((position >> (16 - kWeightBits)) & (kWeightOne - 1));
        tap = Blend(static_cast<int>(index) / scale, static_cast<int>(index + 1) / scale, weight);
      }
    }
    if (start + i >= 0 && start + i < window_size) taps[static_cast<size_t>(start + i)] = tap;
  }
  return taps;
}

// Pixels are 0xRRGGBB. Red and blue are worked on side by side in one word, green on its own;
// each channel of a weighted pair stays below 2^15, so the lanes never run into each other.
constexpr uint32_t kRedBlue = 0xFF00FF, kGreen = 0x00FF00;

// Two pixels weighted (128 - weight) and weight, cut back to a whole pixel.
uint32_t MixPair(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t rest = kWeightOne - weight;
  const uint32_t rb = ((a & kRedBlue) * rest + (b & kRedBlue) * weight) >> kWeightBits;
  const uint32_t g = ((a & kGreen) * rest + (b & kGreen) * weight) >> kWeightBits;
  return (rb & kRedBlue) | (g & kGreen);
}

// Four pixels weighted down the rows first, then across, as one sum cut to a whole number.
uint32_t MixFour(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t column_weight,
                 uint32_t row_weight) {
  const uint32_t row_rest = kWeightOne - row_weight, column_rest = kWeightOne - column_weight;
  uint32_t pixel = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t left = ((a >> shift) & 0xFF) * row_rest + ((c >> shift) & 0xFF) * row_weight;
    const uint32_t right = ((b >> shift) & 0xFF) * row_rest + ((d >> shift) & 0xFF) * row_weight;
    pixel |= ((left * column_rest + right * column_weight) >> (2 * kWeightBits)) << shift;
  }
  return pixel;
}

}  // namespace

bool PagePixelAt(const WindowPicturePlan& plan, int x, int y, int& column, int& row) {
  if (x < 0 || y < 0 || x >= static_cast<int>(plan.columns.size()) ||
      y >= static_cast<int>(plan.rows.size()))
    return false;
  const ScaleTap& c = plan.columns[static_cast<size_t>(x)];
  const ScaleTap& r = plan.rows[static_cast<size_t>(y)];
  if (c.first < 0 || r.first < 0) return false;
  column = c.weight >= 64 ? c.second : c.first;
  row = r.weight >= 64 ? r.second : r.first;
  return true;
}

WindowPicturePlan PlanWindowPicture(int window_width, int window_height, int page_width,
                                    int page_height) {
  WindowPicturePlan plan;
  plan.window_width = std::max(window_width, 0);
  plan.window_height = std::max(window_height, 0);
  plan.page_width = page_width;
  plan.page_height = page_height;
  plan.columns.assign(static_cast<size_t>(plan.window_width), ScaleTap{});
  plan.rows.assign(static_cast<size_t>(plan.window_height), ScaleTap{});
  if (page_width <= 0 || page_height <= 0) return plan;
  // The 4:3 area: as large as fits, centred.
  int area_w = plan.window_width, area_h = plan.window_width * 3 / 4;
  if (area_h > plan.window_height) {
    area_h = plan.window_height;
    area_w = plan.window_height * 4 / 3;
  }
  const int area_x = (plan.window_width - area_w) / 2, area_y = (plan.window_height - area_h) / 2;
  if (area_w <= 0 || area_h <= 0) return plan;
  int best_sx = 0, best_sy = 0;
  for (int sx = 1; sx * page_width <= area_w; ++sx)
    for (int sy = 1; sy * page_height <= area_h; ++sy) {
      const double aspect = static_cast<double>(sx * page_width) / (sy * page_height);
      if (std::fabs(aspect / (4.0 / 3.0) - 1.0) <= 0.05 && sx * sy > best_sx * best_sy) {
        best_sx = sx;
        best_sy = sy;
      }
    }
  if (best_sx > 0 && best_sx * page_width * 10 >= area_w * 9) {
    plan.columns = BlockAxis(plan.window_width, (plan.window_width - best_sx * page_width) / 2,
                             page_width, best_sx);
    plan.rows = BlockAxis(plan.window_height, (plan.window_height - best_sy * page_height) / 2,
                          page_height, best_sy);
  } else {
    const int ix = std::max(1, (area_w + page_width - 1) / page_width);
    const int iy = std::max(1, (area_h + page_height - 1) / page_height);
    plan.columns = ReducedAxis(plan.window_width, area_x, area_w, page_width, ix);
    plan.rows = ReducedAxis(plan.window_height, area_y, area_h, page_height, iy);
  }
  // The taps run forward, so both ends move forward with the page column.
  plan.reach_first.assign(static_cast<size_t>(page_width), plan.window_width);
  plan.reach_last.assign(static_cast<size_t>(page_width), -1);
  int x = 0;
  for (int c = 0; c < page_width; ++c) {
    while (x < plan.window_width && plan.columns[static_cast<size_t>(x)].second < c) ++x;
    plan.reach_first[static_cast<size_t>(c)] = x;
  }
  x = plan.window_width - 1;
  for (int c = page_width - 1; c >= 0; --c) {
    while (x >= 0 && (plan.columns[static_cast<size_t>(x)].first < 0 ||
                      plan.columns[static_cast<size_t>(x)].first > c))
      --x;
    plan.reach_last[static_cast<size_t>(c)] = x;
  }
  return plan;
}

namespace {

// Window pixels between spans drawn, at most this many, are drawn with them.
constexpr int kSpanGap = 12;

using Span = ColumnSpan;

// The runs of pixels of a page row that are not black, or (with `before`) that differ from
// those of `before`.
void PixelRuns(const uint32_t* row, const uint32_t* before, int width, std::vector<Span>& runs) {
  runs.clear();
  auto lit = [&](int c) { return before ? row[c] != before[c] : row[c] != 0; };
  for (int c = 0; c < width;) {
    if (before) {
      // Eight pixels at a time while they are the same, then four.
      while (c + 8 <= width) {
        uint32_t differ = 0;
        for (int k = 0; k < 8; ++k) differ |= row[c + k] ^ before[c + k];
        if (differ != 0) break;
        c += 8;
      }
      while (c + 4 <= width && row[c] == before[c] && row[c + 1] == before[c + 1] &&
             row[c + 2] == before[c + 2] && row[c + 3] == before[c + 3])
        c += 4;
    } else {
      while (c + 4 <= width && (row[c] | row[c + 1] | row[c + 2] | row[c + 3]) == 0) c += 4;
    }
    while (c < width && !lit(c)) ++c;
    if (c == width) break;
    const int first = c;
    while (c < width && lit(c)) ++c;
    runs.push_back(Span{first, c - 1});
  }
}

// The page rows last looked at and their runs; window rows take page rows in order.
struct RunCache {
  int row[2] = {-1, -1};
  std::vector<Span> runs[2];
  const std::vector<Span>& Of(const uint32_t* page, const uint32_t* before, int width,
                              int page_row) {
    for (int i = 0; i < 2; ++i)
      if (row[i] == page_row) return runs[i];
    const int slot = row[0] < row[1] ? 0 : 1;
    row[slot] = page_row;
    const size_t at = static_cast<size_t>(page_row) * static_cast<size_t>(width);
    PixelRuns(page + at, before ? before + at : nullptr, width, runs[slot]);
    return runs[slot];
  }
};

}  // namespace

void ColourChangedPixels(const uint8_t* now, uint8_t* before, size_t width,
                         const std::array<uint32_t, 256>& colours, uint32_t* row,
                         std::vector<ColumnSpan>* changed) {
  size_t x = 0;
  int run_first = 0, run_last = -2;  // the run of changed columns being found
  while (x < width) {
    // Eight values at a time where they are the same.
    uint64_t a = 0, b = 0;
    if (x + 8 <= width) {
      std::memcpy(&a, now + x, 8);
      std::memcpy(&b, before + x, 8);
      if (a == b) {
        x += 8;
        continue;
      }
    }
    const size_t end = std::min(width, x + 8);
    for (; x < end; ++x) {
      if (now[x] == before[x]) continue;
      row[x] = colours[now[x]];
      before[x] = now[x];
      if (!changed) continue;
      // The run goes on, or a new one starts.
      const int column = static_cast<int>(x);
      if (run_last == column - 1) {
        run_last = column;
      } else {
        if (run_last >= 0) changed->push_back(ColumnSpan{run_first, run_last});
        run_first = run_last = column;
      }
    }
  }
  if (changed && run_last >= 0) changed->push_back(ColumnSpan{run_first, run_last});
}

namespace {

// DrawWindowRows, the page rows' runs to draw given by `runs_of` (the changed pixels' where
// `over`, else those that are not black).
template <typename RunsOf>
void DrawRows(const WindowPicturePlan& plan, const uint32_t* page, int first_row, int end_row,
              uint32_t* out, size_t out_pitch, bool over, RunsOf runs_of) {
  const auto width = static_cast<size_t>(plan.page_width);
  const auto window_width = static_cast<size_t>(plan.window_width);
  first_row = std::max(first_row, 0);
  end_row = std::min(end_row, plan.window_height);
  std::vector<Span> spans, merged;
  bool merged_above = false;  // `merged` holds the spans drawn in the row above
  for (int y = first_row; y < end_row; ++y) {
    uint32_t* line = out + static_cast<size_t>(y) * out_pitch;
    const ScaleTap& row = plan.rows[static_cast<size_t>(y)];
    if (y > first_row) {
      // A window row of the same page rows and weight as the one above is a copy of it (drawn
      // over, of the spans drawn there: the rest of both rows was alike already).
      const ScaleTap& above = plan.rows[static_cast<size_t>(y - 1)];
      if (above.first == row.first && above.second == row.second && above.weight == row.weight) {
        const uint32_t* from = line - out_pitch;
        if (!over)
          std::copy(from, from + window_width, line);
        else if (merged_above)
          for (const Span& span : merged)
            std::copy(from + span.first, from + span.last + 1, line + span.first);
        continue;
      }
    }
    merged_above = false;
    if (row.first < 0) {
      if (!over) std::fill(line, line + window_width, 0u);
      continue;
    }
    spans.clear();
    for (const int page_row : {row.first, row.second}) {
      for (const Span& run : runs_of(page_row))
        spans.push_back(Span{plan.reach_first[static_cast<size_t>(run.first)],
                             plan.reach_last[static_cast<size_t>(run.last)]});
      if (row.first == row.second) break;
    }
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.first < b.first; });
    merged.clear();
    for (const Span& span : spans) {
      if (span.first > span.last) continue;
      // Spans a few pixels apart are drawn as one (the pixels between come out as they are).
      if (!merged.empty() && span.first <= merged.back().last + kSpanGap)
        merged.back().last = std::max(merged.back().last, span.last);
      else
        merged.push_back(span);
    }
    merged_above = true;
    const uint32_t* top = page + static_cast<size_t>(row.first) * width;
    const uint32_t* bottom = page + static_cast<size_t>(row.second) * width;
    const auto row_weight = static_cast<uint32_t>(row.weight);
    // Black, but where a page pixel that is not black reaches (a window pixel whose four page
    // pixels are black is black); or as it was, but where a changed page pixel reaches.
    size_t black_from = 0;
    for (const Span& span : merged) {
      const auto x0 = static_cast<size_t>(span.first), x1 = static_cast<size_t>(span.last) + 1;
      if (!over) std::fill(line + black_from, line + x0, 0u);
      black_from = x1;
      if (row.first == row.second) {
        for (size_t x = x0; x < x1; ++x) {
          const ScaleTap& column = plan.columns[x];
          const uint32_t a = top[column.first], b = top[column.second];
          line[x] = a == b ? a : MixPair(a, b, static_cast<uint32_t>(column.weight));
        }
        continue;
      }
      for (size_t x = x0; x < x1; ++x) {
        const ScaleTap& column = plan.columns[x];
        const uint32_t a = top[column.first], b = top[column.second];
        const uint32_t c = bottom[column.first], d = bottom[column.second];
        if (a == b && c == d)
          line[x] = a == c ? a : MixPair(a, c, row_weight);
        else
          line[x] = MixFour(a, b, c, d, static_cast<uint32_t>(column.weight), row_weight);
      }
    }
    if (!over) std::fill(line + black_from, line + window_width, 0u);
  }
}

}  // namespace

void DrawWindowRows(const WindowPicturePlan& plan, const uint32_t* page, int first_row, int end_row,
                    uint32_t* out, size_t out_pitch, const uint32_t* before) {
  RunCache cache;
  DrawRows(plan, page, first_row, end_row, out, out_pitch, before != nullptr,
           [&](int page_row) -> const std::vector<Span>& {
             return cache.Of(page, before, plan.page_width, page_row);
           });
}

void DrawWindowRows(const WindowPicturePlan& plan, const uint32_t* page, int first_row, int end_row,
                    uint32_t* out, size_t out_pitch,
                    const std::vector<std::vector<ColumnSpan>>& changed) {
  static const std::vector<Span> kNone;
  DrawRows(plan, page, first_row, end_row, out, out_pitch, true,
           [&](int page_row) -> const std::vector<Span>& {
             const auto r = static_cast<size_t>(page_row);
             return r < changed.size() ? changed[r] : kNone;
           });
}

bool BlinkVisibleAt(double ms) {
  return static_cast<int64_t>(ms / kBlinkPhaseMs) % 2 == 0;
}

int MillisecondsToBlinkChange(double ms) {
  return std::max(1, static_cast<int>(std::ceil(kBlinkPhaseMs - std::fmod(ms, kBlinkPhaseMs))));
}

void StartHeadlessClock(const std::optional<CivilDateTime>& clock) {
  if (!clock) {
    SetFakeClockMilliseconds(SystemClock().UniversalMilliseconds());
    return;
  }
  // The computer's local time: its universal time by the offset of the computer's zone then
  // (looked up twice, so that a time just after a change of offset finds the right one).
  // Counted in 64 bits: the page's time_t has 32, which end in 1901 and 2038.
  const int64_t as_universal =
      CivilSeconds(clock->date.year, clock->date.month, clock->date.day, clock->time.hour,
                   clock->time.minute, clock->time.second);
  int64_t seconds = as_universal - SystemZoneOffsetMinutes(as_universal) * 60;
  seconds = as_universal - SystemZoneOffsetMinutes(seconds) * 60;
  SetFakeClockMilliseconds(seconds * 1000);
}

std::string ShownPageText() {
  std::string text;
  const int page = ShownPage();
  for (int row = 0; row < TextRows(); ++row) {
    std::string line;
    for (int col = 0; col < TextColumns(); ++col) {
      const uint8_t c = ReadTextCell(page, row, col).character;
      if (c >= 32 && c <= 126)
        line += static_cast<char>(c);
      else if ((c >= 176 && c <= 178) || (c >= 219 && c <= 223))
        line += '#';
      else
        line += '?';
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

namespace {

std::string AngleLine(const char* keyword, double degrees) {
  int16_t whole = 0, minutes = 0, seconds = 0;
  SplitDegrees(degrees, whole, minutes, seconds);
  return std::string(keyword) + " " + std::to_string(whole) + " " + std::to_string(minutes) + " " +
         std::to_string(seconds) + "\n";
}

}  // namespace

int16_t ScalesShade(const Options& options, int16_t screen_mode, int16_t shade) {
  if (options.scale_shade) return *options.scale_shade;
  const ScreenType* type = FindScreenType(screen_mode);
  if (shade != 2 && type != nullptr && type->colour_map[8] == type->colour_map[0]) return 2;
  return shade;
}

std::string ChartOptionSetupLines(const Options& options) {
  std::string lines;
  if (options.latitude_north_degrees)
    lines += AngleLine("latitude=", *options.latitude_north_degrees);
  // The settings count longitude positive towards the west.
  if (options.longitude_east_degrees)
    lines += AngleLine("longitude=", -*options.longitude_east_degrees);
  if (options.screen_mode) lines += std::string(ScreenTypeKeyword(*options.screen_mode)) + "\n";
  if (options.centre_altitude_degrees || options.centre_azimuth_degrees) {
    const double altitude = options.centre_altitude_degrees.value_or(setup_values.centre_altitude);
    const double azimuth = options.centre_azimuth_degrees.value_or(setup_values.centre_azimuth);
    lines += "centre= " + std::to_string(RoundClamp(altitude, 0, 90)) + " " +
             std::to_string(RoundClamp(azimuth, -180, 180)) + "\n";
  }
  if (options.magnification) {
    char text[40];
    std::snprintf(text, sizeof text, "magnification= %.6g\n", *options.magnification);
    lines += text;
  }
  if (options.scales) {
    const int16_t screen = options.screen_mode.value_or(setup_values.screen_type);
    lines += ScalesShade(options, screen, setup_values.scale_shade) == 2 ? "scales=on light\n"
                                                                         : "scales=on dark\n";
  }
  return lines + ChartExtrasSetupLines(options);
}

std::string ChartExtrasSetupLines(const Options& options) {
  std::string lines;
  if (options.constellations) lines += "constellations=on\n";
  if (options.constellation_names) lines += "names=on\n";
  if (options.boundaries) lines += "boundaries=on\n";
  if (options.labels) {
    char text[40];
    std::snprintf(text, sizeof text, "labels= %.6g\n", *options.labels);
    lines += text;
  }
  if (options.compass) lines += "compass=on\n";
  return lines;
}

bool ApplyFirstStart(const Options& options) {
  if (LastSetupLoad() != SetupLoad::kAbsent || (classic_program == 1 && !options.first_start) ||
      options.latitude_north_degrees || options.longitude_east_degrees || options.screen_mode)
    return false;
  ApplyFirstStartSetup(options.zone ? options.zone->name : "");
  return true;
}

void ApplyZoneOption(const Options& options) {
  if (!options.zone) return;
  setup_values.zone_name = options.zone->name;
  SplitZoneMinutes(options.zone->offset_minutes, setup_values.time_zone, setup_values.zone_minutes);
}

void ApplyChartOptionsToSetup(const Options& options) {
  const std::string lines = ChartOptionSetupLines(options);
  if (lines.empty() && !options.zone) return;
  ReadSetup(lines);
  ApplyZoneOption(options);
  ApplySetupValues();
}

}  // namespace zq
