// The off-screen render buffer: the one object through which every software
// render is asked for. A caller sets the pass up, attaches its target
// pictures as consumers and calls Render, which runs the render driver as
// the pre-pass (environment and mirror pictures) and then as the main pass
// over the background, followed by the sparkle, video and palette passes.
#pragma once

#include <cstdint>

#include "images/image_buffer.h"
#include "images/image_producer.h"

// Pass flags.
inline constexpr int kPassMarkSelected = 0x01;
inline constexpr int kPassOverride = 0x02;
inline constexpr int kPassPalette = 0x04;
inline constexpr int kPassSparkles = 0x08;
// The three video passes: a transparent background (its clear pixels turn
// black and the rest is lifted off black, so a picture keyed on black keeps
// every opaque pixel), NTSC and PAL levels and colours.
inline constexpr int kPassTransparent = 0x10;
inline constexpr int kPassNtsc = 0x20;
inline constexpr int kPassPal = 0x40;
inline constexpr int kPassOutputRect = 0x80;
inline constexpr int kPassVideoAny = kPassTransparent | kPassNtsc | kPassPal;

// Producer hints: bottom row first (0x02), render flags mode nonzero (0x04), 0x10.
inline constexpr int kHintsNew = 18;
inline constexpr int kHintsRendering = 0x04;
inline constexpr int kHintsIdle = 0x10;

class OffscreenBuffer : public ImageProducer {
 public:
  OffscreenBuffer();
  ~OffscreenBuffer() override = default;

  void GetBounds(Rect* out) override;
  int Produce() override { return Render(); }

  int Setup(int mode, int flags, int paletteSize);
  int SetupRect(int mode, int x0, int y0, int x1, int y1);
  int SetupPass(int mode, int flags, const Rect& rect, int width, int height);
  void SendTo(ImageBase* picture);
  // 0 when interrupted before it starts, else the driver's result (0 done,
  // 2 no temporary picture).
  int Render();
  int RunPass(int prePass);
  int PrepareTemporaryPicture(int* present, int* onDisk);
  void PaintBackgroundPicture(ImageBase* first, ImageBase* second, int onDisk, int viewportFrame);

  int width = 0;
  int height = 0;
  int passFlags = 0;
  int hasOutputRect = 0;
  Rect outputRect;
  int paletteSize = 256;
};

// Built at start-up like any new buffer; its consumer is the active view's surface.
OffscreenBuffer& DefaultDisplayBuffer();

// The sparkle post effect's switch.
extern std::uint8_t SparkleSwitch;
// The scaled background kept between frames while caching is on.
extern int BackgroundCacheEnabled;
ImageBuffer& BackgroundCache();
void EnableBackgroundCache();
void DisableBackgroundCache(int free);

// How the output picture is placed in the viewport (0 fitted, 1 at the
// output size times the view zoom, 2 the whole viewport) and its size.
extern int OutputFrameMode;
extern int OutputWidth;
extern int OutputHeight;
Rect ComputeOutputRect(Rect* out);
void ComputeOutputSize(int* width, int* height);

void ResetOffscreenState();
