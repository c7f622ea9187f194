#include "frontend/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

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
// `palette` (RGB triples) for rows of palette indices, or empty for rows of RGB triples.
bool EncodeRows(std::string& out, int width, int height, png_bytepp rows,
                const std::vector<png_color>& palette, PngFailure& failure) {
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
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               palette.empty() ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  // Pictures of the shown page are long runs of few colours: run-length deflate without row
  // filters packs them nearly as small as the defaults (13 KB against 8 KB for the default sky)
  // in a fraction of the time.
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const RenderedPage& page, bool aspect_4_3,
              std::string& error) {
  const RenderedPage scaled = aspect_4_3 ? ScaleTo4By3(page) : RenderedPage{};
  const RenderedPage& picture = aspect_4_3 ? scaled : page;
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height) {
    error = "cannot write " + path + ": the picture is empty";
    return false;
  }
  // A page of at most 256 colours (every page of the adapter) is written with a palette, one
  // byte a pixel, a third of the data to pack; the pixels read back are the same.
  std::vector<png_color> palette;
  std::vector<png_byte> bytes(picture.rgb.size());
  bool too_many = false;
  uint32_t last_colour = ~0u;
  png_byte last_index = 0;
  for (size_t i = 0; i < picture.rgb.size() && !too_many; ++i) {
    const uint32_t colour = picture.rgb[i] & 0xFFFFFF;
    if (colour != last_colour) {
      const png_color entry{static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                            static_cast<png_byte>(colour)};
      size_t index = 0;
      while (index < palette.size() &&
             (palette[index].red != entry.red || palette[index].green != entry.green ||
              palette[index].blue != entry.blue))
        ++index;
      if (index == palette.size()) {
        too_many = palette.size() == 256;
        if (!too_many) palette.push_back(entry);
      }
      last_colour = colour;
      last_index = static_cast<png_byte>(index);
    }
    bytes[i] = last_index;
  }
  size_t per_pixel = 1;
  if (too_many) {
    palette.clear();
    per_pixel = 3;
    bytes.resize(picture.rgb.size() * 3);
    for (size_t i = 0; i < picture.rgb.size(); ++i) {
      bytes[3 * i] = static_cast<png_byte>(picture.rgb[i] >> 16);
      bytes[3 * i + 1] = static_cast<png_byte>(picture.rgb[i] >> 8);
      bytes[3 * i + 2] = static_cast<png_byte>(picture.rgb[i]);
    }
  }
  std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y)
    rows[static_cast<size_t>(y)] = &bytes[static_cast<size_t>(y) * picture.width * per_pixel];

  std::string encoded;
  PngFailure failure;
  if (!EncodeRows(encoded, picture.width, picture.height, rows.data(), palette, failure)) {
    error = "cannot write " + path + ": " + failure.message;
    return false;
  }
  return WriteOutputFile(path, encoded, error);
}

}  // namespace zq
