// One clipboard per process. Formats keep the order they were stored in, as
// EnumClipboardFormats reports them.
#include <platform/clipboard.h>
#include <platform/clock.h>
#include <platform/core.h>
#include <platform/memory.h>

#include "internal/text_codec.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Clipboard {
  std::mutex mutex;
  bool open = false;
  HWND opener = 0;
  HWND owner = 0;
  std::vector<std::pair<UINT, HANDLE>> data;
  std::vector<std::string> registered;  // index i is format 0xC000 + i
  std::map<UINT, platform::ClipboardReleaser> releasers;
  // The desktop's clipboard, when a display backend offers one, and the
  // text it held when this process last looked or wrote.
  platform::DesktopClipboard* desktop = nullptr;
  std::string desktop_seen;
  bool changed = false;  // emptied or written since it was opened
  DWORD desktop_asked = 0;  // tick of the last look at the desktop's text
};

Clipboard& clipboard() {
  // Never destroyed: the display backend lets go of the desktop's
  // clipboard as the process ends, after this file's statics would have
  // gone (with a large desktop text still held).
  static Clipboard* const board = new Clipboard;
  return *board;
}

// Formats whose handles are drawing objects rather than global memory.
bool isObjectFormat(UINT format) {
  return format == CF_BITMAP || format == CF_PALETTE || format == CF_ENHMETAFILE;
}

void release(Clipboard& board, UINT format, HANDLE data) {
  if (!data) return;
  auto it = board.releasers.find(format);
  if (it != board.releasers.end())
    it->second(format, data);
  else if (!isObjectFormat(format))
    GlobalFree(data);
}

// Text another program put on the desktop's clipboard since this process
// last looked replaces what the process holds.
void importDesktop(Clipboard& board) {
  if (!board.desktop) return;
  board.desktop_asked = GetTickCount();
  const std::optional<std::string> text = board.desktop->GetText();
  if (!text || *text == board.desktop_seen) return;
  board.desktop_seen = *text;
  const std::string ansi = platform::DesktopTextToAnsi(*text);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, ansi.size() + 1);
  char* bytes = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (!bytes) {
    if (block) GlobalFree(block);
    return;
  }
  std::memcpy(bytes, ansi.c_str(), ansi.size() + 1);
  GlobalUnlock(block);
  for (auto& [format, data] : board.data) release(board, format, data);
  board.data.clear();
  board.data.emplace_back(CF_TEXT, block);
  board.owner = 0;
}

// The process's text goes out to the desktop when the clipboard closes;
// other formats stay inside.
void exportDesktop(Clipboard& board) {
  if (!board.desktop || !board.changed) return;
  board.changed = false;
  auto it = std::find_if(board.data.begin(), board.data.end(), [](auto& e) { return e.first == CF_TEXT; });
  if (it == board.data.end()) {
    board.desktop_seen = board.desktop->GetText().value_or("");
    return;
  }
  const SIZE_T size = GlobalSize(it->second);
  const char* bytes = static_cast<const char*>(GlobalLock(it->second));
  if (!bytes) return;
  const std::string ansi(bytes, strnlen(bytes, size));
  GlobalUnlock(it->second);
  const std::string utf8 = platform::AnsiTextToDesktop(ansi);
  board.desktop->SetText(utf8);
  board.desktop_seen = utf8;
}

// Format queries come with every idle update of a Paste command; the
// desktop, a round trip to the display server away, is asked at most this
// often for them (opening the clipboard always asks).
constexpr DWORD kDesktopQueryInterval = 250;

void importDesktopForQuery(Clipboard& board) {
  if (board.desktop && GetTickCount() - board.desktop_asked >= kDesktopQueryInterval) importDesktop(board);
}

}  // namespace

extern "C" BOOL OpenClipboard(HWND owner) {
  Clipboard& board = clipboard();
  std::lock_guard lock(board.mutex);
  if (board.open && board.opener != owner) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!board.open) importDesktop(board);
  board.open = true;
  board.opener = owner;
  return TRUE;
}

extern "C" BOOL CloseClipboard() {
  Clipboard& board = clipboard();
  std::lock_guard lock(board.mutex);
  if (!board.open) return FALSE;
  exportDesktop(board);
  board.open = false;
  board.opener = 0;
  return TRUE;
}

extern "C" BOOL EmptyClipboard() {
  Clipboard& board = clipboard();
  std::lock_guard lock(board.mutex);
  if (!board.open) return FALSE;
  for (auto& [format, data] : board.data) release(board, format, data);
  board.data.clear();
  board.owner = board.opener;
  board.changed = true;
  return TRUE;
}

extern "C" HANDLE SetClipboardData(UINT format, HANDLE data) {
  Clipboard& board = clipboard();
  std::lock_guard lock(board.mutex);
  if (!board.open || format == 0) return 0;
  auto it = std::find_if(board.data.begin(), board.data.end(), [&](auto& e) { return e.first == format; });
  if (it != board.data.end()) {
    if (it->second != data) release(board, format, it->second);
    it->second = data;
  } else {
    board.data.emplace_back(format, data);
  }
  board.changed = true;
  return data;
}

extern "C" HANDLE GetClipboardData(UINT format) {
  Clipboard& board = clipboard();
  std::lock_guard lock(board.mutex);
  if (!board.open) return 0;
  for (auto& [f, data] : board.data)
    if (f == format) return data;
  return 0;
}

extern "C" BOOL IsClipboardFormatAvailable(UINT format) {
  Clipboard& board = clipboard();
  std::lock_guard lock(board.mutex);
  if (!board.open) importDesktopForQuery(board);
  return std::any_of(board.data.begin(), board.data.end(), [&](auto& e) { return e.first == format; });
}

extern "C" UINT EnumClipboardFormats(UINT format) {
  Clipboard& board = clipboard();
  std::lock_guard lock(board.mutex);
  if (!board.open) return 0;
  if (format == 0) return board.data.empty() ? 0 : board.data.front().first;
  for (size_t i = 0; i + 1 < board.data.size(); ++i)
    if (board.data[i].first == format) return board.data[i + 1].first;
  return 0;
}

extern "C" int CountClipboardFormats() {
  Clipboard& board = clipboard();
  std::lock_guard lock(board.mutex);
  if (!board.open) importDesktopForQuery(board);
  return static_cast<int>(board.data.size());
}

extern "C" UINT RegisterClipboardFormatA(LPCSTR name) {
  if (!name || !*name) return 0;
  Clipboard& board = clipboard();
  std::lock_guard lock(board.mutex);
  for (size_t i = 0; i < board.registered.size(); ++i)
    if (lstrcmpiA(board.registered[i].c_str(), name) == 0) return static_cast<UINT>(CF_REGISTERED_FIRST + i);
  if (board.registered.size() >= 0x4000) return 0;
  board.registered.emplace_back(name);
  return static_cast<UINT>(CF_REGISTERED_FIRST + board.registered.size() - 1);
}

extern "C" int GetClipboardFormatNameA(UINT format, LPSTR name, int size) {
  Clipboard& board = clipboard();
  std::lock_guard lock(board.mutex);
  if (!name || size <= 0 || format < CF_REGISTERED_FIRST) return 0;
  size_t index = format - CF_REGISTERED_FIRST;
  if (index >= board.registered.size()) return 0;
  const std::string& text = board.registered[index];
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  text.copy(name, n);
  name[n] = '\0';
  return static_cast<int>(n);
}

extern "C" HWND GetClipboardOwner() {
  Clipboard& board = clipboard();
  std::lock_guard lock(board.mutex);
  return board.owner;
}

extern "C" HWND GetOpenClipboardWindow() {
  Clipboard& board = clipboard();
  std::lock_guard lock(board.mutex);
  return board.open ? board.opener : 0;
}

namespace platform {

void SetClipboardReleaser(UINT format, ClipboardReleaser releaser) {
  Clipboard& board = clipboard();
  std::lock_guard lock(board.mutex);
  if (releaser)
    board.releasers[format] = releaser;
  else
    board.releasers.erase(format);
}

void SetDesktopClipboard(DesktopClipboard* desktop) {
  Clipboard& board = clipboard();
  std::lock_guard lock(board.mutex);
  board.desktop = desktop;
  board.desktop_seen = desktop ? desktop->GetText().value_or("") : "";
  board.changed = false;
}

std::string DesktopTextToAnsi(std::string_view utf8) {
  // The clipboard's text ends at its first zero.
  const size_t end = utf8.find('\0');
  const std::string ansi = Utf8ToAnsi(utf8.substr(0, end));
  std::string text;
  text.reserve(ansi.size() + ansi.size() / 16);
  for (size_t i = 0; i < ansi.size(); ++i) {
    const char c = ansi[i];
    if (c == '\r') {
      text += "\r\n";
      if (i + 1 < ansi.size() && ansi[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      text += "\r\n";
    } else {
      text += c;
    }
  }
  return text;
}

std::string AnsiTextToDesktop(std::string_view ansi) {
  std::string lines;
  lines.reserve(ansi.size());
  for (size_t i = 0; i < ansi.size() && ansi[i] != '\0'; ++i) {
    if (ansi[i] == '\r' && i + 1 < ansi.size() && ansi[i + 1] == '\n') continue;
    lines += ansi[i];
  }
  return AnsiToUtf8(lines);
}

}  // namespace platform
