/*
 * Renders an animation frame by frame and hands the pictures to the movie output. RenderMovie
 * prepares the scene, opens the output and calls RunFrames, which writes each finished frame at
 * once or, at colour depth 8, saves it as a temporary TGA file and samples its colours.
 * EncodeFrames then builds one palette for the movie and writes those files through it. AbortState
 * links the steps: 1 stands for a cancel and 2 for a failure. MovieFrameCounter counts renders
 * during the loop and whole output frames after it.
 */
#include "images/movie_writer.h"

#include <platform/clock.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "animation/script_names.h"
#include "images/avi_frame_codec.h"
#include "images/host_files.h"
#include "images/image_resampler.h"
#include "images/message_records.h"
#include "images/scene_context.h"
#include "images/tga_codec.h"
#include "images/view_messages.h"

extern "C" {
int16_t MovieFrameCounter = 0;
char MovieOutputName[96] = {};
int MovieRenderSize[2] = {0, 0};
int MovieRangeCount = 0;
int MovieOutputMode = 0;
int MovieOutputDepth = 0;
int MovieCurrentFrame = 0;
int MovieElapsedMinutes = 0;
int MovieElapsedSeconds = 0;
}

namespace {

int Poll() { return g_sceneContext ? g_sceneContext->PollUserAbort(0) : (AbortState != 0 ? 1 : 0); }

}  // namespace

FrameFileSequence::FrameFileSequence() : histogram_(PaletteRef::Make(0)) {}

FrameFileSequence::~FrameFileSequence() {
  if (settings_.keepFrames) DeleteTempFrames(1, MovieFrameCounter);
}

void FrameFileSequence::Message(int code, int a, int b) {
  if (!monitor_) return;
  PointerArray message(code, 2);
  message.SetAt(0, a);
  message.SetAt(1, b);
  monitor_->HandleMessage(&message);
}

// Without a monitor the answer is 0, which after a cancel selects the branch that calls
// DeleteTempFrames.
int FrameFileSequence::Ask(int code) {
  if (!monitor_) return 0;
  PointerArray2 question(code, 0);
  return monitor_->AskUser(&question);
}

// C:\film\shot.avi gives folder C:\film, separator \, base name shot and extension avi. The cuts
// to 80 and 5 characters let the joined name fit the 96 bytes of MovieOutputName with its dot and
// end mark.
void FrameFileSequence::SplitOutputName() {
  const std::string name = settings_.outputName.GetText() ? settings_.outputName.GetText() : "";
  // The program's names use "\"; a host path given directly uses "/".
  const size_t slash = name.find_last_of("\\/");
  size_t stemStart = 0;
  folder_.clear();
  if (slash != std::string::npos) {
    separator_ = name[slash];
    folder_ = name.substr(0, slash).substr(0, 255);
    stemStart = slash + 1;
  }
  const std::string rest = name.substr(stemStart);
  const size_t dot = rest.find_last_of('.');
  baseName_ = rest.substr(0, dot).substr(0, 80);
  extension_ = dot == std::string::npos ? std::string() : rest.substr(dot + 1).substr(0, 5);
  std::snprintf(MovieOutputName, sizeof MovieOutputName, "%s.%s", baseName_.c_str(), extension_.c_str());
}

// Builds the path of frame n, counted from 1. The tilde keeps a temporary file apart from the
// output picture of the same number: base name a gives a~ before the digits, an empty one gives
// _~.
std::string FrameFileSequence::FrameName(int n, bool temporary) const {
  char name[16] = {};
  MakeNumberedName(name, baseName_.c_str(), n, 4);
  if (temporary) {
    // A base name shorter than two characters gets the "~" inserted, so
    // that it never replaces a digit and names stay distinct.
    if (baseName_.size() < 2) {
      const std::string digits = name + baseName_.size();
      std::snprintf(name, sizeof name, "%c~%s", baseName_.empty() ? '_' : baseName_[0], digits.c_str());
    } else {
      name[1] = '~';
    }
  }
  std::string out = folder_.empty() ? std::string() : folder_ + separator_;
  return out + name + ".tga";
}

// index counts from 0 and file names from 1. The codec is attached for this one save and taken off
// even when it fails.
int FrameFileSequence::SaveTempFrame(ImageBuffer* frame, const MovieSettings*, int index) {
  frame->SetCodec(std::make_unique<TgaCodec>(FrameName(index + 1, true).c_str()), 1);
  const PackedPixelFormat format(4);
  const int rc = frame->Save(&format);
  frame->SetCodec(nullptr, 0);
  return rc;
}

// With deleteAfter set the file goes even if loading failed, so an unreadable frame is not left on
// disk.
int FrameFileSequence::LoadTempFrame(ImageBuffer* frame, const MovieSettings*, int index, int deleteAfter,
                                     ImageBase* monitor) {
  const std::string name = FrameName(index + 1, true);
  frame->SetCodec(std::make_unique<TgaCodec>(name.c_str()), 0);
  const int rc = frame->Load(monitor, FlagWord(load_flag::kKeepFormat));
  frame->SetCodec(nullptr, 0);
  if (deleteAfter) std::remove(HostFileName(name.c_str()).c_str());
  return rc;
}

int FrameFileSequence::DeleteTempFrames(int first, int last) {
  for (int n = first; n <= last; ++n) {
    std::remove(HostFileName(FrameName(n, false).c_str()).c_str());
    std::remove(HostFileName(FrameName(n, true).c_str()).c_str());
  }
  return 0;
}

int FrameFileSequence::DeleteFrameFiles() { return DeleteTempFrames(1, MovieFrameCounter); }

// In field mode RenderMovie has doubled frameRate, so the halving gives whole frames: 25 per
// second and 2 seconds give 50 * 2 / 2 = 50. A cancel returns 0, not an error, and the caller
// learns of it from its own poll.
int FrameFileSequence::WriteLeadIn(ImageBase* frame, const MovieSettings* settings) {
  int count = static_cast<int>(static_cast<float>(settings_.frameRate) * settings_.leadIn);
  if (settings_.fieldMode) count /= 2;
  for (int i = 0; i < count; ++i) {
    if (Poll()) return 0;
    Message(kViewStatusCompressingHeader, i + 1, count);
    if (const int rc = WriteFrame(frame, settings, i)) return rc;
  }
  return 0;
}

int FrameFileSequence::WriteTail(ImageBase* frame, const MovieSettings* settings, int count) {
  int copies = static_cast<int>(static_cast<float>(settings_.frameRate) * settings_.tail);
  if (settings_.fieldMode) copies /= 2;
  for (int i = 0; i < copies; ++i) {
    if (Poll()) return 0;
    Message(kViewStatusCompressingTrailer, i + 1, copies);
    if (const int rc = WriteFrame(frame, settings, count + i)) return rc;
  }
  return 0;
}

// Runs one whole movie. Answers 0 when the range is empty or the frames came through, 1 when setup
// failed or the run was stopped. Each early way out after SetMovieRunning(1) must set it back to
// 0.
int FrameFileSequence::RenderMovie(ImageBase* monitor, MovieSettings* in) {
  if (!services_ || !in) return 1;
  if (in->area.right - in->area.left < 1 || in->area.bottom - in->area.top < 1) {
    in->area = Rect{0, 0, in->width, in->height};
  }
  const bool partial =
      in->area.left != 0 || in->area.top != 0 || in->area.right != in->width || in->area.bottom != in->height;
  monitor_ = monitor;
  services_->ResetRotoscopes();
  settings_ = *in;
  settings_.flags &= movie_flag::kReverse | movie_flag::kAskOnCancel;
  SplitOutputName();
  services_->SetMovieRunning(1);

  const int areaWidth = settings_.area.right - settings_.area.left;
  const int areaHeight = settings_.area.bottom - settings_.area.top;
  const PixelFormat rgba(pixel_code::kRgba32);
  frame_.Allocate(areaWidth, areaHeight, &rgba, 1.0, 0);
  const Rect bounds{0, 0, areaWidth, areaHeight};
  frame_.SetBounds(&bounds);

  std::unique_ptr<ImageBuffer> second;
  if (settings_.fieldMode) {
    if (settings_.fieldMerge == 2) {
      second = std::make_unique<ImageBuffer>();
      second->Allocate(areaWidth, areaHeight, &rgba, 1.0, 0);
      second->SetBounds(&bounds);
    }
    // Each field is rendered as a moment of its own, so 25 frames per second become 50 renders.
    settings_.frameRate *= 2;
  }

  if (settings_.deviceKind == 3) {
    const float w = static_cast<float>(settings_.width), h = static_cast<float>(settings_.height);
    float window[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    // The window is given in fractions, with the vertical ones measured from the bottom: in a
    // height of 200, top 20 and bottom 120 give 0.4 and 0.9.
    if (partial) {
      window[0] = static_cast<float>(settings_.area.left) / w;
      window[1] = static_cast<float>(settings_.area.right) / w;
      window[2] = (h - static_cast<float>(settings_.area.bottom)) / h;
      window[3] = (h - static_cast<float>(settings_.area.top)) / h;
    }
    if (services_->PrepareDevice(&frame_, window) != 0) {
      Ask(kViewMessageOpenGLFailed);
      services_->SetMovieRunning(0);
      return 1;
    }
  }

  const int animMode = services_->AnimationMode();
  animMode_ = animMode;
  services_->AnimRecomputeTiming(settings_.frameRate, settings_.duration);
  int preview[2] = {0, 0};
  if (monitor_) monitor_->GetSize(preview);
  histogram_->SetSystemPalette();

  float scale = settings_.duration * 100.0f;
  int sceneFrames = static_cast<int>(static_cast<float>(settings_.frameRate) * settings_.duration) + 1;
  if (animMode) {
    float s = 0.0f;
    int count = 0;
    if (services_->AnimGetSceneLength(&s, &count) == 0) {
      scale = s;
      sceneFrames = count;
    }
  }
  const int rangeCount = sceneFrames - 1;
  if (rangeCount <= 0) {
    services_->SetMovieRunning(0);
    return 0;
  }
  // An output that cannot be opened stops the run before any frame.
  if (OpenOutput(&settings_) != 0) {
    services_->SetMovieRunning(0);
    return 1;
  }

  MovieRenderSize[0] = areaWidth;
  MovieRenderSize[1] = areaHeight;
  MovieRangeCount = rangeCount;
  MovieOutputMode = 2;
  MovieOutputDepth = 8;

  const float rate = static_cast<float>(settings_.frameRate);
  // Frames count from 1: at rate 25 without fields, start 1 and end 3 give frames 26 to 75.
  int first = static_cast<int>(rate * settings_.start + 1.0f);
  int last = static_cast<int>(rate * settings_.end + (settings_.fieldMode ? 1.0f : 0.0f));
  // A range of nothing (start and end both 0, as a GIF sequence asks) is
  // the entire animation.
  if (settings_.start == 0.0f && settings_.end == 0.0f) last = rangeCount;
  last = std::min(last, rangeCount);
  // Reversing mirrors the range within rangeCount: of 100 frames, 26 to 75 becomes 75 to 26.
  if (settings_.flags & movie_flag::kReverse) {
    first = rangeCount - first + 1;
    last = rangeCount - last + 1;
  }
  firstFrame_ = first;
  const bool backward = last < first;
  // The animation clock has ten ticks per frame and starts at 0, so frame 26 is tick 250.
  const int startClock = 10 * first - 10;
  const int stopClock = 10 * last - 10;
  const int endClock = 10 * rangeCount - 10;

  if (animMode) {
    int ready;
    if (backward) {
      services_->AnimEvaluateAt(rangeCount - 1, scale, endClock);
      ready = services_->AnimPrepareBackward();
      if (ready) services_->AnimSetupBackward(10.0);
    } else {
      ready = services_->AnimPreparePlayback();
      if (ready) services_->AnimSetupForward(scale, endClock);
    }
    if (!ready) {
      // AbortState is 2 only while the output closes, so CloseOutput sees a failed run and the
      // earlier value survives.
      const uint8_t saved = AbortState;
      AbortState = 2;
      CloseOutput(&settings_);
      AbortState = saved;
      services_->SetMovieRunning(0);
      return 1;
    }
  }

  const DWORD startTime = timeGetTime();
  const int savedSwitch = services_->DrawingSwitch();
  services_->SetAnimationMode(0);
  services_->SetDrawingSwitch(0);
  MovieFrameCounter = 0;
  if (!services_->RotoscopeUsesFile(settings_.outputName.GetText())) services_->KeepBackgroundPicture();

  int clock = RunFrames(second, rangeCount, startClock, stopClock, scale);

  // Keeps how the frame loop ended, because later steps may change AbortState; the closing of the
  // output and the return value go by this copy.
  uint8_t snapshot = AbortState;
  MovieCurrentFrame = static_cast<int>(static_cast<float>(clock) * 0.1f + 1.0f);
  services_->ReleaseBackgroundPicture(1);
  const int divisor = FieldDivisor();
  if (settings_.colourDepth != 8 && snapshot == 0) {
    // The interlaced last frame is in the frame image; the tail continues
    // the output numbering of whole frames.
    if (WriteTail(&frame_, &settings_, MovieFrameCounter / divisor) != 0) {
      Ask(kViewMessageMovieFramesFailed);
      AbortState = 2;
    }
  }
  // Answer 0 deletes the numbers from first on, 1 keeps the files and any other answer deletes
  // everything from frame 1. lead and n are whole frames.
  if (AbortState == 1) {
    const int lead = static_cast<int>(rate * settings_.leadIn) / divisor;
    const int n = MovieFrameCounter / divisor;
    const int answer = (settings_.flags & movie_flag::kAskOnCancel) ? Ask(kViewMessageMovieCancelled) : 0;
    if (answer == 0) {
      DeleteTempFrames(first, first + lead + n);
    } else if (answer != 1) {
      DeleteFrameFiles();
    }
  }
  // EncodeFrames uses the counter as the number of temporary files, which are numbered by whole
  // frames, so the division must come first.
  MovieFrameCounter = static_cast<int16_t>(MovieFrameCounter / divisor);
  if (settings_.colourDepth == 8 && !settings_.keepFrames) {
    if (snapshot == 0) {
      EncodeFrames(monitor_, settings_.paletteSize);
      snapshot = AbortState;
    }
    // Whatever stopped the run, no temporary frame stays behind.
    for (int n = 1; n <= MovieFrameCounter; ++n) std::remove(HostFileName(FrameName(n, true).c_str()).c_str());
  }

  if (animMode) services_->AnimEvaluateAt(0, scale, endClock);
  services_->UpdateRotoscopes(first);
  // Unsigned subtraction stays right if the millisecond counter wraps once; 125 seconds are stored
  // as 2 minutes and 5 seconds.
  const DWORD elapsed = (timeGetTime() - startTime) / 1000;
  MovieElapsedMinutes = static_cast<int>(elapsed / 60);
  MovieElapsedSeconds = static_cast<int>(elapsed % 60);
  if (animMode) services_->AnimPreparePlayback();
  services_->AnimFreePlaybackPools();
  services_->SetAnimationMode(animMode);
  services_->SetDrawingSwitch(savedSwitch);
  services_->SetMovieRunning(0);
  const uint8_t current = AbortState;
  AbortState = snapshot;
  CloseOutput(&settings_);
  AbortState = current;
  services_->AnimRecomputeTiming(settings_.frameRate, 1.0f);
  frame_.Allocate(0, 0, &rgba, 1.0, 0);
  if (settings_.deviceKind == 2) services_->ReleaseCachedPictures();
  return snapshot != 0 ? 1 : 0;
}

// Renders from startClock to stopClock, up or down, and answers the clock it stopped at. Equal
// clocks still give one frame, since the end test comes before rendering and only marks the pass
// as the last.
int FrameFileSequence::RunFrames(std::unique_ptr<ImageBuffer>& second, int rangeCount, int startClock, int stopClock,
                                 float scale) {
  const bool backward = stopClock < startClock;
  const int endClock = 10 * rangeCount - 10;
  const int areaWidth = frame_.GetWidth();
  const int areaHeight = frame_.GetHeight();
  int preview[2] = {0, 0};
  if (monitor_) monitor_->GetSize(preview);
  const int renderMode = std::min(settings_.deviceKind, 2);
  const int options = (settings_.transparentBackground ? 0x10 : 0) | (settings_.ntscCorrection ? 0x20 : 0) |
                      (settings_.palCorrection ? 0x40 : 0);
  const Rect area = settings_.area;
  float elapsed = 0.0f;
  int clock = startClock;
  bool pending = false;
  bool lastFrame = false;
  while (!lastFrame) {
    if (backward ? clock <= stopClock : clock >= stopClock) {
      clock = stopClock;
      lastFrame = true;
      services_->SetLastFrame(1);
    }
    if (animMode_) {
      services_->SetAnimationMode(1);
      services_->AnimEvaluateAt(clock, scale, endClock);
      services_->SetAnimationMode(0);
    }
    MovieCurrentFrame = clock / 10 + 1;
    services_->UpdateRotoscopes(MovieCurrentFrame);
    // The frame of the animation being rendered, counting down in a backward run.
    Message(kViewStatusRenderingFrame, MovieCurrentFrame, rangeCount);
    if (Poll()) break;

    // The scaler lives for one pass, so previewTarget must not be kept beyond it.
    ImageResampler previewScaler;
    ImageBase* previewTarget = nullptr;
    if (monitor_ && preview[0] > 0 && preview[1] > 0) {
      previewScaler.Setup(areaWidth, areaHeight, 1.0, preview[0], preview[1], 1.0, 0, FlagWord(4));
      previewScaler.Attach(monitor_, FlagWord(0));
      previewTarget = &previewScaler;
    }
    bool firstOfPair = false;
    if (settings_.deviceKind == 3) {
      if (monitor_) monitor_->BeginFrame(1);
      services_->RenderDeviceFrame(settings_.transparentBackground, &frame_, previewTarget);
      if (monitor_) monitor_->EndFrame();
    } else if (second && !pending) {
      // The first field of a pair waits in frame_; it is neither previewed nor saved until the
      // next pass renders the other into second and interleaves both back into frame_.
      services_->RenderFrame(renderMode, options, area, settings_.width, settings_.height, &frame_, nullptr);
      pending = true;
      firstOfPair = true;
    } else if (second) {
      services_->RenderFrame(renderMode, options, area, settings_.width, settings_.height, second.get(), nullptr);
      FieldInterleaver interleaver;
      interleaver.AddSource(&frame_);
      interleaver.AddSource(second.get());
      interleaver.AddConsumer(&frame_, FlagWord(0));
      if (previewTarget) interleaver.AddConsumer(previewTarget, FlagWord(0));
      interleaver.SetFirstField(settings_.fieldMode == 1 ? 1 : 0);
      const Rect size{0, 0, areaWidth, areaHeight};
      interleaver.SetSize(&size);
      interleaver.Produce();
      pending = false;
    } else {
      services_->RenderFrame(renderMode, options, area, settings_.width, settings_.height, &frame_, previewTarget);
    }
    services_->SetRenderFlagsMode(0);
    if (Poll()) break;

    if (!firstOfPair) {
      // With pairs, the render numbered 7 completes frame 3. Field mode 2 without a second image
      // swaps neighbours: renders 0, 1, 2, 3 are stored as 1, 0, 3, 2.
      int index = MovieFrameCounter;
      if (second) {
        index /= 2;
      } else if (settings_.fieldMode == 2) {
        index = index % 2 == 0 ? index + 1 : index - 1;
      }
      int rc = 0;
      if (settings_.colourDepth == 8) {
        histogram_->AddImageSamples(&frame_);
        rc = SaveTempFrame(&frame_, &settings_, index);
      } else {
        // The lead-in repeats the first finished picture, which with pairs exists only at counter
        // 1.
        if (MovieFrameCounter == (second ? 1 : 0)) rc = WriteLeadIn(&frame_, &settings_);
        if (rc == 0) rc = WriteFrame(&frame_, &settings_, index);
      }
      if (rc != 0) {
        Ask(kViewMessageMovieFramesFailed);
        AbortState = 2;
      }
    }
    if (Poll()) break;
    ++MovieFrameCounter;
    elapsed += 1.0f / static_cast<float>(settings_.frameRate);
    // Rounding the total time to whole ticks absorbs small float errors: at rate 25 the first
    // frame gives 250 * 0.04 + 0.5 = 10.5, cut to 10 ticks.
    const int step = static_cast<int>(10.0f * static_cast<float>(settings_.frameRate) * elapsed + 0.5f);
    clock = backward ? startClock - step : startClock + step;
  }
  return clock;
}

// Works in two passes over the temporary files, since the palette must be complete before the
// first frame can be written in its colours. RenderMovie ignores the return value and reads
// AbortState instead.
int FrameFileSequence::EncodeFrames(ImageBase* monitor, int paletteSize) {
  if (!histogram_) return codec_error::kFormatNotSupported;
  monitor_ = monitor;
  Palette* built = new Palette(*histogram_);
  moviePalette_ = PaletteRef(built);
  // PaletteRef holds a reference of its own, so the one from new is given back.
  built->Release();
  const int count = MovieFrameCounter;
  const PixelFormat rgba(pixel_code::kRgba32);
  // RenderMovie leaves frame_ at 0 by 0, so a later call still gets a picture of at least 1 by 1.
  frame_.Allocate(std::max(frame_.GetWidth(), 1), std::max(frame_.GetHeight(), 1), &rgba, 1.0, 0);
  for (int i = 0; i < count; ++i) {
    if (Poll()) break;
    if (LoadTempFrame(&frame_, &settings_, i, 0, nullptr) != 0) continue;
    // Tells the palette where the frame stands: three frames give modes 0, 1 and 2, and a lone
    // frame gives 0.
    const int mode = (i == 0 || count == 1) ? 0 : (i == count - 1 ? 2 : 1);
    moviePalette_->FinishBuildWithImage(&frame_, paletteSize, mode);
  }

  int width = settings_.area.right - settings_.area.left;
  int height = settings_.area.bottom - settings_.area.top;
  if (width < 1 || height < 1) {
    width = settings_.width;
    height = settings_.height;
  }
  // This format carries the finished palette, so it can be made only after the first pass.
  const PixelFormat indexed(pixel_code::kIndexed8, moviePalette_.get());
  frame_.Allocate(width, height, &indexed, 1.0, 0);
  const int rate = settings_.frameRate;
  int written = 0;
  for (int i = 0; i < count; ++i) {
    Message(kViewStatusOptimizingFrame, i + firstFrame_, count);
    if (Poll()) break;
    int rc = LoadTempFrame(&frame_, &settings_, i, !settings_.keepFrames, monitor);
    if (rc == 0 && i == 0) rc = WriteLeadIn(&frame_, &settings_);
    if (rc == 0) rc = WriteFrame(&frame_, &settings_, i);
    if (rc != 0) {
      Ask(kViewMessageMovieFramesFailed);
      AbortState = 2;
      continue;
    }
    written = i + 1;
  }

  // Answer 1 keeps the frames written so far and deletes the rest: with firstFrame_ 1, a lead-in
  // of 50, 10 written and a count of 100, numbers 61 to 150 go.
  if (AbortState == 1) {
    const int divisor = FieldDivisor();
    const int lead = static_cast<int>(static_cast<float>(rate) * settings_.leadIn) / divisor;
    const int n = MovieFrameCounter / divisor;
    const int answer = Ask(kViewMessageMovieCancelled);
    if (answer == 0) {
      DeleteTempFrames(firstFrame_, firstFrame_ + lead + n);
    } else if (answer == 1) {
      DeleteTempFrames(firstFrame_ + lead + written, count + lead);
    } else {
      DeleteFrameFiles();
    }
    moviePalette_ = PaletteRef();
    return codec_error::kCancelled;
  }
  // RenderMovie deletes temporary files up to MovieFrameCounter after this call, so the tail must
  // not change the count.
  const int16_t before = MovieFrameCounter;
  if (WriteTail(&frame_, &settings_, count) != 0) {
    Ask(kViewMessageMovieFramesFailed);
    AbortState = 2;
  }
  MovieFrameCounter = before;
  moviePalette_ = PaletteRef();
  return 0;
}
