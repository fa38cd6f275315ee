// Dialog utilities: index walks with the table-filling callbacks, strings
// loaded and composed from resources, placeholder controls taken over.
#include <qndul50/dlgutils.h>

#include <platform/user.h>

#include <cstdarg>

namespace {

constexpr int kUnboundedCount = 40000000;

// Adds table entry `index` to a combo box or list box through its add and
// item-data messages.
int FillEntry(LONG_PTR* out, int index, int count, LONG_PTR context, LONG_PTR user, UINT add, UINT setData) {
  CString text;
  DWORD data = 0;
  const int found = bxGetTableString(0, index, count, reinterpret_cast<const bxStringTableEntry*>(user), &text, &data);
  if (found <= 0) return found;
  const HWND control = static_cast<HWND>(context);
  const LRESULT at = ::SendMessageA(control, add, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
  if (at < 0) return 0;  // refused: an error or no room
  ::SendMessageA(control, setData, static_cast<WPARAM>(at), static_cast<LPARAM>(data));
  if (out) *out = static_cast<LONG_PTR>(at);
  return 1;
}

}  // namespace

extern "C" {

BOOL bxForEachIndex(LONG_PTR context, bxIndexCallback callback, LONG_PTR user, int count) {
  if (!callback) return FALSE;
  const int limit = count < 0 ? kUnboundedCount : count;
  for (int i = 0; i < limit; ++i) {
    LONG_PTR out = 0;
    const int result = callback(&out, i, count, context, user);
    if (result < 0) return count < 0 ? TRUE : FALSE;
    if (result == 0) return TRUE;
  }
  return TRUE;
}

int CALLBACK bxFillControlCallback(LONG_PTR* out, int index, int count, LONG_PTR context, LONG_PTR user) {
  return FillEntry(out, index, count, context, user, CB_ADDSTRING, CB_SETITEMDATA);
}

int CALLBACK bxFillListCallback(LONG_PTR* out, int index, int count, LONG_PTR context, LONG_PTR user) {
  return FillEntry(out, index, count, context, user, LB_ADDSTRING, LB_SETITEMDATA);
}

int bxGetTableString(LONG_PTR, int index, int count, const bxStringTableEntry* table, CString* text,
                     DWORD* itemData) {
  if (!table || index < 0 || index >= count) return 0;
  CString loaded;
  if (!loaded.LoadString(table[index].stringId)) return -1;
  if (text) *text = loaded;
  if (itemData) *itemData = table[index].itemData;
  return 1;
}

BOOL bxLoadStrings(const UINT* ids, ...) {
  if (!ids) return FALSE;
  va_list args;
  va_start(args, ids);
  BOOL all = TRUE;
  for (; *ids; ++ids) {
    CString* text = va_arg(args, CString*);
    if (!text || !text->LoadString(*ids)) all = FALSE;
  }
  va_end(args);
  return all;
}

BOOL bxFormatResString(CString* out, LPCSTR format, ...) {
  if (!out) return FALSE;
  out->Empty();
  if (!format) return FALSE;
  va_list args;
  va_start(args, format);
  BOOL ok = TRUE;
  for (const char* c = format; *c && ok; ++c) {
    if (*c != '%') {
      *out += *c;
      continue;
    }
    switch (*++c) {
      case '%':
        *out += '%';
        break;
      case 's': {
        CString loaded;
        if (loaded.LoadString(va_arg(args, UINT)))
          *out += loaded;
        else
          ok = FALSE;
        break;
      }
      case 'z': {
        const char* text = va_arg(args, const char*);
        *out += text ? text : "";
        break;
      }
      default:
        ok = FALSE;
        break;
    }
  }
  va_end(args);
  return ok;
}

BOOL bxTakeControlRect(CWnd* window, UINT id, RECT* rect) {
  if (!window || !rect) return FALSE;
  const HWND control = ::GetDlgItem(window->m_hWnd, static_cast<int>(id));
  if (!control) return FALSE;
  ::GetWindowRect(control, rect);
  ::MapWindowPoints(0, window->m_hWnd, reinterpret_cast<POINT*>(rect), 2);
  ::DestroyWindow(control);
  return TRUE;
}

BOOL bxReplaceWithControl(CWnd* placeholder, CWnd* window) {
  if (!placeholder || !window || !placeholder->m_hWnd || !window->m_hWnd) return FALSE;
  const HWND parent = ::GetParent(placeholder->m_hWnd);
  if (parent && ::GetParent(window->m_hWnd) != parent) ::SetParent(window->m_hWnd, parent);
  RECT rect{};
  ::GetWindowRect(placeholder->m_hWnd, &rect);
  if (parent) ::MapWindowPoints(0, parent, reinterpret_cast<POINT*>(&rect), 2);
  ::SetWindowPos(window->m_hWnd, placeholder->m_hWnd, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOACTIVATE);
  placeholder->DestroyWindow();
  return TRUE;
}

LPCSTR bxDefaultTransitionName() { return "Venetian Blinds"; }

BOOL bxIsPathSeparator(char c) { return c == '\\'; }

BOOL bxStartsWithSeparator(LPCSTR text) { return text && text[0] == '\\'; }

}  // extern "C"
