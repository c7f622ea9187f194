// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the shown page, as rendered by the video adapter, to a PNG file.
#pragma once

#include <string>

#include "frontend/host_support.h"
#include "pc/video.h"

namespace zq {

// Writes `page` as an 8-bit PNG (with a palette when it has at most 256 colours, else RGB), at
// its own size or (aspect_4_3) at 640 x 480, through the file service (see output_file.h). On
// failure returns false with a one-line cause in `error` and leaves whatever was at the path as
// it was.
bool WritePng(const std::string& path, const RenderedPage& page, bool aspect_4_3,
              std::string& error);

// Writes the shown page (its blinking cells shown) as WritePng writes it; a graphics page is
// packed from its pixel values straight away.
bool WriteShownPagePng(const std::string& path, bool aspect_4_3, std::string& error);

}  // namespace zq
