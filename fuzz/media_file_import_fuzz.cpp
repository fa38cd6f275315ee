// A media file brought in by path, as the pickers' Load button and drops
// bring it: arbitrary bytes written to a file whose extension the first byte
// chooses (WAVE, AVI, JPEG, PNG, GIF, BMP), loaded as a resource of the
// matching kind into a presentation and inserted; the refusal of damaged
// WAVE and AVI files runs on this path only.
#include <qnden50/objects.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "font_library_leaks.h"
#include "media/media_import.h"
#include "movies/vid_player.h"
#include "scratch_file.h"

namespace {

constexpr struct {
  const char* extension;
  WORD kind;
} kFiles[] = {{".wav", 0x1001}, {".avi", 0x0201}, {".jpg", 0x0801}, {".png", 0x0801}, {".gif", 0x0100}, {".bmp", 0}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const bool quiet = [] {
    setenv("QND_DISPLAY", "headless", 1);
    setenv("QND_AUDIO", "null", 1);
    // The engine's error dialog of a damaged file, undriven, ends with
    // Cancel instead of waiting for a click that never comes.
    setenv("QND_UNATTENDED", "1", 1);
    return true;
  }();
  (void)quiet;
  const auto& file = kFiles[data[0] % std::size(kFiles)];
  const std::string path = fuzz_scratch::Path("media_file_import_fuzz", file.extension);
  fuzz_scratch::Write(path, data + 1, size - 1);
  qxObject* presentation = nullptr;
  if (qxCreateObject(qxTypePresentation, &presentation, nullptr) == qxOK) {
    qxObject* resource = nullptr;
    LoadMediaFileAsResource(path.c_str(), file.kind, &resource, presentation, nullptr, nullptr);
    qxDisposeObject(presentation);
  }
  // A movie that came in leaves the engine's hidden player parent: it goes
  // with its input, so nothing of one input outlives it (nor the window
  // table at exit).
  vidDigitalParent(FALSE);
  std::remove(path.c_str());
  return 0;
}
