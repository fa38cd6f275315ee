// A recording program for the picture and movie output dialogs: settings in
// memory, a chosen working area and title, the hand-off answers, a
// recording render output window, a renderer that paints a known pattern,
// a chosen free disk space and a movie pass that records its jobs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "images/image_base.h"
#include "images/image_buffer.h"
#include "images/picture_codec.h"
#include "images/pixel_format.h"
#include "output/make_movie_dialog.h"
#include "output/output_host.h"
#include "output/render_output_window.h"
#include "shell/profile/settings_store.h"

// Stands in for the program around the output dialogs, so a test can set the answers beforehand
// and read afterwards what was asked for. The host answers from its public fields and logs
// requests in its vectors; opening an output window creates a RecordingOutputWindow, which the
// host owns and which logs its own calls as text. RenderScene sends real pixels to the pass's
// target, while RenderMovie just stores the job and returns a preset result. Fields such as
// renderResult, freeKnown and movieResult must be set before the call they steer.
class RecordingOutputWindow : public RenderOutputWindow {
 public:
  void SetFileNames(const char* temporary, const char* final) override {
    temporaryPath = temporary;
    finalPath = final;
    calls.push_back("names " + finalPath);
  }
  ImageBase* Surface() override { return nullptr; }
  void StartTiming() override { calls.push_back("start"); }
  void EndTiming() override { calls.push_back("end"); }
  void SetOutputFormat(int type, int pixelCode, int transparentFlag) override {
    calls.push_back("format " + std::to_string(type) + " " + std::to_string(pixelCode) + " " +
                    std::to_string(transparentFlag));
  }
  void SetOutputImage(std::unique_ptr<ImageBuffer> kept) override { picture = std::move(kept); }
  // The listener is only stored, as Close does no more than log; a test calls keep itself to play
  // a kept file.
  void SetKeepListener(std::function<void(const std::string&)> listener) override { keep = std::move(listener); }
  void ShowResult() override { calls.push_back("result"); }
  void Close() override { calls.push_back("close"); }

  int kind = -1;
  std::string temporaryPath;
  std::string finalPath;
  std::vector<std::string> calls;
  std::unique_ptr<ImageBuffer> picture;
  std::function<void(const std::string&)> keep;
};

class RecordingOutputHost : public MovieOutputHost {
 public:
  RecordingOutputHost() : settings("test.prf") {}

  SettingsStore* Settings() override { return &settings; }
  void WorkingArea(int size[2]) override {
    size[0] = area[0];
    size[1] = area[1];
  }
  std::string DocumentTitle() override { return title; }
  std::vector<int> OfferedStills() override { return stills; }
  KeptFileHandOff HandOffWhenKept() override {
    // The function holds a pointer to this host, so it must not be called after the host is gone.
    return [this](const std::string& path) { handedOff.push_back(path); };
  }
  RenderOutputWindow* OpenRenderOutput(int width, int height, int kind) override {
    opened.push_back({width, height, kind});
    // Replaces the window opened before, which makes the pointer returned for that one invalid.
    // The caller gets a pointer without ownership.
    window = std::make_unique<RecordingOutputWindow>();
    window->kind = kind;
    return window.get();
  }
  // Paints every pixel of the target (the pass's area, or its whole frame)
  // from its place, bottom row first as the renderer sends them, with an
  // opaque alpha.
  int RenderScene(const ScenePass& pass) override {
    // Recorded before the result is looked at, so a render set to fail is logged too.
    passes.push_back(pass);
    rendersIntoWriter.push_back(dynamic_cast<PictureCodec*>(pass.target) != nullptr);
    // A preset failure returns before the target is touched: no rows are started and no update is
    // ended.
    if (renderResult) return renderResult;
    const int width = pass.area.IsEmpty() ? pass.width : pass.area.right - pass.area.left;
    const int height = pass.area.IsEmpty() ? pass.height : pass.area.bottom - pass.area.top;
    // Begins at 0, 0 even when the area does not, so rows and pattern count from the area's own
    // corner.
    const Rect bounds{0, 0, width, height};
    pass.target->StartRows(kBottomUp, &bounds);
    const PixelFormat format(pixel_code::kRgba32);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
    for (int y = height - 1; y >= 0; --y) {
      for (int x = 0; x < width; ++x) {
        std::uint8_t* p = row.data() + 4 * x;
        // Values wrap at 256: the pixel at x 2, y 3 gets 26, 63, 35, 255, while x 20 gives 260 and
        // stores 4.
        p[0] = static_cast<std::uint8_t>(x * 13), p[1] = static_cast<std::uint8_t>(y * 21);
        p[2] = static_cast<std::uint8_t>((x + y) * 7), p[3] = 255;
      }
      // The bottom edge is exclusive, so y to y + 1 is one row.
      const Rect line{0, y, width, y + 1};
      pass.target->PutRowSpan(&line, row.data(), &format);
    }
    pass.target->EndUpdate();
    return 0;
  }
  void SetBusy(bool busy) override { busyCalls.push_back(busy); }
  void RedrawView() override { ++redraws; }
  std::vector<int> OfferedMovies() override { return movies; }
  bool FreeDiskBytes(const std::string& path, std::uint64_t* freeBytes) override {
    diskAsked.push_back(path);
    // The path is logged even when the space is unknown, and freeBytes is then left unwritten.
    if (!freeKnown) return false;
    *freeBytes = freeDisk;
    return true;
  }
  int RenderMovie(MovieJob& job) override {
    // Keeps a copy, so later changes to the caller's job do not show in the log.
    jobs.push_back(job);
    return movieResult;
  }

  struct Opened {
    int width, height, kind;
  };
  static constexpr int kBottomUp = 2;

  SettingsStore settings;
  int area[2] = {640, 480};
  std::string title = "Logo.3dt";
  std::vector<int> stills;
  std::vector<std::string> handedOff;
  std::vector<Opened> opened;
  std::vector<ScenePass> passes;
  // Whether each render's rows went straight to a picture writer.
  std::vector<bool> rendersIntoWriter;
  std::vector<bool> busyCalls;
  int redraws = 0;
  int renderResult = 0;
  std::unique_ptr<RecordingOutputWindow> window;
  std::vector<int> movies;
  bool freeKnown = false;
  std::uint64_t freeDisk = 0;
  std::vector<std::string> diskAsked;
  std::vector<MovieJob> jobs;
  int movieResult = 0;
};
