// The dialog item helpers: text, numbers and check states by control id.
#include <platform/core.h>
#include <platform/user.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

// Reaches the controls of a dialog by id: a helper finds the window, then sends it a message or
// moves its text, and answers 0 or FALSE when there is no such control. CheckRadioButton instead
// walks the dialog's direct children over a range of ids. Integers travel as text, formatted by
// SetDlgItemInt and read back by GetDlgItemInt through ParseNumber. Nothing is kept between calls.
bool Blank(char c) { return c == ' ' || c == '\t'; }

// The number a control's text holds: blanks around it, an optional sign,
// digits. False for anything else and for values out of range.
bool ParseNumber(const std::string& text, bool is_signed, UINT& value) {
  size_t at = 0;
  while (at < text.size() && Blank(text[at])) ++at;
  size_t end = text.size();
  while (end > at && Blank(text[end - 1])) --end;
  const std::string body = text.substr(at, end - at);
  if (body.empty()) return false;
  const size_t digits_at = (body[0] == '-' || body[0] == '+') ? 1 : 0;
  if (digits_at == body.size()) return false;
  for (size_t i = digits_at; i < body.size(); ++i)
    if (body[i] < '0' || body[i] > '9') return false;
  // The sign is refused before the value is known, so even "-0" fails as unsigned.
  if (body[0] == '-' && !is_signed) return false;
  // strtoll reports overflow through errno but does not clear it on success, so an old ERANGE
  // would reject a good number.
  errno = 0;
  const long long parsed = std::strtoll(body.c_str(), nullptr, 10);
  if (errno == ERANGE) return false;
  if (is_signed ? (parsed < INT32_MIN || parsed > INT32_MAX) : (parsed < 0 || parsed > UINT32_MAX)) return false;
  // A negative number is stored as its bit pattern: -1 becomes 0xFFFFFFFF, and the caller casts it
  // back to int.
  value = static_cast<UINT>(parsed);
  return true;
}

}  // namespace

extern "C" {

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  const HWND control = GetDlgItem(dialog, id);
  return control ? SetWindowTextA(control, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int maxCount) {
  // Emptied first, so a missing control leaves an empty string and not the buffer's old content.
  if (text && maxCount > 0) text[0] = 0;
  const HWND control = GetDlgItem(dialog, id);
  return control ? static_cast<UINT>(GetWindowTextA(control, text, maxCount)) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // The longest text, "-2147483648", takes 12 bytes with its terminator.
  char text[16];
  if (isSigned)
    wsprintfA(text, "%d", static_cast<int>(value));
  else
    wsprintfA(text, "%u", value);
  return SetDlgItemTextA(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  // Set to FALSE up front for each early return; only this flag tells a real 0 from a failure.
  if (translated) *translated = FALSE;
  const HWND control = GetDlgItem(dialog, id);
  if (!control) return 0;
  // The extra byte is for the terminator, which GetWindowTextA counts in its limit but not in its
  // result; the resize then drops it.
  std::string text(static_cast<size_t>(GetWindowTextLengthA(control)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
  UINT value = 0;
  if (!ParseNumber(text, isSigned != FALSE, value)) return 0;
  if (translated) *translated = TRUE;
  return value;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND control = GetDlgItem(dialog, id);
  return control ? SendMessageA(control, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  const HWND control = GetDlgItem(dialog, id);
  if (!control) return FALSE;
  SendMessageA(control, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  if (!IsWindow(dialog)) return FALSE;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(child);
    if (id < first || id > last) continue;
    // With a range of 10 to 12 and check 11, 10 and 12 are cleared and 11 is set. A check outside
    // the range clears them all.
    SendMessageA(child, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

}  // extern "C"
