#include "spfileio/file_state.h"

namespace {

// The session in progress; the engine's file work runs on the host's main thread.
spFileState* g_current = nullptr;

}  // namespace

spFileState& spCurrentFile() {
  if (g_current != nullptr) return *g_current;
  static spFileState idle;
  return idle;
}

// The older format knows neither the newer records nor JPEG pixmaps; a save
// that may compress keeps JPEG pixmaps as they are.
LONG spSaveSwitches() {
  const spFileState& file = spCurrentFile();
  if (file.olderFormatWrite) return sp_save::kNoMediaCopy;
  return file.compressionAllowed ? sp_save::kJpegPixmaps : 0;
}

spFileSession::spFileSession(Kind kind, LONG file) : previous_(g_current) {
  state_.file = file;
  if (kind == Kind::Load) {
    state_.loading = TRUE;
    state_.olderFileRead = TRUE;
  } else {
    state_.formatVersion = kSpFormatVersion;
  }
  g_current = &state_;
}

spFileSession::~spFileSession() { g_current = previous_; }
