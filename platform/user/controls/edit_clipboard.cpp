// The edit control's side of the clipboard: CF_TEXT in and out.
#include "edit_control.h"

#include <platform/memory.h>

#include <cstring>

namespace platform::user::controls {

bool CopySelection(HWND hwnd, const EditState& state) {
  // Password text never leaves the control.
  if (state.password || !state.text.has_selection()) return false;
  const std::string_view picked = state.text.selected();
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, picked.size() + 1);
  if (!memory) return false;
  auto* bytes = static_cast<char*>(GlobalLock(memory));
  std::memcpy(bytes, picked.data(), picked.size());
  bytes[picked.size()] = '\0';
  GlobalUnlock(memory);
  if (!OpenClipboard(hwnd)) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  const bool stored = SetClipboardData(CF_TEXT, memory) != 0;
  if (!stored) GlobalFree(memory);
  CloseClipboard();
  return stored;
}

std::string ClipboardText(HWND hwnd) {
  std::string text;
  if (!OpenClipboard(hwnd)) return text;
  if (const HGLOBAL memory = GetClipboardData(CF_TEXT)) {
    if (const auto* bytes = static_cast<const char*>(GlobalLock(memory))) {
      text.assign(bytes, strnlen(bytes, GlobalSize(memory)));
      GlobalUnlock(memory);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace platform::user::controls
