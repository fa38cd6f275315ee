// Scenes for the render device tests: a fresh model store and view with the
// renderer's recording stand-ins, flat models in the camera's target plane,
// an image that keeps what a device renders, and a view surface that answers
// questions and records progress.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/model_records.h"
#include "images/image_base.h"
#include "images/message_records.h"
#include "render/devices/gl_scene_device.h"
#include "render_fixture.h"

// Rows of blue, green, red and a fourth byte, top row first.
class KeptImage : public ImageBase {
 public:
  KeptImage(int width, int height)
      : width(width), height(height), pixels(static_cast<std::size_t>(width) * height * 4, 0) {}
  void GetSize(int size[2]) override {
    size[0] = width;
    size[1] = height;
  }
  void PutRow(int y, const uint8_t* row, const PixelFormat*) override {
    if (y >= 0 && y < height) std::copy(row, row + width * 4, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
  }
  // Red, green, blue at x, y.
  std::uint32_t Rgb(int x, int y) const {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
  }
  bool WritePpm(const std::string& path) const;

  int width;
  int height;
  std::vector<std::uint8_t> pixels;
};

class AnsweringSurface : public ImageBase {
 public:
  void GetSize(int size[2]) override { size[0] = size[1] = 0; }
  int AskUser(PointerArray2* question) override {
    questions.push_back(question->code);
    return answer;
  }
  void ShowProgress(PointerArray3* progress) override {
    progress_codes.push_back(progress->code);
    if (progress->code == 1) percents.push_back(progress->GetAt(0));
  }
  int answer = 1;
  std::vector<int> questions;
  std::vector<int> progress_codes;
  std::vector<int> percents;
};

class DeviceFixture : public RenderFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A flat square of half side `half` at depth z facing the camera, as a
  // mesh object of that colour (red, green, blue, transparency).
  std::int16_t Square(float half, float z, const std::uint8_t colour[4], std::uint32_t extraFlags = 0);
  // A self-illuminated square: its pixels are its colour exactly.
  std::int16_t LitSquare(float half, const std::uint8_t rgb[3]);

  AnsweringSurface surface;
  std::uint8_t lightsShown_ = 0;
};

// ImageMagick's count of differing pixels between two pictures; -1 when it
// could not compare.
long DifferingPixels(const std::string& a, const std::string& b);
// Whether the picture equals the reviewed golden of that name; with
// QND_UPDATE_GOLDEN set the golden is written from it instead.
::testing::AssertionResult MatchesGolden(const std::string& picture, const std::string& golden);
std::string TemporaryPath(const std::string& name);
