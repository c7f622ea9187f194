#include "frontend/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "test_files.h"

namespace zq {
namespace {

// Reads an 8-bit RGB PNG back into a page; width 0 when it cannot be read.
RenderedPage ReadPng(const std::string& path) {
  RenderedPage page;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return page;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return page;
  page.width = static_cast<int>(image.width);
  page.height = static_cast<int>(image.height);
  for (size_t i = 0; i + 2 < bytes.size(); i += 3)
    page.rgb.push_back((bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2]);
  return page;
}

RenderedPage Pattern(int width, int height) {
  RenderedPage page;
  page.width = width;
  page.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      page.rgb.push_back(static_cast<uint32_t>((x * 7) & 0xFF) << 16 |
                         static_cast<uint32_t>((y * 5) & 0xFF) << 8 | 0x55);
  return page;
}

// A path in the suite's own temporary folder.
std::string TempPath(const char* name) {
  static const test_files::TempFolder folder;
  return (folder / name).string();
}

TEST(PngWriterTest, NativePictureReadsBackUnchanged) {
  const RenderedPage page = Pattern(320, 200);
  const std::string path = TempPath("native.png");
  std::string error;
  ASSERT_TRUE(WritePng(path, page, false, error)) << error;
  const RenderedPage back = ReadPng(path);
  std::remove(path.c_str());
  EXPECT_EQ(back.width, 320);
  EXPECT_EQ(back.height, 200);
  EXPECT_EQ(back.rgb, page.rgb);
}

// Pages of up to 256 colours go out with a palette, others as RGB; both read back the same,
// at the edge of the palette too.
TEST(PngWriterTest, PicturesOfAnyNumberOfColoursReadBackUnchanged) {
  for (const uint32_t colours : {1u, 2u, 16u, 255u, 256u, 257u, 5000u}) {
    SCOPED_TRACE(colours);
    RenderedPage page;
    page.width = 320;
    page.height = 200;
    for (uint32_t i = 0; i < 320u * 200u; ++i)
      page.rgb.push_back(((i / 7) % colours) * 0x010203u & 0xFFFFFF);
    const std::string path = TempPath("colours.png");
    std::string error;
    ASSERT_TRUE(WritePng(path, page, false, error)) << error;
    const RenderedPage back = ReadPng(path);
    std::remove(path.c_str());
    EXPECT_EQ(back.rgb, page.rgb);
  }
}

TEST(PngWriterTest, FourByThreePictureRepeatsWholePixels) {
  for (auto [w, h] : {std::pair{320, 200}, {640, 200}, {640, 350}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    const RenderedPage page = Pattern(w, h);
    const std::string path = TempPath("aspect.png");
    std::string error;
    ASSERT_TRUE(WritePng(path, page, true, error)) << error;
    const RenderedPage back = ReadPng(path);
    std::remove(path.c_str());
    ASSERT_EQ(back.width, 640);
    ASSERT_EQ(back.height, 480);
    // Every picture pixel is one page pixel; each page row shows in a run of whole rows.
    std::vector<int> rows_of(h, 0);
    for (int y = 0; y < 480; ++y) {
      const int sy = y * h / 480;
      ++rows_of[sy];
      for (int x = 0; x < 640; x += 13)
        ASSERT_EQ(back.rgb[y * 640 + x], page.rgb[sy * w + x * w / 640]) << x << "," << y;
    }
    for (int count : rows_of) {
      EXPECT_GE(count, 480 / h);
      EXPECT_LE(count, 480 / h + 1);
    }
  }
}

TEST(PngWriterTest, UnwritablePathFailsWithOneLine) {
  std::string error;
  EXPECT_FALSE(WritePng("/nonexistent-dir/x/picture.png", Pattern(4, 4), false, error));
  EXPECT_NE(error.find("/nonexistent-dir/x/picture.png"), std::string::npos);
  EXPECT_EQ(error.find('\n'), std::string::npos);
  error.clear();
  EXPECT_FALSE(WritePng(TempPath("empty.png"), RenderedPage{}, false, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace zq
