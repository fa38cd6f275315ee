// The sound ports that play through MCI devices: any sound file by the
// device of its extension (kind 4177) and MIDI files through the sequencer
// (kind 523), with the sequencer kept open during shows; audio CD tracks
// through the "cdaudio" device (kind 516); streamed sound from a network
// address or a file (kind 4176).
#include <platform/core.h>
#include <platform/files.h>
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
// Text that ErrorBox puts before the device's own message when asked for the generic form.
constexpr UINT kGenericSupport = 3031;

// A compile-time parameter of Port, which is instantiated once for each of the two constants
// below.
struct MciKind {
  WORD kind;
  const char* prefix;  // of the object's alias
  // Whether Open asks the device for its nominal volumes; otherwise 1000 is assumed.
  bool nominalVolumes;
};

constexpr MciKind kFileKind{kSndMciFile, "__QNDSND40", true};
constexpr MciKind kMidiKind{kSndMidi, "__QNDSND30", false};

struct MciModule {
  // Set by the first successful open, so later files do not open the device again.
  bool otherOpen = false;  // the shared "__QNDSND40other" device
  MCIDEVICEID keepAlive = 0;
  // Starts at 1 because an aliasNumber of 0 means that the object has no number yet.
  DWORD nextAlias = 1;
};

MciModule& mci() {
  static MciModule m;
  return m;
}

// Each object's alias: the prefix and eight hex digits of its own number.
std::string Alias(const MciKind& k, sndObject* o) {
  // The number is given on first use and then kept, so later commands reach the same device.
  // Number 26 with the MIDI prefix gives "__QNDSND300000001a".
  if (o->mciArea.aliasNumber == 0) o->mciArea.aliasNumber = mci().nextAlias++;
  char text[32];
  std::snprintf(text, sizeof text, "%s%08lx", k.prefix, static_cast<unsigned long>(o->mciArea.aliasNumber));
  return text;
}

// Runs one MCI command string and returns its error, 0 for success. The window matters for
// commands that end in "notify": MCI posts MM_MCINOTIFY to it when they finish.
MCIERROR Send(const std::string& command, std::string* reply = nullptr, HWND window = 0) {
  char buffer[128] = "";
  const MCIERROR e = mciSendStringA(command.c_str(), buffer, sizeof buffer, window);
  if (reply != nullptr) *reply = buffer;
  return e;
}

// Returns 0 both for a failed query and for a real 0; a caller that must tell them apart passes
// ok.
LONG Status(const std::string& alias, const char* item, bool* ok = nullptr) {
  std::string reply;
  const MCIERROR e = Send("status " + alias + " " + item, &reply);
  if (ok != nullptr) *ok = e == 0;
  return e == 0 ? std::atol(reply.c_str()) : 0;
}

// Handles the notifications already in the queue now, so the owner has dealt with them before the
// caller goes on. This can run the show's handler in the middle of a stop.
void DispatchNotifications(sndObject* o) {
  // A null window would make PeekMessageA take notifications for any window of the thread.
  if (o->notify == 0) return;
  MSG msg;
  while (PeekMessageA(&msg, o->notify, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE)) DispatchMessageA(&msg);
}

// The device type of a file: its extension's "mci extensions" entry, else the entry for "au".
std::string DeviceTypeFor(const char* file) {
  // The lookup uses the text after the last dot: "a.wav" asks for the entry "wav".
  const char* dot = std::strrchr(file, '.');
  char type[64] = "";
  if (dot != nullptr) GetProfileStringA("mci extensions", dot + 1, "", type, sizeof type);
  if (type[0] == 0) GetProfileStringA("mci extensions", "au", "", type, sizeof type);
  return type;
}

void ErrorBox(HWND window, LONG code, UINT stringId, bool generic) {
  // A window handle of -1 is the caller's way to keep the box away.
  if (!sndErrorBoxesEnabled() || window == static_cast<HWND>(-1)) return;
  std::string text = generic ? engLoadString(kGenericSupport) : std::string();
  char mciText[256] = "";
  // Code -1 stands for no MCI error, so the box then holds just the loaded strings.
  if (code != -1 && mciGetErrorStringA(static_cast<MCIERROR>(code), mciText, sizeof mciText)) text += mciText;
  if (stringId != 0) text += engLoadString(stringId);
  MessageBeep(MB_ICONWARNING);
  MessageBoxA(window, text.c_str(), nullptr, MB_ICONWARNING | MB_TASKMODAL);
}

// Returns the id of a loaded text, with two special results: 0 for no text and 1 for the message
// MCI itself has for the code.
UINT MidiText(LONG code) {
  switch (code) {
    case 257: case 263: case 265: case 276: case 288: case 289: case 306: case 337: case 338: case 339: case 342:
    case 343: return 3010;
    case 264: return 3011;
    case 275: case 296: return 3014;
    case -1: return 0;
    default:
      // Code 260 is cut out of the first range and gets the MCI text instead.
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

// The object's notify window owns the box, so a notify value of -1 also silences errors from Open
// and Play.
void Report(const MciKind& k, sndObject* o, LONG code, UINT stringId = 0) {
  if (k.kind == kSndMidi) MidiErrorBox(o->notify, code, stringId);
  else ErrorBox(o->notify, code, stringId, true);
}

// Volume of the device, scaled to 0..0xFFFF by the nominal values, right in the high word.
DWORD CurrentVolume(const std::string& alias, const sndMciArea& a) {
  bool okLeft = false, okRight = false;
  LONG left = Status(alias, "left volume", &okLeft);
  LONG right = Status(alias, "right volume", &okRight);
  // If either side cannot be read, the single volume stands for both; if that fails too, the
  // result is 0.
  if (!okLeft || !okRight) {
    bool ok = false;
    left = right = Status(alias, "volume", &ok);
    if (!ok) return 0;
  }
  const auto scale = [](LONG v, LONG nominal) {
    // With a nominal volume of 1000, a reading of 500 becomes 32768. The cap keeps a reading above
    // nominal from spilling into the other channel's word, and the limit of 1 avoids a zero
    // divisor.
    return static_cast<DWORD>(std::min<LONG>(MulDiv(v, 0xFFFF, std::max<LONG>(nominal, 1)), 0xFFFF));
  };
  return scale(left, a.nominalLeft) | (scale(right, a.nominalRight) << 16);
}

// Takes the packed form that CurrentVolume returns. With nominal volumes of 1000, 0xFFFF8000 gives
// 500 on the left and 1000 on the right.
void SetVolume(const std::string& alias, const sndMciArea& a, DWORD packed) {
  const LONG left = MulDiv(static_cast<int>(packed & 0xFFFF), a.nominalLeft, 0xFFFF);
  const LONG right = MulDiv(static_cast<int>(packed >> 16), a.nominalRight, 0xFFFF);
  // The average goes out first, 750 in that example. The sides follow if the device took it and
  // their sum is above 10, so near silence is left to the one command.
  if (Send("setaudio " + alias + " volume to " + std::to_string((left + right) / 2)) == 0 && left + right > 10) {
    Send("setaudio " + alias + " left volume to " + std::to_string(left));
    Send("setaudio " + alias + " right volume to " + std::to_string(right));
  }
}

// The driver functions for one kind. K is known at compile time, so the two kinds share this code
// and differ in the branches on it.
template <const MciKind& K>
struct Port {
  static BOOL Init(HINSTANCE) { return TRUE; }

  // Opens the device for the object's file, or for a new empty sound when kSndNewSound is set.
  // Mode 1 shows a box when the device refuses; other modes fail silently.
  static BOOL Open(LONG mode, sndObject* o) {
    sndMciArea& a = o->mciArea;
    // MCI reads the file by its name, so the data source callback is not used.
    o->flags &= ~kSndReadThroughSource;
    a.openFailed = FALSE;
    a.paused = FALSE;
    const bool fresh = (o->flags & kSndNewSound) != 0;
    const size_t length = std::strlen(o->fileName);
    // A new sound needs no file name, but a name that is too long is refused in both cases.
    if ((!fresh && length == 0) || length > kMaxFileName) return FALSE;
    const std::string type = K.kind == kSndMidi ? std::string("sequencer") : DeviceTypeFor(o->fileName);
    if (!fresh) {
      // Tests that the file can be opened before MCI is asked, so a missing file ends here without
      // an error box.
      HMMIO probe = mmioOpenA(o->fileName, nullptr, MMIO_READ);
      if (probe == 0) return FALSE;
      mmioClose(probe, 0);
    }
    if (type.empty()) return FALSE;
    if (K.kind == kSndMciFile && !mci().otherOpen) {
      // A failure is not reported and does not stop this open; the next file tries again.
      mci().otherOpen = Send("open " + type + " alias __QNDSND40other") == 0;
    }
    const std::string alias = Alias(K, o);
    // The quotes keep a path with spaces together as one word of the command.
    const std::string element = fresh ? std::string("new") : "\"" + std::string(o->fileName) + "\"";
    if (const MCIERROR e = Send("open " + element + " type " + type + " alias " + alias, nullptr, o->notify)) {
      if (mode == 1) Report(K, o, static_cast<LONG>(e));
      a.openFailed = TRUE;
      return FALSE;
    }
    // Notify compares this id with the one in a notification to see whose sound it is.
    a.device = mciGetDeviceIDA(alias.c_str());
    o->flags |= kSndValid;
    // Defaults that the queries below replace if they give a value other than 0. The overall
    // figure comes first so that a side's own figure can override it.
    a.nominalLeft = a.nominalRight = 1000;
    if (K.nominalVolumes) {
      if (LONG v = Status(alias, "nominal volume")) a.nominalLeft = a.nominalRight = v;
      if (LONG v = Status(alias, "nominal left volume")) a.nominalLeft = v;
      if (LONG v = Status(alias, "nominal right volume")) a.nominalRight = v;
    }
    // Must come before the length query, so that the length is in milliseconds and fits the 1000
    // units per second stored with it.
    Send("set " + alias + " time format milliseconds");
    o->format.length = static_cast<DWORD>(Status(alias, "length"));
    o->format.unitsPerSecond = 1000;
    if (K.kind == kSndMidi) {
      // The sequencer plays at the MIDI output's volume, restored at close.
      if (midiOutGetVolume(0, &a.savedVolume) != 0) a.savedVolume = 0;
    } else {
      // Kept so that Stop can put the device back to the level it had at opening.
      a.savedVolume = CurrentVolume(alias, a);
    }
    return TRUE;
  }

  // A from of -1 plays from the current position and a to of -1 plays to the end.
  static BOOL Play(sndObject* o, LONG from, LONG to) {
    sndMciArea& a = o->mciArea;
    if (a.openFailed) return FALSE;
    const std::string alias = Alias(K, o);
    MCIERROR e = 0;
    // Resuming needs both a pause that worked and no start position: after a pause, Play(0, -1)
    // starts again from 0. A resume does not pass on an end position.
    if (from == -1 && a.paused) {
      e = Send("resume " + alias + " notify", nullptr, o->notify);
    } else {
      a.paused = FALSE;
      // The positions are in milliseconds, so the format is set again whenever one is sent. With
      // 1500 and 3000 the command ends in "from 1500 to 3000 notify".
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
    // These ports do not record; code -1 leaves the MCI text out of the box.
    ErrorBox(o->notify, -1, kSndCannotRecord, K.kind != kSndMidi);
    return FALSE;
  }

  // The order matters: halt the sound, let the owner handle what is queued, put the volume back,
  // stop, and handle what the stop itself queued. With the sound already halted, the restored
  // volume is not heard on it.
  static BOOL Stop(sndObject* o) {
    sndMciArea& a = o->mciArea;
    const std::string alias = Alias(K, o);
    // The sequencer skips the pause and the volume step, because its volume is the MIDI output's
    // and goes back in Close.
    if (K.kind != kSndMidi) Send("pause " + alias);
    a.paused = FALSE;
    DispatchNotifications(o);
    if (K.kind != kSndMidi) SetVolume(alias, a, a.savedVolume);
    Send("stop " + alias + " wait");
    // "wait" has let the stop finish, so its notification can be handled here, while the device id
    // still matches.
    DispatchNotifications(o);
    return TRUE;
  }

  static BOOL Pause(sndObject* o) {
    // Stays FALSE when the device refuses, so the next Play sends "play" and not "resume".
    o->mciArea.paused = Send("pause " + Alias(K, o)) == 0;
    return o->mciArea.paused;
  }

  static BOOL Save(sndObject* o, HMMIO stream) {
    // MCI saves by file name, so a real stream handle is refused; 0 and -1 both mean that there is
    // none.
    if (stream != static_cast<HMMIO>(-1) && stream != 0) return FALSE;
    return Send("save " + Alias(K, o) + " \"" + std::string(o->fileName) + "\"") == 0;
  }

  static BOOL Close(sndObject* o) {
    // After a failed open there is no device to stop or close and no volume to restore.
    if (o->mciArea.openFailed) return TRUE;
    Stop(o);
    Send("close " + Alias(K, o));
    // This level belongs to the MIDI output as a whole, not to the object, so it must go back to
    // what Open read.
    if (K.kind == kSndMidi) midiOutSetVolume(0, o->mciArea.savedVolume);
    // Cleared last, since Stop above still needs the id for matching notifications.
    o->mciArea.device = 0;
    return TRUE;
  }

  static BOOL Reset(sndObject* o) {
    // Replaces the flags as a whole, so that Open takes its branch for a new sound.
    o->flags = kSndNewSound;
    return Open(1, o);
  }

  // Each out pointer may be null. The result is TRUE even when the device does not answer; the
  // values are then 0.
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
    // A device whose volume can be read is reported as one with a volume control.
    Status(alias, "volume", &readable);
    *caps = {yes("can play"), yes("can record"), yes("can save"), yes("uses files"), readable};
    return TRUE;
  }

  static void ErrorBoxOf(HWND window, LONG code, UINT stringId) {
    if (K.kind == kSndMidi) MidiErrorBox(window, code, stringId);
    else ErrorBox(window, code, stringId, true);
  }

  // Passes the end of a sound on to its window as a WM_COMMAND and returns TRUE when the message
  // was for this object.
  static BOOL Notify(sndObject* o, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // MCI puts the device id into lParam, which tells the objects that share a window apart.
    if (message != MM_MCINOTIFY || window != o->notify || static_cast<MCIDEVICEID>(lParam) != o->mciArea.device) {
      return FALSE;
    }
    // A finished and an aborted sound send the same command id; a failure sends the second one. A
    // superseded notification is not taken.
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
    // The left level goes into the low word and the right into the high word, the layout of
    // midiOutSetVolume.
    const DWORD packed = (left & 0xFFFF) | (right << 16);
    if (K.kind == kSndMidi) midiOutSetVolume(0, packed);
    else SetVolume(Alias(K, o), o->mciArea, packed);
  }

  static void Release(sndObject*) {}

  // The entries are matched by place, so their order must follow the fields of sndPortDriver.
  static constexpr sndPortDriver kDriver{K.kind, Init,   Open,       Play,   Record,  Stop,    Pause, Save, Close,
                                         Reset,  StatusOf, Caps, ErrorBoxOf, Notify, Prepare, Volume, Release};
};

// Audio CD tracks through the "cdaudio" device: the sound's stored range of
// tracks, minutes, seconds and frames, played on the disc whose signature
// the sound keeps (asking before another disc plays outside a show).
namespace cd {

constexpr UINT kIncorrectCd = 3030;  // "Incorrect CD. Attempt to play from this CD anyway?"
constexpr size_t kSignatureTracks = 5;

// CD sounds use the MIDI prefix. Their numbers come from the same counter, so the aliases still
// differ.
std::string AliasOf(sndObject* o) { return Alias(kMidiKind, o); }

// "t:m:s:f" of a packed track, minute, second and frame position.
std::string TmsfText(DWORD tmsf) {
  // The track is in the lowest byte: 0x0A1E0203 gives "3:2:30:10", track 3 at 2 minutes, 30
  // seconds and 10 frames.
  return std::to_string(tmsf & 0xFF) + ":" + std::to_string((tmsf >> 8) & 0xFF) + ":" +
         std::to_string((tmsf >> 16) & 0xFF) + ":" + std::to_string(tmsf >> 24);
}

// Minutes and seconds of an "mm:ss:ff" reply, in seconds.
DWORD Seconds(const std::string& msf) {
  unsigned minutes = 0, seconds = 0, frames = 0;
  // Two fields are enough and the frames are dropped: "03:25:40" gives 205. A reply that does not
  // parse gives 0.
  return std::sscanf(msf.c_str(), "%u:%u:%u", &minutes, &seconds, &frames) >= 2 ? minutes * 60 + seconds : 0;
}

// The disc's signature: its number of tracks (at most five) and their lengths in seconds.
std::array<DWORD, 1 + kSignatureTracks> DiscSignature(const std::string& alias) {
  // Words for tracks the disc does not have stay 0, so discs with fewer than five tracks compare
  // correctly.
  std::array<DWORD, 1 + kSignatureTracks> words{};
  // Seconds needs replies in this form. The format stays set afterwards, so the caller must choose
  // its own before the next command.
  Send("set " + alias + " time format msf");
  words[0] = static_cast<DWORD>(std::min<LONG>(Status(alias, "number of tracks"), kSignatureTracks));
  for (DWORD t = 1; t <= words[0]; ++t) {
    std::string reply;
    if (Send("status " + alias + " length track " + std::to_string(t), &reply) == 0) words[t] = Seconds(reply);
  }
  return words;
}

// Rebuilds the six words from the stored bytes, lowest byte first: bytes 4 to 7 form the length of
// track 1.
std::array<DWORD, 1 + kSignatureTracks> StoredSignature(const sndMciArea& a) {
  std::array<DWORD, 1 + kSignatureTracks> words{};
  for (size_t i = 0; i < words.size(); ++i)
    for (size_t b = 0; b < 4; ++b) words[i] |= static_cast<DWORD>(a.disc[4 * i + b]) << (8 * b);
  return words;
}

// Milliseconds of a packed position from the start of the disc.
LONG Milliseconds(const std::string& alias, DWORD tmsf) {
  // The caller must have set the time format to milliseconds, since the track's start is added as
  // it comes.
  const LONG track = Status(alias, ("position track " + std::to_string(tmsf & 0xFF)).c_str());
  // A CD second has 75 frames: 2 minutes, 30 seconds and 15 frames add 120000 + 30000 + 200 =
  // 150200.
  return track + static_cast<LONG>(((tmsf >> 8) & 0xFF) * 60000 + ((tmsf >> 16) & 0xFF) * 1000 +
                                   MulDiv(static_cast<int>(tmsf >> 24), 1000, 75));
}

void Report(HWND window, LONG code, UINT stringId) { ErrorBox(window, code, stringId, false); }

BOOL Open(LONG mode, sndObject* o) {
  sndMciArea& a = o->mciArea;
  a.openFailed = FALSE;
  a.device = 0;
  a.paused = FALSE;
  o->flags &= ~kSndReadThroughSource;
  const std::string alias = AliasOf(o);
  if (const MCIERROR e = Send("open cdaudio alias " + alias, nullptr, o->notify)) {
    if (mode == 1) Report(o->notify, static_cast<LONG>(e), 0);
    a.openFailed = TRUE;
    return FALSE;
  }
  a.device = mciGetDeviceIDA(alias.c_str());
  // The auxiliary volume is shared by the system, so it is kept here for Close to restore; 0 is
  // kept if it cannot be read.
  if (auxGetVolume(0, &a.savedVolume) != 0) a.savedVolume = 0;
  o->flags = kSndOwnsBlock;
  return TRUE;
}

// Apart from -1, which resumes a paused disc, the start position is not used, nor is the end: the
// stored range is played from its beginning.
BOOL Play(sndObject* o, LONG from, LONG) {
  sndMciArea& a = o->mciArea;
  if (a.openFailed) return FALSE;
  const std::string alias = AliasOf(o);
  MCIERROR e = 0;
  if (from == -1 && a.paused) {
    e = Send("resume " + alias + " notify", nullptr, o->notify);
  } else {
    // The disc is checked outside a show and with error boxes enabled, so a running show is not
    // interrupted by a question.
    if (!sndShowRunning() && sndErrorBoxesEnabled() && DiscSignature(alias) != StoredSignature(a)) {
      const HWND owner = o->notify != 0 ? o->notify : GetActiveWindow();
      if (MessageBoxA(owner, engLoadString(kIncorrectCd).c_str(), nullptr, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) !=
          IDYES) {
        // Answering no ends the call before a play command is sent.
        return FALSE;
      }
    }
    // The signature check may have left the format at msf, while the range is written as track,
    // minute, second and frame.
    Send("set " + alias + " time format tmsf");
    e = Send("play " + alias + " from " + TmsfText(a.cdStart) + " to " + TmsfText(a.cdEnd) + " notify", nullptr,
             o->notify);
  }
  a.paused = FALSE;
  if (e != 0) Report(o->notify, static_cast<LONG>(e), 0);
  return e == 0;
}

BOOL Record(sndObject* o, LONG, LONG) {
  Report(o->notify, -1, kSndCannotRecord);
  return FALSE;
}

BOOL Stop(sndObject* o) { return Send("stop " + AliasOf(o)) == 0; }

BOOL Pause(sndObject* o) {
  o->mciArea.paused = Send("pause " + AliasOf(o)) == 0;
  return o->mciArea.paused;
}

// There is no sound data to write, so saving reports success.
BOOL Save(sndObject*, HMMIO) { return TRUE; }

BOOL Close(sndObject* o) {
  if (o->mciArea.openFailed) return TRUE;
  Send("close " + AliasOf(o));
  auxSetVolume(0, o->mciArea.savedVolume);
  o->mciArea.device = 0;
  return TRUE;
}

// Unlike the reset of the file ports, this one does not open the device.
BOOL Reset(sndObject* o) {
  o->flags = kSndNewSound;
  return TRUE;
}

// The stored range's length, and the position inside it, in milliseconds.
BOOL StatusOf(sndObject* o, LONG* length, LONG* position, LONG* reserved, LONG* level) {
  const std::string alias = AliasOf(o);
  Send("set " + alias + " time format milliseconds");
  const LONG start = Milliseconds(alias, o->mciArea.cdStart), end = Milliseconds(alias, o->mciArea.cdEnd);
  // With a range from 60000 to 90000 and the disc at 75000, the length is 30000 and the position
  // 15000. The limits keep a head outside the range, or a range whose end lies before its start,
  // from giving negative values.
  if (length) *length = std::max<LONG>(0, end - start);
  if (position) *position = std::clamp<LONG>(Status(alias, "position") - start, 0, std::max<LONG>(0, end - start));
  if (reserved) *reserved = 0;
  if (level) *level = 0;
  return TRUE;
}

BOOL Caps(sndObject*, sndCapsRecord* caps) {
  DWORD volume = 0;
  *caps = {TRUE, FALSE, TRUE, TRUE, auxGetVolume(0, &volume) == 0};
  return TRUE;
}

BOOL Prepare(sndObject* o) { return !o->mciArea.openFailed; }

// Sets the level of the auxiliary device itself, whichever object asks.
void Volume(sndObject*, DWORD left, DWORD right) { auxSetVolume(0, (left & 0xFFFF) | (right << 16)); }

void Release(sndObject*) {}

}  // namespace cd

// Init and Notify come from the MIDI port because nothing in them depends on the kind.
constexpr sndPortDriver kCdDriver{kSndCdAudio,
                                  Port<kMidiKind>::Init,
                                  cd::Open,
                                  cd::Play,
                                  cd::Record,
                                  cd::Stop,
                                  cd::Pause,
                                  cd::Save,
                                  cd::Close,
                                  cd::Reset,
                                  cd::StatusOf,
                                  cd::Caps,
                                  [](HWND window, LONG code, UINT stringId) { cd::Report(window, code, stringId); },
                                  Port<kMidiKind>::Notify,
                                  cd::Prepare,
                                  cd::Volume,
                                  cd::Release};

// Streamed sound: a network address, or a file, played through the
// "StreamAudio" device in place of the outside streaming player, one sound
// at a time for the process.
namespace stream {

// One fixed name is enough, because Open lets a single object stream at a time.
constexpr const char* kAlias = "__QNDSNDSTREAM";
constexpr DWORD kFullVolume = 1000;  // the device's volume scale

struct Player {
  // Null while the player is free. The functions below compare it with their object, so that one
  // object does not act on another's sound.
  sndObject* streaming = nullptr;  // the object whose sound is open
  BOOL volumeSupported = FALSE;
};

Player& player() {
  static Player p;
  return p;
}

// Imitates the message MCI posts at the end of a sound, for a pause that stands in for a stop. It
// is posted, not sent, so the owner handles it after the current call has returned.
void PostEnd(sndObject* o) {
  if (o->notify != 0)
    PostMessageA(o->notify, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(o->mciArea.device));
}

BOOL Open(LONG, sndObject* o) {
  sndMciArea& a = o->mciArea;
  a.openFailed = FALSE;
  a.paused = FALSE;
  if ((o->flags & kSndNewSound) != 0 || std::strlen(o->fileName) > kMaxFileName) return FALSE;
  // A busy player is refused without setting openFailed, which is kept for sounds that could not
  // be opened.
  if (player().streaming != nullptr) return FALSE;
  std::string address = o->streamAddress;
  if (address.empty()) {
    if (GetFileAttributesA(o->fileName) == INVALID_FILE_ATTRIBUTES) {
      a.openFailed = TRUE;
      return FALSE;
    }
    // Gives a local file the same form as a stored "file:" address; the prefix is cut off again
    // below for both.
    address = std::string("file:") + o->fileName;
  }
  // The device reads files by the system's own names.
  const std::string element = address.rfind("file:", 0) == 0 ? address.substr(5) : address;
  if (Send("open \"" + element + "\" type StreamAudio alias " + kAlias, nullptr, o->notify) != 0) {
    a.openFailed = TRUE;
    return FALSE;
  }
  // Claimed as soon as the device is open, so the failure path below has to release it again.
  player().streaming = o;
  a.device = mciGetDeviceIDA(kAlias);
  o->flags |= kSndValid;
  Send(std::string("set ") + kAlias + " time format milliseconds");
  bool ok = false;
  o->format.length = static_cast<DWORD>(Status(kAlias, "length", &ok));
  // A stream that cannot tell its length is treated as not opened. Closing it and clearing the
  // owner lets another sound use the player.
  if (!ok) {
    Send(std::string("close ") + kAlias);
    player().streaming = nullptr;
    a.openFailed = TRUE;
    return FALSE;
  }
  o->format.unitsPerSecond = 1000;
  o->format.rate = static_cast<DWORD>(Status(kAlias, "samplespersec"));
  o->format.channels = static_cast<WORD>(Status(kAlias, "channels"));
  // Sets full volume and at the same time finds out whether the device has a volume at all.
  player().volumeSupported = Send(std::string("setaudio ") + kAlias + " volume to " + std::to_string(kFullVolume)) == 0;
  a.savedVolume = kFullVolume;
  return TRUE;
}

BOOL Play(sndObject* o, LONG from, LONG) {
  sndMciArea& a = o->mciArea;
  if (a.openFailed || player().streaming != o) return FALSE;
  MCIERROR e = 0;
  if (from == -1 && a.paused) {
    e = Send(std::string("resume ") + kAlias + " notify", nullptr, o->notify);
  } else {
    // Without a pause to resume, -1 means the beginning. The end position is not used.
    e = Send(std::string("play ") + kAlias + " from " + std::to_string(from == -1 ? 0 : from) + " notify", nullptr,
             o->notify);
  }
  a.paused = FALSE;
  bool ok = false;
  // The length is read again once playing has been asked for, and a failed query leaves the old
  // value in place.
  const LONG length = Status(kAlias, "length", &ok);
  if (ok) o->format.length = static_cast<DWORD>(length);
  return e == 0;
}

BOOL Stop(sndObject* o) {
  // Stopping halts the device but keeps it open until Close. With paused cleared, the next Play
  // starts at a position instead of resuming.
  Send(std::string("pause ") + kAlias);
  o->mciArea.paused = FALSE;
  PostEnd(o);
  return TRUE;
}

BOOL Pause(sndObject* o) {
  Send(std::string("pause ") + kAlias);
  o->mciArea.paused = TRUE;
  // The owner gets an end message for a pause too, with paused already set so that Play(-1) can
  // resume.
  PostEnd(o);
  return TRUE;
}

// This and the next two fill the driver entries for resetting, recording and saving, which a
// stream does not offer.
BOOL Refuse(sndObject*) { return FALSE; }
BOOL RefuseRange(sndObject*, LONG, LONG) { return FALSE; }
BOOL RefuseSave(sndObject*, HMMIO) { return FALSE; }

BOOL Close(sndObject* o) {
  // Closing an object that does not hold the player counts as done and leaves the other object's
  // sound alone.
  if (player().streaming != o) return TRUE;
  // The volume must go back before the close, while the alias still names an open device.
  if (player().volumeSupported) Send(std::string("setaudio ") + kAlias + " volume to " + std::to_string(o->mciArea.savedVolume));
  Send(std::string("close ") + kAlias);
  player().streaming = nullptr;
  o->flags &= ~kSndValid;
  o->mciArea.device = 0;
  return TRUE;
}

BOOL StatusOf(sndObject* o, LONG* length, LONG* position, LONG* reserved, LONG* level) {
  if (player().streaming != o) return FALSE;
  Send(std::string("set ") + kAlias + " time format milliseconds");
  if (length) *length = Status(kAlias, "length");
  if (position) *position = Status(kAlias, "position");
  if (reserved) *reserved = 0;
  if (level) *level = 0;
  return TRUE;
}

BOOL Caps(sndObject*, sndCapsRecord* caps) {
  *caps = {TRUE, FALSE, FALSE, TRUE, player().volumeSupported};
  return TRUE;
}

void ErrorBoxOf(HWND window, LONG, UINT stringId) {
  if (!sndErrorBoxesEnabled() || window == static_cast<HWND>(-1)) return;
  MessageBeep(MB_ICONWARNING);
  // The loaded string is a temporary that lives until MessageBoxA has returned, so its pointer
  // stays valid for the call.
  MessageBoxA(window, stringId != 0 ? engLoadString(stringId).c_str() : "", nullptr, MB_ICONWARNING | MB_TASKMODAL);
}

BOOL Notify(sndObject* o, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The owner test comes first; the matching of window and device id is then the same as for the
  // other MCI ports.
  if (player().streaming != o) return FALSE;
  return Port<kMidiKind>::Notify(o, window, message, wParam, lParam);
}

// Both tests are needed, because a refusal for a busy player does not set openFailed.
BOOL Prepare(sndObject* o) { return !o->mciArea.openFailed && player().streaming == o; }

// The left volume sets the player's.
void Volume(sndObject* o, DWORD left, DWORD) {
  if (player().streaming != o || !player().volumeSupported) return;
  // Scales 0..0xFFFF to the device's range: 0x8000 gives 500.
  Send(std::string("setaudio ") + kAlias + " volume to " +
       std::to_string(MulDiv(static_cast<int>(left & 0xFFFF), kFullVolume, 0xFFFF)));
}

void Release(sndObject*) {}

}  // namespace stream

constexpr sndPortDriver kStreamedDriver{kSndStreamed,    Port<kMidiKind>::Init, stream::Open,   stream::Play,
                                        stream::RefuseRange, stream::Stop,     stream::Pause,  stream::RefuseSave,
                                        stream::Close,   stream::Refuse,        stream::StatusOf, stream::Caps,
                                        stream::ErrorBoxOf, stream::Notify,     stream::Prepare, stream::Volume,
                                        stream::Release};


}  // namespace

const sndPortDriver& sndMciFileDriver() { return Port<kFileKind>::kDriver; }
const sndPortDriver& sndMidiDriver() { return Port<kMidiKind>::kDriver; }
const sndPortDriver& sndCdDriver() { return kCdDriver; }
const sndPortDriver& sndStreamedDriver() { return kStreamedDriver; }

// Marks the show as running even if the sequencer does not open, because cd::Play depends on that
// mark. A second call does not open another sequencer, while a failed open is tried again.
void sndMidiKeepAliveOpen() {
  sndSetShowRunning(TRUE);
  if (mci().keepAlive != 0) return;
  if (Send("open sequencer alias __QNDSNDMIDI") == 0) mci().keepAlive = mciGetDeviceIDA("__QNDSNDMIDI");
}

void sndMidiKeepAliveClose() {
  // Comes before the early return, so the mark is cleared also when no sequencer was opened.
  sndSetShowRunning(FALSE);
  if (mci().keepAlive == 0) return;
  Send("close __QNDSNDMIDI");
  mci().keepAlive = 0;
}
