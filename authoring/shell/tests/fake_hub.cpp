// A hub library for the tests: it records every call the client makes, as
// one line each, and answers from a script: the offered-format block, the
// pieces of the data, the messages its launch sends to the callback.
#include <platform/memory.h>
#include <platform/types.h>

#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace {

using Hook = LONG (*)(HWND, UINT, WPARAM, LPARAM, DWORD);

// Stands in for the hub by logging each call and answering from one shared Script. A test resets
// the script, fills it through the fakehub functions, lets the client run and then reads the log.
// Pieces and next formats are queues, used up from the front by one call each, so the order of
// adding is the order of the answers. The offer and the launch messages are not used up and serve
// again until they are changed or reset.
struct Piece {
  std::vector<BYTE> data;
  DWORD nextSize;
  WORD nextMode;
};

struct HookMessage {
  UINT message;
  WPARAM first;
  LPARAM second;
  DWORD dataId;
};

// Holds both the answers to give and the record of what was asked. Default values mean a hub that
// registers clients, offers nothing and has no data, which is the state fakehubReset returns to.
struct Script {
  std::string log;
  bool refuseRegister = false;
  bool hasOffer = false;
  std::vector<WORD> offer;
  std::deque<Piece> pieces;
  std::vector<HookMessage> launch;
  HWND hookWindow = 0;
  std::vector<WORD> requestedFormats;
  std::vector<WORD> requestedModes;
  std::deque<std::pair<WORD, WORD>> nextFormats;
};

// One instance serves all the calls while the library stays loaded, so what one test sets remains
// for the next unless it resets.
Script& TheScript() {
  static Script script;
  return script;
}

void Log(const std::string& line) { TheScript().log += line + "\n"; }

// Reads up to the terminating 0: the list 1, 5, 0 gives "1,5". A null list and an empty one both
// give an empty text.
std::string Words(const WORD* list) {
  std::string text;
  for (; list != nullptr && *list != 0; ++list) text += (text.empty() ? "" : ",") + std::to_string(*list);
  return text;
}

}  // namespace

// C linkage keeps the names unmangled and default visibility exports them, so they can be looked
// up by name.
#define FAKE_HUB_API extern "C" __attribute__((visibility("default")))

FAKE_HUB_API LONG bxhRegister(DWORD* hub, LONG*, HWND window, LONG one) {
  // Logged before the refusal is considered, so a refused attempt shows in the log too. A refusal
  // leaves the hub number unwritten.
  Log("bxhRegister " + std::to_string(window) + " " + std::to_string(one));
  if (TheScript().refuseRegister) return 1;
  *hub = 77;
  return 0;
}

FAKE_HUB_API LONG bxhUnregister(DWORD hub) {
  Log("bxhUnregister " + std::to_string(hub));
  return 0;
}

FAKE_HUB_API HGLOBAL bxhQueryRenderFormats(DWORD dataId) {
  Log("bxhQueryRenderFormats " + std::to_string(dataId));
  Script& script = TheScript();
  if (!script.hasOffer) return 0;
  // Two bytes per WORD, so three words make 6 bytes. Nothing is appended: a terminator must be
  // part of the offer the test sets.
  const size_t bytes = script.offer.size() * 2;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(block), script.offer.data(), bytes);
  GlobalUnlock(block);
  // The caller receives the block; the fake keeps no handle to it and does not free it.
  return block;
}

FAKE_HUB_API LONG bxhRequestData(DWORD dataId, WORD* modes, WORD* formats) {
  Script& script = TheScript();
  script.requestedFormats.clear();
  script.requestedModes.clear();
  // The choice ends at its 0; the modes are as many as the formats chosen.
  for (WORD* f = formats; *f != 0; ++f) script.requestedFormats.push_back(*f);
  // The modes have no terminator of their own, so they can be read only once the formats have been
  // counted.
  for (size_t i = 0; i < script.requestedFormats.size(); ++i) script.requestedModes.push_back(modes[i]);
  std::string formatsText;
  std::string modesText;
  for (size_t i = 0; i < script.requestedFormats.size(); ++i) {
    // Formats are logged as signed, so 65535 appears as -1; modes stay unsigned.
    formatsText += (i ? "," : "") + std::to_string(static_cast<SHORT>(script.requestedFormats[i]));
    modesText += (i ? "," : "") + std::to_string(script.requestedModes[i]);
  }
  Log("bxhRequestData " + std::to_string(dataId) + " formats=" + formatsText + " modes=" + modesText);
  return 0;
}

FAKE_HUB_API LONG bxhGetData(DWORD dataId, void* buffer, DWORD size, DWORD* nextSize, WORD* nextMode) {
  Log("bxhGetData " + std::to_string(dataId) + " " + std::to_string(size));
  Script& script = TheScript();
  // With the queue empty the call fails and leaves the buffer and both outputs as they were.
  if (script.pieces.empty()) return 1;
  const Piece piece = script.pieces.front();
  script.pieces.pop_front();
  // The piece has already left the queue, so whatever does not fit in the buffer is dropped and
  // not given by the next call.
  std::memcpy(buffer, piece.data.data(), std::min<size_t>(size, piece.data.size()));
  *nextSize = piece.nextSize;
  *nextMode = piece.nextMode;
  return 0;
}

FAKE_HUB_API DWORD bxhStartDrag(DWORD hub, HWND window, const WORD* classes, const WORD* modes, const WORD* formats) {
  std::string lists;
  // The format lists: one 0-terminated list per object.
  for (const WORD* c = classes; *c != 0; ++c) {
    // The classes set how many lists are read. Two classes with formats 1, 2, 0, 3, 0 are logged
    // as "1,2;3".
    lists += (lists.empty() ? "" : ";") + Words(formats);
    while (*formats != 0) ++formats;
    // Steps over the 0 to the start of the next object's list.
    ++formats;
  }
  Log("bxhStartDrag " + std::to_string(hub) + " " + std::to_string(window) + " classes=" + Words(classes) +
      " formats=" + lists + " modes=" + Words(modes));
  return 5;
}

FAKE_HUB_API LONG bxhMouseMove(DWORD hub, HWND, LONG x, LONG y) {
  Log("bxhMouseMove " + std::to_string(hub) + " " + std::to_string(x) + " " + std::to_string(y));
  return 0;
}

FAKE_HUB_API LONG bxhEndDrag(DWORD hub) {
  Log("bxhEndDrag " + std::to_string(hub));
  return 0;
}

FAKE_HUB_API LONG bxhSendData(DWORD hub, HGLOBAL data, DWORD size, WORD mode, WORD* format, WORD* nextMode) {
  // What arrived: a path, a named block's name, or nothing.
  std::string what = "none";
  // The mode is tested before the contents, so 0x8000 is read as a path whatever the bytes are. A
  // named block has its name from offset 6, and the search stops at the block's size: 20 bytes
  // leave at most 14 for the name, even without a terminator.
  if (data != 0 && size > 0) {
    const auto* bytes = static_cast<const char*>(GlobalLock(data));
    if (mode == 0x8000)
      what = "path=" + std::string(bytes, strnlen(bytes, size));
    else if (size > 8 && std::memcmp(bytes, "bxNM", 4) == 0)
      what = "named=" + std::string(bytes + 6, strnlen(bytes + 6, size - 6));
    else
      what = "plain";
    GlobalUnlock(data);
  }
  Log("bxhSendData " + std::to_string(hub) + " " + std::to_string(*format) + " " + std::to_string(mode) + " " + what);
  Script& script = TheScript();
  // With nothing left in the script the format becomes 0 and the next mode is not written.
  if (script.nextFormats.empty()) {
    *format = 0;
    return 0;
  }
  *format = script.nextFormats.front().first;
  *nextMode = script.nextFormats.front().second;
  script.nextFormats.pop_front();
  return 0;
}

FAKE_HUB_API LONG bxhExecuteApp(LONG one, LONG launchMode, LPCSTR commandLine, LONG flag, HWND window, LONG zero,
                                Hook callback, LONG last) {
  Log("bxhExecuteApp " + std::to_string(one) + " " + std::to_string(launchMode) + " \"" + commandLine + "\" " +
      std::to_string(flag) + " " + std::to_string(window) + " " + std::to_string(zero) + " " +
      std::to_string(last));
  Script& script = TheScript();
  // The callback runs inside this call, in the order the messages were added, so the client must
  // cope with them before its launch has returned.
  for (const HookMessage& m : script.launch) callback(script.hookWindow, m.message, m.first, m.second, m.dataId);
  return 0;
}

// The script, set by the tests.
FAKE_HUB_API void fakehubReset() { TheScript() = Script{}; }
// The pointer leads into the live log, so copy the text before another call adds to it or clears
// it.
FAKE_HUB_API const char* fakehubLog() { return TheScript().log.c_str(); }
// Empties the log alone; the scripted answers and queues stay.
FAKE_HUB_API void fakehubClearLog() { TheScript().log.clear(); }
FAKE_HUB_API void fakehubRefuseRegister(BOOL refuse) { TheScript().refuseRegister = refuse != FALSE; }
FAKE_HUB_API void fakehubSetOffer(const WORD* words, LONG count) {
  Script& script = TheScript();
  // Null words mean no offer, and the count is then ignored, so nothing is read through the null
  // pointer.
  script.hasOffer = words != nullptr;
  script.offer.assign(words, words + (words != nullptr ? count : 0));
}
FAKE_HUB_API void fakehubAddPiece(const BYTE* data, DWORD size, DWORD nextSize, WORD nextMode) {
  // The bytes are copied, so the test's buffer may go at once. The next size and mode are returned
  // together with this piece, to announce the one after it.
  TheScript().pieces.push_back(Piece{std::vector<BYTE>(data, data + size), nextSize, nextMode});
}
FAKE_HUB_API void fakehubAddLaunchMessage(UINT message, WPARAM first, LPARAM second, DWORD dataId) {
  TheScript().launch.push_back(HookMessage{message, first, second, dataId});
}
FAKE_HUB_API void fakehubSetHookWindow(HWND window) { TheScript().hookWindow = window; }
// Each pair answers one send: after two pairs, the third send gets format 0.
FAKE_HUB_API void fakehubAddNextFormat(WORD format, WORD mode) { TheScript().nextFormats.emplace_back(format, mode); }
