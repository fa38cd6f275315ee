/*
 * Starts and stops the sounds that play under a whole slide, and passes a running voice from one
 * slide to the next when both have the same sound. A slide change takes two calls of
 * shwSlideSounds. The stop call comes first and leaves a shared sound's voice in the old slide's
 * item, marked as kept; the start call then moves that voice to the new slide's item. The items'
 * voice field is the state the two calls share, with zero for no voice.
 */
#include "show/slide_sounds.h"

#include <array>
#include <limits>

#include "model/lookups.h"
#include "model/model.h"
#include "model/page_sound.h"
#include "show/show.h"
#include "show/show_record.h"
#include "show/voices.h"

namespace {

bool IsSlideSound(const qxItem* item) { return shwIsSlideSound(item); }
bool IsTransitionSound(const qxItem* item) { return shwIsTransitionSound(item); }

qxSound* SoundOf(const qxItem* item) { return reinterpret_cast<qxSound*>(item->sound); }
sndObject* ObjectOf(const qxItem* item) {
  return SoundOf(item) != nullptr ? static_cast<sndObject*>(SoundOf(item)->port) : nullptr;
}

// The slide-sound item of a page (its master's first) that plays the resource with a voice.
qxItem* PlayingSameSound(qxPage* page, const qxItem* like) {
  if (page == nullptr) return nullptr;
  for (qxItem* i = objFindFirstSoundItem(page); i != nullptr; i = objNextSoundItem(page, i)) {
    if (i != like && IsSlideSound(i) && i->sound == like->sound && i->voice != 0) return i;
  }
  return nullptr;
}

bool AlsoPlays(qxPage* page, const qxItem* like) {
  if (page == nullptr) return false;
  for (qxItem* i = objFindFirstSoundItem(page); i != nullptr; i = objNextSoundItem(page, i)) {
    if (IsSlideSound(i) && i->sound == like->sound) return true;
  }
  return false;
}

void StartSlideSound(shwShowRecord* show, qxItem* item, qxPage* slide, qxPage* other) {
  if (slide == other && item->voice != 0) {
    shwSetVoiceKeep(show, item->voice, FALSE);
  } else if (qxItem* donor = PlayingSameSound(other, item)) {
    // The voice changes owner. Clearing the donor's field leaves one of the two items holding it,
    // so a later stop of the old slide can't end the sound under the new one.
    item->voice = donor->voice;
    donor->voice = 0;
    shwSetVoiceKeep(show, item->voice, FALSE);
  } else {
    LONG voice = 0;
    if (shwOpenVoice(show, SoundOf(item), &voice, FALSE) != 0) return;
    item->voice = voice;
  }
  shwSetVoiceVolume(show, item->voice, shwVoiceVolume(show, shwSoundItemVolume(item)));
  shwPlayVoice(show, item->voice, shwSoundLoops(item));
  if (const sndObject* object = ObjectOf(item)) shwAddMediaKind(show, object->format.deviceKind, TRUE);
}

}  // namespace

void shwSlideSounds(shwShowRecord* show, qxPage* slide, qxPage* other, BOOL start, BOOL countTransitions) {
  if ((slide == nullptr && other == nullptr) || shwVoiceVolume(show, 0x4000) == 0) return;
  std::array<LONG, kVoiceChannels> transitions{};
  // Transition sounds are counted on the page being entered, which is slide on a start call and
  // other on a stop call.
  if (qxPage* page = start ? slide : other; countTransitions && page != nullptr) {
    for (qxItem* i = objFindFirstSoundItem(page); i != nullptr; i = objNextSoundItem(page, i)) {
      if (IsTransitionSound(i)) ++transitions[static_cast<size_t>(shwChannelOf(ObjectOf(i)))];
    }
  }
  if (slide != nullptr) {
    for (qxItem* i = objFindFirstSoundItem(slide); i != nullptr; i = objNextSoundItem(slide, i)) {
      if (!IsSlideSound(i) || SoundOf(i) == nullptr) continue;
      const int channel = shwChannelOf(ObjectOf(i));
      // A channel a transition sound uses is left to it.
      const bool yields = countTransitions && channel > 0 && transitions[static_cast<size_t>(channel)] > 0;
      if (start) {
        if (!yields) StartSlideSound(show, i, slide, other);
      } else if (i->voice != 0) {
        if (!yields && (slide == other || AlsoPlays(other, i))) {
          shwSetVoiceKeep(show, i->voice, TRUE);
        } else {
          shwStopVoice(show, i->voice);
          i->voice = 0;
        }
      }
    }
  }
  if (start && countTransitions && slide != nullptr) shwPreopenVoices(show, slide);
}

void shwPreopenVoices(shwShowRecord* show, qxPage* slide) {
  struct Choice {
    qxItem* item = nullptr;
    LONG rank = std::numeric_limits<LONG>::max();
  };
  std::array<Choice, kVoiceChannels> first{};
  for (qxItem* i = objFindFirstSoundItem(slide); i != nullptr; i = objNextSoundItem(slide, i)) {
    const int channel = shwChannelOf(ObjectOf(i));
    if (channel == 0) continue;
    // The lowest rank wins its channel, and on a tie the first item stays. Timed items starting at
    // 500 and 200 leave the one at 200, but a slide sound (-1) beats both. A live voice ranks
    // lowest, so its channel is passed over below and the playing sound isn't disturbed.
    const LONG rank = i->voice != 0 ? -3 : IsTransitionSound(i) ? -2 : IsSlideSound(i) ? -1 : i->entry.start;
    Choice& c = first[static_cast<size_t>(channel)];
    if (rank < c.rank) c = {i, rank};
  }
  for (const Choice& c : first) {
    if (c.item == nullptr || c.item->voice != 0) continue;
    LONG voice = 0;
    if (shwOpenVoice(show, SoundOf(c.item), &voice, TRUE) == 0) shwStopVoice(show, voice);
  }
}

BOOL shwSetSlideSound(qxPage* slide, qxMediaResource* resource, BOOL loop) {
  if (slide == nullptr || !objSetPageSound(slide, resource, loop)) return FALSE;
  // The page's sound item plays under the whole slide.
  if (qxItem* item = resource != nullptr ? objPageSoundItem(slide) : nullptr) {
    // A nonzero switch 0 or 1 makes shwUpdateSoundItem leave the item alone, so the timeline
    // neither starts nor stops this sound; switch 2 records the loop.
    item->file.soundSwitches[0] = 1;
    item->file.soundSwitches[1] = 0;
    item->file.soundSwitches[2] = loop ? 1 : 0;
    if (item->file.volume == 0) item->file.volume = kItemFullVolume;
  }
  return TRUE;
}
