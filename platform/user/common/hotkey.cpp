// The hot-key control: a key pressed in it, with the modifiers held, becomes
// its value (a combination the rules refuse takes the rules' modifiers
// instead); a modifier alone shows while it is held; Backspace, Delete or
// Space alone clear it. Each change is told to the parent with EN_CHANGE.
#include <platform/user/hotkey.h>

#include <platform/user/draw_utils.h>

#include <string>

#include "notify.h"
#include "user/system_classes.h"

namespace platform::user::common {

namespace {

// Turns key messages into a key with modifiers, keeps the pair per window and paints it as text.
// KeyDown reads the modifiers, applies the refusal rule and hands the result to Set, the one place
// that sends EN_CHANGE; HKM_SETHOTKEY writes the state directly and tells nobody. A key of 0 means
// that no hot key is set, and Shown then displays the modifiers currently held.
struct HotKeyState {
  BYTE key = 0;
  BYTE modifiers = 0;
  BYTE held = 0;  // modifiers down while no key is
  // A set of HKCOMB_ bits, tested in KeyDown, whereas `instead` below holds HOTKEYF_ flags. The
  // two encodings are not interchangeable.
  WORD refused = 0;
  BYTE instead = 0;
  HFONT font = 0;
};

StateStore<HotKeyState>& States() {
  thread_local StateStore<HotKeyState> store;
  return store;
}

BYTE HeldModifiers() {
  BYTE modifiers = 0;
  // GetKeyState sets the high bit of a SHORT for a key that is down, hence the test for a negative
  // value.
  if (GetKeyState(VK_SHIFT) < 0) modifiers |= HOTKEYF_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) modifiers |= HOTKEYF_CONTROL;
  if (GetKeyState(VK_MENU) < 0) modifiers |= HOTKEYF_ALT;
  return modifiers;
}

// The HKCOMB_ bit of a modifier set.
WORD CombinationOf(BYTE modifiers) {
  // The mask removes other flags such as HOTKEYF_EXT, which would otherwise send a plain
  // combination to the default case.
  switch (modifiers & (HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT)) {
    case 0: return HKCOMB_NONE;
    case HOTKEYF_SHIFT: return HKCOMB_S;
    case HOTKEYF_CONTROL: return HKCOMB_C;
    case HOTKEYF_ALT: return HKCOMB_A;
    case HOTKEYF_SHIFT | HOTKEYF_CONTROL: return HKCOMB_SC;
    case HOTKEYF_SHIFT | HOTKEYF_ALT: return HKCOMB_SA;
    case HOTKEYF_CONTROL | HOTKEYF_ALT: return HKCOMB_CA;
    default: return HKCOMB_SCA;
  }
}

std::string KeyName(BYTE key) {
  // Digit and letter key codes equal their ASCII characters, so the code itself is the name.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  // Covers F1 to F24; VK_F1 + 4 gives "F5".
  if (key >= VK_F1 && key <= VK_F1 + 23) return "F" + std::to_string(key - VK_F1 + 1);
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return "Num " + std::to_string(key - VK_NUMPAD0);
  switch (key) {
    case VK_CANCEL: return "Break";
    case VK_BACK: return "Backspace";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_PAUSE: return "Pause";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "Page Up";
    case VK_NEXT: return "Page Down";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Insert";
    case VK_DELETE: return "Delete";
    default: return "Key " + std::to_string(key);
  }
}

// Ctrl and Shift with A read "Ctrl + Shift + A". With only Ctrl held the text is "Ctrl + ", its
// trailing plus waiting for a key.
std::string Shown(const HotKeyState& s) {
  const BYTE modifiers = s.key != 0 ? s.modifiers : s.held;
  std::string text;
  if (modifiers & HOTKEYF_CONTROL) text += "Ctrl + ";
  if (modifiers & HOTKEYF_SHIFT) text += "Shift + ";
  if (modifiers & HOTKEYF_ALT) text += "Alt + ";
  if (s.key != 0) return text + KeyName(s.key);
  return text.empty() ? "None" : text;
}

void Set(HWND hwnd, HotKeyState& s, BYTE key, BYTE modifiers) {
  // Compared before the fields are overwritten. A key held down repeats WM_KEYDOWN with the same
  // value, so the parent is told once.
  const bool changed = s.key != key || s.modifiers != modifiers;
  s.key = key;
  s.modifiers = key != 0 ? modifiers : 0;
  s.held = 0;
  InvalidateRect(hwnd, nullptr, TRUE);
  if (changed) controls::NotifyParent(hwnd, EN_CHANGE);
}

void Paint(HWND hwnd, const HotKeyState& s, WPARAM given) {
  PaintScope paint(hwnd, given);
  const HDC hdc = paint.get();
  RECT r;
  GetClientRect(hwnd, &r);
  const HBRUSH back = CreateSolidBrush(GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOW : COLOR_3DFACE));
  FillRect(hdc, &r, back);
  DeleteObject(back);
  SelectGuard font(hdc, controls::ControlFont(s.font));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  const std::string text = Shown(s);
  RECT inside = r;
  InflateRect(&inside, -2, 0);
  DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &inside, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void KeyDown(HWND hwnd, HotKeyState& s, UINT key) {
  const BYTE modifiers = HeldModifiers();
  if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) {
    // With a value set, `key` is nonzero and `held` is 0, so pressing just a modifier leaves that
    // value in place.
    if (s.key == 0 || s.held != 0) {
      s.key = 0;
      s.held = modifiers;
      InvalidateRect(hwnd, nullptr, TRUE);
    }
    return;
  }
  // These keys clear the value only without modifiers; Ctrl with Delete is an ordinary
  // combination.
  if (modifiers == 0 && (key == VK_BACK || key == VK_DELETE || key == VK_SPACE)) {
    Set(hwnd, s, 0, 0);
    return;
  }
  BYTE used = modifiers;
  // The replacement takes the place of the held modifiers and is not added to them. If HKCOMB_NONE
  // is refused and `instead` is Ctrl with Alt, K alone becomes Ctrl + Alt + K.
  if (s.refused & CombinationOf(modifiers)) used = s.instead;
  Set(hwnd, s, static_cast<BYTE>(key), used);
}

std::optional<LRESULT> Handle(HWND hwnd, HotKeyState& s, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    // Tab is not asked for, so in a dialog it still moves the focus.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_KEYDOWN:
    // Keys pressed with Alt arrive as WM_SYSKEYDOWN and have to be taken here too, or combinations
    // with Alt could not be entered.
    case WM_SYSKEYDOWN: KeyDown(hwnd, s, static_cast<UINT>(wParam)); return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (s.key == 0 && s.held != 0) {
        // Read again because one of several modifiers may still be down: releasing Shift from Ctrl
        // with Shift leaves Ctrl shown, and releasing the last one shows "None".
        s.held = HeldModifiers();
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_CHAR:
    // The key was already taken from its key-down message, so the character that follows is
    // swallowed.
    case WM_SYSCHAR: return 0;
    case WM_LBUTTONDOWN: SetFocus(hwnd); return 0;
    case WM_SETFOCUS:
    // Asks for a repaint but reports the message as unhandled, so it is not consumed here.
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); return std::nullopt;
  }
  return std::nullopt;
}

std::optional<LRESULT> Messages(HWND hwnd, HotKeyState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case HKM_SETHOTKEY:
      // The low byte is the key and the high byte the modifiers: 0x0241 is Ctrl with A.
      s.key = LOBYTE(LOWORD(wParam));
      s.modifiers = s.key != 0 ? HIBYTE(LOWORD(wParam)) : 0;
      s.held = 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case HKM_GETHOTKEY: return MAKEWORD(s.key, s.modifiers);
    case HKM_SETRULES:
      // The rules apply to keys pressed from now on; the current value and those given by
      // HKM_SETHOTKEY are not checked against them.
      s.refused = LOWORD(wParam);
      s.instead = static_cast<BYTE>(LOWORD(lParam));
      return 0;
  }
  return std::nullopt;
}

const SystemClassRegistrar registrar(ControlClass(HOTKEY_CLASSA, CS_HREDRAW | CS_VREDRAW,
                                                  StateWindowProc<HotKeyState, States, Handle, Paint, Messages,
                                                                  HKM_SETHOTKEY, HKM_SETRULES>,
                                                  IDC_IBEAM));

}  // namespace

}  // namespace platform::user::common
