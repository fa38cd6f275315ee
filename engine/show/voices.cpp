/*
 * Gives each sound of a show an entry in the voice table and drives its port. shwOpenVoice or
 * shwAddVoice hands out a handle, shwPlayVoice starts the sound, and shwVoiceNotify, fed with the
 * window's multimedia messages, decides whether an ended sound is freed, repeated or left open.
 * Stopping a playing voice thus takes two steps: shwStopVoice marks it, and the notification frees
 * it. Channel counts follow the entries and turn to -1 when a channel fails.
 */
#include "show/voices.h"

#include <platform/core.h>

#include <algorithm>
#include <memory>

#include "library/strings.h"
#include "resources/engine_ids.h"
#include "show/show_record.h"

namespace {

constexpr int kWaveformChannel = 2;
constexpr size_t kNarrationNameMax = 26;

shwVoiceTable* Table(const shwShowRecord* show) { return show != nullptr ? show->voices.get() : nullptr; }

// Turns a handle into its entry, or null when the handle is out of range or the entry is free. The
// pointer goes into the vector, so it must not be kept across shwAddVoice, which can grow it.
shwVoice* VoiceOf(const shwShowRecord* show, LONG voice) {
  shwVoiceTable* t = Table(show);
  const LONG index = voice - kVoiceBase;
  if (t == nullptr || index < 0 || index >= static_cast<LONG>(t->voices.size())) return nullptr;
  shwVoice& v = t->voices[static_cast<size_t>(index)];
  return v.node != nullptr ? &v : nullptr;
}

sndObject* ObjectOf(qxSound* node) { return static_cast<sndObject*>(node->port); }

bool SoundOff(const shwShowRecord* show) {
  return show->narration != 0 || show->param(show_param::kNoSound) != 0 || show->muted ||
         (!show->active && show->param(show_param::kMuteWhenInactive) != 0);
}

// Frees the entry, closes its port and gives the channel back.
void Free(shwShowRecord* show, shwVoice& v) {
  // The channel is read before the entry is cleared, and the count drops only when positive, so a
  // -1 mark survives.
  const int channel = shwChannelOf(v.object);
  sndClosePort(v.object);
  if (channel > 0 && show->voices->channels[channel] > 0) --show->voices->channels[channel];
  v = {};
}

}  // namespace

int shwChannelOf(const sndObject* object) {
  if (object == nullptr) return 0;
  switch (object->format.deviceKind) {
    case kSndCdAudio: return 4;
    case kSndWaveform: return 2;
    case kSndMidi: return 3;
    case kSndStreamed: return 5;
    case kSndMciFile: return 6;
    default: return 0;
  }
}

LONG shwVoiceVolume(const shwShowRecord* show, LONG itemVolume) {
  if (SoundOff(show)) return 0;
  // 0x4000 is full scale: an item at 0x2000 in a show at 0x2000 plays at 0x1000.
  return MulDiv(itemVolume, show->volume, 0x4000);
}

BOOL shwCreateVoices(shwShowRecord* show) {
  show->voices = std::make_unique<shwVoiceTable>();
  return TRUE;
}

void shwFreeVoices(shwShowRecord* show) {
  shwVoiceTable* t = Table(show);
  if (t == nullptr) return;
  for (shwVoice& v : t->voices) {
    if (v.node == nullptr) continue;
    // Marked as stopping, so that the end the stop reports does not loop the sound again.
    v.state = kVoiceStopping;
    v.loop = FALSE;
    v.object->loop = FALSE;
    sndStop(v.object);
    if (v.node != nullptr) Free(show, v);  // the stop's notification may have freed it
  }
  show->voices.reset();
}

LONG shwAddVoice(shwShowRecord* show, qxSound* node, LONG* voice) {
  *voice = 0;
  shwVoiceTable* t = Table(show);
  if (t == nullptr || node == nullptr) return 1;
  // A sound has at most one voice at a time.
  for (const shwVoice& v : t->voices) {
    if (v.node == node) return 1;
  }
  auto free = std::find_if(t->voices.begin(), t->voices.end(), [](const shwVoice& v) { return v.node == nullptr; });
  if (free == t->voices.end()) {
    t->voices.emplace_back();
    // Growing the vector invalidates the iterator, so it is taken anew. If opening fails below,
    // the empty entry stays and the next call can use it.
    free = t->voices.end() - 1;
  }
  sndObject* object = ObjectOf(node);
  const int channel = shwChannelOf(object);
  if (channel == 0) return 1;
  // A failed channel is refused from then on, except the waveform channel, which is tried again
  // each time.
  if (t->channels[channel] < 0 && channel != kWaveformChannel) return 1;
  if (sndOpenPort(1, object) && sndPrepare(object)) {
    object->notify = show->window;
    *free = {};
    free->node = node;
    free->object = object;
    // The lower limit of 0 lifts a -1 mark, so a waveform channel that works again counts 1 and
    // not 0.
    t->channels[channel] = std::max<LONG>(t->channels[channel], 0) + 1;
    *voice = static_cast<LONG>(free - t->voices.begin()) + kVoiceBase;
    return 0;
  }
  sndClosePort(object);
  const bool anyOpen = std::any_of(t->voices.begin(), t->voices.end(),
                                   [&](const shwVoice& v) { return v.node != nullptr && shwChannelOf(v.object) == channel; });
  // Another open voice proves that the channel works, so the failure is then put down to this
  // sound alone.
  if (!anyOpen) t->channels[channel] = -1;
  return 1;
}

LONG shwOpenVoice(shwShowRecord* show, qxSound* resource, LONG* voice, BOOL) {
  *voice = 0;
  // Asks what a sound at full volume would get, which is 0 when sound is off for the show.
  if (show->volume == 0 || shwVoiceVolume(show, 0x4000) == 0) return kSoundOff;
  if (resource == nullptr || resource->port == nullptr) return 1;
  return shwAddVoice(show, resource, voice);
}

LONG shwPlayVoice(shwShowRecord* show, LONG voice, BOOL loop) {
  shwVoice* v = VoiceOf(show, voice);
  if (v == nullptr || v->state == kVoiceStopping) return 1;
  v->loop = loop;
  v->object->loop = loop;
  // A voice that already plays takes the new loop setting and is not started again.
  if (v->state == kVoicePlaying) return 0;
  if (sndPlay(v->object, 0, -1)) {
    v->state = kVoicePlaying;
    return 0;
  }
  const int channel = shwChannelOf(v->object);
  // The channel is given up when this voice is the last one counted on it.
  if (show->voices->channels[channel] <= 1) show->voices->channels[channel] = -1;
  return 1;
}

BOOL shwStopVoice(shwShowRecord* show, LONG voice) {
  shwVoice* v = VoiceOf(show, voice);
  if (v == nullptr) return FALSE;
  sndSetVolume(v->object, 0, 0);
  // A voice that does not play will get no end notification, so it is freed here.
  if (v->state == kVoiceOpen) {
    Free(show, *v);
    return TRUE;
  }
  if (v->state == kVoicePlaying) {
    // shwVoiceNotify does not take an abort of a held voice as its end, so the hold is lifted
    // before the stop.
    if (v->heldPause) {
      sndPlay(v->object, -1, -1);
      v->heldPause = FALSE;
    }
    // Must be set before sndStop: a port may deliver the end notification within that call, and
    // this state makes the handler free the voice.
    v->state = kVoiceStopping;
    v->keep = FALSE;
    sndStop(v->object);
  }
  return TRUE;
}

BOOL shwVoicePlaying(const shwShowRecord* show, LONG voice) {
  const shwVoice* v = VoiceOf(show, voice);
  return v != nullptr && v->state == kVoicePlaying;
}

void shwSetVoiceKeep(shwShowRecord* show, LONG voice, BOOL keep) {
  if (shwVoice* v = VoiceOf(show, voice)) v->keep = keep;
}

void shwSetVoiceVolume(shwShowRecord* show, LONG voice, LONG volume) {
  shwVoice* v = VoiceOf(show, voice);
  if (v == nullptr) return;
  const DWORD level = static_cast<DWORD>(std::clamp<LONG>(volume, 0, 0xFFFF));
  if (v->volumeSet && v->lastVolume == level) return;
  sndSetVolume(v->object, level, level);
  v->volumeSet = TRUE;
  v->lastVolume = level;
}

BOOL shwVoiceNotify(shwShowRecord* show, UINT message, WPARAM wParam, LPARAM lParam) {
  shwVoiceTable* t = Table(show);
  if (t == nullptr) return FALSE;
  for (size_t i = 0; i < t->voices.size(); ++i) {
    shwVoice* v = &t->voices[i];
    if (v->node == nullptr || !sndNotify(v->object, show->window, message, wParam, lParam)) continue;
    // A sound ends when it plays out, is aborted while not held by a pause, or its wave device
    // closes. Other messages the port accepts are taken without a change of state.
    const bool ended = (message == MM_MCINOTIFY && (wParam == MCI_NOTIFY_SUCCESSFUL ||
                                                    (wParam == MCI_NOTIFY_ABORTED && !v->heldPause))) ||
                       message == MM_WOM_CLOSE;
    if (!ended) return TRUE;
    if (v->state == kVoiceStopping) {
      Free(show, *v);
    } else if (!v->loop) {
      v->state = kVoiceOpen;
    } else if (v->heldPause) {
      // A looping sound that ends during a pause is not started now; shwPauseVoices plays it from
      // 0 when the pause ends.
      v->restart = TRUE;
      v->state = kVoiceOpen;
    } else {
      // shwPlayVoice returns early for a voice marked as playing, so the state must go back first.
      v->state = kVoiceOpen;
      shwPlayVoice(show, static_cast<LONG>(i) + kVoiceBase, TRUE);
    }
    return TRUE;
  }
  return FALSE;
}

BOOL shwWaitingVoice(const shwShowRecord* show) {
  const shwVoiceTable* t = Table(show);
  if (t == nullptr) return FALSE;
  return std::any_of(t->voices.begin(), t->voices.end(), [&](const shwVoice& v) {
    return v.node != nullptr && !v.keep && v.object->notify == show->window;
  });
}

void shwPauseVoices(shwShowRecord* show, BOOL pause) {
  shwVoiceTable* t = Table(show);
  if (t == nullptr) return;
  for (shwVoice& v : t->voices) {
    if (v.node == nullptr || v.heldPause == pause) continue;
    v.heldPause = pause;
    if (pause) {
      if (v.state == kVoicePlaying) sndPause(v.object);
    } else if (sndPlay(v.object, v.restart ? 0 : -1, -1)) {
      v.restart = FALSE;
      v.state = kVoicePlaying;
    }
  }
}

std::string shwNarrationName(const qxPresentation* presentation) {
  std::string base = engLoadString(ENG_IDS_SOUND);
  if (base.empty()) base = "Sound";
  if (base.size() > kNarrationNameMax) base.resize(kNarrationNameMax);
  auto taken = [&](const std::string& name) {
    for (const qxMediaResource* r = presentation != nullptr ? presentation->firstSound : nullptr; r != nullptr;
         r = r->next) {
      // The comparison ignores case, so "sound2" also takes "Sound2". Numbers start at 2, and
      // without a presentation the plain name is free.
      if (lstrcmpiA(reinterpret_cast<const qxSound*>(r)->name, name.c_str()) == 0) return true;
    }
    return false;
  };
  std::string name = base;
  for (unsigned n = 2; taken(name); ++n) name = base + std::to_string(n);
  return name;
}

// Turns the length into milliseconds and then into a share of the slide: 5000 units at 1000 per
// second on a slide of 10000 ms cover half of kEndOfSlide. The end is capped at kEndOfSlide.
LONG shwNarrationEnd(LONG start, DWORD length, DWORD unitsPerSecond, LONG slideDuration) {
  const LONG ms = MulDiv(1000, static_cast<int>(length), static_cast<int>(std::max<DWORD>(unitsPerSecond, 1)));
  const LONG span = MulDiv(ms, kEndOfSlide, std::max<LONG>(slideDuration, 1));
  return std::min<LONG>(start + span - 1, kEndOfSlide);
}
