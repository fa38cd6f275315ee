// The on-demand media loader: one presentation file kept open between
// loads, loads by media kind, releases that keep the data's location, the
// idle step that closes the file and purges media under memory pressure.
#pragma once

#include <platform/types.h>

#include "model/records.h"

// The load was not made now (a load is already running); nothing is recorded.
constexpr LONG kFlbNotLoadedNow = 2346;

namespace media_use {
constexpr LONG kManySlides = 0x02;
constexpr LONG kUsed = 0x20;
constexpr LONG kTimed = 0x80;
}  // namespace media_use

// The loader's process-wide state.
struct flbLoaderState {
  LONG openHandle = -1;
  bool borrowed = false;  // the open handle is the file reader's stream
  LONG openAlias = 0;
  LONG openSize = -1;  // the open file's size once known
  DWORD lastAccess = 0;
  bool busy = false;
  DWORD nextCheck = 0;
  LONG counter = 0;
  LONG opens = 0;  // files opened, for the loader's measurements
};
flbLoaderState& flbState();

// Positions the open file for the state (opening or switching files); null
// closes it.
LONG flbOpenFile(const qxMediaState* state);
void flbCloseFile();

// `resource` is a picture, an actor or (kind 4) an actor frame.
LONG flbLoadItemMedia(qxMediaState* state, qxPresentation* presentation, void* resource, LONG flag);
LONG flbLoadMediaEx(qxMediaState* state, qxPresentation* presentation, void* resource, LONG flag);
LONG flbLoadMedia(qxMediaState* state, qxPresentation* presentation, void* resource);
void flbUnloadMedia(qxMediaState* state, qxPresentation* presentation, void* resource);
void flbPurgeMedia(qxPresentation* presentation, LONG level);
// Releases the loaded media of the page's items that the other page's items
// do not use; media used on many slides (use flags 0x01, 0x02) stay.
void flbReleaseUnshared(qxPage* page, qxPage* other);
void flbIdle(qxPresentation* presentation, BOOL keep, BOOL force);
