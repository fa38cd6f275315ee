// PlaySound over the MCI waveaudio device: a file, or the file the settings
// name for an alias, played through one device that the next sound reuses.
#include <platform/mm.h>
#include <platform/registry.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr char kDevice[] = "qnd_play_sound";

struct PlayState {
  std::mutex mutex;
  bool open = false;
  std::vector<platform::mm::PlaySoundCall> calls;
};

PlayState& State() {
  static PlayState s;
  return s;
}

// The file the settings give an alias; empty when none is set.
std::string AliasFile(const std::string& alias) {
  if (alias.empty() || alias.find('\\') != std::string::npos) return {};
  const std::string key = "AppEvents\\Schemes\\Apps\\.Default\\" + alias + "\\.Current";
  HKEY handle = 0;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return {};
  char value[1024]{};
  DWORD size = sizeof(value) - 1;
  DWORD type = 0;
  const LONG status = RegQueryValueExA(handle, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(handle);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  return value;
}

bool Playing(PlayState& s) {
  if (!s.open) return false;
  char mode[32]{};
  return mciSendStringA((std::string("status ") + kDevice + " mode").c_str(), mode, sizeof(mode), 0) == 0 &&
         std::string(mode) == "playing";
}

void Stop(PlayState& s) {
  if (!s.open) return;
  mciSendStringA((std::string("close ") + kDevice).c_str(), nullptr, 0, 0);
  s.open = false;
}

bool Start(PlayState& s, const std::string& file, bool wait) {
  // The name goes into a command string between quotes: one holding a quote
  // could add words of its own.
  if (file.empty() || file.find('"') != std::string::npos) return false;
  Stop(s);
  const std::string open = "open \"" + file + "\" type waveaudio alias " + kDevice;
  if (mciSendStringA(open.c_str(), nullptr, 0, 0) != 0) return false;
  s.open = true;
  const std::string play = std::string("play ") + kDevice + (wait ? " wait" : "");
  if (mciSendStringA(play.c_str(), nullptr, 0, 0) != 0) {
    Stop(s);
    return false;
  }
  if (wait) Stop(s);
  return true;
}

BOOL Play(PlayState& s, LPCSTR sound, DWORD flags) {
  if (!sound || (flags & SND_PURGE)) {
    Stop(s);
    return TRUE;
  }
  if ((flags & SND_NOSTOP) && Playing(s)) return FALSE;
  const std::string name = sound;
  std::string file;
  if (flags & SND_ALIAS)
    file = AliasFile(name);
  else if (flags & SND_FILENAME)
    file = name;
  else if (file = AliasFile(name); file.empty())
    file = name;
  const bool wait = !(flags & SND_ASYNC);
  if (Start(s, file, wait)) return TRUE;
  if (flags & SND_NODEFAULT) return FALSE;
  return Start(s, AliasFile("SystemDefault"), wait) ? TRUE : FALSE;
}

}  // namespace

extern "C" BOOL PlaySoundA(LPCSTR sound, HMODULE, DWORD flags) {
  PlayState& s = State();
  std::lock_guard lock(s.mutex);
  const BOOL result = Play(s, sound, flags);
  s.calls.push_back({sound ? sound : "", flags, result});
  return result;
}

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
