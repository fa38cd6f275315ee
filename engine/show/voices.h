// The show's voice table: every sound that plays in a show is a voice that
// owns an open sound port; channels that failed stay unusable for the show.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/records.h"
#include "sndport/sndport.h"

struct shwShowRecord;

constexpr LONG kVoiceBase = 3535;  // a voice handle is its entry's index plus this
constexpr LONG kSoundOff = 2005;
constexpr LONG kNoVoiceMemory = 2100;
constexpr int kVoiceChannels = 7;
constexpr UINT kStreamedAudioNotify = 8236;  // the streaming player's message

// Voice states.
constexpr LONG kVoiceOpen = 0;  // open or ended
constexpr LONG kVoiceStopping = 1;
constexpr LONG kVoicePlaying = 2;

struct shwVoice {
  qxSound* node = nullptr;
  sndObject* object = nullptr;
  BOOL loop = FALSE;
  LONG state = kVoiceOpen;
  BOOL keep = FALSE;  // continues past the slide change, holds no wait
  BOOL heldPause = FALSE;
  BOOL restart = FALSE;  // ended while paused
  BOOL volumeSet = FALSE;
  DWORD lastVolume = 0;
};

struct shwVoiceTable {
  std::array<LONG, kVoiceChannels> channels{};  // voices a channel has; -1 unusable
  std::vector<shwVoice> voices = std::vector<shwVoice>(1);
};

// The channel of a sound object by its device kind (0: none).
int shwChannelOf(const sndObject* object);
// The volume of an item's sound in the show: 0 while sound is off, else scaled by the show's volume.
LONG shwVoiceVolume(const shwShowRecord* show, LONG itemVolume);

BOOL shwCreateVoices(shwShowRecord* show);
void shwFreeVoices(shwShowRecord* show);
// 0 with the handle, 1 when the sound cannot have a voice, 2100 without memory.
LONG shwAddVoice(shwShowRecord* show, qxSound* node, LONG* voice);
// 0, 2005 (sound off), 1 or 2100.
LONG shwOpenVoice(shwShowRecord* show, qxSound* resource, LONG* voice, BOOL warmUp);
// 0 when the voice plays.
LONG shwPlayVoice(shwShowRecord* show, LONG voice, BOOL loop);
BOOL shwStopVoice(shwShowRecord* show, LONG voice);
BOOL shwVoicePlaying(const shwShowRecord* show, LONG voice);
void shwSetVoiceKeep(shwShowRecord* show, LONG voice, BOOL keep);
void shwSetVoiceVolume(shwShowRecord* show, LONG voice, LONG volume);
// The show window's multimedia notifications; TRUE when a voice took it.
BOOL shwVoiceNotify(shwShowRecord* show, UINT message, WPARAM wParam, LPARAM lParam);
// Whether a voice holds the end of the slide.
BOOL shwWaitingVoice(const shwShowRecord* show);
void shwPauseVoices(shwShowRecord* show, BOOL pause);

// Narration: the name of the next recorded sound ("Sound", "Sound2", ...)
// and the slide position where a recording begun at `start` ends.
std::string shwNarrationName(const qxPresentation* presentation);
LONG shwNarrationEnd(LONG start, DWORD length, DWORD unitsPerSecond, LONG slideDuration);
