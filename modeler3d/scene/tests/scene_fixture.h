// A fixture with a fresh model store, the scene camera of a new scene and the
// view state reset, and a display consumer that records the overlay drawing.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "images/image_base.h"
#include "recording_services.h"

struct DrawnStep {
  std::string what;
  int x;
  int y;
};

class RecordingConsumer : public ImageBase {
 public:
  void GetSize(int size[2]) override { size[0] = size[1] = 0; }
  void MoveTo(int x, int y) override { steps.push_back({"MoveTo", x, y}); }
  void LineTo(int x, int y) override { steps.push_back({"LineTo", x, y}); }
  void SetColor(int red, int green, int blue, int) override { steps.push_back({"SetColor", red, green + blue}); }
  std::vector<DrawnStep> steps;
};

class SceneFixture : public GeometryFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  static std::int16_t Group();
  static void Link(std::int16_t parent, std::int16_t child);
};
