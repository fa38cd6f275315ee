// Animation files through the loader: the bytes as a movie, loaded whole
// and header-only, and as an actor file added to a movie; the first frames
// of a loaded movie composed, with their frame-sequence pictures read back
// from the file and played onto the stage.
#include "animplayer/kp_compose.h"
#include "animplayer/kp_frames.h"
#include "animplayer/kp_loader.h"
#include "animplayer/kp_sequence.h"
#include "scratch_file.h"

#include <qndul50/streams.h>

#include <string>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

template <typename Load>
void Run(std::vector<uint8_t>& bytes, Load load) {
  LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return;
  kp::Context context;
  load(h, context);
  bxClose(h, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  Run(bytes, [](LONG h, kp::Context& c) { kp::LoadMovie(c, h, {}); });
  Run(bytes, [](LONG h, kp::Context& c) {
    kp::LoadOptions options;
    options.headerOnly = true;
    kp::LoadMovie(c, h, options);
  });
  Run(bytes, [](LONG h, kp::Context& c) {
    kp::ResetMovie(c, {});
    kp::ImportActorFile(c, h, false);
  });
  // Frame data is read from the movie's file.
  static const std::string path = fuzz_scratch::Path("kp_file_fuzz", ".bin");
  if (!bxCreateFileFromPtr(path.c_str(), bytes.data(), static_cast<LONG>(bytes.size()))) return 0;
  LONG h = bxOpenEx(const_cast<char*>(path.c_str()), BXF_READ);
  if (h == -1) return 0;
  kp::Context c;
  kp::LoadMovie(c, h, {});
  bxClose(h, nullptr);
  if (c.stageWidth > 0 && c.stageHeight > 0 && c.stageWidth <= 1024 && c.stageHeight <= 1024) {
    kp::Rewind(c);
    for (int frame = 1; frame <= 3; ++frame) {
      kp::RenderFrame(c, false);
      bxPackedDib picture = nullptr;
      kp::kpGetSequenceFrame(c, frame, frame, &picture, true);
      // Playback lays each change onto the frame shown.
      if (c.stage) kp::kpShowSequenceFrame(c, c.stage->stage);
      c.lastDrawn = c.frame;
      if (!kp::StepForward(c)) break;
    }
  }
  return 0;
}
