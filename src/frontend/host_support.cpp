#include "frontend/host_support.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "pc/clock.h"

namespace zq {

RenderedPage ScaleTo4By3(const RenderedPage& page) {
  RenderedPage out;
  out.width = kAspectWidth;
  out.height = kAspectHeight;
  out.rgb.assign(static_cast<size_t>(out.width) * out.height, 0);
  if (page.width <= 0 || page.height <= 0) return out;
  for (int y = 0; y < out.height; ++y) {
    const int sy = static_cast<int>(static_cast<int64_t>(y) * page.height / out.height);
    for (int x = 0; x < out.width; ++x) {
      const int sx = static_cast<int>(static_cast<int64_t>(x) * page.width / out.width);
      out.rgb[static_cast<size_t>(y) * out.width + x] =
          page.rgb[static_cast<size_t>(sy) * page.width + sx];
    }
  }
  return out;
}

void StartHeadlessClock(const std::optional<CivilDateTime>& clock) {
  if (!clock) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    SetFakeClock(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                 local.tm_sec);
    return;
  }
  SetFakeClock(clock->date.year, clock->date.month, clock->date.day, clock->time.hour,
               clock->time.minute, clock->time.second);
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

}  // namespace zq
