// The movie dispatcher: the player's MCI alias, an operation run on the
// device family that plays the movie, the open error left in a1 and the
// argument block cleared; the choice of device from the file kind and the
// "mci extensions" settings.
#include <platform/core.h>
#include <platform/profile.h>
#include <platform/user.h>
#include <qndul50/filekinds.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>

#include "movies/vid_player.h"

namespace movies {

namespace {

// Runs one movie operation on one player record per call. `vidMovieDispatch` builds the alias and
// calls `Run`, which handles probe, open, close, place, hide and show-again with helpers here and
// passes the rest to the family `vidMediaKind` picks. The record carries the state between calls:
// `args` brings the arguments in and is cleared afterwards, and `opened` must be set before
// anything but probe, open and close-release does work. An open of a player without a kind first
// classifies it, and for most kinds ends there, so a second open starts the device.
struct ExtensionDevices {
  std::string mpg;
  std::string mov;
  std::string qt;
};

std::string Profile(const char* key) {
  char value[64] = "";
  GetProfileStringA("mci extensions", key, "", value, sizeof value);
  return value;
}

const ExtensionDevices& Extensions() {
  // The settings are read once, on first use, and kept for the life of the process; a later change
  // to them is not seen for these three keys.
  static const ExtensionDevices devices = [] {
    ExtensionDevices d{Profile("mpg"), Profile("mov"), Profile("qt")};
    if (d.mpg.empty()) d.mpg = "MPEGVideo";
    // With the same device under both keys only "mov" is kept, so `OpenQuickTimeKind` does not try
    // one device twice.
    if (lstrcmpiA(d.qt.c_str(), d.mov.c_str()) == 0) d.qt.clear();
    return d;
  }();
  return devices;
}

void Copy(char (&field)[64], const std::string& text) {
  std::snprintf(field, sizeof field, "%s", text.c_str());
}

// The alias: "__bxvid30" and the record's address.
std::string AliasOf(const vidPlayer* p) {
  char text[40];
  // At least eight hex digits: a record at 0x12AB gives "__bxvid30000012ab". The alias is rebuilt
  // on every call and must match the one used at the open, so a record may not move while its
  // device is open.
  std::snprintf(text, sizeof text, "__bxvid30%.8lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p)));
  return text;
}

// The device name for a file of a kind (bxGetFileProperties), or nothing.
std::optional<std::string> DeviceForFile(const char* file) {
  char name[260];
  std::snprintf(name, sizeof name, "%s", file);
  const LONG stream = bxOpenEx(name, BXF_READ | BXF_DENYNONE);
  if (stream == -1) return std::nullopt;
  bxFileProperties record{};
  record.size = BXFP_SIZE;
  record.version = BXFP_VERSION;
  const BOOL known = bxGetFileProperties(stream, &record);
  bxClose(stream, nullptr);
  if (!known) return std::nullopt;
  // The names chosen here are turned into device kinds by `vidDeviceKind`. A file of kind 16 gives
  // "FLIAnim", which becomes device kind 10, which `vidMediaKind` folds into 9, the animation
  // family.
  switch (record.kind) {
    case 13: case 14: case 15: return "BXAnim";
    case 16: return "FLIAnim";
    case 18: return "AviVideo";
    case 19: return "QTWVideo";
    case 20: return "DigitalVideo";
    case 21: return Extensions().mpg;
    case 25: return "RealVideo";
    default:
      // A kind an MCI device plays carries that device's name.
      if ((record.kindFlags & 0x100000) != 0 && record.info[0] != 0) {
        // The name may fill the whole field without a terminator, so its length is bounded by the
        // field's size.
        return std::string(reinterpret_cast<const char*>(record.info), strnlen(reinterpret_cast<const char*>(record.info), sizeof record.info));
      }
      return std::nullopt;
  }
}

// The classifying open of a player whose kind is not known yet.
LONG Classify(vidPlayer* p) {
  p->openMode = 0;
  p->length = -1;
  p->animation = 0;
  // Full volume: `Play` in the MCI family scales by this value over 0x8000, so 0x8000 leaves the
  // volume unchanged.
  p->volumeScale = 0x8000;
  const LONG kind = vidDeviceKind(p->deviceName);
  if (kind == 0) return 0;
  p->deviceKind = kind;
  // The negative result makes `Open` carry on to its device switch, because these kinds learn
  // their type, stretch and length abilities only from the opened device.
  if (kind == 3 || kind == 11) return -1;  // opened by type at once
  p->mciDeviceType = 520;
  p->hasLength = 1;
  p->keyMode = kind == 7 ? 4 : 0;
  p->keyColor = 0;
  p->animation = kind == 9 || kind == 10 ? 1 : 0;
  p->stretch = kind == 2 || kind == 4 || kind == 6 || kind == 7 || kind == 8 ? 1 : 0;
  return 1;
}

// Kind 6: the "qt" device through MCI when it reports a size, QuickTime,
// then the "mov" device through MCI.
LONG OpenQuickTimeKind(vidPlayer* p, const std::string& alias, LONG* error, bool* locked) {
  const ExtensionDevices& d = Extensions();
  LONG result = 0;
  if (!d.qt.empty()) {
    result = MciOpenWindowDevice(p, alias, d.qt, error, locked);
    // A device that opens but reports no size is of no use for placing a movie. It is closed
    // again, which also clears `opened`, and QuickTime gets its turn.
    if (result && (p->naturalWidth == 0 || p->naturalHeight == 0)) {
      MciCloseDevice(p, alias);
      result = 0;
    }
  }
  bool throughMci = result != 0;
  if (!result) result = qtOpen(p);
  if (!result && !d.mov.empty()) {
    // The "qt" attempt may have left the parent locked. The lock is given up here because the next
    // open takes its own, and only one window can be locked at a time.
    if (*locked) LockWindowUpdate(0);
    *locked = false;
    result = MciOpenWindowDevice(p, alias, d.mov, error, locked);
    throughMci = result != 0;
  }
  // The mark makes `vidMediaKind` answer 2 instead of 6, so every later operation on this player
  // goes to MCI and not to QuickTime.
  if (throughMci) p->qt.openedMark = kVidOpenedThroughMci;
  Copy(p->deviceName, "QTWVideo");
  return result;
}

LONG Open(vidPlayer* p, const std::string& alias, LONG* error, bool* locked) {
  p->lastState = -1;
  p->opened = 0;
  p->window = 0;
  p->lastOption = 3;
  p->hidden = 0;
  p->embeddedOffset = p->args[0];
  if (p->deviceKind == 0) {
    // A result of 0 or 1 ends the open with the kind settled or refused and `opened` still 0. Only
    // -1 falls through to the device switch below.
    const LONG classified = Classify(p);
    if (classified >= 0) return classified;
  } else {
    p->openMode = p->args[2];
  }
  switch (p->deviceKind) {
    case 5: return vidRealPlaceholder(kVidOpen, p);
    case 6: return OpenQuickTimeKind(p, alias, error, locked);
    case 9: case 10: return AnimationOperation(kVidOpen, p, alias, locked);
    default: return MciOperation(kVidOpen, p, alias, error, locked);
  }
}

// Hides the player window and closes the device by its family.
LONG CloseAndRelease(vidPlayer* p, const std::string& alias, bool* locked) {
  if (p->window != 0 && IsWindow(p->window)) {
    // The lock holds back repainting while the window is hidden and the device closes.
    // `vidMovieDispatch` lifts it at the end of the call through `locked`.
    LockWindowUpdate(p->window);
    *locked = true;
    ShowWindow(p->window, SW_HIDE);
  }
  LONG result = 1;
  if (p->opened != 0) {
    const LONG kind = vidMediaKind(p);
    if (kind == 6) result = QuickTimeOperation(kVidClose, p);
    else if (kind == 9) result = AnimationOperation(kVidClose, p, alias, locked);
    else if (kind == 5) result = vidRealPlaceholder(kVidClose, p);
    else result = MciOperation(kVidClose, p, alias, nullptr, locked);
  }
  p->opened = 0;
  // With the parent forgotten, a `Place` after the next open sees a changed parent and positions
  // the new window even when the frame is the same.
  p->parent = 0;
  return result;
}

// Places the player: nothing when parent, frame and display are unchanged.
LONG Place(vidPlayer* p, const std::string& alias, bool* locked) {
  const HWND parent = static_cast<HWND>(p->args[0]);
  const RECT frame{p->args[1], p->args[2], p->args[3], p->args[4]};
  const LONG displayFlag = p->args[5];
  const RECT display{p->args[6], p->args[7], p->args[8], p->args[9]};
  // The display rectangle counts only while its flag is set; with the flag clear a different one
  // in the arguments does not cause a new placement.
  const bool same = parent == p->parent && EqualRect(&frame, &p->frame) && displayFlag == p->displayFlag &&
                    (displayFlag == 0 || EqualRect(&display, &p->display));
  if (same) return 1;
  p->parent = parent;
  p->frame = frame;
  p->displayFlag = displayFlag;
  p->display = displayFlag != 0 ? display : RECT{};
  const LONG kind = vidMediaKind(p);
  if (kind == 6) return QuickTimeOperation(kVidPlace, p);
  if (kind == 5) return vidRealPlaceholder(kVidPlace, p);
  if (kind == 9) return AnimationOperation(kVidPlace, p, alias, locked);
  return MciOperation(kVidPlace, p, alias, nullptr, locked);
}

LONG Run(LONG operation, vidPlayer* p, const std::string& alias, LONG* error, bool* locked) {
  switch (operation) {
    case kVidProbe: {
      if (p->deviceKind == 0 && p->deviceName[0] == 0) {
        // A file name that starts with a colon names a device instead of a file: ":overlay" gives
        // the device name "overlay", which `vidDeviceKind` finds to be kind 3 unless a setting
        // claims that name.
        if (p->file[0] == ':') {
          Copy(p->deviceName, p->file + 1);
        } else if (const std::optional<std::string> device = DeviceForFile(p->file)) {
          Copy(p->deviceName, *device);
        }
      }
      const LONG result = Open(p, alias, error, locked);
      // A probe leaves nothing open. The close is needed when the open went as far as a device, as
      // it does for the kinds opened by type.
      if (p->opened != 0) CloseAndRelease(p, alias, locked);
      return result;
    }
    case kVidOpen: return Open(p, alias, error, locked);
    case kVidCloseRelease: return CloseAndRelease(p, alias, locked);
    default: break;
  }
  if (p->opened == 0) return operation == kVidMode ? kVidModeNotReady : 0;
  switch (operation) {
    case kVidPlace: return Place(p, alias, locked);
    case kVidHide: {
      // Hiding works only after a control command 1 or 3 was remembered. A stop sets `lastState`
      // to -1, so a stopped movie is refused.
      if (p->hidden || (p->lastState != 1 && p->lastState != 3)) return 0;
      const LONG state = p->lastState;
      const LONG option = p->lastOption;
      p->args[0] = 0;
      // Command 0 pauses the movie. The nested run records that command as the last state, so the
      // values saved above are put back for `kVidShowAgain` to send again.
      const LONG result = Run(kVidControl, p, alias, error, locked);
      p->lastState = state;
      p->lastOption = option;
      if (result) p->hidden = 1;
      return result;
    }
    case kVidShowAgain: {
      if (!p->hidden || (p->lastState != 1 && p->lastState != 3)) return 0;
      p->args[0] = p->lastState;
      p->args[1] = p->lastOption;
      const LONG result = Run(kVidControl, p, alias, error, locked);
      if (result) p->hidden = 0;
      return result;
    }
    default: break;
  }
  const LONG command = p->args[0];
  const LONG option = p->args[1];
  LONG result = 0;
  switch (vidMediaKind(p)) {
    case 6: result = QuickTimeOperation(operation, p); break;
    case 5: result = vidRealPlaceholder(operation, p); break;
    case 9: result = AnimationOperation(operation, p, alias, locked); break;
    default: result = MciOperation(operation, p, alias, nullptr, locked); break;
  }
  if (operation == kVidStop) p->lastState = -1;
  if (operation == kVidClose) p->opened = 0;
  // Only pause, resume and play with options are remembered for hiding and showing again; steps,
  // seeks and the toggle leave the remembered state as it was.
  if (operation == kVidControl && (command == 0 || command == 1 || command == 3)) {
    p->lastState = command;
    p->lastOption = option;
  }
  return result;
}

}  // namespace

// Keys other than the three cached ones are read from the settings on each call. The result is
// empty when nothing is set, except that "mpg" has a default.
std::string ExtensionDevice(const char* key) {
  const ExtensionDevices& d = Extensions();
  if (lstrcmpiA(key, "mpg") == 0) return d.mpg;
  if (lstrcmpiA(key, "mov") == 0) return d.mov;
  if (lstrcmpiA(key, "qt") == 0) return d.qt;
  return Profile(key);
}

}  // namespace movies

extern "C" {

LONG vidDeviceKind(const char* name) {
  if (name == nullptr || name[0] == 0) return 0;
  struct Named {
    const char* device;
    LONG kind;
  };
  // These fixed names win over the settings. The devices with kind 0 are known but play no movie
  // here, so classifying them fails.
  static constexpr Named kNames[] = {{"cdaudio", 0},   {"videodisc", 0},    {"vcr", 0},         {"AviVideo", 2},
                                     {"RealVideo", 5}, {"QTWVideo", 6},     {"DigitalVideo", 7}, {"BXAnim", 9},
                                     {"FLIAnim", 10}};
  for (const Named& n : kNames) {
    if (lstrcmpiA(name, n.device) == 0) return n.kind;
  }
  struct Keyed {
    const char* key;
    LONG kind;
  };
  static constexpr Keyed kKeys[] = {{"wav", 0}, {"mid", 0}, {"avi", 2}, {"ram", 5}, {"rpm", 5}, {"rm", 5},
                                    {"ra", 5},  {"mov", 6}, {"avs", 7}, {"mpg", 8}, {"awm", 9}, {"fli", 10}};
  // The first key whose device has the given name decides, so the order of the table matters. With
  // no settings at all, "MPEGVideo" matches only the default of "mpg" and gives 8; an "avi" entry
  // naming the same device would give 2.
  for (const Keyed& k : kKeys) {
    const std::string device = movies::ExtensionDevice(k.key);
    if (!device.empty() && lstrcmpiA(name, device.c_str()) == 0) return k.kind;
  }
  std::string lowered = name;
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered.find("overlay") != std::string::npos ? 3 : 11;
}

LONG vidMediaKind(const vidPlayer* p) {
  switch (p->deviceKind) {
    case 8: return 2;
    case 10: return 9;
    case 6: return p->qt.openedMark == kVidOpenedThroughMci ? 2 : 6;
    default: return p->deviceKind;
  }
}

LONG vidMovieDispatch(LONG operation, void* instance) {
  auto* player = static_cast<vidPlayer*>(instance);
  if (player == nullptr) {
    if (operation == kVidRelease) {
      vidDigitalParent(FALSE);
      movies::qtShutdown();
    }
    return 0;
  }
  MSG msg;
  // A quit message that was already waiting belongs to the program, so it is only looked at here
  // and the queue is left alone at the end.
  const bool quitWaiting = PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE | PM_NOYIELD) != FALSE;
  const std::string alias = movies::AliasOf(player);
  if (operation == kVidOpen) player->args[1] = 0;
  LONG error = 0;
  bool locked = false;
  const LONG result = movies::Run(operation, player, alias, &error, &locked);
  if (locked) LockWindowUpdate(0);
  // A failed open that left no error code reports `kVidErrorNoReason`, so the caller finds a
  // nonzero value in `args[1]` after any failure.
  const LONG openResult = error != 0 ? error : (result ? 0 : kVidErrorNoReason);
  std::memset(player->args, 0, sizeof player->args);
  if (operation == kVidOpen) player->args[1] = openResult;
  // Some drivers post a WM_QUIT of their own.
  if (!quitWaiting) {
    while (PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
  return result;
}

}  // extern "C"
