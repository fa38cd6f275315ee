// Slide sounds: the sound items that play under a whole slide and carry
// over into the next slide that has the same sound, transition sounds that
// keep their channel, and voices opened ahead so devices are ready.
#pragma once

#include <platform/types.h>

#include "model/page_sound.h"
#include "model/records.h"

struct shwShowRecord;

// Starts (start set: slide is the new slide, other the old) or stops (slide
// the old slide, other the new) the slide sounds of a slide.
void shwSlideSounds(shwShowRecord* show, qxPage* slide, qxPage* other, BOOL start, BOOL countTransitions);
// Opens and at once stops one voice per channel for the slide's first sounds.
void shwPreopenVoices(shwShowRecord* show, qxPage* slide);
// Gives a slide its slide-sound item, or removes it for a null resource.
BOOL shwSetSlideSound(qxPage* slide, qxMediaResource* resource, BOOL loop);
// Timed sound items. Start: TRUE when the item's sound started (or plays on
// at the given volume); stop: TRUE when a voice was stopped (slide sounds are
// not stopped here); update: what the item painter calls for a sound item.
BOOL shwStartSoundItem(shwShowRecord* show, qxItem* item, const LONG* volume);
BOOL shwStopSoundItem(shwShowRecord* show, qxItem* item);
void shwUpdateSoundItem(shwShowRecord* show, qxItem* item);
// Stops the sound items of a slide's list, or only those in the port group of one item.
void shwStopSlideSounds(shwShowRecord* show, qxPage* slide, const qxItem* only);
// Channels 3 and 4 are groups of their own, every other channel group 2; -1 without sound.
LONG shwPortGroup(const qxItem* item);
// An MCI-script item's command sets at entry start, entry end, exit start and
// exit end (the final call runs what is left, as at the end of the slide).
void shwRunMciScript(shwShowRecord* show, qxItem* item, BOOL final);
// Ends the recording of a narration begun at a slide position: TRUE when it
// became a sound item of the slide.
BOOL shwFinishNarration(qxPage* slide, LONG start);
