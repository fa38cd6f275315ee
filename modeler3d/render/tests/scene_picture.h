// Renders the current scene through the frame renderer into an RGB picture,
// as the tests and the renderer benchmarks see it: a camera at the origin
// looking down the world's -z axis (depth -z in camera space), orthographic
// or with the view window at a distance,
// 4 x 4 coverage, the frame lights taken from the scene.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScenePicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom
  std::uint8_t At(int x, int y, int channel) const {
    return rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3 +
               static_cast<std::size_t>(channel)];
  }
};

struct PictureView {
  int width;
  int height;
  // The window in camera space: x within +-halfWidth, y within +-halfHeight.
  double halfWidth = 1;
  double halfHeight = 1;
  // The objects' depths lie between these.
  double nearest = 0;
  double farthest = 10;
  // In perspective the window lies at this distance from the eye.
  bool perspective = false;
  double distance = 1;
  // Render flags mode 2 is the sub-pixel, high-quality mode; below it the
  // integer paths draw. Without edge anti-aliasing, spans are quick edge pairs.
  int flagsMode = 2;
  bool edgeAntiAliasing = true;
};

// The frame's result code and the picture.
int RenderScenePicture(const PictureView& view, ScenePicture* picture);
// The view and the frame's tables as RenderScenePicture sets them, for
// tests that run the object pass alone; ResetFrameTables ends it.
void PrepareSceneFrame(const PictureView& view);
// A white distant light of the scene shining along the view (down -z): its
// handle, or -1.
std::int16_t WhiteLightAlongTheView();
// A binary PPM that ImageMagick's compare reads.
bool WritePpm(const ScenePicture& picture, const std::string& path);
