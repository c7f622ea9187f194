#include "frontend/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>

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
bool EncodeRows(std::string& out, int width, int height, png_bytepp rows, PngFailure& failure) {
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
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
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
  std::vector<png_byte> bytes(picture.rgb.size() * 3);
  for (size_t i = 0; i < picture.rgb.size(); ++i) {
    bytes[3 * i] = static_cast<png_byte>(picture.rgb[i] >> 16);
    bytes[3 * i + 1] = static_cast<png_byte>(picture.rgb[i] >> 8);
    bytes[3 * i + 2] = static_cast<png_byte>(picture.rgb[i]);
  }
  std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y)
    rows[static_cast<size_t>(y)] = &bytes[static_cast<size_t>(y) * picture.width * 3];

  std::string encoded;
  PngFailure failure;
  if (!EncodeRows(encoded, picture.width, picture.height, rows.data(), failure)) {
    error = "cannot write " + path + ": " + failure.message;
    return false;
  }
  return WriteOutputFile(path, encoded, error);
}

}  // namespace zq
