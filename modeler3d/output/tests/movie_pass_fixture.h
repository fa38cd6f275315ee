// A recording program for the movie pass: the movie kinds of the Render
// Output window, which keeps its temporary file under the final name or
// deletes it as the real window does, and a pass host around it. The
// frame loop's services are the caller's (recording or the program's).
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "images/host_files.h"
#include "images/movie_writer.h"
#include "images/sequence_writers.h"
#include "output/make_movie_dialog.h"
#include "output/make_movie_pass.h"
#include "output/render_output_window.h"

class RecordingMovieWindow : public MovieOutputWindow {
 public:
  void SetFileNames(const char* temporary, const char* final) override {
    temporaryPath = temporary;
    finalPath = final;
    calls.push_back(std::string("names ") + (*final ? "kept" : "dropped"));
  }
  ImageBase* Surface() override { return surface; }
  void StartTiming() override { calls.push_back("start"); }
  void EndTiming() override { calls.push_back("end"); }
  void SetOutputFormat(int, int, int) override {}
  void SetOutputImage(std::unique_ptr<ImageBuffer>) override {}
  void SetKeepListener(std::function<void(const std::string&)> listener) override { keep = std::move(listener); }
  void ShowResult() override {}
  // Closing keeps the file of a movie whose final name is known.
  void Close() override {
    calls.push_back("close");
    if (!closed && !temporaryPath.empty()) {
      if (finalPath.empty()) {
        Delete();
      } else {
        Keep();
      }
    }
    closed = true;
  }
  void SetFrameCountFromTiming(float, int, int bothWays) override {
    calls.push_back("count" + std::string(bothWays ? " both" : ""));
  }
  void PrepareFrameCacheFromTiming(float, float, int, float, float, int) override { calls.push_back("cache"); }
  void PlayMovieFile(const char* path) override { calls.push_back(std::string("play ") + path); }
  void PlayCachedFrames() override { calls.push_back("play cached"); }
  void SetMovieRewriter(std::unique_ptr<FrameFileSequence> writer) override {
    calls.push_back("rewriter");
    rewriter.reset(dynamic_cast<GifMovieWriter*>(writer.release()));
  }
  void ThawModelView() override { calls.push_back("thaw"); }

  // The window's Save: the file moves to its final name and the listener hears of it.
  bool Keep() {
    if (finalPath.empty()) return false;
    std::error_code error;
    std::filesystem::rename(HostFileName(temporaryPath.c_str()), HostFileName(finalPath.c_str()), error);
    if (error) return false;
    temporaryPath.clear();
    if (keep) keep(finalPath);
    return true;
  }
  // The window's Delete.
  void Delete() {
    std::remove(HostFileName(temporaryPath.c_str()).c_str());
    temporaryPath.clear();
  }

  ImageBase* surface = nullptr;
  std::string temporaryPath;
  std::string finalPath;
  std::vector<std::string> calls;
  std::function<void(const std::string&)> keep;
  std::unique_ptr<GifMovieWriter> rewriter;
  bool closed = false;
};

class RecordingPassHost : public MoviePassHost {
 public:
  explicit RecordingPassHost(MovieServices* services) : services_(services) {}

  MovieServices* Movies() override { return services_; }
  void BeginPass() override { calls.push_back("begin"); }
  void EndPass() override {
    calls.push_back("end");
    if (duringEnd) duringEnd();
  }
  void SetDisplayMode(int mode) override { calls.push_back("display " + std::to_string(mode)); }
  MovieOutputWindow* OpenMovieOutput(int width, int height, int kind) override {
    calls.push_back("open " + std::to_string(width) + "x" + std::to_string(height) + " kind " + std::to_string(kind));
    if (!windowAvailable) return nullptr;
    window = std::make_unique<RecordingMovieWindow>();
    return window.get();
  }

  bool windowAvailable = true;
  // What the program does while the view ends the pass (its waiting messages).
  std::function<void()> duringEnd;
  std::unique_ptr<RecordingMovieWindow> window;
  std::vector<std::string> calls;

 private:
  MovieServices* services_;
};

// A job as Make Movie's OK builds it: the size, one second at the rate,
// the entire animation, Fly Out, mode 2, the given depth.
inline MovieJob MovieJobFor(int type, const std::string& path, int width, int height, int rate, int depth) {
  MovieJob job;
  job.type = type;
  job.moviePath = path;
  MovieSettings& r = job.request;
  r.width = width;
  r.height = height;
  r.duration = 1.0f;
  r.start = 0.0f;
  r.end = 1.0f;
  r.frameRate = rate;
  r.colourDepth = depth;
  r.paletteSize = 256;
  r.deviceKind = 2;
  return job;
}
