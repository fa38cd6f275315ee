// The movie writers' common frame loop: FrameFileSequence renders the frames
// of an animation, hands each to its concrete writer and, for 8-bit output,
// keeps them in temporary TGA files until one movie palette is built.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "images/image_buffer.h"
#include "images/palette.h"
#include "images/simple_string.h"

class ImageBase;

struct MovieSettings {
  SimpleString outputName;
  int width = 0;
  int height = 0;
  Rect area;
  float duration = 0.0f;
  float leadIn = 0.0f;
  float tail = 0.0f;
  // The range in seconds; both 0 renders the entire animation.
  float start = 0.0f;
  float end = 0.0f;
  int frameRate = 0;
  int colourDepth = 0;
  int paletteSize = 0;
  int keepFrames = 0;
  int fieldMode = 0;
  int fieldMerge = 0;
  int transparentBackground = 0;
  int ntscCorrection = 0;
  int palCorrection = 0;
  int deviceKind = 0;
  int flags = 0;
};

namespace movie_flag {
inline constexpr int kReverse = 0x1;
inline constexpr int kAskOnCancel = 0x2;
}  // namespace movie_flag

// What the frame loop needs of the animation engine and the renderer.
class MovieServices {
 public:
  virtual ~MovieServices() = default;

  virtual int AnimationMode() = 0;
  virtual void SetAnimationMode(int on) = 0;
  virtual void AnimRecomputeTiming(int frameRate, float duration) = 0;
  // 1 outside animation mode (nothing written), else 0 with scale and count.
  virtual int AnimGetSceneLength(float* scale, int* count) = 0;
  virtual void AnimEvaluateAt(int clock, float scale, int endClock) = 0;
  virtual int AnimPreparePlayback() = 0;
  virtual void AnimSetupForward(float scale, int endClock) = 0;
  virtual int AnimPrepareBackward() = 0;
  virtual void AnimSetupBackward(double step) = 0;
  virtual void AnimFreePlaybackPools() = 0;
  virtual void ResetRotoscopes() = 0;
  virtual int RotoscopeUsesFile(const char* name) = 0;
  virtual void UpdateRotoscopes(int frame) = 0;

  // The renderer's drawing switch of the current-object code.
  virtual int DrawingSwitch() = 0;
  virtual void SetDrawingSwitch(int on) = 0;
  virtual void SetMovieRunning(int on) = 0;
  virtual void SetLastFrame(int last) = 0;
  virtual void KeepBackgroundPicture() = 0;
  virtual void ReleaseBackgroundPicture(int free) = 0;
  virtual void SetRenderFlagsMode(int mode) = 0;
  virtual void ReleaseCachedPictures() = 0;
  // The scene background: a backup copy, its transparency value and the
  // renderer's edge-blending switch.
  virtual void SaveBackground() = 0;
  virtual void RestoreBackground() = 0;
  virtual void SetBackgroundTransparency(double value) = 0;
  virtual void SetEdgeBlend(int on) = 0;
  // The software renderer: one frame (or field) at the current animation
  // state, of the area within a full frame of fullWidth x fullHeight, as
  // rows into both consumers (the preview may be null). 0 on success.
  virtual int RenderFrame(int renderMode, int options, const Rect& area, int fullWidth, int fullHeight,
                          ImageBase* target, ImageBase* preview) = 0;
  // The OpenGL device: attach the target with the drawing window (fractions
  // left, right, bottom, top); non-zero when the device cannot take it.
  virtual int PrepareDevice(ImageBuffer* target, const float window[4]) = 0;
  virtual int RenderDeviceFrame(int transparent, ImageBase* target, ImageBase* preview) = 0;
};

extern "C" {
// Frames rendered in the current run.
extern int16_t MovieFrameCounter;
// Values the renderer and the views read while and after a movie renders.
extern char MovieOutputName[96];
extern int MovieRenderSize[2];
extern int MovieRangeCount;
extern int MovieOutputMode;
extern int MovieOutputDepth;
extern int MovieCurrentFrame;
extern int MovieElapsedMinutes;
extern int MovieElapsedSeconds;
}

class FrameFileSequence {
 public:
  FrameFileSequence();
  FrameFileSequence(const FrameFileSequence&) = delete;
  FrameFileSequence& operator=(const FrameFileSequence&) = delete;
  virtual ~FrameFileSequence();

  // 0 when the movie ran to the end; 1 cancelled, failed or not started.
  virtual int RenderMovie(ImageBase* monitor, MovieSettings* settings);
  // The second pass of an 8-bit movie: 0 done, 9 no histogram, 12 cancelled.
  virtual int EncodeFrames(ImageBase* monitor, int paletteSize);
  virtual int OpenOutput(const MovieSettings*) { return 0; }
  virtual int WriteLeadIn(ImageBase* frame, const MovieSettings* settings);
  virtual int WriteFrame(ImageBase* frame, const MovieSettings* settings, int index) = 0;
  virtual int WriteTail(ImageBase* frame, const MovieSettings* settings, int count);
  virtual int CloseOutput(const MovieSettings*) { return 0; }
  // Deletes the temporary frames 1 to MovieFrameCounter. 0.
  virtual int DeleteFrameFiles();

  int SaveTempFrame(ImageBuffer* frame, const MovieSettings* settings, int index);
  int LoadTempFrame(ImageBuffer* frame, const MovieSettings* settings, int index, int deleteAfter, ImageBase* monitor);
  // Removes frames first..last under their sequence name and temporary name.
  int DeleteTempFrames(int first, int last);
  // The Windows-form name of frame n (1-based), temporary or as a sequence.
  std::string FrameName(int n, bool temporary) const;

  void SetServices(MovieServices* services) { services_ = services; }
  const MovieSettings& Settings() const { return settings_; }
  ImageBuffer& FrameImage() { return frame_; }
  Palette* MoviePalette() const { return moviePalette_.get(); }
  Palette* Histogram() const { return histogram_.get(); }
  int FirstFrame() const { return firstFrame_; }

 protected:
  MovieSettings settings_;
  ImageBuffer frame_;
  std::string folder_;
  std::string baseName_;
  std::string extension_;
  char separator_ = '\\';
  ImageBase* monitor_ = nullptr;
  PaletteRef histogram_;
  PaletteRef moviePalette_;
  int firstFrame_ = 0;
  MovieServices* services_ = nullptr;
  int animMode_ = 0;

 private:
  int RunFrames(std::unique_ptr<ImageBuffer>& second, int rangeCount, int first, int last, float scale);
  void Message(int code, int a, int b);
  int Ask(int code);
  void SplitOutputName();
  int FieldDivisor() const { return settings_.fieldMode != 0 && settings_.fieldMerge == 2 ? 2 : 1; }
};
