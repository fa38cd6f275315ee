/*
 * Drives a whole software render: a setup method stores mode, flags, rectangle and size, then
 * Render runs RunPass twice, first as pre-pass and then as main pass. The main pass gets a
 * temporary picture if one is needed, paints the background, redraws the scene into the consumers
 * and then runs the sparkle, video and palette stages over the result. Much of the state is global
 * (background, viewport, sparkle switch, active producer), so RunPass saves what it changes and
 * puts it back before it returns. The output rectangle and size functions place the picture within
 * the current viewport.
 */
#include "render/offscreen_buffer.h"

#include <platform/clock.h>
#include <platform/core.h>
#include <platform/files.h>
#include <platform/paths.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/scalar_math.h"
#include "images/image_scaler.h"
#include "images/message_records.h"
#include "images/scale_rect.h"
#include "images/scene_context.h"
#include "images/view_messages.h"
#include "render/background.h"
#include "render/pass_state.h"
#include "render/raster_projection.h"
#include "render/render_services.h"
#include "render/render_state.h"
#include "render/scene_redraw.h"
#include "render/sparkles.h"
#include "scene/light_symbols.h"

// The buffer is a function-local static built on this first call, so the pointer is valid whatever
// order the program's files are initialised in.
ImageProducer* ActiveDisplayProducer = &DefaultDisplayBuffer();
std::uint8_t SparkleSwitch = 0;
int BackgroundCacheEnabled = 0;
int OutputFrameMode = 0;
int OutputWidth = 640;
int OutputHeight = 480;

namespace {

constexpr std::uint16_t kFormat32 = 68;
constexpr int kTgaPictureType = 1;
constexpr int kScalerCookie = 2;

// Collects the bright points that the sparkle pass turns into stars; each
// render starts with an empty list.
class FlareCollector final : public ImageBase {
 public:
  // The bright points live in a shared list outside this object, so constructing a collector is
  // what empties it; two collectors alive at once would share one list.
  FlareCollector() { ReleaseSparklePoints(); }
  void GetSize(int size[2]) override { size[0] = size[1] = 0; }
  void AddFlarePoint(int surface, int light, int x, int row) override { AddSparklePoint(surface, light, x, row); }
};

// A picture file of the render size under a new name of its own in the
// temporary folder: created exclusively, so no file of the user's is ever
// touched, and removed with the picture.
std::unique_ptr<ImageBase> MakeDiskPicture(int width, int height) {
  char folder[MAX_PATH];
  const DWORD n = GetTempPathA(sizeof folder, folder);
  // GetTempPathA returns 0 on failure and the length it needs when the folder does not fit, so
  // both cases mean that the buffer holds no usable path.
  if (n == 0 || n >= sizeof folder) return nullptr;
  const unsigned seed = GetTickCount();
  // Tries each four-digit hexadecimal suffix once, starting from the tick count. The mask wraps
  // the number, so a seed ending in FFFF goes on with 0000.
  for (unsigned attempt = 0; attempt < 0x10000; ++attempt) {
    char name[MAX_PATH + 16];
    std::snprintf(name, sizeof name, "%s~offbuf%04X.tga", folder, (seed + attempt) & 0xFFFFu);
    const HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, 0);
    if (file == INVALID_HANDLE_VALUE) {
      // Only a name already taken is worth another attempt. Other errors, such as a folder that
      // cannot be written, would repeat for each of the 65536 names.
      if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS) continue;
      return nullptr;
    }
    // The handle served only to claim the name; it was opened without sharing, so it must be
    // closed before the picture can open the same path.
    CloseHandle(file);
    const PictureFile tga(kTgaPictureType, 0);
    auto picture = std::make_unique<PictureFileImage>(name, &tga, width, height, PixelFormat(kFormat32),
                                                      PictureFileImage::kModeWrite);
    if (picture->IsReady()) return picture;
    // The picture is destroyed before its file is deleted, because an open handle could make the
    // deletion fail.
    picture.reset();
    DeleteFileA(name);
    return nullptr;
  }
  return nullptr;
}

void Add(std::vector<ImageBase*>& list, ImageBase* picture) {
  if (picture) list.push_back(picture);
}

// Index 0 is left, 1 top, 2 right and 3 bottom. The bounds are inclusive, which is why the width
// and height below add 1: 0 to 639 is 640 pixels.
int Viewport(int which) {
  int v[4];
  GetViewport(&v[0], &v[1], &v[2], &v[3]);
  return v[which];
}

int ViewportWidth() { return Viewport(2) - Viewport(0) + 1; }
int ViewportHeight() { return Viewport(3) - Viewport(1) + 1; }

}  // namespace

OffscreenBuffer& DefaultDisplayBuffer() {
  static OffscreenBuffer buffer;
  return buffer;
}

ImageBuffer& BackgroundCache() {
  static ImageBuffer cache;
  return cache;
}

void EnableBackgroundCache() { BackgroundCacheEnabled = 1; }

// With free set, the cache is reallocated as 0 by 0, so it no longer matches a real render size
// and is filled again on next use. With free zero the picture stays, and a later render of the
// same size with caching on takes it as current.
void DisableBackgroundCache(int free) {
  BackgroundCacheEnabled = 0;
  if (free) {
    const PixelFormat format(kFormat32);
    BackgroundCache().Allocate(0, 0, &format, 1.0, 0);
  }
}

OffscreenBuffer::OffscreenBuffer() { productionFlags_ = kHintsNew; }

void OffscreenBuffer::GetBounds(Rect* out) { *out = Rect{0, 0, width, height}; }

int OffscreenBuffer::Setup(int mode, int flags, int palette) {
  Reset();
  SetRenderFlagsMode(mode);
  passFlags = flags;
  if (mode != 0) productionFlags_ |= kHintsRendering;
  productionFlags_ &= ~kHintsIdle;
  RenderOverrideSwitch = (flags & kPassOverride) || (g_lightRenderOptions && g_lightRenderOptions->mode != 0);
  paletteSize = palette;
  // A zero size makes RunPass take the size of the first consumer.
  width = height = 0;
  if (flags & kPassOutputRect) {
    hasOutputRect = 1;
    ComputeOutputRect(&outputRect);
    int left, top, right, bottom;
    GetViewport(&left, &top, &right, &bottom);
    // A negative edge means that the output is larger than the viewport on that axis, which then
    // falls back to the viewport's extent. With a viewport of 0 to 639, a rectangle from -80 to
    // 720 becomes 0 to 640.
    if (outputRect.left < 0) {
      outputRect.left = left;
      outputRect.right = right - left + 1;
    }
    if (outputRect.top < 0) {
      outputRect.top = top;
      outputRect.bottom = bottom - top + 1;
    }
  } else {
    hasOutputRect = 0;
  }
  // The option bit tells PaintBackgroundPicture that the rectangle came from the output frame, so
  // the background is laid out over the whole picture. SetupRect and SetupPass clear it, and there
  // the rectangle itself is the area to paint.
  RenderOptions = hasOutputRect ? (RenderOptions | kOptionOutputRect) : (RenderOptions & ~kOptionOutputRect);
  return 0;
}

int OffscreenBuffer::SetupRect(int mode, int x0, int y0, int x1, int y1) {
  Reset();
  RenderOverrideSwitch = g_lightRenderOptions && g_lightRenderOptions->mode != 0;
  SetRenderFlagsMode(mode);
  if (mode != 0) productionFlags_ |= kHintsRendering;
  hasOutputRect = 1;
  passFlags = 0;
  outputRect = Rect{x0, y0, x1, y1};
  RenderOptions &= ~kOptionOutputRect;
  paletteSize = 256;
  width = height = 0;
  return 0;
}

// Unlike the other two setups this one fixes the picture size, which RunPass then prefers to the
// size of the first consumer.
int OffscreenBuffer::SetupPass(int mode, int flags, const Rect& rect, int w, int h) {
  Reset();
  SetRenderFlagsMode(mode);
  passFlags = flags;
  if (mode != 0) productionFlags_ |= kHintsRendering;
  RenderOverrideSwitch = (flags & kPassOverride) || (g_lightRenderOptions && g_lightRenderOptions->mode != 0);
  width = w;
  height = h;
  hasOutputRect = 1;
  outputRect = rect;
  RenderOptions &= ~kOptionOutputRect;
  paletteSize = 256;
  return 0;
}

// Takes over the picture's size as well as attaching it; a null picture gives 0 by 0.
void OffscreenBuffer::SendTo(ImageBase* picture) {
  int size[2] = {0, 0};
  if (picture) picture->GetSize(size);
  width = size[0];
  height = size[1];
  Reset();
  AddConsumer(picture, 0);
}

int OffscreenBuffer::Render() {
  const int flags = passFlags;
  const std::uint8_t sparkles = SparkleSwitch;
  const int caching = BackgroundCacheEnabled;
  if (PollRenderAbort(-1)) return 0;
  // The pre-pass runs without pass flags, sparkles or background caching, so that its environment
  // and mirror pictures neither trigger the post stages nor disturb the cached background. The
  // three values are restored before the main pass reads them.
  passFlags = 0;
  SparkleSwitch = 0;
  BackgroundCacheEnabled = 0;
  const int pre = RunPass(1);
  passFlags = flags;
  SparkleSwitch = sparkles;
  BackgroundCacheEnabled = caching;
  // A pre-pass returns 0 even when rendering failed, so RenderStatus decides whether the main pass
  // may run, and a caller has to look at it too.
  if (RenderStatus != 0) return pre;
  return RunPass(0);
}

int OffscreenBuffer::RunPass(int prePass) {
  FlareCollector flares;
  const int m = RenderFlagsMode;
  const int enteringFlags = passFlags;
  bool forcedSparkles = false;
  bool swapped = false;
  if (!prePass) {
    // Remembered as forced so that the switch is turned off again at the end; a switch that was
    // already on is left alone.
    if ((passFlags & kPassSparkles) && !SparkleSwitch) {
      SparkleSwitch = 1;
      forcedSparkles = true;
    }
    if (m == 2) Renderer().SyncShadowObjects(1);
  }
  // In these cases the background picture is replaced by plain black for the length of the pass.
  // The swapped flag makes both exits restore it.
  if ((StandardViewFlag || ReducedZoomActive || prePass) && BackgroundMode == kBackgroundPicture) {
    SaveBackground();
    SetBackgroundPicture(ImageHandle());
    SetBackgroundValues(0, 0, 0, BackgroundFourth);
    BackgroundMode = kBackgroundColour;
    swapped = true;
  }
  if (!hasOutputRect) BroadcastSetPalette(nullptr);

  ImageBase* first = GetConsumer(0);
  ImageBase* second = GetConsumer(1);
  const int keptWidth = width, keptHeight = height;
  auto askSize = [&] {
    int size[2] = {0, 0};
    if (first) first->GetSize(size);
    width = size[0];
    height = size[1];
  };
  askSize();
  Reset();
  AddConsumer(first, 0);
  // A size set earlier wins over the consumer's. The size found in the pre-pass is still in width
  // and height when the main pass starts, so both passes work at the same size.
  if (keptWidth >= 1 && keptHeight >= 1) {
    width = keptWidth;
    height = keptHeight;
  }
  ImageProducer* const restingDisplay = ActiveDisplayProducer;
  // From here on, code that draws through the global pointer reaches this buffer and its
  // consumers.
  ActiveDisplayProducer = this;
  if (width == 0 || height == 0) askSize();
  // Has to come before PrepareTemporaryPicture, since the transparent flag is one of those that
  // call for a temporary picture, and the video filter further down tests it again.
  if (BackgroundMode == kBackgroundSuperblack && m == 2 && !prePass) passFlags |= kPassTransparent;
  Reset();
  if (g_sceneContext) g_sceneContext->rendererFlag = 1;

  int viewport[4];
  GetViewport(&viewport[0], &viewport[1], &viewport[2], &viewport[3]);
  ImageBase* temporary = nullptr;
  int present = 0, onDisk = 0;
  if (!prePass) {
    // This early exit undoes by hand what the pass has changed so far: sparkles, shadow objects,
    // background, scene flag, active producer, flags and consumers. A further temporary change
    // made above needs its undo here as well as at the end.
    if (PrepareTemporaryPicture(&present, &onDisk) != 0) {
      if (forcedSparkles) SparkleSwitch = 0;
      if (m == 2) Renderer().SyncShadowObjects(0);
      if (swapped) RestoreBackground();
      if (g_sceneContext) g_sceneContext->rendererFlag = 0;
      ActiveDisplayProducer = restingDisplay;
      passFlags = enteringFlags;
      AddConsumer(first, 0);
      AddConsumer(second, 0);
      return 2;
    }
    temporary = g_imageServices ? g_imageServices->GetHeldImage() : nullptr;
    SetViewport(0, 0, width - 1, height - 1);
    PaintBackgroundPicture(first, second, onDisk, 0);
  }

  // The consumers come back only after the background is painted. The caller's two go first,
  // because the next pass reads its outputs from positions 0 and 1.
  AddConsumer(first, 0);
  AddConsumer(second, 0);
  if (!prePass) {
    if (present) AddConsumer(temporary, cookie::kRowsOnly);
    if (SparkleSwitch) AddConsumer(&flares, 0);
  }
  const Rect region = hasOutputRect ? outputRect : Rect{0, 0, width, height};
  if (m != 0) BroadcastBeginUpdate(&region);
  if (hasOutputRect) {
    PassState |= kPassRegion;
    // The rectangle is flipped vertically and its exclusive ends become inclusive. With height
    // 480, top 100 and bottom 300, the clip rows are 180 to 379, which is still 200 rows.
    SetScreenClipBounds(outputRect.left, height - outputRect.bottom, outputRect.right - 1,
                        height - outputRect.top - 1);
  } else {
    SetScreenClipBounds(0, 0, width - 1, height - 1);
  }
  if (!prePass) {
    if (passFlags & kPassMarkSelected) PassState |= kPassMarked;
    BroadcastBeginFrame(m);
  }

  if (prePass)
    RenderEnvironmentPrePass();
  else
    RedrawScene();

  if (!prePass) {
    BroadcastEndFrame();
    if (!PollRenderAbort(-1) && RenderStatus == 0) ActiveDisplayProducer->NotifyConsumers();
  }
  PassState = 0;
  if (RenderStatus != 0) ActiveDisplayProducer->AbortUpdate();
  if (m == 2) Renderer().SyncShadowObjects(0);

  if (!prePass) {
    // The temporary picture is both the input of the post stages and one of their outputs, so a
    // later stage can build on an earlier one. The palette stage comes last and writes only to the
    // caller's pictures.
    std::vector<ImageBase*> outputs;
    Add(outputs, temporary);
    Add(outputs, first);
    Add(outputs, second);
    if (SparkleSwitch) {
      Renderer().RunSparkles(&flares, temporary, outputs);
      if (forcedSparkles) SparkleSwitch = 0;
    }
    if (passFlags & kPassVideoAny) {
      // Packs the flags into the filter's own bits: NTSC 1, transparent 2, PAL 4. Transparent with
      // PAL gives 6.
      const int mode = ((passFlags & kPassNtsc) ? 1 : 0) | ((passFlags & kPassTransparent) ? 2 : 0) |
                       ((passFlags & kPassPal) ? 4 : 0);
      Renderer().RunVideoFilter(mode, temporary, outputs, region);
    }
    if (passFlags & kPassPalette) {
      if (ImageBase* surface = Renderer().GetActiveViewSurface()) {
        PointerArray message(kViewStatusOptimizingImage, 0);
        surface->HandleMessage(&message);
      }
      std::vector<ImageBase*> targets;
      Add(targets, first);
      Add(targets, second);
      Renderer().RunPaletteFilter(paletteSize, temporary, targets, region);
    }
  }

  ActiveDisplayProducer = &DefaultDisplayBuffer();
  DefaultDisplayBuffer().SetProductionFlags(DefaultDisplayBuffer().GetProductionFlags() | kHintsIdle);
  if (swapped) RestoreBackground();
  if (!prePass) {
    SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    const int keep = g_imageServices ? g_imageServices->GetSetting() : 0;
    // The picture is kept for the next render only if the setting asks for it, the mode is nonzero
    // and this pass did not create it on disk.
    if (g_imageServices && (keep == 0 || m == 0 || onDisk)) g_imageServices->SetHeldImage(nullptr);
  }
  if (g_sceneContext) g_sceneContext->rendererFlag = 0;
  return 0;
}

// Returns 0 when a held picture can be reused, a new one was made or none is needed, and 2 when a
// needed one could not be made. The services own the picture; callers fetch it with GetHeldImage.
int OffscreenBuffer::PrepareTemporaryPicture(int* present, int* onDisk) {
  ImageServices* services = g_imageServices;
  ImageBase* held = services ? services->GetHeldImage() : nullptr;
  if (held) {
    int size[2] = {0, 0};
    held->GetSize(size);
    // A held picture of another size cannot be reused, and mode 0 does not reuse one at all.
    if (size[0] != width || size[1] != height || RenderFlagsMode == 0) {
      services->SetHeldImage(nullptr);
      held = nullptr;
    }
  }
  *present = held != nullptr;
  *onDisk = 0;
  const int keep = services ? services->GetSetting() : 0;
  // The keep setting, sparkles and the palette count only in a nonzero mode; a background picture
  // or a video flag needs the temporary picture in mode 0 too.
  const bool needed = (RenderFlagsMode != 0 && (keep || SparkleSwitch || (passFlags & kPassPalette))) ||
                      BackgroundMode == kBackgroundPicture || (passFlags & kPassVideoAny);
  if (!needed || held) return 0;
  *present = 1;
  if (!services) return 2;
  ImageDesc desc;
  desc.width = width;
  desc.height = height;
  desc.format = PixelFormat(kFormat32);
  std::unique_ptr<ImageBuffer> picture = services->CreateImage(desc);
  if (!picture) return 2;
  std::unique_ptr<ImageBase> made;
  if (picture->Allocate(width, height, &desc.format, 1.0, 0) == 0) {
    made = std::move(picture);
  } else {
    // The failed memory picture is freed before the slower fallback to a file. If that fails as
    // well, a null picture is handed over and the last line returns 2.
    picture.reset();
    made = MakeDiskPicture(width, height);
    *onDisk = made != nullptr;
  }
  services->SetHeldImage(std::move(made));
  return services->GetHeldImage() ? 0 : 2;
}

void OffscreenBuffer::PaintBackgroundPicture(ImageBase* first, ImageBase* second, int onDisk, int viewportFrame) {
  if (BackgroundMode != kBackgroundPicture) return;
  // A single consumer gets the background directly. With two, neither does, and it goes only to
  // the temporary picture and the cache.
  ImageBase* direct = second ? nullptr : first;
  Rect placed;
  ComputeOutputRect(&placed);
  ImageBase* temporary = g_imageServices ? g_imageServices->GetHeldImage() : nullptr;
  if (!viewportFrame) {
    PointerArray message(kViewStatusStretchingBackground, 2);
    if (first) first->HandleMessage(&message);
    if (second) second->HandleMessage(&message);
  }
  ImageSource* picture = BackgroundPictureHandle.GetImage();
  Rect source;
  if (viewportFrame)
    source = placed = Rect{0, 0, ViewportWidth(), ViewportHeight()};
  else
    source = hasOutputRect && !(RenderOptions & kOptionOutputRect) ? outputRect : Rect{0, 0, width, height};
  const Rect overlap{std::max(source.left, placed.left), std::max(source.top, placed.top),
                     std::min(source.right, placed.right), std::min(source.bottom, placed.bottom)};
  if (picture && !overlap.IsEmpty()) {
    int size[2] = {0, 0};
    picture->GetSize(size);
    const int layout = viewportFrame ? kLayoutViewport : BackgroundLayout;
    ImageBuffer& cache = BackgroundCache();
    int cacheSize[2] = {0, 0};
    cache.GetSize(cacheSize);
    // Also true when caching is off, so each later use has to test BackgroundCacheEnabled as well.
    // The cache is judged by size alone.
    bool current = (cacheSize[0] == width && cacheSize[1] == height) || !BackgroundCacheEnabled;
    if (BackgroundCacheEnabled && !current) {
      const PixelFormat format(kFormat32);
      cache.Allocate(width, height, &format, 1.0, 0);
    }
    const bool refill = BackgroundCacheEnabled && !current;
    std::vector<ImageBase*> targets;
    Add(targets, direct);
    if (refill) targets.push_back(&cache);
    Add(targets, temporary);
    // Tiles are laid out only when the cache cannot supply them; a cached tiling is already
    // finished and is copied by the scaler below.
    if (layout == kLayoutTiled && (!BackgroundCacheEnabled || refill)) {
      Renderer().RunTilingStage(picture, size[0], size[1], picture->GetAspect(), width, height, source, placed,
                                targets);
    } else {
      ImageScaler scaler;
      // Packs the high bytes of three 16-bit components, the first one highest: 0x1200, 0x3400 and
      // 0x5600 give 0x123456.
      scaler.SetFillValue((BackgroundColor[2] >> 8) | (BackgroundColor[1] & 0xFF00) | ((BackgroundColor[0] >> 8) << 16));
      const bool fromCache = current && BackgroundCacheEnabled;
      if (fromCache) {
        scaler.Setup(width, height, 1.0, width, height, 1.0, &source, &placed, layout, kScalerCookie);
        scaler.AddSource(&cache);
      } else {
        const int targetWidth = viewportFrame ? ViewportWidth() : width;
        const int targetHeight = viewportFrame ? ViewportHeight() : height;
        scaler.Setup(size[0], size[1], picture->GetAspect(), targetWidth, targetHeight, 1.0, &source, &placed, layout,
                     kScalerCookie);
        scaler.AddSource(picture);
      }
      for (ImageBase* target : targets) scaler.AddConsumer(target, 0);
      scaler.Produce();
    }
  }
  // The file was open for writing while the background went in and must be reopened before it can
  // serve as a source. The cast holds because onDisk is set only for a picture from
  // MakeDiskPicture.
  if (onDisk && temporary) static_cast<PictureFileImage*>(temporary)->OpenFile(PictureFileImage::kModeRead);
  AddSource(temporary);
}

Rect ComputeOutputRect(Rect* out) {
  const int vw = ViewportWidth(), vh = ViewportHeight();
  Rect r;
  if (OutputFrameMode == 0) {
    const double W = OutputWidth, H = OutputHeight;
    double left = 0, top = vh, right = vw, bottom = 0;
    // Compares the relative spare space on both axes and trims the looser one. An 800 by 800
    // viewport with 640 by 480 output has 0.4 against 0.2, so e is 200 and the rectangle runs from
    // 100 to 700 vertically. Floor and ceil share out an odd remainder without losing a pixel.
    if ((vh - H) / vh > (vw - W) / vw) {
      const double e = std::floor(vh - H * vw / W + 0.5);
      bottom += std::floor(e / 2);
      top -= std::ceil(e / 2);
    } else {
      const double e = std::floor(vw - W * vh / H + 0.5);
      left += std::floor(e / 2);
      right -= std::ceil(e / 2);
    }
    // Takes a third off each side and leaves about the middle third: 100 to 700 spans 601, a third
    // is 200, and 300 to 500 remains.
    if (ReducedZoomActive) {
      const double h = top - bottom + 1, w = right - left + 1;
      const double dy = std::trunc(h * 0.3333333333333333), dx = std::trunc(w * 0.3333333333333333);
      bottom += dy;
      top -= dy;
      left += dx;
      right -= dx;
    }
    r = Rect{static_cast<int>(left), static_cast<int>(bottom), static_cast<int>(right), static_cast<int>(top)};
  } else {
    int sw, sh;
    ComputeOutputSize(&sw, &sh);
    // Centres the picture. One larger than the viewport gets negative edges, for example -80 to
    // 720 for 800 in 640, which Setup tests for.
    r = Rect{(vw - sw) / 2, (vh - sh) / 2, (sw + vw) / 2, (sh + vh) / 2};
  }
  if (out) *out = r;
  return r;
}

void ComputeOutputSize(int* width, int* height) {
  const int vw = ViewportWidth(), vh = ViewportHeight();
  switch (OutputFrameMode) {
    case 1: {
      const double zoom = GetViewZoom();
      *width = zoom == 1.0 ? OutputWidth : RoundToInt(OutputWidth * zoom);
      *height = zoom == 1.0 ? OutputHeight : RoundToInt(OutputHeight * zoom);
      return;
    }
    case 2:
      *width = vw;
      *height = vh;
      return;
    default: {
      Rect picture{0, 0, OutputWidth, OutputHeight};
      Rect view{0, 0, vw, vh};
      // ScaleRect fits the output's shape into view and changes view in place, so the size is read
      // back from it.
      ScaleRect(&picture, 1.0, &view, 1.0, fit_mode::kInside);
      *width = view.right - view.left;
      *height = view.bottom - view.top;
      return;
    }
  }
}

// Restores the default buffer and the globals to their start values, and releases the cached
// background too.
void ResetOffscreenState() {
  OffscreenBuffer& display = DefaultDisplayBuffer();
  display.Reset();
  display.SetProductionFlags(kHintsNew);
  display.width = display.height = display.passFlags = display.hasOutputRect = 0;
  display.outputRect = Rect{};
  display.paletteSize = 256;
  ActiveDisplayProducer = &display;
  SparkleSwitch = 0;
  DisableBackgroundCache(1);
  OutputFrameMode = 0;
  OutputWidth = 640;
  OutputHeight = 480;
}
