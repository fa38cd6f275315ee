// PlaySound and sndPlaySound: a sound file, the file the settings name for
// an alias, or a WAVE image in memory, read whole and played through the
// waveform output, once or looping. One sound plays at a time.
#include <platform/clock.h>
#include <platform/mm.h>
#include <platform/registry.h>
#include <platform/wave.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Both entry points end in Record, which holds the one mutex while Play picks a source, reads it
// into a Sound and hands it to Start. Start first stops whatever the shared PlayState holds, then
// opens the output, queues one header over the samples and, for a synchronous call, polls until
// that header is done. The output, header and samples in PlayState belong together, and Stop
// releases them together. Calls are also logged with their result, which RecordedPlaySounds hands
// out.
constexpr DWORD kForever = 0xFFFFFFFF;
constexpr DWORD kWaitStep = 10;
// The flags sndPlaySoundA lets through. SND_ALIAS, SND_FILENAME and SND_PURGE are masked out, so
// its names are tried as an alias first and as a file second.
constexpr DWORD kSndPlaySoundFlags = SND_ASYNC | SND_NODEFAULT | SND_MEMORY | SND_LOOP | SND_NOSTOP;

struct Sound {
  WAVEFORMATEX format{};
  std::vector<char> samples;
};

struct PlayState {
  std::recursive_mutex mutex;
  HWAVEOUT out = 0;
  // The waveform output keeps a pointer to this header while it is queued, so it lives in the
  // static state and not on a stack.
  WAVEHDR header{};
  Sound now;
  std::vector<platform::mm::PlaySoundCall> calls;
};

PlayState& State() {
  static PlayState s;
  return s;
}

// The file the settings give an alias; empty when none is set.
std::string AliasFile(const std::string& alias) {
  // A backslash marks a path, and inside the key below it would reach into a deeper key.
  if (alias.empty() || alias.find('\\') != std::string::npos) return {};
  const std::string key = "AppEvents\\Schemes\\Apps\\.Default\\" + alias + "\\.Current";
  HKEY handle = 0;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return {};
  char value[1024]{};
  // One byte less than the zeroed buffer, so a value stored without its terminator still ends in
  // one.
  DWORD size = sizeof(value) - 1;
  DWORD type = 0;
  const LONG status = RegQueryValueExA(handle, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(handle);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  return value;
}

bool ReadSound(HMMIO mmio, Sound& sound) {
  if (mmio == 0) return false;
  // A file without samples counts as unreadable, so Start is not given an empty buffer.
  const bool ok = platform::mm::ReadWavePcm(mmio, &sound.format, &sound.samples) && !sound.samples.empty();
  mmioClose(mmio, 0);
  return ok;
}

bool ReadFile(const std::string& file, Sound& sound) {
  if (file.empty()) return false;
  std::string name = file;
  return ReadSound(mmioOpenA(name.data(), nullptr, MMIO_READ | MMIO_ALLOCBUF), sound);
}

// A RIFF image in memory: its own header says how long it is.
bool ReadImage(const void* image, Sound& sound) {
  const auto* bytes = static_cast<const BYTE*>(image);
  if (std::memcmp(bytes, "RIFF", 4) != 0) return false;
  const DWORD body = bytes[4] | (DWORD{bytes[5]} << 8) | (DWORD{bytes[6]} << 16) | (DWORD{bytes[7]} << 24);
  // 0x7FFFFFF7 plus the 8 bytes of tag and length is 0x7FFFFFFF, the largest LONG that cchBuffer
  // can hold.
  if (body > 0x7FFFFFF7u) return false;
  MMIOINFO info{};
  info.fccIOProc = FOURCC_MEM;
  info.pchBuffer = static_cast<HPSTR>(const_cast<void*>(image));
  info.cchBuffer = static_cast<LONG>(body + 8);
  return ReadSound(mmioOpenA(nullptr, &info, MMIO_READ), sound);
}

// A sound that ended by itself keeps its output open with WHDR_DONE set. This then answers false,
// and the next Start or Stop closes the output.
bool Playing(PlayState& s) {
  if (s.out == 0) return false;
  platform::mm::AdvanceWaveDevices();
  return (s.header.dwFlags & WHDR_DONE) == 0;
}

void Stop(PlayState& s) {
  if (s.out == 0) return;
  // The reset takes the header off the queue. A queued header cannot be unprepared, and an output
  // with queued headers does not close.
  waveOutReset(s.out);
  waveOutUnprepareHeader(s.out, &s.header, sizeof s.header);
  waveOutClose(s.out);
  s.out = 0;
  s.header = {};
  s.now = {};
}

bool Start(PlayState& s, Sound sound, bool loop, bool wait) {
  Stop(s);
  if (waveOutOpen(&s.out, WAVE_MAPPER, &sound.format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
    s.out = 0;
    return false;
  }
  // Moved into the state before its address is taken: the output reads these samples after an
  // asynchronous call has returned.
  s.now = std::move(sound);
  s.header = {};
  s.header.lpData = s.now.samples.data();
  s.header.dwBufferLength = static_cast<DWORD>(s.now.samples.size());
  if (loop) {
    // Both marks on one header make it a loop of its own. They are set before the header is
    // prepared, since assigning dwFlags later would wipe the prepared mark.
    s.header.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
    s.header.dwLoops = kForever;
  }
  waveOutPrepareHeader(s.out, &s.header, sizeof s.header);
  if (waveOutWrite(s.out, &s.header, sizeof s.header) != MMSYSERR_NOERROR) {
    Stop(s);
    return false;
  }
  if (wait) {
    while (Playing(s)) Sleep(kWaitStep);
    Stop(s);
  }
  return true;
}

BOOL Play(PlayState& s, LPCSTR sound, DWORD flags) {
  const bool playing = Playing(s);
  if (!sound || (flags & SND_PURGE)) {
    // With SND_NOSTOP the call only asks: a sound still playing is left to play.
    if ((flags & SND_NOSTOP) && playing) return FALSE;
    Stop(s);
    return TRUE;
  }
  if ((flags & SND_NOSTOP) && playing) return FALSE;
  const bool wait = !(flags & SND_ASYNC);
  const bool loop = (flags & SND_LOOP) != 0;
  if (loop && wait) return FALSE;  // a loop would never give the call back
  Sound read;
  bool found = false;
  // Tested first because the pointer is then binary data, which the other branches would read as
  // text.
  if (flags & SND_MEMORY) found = ReadImage(sound, read);
  else if (flags & SND_ALIAS) found = ReadFile(AliasFile(sound), read);
  else if (flags & SND_FILENAME) found = ReadFile(sound, read);
  else found = ReadFile(AliasFile(sound), read) || ReadFile(sound, read);
  if (found && Start(s, std::move(read), loop, wait)) return TRUE;
  // Only Start stops the earlier sound, so a name that cannot be read leaves that one playing
  // here.
  if (flags & SND_NODEFAULT) return FALSE;
  Sound fallback;
  // The default sound plays once, even when the call asked for a loop.
  return ReadFile(AliasFile("SystemDefault"), fallback) && Start(s, std::move(fallback), false, wait) ? TRUE : FALSE;
}

BOOL Record(LPCSTR sound, DWORD flags) {
  PlayState& s = State();
  std::lock_guard lock(s.mutex);
  const BOOL result = Play(s, sound, flags);
  // Asking whether a sound still plays changes nothing: not kept.
  if (!sound && (flags & SND_NOSTOP)) return result;
  platform::mm::PlaySoundCall call{{}, flags, result, nullptr};
  // An image is kept as its address only, since its bytes are not a name.
  if (sound && (flags & SND_MEMORY)) call.memory = sound;
  else if (sound) call.sound = sound;
  s.calls.push_back(std::move(call));
  return result;
}

}  // namespace

extern "C" BOOL PlaySoundA(LPCSTR sound, HMODULE, DWORD flags) { return Record(sound, flags); }

extern "C" BOOL sndPlaySoundA(LPCSTR sound, UINT flags) { return Record(sound, flags & kSndPlaySoundFlags); }

namespace platform::mm {

std::vector<PlaySoundCall> RecordedPlaySounds() {
  std::lock_guard lock(State().mutex);
  return State().calls;
}

void ClearPlaySoundRecord() {
  std::lock_guard lock(State().mutex);
  State().calls.clear();
}

}  // namespace platform::mm
