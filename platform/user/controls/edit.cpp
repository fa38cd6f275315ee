// The "Edit" window class: typing, keys, the mouse, the clipboard and the
// EM_* messages over the text model.
#include "control_common.h"
#include "edit_control.h"
#include "user/system_classes.h"
#include "window_scroll_bars.h"

#include <algorithm>
#include <cstring>

namespace platform::user::controls {

namespace {

StateStore<EditState>& States() {
  thread_local StateStore<EditState> states;
  return states;
}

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

// Without ES_AUTOHSCROLL a single line takes no more than fits; without
// ES_AUTOVSCROLL a multi-line edit takes no more lines than it shows.
bool Overflows(HWND hwnd, const EditState& state) {
  const DWORD style = StyleOf(hwnd);
  if (style & ES_MULTILINE) {
    if (style & ES_AUTOVSCROLL) return false;
    return Layout(hwnd, state).lines.size() > VisibleLines(hwnd, state);
  }
  if (style & ES_AUTOHSCROLL) return false;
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

// The ends of the shown line the caret is on; End stays before the blank
// that ends a wrapped line, so the caret keeps to its line.
std::pair<size_t, size_t> CaretLine(HWND hwnd, const EditState& state) {
  const EditLine& line = Layout(hwnd, state).lines[LineOfPosition(hwnd, state, state.text.caret())];
  const size_t end = line.start + line.length;
  return {line.start, line.soft_break ? state.text.Previous(end) : end};
}

void KeyDown(HWND hwnd, EditState& state, WPARAM key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool multiline = (StyleOf(hwnd) & ES_MULTILINE) != 0;
  const EditText& text = state.text;
  const size_t caret = text.caret();
  const auto [line_start, line_end] = CaretLine(hwnd, state);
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
    case VK_HOME: MoveTo(hwnd, state, multiline && !ctrl ? line_start : 0, shift); break;
    case VK_END: MoveTo(hwnd, state, multiline && !ctrl ? line_end : text.size(), shift); break;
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

LRESULT GetText(HWND hwnd, const EditState& state, WPARAM size, LPSTR out) {
  if (!out || size == 0) return 0;
  const std::string text = TextForReading(hwnd, state);
  const size_t room = std::min<size_t>(size - 1, text.size());
  // Cut at a whole character.
  size_t count = 0;
  while (count < room) {
    const size_t step = IsDBCSLeadByteEx(GetACP(), static_cast<BYTE>(text[count])) ? 2 : 1;
    if (count + step > room) break;
    count += step;
  }
  std::memcpy(out, text.data(), count);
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

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    EditState& created = States().create(hwnd);
    if (const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam)) {
      if ((create->style & ES_PASSWORD) && !(create->style & ES_MULTILINE)) created.password = '*';
      if (create->lpszName && !IS_INTRESOURCE(create->lpszName)) created.text.SetText(create->lpszName);
      // A multi-line edit with a bar scrolls that way as the caret goes.
      if (create->style & ES_MULTILINE) {
        if (create->style & WS_VSCROLL) SetStyleBit(hwnd, ES_AUTOVSCROLL, true);
        if (create->style & WS_HSCROLL) SetStyleBit(hwnd, ES_AUTOHSCROLL, true);
      }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  EditState* state = States().find(hwnd);
  if (!state) return DefWindowProcA(hwnd, message, wParam, lParam);
  if (WindowScrollBarMouse(hwnd, message, wParam, lParam)) return 0;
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
    case WM_GETTEXT: return GetText(hwnd, *state, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(TextForReading(hwnd, *state).size());
    case WM_VSCROLL:
    case WM_HSCROLL:
      ScrollBarRequest(hwnd, *state, message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      if (!(StyleOf(hwnd) & ES_MULTILINE)) break;
      NotifyParent(hwnd, EN_VSCROLL);
      if ((state = States().find(hwnd))) ScrollEdit(hwnd, *state, -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3, 0);
      return 0;
    case WM_SETFONT:
      state->font = static_cast<HFONT>(wParam);
      state->line_height.reset();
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
      CopySelection(hwnd, *state);
      return 0;
    case WM_CUT:
      if (!(StyleOf(hwnd) & ES_READONLY) && CopySelection(hwnd, *state)) UserDelete(hwnd, *state, true);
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
    case EM_LINEFROMCHAR:
    case EM_GETLINE: return EditLineMessage(hwnd, *state, message, wParam, lParam);
    case EM_GETFIRSTVISIBLELINE: return static_cast<LRESULT>(state->first_line);
    case EM_LINESCROLL:
      if (!(StyleOf(hwnd) & ES_MULTILINE)) return FALSE;
      ScrollEdit(hwnd, *state, static_cast<long>(lParam),
                 static_cast<int>(static_cast<INT_PTR>(wParam)) * AverageCharWidth(hwnd, *state));
      return TRUE;
    case EM_SCROLL: {
      if (!(StyleOf(hwnd) & ES_MULTILINE) || wParam > SB_PAGEDOWN) return FALSE;
      const long page = static_cast<long>(VisibleLines(hwnd, *state));
      const long lines[] = {-1, 1, -page, page};
      const LRESULT moved = ScrollEdit(hwnd, *state, lines[wParam], 0);
      return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(static_cast<WORD>(moved), TRUE)));
    }
    case EM_SETTABSTOPS: {
      const auto* stops = reinterpret_cast<const int*>(lParam);
      if (!(StyleOf(hwnd) & ES_MULTILINE) || (wParam && !stops)) return FALSE;
      state->tab_stops.assign(stops, stops + wParam);
      Refresh(hwnd, *state);
      return TRUE;
    }
    case EM_FMTLINES:
      if (!(StyleOf(hwnd) & ES_MULTILINE)) return FALSE;
      state->format_lines = wParam != 0;
      return wParam != 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
      if (!(StyleOf(hwnd) & ES_MULTILINE)) return 0;
      if (const auto* rect = reinterpret_cast<const RECT*>(lParam)) state->format_rect = *rect;
      else state->format_rect.reset();
      ScrollToCaret(hwnd, *state);
      PlaceCaret(hwnd, *state);
      if (message == EM_SETRECT) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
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
      const size_t line = LineOfPosition(hwnd, *state, position);
      return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(position, line)));
    }
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

const SystemClassRegistrar registrar(ControlClass(WC_EDIT, CS_DBLCLKS, EditProc, IDC_IBEAM));

}  // namespace

}  // namespace platform::user::controls
