// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/headless_host.h"
#include "frontend/host_support.h"
#include "frontend/output_file.h"
#include "pc/files.h"
#include "pc/video.h"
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

// Pages of up to 256 colours go out with a palette packed in 1, 2, 4 or 8 bits a pixel, others
// as RGB; all read back the same, at the edges of each packing too, at their own size (widths
// that end inside a byte among them) and at 4:3.
TEST(PngWriterTest, PicturesOfAnyNumberOfColoursReadBackUnchanged) {
  for (const uint32_t colours : {1u, 2u, 3u, 4u, 5u, 16u, 17u, 255u, 256u, 257u, 5000u}) {
    for (const int width : {320, 317}) {
      SCOPED_TRACE(testing::Message() << colours << " colours, " << width << " wide");
      RenderedPage page;
      page.width = width;
      page.height = 200;
      for (uint32_t i = 0; i < static_cast<uint32_t>(width) * 200u; ++i)
        page.rgb.push_back(((i / 7) % colours) * 0x010203u & 0xFFFFFF);
      const std::string path = TempPath("colours.png");
      std::string error;
      ASSERT_TRUE(WritePng(path, page, false, error)) << error;
      EXPECT_EQ(ReadPng(path).rgb, page.rgb);
      ASSERT_TRUE(WritePng(path, page, true, error)) << error;
      EXPECT_EQ(ReadPng(path).rgb, ScaleTo4By3(page).rgb);
      std::remove(path.c_str());
    }
  }
}

// The shown page packed straight from its pixel values is the very file its rendered picture
// gives: on every screen (two values of one colour among them, blinking ones, text), at its
// own size and at 4:3.
TEST(PngWriterTest, TheShownPageIsWrittenAsItsRenderedPicture) {
  for (const int mode : {3, 4, 6, 14, 15, 16}) {
    SCOPED_TRACE(mode);
    ResetVideo();
    SetVideoMode(mode);
    if (mode == 4) SetColourPalette(1, 0);
    WriteTextAt(1, 2, 1, 1, 14, "ZODIQUE");
    if (mode != 3)
      for (int value = 0; value < 16; ++value)
        for (int x = 0; x < 9; ++x) WritePixel(0, 40 + value * 11 + x, 60 + value, value);
    for (const bool aspect : {false, true}) {
      const std::string shown = TempPath("shown.png"), rendered = TempPath("rendered.png");
      std::string error;
      ASSERT_TRUE(WriteShownPagePng(shown, aspect, error)) << error;
      ASSERT_TRUE(WritePng(rendered, RenderShownPage(true), aspect, error)) << error;
      const std::string bytes = test_files::FileContents(shown);
      EXPECT_FALSE(bytes.empty());
      EXPECT_EQ(bytes, test_files::FileContents(rendered)) << "4:3 " << aspect;
      std::remove(shown.c_str());
      std::remove(rendered.c_str());
    }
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

// A file service whose every write fails the way a device that is full fails (/dev/full), and
// which would notice any other change made to its one file.
class FailingDevice : public FileService {
 public:
  FileResult Read(const std::string&, std::string& contents) override {
    contents.clear();
    return FileResult{FileError::kNotFound, "No such file or directory"};
  }
  FileResult Replace(const std::string& path, std::string_view) override {
    asked.push_back(path);
    return FileResultFromErrno(ENOSPC);
  }
  FileResult List(const std::string&, std::vector<FolderEntry>& entries) override {
    entries.clear();
    return FileResult{};
  }
  FileResult Remove(const std::string& path) override {
    removed.push_back(path);
    return FileResult{};
  }
  std::vector<std::string> asked, removed;
};

// Every picture, page and text the program writes goes through the file service: a failing
// write names its cause in one line, and nothing is removed afterwards.
TEST(PngWriterTest, AFailedWriteNamesTheCauseAndRemovesNothing) {
  FailingDevice device;
  SetFileService(&device);
  std::string error;
  const bool png = WritePng("/dev/full", Pattern(4, 4), false, error);
  const std::string png_error = error;
  const bool text = WriteShownPageText("/dev/full", error);
  const std::string text_error = error;
  const bool relative = WriteOutputFile("out/picture.png", "x", error);
  SetFileService(nullptr);
  EXPECT_FALSE(png);
  EXPECT_EQ(png_error, "cannot write /dev/full: No space left on device");
  EXPECT_FALSE(text);
  EXPECT_EQ(text_error, "cannot write /dev/full: No space left on device");
  EXPECT_FALSE(relative);
  EXPECT_EQ(error, "cannot write out/picture.png: No space left on device");
  ASSERT_EQ(device.asked.size(), 3u);
  // A relative path is the current folder's, whatever folder the setups are kept in.
  EXPECT_EQ(device.asked[2], (std::filesystem::current_path() / "out/picture.png").string());
  EXPECT_TRUE(device.removed.empty());
}

// The picture replaces an old one whole; a path that is no regular file is refused with the
// old thing left there.
TEST(PngWriterTest, WritingReplacesTheOldPictureAndRefusesAFifo) {
  const test_files::TempFolder folder;
  const std::string path = (folder / "old.png").string();
  test_files::WriteFile(path, "old picture");
  std::string error;
  ASSERT_TRUE(WritePng(path, Pattern(8, 8), false, error)) << error;
  EXPECT_EQ(ReadPng(path).width, 8);
  const std::string fifo = (folder / "fifo.png").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(WritePng(fifo, Pattern(8, 8), false, error));
  EXPECT_EQ(error, "cannot write " + fifo + ": it is a FIFO, not a regular file");
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_EQ(test_files::EntryCount(folder.path()), 2);
}

}  // namespace
}  // namespace zq
