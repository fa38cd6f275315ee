// Item media during the show: preparation at slide start, the as-designed
// timeline windows, starting and stopping movies, sounds and scripts, and
// the resets at the end of a slide and of the show.
#pragma once

#include "model/records.h"

struct shwShowRecord;

// Mode bits of shwStopItemMedia.
constexpr LONG kStopFinal = 1;
constexpr LONG kStopKeepSounds = 2;
constexpr LONG kStopRewind = 4;

// Run flags beyond those of the item passes.
constexpr WORD kRunHighlighted = 0x40;
constexpr WORD kRunMovieStarted = 0x100;
constexpr WORD kRunMovieStopped = 0x400;
constexpr WORD kRunSoundPlayed = 0x0100;  // bit 0 of the second byte

// The four window values of an item: entry start, entry end, exit start, exit end.
struct shwWindows {
  SHORT values[4];
};
shwWindows shwDesignedWindows(shwShowRecord* show, const qxItem* item);
shwWindows shwCurrentWindows(const qxItem* item);
void shwSetWindows(qxItem* item, const shwWindows& windows);
SHORT shwClampPosition(LONG position);

void shwPrepareItem(shwShowRecord* show, qxItem* item);
BOOL shwMemoryCheck();
void shwStartMovieItem(qxItem* item, shwShowRecord* show, BOOL restart);
LONG shwStopItemMedia(shwShowRecord* show, qxItem* item, LONG mode);
void shwResetItem(qxItem* item, shwShowRecord* show);
void shwResetSlideItems(qxPage* slide, shwShowRecord* show);
// Puts every item's as-designed windows back (the end of the show).
void shwRestoreDesignedWindows(shwShowRecord* show);
// The movie player of a movie item on the current slide, or none.
void* shwItemPlayer(shwShowRecord* show, const qxItem* item);
// Hands painting its questions to the show (render/show_hooks.h).
void shwInstallPaintHooks();
