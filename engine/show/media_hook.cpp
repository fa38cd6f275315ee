// The media catalogue's one entry point: describe, preview and play the
// engine's media files, and start and stop the engine for it.
#include <qnden50/objects.h>

#include "services/services.h"
#include "show/media_shows.h"
#include "startup/startup.h"

namespace {

constexpr DWORD kBackgroundGiven = 0x1000;
constexpr DWORD kBuiltInTestsOnly = 0x2000;
constexpr DWORD kPictureWanted = 0x80;
constexpr DWORD kPlay = 0x80000;

// The kept result of the last start-up asked by the catalogue.
LONG g_started = 0;

LONG Describe(LONG stream, bxFileProperties* record) {
  record->request |= kBuiltInTestsOnly;
  return engine::files().fileDescribeMedia(stream, record);
}

}  // namespace

// Codes 1 to 4 ask whether a show is playing, stop it, start the engine and shut it down. Code 0
// and all others go on to describe the media, with different request bits.
extern "C" LONG qxFilePropertiesHook(LONG stream, bxFileProperties* record, LONG value, LONG code) {
  switch (code) {
    case 1: {
      qxObject* played = record != nullptr ? engMediaShow(record->reserved2) : nullptr;
      return played != nullptr && qxIsPlaying(played) == qxOK ? 1 : 0;
    }
    case 2: {
      if (record == nullptr) return 0;
      // Taking the show out of the store first means that a second stop with the same id finds
      // nothing and returns 0.
      qxObject* played = engTakeMediaShow(record->reserved2);
      const LONG stopped = played != nullptr ? qxStop(played) : qxNothingDone;
      // The presentation is disposed of only after its show was stopped.
      if (qxPresentation* loaded = engTakeMediaPresentation(static_cast<DWORD>(record->target.left))) {
        qxDisposeObject(reinterpret_cast<qxObject*>(loaded));
      }
      return stopped == qxOK ? 1 : 0;
    }
    case 3:
      // Only a nonzero result is kept, so a failed start is tried again at the next call.
      if (g_started != 0) return g_started;
      g_started = engStartup();
      if (g_started == 0) engShutdown();
      return g_started;
    case 4:
      engShutdown();
      g_started = 0;
      return 1;
    default:
      if (record == nullptr) return 0;
      if (code == 0) {
        // Here reserved2 carries the background value in; codes 1 and 2 read the same field as a
        // show id.
        record->request |= kBackgroundGiven;
        record->reserved2 = static_cast<DWORD>(value);
      } else {
        record->request |= kPictureWanted | kPlay;
        record->reserved1 = static_cast<DWORD>(code);
      }
      return Describe(stream, record);
  }
}
