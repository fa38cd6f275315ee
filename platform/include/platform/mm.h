// Multimedia: the MCI core. Commands reach devices by id or by name (their
// alias), as strings or as messages with parameter records; device types
// register themselves with the core, which owns the open devices, parses
// command strings, answers sysinfo and close, and posts MM_MCINOTIFY to the
// window a command names.
#pragma once

#include <platform/types.h>

#include <memory>
#include <string>
#include <vector>

typedef DWORD MCIERROR;
typedef UINT MCIDEVICEID;

#define MM_MCINOTIFY 0x3B9
#define MCI_NOTIFY_SUCCESSFUL 0x0001
#define MCI_NOTIFY_SUPERSEDED 0x0002
#define MCI_NOTIFY_ABORTED 0x0004
#define MCI_NOTIFY_FAILURE 0x0008

#define MCI_ALL_DEVICE_ID (static_cast<MCIDEVICEID>(-1))

#define MCI_OPEN 0x0803
#define MCI_CLOSE 0x0804
#define MCI_PLAY 0x0806
#define MCI_SEEK 0x0807
#define MCI_STOP 0x0808
#define MCI_PAUSE 0x0809
#define MCI_SET 0x080D
#define MCI_SYSINFO 0x0810
#define MCI_STATUS 0x0814
#define MCI_RESUME 0x0855

#define MCI_NOTIFY 0x00000001L
#define MCI_WAIT 0x00000002L
#define MCI_FROM 0x00000004L
#define MCI_TO 0x00000008L
#define MCI_STATUS_ITEM 0x00000100L
#define MCI_SEEK_TO_START 0x00000100L
#define MCI_SEEK_TO_END 0x00000200L
#define MCI_STATUS_LENGTH 0x00000001L
#define MCI_STATUS_POSITION 0x00000002L
#define MCI_STATUS_MODE 0x00000004L
#define MCI_OPEN_SHAREABLE 0x00000100L
#define MCI_OPEN_ELEMENT 0x00000200L
#define MCI_OPEN_ALIAS 0x00000400L
#define MCI_OPEN_TYPE 0x00002000L
#define MCI_SYSINFO_QUANTITY 0x00000100L
#define MCI_SYSINFO_OPEN 0x00000200L
#define MCI_SYSINFO_NAME 0x00000400L

#define MCIERR_BASE 256
#define MCIERR_INVALID_DEVICE_ID (MCIERR_BASE + 1)
#define MCIERR_UNRECOGNIZED_KEYWORD (MCIERR_BASE + 3)
#define MCIERR_UNRECOGNIZED_COMMAND (MCIERR_BASE + 5)
#define MCIERR_HARDWARE (MCIERR_BASE + 6)
#define MCIERR_INVALID_DEVICE_NAME (MCIERR_BASE + 7)
#define MCIERR_OUT_OF_MEMORY (MCIERR_BASE + 8)
#define MCIERR_DEVICE_OPEN (MCIERR_BASE + 9)
#define MCIERR_CANNOT_LOAD_DRIVER (MCIERR_BASE + 10)
#define MCIERR_MISSING_COMMAND_STRING (MCIERR_BASE + 11)
#define MCIERR_PARAM_OVERFLOW (MCIERR_BASE + 12)
#define MCIERR_MISSING_STRING_ARGUMENT (MCIERR_BASE + 13)
#define MCIERR_BAD_INTEGER (MCIERR_BASE + 14)
#define MCIERR_MISSING_PARAMETER (MCIERR_BASE + 17)
#define MCIERR_UNSUPPORTED_FUNCTION (MCIERR_BASE + 18)
#define MCIERR_FILE_NOT_FOUND (MCIERR_BASE + 19)
#define MCIERR_OUTOFRANGE (MCIERR_BASE + 26)
#define MCIERR_DEVICE_TYPE_REQUIRED (MCIERR_BASE + 31)
#define MCIERR_DUPLICATE_ALIAS (MCIERR_BASE + 33)
#define MCIERR_MISSING_DEVICE_NAME (MCIERR_BASE + 36)
#define MCIERR_INVALID_FILE (MCIERR_BASE + 40)
#define MCIERR_NO_WINDOW (MCIERR_BASE + 90)

// Device modes (status mode) and device types (capability device type).
#define MCI_MODE_NOT_READY 524
#define MCI_MODE_STOP 525
#define MCI_MODE_PLAY 526
#define MCI_MODE_RECORD 527
#define MCI_MODE_SEEK 528
#define MCI_MODE_PAUSE 529
#define MCI_MODE_OPEN 530
#define MCI_DEVTYPE_OVERLAY 515
#define MCI_DEVTYPE_DIGITAL_VIDEO 520

struct MCI_GENERIC_PARMS {
  DWORD_PTR dwCallback;
};

struct MCI_OPEN_PARMSA {
  DWORD_PTR dwCallback;
  MCIDEVICEID wDeviceID;
  LPCSTR lpstrDeviceType;
  LPCSTR lpstrElementName;
  LPCSTR lpstrAlias;
};

struct MCI_PLAY_PARMS {
  DWORD_PTR dwCallback;
  DWORD dwFrom;
  DWORD dwTo;
};

struct MCI_SEEK_PARMS {
  DWORD_PTR dwCallback;
  DWORD dwTo;
};

struct MCI_STATUS_PARMS {
  DWORD_PTR dwCallback;
  DWORD_PTR dwReturn;
  DWORD dwItem;
  DWORD dwTrack;
};

struct MCI_SYSINFO_PARMSA {
  DWORD_PTR dwCallback;
  LPSTR lpstrReturn;
  DWORD dwRetSize;
  DWORD dwNumber;
  UINT wDeviceType;
};

extern "C" {

// A command string ("verb device arguments"); the reply goes into the
// buffer. "notify" posts MM_MCINOTIFY to the callback window when the
// command is done; the device opened by "open" records that window.
PLATFORM_API MCIERROR mciSendStringA(LPCSTR command, LPSTR returnString, UINT returnLength, HWND callback);
PLATFORM_API MCIERROR mciSendCommandA(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR params);
PLATFORM_API BOOL mciGetErrorStringA(MCIERROR error, LPSTR text, UINT length);
// The id of an open device by its name, 0 when none is open by that name.
PLATFORM_API MCIDEVICEID mciGetDeviceIDA(LPCSTR name);

}  // extern "C"

// PlaySound: what the name is, how it plays.
#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_MEMORY 0x0004
#define SND_LOOP 0x0008
#define SND_NOSTOP 0x0010
#define SND_PURGE 0x0040
#define SND_ALIAS 0x00010000L
#define SND_FILENAME 0x00020000L

extern "C" {

// Plays a sound file, or the file the settings name for an alias (the
// default value of "AppEvents\Schemes\Apps\.Default\<alias>\.Current"
// under HKEY_CURRENT_USER), or with SND_MEMORY the RIFF WAVE image the name
// points to (its RIFF header gives its length). The sound is read whole and
// played through the waveform output: to its end before the call returns,
// or with SND_ASYNC in the background, repeating until stopped with
// SND_LOOP (which needs SND_ASYNC). A sound that cannot be played falls
// back to the alias "SystemDefault" unless SND_NODEFAULT is given; FALSE
// when nothing plays. A null name, or SND_PURGE, stops the sound playing.
// One sound plays at a time: a new one stops the last unless SND_NOSTOP is
// given, when the new one is refused while the last still plays; a null
// name with SND_NOSTOP answers FALSE, and stops nothing, while a sound plays.
PLATFORM_API BOOL PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags);
// PlaySound of a name that is an alias or else a file, or of a memory
// image, with the flags SND_ASYNC, SND_NODEFAULT, SND_MEMORY, SND_LOOP and
// SND_NOSTOP (others are ignored).
PLATFORM_API BOOL sndPlaySoundA(LPCSTR sound, UINT flags);

}  // extern "C"

#define PlaySound PlaySoundA
#define sndPlaySound sndPlaySoundA

#define mciSendString mciSendStringA
#define mciSendCommand mciSendCommandA
#define mciGetErrorString mciGetErrorStringA
#define mciGetDeviceID mciGetDeviceIDA

namespace platform::mm {

// One open device. The core handles open, close and sysinfo; every other
// command reaches the device by its verb with the remaining words.
class Device {
 public:
  virtual ~Device() = default;
  // Called once with the element (file name, may be empty) and the words
  // of the open command the core did not take; 0 or an MCI error.
  virtual MCIERROR open(const std::string& element, const std::vector<std::string>& words) = 0;
  // The verb arrives in lower case; the words as they were given.
  virtual MCIERROR command(const std::string& verb, const std::vector<std::string>& words, std::string& reply) = 0;

  // Set by the core before each command: the window a "notify" names (0
  // without one) and the device's id. A device that finishes the command
  // later takes the window and posts through Notify itself.
  void beginCommand(HWND notify, MCIDEVICEID id) {
    notify_ = notify;
    id_ = id;
  }
  HWND takeNotify() {
    const HWND window = notify_;
    notify_ = 0;
    return window;
  }
  bool notifyTaken() const { return notify_ == 0; }
  MCIDEVICEID id() const { return id_; }

 private:
  HWND notify_ = 0;
  MCIDEVICEID id_ = 0;
};

// Posts MM_MCINOTIFY with the status to the window (nothing for 0).
PLATFORM_API void Notify(HWND window, UINT status, MCIDEVICEID id);
// A command string in the restricted mode in which stored scripts run:
// save, record, capture and delete are refused.
PLATFORM_API MCIERROR SendStringRestricted(LPCSTR command, LPSTR returnString, UINT returnLength, HWND callback);

using DeviceFactory = std::unique_ptr<Device> (*)();
// Makes a device type known by its name ("waveaudio"), with the file
// extensions that choose it when an open names only a file.
PLATFORM_API void RegisterDeviceType(const std::string& type, DeviceFactory factory,
                                     const std::vector<std::string>& extensions = {});
PLATFORM_API void UnregisterDeviceType(const std::string& type);
// The window the device was opened for (0 when it was opened without one).
PLATFORM_API HWND DeviceWindow(MCIDEVICEID device);
// Moves every open movie device on to the clock's time (their window timers
// do this while messages are dispatched).
PLATFORM_API void AdvanceMovieDevices();

// A PlaySound or sndPlaySound call as the recorder keeps it: the name (or
// the image's address for SND_MEMORY), the flags and what the call answered.
struct PlaySoundCall {
  std::string sound;
  DWORD flags;
  BOOL result;
  const void* memory;
};
// PlaySound and sndPlaySound calls since the last clear, oldest first; the
// questions (a null name with SND_NOSTOP) are not kept.
PLATFORM_API std::vector<PlaySoundCall> RecordedPlaySounds();
PLATFORM_API void ClearPlaySoundRecord();

}  // namespace platform::mm
