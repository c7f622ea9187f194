// Writes the shown page, as rendered by the video adapter, to a PNG file.
#pragma once

#include <string>

#include "pc/video.h"

namespace zq {

// The picture's size in the file: the page's own pixels, or 640 x 480 so that every mode fills
// a 4:3 picture as it does on a monitor. The 4:3 picture repeats whole source pixels (nearest
// neighbour): output column x shows source column x * width / 640 and output row y shows
// source row y * height / 480, both rounded down. A 320 x 200 page thus has every column twice
// and each row two or three times (3, 2, 3, 2, 2, repeating every 5 rows); a 640 x 200 page
// keeps its columns and repeats its rows the same way; a 640 x 350 page has each row once or
// twice (13 of every 35 rows twice). No colour is blended, so the picture stays sharp.
constexpr int kAspectWidth = 640;
constexpr int kAspectHeight = 480;

// The page scaled to 640 x 480 by the rule above.
RenderedPage ScaleTo4By3(const RenderedPage& page);

// Writes `page` as an 8-bit RGB PNG, at its own size or (aspect_4_3) at 640 x 480. On failure
// returns false with a one-line cause in `error`.
bool WritePng(const std::string& path, const RenderedPage& page, bool aspect_4_3,
              std::string& error);

}  // namespace zq
