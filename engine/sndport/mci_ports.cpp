// The sound ports that play through MCI devices: any sound file by the
// device of its extension (kind 4177) and MIDI files through the sequencer
// (kind 523), with the sequencer kept open during shows; audio CDs and
// streamed audio, which have no device here, fail through their error paths.
#include <platform/core.h>
#include <platform/mm.h>
#include <platform/profile.h>
#include <platform/wave.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "library/strings.h"
#include "sndport/sndport.h"
#include "sndport/sound_errors.h"

namespace {

constexpr size_t kMaxFileName = 260;
constexpr UINT kGenericSupport = 3031;

struct MciKind {
  WORD kind;
  const char* prefix;  // of the object's alias
  bool nominalVolumes;
};

constexpr MciKind kFileKind{kSndMciFile, "__QNDSND40", true};
constexpr MciKind kMidiKind{kSndMidi, "__QNDSND30", false};

struct MciModule {
  bool otherOpen = false;  // the shared "__QNDSND40other" device
  MCIDEVICEID keepAlive = 0;
  DWORD nextAlias = 1;
};

MciModule& mci() {
  static MciModule m;
  return m;
}

// Each object's alias: the prefix and eight hex digits of its own number.
std::string Alias(const MciKind& k, sndObject* o) {
  if (o->mciArea.aliasNumber == 0) o->mciArea.aliasNumber = mci().nextAlias++;
  char text[32];
  std::snprintf(text, sizeof text, "%s%08lx", k.prefix, static_cast<unsigned long>(o->mciArea.aliasNumber));
  return text;
}

MCIERROR Send(const std::string& command, std::string* reply = nullptr, HWND window = 0) {
  char buffer[128] = "";
  const MCIERROR e = mciSendStringA(command.c_str(), buffer, sizeof buffer, window);
  if (reply != nullptr) *reply = buffer;
  return e;
}

LONG Status(const std::string& alias, const char* item, bool* ok = nullptr) {
  std::string reply;
  const MCIERROR e = Send("status " + alias + " " + item, &reply);
  if (ok != nullptr) *ok = e == 0;
  return e == 0 ? std::atol(reply.c_str()) : 0;
}

void DispatchNotifications(sndObject* o) {
  if (o->notify == 0) return;
  MSG msg;
  while (PeekMessageA(&msg, o->notify, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE)) DispatchMessageA(&msg);
}

// The device type of a file: its extension's "mci extensions" entry, else the entry for "au".
std::string DeviceTypeFor(const char* file) {
  const char* dot = std::strrchr(file, '.');
  char type[64] = "";
  if (dot != nullptr) GetProfileStringA("mci extensions", dot + 1, "", type, sizeof type);
  if (type[0] == 0) GetProfileStringA("mci extensions", "au", "", type, sizeof type);
  return type;
}

void ErrorBox(HWND window, LONG code, UINT stringId, bool generic) {
  if (!sndErrorBoxesEnabled() || window == static_cast<HWND>(-1)) return;
  std::string text = generic ? engLoadString(kGenericSupport) : std::string();
  char mciText[256] = "";
  if (code != -1 && mciGetErrorStringA(static_cast<MCIERROR>(code), mciText, sizeof mciText)) text += mciText;
  if (stringId != 0) text += engLoadString(stringId);
  MessageBeep(MB_ICONWARNING);
  MessageBoxA(window, text.c_str(), nullptr, MB_ICONWARNING | MB_TASKMODAL);
}

UINT MidiText(LONG code) {
  switch (code) {
    case 257: case 263: case 265: case 276: case 288: case 289: case 306: case 337: case 338: case 339: case 342:
    case 343: return 3010;
    case 264: return 3011;
    case 275: case 296: return 3014;
    case -1: return 0;
    default:
      if ((code >= 259 && code <= 262 && code != 260) || (code >= 266 && code <= 274) || (code >= 277 && code <= 287) ||
          (code >= 290 && code <= 305) || (code >= 310 && code <= 312) || code == 336 || code == 340 || code == 341 ||
          (code >= 346 && code <= 349)) {
        return 3012;
      }
      return 1;  // the MCI text
  }
}

void MidiErrorBox(HWND window, LONG code, UINT stringId) {
  if (!sndErrorBoxesEnabled() || window == static_cast<HWND>(-1)) return;
  const UINT id = MidiText(code);
  std::string text;
  if (id == 1) {
    char mciText[256] = "";
    if (mciGetErrorStringA(static_cast<MCIERROR>(code), mciText, sizeof mciText)) text = mciText;
  } else if (id != 0) {
    text = engLoadString(id);
  }
  if (stringId != 0) text += engLoadString(stringId);
  MessageBeep(MB_ICONWARNING);
  MessageBoxA(window, text.c_str(), nullptr, MB_ICONWARNING | MB_TASKMODAL);
}

void Report(const MciKind& k, sndObject* o, LONG code, UINT stringId = 0) {
  if (k.kind == kSndMidi) MidiErrorBox(o->notify, code, stringId);
  else ErrorBox(o->notify, code, stringId, true);
}

// Volume of the device, scaled to 0..0xFFFF by the nominal values, right in the high word.
DWORD CurrentVolume(const std::string& alias, const sndMciArea& a) {
  bool okLeft = false, okRight = false;
  LONG left = Status(alias, "left volume", &okLeft);
  LONG right = Status(alias, "right volume", &okRight);
  if (!okLeft || !okRight) {
    bool ok = false;
    left = right = Status(alias, "volume", &ok);
    if (!ok) return 0;
  }
  const auto scale = [](LONG v, LONG nominal) {
    return static_cast<DWORD>(std::min<LONG>(MulDiv(v, 0xFFFF, std::max<LONG>(nominal, 1)), 0xFFFF));
  };
  return scale(left, a.nominalLeft) | (scale(right, a.nominalRight) << 16);
}

void SetVolume(const std::string& alias, const sndMciArea& a, DWORD packed) {
  const LONG left = MulDiv(static_cast<int>(packed & 0xFFFF), a.nominalLeft, 0xFFFF);
  const LONG right = MulDiv(static_cast<int>(packed >> 16), a.nominalRight, 0xFFFF);
  if (Send("setaudio " + alias + " volume to " + std::to_string((left + right) / 2)) == 0 && left + right > 10) {
    Send("setaudio " + alias + " left volume to " + std::to_string(left));
    Send("setaudio " + alias + " right volume to " + std::to_string(right));
  }
}

template <const MciKind& K>
struct Port {
  static BOOL Init(HINSTANCE) { return TRUE; }

  static BOOL Open(LONG mode, sndObject* o) {
    sndMciArea& a = o->mciArea;
    o->flags &= ~kSndReadThroughSource;
    a.openFailed = FALSE;
    a.paused = FALSE;
    const bool fresh = (o->flags & kSndNewSound) != 0;
    const size_t length = std::strlen(o->fileName);
    if ((!fresh && length == 0) || length > kMaxFileName) return FALSE;
    const std::string type = K.kind == kSndMidi ? std::string("sequencer") : DeviceTypeFor(o->fileName);
    if (!fresh) {
      HMMIO probe = mmioOpenA(o->fileName, nullptr, MMIO_READ);
      if (probe == 0) return FALSE;
      mmioClose(probe, 0);
    }
    if (type.empty()) return FALSE;
    if (K.kind == kSndMciFile && !mci().otherOpen) {
      mci().otherOpen = Send("open " + type + " alias __QNDSND40other") == 0;
    }
    const std::string alias = Alias(K, o);
    const std::string element = fresh ? std::string("new") : "\"" + std::string(o->fileName) + "\"";
    if (const MCIERROR e = Send("open " + element + " type " + type + " alias " + alias, nullptr, o->notify)) {
      if (mode == 1) Report(K, o, static_cast<LONG>(e));
      a.openFailed = TRUE;
      return FALSE;
    }
    a.device = mciGetDeviceIDA(alias.c_str());
    o->flags |= kSndValid;
    a.nominalLeft = a.nominalRight = 1000;
    if (K.nominalVolumes) {
      if (LONG v = Status(alias, "nominal volume")) a.nominalLeft = a.nominalRight = v;
      if (LONG v = Status(alias, "nominal left volume")) a.nominalLeft = v;
      if (LONG v = Status(alias, "nominal right volume")) a.nominalRight = v;
    }
    Send("set " + alias + " time format milliseconds");
    o->format.length = static_cast<DWORD>(Status(alias, "length"));
    o->format.unitsPerSecond = 1000;
    if (K.kind == kSndMidi) {
      // The sequencer plays at the MIDI output's volume, restored at close.
      if (midiOutGetVolume(0, &a.savedVolume) != 0) a.savedVolume = 0;
    } else {
      a.savedVolume = CurrentVolume(alias, a);
    }
    return TRUE;
  }

  static BOOL Play(sndObject* o, LONG from, LONG to) {
    sndMciArea& a = o->mciArea;
    if (a.openFailed) return FALSE;
    const std::string alias = Alias(K, o);
    MCIERROR e = 0;
    if (from == -1 && a.paused) {
      e = Send("resume " + alias + " notify", nullptr, o->notify);
    } else {
      a.paused = FALSE;
      if (from != -1 || to != -1) Send("set " + alias + " time format milliseconds");
      std::string command = "play " + alias;
      if (from != -1) command += " from " + std::to_string(from);
      if (to != -1) command += " to " + std::to_string(to);
      e = Send(command + " notify", nullptr, o->notify);
    }
    a.paused = FALSE;
    if (e != 0) Report(K, o, static_cast<LONG>(e));
    return e == 0;
  }

  static BOOL Record(sndObject* o, LONG, LONG) {
    ErrorBox(o->notify, -1, kSndCannotRecord, K.kind != kSndMidi);
    return FALSE;
  }

  static BOOL Stop(sndObject* o) {
    sndMciArea& a = o->mciArea;
    const std::string alias = Alias(K, o);
    if (K.kind != kSndMidi) Send("pause " + alias);
    a.paused = FALSE;
    DispatchNotifications(o);
    if (K.kind != kSndMidi) SetVolume(alias, a, a.savedVolume);
    Send("stop " + alias + " wait");
    DispatchNotifications(o);
    return TRUE;
  }

  static BOOL Pause(sndObject* o) {
    o->mciArea.paused = Send("pause " + Alias(K, o)) == 0;
    return o->mciArea.paused;
  }

  static BOOL Save(sndObject* o, HMMIO stream) {
    if (stream != static_cast<HMMIO>(-1) && stream != 0) return FALSE;
    return Send("save " + Alias(K, o) + " \"" + std::string(o->fileName) + "\"") == 0;
  }

  static BOOL Close(sndObject* o) {
    if (o->mciArea.openFailed) return TRUE;
    Stop(o);
    Send("close " + Alias(K, o));
    if (K.kind == kSndMidi) midiOutSetVolume(0, o->mciArea.savedVolume);
    o->mciArea.device = 0;
    return TRUE;
  }

  static BOOL Reset(sndObject* o) {
    o->flags = kSndNewSound;
    return Open(1, o);
  }

  static BOOL StatusOf(sndObject* o, LONG* length, LONG* position, LONG* reserved, LONG* level) {
    const std::string alias = Alias(K, o);
    Send("set " + alias + " time format milliseconds");
    if (length) *length = Status(alias, "length");
    if (position) *position = Status(alias, "position");
    if (reserved) *reserved = 0;
    if (level) *level = 0;
    return TRUE;
  }

  static BOOL Caps(sndObject* o, sndCapsRecord* caps) {
    const std::string alias = Alias(K, o);
    auto yes = [&](const char* item) {
      std::string reply;
      return Send("capability " + alias + " " + item, &reply) == 0 && reply == "true";
    };
    bool readable = false;
    Status(alias, "volume", &readable);
    *caps = {yes("can play"), yes("can record"), yes("can save"), yes("uses files"), readable};
    return TRUE;
  }

  static void ErrorBoxOf(HWND window, LONG code, UINT stringId) {
    if (K.kind == kSndMidi) MidiErrorBox(window, code, stringId);
    else ErrorBox(window, code, stringId, true);
  }

  static BOOL Notify(sndObject* o, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != MM_MCINOTIFY || window != o->notify || static_cast<MCIDEVICEID>(lParam) != o->mciArea.device) {
      return FALSE;
    }
    if (wParam == MCI_NOTIFY_SUCCESSFUL || wParam == MCI_NOTIFY_ABORTED) {
      SendMessageA(window, WM_COMMAND, o->commandIds[0], 0);
      return TRUE;
    }
    if (wParam == MCI_NOTIFY_FAILURE) {
      SendMessageA(window, WM_COMMAND, o->commandIds[1], 0);
      return TRUE;
    }
    return FALSE;
  }

  static BOOL Prepare(sndObject* o) { return !o->mciArea.openFailed; }

  static void Volume(sndObject* o, DWORD left, DWORD right) {
    const DWORD packed = (left & 0xFFFF) | (right << 16);
    if (K.kind == kSndMidi) midiOutSetVolume(0, packed);
    else SetVolume(Alias(K, o), o->mciArea, packed);
  }

  static void Release(sndObject*) {}

  static constexpr sndPortDriver kDriver{K.kind, Init,   Open,       Play,   Record,  Stop,    Pause, Save, Close,
                                         Reset,  StatusOf, Caps, ErrorBoxOf, Notify, Prepare, Volume, Release};
};

// Audio CD and streamed audio objects of slides do not play: they fail to
// open, reporting as their ports do (the streaming player library never binds).
BOOL OpenCd(LONG mode, sndObject* o) {
  o->mciArea = {};
  o->flags &= ~kSndReadThroughSource;
  const std::string alias = Alias(kMidiKind, o);
  // Without a drive the open fails with MCI's own error; with one, the port
  // still reports the function as unsupported.
  const MCIERROR e = Send("open cdaudio alias " + alias);
  if (e == 0) Send("close " + alias);
  if (mode == 1) ErrorBox(o->notify, e != 0 ? static_cast<LONG>(e) : MCIERR_UNSUPPORTED_FUNCTION, 0, false);
  o->mciArea.openFailed = TRUE;
  return FALSE;
}

BOOL OpenStreamed(LONG, sndObject* o) {
  o->mciArea.openFailed = TRUE;
  return FALSE;
}

BOOL Accept(HINSTANCE) { return TRUE; }

constexpr sndPortDriver OpenOnly(DWORD kind, BOOL (*open)(LONG, sndObject*)) {
  return {kind,    Accept,  open,    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
}

constexpr sndPortDriver kCdDriver = OpenOnly(kSndCdAudio, OpenCd);
constexpr sndPortDriver kStreamedDriver = OpenOnly(kSndStreamed, OpenStreamed);

}  // namespace

const sndPortDriver& sndMciFileDriver() { return Port<kFileKind>::kDriver; }
const sndPortDriver& sndMidiDriver() { return Port<kMidiKind>::kDriver; }
const sndPortDriver& sndCdDriver() { return kCdDriver; }
const sndPortDriver& sndStreamedDriver() { return kStreamedDriver; }

void sndMidiKeepAliveOpen() {
  sndSetShowRunning(TRUE);
  if (mci().keepAlive != 0) return;
  if (Send("open sequencer alias __QNDSNDMIDI") == 0) mci().keepAlive = mciGetDeviceIDA("__QNDSNDMIDI");
}

void sndMidiKeepAliveClose() {
  sndSetShowRunning(FALSE);
  if (mci().keepAlive == 0) return;
  Send("close __QNDSNDMIDI");
  mci().keepAlive = 0;
}
