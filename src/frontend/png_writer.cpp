// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/host_support.h"
#include "frontend/output_file.h"

namespace zq {

namespace {

struct PngFailure {
  char message[200] = {};
};

extern "C" void PngError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->message, sizeof failure->message, "%s", message);
  png_longjmp(png, 1);
}

extern "C" void PngWarning(png_structp, png_const_charp) {}

// The encoded picture collects in memory; it reaches the disc in one replacement.
extern "C" void PngAppend(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

extern "C" void PngFlush(png_structp) {}

// Runs the libpng calls; kept apart from objects with destructors because of the longjmp.
// `palette` (RGB triples) for rows of palette indices of `depth` bits, or empty for rows of RGB
// triples.
bool EncodeRows(std::string& out, int width, int height, png_bytepp rows,
                const std::vector<png_color>& palette, int depth, PngFailure& failure) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, PngError, PngWarning);
  if (!png) {
    std::snprintf(failure.message, sizeof failure.message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(failure.message, sizeof failure.message, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, PngAppend, PngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
               palette.empty() ? 8 : depth,
               palette.empty() ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  // Pictures of the shown page are long runs of few colours: run-length deflate without row
  // filters packs them nearly as small as the defaults in a fraction of the time.
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// The page's colours as palette indices (at most 256 colours; false beyond).
bool IndexColours(const RenderedPage& page, std::vector<png_color>& palette,
                  std::vector<png_byte>& indices) {
  palette.clear();
  indices.resize(page.rgb.size());
  uint32_t last_colour = ~0u;
  png_byte last_index = 0;
  for (size_t i = 0; i < page.rgb.size(); ++i) {
    const uint32_t colour = page.rgb[i] & 0xFFFFFF;
    if (colour != last_colour) {
      const png_color entry{static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                            static_cast<png_byte>(colour)};
      size_t index = 0;
      while (index < palette.size() &&
             (palette[index].red != entry.red || palette[index].green != entry.green ||
              palette[index].blue != entry.blue))
        ++index;
      if (index == palette.size()) {
        if (palette.size() == 256) return false;
        palette.push_back(entry);
      }
      last_colour = colour;
      last_index = static_cast<png_byte>(index);
    }
    indices[i] = last_index;
  }
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const RenderedPage& page, bool aspect_4_3,
              std::string& error) {
  if (page.width <= 0 || page.height <= 0 ||
      page.rgb.size() != static_cast<size_t>(page.width) * page.height) {
    error = "cannot write " + path + ": the picture is empty";
    return false;
  }
  const int width = aspect_4_3 ? kAspectWidth : page.width;
  const int height = aspect_4_3 ? kAspectHeight : page.height;
  // A page of at most 256 colours (every page of the adapter) is written with a palette, in as
  // few bits a pixel as its colours need (4 for the 16 colours of the EGA screen): a fraction
  // of the data to pack; the pixels read back are the same.
  std::vector<png_color> palette;
  std::vector<png_byte> indices;
  const bool indexed = IndexColours(page, palette, indices);
  if (!indexed) palette.clear();
  int depth = 8;
  if (indexed)
    for (int bits : {4, 2, 1})
      if (palette.size() <= (1u << bits)) depth = bits;
  const size_t row_bytes =
      indexed ? (static_cast<size_t>(width) * depth + 7) / 8 : static_cast<size_t>(width) * 3;
  // The picture's rows, each page row once; a page row shown on several picture rows (the 4:3
  // picture) is pointed to from each.
  std::vector<int> columns(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x)
    columns[static_cast<size_t>(x)] = aspect_4_3 ? NearestSource(x, page.width, width) : x;
  std::vector<png_byte> bytes(row_bytes * static_cast<size_t>(page.height));
  std::vector<char> made(static_cast<size_t>(page.height), 0);
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const int sy = aspect_4_3 ? NearestSource(y, page.height, height) : y;
    png_byte* row = &bytes[static_cast<size_t>(sy) * row_bytes];
    rows[static_cast<size_t>(y)] = row;
    if (made[static_cast<size_t>(sy)]) continue;
    made[static_cast<size_t>(sy)] = 1;
    const size_t from = static_cast<size_t>(sy) * static_cast<size_t>(page.width);
    if (!indexed) {
      for (int x = 0; x < width; ++x) {
        const uint32_t colour =
            page.rgb[from + static_cast<size_t>(columns[static_cast<size_t>(x)])];
        row[3 * x] = static_cast<png_byte>(colour >> 16);
        row[3 * x + 1] = static_cast<png_byte>(colour >> 8);
        row[3 * x + 2] = static_cast<png_byte>(colour);
      }
      continue;
    }
    // Pixels packed from the high bits of each byte down.
    const int per_byte = 8 / depth;
    for (int x = 0; x < width; ++x) {
      const png_byte index = indices[from + static_cast<size_t>(columns[static_cast<size_t>(x)])];
      const int shift = 8 - depth * (x % per_byte + 1);
      row[x / per_byte] = static_cast<png_byte>(row[x / per_byte] | (index << shift));
    }
  }

  std::string encoded;
  PngFailure failure;
  if (!EncodeRows(encoded, width, height, rows.data(), palette, depth, failure)) {
    error = "cannot write " + path + ": " + failure.message;
    return false;
  }
  return WriteOutputFile(path, encoded, error);
}

}  // namespace zq
