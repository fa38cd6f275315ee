// Timed sound items: a sound that starts when the timeline enters its item's
// span, fades with the item's entry and exit steps and stops when the span
// ends; stopping the sounds of a slide, or of one port group; and MCI-script
// items, whose four command sets run at the four points of their span.
#include <platform/core.h>

#include "show/mci_script.h"
#include "show/show.h"
#include "show/show_record.h"
#include "show/slide_sounds.h"
#include "show/voices.h"
#include "views/view_ports.h"

namespace {

// Set once the item's sound has started to play and tested before a voice is opened, so a sound
// that has run out isn't started again by the next update in its span.
constexpr WORD kSoundPlayed = 0x100;

qxSound* SoundOf(const qxItem* item) { return reinterpret_cast<qxSound*>(item->sound); }
sndObject* ObjectOf(const qxItem* item) {
  return SoundOf(item) != nullptr ? static_cast<sndObject*>(SoundOf(item)->port) : nullptr;
}
bool IsSoundItem(const qxItem* item) { return (item->type & 0xFF) == item_kind::kSound; }

constexpr WORD kInteractionStateHidden = 0x02;
constexpr WORD kInteractionStateStopped = 0x08;

void MarkInteraction(qxItem* item, WORD bits) {
  if (item->interaction != nullptr) item->interaction->state |= bits;
}

// The slide no longer waits for this sound: its stop position becomes the current position.
void EndSoundWait(shwShowRecord* show, const qxItem* item) {
  if (show->waitSound == item) show->stopPosition = show->position;
}

}  // namespace

LONG shwPortGroup(const qxItem* item) {
  if (item == nullptr || item->sound == nullptr) return -1;
  const int channel = shwChannelOf(ObjectOf(item));
  return channel == 3 || channel == 4 ? channel : 2;
}

BOOL shwStopSoundItem(shwShowRecord* show, qxItem* item) {
  if (item == nullptr || item->voice == 0) return FALSE;
  // Done before the slide-sound test, so a wait on a slide sound ends too, although its voice
  // plays on and FALSE is returned.
  EndSoundWait(show, item);
  if (shwIsSlideSound(item)) return FALSE;
  shwStopVoice(show, item->voice);
  item->voice = 0;
  MarkInteraction(item, kInteractionStateStopped);
  return TRUE;
}

BOOL shwStartSoundItem(shwShowRecord* show, qxItem* item, const LONG* volume) {
  if (item == nullptr || item->sound == nullptr) return FALSE;
  if (item->voice != 0) {
    // A looping sound doesn't count as ended. One that has run out gives its voice back here, and
    // kSoundPlayed then keeps the following calls from reopening it.
    const bool ended = !shwSoundLoops(item) && !shwVoicePlaying(show, item->voice);
    if (ended || shwVoiceVolume(show, 0x4000) == 0) {
      shwStopSoundItem(show, item);
      return FALSE;
    }
    if (volume != nullptr) shwSetVoiceVolume(show, item->voice, shwVoiceVolume(show, *volume));
    return TRUE;
  }
  shwItemRun& run = shwRunOf(show, item);
  if ((run.runFlags & kSoundPlayed) != 0) return FALSE;
  LONG voice = 0;
  if (shwOpenVoice(show, SoundOf(item), &voice, FALSE) != 0) {
    // A sound that can't be opened would otherwise hold the slide in its wait. kSoundPlayed stays
    // clear, so the next call tries again.
    EndSoundWait(show, item);
    return FALSE;
  }
  shwSetVoiceVolume(show, voice, shwVoiceVolume(show, volume != nullptr ? *volume : shwSoundItemVolume(item)));
  if (shwPlayVoice(show, voice, shwSoundLoops(item)) != 0) {
    // item->voice isn't set yet, so the voice has to be stopped here, while the local variable
    // still names it.
    shwStopVoice(show, voice);
    return FALSE;
  }
  run.runFlags |= kSoundPlayed;
  item->voice = voice;
  return TRUE;
}

void shwUpdateSoundItem(shwShowRecord* show, qxItem* item) {
  if (item == nullptr || item->sound == nullptr || show->narration != 0 || show->param(show_param::kNoSound) != 0 ||
      !vwIsItemVisible(item)) {
    return;
  }
  // Registered before the tests below, so slide sounds and items that aren't animating count for
  // shwSchedule too. With keep FALSE the entry lasts until a tick clears it.
  if (const sndObject* object = ObjectOf(item)) shwAddMediaKind(show, object->format.deviceKind, FALSE);
  if (item->file.soundSwitches[0] != 0 || item->file.soundSwitches[1] != 0) return;
  shwItemRun& run = shwRunOf(show, item);
  if ((run.runFlags & run_flag::kAnimating) == 0) return;
  run.runFlags &= ~run_flag::kAnimating;
  const LONG position = show->position;
  const LONG exitEnd = item->exit.end;
  // With exit.end at 600 the sound can start or go on up to position 598; from 599 it is stopped.
  if (position < exitEnd - 1) {
    if (position < item->entry.start) return;
    // The sound fades in and out with its item's entry and exit steps.
    LONG volume = shwSoundItemVolume(item);
    // A volume of 8000 at step 1 of 4 plays at 2000. A zero denominator must skip this line, as
    // MulDiv would return -1.
    if (run.denominator != 0) volume = MulDiv(volume, run.numerator, run.denominator);
    shwStartSoundItem(show, item, &volume);
  } else if (position < kNever || item->exit.start != item->exit.end) {
    shwStopSoundItem(show, item);
  }
}

void shwStopSlideSounds(shwShowRecord* show, qxPage* slide, const qxItem* only) {
  if (slide == nullptr) return;
  const LONG group = only != nullptr ? shwPortGroup(only) : 0;
  for (qxItem* i = slide->firstItem; i != nullptr; i = i->next) {
    if (IsSoundItem(i) && (only == nullptr || shwPortGroup(i) == group)) shwStopSoundItem(show, i);
  }
}

namespace {

constexpr WORD kScriptStarted = 0x0400;
constexpr WORD kStageBits[4] = {0x1000, 0x2000, 0x4000, 0x8000};
constexpr LONG kMciScriptMedia = 521;

void RunCommands(shwShowRecord* show, const qxMCIScript* script, int set) {
  if (script->commands[set] == nullptr) return;
  qxMciRequest request{};
  request.window = show->window;
  request.commands = script->commands[set];
  mciRunScript(&request, FALSE);
}

}  // namespace

void shwRunMciScript(shwShowRecord* show, qxItem* item, BOOL final) {
  const auto* script = reinterpret_cast<const qxMCIScript*>(item != nullptr ? item->mciScript : nullptr);
  if (script == nullptr) return;
  shwItemRun& run = shwRunOf(show, item);
  // A final call takes kNever as its position, so the points still ahead count as reached. It also
  // passes over the visibility and kAnimating tests, which could otherwise keep the remaining sets
  // from running.
  LONG position = kNever;
  if (!final) {
    if (!vwIsItemVisible(item) || (run.runFlags & run_flag::kAnimating) == 0) return;
    run.runFlags &= ~run_flag::kAnimating;
    position = show->position;
  }
  // Each set runs once as the position passes its point, unless its repeat bit asks for every pass.
  auto stage = [&](int set, bool due) {
    if (!due || (run.runFlags & kStageBits[set]) != 0) return;
    RunCommands(show, script, set);
    // The stage bit is what stops a second run. With repeatFlags at 2, set 1 gets no bit and runs
    // on each pass from entry.end on, while sets 0 and 2 run once. Set 3 gets its bit whatever the
    // flags say, so the closing commands don't repeat.
    if (set == 3 || (script->repeatFlags & (1 << set)) == 0) run.runFlags |= kStageBits[set];
  };
  // A jump into the span beyond entry.end runs set 0 and then set 1 in the same call. A jump over
  // the whole span runs nothing, because kScriptStarted is set only here.
  if (item->entry.start <= position && position < item->exit.end && (run.runFlags & kStageBits[0]) == 0) {
    stage(0, true);
    run.runFlags |= kScriptStarted;
  }
  if ((run.runFlags & kScriptStarted) != 0) {
    stage(1, position >= item->entry.end);
    stage(2, position >= item->exit.start);
    stage(3, position >= item->exit.end);
    if (position >= item->exit.end) MarkInteraction(item, kInteractionStateHidden);
  }
  if ((run.runFlags & kStageBits[3]) == 0) shwAddMediaKind(show, kMciScriptMedia, FALSE);
}
