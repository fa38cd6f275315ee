// What the desktop hands over: a file drop's list (one entry a line, paths
// or "file:" URIs) into an HDROP, and clipboard text (UTF-8, possibly
// malformed) into CF_TEXT and back out. The first byte chooses which.
#include <platform/clipboard.h>
#include <platform/memory.h>
#include <platform/shell.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

void DropList(std::string_view list) {
  std::vector<std::string> entries;
  for (size_t start = 0; start <= list.size();) {
    const size_t end = std::min(list.find('\n', start), list.size());
    entries.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  const std::vector<std::string> paths = platform::DesktopDropPaths(entries);
  if (paths.size() > entries.size()) std::abort();
  const HGLOBAL drop = platform::MakeDropFiles(paths, POINT{1, 2});
  if (!drop) return;
  if (DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0) != paths.size()) std::abort();
  for (UINT i = 0; i < paths.size(); ++i) {
    std::string path(DragQueryFileA(drop, i, nullptr, 0), '\0');
    DragQueryFileA(drop, i, path.data(), static_cast<UINT>(path.size() + 1));
    if (path != paths[i] || path.find('\0') != std::string::npos) std::abort();
  }
  DragFinish(drop);
}

void ClipboardText(std::string_view utf8) {
  const std::string ansi = platform::DesktopTextToAnsi(utf8);
  if (ansi.find('\0') != std::string::npos) std::abort();
  const std::string back = platform::AnsiTextToDesktop(ansi);
  // Lines come back as the desktop writes them; nothing else is added.
  if (back.find('\0') != std::string::npos || back.find("\r\n") != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) DropList(rest);
  else ClipboardText(rest);
  return 0;
}
