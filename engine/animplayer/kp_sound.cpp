// Sounds of animation frames: waveform data through sndPlaySound, external
// waveform files, MIDI and audio CD through MCI devices the instance opens
// under its own aliases. Failures are silent: the sound does not play.
#include "animplayer/kp_media.h"

#include "animplayer/kp_instances.h"
#include "movies/vid_player.h"

#include <platform/mm.h>
#include <platform/mmio.h>
#include <platform/files.h>
#include <platform/paths.h>
#include <platform/profile.h>
#include <platform/wave.h>
#include <qndul50/tempfiles.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kp {
namespace {

constexpr UINT kReplySize = 386;

// The reply buffer starts empty, so a command that fails or answers nothing gives an empty reply
// instead of leftover text. Zero means success.
MCIERROR Send(const std::string& command, std::string* reply = nullptr) {
  char text[kReplySize] = "";
  const MCIERROR e = mciSendStringA(command.c_str(), text, sizeof text, 0);
  if (reply) *reply = text;
  return e;
}

// A failed command and a reply without digits both give 0, so callers have to treat 0 as no
// answer.
DWORD Number(const std::string& command) {
  std::string reply;
  return Send(command, &reply) == 0 ? static_cast<DWORD>(std::strtoul(reply.c_str(), nullptr, 10)) : 0;
}

// The element counts as closed whatever the device answers, and a second call does nothing. The
// alias is kept for the next open.
void Close(MciElement& e) {
  if (e.open) Send("close " + e.alias);
  e.open = false;
}

// Opens a file as an element of the MCI type, asks whether it is ready and
// plays it. A name holding a quote could add words of its own: refused.
bool OpenAndPlay(MciElement& e, const std::string& file, const char* type) {
  if (file.empty() || file.find('"') != std::string::npos) return false;
  if (Send("open \"" + file + "\" type " + type + " alias " + e.alias) != 0) return false;
  // Set before the play command: if playing fails, the element is still open under its alias, and
  // a later Close has to release it.
  e.open = true;
  Send("status " + e.alias + " ready");
  return Send("play " + e.alias) == 0;
}

// A RIFF image whose own length fits in the data.
bool WholeImage(const std::vector<uint8_t>& data) {
  if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0) return false;
  // The length is little-endian and leaves out the 8 bytes of tag and length. With 44 bytes of
  // data, a stored 36 fits (36 + 8 = 44) and 37 does not. The sum is made in 64 bits, so a huge
  // length cannot wrap round to a small one.
  const uint64_t body = data[4] | (uint32_t{data[5]} << 8) | (uint32_t{data[6]} << 16) | (uint32_t{data[7]} << 24);
  return body + 8 <= data.size();
}

// Data in memory takes precedence over the file name. The repeat flag reaches only sounds in
// memory; a file is played once.
void PlayWave(MediaState& m, const SoundResource& s, bool repeat) {
  if (!s.data.empty()) {
    if (!WholeImage(s.data)) return;
    const UINT flags = SND_MEMORY | SND_ASYNC | SND_NODEFAULT | (repeat ? SND_LOOP : 0);
    // The call returns at once and the sound goes on reading this buffer, so the resource's data
    // must stay in place until the sound ends, is stopped or is replaced.
    sndPlaySoundA(reinterpret_cast<LPCSTR>(s.data.data()), flags);
    m.wave = MediaState::Wave::Memory;
    return;
  }
  // The previous file has to go first, because the new one opens under the same alias.
  Close(m.waveElement);
  if (!m.waveDriver.open) m.waveDriver.open = Send("open waveaudio alias " + m.waveDriver.alias) == 0;
  // The file opens with its own folder as the current one, put back afterwards.
  char was[MAX_PATH] = "";
  const bool saved = GetCurrentDirectoryA(sizeof was, was) > 0;
  const std::string folder = FileFolder(s.file);
  if (saved && !folder.empty()) SetCurrentDirectoryA(folder.c_str());
  OpenAndPlay(m.waveElement, s.file, "waveaudio");
  if (saved && !folder.empty()) SetCurrentDirectoryA(was);
  // Set even when the file did not open; SoundPlaying also checks the element's open flag.
  m.wave = MediaState::Wave::Element;
}

// The sequencer is closed before the deletion because it may still hold the temporary file open.
void CloseSequencer(MediaState& m) {
  Close(m.sequencer);
  if (!m.midiTempFile.empty()) DeleteFileA(m.midiTempFile.c_str());
  m.midiTempFile.clear();
}

// MIDI data in memory goes to a temporary file the sequencer can open.
std::string MidiTempFile(const std::vector<uint8_t>& data) {
  char name[MAX_PATH] = "";
  if (bxGetTempFile(nullptr, name, "kp.mid", 0, BXT_SYSTEM_TEMP | BXT_TEMPLATE_EXT) != 0) return {};
  HMMIO mmio = mmioOpenA(name, nullptr, MMIO_CREATE | MMIO_WRITE);
  const LONG size = static_cast<LONG>(data.size());
  const bool written =
      mmio != 0 && mmioWrite(mmio, reinterpret_cast<const char*>(data.data()), size) == size;
  // The close is tried before the write result is looked at, so a file that was created is shut
  // before it is deleted. A failed close counts as a failed write, since buffered data may only
  // reach the disk then.
  if (mmio == 0 || mmioClose(mmio, 0) != 0 || !written) {
    DeleteFileA(name);
    return {};
  }
  return name;
}

void PlayMidi(MediaState& m, const SoundResource& s) {
  CloseSequencer(m);
  std::string file = s.file;
  if (!s.data.empty()) {
    file = MidiTempFile(s.data);
    if (file.empty()) return;
    // Remembered before playing, so that CloseSequencer deletes the file even if the sequencer
    // refuses it.
    m.midiTempFile = file;
  }
  WritePrivateProfileStringA("mciseq.drv", "disablewarning", "true", "system.ini");
  OpenAndPlay(m.sequencer, file, "sequencer");
}

void PlayCd(MediaState& m, const SoundResource& s) {
  if (!m.cd.open) {
    // After one failed open, the drive is not tried again while this flag stands.
    if (m.cdFailed) return;
    if (Send("open cdaudio alias " + m.cd.alias) != 0) {
      m.cdFailed = true;
      return;
    }
    m.cd.open = true;
  }
  const std::string& a = m.cd.alias;
  // Must precede the queries: the lengths and positions below, and those in the play command, are
  // then all in milliseconds.
  Send("set " + a + " time format milliseconds");
  const DWORD tracks = Number("status " + a + " number of tracks");
  // A failed query counts as 0 tracks and ends here, as does a disc with a single track.
  if (tracks <= 1 || tracks < s.startTrack || tracks < s.endTrack) return;
  const uint64_t length = Number("status " + a + " length");
  const uint64_t first = Number("status " + a + " position track " + std::to_string(s.startTrack));
  const uint64_t last = Number("status " + a + " position track " + std::to_string(s.endTrack));
  const uint64_t from = first + s.startPosition;
  // The end is an offset into the end track, cut at the end of the disc: a track starting at
  // 200000 with an offset of 30000 gives 230000, but 215000 on a disc of that length.
  const uint64_t to = std::min(length, last + s.endPosition);
  Send("play " + a + " from " + std::to_string(from) + " to " + std::to_string(to));
}

void StopWave(MediaState& m) {
  sndPlaySoundA(nullptr, 0);
  Close(m.waveElement);
  m.wave = MediaState::Wave::None;
}

// A stop the CD does not take leaves only closing every device.
void StopCd(MediaState& m) {
  if (!m.cd.open) return;
  Send("stop " + m.cd.alias);
  std::string mode;
  if (Send("status " + m.cd.alias + " mode", &mode) == 0 && mode == "stopped") return;
  Send("close all wait");
  for (MciElement* e : {&m.waveElement, &m.waveDriver, &m.sequencer, &m.cd}) e->open = false;
}

// A sound that is found is started. With an empty or unknown name, the event's kind selects what
// to silence instead, 0 meaning everything.
void ActOn(Context& c, const SoundEvent& e) {
  SoundResource* sound = e.sound.empty() ? nullptr : c.sounds.find(e.sound);
  if (sound) {
    StartSound(c, *sound, e.repeat);
    return;
  }
  MediaState& m = Media(c);
  switch (e.kind) {
    case 0: StopAllSounds(c); break;
    case 1: StopWave(m); break;
    case 2: CloseSequencer(m); break;
    case 3: Close(m.cd); break;
  }
}

}  // namespace

// The object's address in each alias keeps two live instances from claiming the same MCI names.
MediaState::MediaState() {
  char tag[32];
  std::snprintf(tag, sizeof tag, "%p", static_cast<void*>(this));
  waveElement.alias = std::string("__kpwave") + tag;
  waveDriver.alias = std::string("__kpdrv") + tag;
  sequencer.alias = std::string("__kpseq") + tag;
  cd.alias = std::string("__kpcd") + tag;
}

// What is still open when the context goes: closed, so that the aliases
// are free for the next.
MediaState::~MediaState() {
  for (MciElement* e : {&waveElement, &waveDriver, &sequencer, &cd}) Close(*e);
  if (!midiTempFile.empty()) DeleteFileA(midiTempFile.c_str());
  CloseVideoPlayers(*this);
}

MediaState& Media(Context& c) {
  if (!c.media) {
    c.media = std::make_unique<MediaState>();
    // The pointer must be set by now: CountAudioDevices calls Media again and would otherwise
    // recurse without end.
    CountAudioDevices(c);
  }
  return *c.media;
}

void CountAudioDevices(Context& c) {
  MediaState& m = Media(c);
  m.waveOut = waveOutGetNumDevs();
  m.waveIn = waveInGetNumDevs();
  m.midiOut = midiOutGetNumDevs();
  m.midiIn = midiInGetNumDevs();
}

// Only waveform (1) and MIDI (2) depend on a device count; other kinds, CD included, pass.
bool CanPlaySoundKind(Context& c, LONG kind) {
  const MediaState& m = Media(c);
  return (kind != 1 || m.waveOut > 0) && (kind != 2 || m.midiOut > 0);
}

void StartSound(Context& c, const SoundResource& s, bool repeat) {
  if (!c.soundOn) return;
  MediaState& m = Media(c);
  switch (s.kind) {
    case 1: PlayWave(m, s, repeat); break;
    case 2: PlayMidi(m, s); break;
    case 3: PlayCd(m, s); break;
  }
}

void SoundEventAct(Context& c) {
  PlayerEvent* e = c.current[kSoundKind];
  if (!c.playing || !e || e->frame != c.frame || e->done || e->placeholder) return;
  // Marked before acting, so a sound that fails to start is not tried again on each call for the
  // same frame.
  e->done = true;
  ActOn(c, std::get<SoundEvent>(e->body));
}

void CelSoundAct(Context& c) {
  if (!c.playing || !c.celSound.event || c.celSound.done || c.celSound.frame != c.frame) return;
  c.celSound.done = true;
  ActOn(c, *c.celSound.event);
}

void StopAllSounds(Context& c) {
  if (!c.media) return;
  MediaState& m = *c.media;
  StopWave(m);
  CloseSequencer(m);
  // The CD comes last because its fallback closes every device.
  StopCd(m);
}

bool SoundPlaying(Context& c) {
  if (!c.media) return false;
  MediaState& m = *c.media;
  switch (m.wave) {
    // With SND_NOSTOP the call fails while a sound is playing and leaves it running; without that
    // flag it would stop the sound.
    case MediaState::Wave::Memory: return !sndPlaySoundA(nullptr, SND_NOSTOP);
    case MediaState::Wave::Element: {
      std::string mode;
      return m.waveElement.open && Send("status " + m.waveElement.alias + " mode", &mode) == 0 && mode == "playing";
    }
    default: return false;
  }
}

// Stopping leaves the wave driver, and usually the CD, open for reuse; here they are closed too.
// The MediaState itself remains, so a later sound can open them again.
void CloseMedia(Context& c) {
  if (!c.media) return;
  StopAllSounds(c);
  MediaState& m = *c.media;
  if (m.cd.open) Send("stop " + m.cd.alias);
  Close(m.cd);
  Close(m.waveDriver);
  CloseVideos(c);
}

}  // namespace kp

extern "C" {
void kpPlaySound(const kp::SoundResource* sound, BOOL repeat) {
  if (sound) kp::StartSound(kp::ThePlayer().working(), *sound, repeat != FALSE);
}
void kpSoundEventAct() { kp::SoundEventAct(kp::ThePlayer().working()); }
void kpStopAllSounds() { kp::StopAllSounds(kp::ThePlayer().working()); }
BOOL kpSoundPlaying() { return kp::SoundPlaying(kp::ThePlayer().working()) ? TRUE : FALSE; }
}
