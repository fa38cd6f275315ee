// A sound resource's port properties: the port kind, a CD track's play
// range and the source; a set makes the sound a new port of that kind.
#include <algorithm>
#include <cstring>
#include <string>

#include "attributes/attr_apply.h"
#include "attributes/fill_props.h"
#include "sndport/playback_service.h"

namespace {

constexpr WORD kWave = 522;
constexpr WORD kMidi = 523;
constexpr WORD kCdTrack = 516;
constexpr WORD kStream = 4176;
constexpr WORD kOtherPort = 4177;
constexpr LONG kCdKind = 3;
constexpr size_t kSourceMax = 253;

constexpr WORD kPortKinds[] = {kWave, kMidi, kCdTrack, kStream, kOtherPort};

LONG KindOfPort(WORD port) {
  switch (port) {
    case kWave:
    case kOtherPort: return 1;
    case kMidi: return 2;
    case kCdTrack: return 3;
    case kStream: return 4;
    default: return 0;
  }
}

bool Given(WORD state) { return attrState(state) == kStateValid; }

}  // namespace

LONG propGetSound(LONG index, qxSound* sound, qxSoundProps* a) {
  if (sound->port == nullptr) return qxBadArgument;
  const LONG kind = KindOfPort(sound->deviceKind);
  if (kind == 0) return qxWrongType;
  a->kind = kind;
  if (kind == kCdKind && index == 0) {
    std::memcpy(a->cdRange, sound->cdTrack, sizeof a->cdRange);
    a->hasRange = sound->trackStart != 0 || sound->trackEnd != 0 ? 1 : 0;
    a->start = sound->trackStart;
    a->end = sound->trackEnd;
  }
  if (attrWanted(a->all, a->sourceState)) {
    attrMergeText(index, &a->sourceState, &a->source,
                  std::string(sound->sourceFile, strnlen(sound->sourceFile, sizeof sound->sourceFile)).c_str());
  }
  return qxOK;
}

LONG propSetSound(qxSound* sound, qxSoundProps* a) {
  // A new CD clip has no port yet: its first set makes one, as it needs no data.
  if (sound->port == nullptr && a->kind != kCdKind) return qxBadArgument;
  if (a->kind < 1 || a->kind > static_cast<LONG>(std::size(kPortKinds))) return qxWrongType;
  const WORD port = kPortKinds[a->kind - 1];
  if (a->kind == kCdKind) {
    std::memcpy(sound->cdTrack, a->cdRange, sizeof sound->cdTrack);
    // Without a range the CD range's first 32 bits hold the track number.
    sound->trackStart = a->hasRange != 0 ? a->start : 0;
    sound->trackEnd = a->hasRange != 0 ? a->end : 0;
  }
  if (Given(a->sourceState)) {
    const std::string source(static_cast<LPCSTR>(a->source));
    std::memset(sound->sourceFile, 0, sizeof sound->sourceFile);
    std::memcpy(sound->sourceFile, source.data(), std::min(source.size(), kSourceMax));
  }
  engine::PlaybackService& playback = engine::playback();
  playback.sndReleasePort(sound);
  sound->deviceKind = port;
  if (playback.sndCreatePort(sound, port, 0) != 0) return qxOutOfMemory;
  return qxOK;
}
