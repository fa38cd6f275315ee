/*
 * Renders one movie job from start to end: it completes the request, opens an output window,
 * builds the writer for the type and lets it render onto the window's surface. The single-file
 * types go to a temporary file that the window receives together with the final path, while
 * sequences write straight to their final names. The MovieJob carries all state between the steps,
 * and its request is changed on the way. Once the host's BeginPass has run, every path leads
 * through the shared ending that restores the background, ends the pass and puts the animation
 * mode back.
 */
#include "output/make_movie_pass.h"

#include <cstdio>
#include <string>

#include "images/file_path.h"
#include "images/flc_writer.h"
#include "images/host_files.h"
#include "images/picture_file.h"
#include "images/scene_context.h"
#include "images/sequence_writers.h"
#include "output/make_movie_dialog.h"
#include "output/render_output_window.h"
#include "render/devices/avi_movie_writer.h"

namespace {

// Render Output window kinds of the movie types.
constexpr int kWindowMovie = 4;
constexpr int kWindowSequence = 5;
constexpr int kWindowMovieColours = 6;

// The request's output kinds: one movie file, or numbered picture files.
constexpr int kOneFile = 1;
constexpr int kNumberedFiles = 2;
constexpr int kNumberedOutput = 0x2;

constexpr int kNoWriter = 2;
constexpr int kPathChars = 260;

int SequencePictureType(int type) {
  switch (type) {
    case kMovieTgaSequence: return picture_type::kTga;
    case kMovieBmpSequence: return picture_type::kBmp;
    default: return picture_type::kGif;
  }
}

// The sequence test comes first, so the second line sees just the single-file types: the animated
// GIF gets 6, AVI and FLC get 4.
int WindowKind(int type) {
  if (IsSequenceType(type)) return kWindowSequence;
  return type == kMovieAnimatedGif ? kWindowMovieColours : kWindowMovie;
}

// The request's fields the pass owns, by type.
void FillRequest(MovieJob& job) {
  MovieSettings& request = job.request;
  const MovieOptions& options = job.options;
  request.palCorrection = 0;
  if (IsSequenceType(job.type)) {
    // Reversed fields count only while field rendering is on: off gives 0 whatever reverseFields
    // holds, on gives 1, on and reversed gives 2.
    request.fieldMode = options.fieldRendering ? (options.reverseFields ? 2 : 1) : 0;
    request.fieldMerge = kNumberedFiles;
    request.ntscCorrection = options.ntsc;
    request.transparentBackground = 0;
    request.flags |= kNumberedOutput;
  } else {
    request.fieldMode = 0;
    request.fieldMerge = kOneFile;
    const bool avi = job.type == kMovieAvi;
    request.ntscCorrection = avi ? options.ntsc : 0;
    request.transparentBackground = avi ? options.superblack : 0;
    // Just this one bit is set or cleared, because the flags also carry the Fly In bit that the
    // dialog put there.
    request.flags &= ~kNumberedOutput;
  }
  request.keepFrames = WindowKind(job.type) == kWindowMovieColours ? 1 : 0;
}

// A new temporary "ZZ" file; for AVI the file itself goes and the name
// takes the "avi" extension (the AVI library makes its own file). Empty
// when none can be made.
std::string TemporaryMoviePath(int type) {
  FilePath temporary{};
  char path[kPathChars] = {};
  if (!temporary.SetTempFileName("ZZ") || !temporary.GetFullPath(path, sizeof path)) return {};
  if (type != kMovieAvi) return path;
  temporary.DeleteFile();
  std::string name = path;
  // A dot counts as the start of an extension only after the last backslash. "C:\T\ZZ1.tmp"
  // becomes "C:\T\ZZ1.avi", while "C:\a.b\ZZ1" keeps its folder's dot and becomes
  // "C:\a.b\ZZ1.avi".
  const size_t dot = name.find_last_of('.');
  const size_t slash = name.find_last_of('\\');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
  return name + ".avi";
}

// An empty path is a no-op, which lets the failure branch call this for sequences too, as they
// have no temporary file.
void RemoveFile(const std::string& path) {
  if (!path.empty()) std::remove(HostFileName(path.c_str()).c_str());
}

}  // namespace

std::unique_ptr<FrameFileSequence> CreateMovieWriter(const MovieJob& job) {
  const MovieOptions& options = job.options;
  switch (job.type) {
    case kMovieAvi: {
      auto writer = std::make_unique<AviMovieWriter>();
      const bool eightBit = job.request.colourDepth == 8;
      const CompressorSettings* choice = nullptr;
      CompressorState* state = nullptr;
      if (MovieOutputSettings* set = job.compressors) {
        // This writes into the job's own compressor set, so the depth chosen here stays visible to
        // its owner after the pass. Any depth other than 8 takes the 24-bit choice and state.
        set->bitDepth = static_cast<int16_t>(eightBit ? 8 : 24);
        choice = eightBit ? &set->compressor8 : &set->compressor24;
        state = eightBit ? &set->state8 : &set->state24;
      }
      // Without a choice the movie is uncompressed.
      const CompressorSettings none{};
      writer->SetCompressor(choice ? choice : &none, state, options.blend);
      writer->SetSuperblack(options.superblack);
      return writer;
    }
    case kMovieAnimatedGif: {
      auto writer = std::make_unique<GifMovieWriter>();
      // The writer is given one less than the number of plays: 1 play passes 0, the default 1000
      // passes 999.
      writer->SetOptions(options.transparent, options.blend, options.plays - 1);
      return writer;
    }
    case kMovieFlc: return std::make_unique<FlcWriter>();
    case kMovieTgaSequence:
    case kMovieBmpSequence:
    case kMovieGifSequence: {
      auto writer = std::make_unique<PictureSequenceWriter>();
      // The code is split into its two words: 0x00020018 would give pixel format 0x18 and variant
      // 2.
      const PackedPixelFormat format(static_cast<uint16_t>(job.formatCode & 0xFFFF));
      writer->SetFormat(SequencePictureType(job.type), format, (job.formatCode >> 16) & 0xFFFF,
                        SimpleString(MovieTypeExtension(job.type)));
      writer->SetTransparency(options.transparent, options.blend);
      return writer;
    }
    default: return nullptr;
  }
}

int RenderMoviePass(MoviePassHost& host, MovieJob& job) {
  MovieSettings& request = job.request;
  const bool sequence = IsSequenceType(job.type);
  const std::string finalPath = job.moviePath;
  std::string temporary;
  if (sequence) {
    request.outputName.Assign(finalPath.c_str());
  } else {
    temporary = TemporaryMoviePath(job.type);
    // Leaving here needs no clean-up, since BeginPass has not run and neither the background nor
    // the animation mode has been touched.
    if (temporary.empty()) return kNoWriter;
    request.outputName.Assign(temporary.c_str());
  }
  AbortState = 0;
  host.BeginPass();
  MovieServices* services = host.Movies();
  // Whatever the writer or the view's end of the pass does with it, the
  // scene leaves the pass in the animation mode it had.
  const int animationMode = services ? services->AnimationMode() : 0;
  FillRequest(job);
  // Only the range and the tail are cleared; the duration stays, and the frame count of a sequence
  // is taken from that below.
  if (job.type == kMovieGifSequence) request.start = request.end = request.tail = 0.0f;
  if (services) services->SaveBackground();

  const int kind = WindowKind(job.type);
  // The window shows the frames at their size: an area's, or the whole.
  const bool part = !request.area.IsEmpty();
  const int shownWidth = part ? request.area.right - request.area.left : request.width;
  const int shownHeight = part ? request.area.bottom - request.area.top : request.height;
  MovieOutputWindow* window = host.OpenMovieOutput(shownWidth, shownHeight, kind);
  int result = kNoWriter;
  // Without a window or services there is no writer, and the result keeps its starting value of 2.
  // A result of 0 can therefore only come from RenderMovie, which is why the success branch uses
  // the window without a null test.
  std::unique_ptr<FrameFileSequence> writer = window && services ? CreateMovieWriter(job) : nullptr;
  if (window) {
    window->StartTiming();
    if (!sequence) {
      window->SetFileNames(temporary.c_str(), finalPath.c_str());
      // The movie counts as made only once the user keeps it.
      if (job.kept) window->SetKeepListener(job.kept);
    }
    const unsigned rate = static_cast<unsigned>(request.frameRate);
    const int bothWays = request.fieldMode != 0 ? 1 : 0;
    // AVI and sequences need just a frame count from the duration. Animated GIF and FLC prepare
    // the window's frame cache instead, from the range and the pauses at both ends.
    if (job.type == kMovieAvi || sequence) {
      window->SetFrameCountFromTiming(request.duration, static_cast<int>(rate), bothWays);
    } else {
      window->PrepareFrameCacheFromTiming(request.start, request.end, static_cast<int>(rate), request.leadIn,
                                          request.tail, bothWays);
    }
  }
  if (writer) {
    writer->SetServices(services);
    host.SetDisplayMode(2);
    result = writer->RenderMovie(window->Surface(), &request);
    host.SetDisplayMode(1);
  }

  if (result != 0) {
    if (window) {
      window->SetFileNames(temporary.c_str(), "");
      window->Close();
    }
    // The writer goes before the file is removed, so that nothing it may still hold open can block
    // the delete.
    writer.reset();
    // Nothing of a failed or stopped movie stays behind.
    RemoveFile(temporary);
  } else {
    window->EndTiming();
    switch (job.type) {
      case kMovieAvi: window->PlayMovieFile(temporary.c_str()); break;
      case kMovieFlc: window->PlayCachedFrames(); break;
      // The window takes over the writer here, so the reset after the switch finds an empty
      // pointer. For the other types that reset destroys the writer.
      case kMovieAnimatedGif: window->SetMovieRewriter(std::move(writer)); break;
      default:
        window->Close();
        // A sequence has no later save step in the window, so its listener is called directly,
        // before the view and the pass are wound up.
        if (job.kept) job.kept(finalPath);
        break;
    }
  }
  writer.reset();

  if (window) window->ThawModelView();
  if (services) services->RestoreBackground();
  host.EndPass();
  if (services) services->SetAnimationMode(animationMode);
  AbortState = 0;
  return result;
}
