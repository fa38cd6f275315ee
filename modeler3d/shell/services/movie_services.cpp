/*
 * Answers the movie frame loop by passing its calls to the animation engine, the software renderer
 * and the active render device. Much of what it changes is program-wide state, such as
 * AnimationModeFlag, the frame-rate override and the viewport; the object itself keeps the rate,
 * the running flag and what it needs to put settings back. SetMovieRunning(1) has to come before
 * AnimRecomputeTiming, or the movie's rate is noted without taking effect. A frame comes either
 * from RenderFrame, or from PrepareDevice followed by RenderDeviceFrame on the same image.
 */
#include "shell/services/movie_services.h"

#include <optional>
#include <vector>

#include "animation/anim_state.h"
#include "animation/frame_rate.h"
#include "animation/playback.h"
#include "animation/rotoscope_sources.h"
#include "animation/snapshots.h"
#include "animation/timing.h"
#include "animation/upkeep.h"
#include "geometry/camera_view.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "images/area_rows.h"
#include "images/image_buffer.h"
#include "images/scene_context.h"
#include "raster/edge_table.h"
#include "render/background.h"
#include "render/cached_pictures.h"
#include "render/devices/render_device.h"
#include "render/offscreen_buffer.h"
#include "render/pass_state.h"
#include "render/render_state.h"

namespace {

constexpr int kPaletteSize = 256;
// The frame loop's render modes 2 and 3 are the off-screen renderer's
// whole-output pass.
constexpr int kWholeOutputPass = 2;

}  // namespace

int ProgramMovieServices::AnimationMode() { return AnimationModeFlag; }

void ProgramMovieServices::SetAnimationMode(int on) { AnimationModeFlag = static_cast<std::uint8_t>(on != 0); }

void ProgramMovieServices::AnimRecomputeTiming(int frameRate, float duration) {
  // Kept even when no movie runs, so FrameRate() gives the last rate asked for, whether or not it
  // became the override.
  frameRate_ = frameRate;
  // The movie's rate holds only while the movie runs; the loop's last call
  // puts the standard timing back.
  if (running_ && frameRate > 0) SetFrameRateOverride(static_cast<std::int16_t>(frameRate));
  ::AnimRecomputeTiming(duration);
}

int ProgramMovieServices::AnimGetSceneLength(float* scale, int* count) {
  std::int32_t frames = 0;
  // On failure *count keeps the caller's value, since the frames went into a local first.
  if (::AnimGetSceneLength(scale, &frames) != 0) return 1;
  *count = frames;
  return 0;
}

void ProgramMovieServices::AnimEvaluateAt(int clock, float scale, int endClock) {
  // The loop holds animation mode on around each call; posing holds it off
  // while it moves the objects.
  const std::uint8_t saved = AnimationModeFlag;
  AnimationModeFlag = 1;
  AnimEvaluateAll(clock, scale, endClock, 0);
  // Goes back to the value found on entry rather than to 0, so a loop that was in animation mode
  // stays in it.
  AnimationModeFlag = saved;
  // The clock counts tenths of a frame from 0 while frames count from 1: clocks 0 to 9 give frame
  // 1, and clock 25 gives 25 / 10 + 1 = 3.
  Animation.currentFrame = clock / 10 + 1;
}

int ProgramMovieServices::AnimPreparePlayback() { return PrepareScenePlayback(); }

void ProgramMovieServices::AnimSetupForward(float scale, int endClock) { RetimeFirstIntervals(scale, endClock); }

int ProgramMovieServices::AnimPrepareBackward() { return CaptureIntervalBases(); }

void ProgramMovieServices::AnimSetupBackward(double step) { PlaceCursorsAtEnd(step); }

void ProgramMovieServices::AnimFreePlaybackPools() {
  // The interval bases of a played scene.
  AnimSnapshotFreeObjects(kSnapshotC);
  AnimSnapshotFreeCameras(kSnapshotC);
  AnimSnapshotFreeLights(kSnapshotC);
}

void ProgramMovieServices::ResetRotoscopes() { RotoscopeSources.ForgetFrames(); }

int ProgramMovieServices::RotoscopeUsesFile(const char* name) {
  // Without a name or a scene context there is nothing to look up, and the answer is no.
  if (!name || !*name || !g_sceneContext) return 0;
  const ImageSource* named = g_sceneContext->Registry().FindByName(name);
  if (!named) return 0;
  // The match is by identity of the registered image, not by comparing names, so the registry is
  // searched once before the walk.
  for (const AnimatedPictureSource* s = RotoscopeSources.First(); s; s = RotoscopeSourceList::Next(s))
    if (s->picture.GetImage() == named) return 1;
  return 0;
}

void ProgramMovieServices::UpdateRotoscopes(int frame) { RotoscopeSources.UpdateFrame(frame, 0); }

int ProgramMovieServices::DrawingSwitch() { return RenderOverrideSwitch; }

void ProgramMovieServices::SetDrawingSwitch(int on) { RenderOverrideSwitch = on; }

void ProgramMovieServices::SetMovieRunning(int on) {
  running_ = on != 0;
  RendererBusyFlag = static_cast<std::uint8_t>(running_);
  // Cleared on starting as well as on stopping, so SetLastFrame has to follow this call for its
  // value to last.
  lastFrame_ = 0;
  if (!on) SetFrameRateOverride(0);
}

void ProgramMovieServices::KeepBackgroundPicture() { backgroundKept_ = BackgroundPictureShown != 0; }

void ProgramMovieServices::ReleaseBackgroundPicture(int free) {
  // Frees the cached pictures just when a background was on show at KeepBackgroundPicture and the
  // caller asks for it. The note is cleared either way, so a second call frees nothing.
  if (backgroundKept_ && free) ::ReleaseCachedPictures();
  backgroundKept_ = false;
}

void ProgramMovieServices::SetRenderFlagsMode(int mode) { ::SetRenderFlagsMode(mode); }

void ProgramMovieServices::ReleaseCachedPictures() { ::ReleaseCachedPictures(); }

void ProgramMovieServices::SaveBackground() { ::SaveBackground(); }

void ProgramMovieServices::RestoreBackground() { ::RestoreBackground(); }

void ProgramMovieServices::SetBackgroundTransparency(double value) { SuperblackLevel = value; }

void ProgramMovieServices::SetEdgeBlend(int on) {
  if (!on) {
    // -1 means nothing is saved. With the setting at 1, a first off saves 1; a second off finds it
    // saved and does not overwrite it with the 0 now in force, so on brings back 1. An on without
    // an earlier off changes nothing.
    if (blendSaved_ < 0) blendSaved_ = EdgeAntiAliasing;
    EdgeAntiAliasing = 0;
  } else if (blendSaved_ >= 0) {
    EdgeAntiAliasing = static_cast<std::uint8_t>(blendSaved_);
    blendSaved_ = -1;
  }
}

int ProgramMovieServices::RenderFrame(int renderMode, int options, const Rect& area, int fullWidth, int fullHeight,
                                      ImageBase* target, ImageBase* preview) {
  if (!target || fullWidth < 1 || fullHeight < 1) return 1;
  const int pass = renderMode >= 2 ? kWholeOutputPass : renderMode;
  // The last two values are the last column and row, not the size: a 640 by 480 frame gives 639
  // and 479. The full frame is used even when an area of it is wanted, so the view stays the same.
  SetViewport(0, 0, fullWidth - 1, fullHeight - 1);
  TheSelectionManager().SetViewSize(fullWidth, fullHeight);
  OffscreenBuffer buffer;
  // The area's right and bottom lie one past its last pixel: 0, 0, 640, 480 is the whole of a 640
  // by 480 frame.
  const bool whole = area.left == 0 && area.top == 0 && area.right == fullWidth && area.bottom == fullHeight;
  buffer.Setup(pass, options, kPaletteSize);
  // The frames of an area are cut from the whole frame's rows: a region
  // render softens the edges where it cuts the polygons, which the whole
  // frame has not.
  std::optional<AreaRows> areaTarget, areaPreview;
  if (!whole) {
    buffer.width = fullWidth;
    buffer.height = fullHeight;
    areaTarget.emplace(target, area.left, area.top);
    if (preview) areaPreview.emplace(preview, area.left, area.top);
  }
  // The wrappers are declared outside the block above because Render() still feeds its rows
  // through them.
  buffer.AddConsumer(areaTarget ? &*areaTarget : target, 0);
  if (preview) buffer.AddConsumer(areaPreview ? &*areaPreview : preview, 0);
  const int rc = buffer.Render();
  // An abort outranks whatever Render() returned.
  return AbortState != 0 ? 1 : (rc == 2 ? rc : 0);
}

int ProgramMovieServices::PrepareDevice(ImageBuffer* target, const float window[4]) {
  RenderDevice* device = GetActiveRenderDevice();
  if (!device || !target) return 1;
  if (!device->SetOutputWindow(window[0], window[1], window[2], window[3])) return 1;
  const int rc = device->AttachToImage(target);
  // An image that is already attached counts as success, so the same target can be prepared again.
  return rc == kDeviceOk || rc == kDeviceSameImage ? 0 : 1;
}

int ProgramMovieServices::RenderDeviceFrame(int, ImageBase* target, ImageBase* preview) {
  RenderDevice* device = GetActiveRenderDevice();
  if (!device || !target) return 1;
  // The device draws into the image PrepareDevice attached; target is just read here, to fill the
  // preview.
  if (device->RenderToImage() != 0) return 1;
  if (!preview) return 0;
  // The device's picture goes to the window's view row by row.
  int size[2] = {0, 0};
  target->GetSize(size);
  const PixelFormat rgba(pixel_code::kRgba32);
  // One row at four bytes a pixel, reused down the picture.
  std::vector<std::uint8_t> row(static_cast<size_t>(size[0]) * 4);
  const Rect bounds{0, 0, size[0], size[1]};
  preview->StartRows(2, &bounds);
  preview->BeginUpdate(&bounds);
  for (int y = 0; y < size[1]; ++y) preview->PutRow(y, target->GetRow(row.data(), y, &rgba), &rgba);
  preview->EndUpdate();
  return 0;
}
