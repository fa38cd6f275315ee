// Dropped files: the HDROP block, its queries, and the injection that
// stands in for a drag from a file manager.
#include <platform/memory.h>
#include <platform/shell.h>
#include <platform/user.h>

#include "internal/host_path.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Offset of the first path at byte 0, the drop point at 4 and 8, a flag for its coordinates at 12,
// and four more bytes.
constexpr size_t kHeaderSize = 20;

// Writes the lowest byte first whatever the host's byte order: 20 becomes 14 00 00 00.
void PutU32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetU32(const uint8_t* at) {
  return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

// The paths of a block, read within its size.
std::vector<std::string_view> Paths(const uint8_t* block, size_t size) {
  // The views point into the block, so they are good only while it stays locked.
  std::vector<std::string_view> paths;
  if (size < kHeaderSize) return paths;
  // The offset comes from the block itself and may be anything; the loop condition rejects one
  // beyond the end.
  size_t at = GetU32(block);
  while (at < size && block[at] != 0) {
    const auto* start = reinterpret_cast<const char*>(block + at);
    const size_t length = strnlen(start, size - at);
    // No null was found before the end of the block, so this unfinished path is left out.
    if (at + length >= size) break;
    paths.emplace_back(start, length);
    at += length + 1;
  }
  return paths;
}

}  // namespace

namespace platform {

HGLOBAL MakeDropFiles(const std::vector<std::string>& paths, POINT point) {
  // The extra byte is the empty string that ends the list. Paths of 4 and 5 characters make 20 + 1
  // + 5 + 6 = 32 bytes.
  size_t size = kHeaderSize + 1;
  for (const std::string& path : paths) size += path.size() + 1;
  // GHND zeroes the block, which supplies the closing null and the header fields not written
  // below; a zero at byte 12 marks client coordinates.
  const HGLOBAL memory = GlobalAlloc(GHND, size);
  auto* block = static_cast<uint8_t*>(GlobalLock(memory));
  if (!block) {
    if (memory) GlobalFree(memory);
    return 0;
  }
  PutU32(block, static_cast<uint32_t>(kHeaderSize));
  PutU32(block + 4, static_cast<uint32_t>(point.x));
  PutU32(block + 8, static_cast<uint32_t>(point.y));
  size_t at = kHeaderSize;
  for (const std::string& path : paths) {
    // Copies the path's own null as well, which separates it from the next.
    std::memcpy(block + at, path.c_str(), path.size() + 1);
    at += path.size() + 1;
  }
  GlobalUnlock(memory);
  // The caller owns the block and has to free it or pass it on.
  return memory;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The host path a dropped entry names: a path as it is, or a "file:" URI
// with its escapes decoded; empty for anything else.
std::string HostPathOfDrop(std::string_view entry) {
  while (!entry.empty() && (entry.back() == '\r' || entry.back() == '\n')) entry.remove_suffix(1);
  if (entry.rfind("file:", 0) == 0) {
    entry.remove_prefix(5);
    if (entry.rfind("//", 0) == 0) {
      entry.remove_prefix(2);
      const size_t slash = entry.find('/');
      if (slash == std::string_view::npos) return {};
      const std::string_view host = entry.substr(0, slash);
      if (!host.empty() && host != "localhost") return {};
      entry.remove_prefix(slash);
    }
    std::string decoded;
    for (size_t i = 0; i < entry.size(); ++i) {
      // "%20" becomes 2 * 16 + 0 = 32, a space. A percent sign without two hex digits after it
      // stays as it is.
      if (entry[i] == '%' && i + 2 < entry.size() && HexDigit(entry[i + 1]) >= 0 && HexDigit(entry[i + 2]) >= 0) {
        decoded += static_cast<char>(HexDigit(entry[i + 1]) * 16 + HexDigit(entry[i + 2]));
        i += 2;
      } else {
        decoded += entry[i];
      }
    }
    // Checked after decoding, since "%00" could bring in a null that would cut the path short for
    // later users.
    return decoded.empty() || decoded[0] != '/' || decoded.find('\0') != std::string::npos ? std::string() : decoded;
  }
  if (entry.empty() || entry[0] != '/' || entry.find('\0') != std::string_view::npos) return {};
  return std::string(entry);
}

}  // namespace

// Keeps the order of the entries and silently leaves out those without a Windows path, so the
// result may be shorter than the input or empty.
std::vector<std::string> DesktopDropPaths(const std::vector<std::string>& dropped) {
  std::vector<std::string> paths;
  for (const std::string& entry : dropped) {
    const std::string host = HostPathOfDrop(entry);
    if (host.empty()) continue;
    std::string windows = WindowsPath(host);
    if (!windows.empty()) paths.push_back(std::move(windows));
  }
  return paths;
}

}  // namespace platform

// The style bit is the whole registration; InjectDroppedFiles looks for it when it picks a target.
extern "C" void DragAcceptFiles(HWND hwnd, BOOL accept) {
  const LONG style = GetWindowLongA(hwnd, GWL_EXSTYLE);
  SetWindowLongA(hwnd, GWL_EXSTYLE, accept ? style | WS_EX_ACCEPTFILES : style & ~WS_EX_ACCEPTFILES);
}

extern "C" UINT DragQueryFileA(HDROP drop, UINT index, LPSTR file, UINT size) {
  const auto* block = static_cast<const uint8_t*>(GlobalLock(drop));
  if (!block) return 0;
  const std::vector<std::string_view> paths = Paths(block, GlobalSize(drop));
  UINT result = 0;
  // This index asks for the number of paths. Any other index past the end returns 0.
  if (index == 0xFFFFFFFFu) {
    result = static_cast<UINT>(paths.size());
  } else if (index < paths.size()) {
    const std::string_view path = paths[index];
    // Without a buffer the result is the length without the null, so a caller needs one byte more.
    result = static_cast<UINT>(path.size());
    if (file && size > 0) {
      // A size of 4 copies "C:\" from "C:\ab" and returns 3.
      result = static_cast<UINT>(std::min<size_t>(path.size(), size - 1));
      std::memcpy(file, path.data(), result);
      file[result] = 0;
    }
  }
  // Unlocked only now, as the views were read from the locked block.
  GlobalUnlock(drop);
  return result;
}

extern "C" BOOL DragQueryPoint(HDROP drop, POINT* point) {
  const auto* block = static_cast<const uint8_t*>(GlobalLock(drop));
  if (!block || !point || GlobalSize(drop) < kHeaderSize) {
    if (block) GlobalUnlock(drop);
    return FALSE;
  }
  // Going through int32_t keeps the sign: a stored 0xFFFFFFFF comes back as -1.
  point->x = static_cast<LONG>(static_cast<int32_t>(GetU32(block + 4)));
  point->y = static_cast<LONG>(static_cast<int32_t>(GetU32(block + 8)));
  // The return value tells whether the point lies in the window's client area, not whether the
  // query worked.
  const BOOL client = GetU32(block + 12) == 0;
  GlobalUnlock(drop);
  return client;
}

extern "C" void DragFinish(HDROP drop) { GlobalFree(drop); }

namespace platform {

// The point is in client coordinates of `window`. The nearest window that accepts files, from
// `window` upwards, gets the message.
bool InjectDroppedFiles(HWND window, const std::vector<std::string>& paths, POINT point) {
  HWND target = window;
  while (target && !(GetWindowLongA(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) {
    const HWND parent = GetAncestor(target, GA_PARENT);
    // Converted at each step up, so that the point ends up relative to the window that receives
    // the drop.
    if (parent) MapWindowPoints(target, parent, &point, 1);
    target = parent;
  }
  if (!target) return false;
  const HGLOBAL drop = MakeDropFiles(paths, point);
  if (!drop) return false;
  // Once posted, the block belongs to the receiver, which releases it with DragFinish; if posting
  // fails it must be freed here.
  if (!PostMessageA(target, WM_DROPFILES, static_cast<WPARAM>(drop), 0)) {
    GlobalFree(drop);
    return false;
  }
  return true;
}

}  // namespace platform
