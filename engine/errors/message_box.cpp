#include "errors/message_box.h"

#include <platform/modules.h>
#include <platform/resources.h>
#include <platform/user.h>

#include <algorithm>
#include <array>

#include "errors/error_ids.h"

namespace {

constexpr int kStringMax = 256;

// The engine runs on the host's main thread.
HWND g_window = 0;

}  // namespace

HINSTANCE engInstance() {
  static const HINSTANCE own = platform::ModuleForAddress(reinterpret_cast<const void*>(&engLoadString));
  return own;
}

HWND engCurrentWindow() { return IsWindow(g_window) ? g_window : 0; }

void engSetCurrentWindow(HWND window) { g_window = window; }

extern "C" int engLoadString(LPSTR buffer, UINT id, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = '\0';
  return std::max(LoadStringA(engInstance(), id, buffer, size), 0);
}

std::string engString(UINT id) {
  std::array<char, kStringMax + 1> text{};
  const int n = engLoadString(text.data(), id, static_cast<int>(text.size()));
  return std::string(text.data(), static_cast<size_t>(n));
}

extern "C" int engMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  if (!IsWindow(owner)) owner = engCurrentWindow();
  std::array<char, kStringMax> title{};
  if (caption == nullptr) {
    if (owner != 0) GetWindowTextA(owner, title.data(), static_cast<int>(title.size()));
    if (title[0] == '\0') engLoadString(title.data(), ENG_IDS_PRODUCT, static_cast<int>(title.size()));
    caption = title.data();
  }
  if (!(style & MB_SYSTEMMODAL) && owner == 0) style |= MB_TASKMODAL;
  const HCURSOR cursor = GetCursor();
  const int answer = MessageBoxA(owner, text != nullptr ? text : "", caption, style);
  SetCursor(cursor);
  return answer == 0 ? -1 : answer;
}

extern "C" int engMessageBoxId(UINT id, UINT style) {
  const std::string text = engString(id);
  if (text.empty()) return -1;
  return engMessageBox(0, text.c_str(), nullptr, style);
}

extern "C" void engCenterDialog(HWND dialog) {
  RECT box{};
  if (!GetWindowRect(dialog, &box)) return;
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  RECT over{0, 0, screenWidth, screenHeight};
  HWND parent = GetParent(dialog);
  if (parent == 0) parent = GetWindow(dialog, GW_OWNER);
  if (parent != 0) GetWindowRect(parent, &over);
  int x = over.left + (over.right - over.left - width) / 2;
  int y = over.top + (over.bottom - over.top - height) / 2;
  x = std::max(0, std::min(x, screenWidth - width));
  y = std::max(0, std::min(y, screenHeight - height));
  SetWindowPos(dialog, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
