/*
 * Saves DCs and bitmaps as PNG files and has ImageMagick read them back, so the writer is checked
 * by a decoder of its own. The files go into the directory named by QND_TEST_TMP, which must be
 * set.
 */
#include "gdi_fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Runs the command through the shell and returns its standard output. The pipe is closed by pclose
// on every return, and a pipe that cannot be opened gives an empty string.
std::string Capture(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

TEST(Png, ImageMagickReadsThePixelsBack) {
  gdi_test::DibDC d(3, 2, 8);
  d.set(0, 0, 0);
  d.set(1, 0, 128);
  d.set(2, 0, 255);
  // A pixel in the second row shows that rows are written top down.
  SetPixel(d.dc(), 0, 1, RGB(255, 255, 255));
  const std::string path = std::string(std::getenv("QND_TEST_TMP")) + "/out.png";
  ASSERT_TRUE(QndSaveDCPng(d.dc(), path.c_str()));
  EXPECT_EQ(Capture("identify -format '%w %h' " + path), "3 2");
  const std::string pixels = Capture("convert " + path + " -depth 8 txt:-");
  EXPECT_NE(pixels.find("0,0: (0,0,0)"), std::string::npos) << pixels;
  EXPECT_NE(pixels.find("1,0: (128,128,128)"), std::string::npos) << pixels;
  EXPECT_NE(pixels.find("2,0: (255,255,255)"), std::string::npos) << pixels;
  EXPECT_NE(pixels.find("0,1: (255,255,255)"), std::string::npos) << pixels;

  ASSERT_TRUE(QndSaveBitmapPng(d.bitmap(), path.c_str()));
  EXPECT_EQ(Capture("identify -format '%w %h' " + path), "3 2");
  EXPECT_FALSE(QndSaveBitmapPng(0, path.c_str()));
  EXPECT_FALSE(QndSaveDCPng(d.dc(), "/nonexistent-dir/x.png"));
}

// Colour surfaces are written from their bytes: each channel lands where
// ImageMagick reads it.
TEST(Png, TwentyFourAndThirtyTwoBitPixelsKeepTheirChannels) {
  for (int bits : {24, 32}) {
    SCOPED_TRACE(bits);
    gdi_test::DibDC d(3, 2, bits);
    // One pure colour per pixel makes swapped channels visible. At 24 bits a row has 9 bytes of
    // pixels padded to 12, so the pixel in row 1 also checks the row stride.
    SetPixel(d.dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(d.dc(), 1, 0, RGB(0, 255, 0));
    SetPixel(d.dc(), 2, 0, RGB(0, 0, 255));
    SetPixel(d.dc(), 1, 1, RGB(10, 20, 30));
    const std::string path = std::string(std::getenv("QND_TEST_TMP")) + "/colour.png";
    ASSERT_TRUE(QndSaveDCPng(d.dc(), path.c_str()));
    const std::string pixels = Capture("convert " + path + " -depth 8 txt:-");
    EXPECT_NE(pixels.find("0,0: (255,0,0)"), std::string::npos) << pixels;
    EXPECT_NE(pixels.find("1,0: (0,255,0)"), std::string::npos) << pixels;
    EXPECT_NE(pixels.find("2,0: (0,0,255)"), std::string::npos) << pixels;
    EXPECT_NE(pixels.find("1,1: (10,20,30)"), std::string::npos) << pixels;
  }
}

}  // namespace
