// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <csetjmp>
#include <cstdint>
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

// A picture of at most 256 kinds of pixel: its values, row after row, and the colour
// (0xRRGGBB) of each value.
struct ValuedPicture {
  int width = 0, height = 0;
  const uint8_t* values = nullptr;
  std::array<uint32_t, 256> colours{};
};

// The rows encoded and written through the file service; false with the cause in `error`.
bool EncodeAndWrite(const std::string& path, int width, int height, std::vector<png_bytep>& rows,
                    const std::vector<png_color>& palette, int depth, std::string& error) {
  std::string encoded;
  PngFailure failure;
  if (!EncodeRows(encoded, width, height, rows.data(), palette, depth, failure)) {
    error = "cannot write " + path + ": " + failure.message;
    return false;
  }
  return WriteOutputFile(path, encoded, error);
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

bool SameColour(const png_color& a, const png_color& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The picture's columns and rows: the page's own, or (aspect_4_3) the nearest page pixel of
// each of the 640 x 480 picture's.
std::vector<int> PictureSources(bool aspect_4_3, int page_size, int picture_size) {
  std::vector<int> sources(static_cast<size_t>(picture_size));
  for (int i = 0; i < picture_size; ++i)
    sources[static_cast<size_t>(i)] = aspect_4_3 ? NearestSource(i, page_size, picture_size) : i;
  return sources;
}

// Writes a picture of pixel values with a palette of its colours, in the order they first
// appear, and as few bits a pixel as they need (4 for the 16 colours of the EGA screen).
bool WriteValuedPicture(const std::string& path, const ValuedPicture& page, bool aspect_4_3,
                        std::string& error) {
  // Each value's palette index; two values of one colour share it.
  std::array<int, 256> index_of;
  index_of.fill(-1);
  std::vector<png_color> palette;
  const size_t pixels = static_cast<size_t>(page.width) * static_cast<size_t>(page.height);
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t value = page.values[i];
    if (index_of[value] >= 0) continue;
    const uint32_t colour = page.colours[value];
    const png_color entry{static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                          static_cast<png_byte>(colour)};
    size_t index = 0;
    while (index < palette.size() && !SameColour(palette[index], entry)) ++index;
    if (index == palette.size()) palette.push_back(entry);
    index_of[value] = static_cast<int>(index);
  }
  int depth = 8;
  for (int bits : {4, 2, 1})
    if (palette.size() <= (1u << bits)) depth = bits;

  const int width = aspect_4_3 ? kAspectWidth : page.width;
  const int height = aspect_4_3 ? kAspectHeight : page.height;
  const size_t row_bytes = (static_cast<size_t>(width) * depth + 7) / 8;
  const std::vector<int> columns = PictureSources(aspect_4_3, page.width, width);
  const std::vector<int> sources = PictureSources(aspect_4_3, page.height, height);
  // The picture's rows, each page row packed once; a page row shown on several picture rows
  // (the 4:3 picture) is pointed to from each. Pixels are packed from the high bits of each
  // byte down.
  std::vector<png_byte> bytes(row_bytes * static_cast<size_t>(page.height));
  std::vector<char> made(static_cast<size_t>(page.height), 0);
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  const int per_byte = 8 / depth;
  for (int y = 0; y < height; ++y) {
    const int sy = sources[static_cast<size_t>(y)];
    png_byte* row = &bytes[static_cast<size_t>(sy) * row_bytes];
    rows[static_cast<size_t>(y)] = row;
    if (made[static_cast<size_t>(sy)]) continue;
    made[static_cast<size_t>(sy)] = 1;
    const uint8_t* from = page.values + static_cast<size_t>(sy) * static_cast<size_t>(page.width);
    for (size_t b = 0, x = 0; b < row_bytes; ++b) {
      unsigned packed = 0;
      for (int k = 0; k < per_byte; ++k, ++x) {
        const unsigned index =
            x < static_cast<size_t>(width) ? static_cast<unsigned>(index_of[from[columns[x]]]) : 0;
        packed = (packed << depth) | index;
      }
      row[b] = static_cast<png_byte>(packed);
    }
  }

  return EncodeAndWrite(path, width, height, rows, palette, depth, error);
}

}  // namespace

bool WritePng(const std::string& path, const RenderedPage& page, bool aspect_4_3,
              std::string& error) {
  if (page.width <= 0 || page.height <= 0 ||
      page.rgb.size() != static_cast<size_t>(page.width) * page.height) {
    error = "cannot write " + path + ": the picture is empty";
    return false;
  }
  // A page of at most 256 colours (every page of the adapter) is written with a palette: a
  // fraction of the data to pack; the pixels read back are the same.
  std::vector<png_color> palette;
  std::vector<png_byte> indices;
  if (IndexColours(page, palette, indices)) {
    ValuedPicture valued;
    valued.width = page.width;
    valued.height = page.height;
    valued.values = indices.data();
    for (size_t i = 0; i < palette.size(); ++i)
      valued.colours[i] = static_cast<uint32_t>(palette[i].red) << 16 |
                          static_cast<uint32_t>(palette[i].green) << 8 | palette[i].blue;
    return WriteValuedPicture(path, valued, aspect_4_3, error);
  }

  const int width = aspect_4_3 ? kAspectWidth : page.width;
  const int height = aspect_4_3 ? kAspectHeight : page.height;
  const size_t row_bytes = static_cast<size_t>(width) * 3;
  const std::vector<int> columns = PictureSources(aspect_4_3, page.width, width);
  const std::vector<int> sources = PictureSources(aspect_4_3, page.height, height);
  std::vector<png_byte> bytes(row_bytes * static_cast<size_t>(height));
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    png_byte* row = &bytes[static_cast<size_t>(y) * row_bytes];
    rows[static_cast<size_t>(y)] = row;
    const size_t from =
        static_cast<size_t>(sources[static_cast<size_t>(y)]) * static_cast<size_t>(page.width);
    for (int x = 0; x < width; ++x) {
      const uint32_t colour = page.rgb[from + static_cast<size_t>(columns[static_cast<size_t>(x)])];
      row[3 * x] = static_cast<png_byte>(colour >> 16);
      row[3 * x + 1] = static_cast<png_byte>(colour >> 8);
      row[3 * x + 2] = static_cast<png_byte>(colour);
    }
  }
  return EncodeAndWrite(path, width, height, rows, {}, 8, error);
}

bool WriteShownPagePng(const std::string& path, bool aspect_4_3, std::string& error) {
  // A graphics page is packed from its pixel values, without colouring the page first.
  IndexedPage indexed;
  if (!ShownIndexedPage(true, indexed))
    return WritePng(path, RenderShownPage(true), aspect_4_3, error);
  ValuedPicture valued;
  valued.width = indexed.width;
  valued.height = indexed.height;
  valued.values = indexed.pixels;
  for (size_t i = 0; i < valued.colours.size(); ++i)
    valued.colours[i] = indexed.colours[i] & 0xFFFFFF;
  return WriteValuedPicture(path, valued, aspect_4_3, error);
}

}  // namespace zq
