// The MCI core: registered device types, open devices by id and alias, the
// command-string parser, sysinfo, close and notifications.
//
// A device belongs to the thread that opened it and closes when that thread
// ends, if the program has not closed it: for the main thread that is the
// start of the process's exit, before the layer's tables (windows, timers,
// waveform devices) that a closing device still uses are destroyed.
#include <platform/mm.h>
#include <platform/sync.h>
#include <platform/user/queue.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "mm/mci_words.h"

namespace platform::mm {

namespace {

// Device commands given as strings or as structures are brought to one form, a verb with a list of
// words, and handed to the device found in Core's list. Core itself opens and closes devices, and
// sysinfo is answered from its tables. The core lock is held from the lookup until the command
// returns, since pointers into the list hold only while nothing is opened or closed. For a command
// that is finished on return the notification is posted here; a device that finishes later takes
// the window and posts its own.
struct DeviceType {
  DeviceFactory factory;
  std::vector<std::string> extensions;
};

// An entry exists only for a device whose open succeeded, and it owns that device: erasing the
// entry destroys it. The window is the callback given at open, whether or not a notification was
// asked for.
struct OpenDevice {
  MCIDEVICEID id;
  std::string alias;
  std::string type;
  HWND window;
  DWORD thread;  // the thread that opened it
  std::unique_ptr<Device> device;
};

// Closes the devices its thread left open when the thread ends. Thread
// objects go before any static one, so the core and the tables its devices
// use are still there.
struct ThreadDevices {
  // The thread's message queue is made first, so that it outlives this and
  // the notifications of the devices closing here still reach it.
  ThreadDevices() { GetQueueStatus(QS_ALLINPUT); }
  ThreadDevices(const ThreadDevices&) = delete;
  ThreadDevices& operator=(const ThreadDevices&) = delete;
  ~ThreadDevices();
};

class Core {
 public:
  // Built on first use, because device types register from static initializers in other source
  // files, which may run before this file's own.
  static Core& get() {
    static Core core;
    return core;
  }

  // Recursive because it is held while a device runs a command, and that device may call back on
  // the same thread into functions that lock again, such as DeviceWindow().
  std::recursive_mutex lock;
  std::map<std::string, DeviceType> types;  // by lower-case name
  std::vector<OpenDevice> open;              // in opening order
  MCIDEVICEID nextId = 1;

  // The result points into the vector, so it is good only under the lock and until the next open
  // or close, which may move or destroy the entries.
  OpenDevice* byName(std::string_view name) {
    for (OpenDevice& d : open) {
      if (SameWord(d.alias, name)) return &d;
    }
    return nullptr;
  }
  OpenDevice* byId(MCIDEVICEID id) {
    for (OpenDevice& d : open) {
      if (d.id == id) return &d;
    }
    return nullptr;
  }
  // Scans with SameWord instead of using the map's find, because the name comes as the caller
  // spelled it and the keys are lower case.
  const DeviceType* typeNamed(std::string_view name) {
    for (auto& [key, type] : types) {
      if (SameWord(key, name)) return &type;
    }
    return nullptr;
  }
  // Only what follows the last dot counts, so "a.b.wav" is looked up as "wav". If two types claim
  // an extension, the one whose name sorts first wins, as the map is walked in key order.
  std::string typeForFile(std::string_view element) {
    const size_t dot = element.find_last_of('.');
    if (dot == std::string_view::npos) return {};
    const std::string_view ext = element.substr(dot + 1);
    for (auto& [key, type] : types) {
      for (const std::string& e : type.extensions) {
        if (SameWord(e, ext)) return key;
      }
    }
    return {};
  }

  MCIERROR openDevice(std::string type, std::string element, std::string alias, const std::vector<std::string>& words,
                      HWND window, MCIDEVICEID* id) {
    if (type.empty()) {
      // A lone word that names a type opens the device itself: "open cdaudio" arrives as an
      // element and becomes the type, with the element left empty. Any other word is taken as a
      // file and its extension chooses the type.
      if (typeNamed(element) != nullptr) {
        type = element;
        element.clear();
      } else {
        type = typeForFile(element);
        if (type.empty()) return element.empty() ? MCIERR_MISSING_DEVICE_NAME : MCIERR_INVALID_DEVICE_NAME;
      }
    }
    const DeviceType* kind = typeNamed(type);
    if (kind == nullptr) return MCIERR_INVALID_DEVICE_NAME;
    if (alias.empty()) alias = element.empty() ? type : element;
    // The same clash has two errors: a name that is just the type or element means that device is
    // open already, while a separately chosen alias is a duplicate.
    if (byName(alias) != nullptr) return alias == type || alias == element ? MCIERR_DEVICE_OPEN : MCIERR_DUPLICATE_ALIAS;
    std::unique_ptr<Device> device = kind->factory();
    if (device == nullptr) return MCIERR_CANNOT_LOAD_DRIVER;
    // The device is opened before it gets an id or an entry. On failure it is destroyed on return,
    // no id is used up and the list is unchanged.
    if (const MCIERROR error = device->open(element, words); error != 0) return error;
    const MCIDEVICEID newId = nextId++;
    open.push_back({newId, alias, type, window, GetCurrentThreadId(), std::move(device)});
    // Constructed the first time a thread gets here, that is after its first successful open, and
    // destroyed when that thread ends, which closes what it left open. Later opens on the thread
    // pass over it.
    static thread_local ThreadDevices closesAtThreadEnd;
    if (id != nullptr) *id = newId;
    return 0;
  }

  // The device hears "close" while it is still listed, so it can finish pending work under its id;
  // its result is ignored and the entry goes in any case. The iterator is used again after the
  // command, so a device must not open or close others while handling "close".
  MCIERROR closeDevice(MCIDEVICEID id) {
    auto it = std::find_if(open.begin(), open.end(), [&](const OpenDevice& d) { return d.id == id; });
    if (it == open.end()) return MCIERR_INVALID_DEVICE_ID;
    std::string reply;
    it->device->command("close", {}, reply);
    open.erase(it);
    return 0;
  }

  // Closes the devices of all threads, not just the caller's. The loop ends because closeDevice()
  // erases the front entry whatever the device answers.
  MCIERROR closeAll() {
    while (!open.empty()) closeDevice(open.front().id);
    return 0;
  }

  void closeThreadDevices(DWORD thread) {
    for (;;) {
      // The search starts afresh after each close, since erasing invalidates the iterator.
      auto it = std::find_if(open.begin(), open.end(), [&](const OpenDevice& d) { return d.thread == thread; });
      if (it == open.end()) return;
      closeDevice(it->id);
    }
  }
};

ThreadDevices::~ThreadDevices() {
  Core& core = Core::get();
  std::lock_guard guard(core.lock);
  core.closeThreadDevices(GetCurrentThreadId());
}

// No buffer counts as success, as the caller wants no text. Otherwise the terminator must fit too:
// "12345" needs a length of 6, and with a length of 4 the caller gets "123" and the overflow
// error.
MCIERROR Reply(const std::string& text, LPSTR buffer, UINT length) {
  if (buffer == nullptr || length == 0) return 0;
  if (text.size() >= length) {
    std::memcpy(buffer, text.data(), length - 1);
    buffer[length - 1] = '\0';
    return MCIERR_PARAM_OVERFLOW;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 0;
}

bool ParseNumber(const std::string& word, DWORD* value) {
  if (word.empty()) return false;
  char* end = nullptr;
  const unsigned long v = std::strtoul(word.c_str(), &end, 10);
  if (*end != '\0') return false;
  *value = static_cast<DWORD>(v);
  return true;
}

// sysinfo all|<name> quantity [open] | name <n> [open] | installname
MCIERROR SysInfo(Core& core, const std::string& target, const std::vector<std::string>& words, std::string& reply) {
  bool quantity = false;
  bool openOnly = false;
  DWORD index = 0;
  bool named = false;
  for (size_t i = 0; i < words.size(); ++i) {
    if (SameWord(words[i], "quantity")) quantity = true;
    else if (SameWord(words[i], "open")) openOnly = true;
    else if (SameWord(words[i], "name") && i + 1 < words.size()) {
      if (!ParseNumber(words[++i], &index)) return MCIERR_BAD_INTEGER;
      named = true;
    } else return MCIERR_UNRECOGNIZED_KEYWORD;
  }
  // Equal flags mean that both or neither of "quantity" and "name" were given; exactly one is
  // needed to say what to reply.
  if (quantity == named) return MCIERR_MISSING_PARAMETER;
  const bool all = SameWord(target, "all");
  std::vector<std::string> names;
  // Open devices are listed by alias in opening order, types by name in sorted order. One type
  // alone gives a list of one name, or an empty list if it is not registered, so its quantity is 1
  // or 0.
  if (openOnly) {
    for (const OpenDevice& d : core.open) {
      if (all || SameWord(d.type, target)) names.push_back(d.alias);
    }
  } else if (all) {
    for (const auto& entry : core.types) names.push_back(entry.first);
  } else if (core.typeNamed(target) != nullptr) {
    names.push_back(target);
  }
  if (quantity) {
    reply = std::to_string(names.size());
    return 0;
  }
  if (index < 1 || index > names.size()) return MCIERR_OUTOFRANGE;
  reply = names[index - 1];
  return 0;
}

}  // namespace

// The message is posted and not sent, so the window procedure does not run inside this call, where
// the core lock may be held.
void Notify(HWND window, UINT status, MCIDEVICEID id) {
  if (window != 0) PostMessageA(window, MM_MCINOTIFY, status, static_cast<LPARAM>(id));
}

// Registering a name again replaces its factory and extensions. Devices already open are not
// affected, as they have their own objects.
void RegisterDeviceType(const std::string& type, DeviceFactory factory, const std::vector<std::string>& extensions) {
  Core& core = Core::get();
  std::lock_guard guard(core.lock);
  std::string key = type;
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  core.types[key] = {factory, extensions};
}

// Only new opens are prevented; open devices stay in the list. It returns right after erasing
// because the iterator is no longer valid.
void UnregisterDeviceType(const std::string& type) {
  Core& core = Core::get();
  std::lock_guard guard(core.lock);
  for (auto it = core.types.begin(); it != core.types.end(); ++it) {
    if (SameWord(it->first, type)) {
      core.types.erase(it);
      return;
    }
  }
}

HWND DeviceWindow(MCIDEVICEID device) {
  Core& core = Core::get();
  std::lock_guard guard(core.lock);
  const OpenDevice* d = core.byId(device);
  return d != nullptr ? d->window : 0;
}

}  // namespace platform::mm

using platform::mm::Core;
using platform::mm::SameWord;

namespace {

MCIERROR SendString(LPCSTR command, LPSTR returnString, UINT returnLength, HWND callback, bool restricted) {
  // Cleared first, so that a command failing before its reply leaves an empty string and not old
  // text.
  if (returnString != nullptr && returnLength > 0) returnString[0] = '\0';
  if (command == nullptr) return MCIERR_MISSING_COMMAND_STRING;
  auto split = platform::mm::SplitCommand(command);
  if (!split) return MCIERR_MISSING_STRING_ARGUMENT;
  std::vector<std::string> words = std::move(*split);
  if (words.empty()) return MCIERR_MISSING_COMMAND_STRING;
  if (words.size() < 2) return MCIERR_MISSING_DEVICE_NAME;
  std::string verb = words[0];
  std::transform(verb.begin(), verb.end(), verb.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string target = words[1];
  for (const char* refused : {"save", "record", "capture", "delete"}) {
    if (restricted && SameWord(verb, refused)) return MCIERR_UNSUPPORTED_FUNCTION;
  }
  bool notify = false;
  std::vector<std::string> rest;
  // "notify" and "wait" are taken out wherever they stand after the target, so devices do not see
  // them as words. The first two words are not examined, so a target may have such a name.
  for (size_t i = 2; i < words.size(); ++i) {
    if (SameWord(words[i], "notify")) notify = true;
    else if (!SameWord(words[i], "wait")) rest.push_back(words[i]);
  }
  Core& core = Core::get();
  std::lock_guard guard(core.lock);
  std::string reply;
  MCIERROR error = 0;
  MCIDEVICEID id = 0;
  if (SameWord(verb, "open")) {
    std::string type;
    std::string alias;
    std::vector<std::string> others;
    for (size_t i = 0; i < rest.size(); ++i) {
      if (SameWord(rest[i], "type") && i + 1 < rest.size()) type = rest[++i];
      else if (SameWord(rest[i], "alias") && i + 1 < rest.size()) alias = rest[++i];
      else if (SameWord(rest[i], "type") || SameWord(rest[i], "alias")) return MCIERR_MISSING_STRING_ARGUMENT;
      else others.push_back(rest[i]);
    }
    std::string element = target;
    // "open waveaudio!file.wav" names the type before the exclamation mark.
    if (const size_t bang = element.find('!'); bang != std::string::npos && type.empty()) {
      // Only the first exclamation mark divides the word. With an explicit "type" the word is left
      // whole, mark included, as the element.
      type = element.substr(0, bang);
      element.erase(0, bang + 1);
    }
    error = core.openDevice(type, element, alias, others, callback, &id);
    if (error == 0) reply = std::to_string(id);
  } else if (SameWord(verb, "sysinfo")) {
    error = platform::mm::SysInfo(core, target, rest, reply);
  } else if (SameWord(verb, "close") && SameWord(target, "all")) {
    error = core.closeAll();
  } else {
    platform::mm::OpenDevice* device = core.byName(target);
    // A device type not open under that name tells what it is, as lists of the system's devices ask.
    if (device == nullptr && SameWord(verb, "info") && rest.size() == 1 && SameWord(rest[0], "product") &&
        core.typeNamed(target) != nullptr)
      return platform::mm::Reply(target, returnString, returnLength);
    if (device == nullptr) return MCIERR_INVALID_DEVICE_NAME;
    // Copied out because closing destroys the entry that device points to, while the notification
    // below still needs the id.
    id = device->id;
    if (SameWord(verb, "close")) {
      error = core.closeDevice(id);
    } else {
      platform::mm::Device& d = *device->device;
      // The window is offered to the device only for this command: play() of the CD device, for
      // one, takes it through takeNotify() and posts when the range ends. The second
      // beginCommand() withdraws the offer.
      d.beginCommand(notify ? callback : 0, id);
      error = d.command(verb, rest, reply);
      // A device that answers later has taken the notification.
      if (error == 0 && notify && callback != 0 && d.notifyTaken()) notify = false;
      d.beginCommand(0, id);
    }
  }
  // Covers commands that are complete by now, and failures. It comes before the reply is copied,
  // so a return buffer that is too short gives the caller an error although the window is told of
  // success.
  if (notify) platform::mm::Notify(callback, error == 0 ? MCI_NOTIFY_SUCCESSFUL : MCI_NOTIFY_FAILURE, id);
  if (error != 0) return error;
  return platform::mm::Reply(reply, returnString, returnLength);
}

// The command a command structure stands for, as the verb and words a device
// takes from a command string; false for a message without one.
bool CommandWords(UINT message, DWORD_PTR flags, DWORD_PTR params, std::string& verb, std::vector<std::string>& words) {
  switch (message) {
    case MCI_PLAY: {
      verb = "play";
      const auto* play = reinterpret_cast<const MCI_PLAY_PARMS*>(params);
      // A null structure is accepted for a plain play, which reads nothing from it, and refused
      // only when a flag asks for one of its fields.
      if ((flags & (MCI_FROM | MCI_TO)) != 0 && play == nullptr) return false;
      if (flags & MCI_FROM) words.insert(words.end(), {"from", std::to_string(play->dwFrom)});
      if (flags & MCI_TO) words.insert(words.end(), {"to", std::to_string(play->dwTo)});
      return true;
    }
    case MCI_SEEK: {
      verb = "seek";
      const auto* seek = reinterpret_cast<const MCI_SEEK_PARMS*>(params);
      if (flags & MCI_SEEK_TO_START) words = {"to", "start"};
      else if (flags & MCI_SEEK_TO_END) words = {"to", "end"};
      else if ((flags & MCI_TO) && seek != nullptr) words = {"to", std::to_string(seek->dwTo)};
      else return false;
      return true;
    }
    case MCI_STOP: verb = "stop"; return true;
    case MCI_PAUSE: verb = "pause"; return true;
    case MCI_RESUME: verb = "resume"; return true;
    case MCI_STATUS: {
      const auto* status = reinterpret_cast<const MCI_STATUS_PARMS*>(params);
      if (!(flags & MCI_STATUS_ITEM) || status == nullptr) return false;
      verb = "status";
      switch (status->dwItem) {
        case MCI_STATUS_LENGTH: words = {"length"}; return true;
        case MCI_STATUS_POSITION: words = {"position"}; return true;
        case MCI_STATUS_MODE: words = {"mode"}; return true;
        default: return false;
      }
    }
    default: return false;
  }
}

// A status reply as the number a command structure returns: modes by their codes.
DWORD StatusNumber(DWORD item, const std::string& reply) {
  // A mode word not in the table gives "not ready". Other items are read as a decimal number, so
  // "4000" becomes 4000.
  if (item == MCI_STATUS_MODE) {
    static constexpr std::pair<const char*, DWORD> kModes[] = {
        {"not ready", MCI_MODE_NOT_READY}, {"stopped", MCI_MODE_STOP}, {"playing", MCI_MODE_PLAY},
        {"recording", MCI_MODE_RECORD},   {"seeking", MCI_MODE_SEEK}, {"paused", MCI_MODE_PAUSE},
        {"open", MCI_MODE_OPEN}};
    for (const auto& [word, code] : kModes) {
      if (SameWord(reply, word)) return code;
    }
    return MCI_MODE_NOT_READY;
  }
  return static_cast<DWORD>(std::strtoul(reply.c_str(), nullptr, 10));
}

}  // namespace

namespace platform::mm {

MCIERROR SendStringRestricted(LPCSTR command, LPSTR returnString, UINT returnLength, HWND callback) {
  return SendString(command, returnString, returnLength, callback, true);
}

}  // namespace platform::mm

extern "C" {

MCIERROR mciSendStringA(LPCSTR command, LPSTR returnString, UINT returnLength, HWND callback) {
  return SendString(command, returnString, returnLength, callback, false);
}

MCIERROR mciSendCommandA(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR params) {
  Core& core = Core::get();
  std::lock_guard guard(core.lock);
  // The MCI parameter structures begin with dwCallback, so the window can be read before the
  // message tells which structure it is.
  const auto* generic = reinterpret_cast<const MCI_GENERIC_PARMS*>(params);
  const HWND callback = generic != nullptr ? static_cast<HWND>(generic->dwCallback) : 0;
  MCIERROR error = 0;
  MCIDEVICEID id = device;
  switch (message) {
    case MCI_OPEN: {
      auto* open = reinterpret_cast<MCI_OPEN_PARMSA*>(params);
      if (open == nullptr) return MCIERR_MISSING_PARAMETER;
      auto text = [](LPCSTR s) { return s != nullptr ? std::string(s) : std::string(); };
      // A field is read only if its flag is set, since the caller need not have filled in the
      // others.
      const std::string type = (flags & MCI_OPEN_TYPE) ? text(open->lpstrDeviceType) : std::string();
      const std::string element = (flags & MCI_OPEN_ELEMENT) ? text(open->lpstrElementName) : std::string();
      const std::string alias = (flags & MCI_OPEN_ALIAS) ? text(open->lpstrAlias) : std::string();
      error = core.openDevice(type, element, alias, {}, callback, &id);
      if (error == 0) open->wDeviceID = id;
      break;
    }
    case MCI_CLOSE:
      error = device == MCI_ALL_DEVICE_ID ? core.closeAll() : core.closeDevice(device);
      break;
    case MCI_SYSINFO: {
      auto* info = reinterpret_cast<MCI_SYSINFO_PARMSA*>(params);
      if (info == nullptr) return MCIERR_MISSING_PARAMETER;
      std::vector<std::string> words;
      if (flags & MCI_SYSINFO_QUANTITY) words.push_back("quantity");
      if (flags & MCI_SYSINFO_NAME) {
        words.push_back("name");
        words.push_back(std::to_string(info->dwNumber));
      }
      if (flags & MCI_SYSINFO_OPEN) words.push_back("open");
      std::string reply;
      error = platform::mm::SysInfo(core, "all", words, reply);
      if (error == 0) {
        // A quantity goes back as a binary DWORD in the caller's buffer and not as text. memcpy is
        // used because that buffer is declared as characters and need not be aligned for a DWORD.
        if ((flags & MCI_SYSINFO_QUANTITY) && info->lpstrReturn != nullptr && info->dwRetSize >= sizeof(DWORD)) {
          const DWORD count = static_cast<DWORD>(std::stoul(reply));
          std::memcpy(info->lpstrReturn, &count, sizeof count);
        } else {
          error = platform::mm::Reply(reply, info->lpstrReturn, info->dwRetSize);
        }
      }
      break;
    }
    default: {
      platform::mm::OpenDevice* open = core.byId(device);
      std::string verb;
      std::vector<std::string> words;
      if (open == nullptr) {
        error = MCIERR_INVALID_DEVICE_ID;
      } else if (!CommandWords(message, flags, params, verb, words)) {
        error = MCIERR_UNSUPPORTED_FUNCTION;
      } else {
        const bool notify = (flags & MCI_NOTIFY) != 0 && callback != 0;
        platform::mm::Device& d = *open->device;
        std::string reply;
        d.beginCommand(notify ? callback : 0, device);
        error = d.command(verb, words, reply);
        // A device that answers later has taken the notification.
        const bool taken = error == 0 && notify && d.notifyTaken();
        d.beginCommand(0, device);
        if (error == 0 && message == MCI_STATUS) {
          // The pointer is not null here: CommandWords() has already refused a status request
          // without its structure.
          auto* status = reinterpret_cast<MCI_STATUS_PARMS*>(params);
          status->dwReturn = StatusNumber(status->dwItem, reply);
        }
        // The device will post when it has finished; going on would post a success at once as
        // well.
        if (taken) return error;
      }
      break;
    }
  }
  if (flags & MCI_NOTIFY) platform::mm::Notify(callback, error == 0 ? MCI_NOTIFY_SUCCESSFUL : MCI_NOTIFY_FAILURE, id);
  return error;
}

// 0 can mean "not open" because ids are handed out from 1 upwards.
MCIDEVICEID mciGetDeviceIDA(LPCSTR name) {
  if (name == nullptr) return 0;
  Core& core = Core::get();
  std::lock_guard guard(core.lock);
  const platform::mm::OpenDevice* device = core.byName(name);
  return device != nullptr ? device->id : 0;
}

}  // extern "C"
