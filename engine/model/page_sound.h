// A page's background sound: an invisible sound item (kind 64, display word
// 0) that plays the page's sound resource; its loop switch and its volume
// (16.16) live in the item.
#pragma once

#include "model/records.h"

qxItem* objPageSoundItem(qxPage* page);
// Gives the page's background sound item the sound and loop switch, making
// the item when missing; a null sound removes and frees it. FALSE without memory.
BOOL objSetPageSound(qxPage* page, qxMediaResource* sound, LONG loop);

inline LONG& objItemLoop(qxItem* item) { return item->minusOne2; }
inline LONG& objItemVolume(qxItem* item) { return item->playOption; }
