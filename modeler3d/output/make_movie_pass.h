// The movie rendering pass that Make Movie's OK runs once the dialog has
// closed: the job the dialog hands over, the disk-space check that comes
// before it, and the pass itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "images/movie_writer.h"
#include "render/devices/movie_output_settings.h"

class MovieOutputHost;
class MovieOutputWindow;

// The six movie types, by their number (the Type list of the full dialog
// holds them in this order).
enum MovieType {
  kMovieAvi = 0,
  kMovieAnimatedGif = 1,
  kMovieFlc = 2,
  kMovieTgaSequence = 3,
  kMovieBmpSequence = 4,
  kMovieGifSequence = 5,
};
inline constexpr int kMovieTypeCount = 6;

// The option members the option dialogs edit.
struct MovieOptions {
  int transparent = 0;
  int blend = 1;
  int plays = 1000;
  int fieldRendering = 0;
  int reverseFields = 0;
  int ntsc = 0;
  int superblack = 0;
};

// Everything the pass takes from the dialog.
struct MovieJob {
  int type = kMovieAvi;
  // Filled by the OK in seconds: size, the area's crop (none for the whole
  // frame), length, pause, range, rate, depth, colours, mode 2 (deviceKind)
  // and the Fly In bit (movie_flag::kReverse). The pass sets the output
  // name, the field mode and the rest.
  MovieSettings request;
  // The full name the movie is kept under; for sequences the first
  // picture ("C:\\Movies\\logo0001.tga").
  std::string moviePath;
  // The selected Format entry's item code: for sequences the pixel format
  // in the low word and the writer's variant in the high word; 0 for the
  // movie types.
  int formatCode = 0;
  MovieOptions options;
  // The dialog's compressor choices and their states (AVI).
  MovieOutputSettings* compressors = nullptr;
  // Called with the final path once the movie is kept: when the render
  // window saves it (AVI, animated GIF, FLC) or when a sequence's pass ends
  // well. Never after a failed or cancelled render or a Delete.
  std::function<void(const std::string& finalPath)> kept;
};

// The bytes a movie of the type needs on disk: width x height x 3 x
// trunc(rate x length) for types 1 to 5 (the area's size when the request
// has one), 0 for AVI. 64 bits throughout.
std::uint64_t MovieDiskNeed(int type, const MovieSettings& request);
// Whether the pass may go on without asking: the free space is unknown, or
// above the need (so AVI asks only when the drive reports no free bytes).
bool MovieDiskRoomy(bool freeKnown, std::uint64_t freeBytes, std::uint64_t need);
// The check before the pass: asks 32906 (Yes/No) when the room is short.
// 1 to go on, 0 to stay in the dialog.
int CheckDiskSpace(MovieOutputHost& host, const MovieJob& job);

// What the movie pass asks of the program: the frame loop's services, the
// model view around the pass and the movie's Render Output window.
class MoviePassHost {
 public:
  virtual ~MoviePassHost() = default;

  virtual MovieServices* Movies() = 0;
  // Before the pass: the selection emptied, its handles hidden, the view
  // busy. After it: the viewport back on the view's surface, the view
  // redrawn, waiting messages handled, the selection emptied and the view
  // no longer busy.
  virtual void BeginPass() = 0;
  virtual void EndPass() = 0;
  // The display mode word: 2 while a writer renders, 1 (the model view is
  // the working display) otherwise.
  virtual void SetDisplayMode(int mode) = 0;
  // The window of a movie kind (4 movie, 5 sequence, 6 movie with a colour
  // count) at the frame size; null when none can be made.
  virtual MovieOutputWindow* OpenMovieOutput(int width, int height, int kind) = 0;
};

// The writer of a movie type configured from the job (its compressor, GIF,
// sequence format and transparency options); null for a type outside 0 to 5.
std::unique_ptr<FrameFileSequence> CreateMovieWriter(const MovieJob& job);
// Renders the job's movie: into a temporary "ZZ" file in the temporary
// folder (AVI, animated GIF, FLC) that the window keeps under the final name
// or throws away, or straight into the numbered files of a sequence. 0
// success, 2 when no writer or window could be made, else the writer's
// failure or the user's stop (the temporary file is gone then).
int RenderMoviePass(MoviePassHost& host, MovieJob& job);
