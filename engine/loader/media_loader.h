// The on-demand media loader: one presentation file kept open between
// loads, loads by media kind, releases that keep the data's location, the
// idle step that closes the file and purges media under memory pressure.
#pragma once

#include <platform/types.h>

#include <string>

#include "model/records.h"

// The load was not made now (a load is already running); nothing is recorded.
constexpr LONG kFlbNotLoadedNow = 2346;

namespace media_use {
constexpr LONG kKeptInUse = 0x01;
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

// Loads the medium and fits its DIB to the device (the screen when dc is
// 0): 16 bits for a 16-bit device, the device's palette for a 4-bit or
// 256-colour palette device. 1 when usable, 0 when the load failed.
LONG flbMediaForDC(qxMediaState* state, qxPresentation* presentation, void* resource, HDC dc);

// When the presentation's running show asks for it, marks the pictures and
// actors used on a quarter or more of its slides (use flag 0x02).
void flbCountUses(qxPresentation* presentation);

// Modes of flbMarkMedia.
namespace media_mark {
constexpr LONG kReleaseWithBitmap = 1;  // release loaded media that have a device bitmap
constexpr LONG kReleaseUnneeded = 2;    // release what the items still to come do not need
constexpr LONG kClear = 4;              // clear the marks
constexpr LONG kMarkComing = 8;         // mark the media of items the show has not passed
constexpr LONG kKeepShared = 0x10;      // with kClear: media used on many slides get the mark
}  // namespace media_mark
// Over the page, its masters and their items' pictures and actor frames.
void flbMarkMedia(qxPage* page, void* show, LONG mode);
// Loads and fits to the display the media of the page, its masters and their items.
void flbFitMediaTree(void* show, qxPage* page);

// The record the state's data lies in, read again from its file: its bytes
// after the 32-bit length; empty when it cannot be read. Records nothing in
// the engine error state.
std::string flbReadStoredRecord(const qxMediaState* state);
DWORD flbRecordSum(const std::string& record);

// Copies a medium's stored bytes unchanged into the file being saved: its
// record (with the 32-bit size, its data index brought up to date) from the
// presentation file, or the whole file of its own. kFlbDataElsewhere when it
// must be written anew; read and write errors pass on.
LONG flbCopyMediaData(qxMediaState* state, LONG size);
