// The program's answers to the movie frame loop: the animation engine's
// scene length, posing at a frame and playback set-up both ways, the
// animated pictures, the scene background, the software renderer's pass for
// one frame and the active OpenGL device.
#pragma once

#include <cstdint>

#include "images/movie_writer.h"

class ProgramMovieServices final : public MovieServices {
 public:
  int AnimationMode() override;
  void SetAnimationMode(int on) override;
  // While the movie runs, sets its frame rate as the engine's override;
  // then re-times the scene to the duration.
  void AnimRecomputeTiming(int frameRate, float duration) override;
  int AnimGetSceneLength(float* scale, int* count) override;
  // Every object posed at the clock (tenths of a frame) of the scene.
  void AnimEvaluateAt(int clock, float scale, int endClock) override;
  int AnimPreparePlayback() override;
  void AnimSetupForward(float scale, int endClock) override;
  int AnimPrepareBackward() override;
  void AnimSetupBackward(double step) override;
  void AnimFreePlaybackPools() override;
  void ResetRotoscopes() override;
  int RotoscopeUsesFile(const char* name) override;
  void UpdateRotoscopes(int frame) override;

  int DrawingSwitch() override;
  void SetDrawingSwitch(int on) override;
  // While a movie runs the renderer counts as busy and the frame rate is the
  // movie's; afterwards the override goes.
  void SetMovieRunning(int on) override;
  void SetLastFrame(int last) override { lastFrame_ = last; }
  void KeepBackgroundPicture() override;
  void ReleaseBackgroundPicture(int free) override;
  void SetRenderFlagsMode(int mode) override;
  void ReleaseCachedPictures() override;
  void SaveBackground() override;
  void RestoreBackground() override;
  void SetBackgroundTransparency(double value) override;
  // Off: the renderer's edge anti-aliasing stops (edges no longer blend into
  // the background); on again: the setting it had.
  void SetEdgeBlend(int on) override;
  int RenderFrame(int renderMode, int options, const Rect& area, int fullWidth, int fullHeight, ImageBase* target,
                  ImageBase* preview) override;
  int PrepareDevice(ImageBuffer* target, const float window[4]) override;
  int RenderDeviceFrame(int transparent, ImageBase* target, ImageBase* preview) override;

  int LastFrameFlag() const { return lastFrame_; }
  int FrameRate() const { return frameRate_; }

 private:
  int frameRate_ = 0;
  bool running_ = false;
  int lastFrame_ = 0;
  int blendSaved_ = -1;
  bool backgroundKept_ = false;
};
