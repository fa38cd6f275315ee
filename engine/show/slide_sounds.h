// Slide sounds: the sound items that play under a whole slide and carry
// over into the next slide that has the same sound, transition sounds that
// keep their channel, and voices opened ahead so devices are ready.
#pragma once

#include <platform/types.h>

#include "model/records.h"

struct shwShowRecord;

// Starts (start set: slide is the new slide, other the old) or stops (slide
// the old slide, other the new) the slide sounds of a slide.
void shwSlideSounds(shwShowRecord* show, qxPage* slide, qxPage* other, BOOL start, BOOL countTransitions);
// Opens and at once stops one voice per channel for the slide's first sounds.
void shwPreopenVoices(shwShowRecord* show, qxPage* slide);
// Gives a slide its slide-sound item, or removes it for a null resource.
BOOL shwSetSlideSound(qxPage* slide, qxMediaResource* resource, BOOL loop);
// Ends the recording of a narration begun at a slide position: TRUE when it
// became a sound item of the slide.
BOOL shwFinishNarration(qxPage* slide, LONG start);
