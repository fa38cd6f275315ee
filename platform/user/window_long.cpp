// Window longs, extra bytes and window text.
#include "user/window.h"

#include <platform/core.h>
#include <platform/user/queue.h>
#include <platform/user/window_pos.h>

#include <cstring>

using namespace platform::user;

namespace {

// Style changes go through WM_STYLECHANGING, which may alter the new value.
LONG_PTR ChangeStyle(HWND hwnd, int index, DWORD value) {
  Window* w = WindowOf(hwnd);
  if (!w) return 0;
  DWORD& field = index == GWL_STYLE ? w->style : w->ex_style;
  STYLESTRUCT change{field, value};
  SendMessageA(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
  // The WM_STYLECHANGING handler may destroy the window or set the style itself, so both the
  // record and the old value are read afresh before storing.
  if (!(w = Windows().get(hwnd))) return 0;
  DWORD& target = index == GWL_STYLE ? w->style : w->ex_style;
  const DWORD old = target;
  change.styleOld = old;
  // Only the bits change here; the client area is not worked out again until a SetWindowPos with a
  // new size or SWP_FRAMECHANGED.
  target = change.styleNew;
  SendMessageA(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
  return static_cast<LONG_PTR>(old);
}

// The value at index; with set, stores the new one. width is the caller's
// size (4 or 8 bytes) for extra bytes.
bool Access(HWND hwnd, int index, size_t width, LONG_PTR* value, const LONG_PTR* set) {
  Window* w = WindowOf(hwnd);
  if (!w) return false;
  if (index >= 0) {
    // The whole value must fit in the extra bytes. With 8 of them, index 4 and width 4 ends at 8
    // and passes, while index 4 and width 8 ends at 12 and fails.
    if (static_cast<size_t>(index) + width > w->extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return false;
    }
    LONG_PTR old = 0;
    std::memcpy(&old, w->extra.data() + index, width);
    // Restores the sign of a 4-byte value: the bytes of -1 are copied into a zeroed 8-byte
    // variable as 0xFFFFFFFF, and the cast makes that -1 again.
    if (width == sizeof(LONG)) old = static_cast<LONG>(old);
    *value = old;
    if (set) std::memcpy(w->extra.data() + index, set, width);
    return true;
  }
  switch (index) {
    case GWLP_WNDPROC:
      *value = reinterpret_cast<LONG_PTR>(w->proc);
      if (set) w->proc = reinterpret_cast<WNDPROC>(*set);
      return true;
    case GWLP_HINSTANCE:
      *value = static_cast<LONG_PTR>(w->instance);
      if (set) w->instance = static_cast<HINSTANCE>(*set);
      return true;
    case GWLP_HWNDPARENT:
      *value = static_cast<LONG_PTR>((w->style & WS_CHILD) ? w->parent : w->owner);
      if (set && !(w->style & WS_CHILD)) w->owner = static_cast<HWND>(*set);
      return true;
    case GWLP_ID:
      *value = w->id;
      if (set) w->id = *set;
      return true;
    case GWLP_USERDATA:
      *value = w->user_data;
      if (set) w->user_data = *set;
      return true;
    case GWL_STYLE:
    case GWL_EXSTYLE:
      *value = static_cast<LONG_PTR>(static_cast<LONG>(index == GWL_STYLE ? w->style : w->ex_style));
      // Replaces the value read above, as a handler may have changed the style meanwhile; it is 0
      // when the window died during WM_STYLECHANGING.
      if (set) *value = static_cast<LONG>(ChangeStyle(hwnd, index, static_cast<DWORD>(*set)));
      return true;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return false;
}

// These indexes hold a pointer or handle, which a LONG could cut short, so the LONG functions
// refuse them with ERROR_INVALID_INDEX.
bool PointerSized(int index) {
  return index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT;
}

}  // namespace

extern "C" {

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
  LONG_PTR value = 0;
  return Access(hwnd, index, sizeof(LONG_PTR), &value, nullptr) ? value : 0;
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR newValue) {
  LONG_PTR value = 0;
  // A returned 0 may be the old value or a failure. Clearing the error first lets the caller tell
  // them apart with GetLastError.
  SetLastError(0);
  return Access(hwnd, index, sizeof(LONG_PTR), &value, &newValue) ? value : 0;
}

LONG GetWindowLongA(HWND hwnd, int index) {
  if (PointerSized(index)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  LONG_PTR value = 0;
  return Access(hwnd, index, sizeof(LONG), &value, nullptr) ? static_cast<LONG>(value) : 0;
}

LONG SetWindowLongA(HWND hwnd, int index, LONG newValue) {
  if (PointerSized(index)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  LONG_PTR value = 0;
  // Widening keeps the sign, so -1 stored as user data also reads as -1 through GetWindowLongPtrA.
  const LONG_PTR wide = newValue;
  SetLastError(0);
  return Access(hwnd, index, sizeof(LONG), &value, &wide) ? static_cast<LONG>(value) : 0;
}

WORD GetWindowWord(HWND hwnd, int index) {
  // Negative indexes name fields and give their low 16 bits. The others read exactly two extra
  // bytes, so index 0 works even when the window has just two.
  if (index < 0) return static_cast<WORD>(GetWindowLongA(hwnd, index));
  LONG_PTR value = 0;
  return Access(hwnd, index, sizeof(WORD), &value, nullptr) ? static_cast<WORD>(value) : 0;
}

WORD SetWindowWord(HWND hwnd, int index, WORD newValue) {
  if (index < 0) return static_cast<WORD>(SetWindowLongA(hwnd, index, newValue));
  LONG_PTR value = 0;
  const LONG_PTR wide = newValue;
  return Access(hwnd, index, sizeof(WORD), &value, &wide) ? static_cast<WORD>(value) : 0;
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  if (!WindowOf(hwnd)) return FALSE;
  // Null text is sent as an empty string, so the handler is not handed a null pointer from here.
  return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowTextA(HWND hwnd, LPSTR text, int maxCount) {
  if (!text || maxCount <= 0) return 0;
  // Ends the string before anything can fail, so the caller finds an empty text even for a bad
  // window handle.
  text[0] = 0;
  if (!WindowOf(hwnd)) return 0;
  return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthA(HWND hwnd) {
  if (!WindowOf(hwnd)) return 0;
  return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

}  // extern "C"
