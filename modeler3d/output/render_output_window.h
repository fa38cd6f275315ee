// What Render To Disk asks of the "Render Output" window that shows a
// render as it grows and keeps or throws away its file.
#pragma once

#include <functional>
#include <memory>
#include <string>

class ImageBase;
class ImageBuffer;

class RenderOutputWindow {
 public:
  virtual ~RenderOutputWindow() = default;

  // The file rendered into and the name it is kept under; an empty final
  // name means nothing will be kept.
  virtual void SetFileNames(const char* temporary, const char* final) = 0;
  // The drawing surface the rendered rows also go to.
  virtual ImageBase* Surface() = 0;
  virtual void StartTiming() = 0;
  virtual void EndTiming() = 0;
  // The picture kept for the window, which writes (and later re-encodes)
  // it through its bound writer.
  virtual void SetOutputFormat(int type, int pixelCode, int transparent) = 0;
  virtual void SetOutputImage(std::unique_ptr<ImageBuffer> picture) = 0;
  // Called once the file was kept under its final name (never after a
  // delete, a failed or a cancelled render).
  virtual void SetKeepListener(std::function<void(const std::string& finalPath)> listener) = 0;
  // The render ended: file size and time shown.
  virtual void ShowResult() = 0;
  virtual void Close() = 0;
};

class FrameFileSequence;

// The "Render Output" window of a movie (kinds 4 movie, 5 sequence, 6 movie
// with a colour count) as the movie pass drives it.
class MovieOutputWindow : public RenderOutputWindow {
 public:
  // The frames the window counts while the movie renders (doubled both
  // ways).
  virtual void SetFrameCountFromTiming(float sceneLength, int framesPerSecond, int bothWays) = 0;
  // The frames it keeps in memory to play them, with the first and last
  // frame held for their times.
  virtual void PrepareFrameCacheFromTiming(float rangeStart, float rangeEnd, int framesPerSecond, float firstHold,
                                           float lastHold, int bothWays) = 0;
  virtual void PlayMovieFile(const char* path) = 0;
  virtual void PlayCachedFrames() = 0;
  // The animated GIF writer stays with the window, which writes its movie
  // again at the colour count the user picks (and plays it).
  virtual void SetMovieRewriter(std::unique_ptr<FrameFileSequence> writer) = 0;
  virtual void ThawModelView() = 0;
};
