// SPDX-License-Identifier: GPL-3.0-or-later
// The window's one-pass picture against the picture the window drew before it: SDL's own
// renderer in software, the page enlarged by whole numbers into a target texture and that drawn
// smoothly into the window's 4:3 area (or the page drawn at whole-number scales), here into a
// surface of the window's size and pixel format.
#include <gtest/gtest.h>

#ifdef ZODIQUE_WINDOW
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "frontend/host_support.h"

namespace zq {
namespace {

struct Page {
  int width, height;
  std::vector<uint32_t> rgb;
};

// The drawing as the window made it, step by step through SDL's renderer.
std::vector<uint32_t> DrawnBySdl(const Page& page, int out_w, int out_h) {
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, out_w, out_h, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(window);
  SDL_Texture* page_texture = SDL_CreateTexture(
      renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, page.width, page.height);
  SDL_SetTextureBlendMode(page_texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(page_texture, SDL_ScaleModeNearest);
  SDL_UpdateTexture(page_texture, nullptr, page.rgb.data(), page.width * 4);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_Rect area{0, 0, out_w, out_w * 3 / 4};
  if (area.h > out_h) {
    area.h = out_h;
    area.w = out_h * 4 / 3;
  }
  area.x = (out_w - area.w) / 2;
  area.y = (out_h - area.h) / 2;
  int best_sx = 0, best_sy = 0;
  for (int sx = 1; sx * page.width <= area.w; ++sx)
    for (int sy = 1; sy * page.height <= area.h; ++sy) {
      const double aspect = static_cast<double>(sx * page.width) / (sy * page.height);
      if (std::fabs(aspect / (4.0 / 3.0) - 1.0) <= 0.05 && sx * sy > best_sx * best_sy) {
        best_sx = sx;
        best_sy = sy;
      }
    }
  SDL_Texture* scaled = nullptr;
  if (best_sx > 0 && best_sx * page.width * 10 >= area.w * 9) {
    SDL_Rect r{0, 0, best_sx * page.width, best_sy * page.height};
    r.x = (out_w - r.w) / 2;
    r.y = (out_h - r.h) / 2;
    SDL_RenderCopy(renderer, page_texture, nullptr, &r);
  } else {
    const int ix = std::max(1, (area.w + page.width - 1) / page.width);
    const int iy = std::max(1, (area.h + page.height - 1) / page.height);
    scaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               ix * page.width, iy * page.height);
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(scaled, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(renderer, scaled);
    SDL_RenderCopy(renderer, page_texture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, scaled, nullptr, &area);
  }
  SDL_RenderPresent(renderer);
  std::vector<uint32_t> pixels(static_cast<size_t>(out_w) * out_h);
  for (int y = 0; y < out_h; ++y)
    for (int x = 0; x < out_w; ++x)
      pixels[static_cast<size_t>(y) * out_w + x] =
          static_cast<const uint32_t*>(window->pixels)[y * (window->pitch / 4) + x] & 0xFFFFFF;
  if (scaled) SDL_DestroyTexture(scaled);
  SDL_DestroyTexture(page_texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(window);
  return pixels;
}

std::vector<uint32_t> DrawnInOnePass(const Page& page, int out_w, int out_h) {
  const WindowPicturePlan plan = PlanWindowPicture(out_w, out_h, page.width, page.height);
  std::vector<uint32_t> pixels(static_cast<size_t>(out_w) * out_h, 0xDEADBEEF);
  DrawWindowRows(plan, page.rgb.data(), 0, out_h, pixels.data(), static_cast<size_t>(out_w));
  return pixels;
}

// A page of the sixteen display colours in runs (as charts and text are), with some pixels of
// any colour, so that every weight meets unlike neighbours in every channel.
Page RandomPage(int width, int height, uint32_t seed) {
  static const uint32_t kColours[] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  std::mt19937 random(seed);
  Page page{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
  uint32_t colour = 0;
  for (auto& pixel : page.rgb) {
    const uint32_t roll = random() % 16;
    if (roll == 0) colour = kColours[random() % 16];
    if (roll == 1) colour = random() & 0xFFFFFF;
    pixel = colour;
  }
  return page;
}

// A black page with a few lone pixels and short runs, the page's corners and edges among
// them, as a chart's stars are.
Page SparsePage(int width, int height, uint32_t seed) {
  std::mt19937 random(seed);
  Page page{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0)};
  auto at = [&](int x, int y) -> uint32_t& {
    return page.rgb[static_cast<size_t>(y) * width + static_cast<size_t>(x)];
  };
  for (const auto& [x, y] : {std::pair{0, 0},
                             {width - 1, 0},
                             {0, height - 1},
                             {width - 1, height - 1},
                             {width / 2, 0},
                             {0, height / 2}})
    at(x, y) = 0xFFFFFF;
  for (int n = 0; n < width * height / 200; ++n) {
    const int x = static_cast<int>(random() % static_cast<uint32_t>(width));
    const int y = static_cast<int>(random() % static_cast<uint32_t>(height));
    const int length = 1 + static_cast<int>(random() % 4);
    const uint32_t colour = random() & 0xFFFFFF;
    for (int i = 0; i < length && x + i < width; ++i) at(x + i, y) = colour;
  }
  return page;
}

std::string FirstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                            int width) {
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) {
      char text[96];
      std::snprintf(text, sizeof text, "first difference at %zu,%zu: %06X against %06X", i % width,
                    i / width, a[i], b[i]);
      return text;
    }
  return "";
}

TEST(WindowPicture, OnePassGivesThePictureOfSdlsRenderer) {
  struct Size {
    int width, height;
  };
  // The page sizes of the modes (CGA, the 8-line text font, EGA and the 14-line font, the
  // 16-line font) in windows of the offered sizes, common desktop sizes and odd ones.
  const Size pages[] = {{320, 200}, {640, 200}, {640, 350}, {640, 400}};
  const Size windows[] = {{640, 480},   {960, 720},  {1280, 960}, {320, 240},   {1920, 1080},
                          {1366, 768},  {800, 600},  {1024, 768}, {2560, 1440}, {333, 251},
                          {1000, 1300}, {1700, 500}, {641, 481},  {1280, 800}};
  uint32_t seed = 1;
  for (const Size& p : pages) {
    for (const Size& w : windows) {
      for (const bool sparse : {false, true}) {
        const Page page =
            sparse ? SparsePage(p.width, p.height, seed++) : RandomPage(p.width, p.height, seed++);
        const auto expected = DrawnBySdl(page, w.width, w.height);
        const auto got = DrawnInOnePass(page, w.width, w.height);
        EXPECT_EQ(FirstDifference(got, expected, w.width), "")
            << (sparse ? "sparse " : "") << "page " << p.width << " x " << p.height << " in "
            << w.width << " x " << w.height;
      }
    }
  }
}

TEST(WindowPicture, RowsDrawnAloneMatchTheWholePicture) {
  const WindowPicturePlan plan = PlanWindowPicture(960, 720, 640, 350);
  for (const Page& page : {RandomPage(640, 350, 99), SparsePage(640, 350, 99)}) {
    std::vector<uint32_t> whole(960 * 720), parts(960 * 720, 0x123456);
    DrawWindowRows(plan, page.rgb.data(), 0, 720, whole.data(), 960);
    for (int y = 0; y < 720; y += 37)
      DrawWindowRows(plan, page.rgb.data(), y, y + 37, parts.data(), 960);
    EXPECT_EQ(FirstDifference(parts, whole, 960), "");
  }
  // Every window row names the page rows it shows, so a changed page row finds its window rows.
  for (const ScaleTap& row : plan.rows) {
    ASSERT_GE(row.first, 0);
    ASSERT_LT(row.second, 350);
  }
}

// A click finds the page pixel that the window pixel shows: each window pixel of a page
// pixel's block (whole multiples) or the heavier tap (reduced), nothing on the borders.
TEST(WindowPicture, WindowPixelsGiveThePagePixelTheyShow) {
  struct Case {
    int window_w, window_h, page_w, page_h;
    int x, y;
    bool inside;
    int column, row;
  };
  const Case cases[] = {
      {640, 480, 640, 480, 0, 0, true, 0, 0},
      {640, 480, 640, 480, 639, 479, true, 639, 479},
      {1280, 960, 640, 480, 1279, 959, true, 639, 479},
      {1280, 960, 640, 480, 3, 5, true, 1, 2},
      {1280, 720, 640, 480, 100, 100, false, 0, 0},  // the black border left of the picture
      {1280, 720, 640, 480, 1280, 100, false, 0, 0},
      {1280, 720, 640, 480, -1, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.window_w << "x" << c.window_h << " at " << c.x << "," << c.y);
    const WindowPicturePlan plan = PlanWindowPicture(c.window_w, c.window_h, c.page_w, c.page_h);
    int column = -1, row = -1;
    ASSERT_EQ(PagePixelAt(plan, c.x, c.y, column, row), c.inside);
    if (!c.inside) continue;
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
  }
  // Over any window the pixels found walk the page from edge to edge, never backwards.
  for (const auto& [w, h] : {std::pair{960, 720}, std::pair{1366, 768}, std::pair{333, 251}}) {
    const WindowPicturePlan plan = PlanWindowPicture(w, h, 640, 350);
    int last = -1, first_found = -1, column = 0, row = 0;
    for (int x = 0; x < w; ++x) {
      if (!PagePixelAt(plan, x, h / 2, column, row)) continue;
      if (first_found < 0) first_found = column;
      EXPECT_GE(column, last);
      last = column;
    }
    EXPECT_EQ(first_found, 0);
    EXPECT_EQ(last, 639);
  }
}

// The runs of columns of each page row where `to` differs from `from`, each widened by `widen`
// columns on both sides (within the row): runs that hold more than the changed pixels.
std::vector<std::vector<ColumnSpan>> ChangedRuns(const Page& from, const Page& to, int widen) {
  std::vector<std::vector<ColumnSpan>> runs(static_cast<size_t>(to.height));
  for (int y = 0; y < to.height; ++y)
    for (int x = 0; x < to.width; ++x) {
      const size_t at =
          static_cast<size_t>(y) * static_cast<size_t>(to.width) + static_cast<size_t>(x);
      if (from.rgb[at] == to.rgb[at]) continue;
      const int first = std::max(0, x - widen), last = std::min(to.width - 1, x + widen);
      std::vector<ColumnSpan>& row = runs[static_cast<size_t>(y)];
      if (!row.empty() && row.back().last >= first - 1)
        row.back().last = std::max(row.back().last, last);
      else
        row.push_back(ColumnSpan{first, last});
    }
  return runs;
}

// A picture drawn over with only what a new page's changes reach is the new page's picture:
// pages of many colours, sparse ones, and a page with a few pixels changed (at its edges too),
// in windows that enlarge, blend or shrink, in runs of rows; the changes found by comparing the
// pages, or given as runs of columns (the changed pixels' own, or wider).
TEST(WindowPicture, ChangesDrawnOverThePictureBeforeGiveTheNewPicture) {
  struct Size {
    int width, height;
  };
  for (const Size& w : {Size{960, 720}, Size{1280, 960}, Size{333, 251}, Size{1366, 768}}) {
    const WindowPicturePlan plan = PlanWindowPicture(w.width, w.height, 640, 350);
    Page touched = SparsePage(640, 350, 5);
    for (const auto& [x, y] : {std::pair{0, 0}, {639, 349}, {320, 175}, {639, 0}, {1, 348}})
      touched.rgb[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)] ^= 0x00FF00;
    const std::pair<Page, Page> changes[] = {
        {RandomPage(640, 350, 1), RandomPage(640, 350, 2)},
        {SparsePage(640, 350, 3), SparsePage(640, 350, 4)},
        {SparsePage(640, 350, 5), touched},
        {RandomPage(640, 350, 6), SparsePage(640, 350, 7)},
    };
    const auto size = static_cast<size_t>(w.width) * static_cast<size_t>(w.height);
    for (const auto& [from, to] : changes) {
      std::vector<uint32_t> whole(size), over(size, 0x123456);
      DrawWindowRows(plan, to.rgb.data(), 0, w.height, whole.data(), static_cast<size_t>(w.width));
      DrawWindowRows(plan, from.rgb.data(), 0, w.height, over.data(), static_cast<size_t>(w.width));
      for (int y = 0; y < w.height; y += 37)
        DrawWindowRows(plan, to.rgb.data(), y, y + 37, over.data(), static_cast<size_t>(w.width),
                       from.rgb.data());
      EXPECT_EQ(FirstDifference(over, whole, w.width), "") << w.width << " x " << w.height;
      for (const int widen : {0, 3}) {
        std::vector<uint32_t> given(size, 0x123456);
        DrawWindowRows(plan, from.rgb.data(), 0, w.height, given.data(),
                       static_cast<size_t>(w.width));
        const std::vector<std::vector<ColumnSpan>> runs = ChangedRuns(from, to, widen);
        for (int y = 0; y < w.height; y += 37)
          DrawWindowRows(plan, to.rgb.data(), y, y + 37, given.data(), static_cast<size_t>(w.width),
                         runs);
        EXPECT_EQ(FirstDifference(given, whole, w.width), "")
            << w.width << " x " << w.height << ", runs widened by " << widen;
      }
    }
  }
}

}  // namespace
}  // namespace zq

#endif  // ZODIQUE_WINDOW
