// Recording stand-ins for the animation engine, the renderer and the render
// window of the movie writers' tests. Render n (0-based) fills pixel (x, y)
// with blue = (x + 3y + 7n) & 255, green = n, red = 200 - n, alpha 255, or
// with the moving-square picture.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "images/image_base.h"
#include "images/message_records.h"
#include "images/movie_writer.h"

// Public fields set the answers before a run and hold the call logs after it. The length of areas
// doubles as the render number, so one object shared by several runs keeps counting where the last
// run stopped.
class RecordingMovieServices : public MovieServices {
 public:
  // Blue(1, 2, 3) is 1 + 6 + 21 = 28; larger sums wrap at 256.
  static uint8_t Blue(int x, int y, int n) { return static_cast<uint8_t>((x + 3 * y + 7 * n) & 0xFF); }

  int AnimationMode() override { return animationMode; }
  void SetAnimationMode(int on) override { animationMode = on; }
  void AnimRecomputeTiming(int, float duration) override { timings.push_back(duration); }
  int AnimGetSceneLength(float* scale, int* count) override {
    // On this path scale and count are left untouched, so the caller must go by the return value.
    if (!sceneFromEngine) return 1;
    *scale = engineScale;
    *count = engineCount;
    return 0;
  }
  // Evaluations that prepare or wind down a run are logged too, not just those for frames.
  void AnimEvaluateAt(int clock, float, int) override { evaluated.push_back(clock); }
  int AnimPreparePlayback() override { return preparePlayback; }
  void AnimSetupForward(float, int endClock) override { setups.push_back("forward " + std::to_string(endClock)); }
  int AnimPrepareBackward() override { return prepareBackward; }
  void AnimSetupBackward(double) override { setups.push_back("backward"); }
  void AnimFreePlaybackPools() override { ++poolsFreed; }
  void ResetRotoscopes() override {}
  int RotoscopeUsesFile(const char*) override { return 0; }
  void UpdateRotoscopes(int) override {}
  int DrawingSwitch() override { return drawingSwitch; }
  void SetDrawingSwitch(int on) override { drawingSwitch = on; }
  void SetMovieRunning(int on) override { movieRunning = on; }
  void SetLastFrame(int) override {}
  void KeepBackgroundPicture() override {}
  void ReleaseBackgroundPicture(int) override {}
  void SetRenderFlagsMode(int) override {}
  void ReleaseCachedPictures() override {}
  void SaveBackground() override { background.push_back("save"); }
  void RestoreBackground() override { background.push_back("restore"); }
  void SetBackgroundTransparency(double value) override {
    // The value is logged in tenths, cut to an integer: 0.5 gives "transparency 5".
    background.push_back("transparency " + std::to_string(static_cast<int>(value * 10)));
  }
  void SetEdgeBlend(int on) override { background.push_back("blend " + std::to_string(on)); }
  int RenderFrame(int, int options, const Rect& area, int, int, ImageBase* target, ImageBase* preview) override {
    // Taken before the push, so the first render is number 0.
    const int n = static_cast<int>(areas.size());
    // The area is recorded but does not limit the drawing: the whole target is filled.
    areas.push_back(area);
    renderOptions = options;
    int size[2];
    target->GetSize(size);
    const PixelFormat rgba(pixel_code::kRgba32);
    std::vector<uint8_t> row(static_cast<size_t>(size[0]) * 4);
    for (int y = 0; y < size[1]; ++y) {
      for (int x = 0; x < size[0]; ++x) {
        uint8_t* p = &row[static_cast<size_t>(x) * 4];
        // For n = 2 the square covers x from 6 to 13 and y from 4 to 11.
        const bool inSquare = x >= 3 * n && x < 3 * n + 8 && y >= 2 * n && y < 2 * n + 8;
        // The stripes do not depend on n, so from one frame to the next only pixels under the old
        // or new square change.
        p[0] = movingSquare ? static_cast<uint8_t>(inSquare ? 250 : (x / 16) * 40) : Blue(x, y, n);
        p[1] = static_cast<uint8_t>(movingSquare ? (inSquare ? 30 : 100) : n);
        p[2] = static_cast<uint8_t>(movingSquare ? (inSquare ? 10 : (y / 20) * 20) : 200 - n);
        p[3] = 255;
      }
      target->PutRow(y, row.data(), &rgba);
    }
    // The preview gets the frame as rows from the bottom up.
    if (preview) {
      // These bounds are the target's size, not the size the preview reports.
      const Rect bounds{0, 0, size[0], size[1]};
      preview->StartRows(2, &bounds);
      preview->BeginUpdate(&bounds);
      // The target is complete by now, so row can serve again as scratch space for reading it
      // back.
      for (int y = size[1] - 1; y >= 0; --y) preview->PutRow(y, target->GetRow(row.data(), y, &rgba), &rgba);
      preview->EndUpdate();
    }
    return 0;
  }
  int PrepareDevice(ImageBuffer*, const float window[4]) override {
    // The four floats are copied, so the caller's array need only last for the call.
    deviceWindow.assign(window, window + 4);
    return deviceFails;
  }
  int RenderDeviceFrame(int, ImageBase* target, ImageBase* preview) override {
    // Device renders go through RenderFrame and so advance the render number as well. They log an
    // empty area and set renderOptions to 0.
    return RenderFrame(3, 0, Rect{}, 0, 0, target, preview);
  }

  // Frames of still stripes with one 8x8 square moving diagonally.
  bool movingSquare = false;
  int animationMode = 0;
  // Nonzero makes AnimGetSceneLength report engineScale and engineCount.
  int sceneFromEngine = 0;
  float engineScale = 100.0f;
  int engineCount = 0;
  // Zero means playback is refused, the reverse of deviceFails, where zero means success.
  int preparePlayback = 1;
  int prepareBackward = 1;
  int drawingSwitch = 1;
  int movieRunning = 0;
  int poolsFreed = 0;
  int renderOptions = 0;
  int deviceFails = 0;
  std::vector<float> timings;
  std::vector<int> evaluated;
  std::vector<std::string> setups;
  // One entry per render; clearing it would restart the picture numbers at 0.
  std::vector<Rect> areas;
  std::vector<float> deviceWindow;
  // All background calls share one list, so their relative order can be checked.
  std::vector<std::string> background;
};

// The render window: counts preview rows, records messages, answers questions.
class RecordingMonitor : public ImageBase {
 public:
  void GetSize(int size[2]) override {
    size[0] = previewSize[0];
    size[1] = previewSize[1];
  }
  int PutNextRow(const uint8_t*, const PixelFormat*) override {
    // Only the number of rows is kept; the pixels are not looked at.
    ++previewRows;
    return 0;
  }
  void HandleMessage(PointerArray* message) override {
    messages.push_back(message->code);
    // Items 0 and 1 are read only for code 1 and copied out, so the message need not outlive the
    // call.
    if (message->code == 1) framesNamed.push_back({message->GetAt(0), message->GetAt(1)});
  }
  int AskUser(PointerArray2* question) override {
    questions.push_back(question->code);
    // The same answer goes to whatever question is asked; the code is logged so a test can tell
    // which it was.
    return answer;
  }
  int answer = 0;
  // Tests that want preview rows set a size before the run.
  int previewSize[2] = {0, 0};
  int previewRows = 0;
  std::vector<int> messages;
  // The frame and the frame count of each "Rendering frame n of N".
  std::vector<std::pair<int, int>> framesNamed;
  std::vector<int> questions;
};
