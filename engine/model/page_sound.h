// A page's background sound: an invisible sound item (kind 64, display word
// 0) that plays the page's sound resource. A sound item's loop switch and
// volume (16.16) are the ones its file record carries and the show plays.
#pragma once

#include "model/records.h"

qxItem* objPageSoundItem(qxPage* page);
// Gives the page's background sound item the sound and loop switch, making
// the item when missing; a null sound removes and frees it. FALSE without memory.
BOOL objSetPageSound(qxPage* page, qxMediaResource* sound, LONG loop);

inline BYTE& objItemLoop(qxItem* item) { return item->file.soundSwitches[2]; }
inline LONG& objItemVolume(qxItem* item) { return item->file.volume; }
// Full volume (16.16): a sound or movie plays so until the user turns it
// down; an item volume of 0 is silence.
constexpr LONG kItemFullVolume = 0x10000;

// A sound item's switches as the presentation file keeps them: BS plays under
// the whole slide, TR while the slide's transition runs, RP repeats.
inline bool shwIsSlideSound(const qxItem* item) {
  return item->file.soundSwitches[0] != 0 && item->file.soundSwitches[1] == 0;
}
inline bool shwIsTransitionSound(const qxItem* item) {
  return item->file.soundSwitches[1] != 0 && item->file.soundSwitches[0] == 0;
}
inline bool shwSoundLoops(const qxItem* item) { return item->file.soundSwitches[2] != 0; }
// The item's volume (16.16, 1.0 full) on the voices' scale, 0x4000 full.
inline LONG shwSoundItemVolume(const qxItem* item) { return item->file.volume / 4; }
