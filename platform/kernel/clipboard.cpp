// One clipboard per process. Formats keep the order they were stored in, as
// EnumClipboardFormats reports them.
#include <platform/clipboard.h>
#include <platform/core.h>
#include <platform/memory.h>

#include <algorithm>
#include <map>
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
};

Clipboard& clipboard() {
  static Clipboard board;
  return board;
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

}  // namespace

extern "C" BOOL OpenClipboard(HWND owner) {
  Clipboard& board = clipboard();
  std::lock_guard lock(board.mutex);
  if (board.open && board.opener != owner) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  board.open = true;
  board.opener = owner;
  return TRUE;
}

extern "C" BOOL CloseClipboard() {
  Clipboard& board = clipboard();
  std::lock_guard lock(board.mutex);
  if (!board.open) return FALSE;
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

}  // namespace platform
