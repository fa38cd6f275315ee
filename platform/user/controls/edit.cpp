// The "Edit" window class: typing, keys, the mouse, the clipboard and the
// EM_* messages over the text model.
#include "control_common.h"
#include "edit_control.h"
#include "user/system_classes.h"

#include <platform/memory.h>

#include <algorithm>
#include <cstring>

namespace platform::user::controls {

namespace {

StateStore<EditState>& States() {
  thread_local StateStore<EditState> states;
  return states;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

void SetStyleBit(HWND hwnd, DWORD bit, bool on) {
  const DWORD style = StyleOf(hwnd);
  const DWORD wanted = on ? (style | bit) : (style & ~bit);
  if (wanted != style) SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
}

// ES_UPPERCASE and ES_LOWERCASE apply to all text that comes in.
std::string Cased(HWND hwnd, std::string text) {
  const DWORD style = StyleOf(hwnd);
  const auto length = static_cast<DWORD>(text.size());
  if (style & ES_UPPERCASE) CharUpperBuffA(text.data(), length);
  else if (style & ES_LOWERCASE) CharLowerBuffA(text.data(), length);
  return text;
}

void Refresh(HWND hwnd, EditState& state) {
  ScrollToCaret(hwnd, state);
  InvalidateRect(hwnd, nullptr, TRUE);
  PlaceCaret(hwnd, state);
}

// The parent hears of a change before and after it shows.
void Changed(HWND hwnd, EditState& state) {
  NotifyParent(hwnd, EN_UPDATE);
  if (!States().find(hwnd)) return;
  Refresh(hwnd, state);
  NotifyParent(hwnd, EN_CHANGE);
}

// Without ES_AUTOHSCROLL a single line takes no more than fits.
bool Overflows(HWND hwnd, const EditState& state) {
  const DWORD style = StyleOf(hwnd);
  if (style & (ES_MULTILINE | ES_AUTOHSCROLL)) return false;
  const RECT format = FormatRect(hwnd, state);
  return LineWidth(hwnd, state, 0) > format.right - format.left;
}

// Text the user enters: typed, pasted.
void UserInsert(HWND hwnd, EditState& state, const std::string& text, bool typing) {
  if (StyleOf(hwnd) & ES_READONLY) {
    MessageBeep(0);
    return;
  }
  const EditText before = state.text;
  const EditText::Change change = state.text.Replace(Cased(hwnd, text), state.limit, typing);
  if (change.changed && Overflows(hwnd, state)) {
    state.text = before;
    NotifyParent(hwnd, EN_MAXTEXT);
    return;
  }
  if (change.truncated) NotifyParent(hwnd, EN_MAXTEXT);
  if (!change.changed) return;
  state.modified = true;
  Changed(hwnd, state);
}

void UserDelete(HWND hwnd, EditState& state, bool forward) {
  if (StyleOf(hwnd) & ES_READONLY) {
    MessageBeep(0);
    return;
  }
  if (!(forward ? state.text.DeleteForward() : state.text.DeleteBack())) return;
  state.modified = true;
  Changed(hwnd, state);
}

bool Copy(HWND hwnd, const EditState& state) {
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

void Paste(HWND hwnd, EditState& state) {
  std::string text = ClipboardText(hwnd);
  const DWORD style = StyleOf(hwnd);
  if (!(style & ES_MULTILINE)) text.resize(std::min(text.size(), text.find_first_of("\r\n")));
  if (text.empty()) return;
  // A number-only field takes no letters by the clipboard either.
  if ((style & ES_NUMBER) && !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    MessageBeep(0);
    return;
  }
  UserInsert(hwnd, state, text, false);
}

void MoveTo(HWND hwnd, EditState& state, size_t position, bool extend) {
  state.text.MoveCaret(position, extend);
  Refresh(hwnd, state);
}

// Up and Down in a multi-line edit keep the caret's x.
size_t LineStep(HWND hwnd, const EditState& state, long lines) {
  POINT at = PositionToPoint(hwnd, state, state.text.caret());
  at.y += static_cast<int>(lines) * LineHeight(hwnd, state);
  return PointToPosition(hwnd, state, at);
}

void KeyDown(HWND hwnd, EditState& state, WPARAM key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool multiline = (StyleOf(hwnd) & ES_MULTILINE) != 0;
  const EditText& text = state.text;
  const size_t caret = text.caret();
  const size_t line = multiline ? text.LineFromChar(caret) : 0;
  const long page = static_cast<long>(VisibleLines(hwnd, state));
  switch (key) {
    case VK_LEFT: MoveTo(hwnd, state, ctrl ? text.WordLeft(caret) : text.Previous(caret), shift); break;
    case VK_RIGHT: MoveTo(hwnd, state, ctrl ? text.WordRight(caret) : text.Next(caret), shift); break;
    case VK_UP:
      MoveTo(hwnd, state, multiline ? LineStep(hwnd, state, -1) : text.Previous(caret), shift);
      break;
    case VK_DOWN: MoveTo(hwnd, state, multiline ? LineStep(hwnd, state, 1) : text.Next(caret), shift); break;
    case VK_PRIOR:
      if (multiline) MoveTo(hwnd, state, LineStep(hwnd, state, -page), shift);
      break;
    case VK_NEXT:
      if (multiline) MoveTo(hwnd, state, LineStep(hwnd, state, page), shift);
      break;
    case VK_HOME: MoveTo(hwnd, state, multiline && !ctrl ? text.LineIndex(line) : 0, shift); break;
    case VK_END:
      MoveTo(hwnd, state, multiline && !ctrl ? text.LineIndex(line) + text.LineLength(line) : text.size(), shift);
      break;
    case VK_DELETE:
      if (shift) SendMessageA(hwnd, WM_CUT, 0, 0);
      else UserDelete(hwnd, state, true);
      break;
    case VK_INSERT:
      if (shift) SendMessageA(hwnd, WM_PASTE, 0, 0);
      else if (ctrl) SendMessageA(hwnd, WM_COPY, 0, 0);
      break;
  }
}

void Char(HWND hwnd, EditState& state, BYTE ch) {
  if (state.pending_lead) {
    const char pair[2] = {static_cast<char>(state.pending_lead), static_cast<char>(ch)};
    state.pending_lead = 0;
    UserInsert(hwnd, state, std::string(pair, 2), true);
    return;
  }
  const DWORD style = StyleOf(hwnd);
  const bool multiline = (style & ES_MULTILINE) != 0;
  switch (ch) {
    case VK_BACK: UserDelete(hwnd, state, false); return;
    case 3: SendMessageA(hwnd, WM_COPY, 0, 0); return;
    case 22: SendMessageA(hwnd, WM_PASTE, 0, 0); return;
    case 24: SendMessageA(hwnd, WM_CUT, 0, 0); return;
    case 26: SendMessageA(hwnd, WM_UNDO, 0, 0); return;
    case '\r':
    case '\n':
      if (multiline) UserInsert(hwnd, state, "\r\n", false);
      return;
    case '\t':
      if (multiline) UserInsert(hwnd, state, "\t", true);
      return;
  }
  if (ch < ' ') return;
  if ((style & ES_NUMBER) && (ch < '0' || ch > '9')) {
    MessageBeep(0);
    return;
  }
  if (IsDBCSLeadByteEx(GetACP(), ch)) {
    state.pending_lead = ch;
    return;
  }
  UserInsert(hwnd, state, std::string(1, static_cast<char>(ch)), true);
}

LRESULT DialogCode(HWND hwnd, LPARAM lParam) {
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  const DWORD style = StyleOf(hwnd);
  if (!(style & ES_MULTILINE)) return code;
  code |= DLGC_WANTALLKEYS;
  // Tab, Escape and (without ES_WANTRETURN) Enter still belong to the dialog.
  if (const auto* msg = reinterpret_cast<const MSG*>(lParam); msg && msg->message == WM_KEYDOWN) {
    const WPARAM key = msg->wParam;
    if (key == VK_TAB || key == VK_ESCAPE || (key == VK_RETURN && !(style & ES_WANTRETURN)))
      code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
  }
  return code;
}

LRESULT GetText(const EditState& state, WPARAM size, LPSTR out) {
  if (!out || size == 0) return 0;
  const size_t room = std::min<size_t>(size - 1, state.text.size());
  const size_t count = state.text.Align(room);
  std::memcpy(out, state.text.text().data(), count);
  out[count] = '\0';
  return static_cast<LRESULT>(count);
}

void SetText(HWND hwnd, EditState& state, LPCSTR text) {
  state.text.SetText(Cased(hwnd, text ? text : ""));
  state.modified = false;
  state.scroll_x = 0;
  state.first_line = 0;
  Changed(hwnd, state);
}

LRESULT GetLine(HWND hwnd, const EditState& state, WPARAM line, LPARAM buffer) {
  auto* out = reinterpret_cast<char*>(buffer);
  if (!out) return 0;
  WORD room = 0;
  std::memcpy(&room, out, sizeof room);
  const bool multiline = (StyleOf(hwnd) & ES_MULTILINE) != 0;
  if (multiline && line >= state.text.LineCount()) return 0;
  const size_t start = multiline ? state.text.LineIndex(line) : 0;
  const size_t length = multiline ? state.text.LineLength(line) : state.text.size();
  const size_t count = std::min<size_t>(room, length);
  std::memcpy(out, state.text.text().data() + start, count);
  return static_cast<LRESULT>(count);
}

LRESULT LineMessage(HWND hwnd, const EditState& state, UINT message, WPARAM wParam) {
  const bool multiline = (StyleOf(hwnd) & ES_MULTILINE) != 0;
  const EditText& text = state.text;
  const auto index = static_cast<long>(static_cast<int>(wParam));
  switch (message) {
    case EM_GETLINECOUNT: return multiline ? static_cast<LRESULT>(text.LineCount()) : 1;
    case EM_LINEINDEX: {
      if (!multiline) return 0;
      const size_t line = index < 0 ? text.LineFromChar(text.caret()) : static_cast<size_t>(index);
      return line < text.LineCount() ? static_cast<LRESULT>(text.LineIndex(line)) : -1;
    }
    case EM_LINELENGTH: {
      if (!multiline) return static_cast<LRESULT>(text.size());
      const size_t position = index < 0 ? text.selection_start() : static_cast<size_t>(index);
      return static_cast<LRESULT>(text.LineLength(text.LineFromChar(position)));
    }
    case EM_LINEFROMCHAR: {
      if (!multiline) return 0;
      const size_t position = index < 0 ? text.selection_start() : static_cast<size_t>(index);
      return static_cast<LRESULT>(text.LineFromChar(position));
    }
  }
  return 0;
}

LRESULT Scroll(HWND hwnd, EditState& state, long lines) {
  if (!(StyleOf(hwnd) & ES_MULTILINE)) return FALSE;
  const long last = static_cast<long>(state.text.LineCount()) - 1;
  const long first = std::clamp(static_cast<long>(state.first_line) + lines, 0L, std::max(0L, last));
  const long moved = first - static_cast<long>(state.first_line);
  state.first_line = static_cast<size_t>(first);
  InvalidateRect(hwnd, nullptr, TRUE);
  PlaceCaret(hwnd, state);
  return moved;
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    EditState& created = States().create(hwnd);
    if (const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam)) {
      if ((create->style & ES_PASSWORD) && !(create->style & ES_MULTILINE)) created.password = '*';
      if (create->lpszName && !IS_INTRESOURCE(create->lpszName)) created.text.SetText(create->lpszName);
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  EditState* state = States().find(hwnd);
  if (!state) return DefWindowProcA(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      States().erase(hwnd);
      return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_CREATE:
      state->text.SetText(Cased(hwnd, state->text.text()));
      return 0;
    case WM_GETDLGCODE: return DialogCode(hwnd, lParam);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintScope paint(hwnd, message == WM_PRINTCLIENT ? wParam : 0);
      PaintEdit(hwnd, paint.get(), *state);
      return 0;
    }
    case WM_SETTEXT:
      SetText(hwnd, *state, reinterpret_cast<LPCSTR>(lParam));
      return TRUE;
    case WM_GETTEXT: return GetText(*state, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(state->text.size());
    case WM_SETFONT:
      state->font = static_cast<HFONT>(wParam);
      if (state->focused) {
        CreateCaret(hwnd, 0, 1, LineHeight(hwnd, *state));
        ShowCaret(hwnd);
      }
      ScrollToCaret(hwnd, *state);
      PlaceCaret(hwnd, *state);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return static_cast<LRESULT>(state->font);
    case WM_SIZE:
    case WM_ENABLE:
      Refresh(hwnd, *state);
      return 0;
    case WM_SETFOCUS:
      state->focused = true;
      CreateCaret(hwnd, 0, 1, LineHeight(hwnd, *state));
      PlaceCaret(hwnd, *state);
      ShowCaret(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      state->focused = false;
      state->pending_lead = 0;
      if (state->tracking && GetCapture() == hwnd) ReleaseCapture();
      DestroyCaret();
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_CHAR:
      Char(hwnd, *state, static_cast<BYTE>(wParam));
      return 0;
    case WM_KEYDOWN:
      KeyDown(hwnd, *state, wParam);
      return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if (!(state = States().find(hwnd))) return 0;
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      MoveTo(hwnd, *state, PointToPosition(hwnd, *state, at), (wParam & MK_SHIFT) != 0);
      SetCapture(hwnd);
      state->tracking = true;
      return 0;
    }
    case WM_MOUSEMOVE:
      if (state->tracking) {
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        MoveTo(hwnd, *state, PointToPosition(hwnd, *state, at), true);
      }
      return 0;
    case WM_LBUTTONUP:
      if (state->tracking) {
        state->tracking = false;
        ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      state->tracking = false;
      return 0;
    case WM_LBUTTONDBLCLK: {
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const auto word = state->text.WordAt(PointToPosition(hwnd, *state, at));
      state->text.SetSelection(static_cast<long>(word.first), static_cast<long>(word.second));
      Refresh(hwnd, *state);
      return 0;
    }
    case WM_COPY:
      Copy(hwnd, *state);
      return 0;
    case WM_CUT:
      if (!(StyleOf(hwnd) & ES_READONLY) && Copy(hwnd, *state)) UserDelete(hwnd, *state, true);
      return 0;
    case WM_CLEAR:
      if (state->text.has_selection()) UserDelete(hwnd, *state, true);
      return 0;
    case WM_PASTE:
      Paste(hwnd, *state);
      return 0;
    case WM_UNDO:
    case EM_UNDO:
      if (!state->text.Undo()) return FALSE;
      state->modified = true;
      Changed(hwnd, *state);
      return TRUE;
    case EM_CANUNDO: return state->text.CanUndo();
    case EM_EMPTYUNDOBUFFER:
      state->text.EmptyUndo();
      return 0;
    case EM_GETSEL: {
      const auto start = static_cast<DWORD>(state->text.selection_start());
      const auto end = static_cast<DWORD>(state->text.selection_end());
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
      return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF))));
    }
    case EM_SETSEL:
      state->text.SetSelection(static_cast<int>(wParam), static_cast<int>(lParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      PlaceCaret(hwnd, *state);
      return 0;
    case EM_REPLACESEL: {
      const auto* text = reinterpret_cast<LPCSTR>(lParam);
      const EditText::Change change = state->text.Replace(Cased(hwnd, text ? text : ""), state->limit);
      if (!wParam) state->text.EmptyUndo();
      if (change.truncated) NotifyParent(hwnd, EN_MAXTEXT);
      if (!change.changed || !States().find(hwnd)) return 0;
      state->modified = true;
      Changed(hwnd, *state);
      return 0;
    }
    case EM_GETMODIFY: return state->modified;
    case EM_SETMODIFY:
      state->modified = wParam != 0;
      return 0;
    case EM_LIMITTEXT:
      state->limit = wParam ? std::min<size_t>(wParam, kMaxEditLimit) : kMaxEditLimit;
      return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(state->limit);
    case EM_SETPASSWORDCHAR:
      if (StyleOf(hwnd) & ES_MULTILINE) return 0;
      state->password = static_cast<char>(wParam);
      SetStyleBit(hwnd, ES_PASSWORD, state->password != 0);
      Refresh(hwnd, *state);
      return 0;
    case EM_GETPASSWORDCHAR: return static_cast<BYTE>(state->password);
    case EM_SETREADONLY:
      SetStyleBit(hwnd, ES_READONLY, wParam != 0);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINELENGTH:
    case EM_LINEFROMCHAR: return LineMessage(hwnd, *state, message, wParam);
    case EM_GETLINE: return GetLine(hwnd, *state, wParam, lParam);
    case EM_GETFIRSTVISIBLELINE: return static_cast<LRESULT>(state->first_line);
    case EM_LINESCROLL:
      if (!(StyleOf(hwnd) & ES_MULTILINE)) return FALSE;
      Scroll(hwnd, *state, static_cast<long>(lParam));
      return TRUE;
    case EM_SCROLL: {
      const long page = static_cast<long>(VisibleLines(hwnd, *state));
      const long lines[] = {-1, 1, -page, page};
      if (wParam > 3) return FALSE;
      const LRESULT moved = Scroll(hwnd, *state, lines[wParam]);
      return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(static_cast<WORD>(moved), TRUE)));
    }
    case EM_SCROLLCARET:
      Refresh(hwnd, *state);
      return TRUE;
    case EM_SETMARGINS:
      if (wParam == EC_USEFONTINFO) {
        state->left_margin = state->right_margin = 1;
      } else {
        if (wParam & EC_LEFTMARGIN) state->left_margin = LOWORD(lParam);
        if (wParam & EC_RIGHTMARGIN) state->right_margin = HIWORD(lParam);
      }
      Refresh(hwnd, *state);
      return 0;
    case EM_GETMARGINS:
      return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(state->left_margin, state->right_margin)));
    case EM_GETRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = FormatRect(hwnd, *state);
      return 0;
    case EM_POSFROMCHAR: {
      if (wParam > state->text.size()) return -1;
      const POINT at = PositionToPoint(hwnd, *state, wParam);
      return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(at.x, at.y)));
    }
    case EM_CHARFROMPOS: {
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const size_t position = PointToPosition(hwnd, *state, at);
      const size_t line = (StyleOf(hwnd) & ES_MULTILINE) ? state->text.LineFromChar(position) : 0;
      return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(position, line)));
    }
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

const SystemClassRegistrar registrar([] {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = EditProc;
  wc.hCursor = LoadCursorA(0, IDC_IBEAM);
  wc.lpszClassName = WC_EDIT;
  return wc;
}());

}  // namespace

}  // namespace platform::user::controls
