// The in-place edit window of a text: a child of the host's window that
// draws the text, takes keys and characters, reports to the host through
// its notice message, and copies and pastes through the clipboard as OEM text and
// the engine's own stored form.
#include "errors/message_box.h"
#include "library/module_table.h"
#include "resources/engine_ids.h"
#include "text/txview.h"

#include <platform/clipboard.h>
#include <platform/core.h>
#include <platform/memory.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace tx {
namespace {

constexpr char kEditClass[] = "TxEngineEditWindowV1.0";
constexpr char kClipboardClass[] = "TxEngClpWnd1.00";
constexpr WPARAM kUndoCommand = 0xE12B;

struct Windows {
  bool registered = false;
  HWND clipboard = 0;
};
Windows& State() {
  static Windows state;
  return state;
}

LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

bool RegisterClasses() {
  Windows& s = State();
  if (s.registered) return true;
  WNDCLASSA edit{};
  edit.style = CS_DBLCLKS;
  edit.lpfnWndProc = EditProc;
  edit.hCursor = LoadCursorA(0, IDC_IBEAM);
  edit.lpszClassName = kEditClass;
  WNDCLASSA clip{};
  clip.lpfnWndProc = DefWindowProcA;
  clip.lpszClassName = kClipboardClass;
  s.registered = RegisterClassA(&edit) != 0 && RegisterClassA(&clip) != 0;
  return s.registered;
}

HWND ClipboardWindow() {
  Windows& s = State();
  if (s.clipboard == 0 || !IsWindow(s.clipboard))
    s.clipboard = RegisterClasses() ? CreateWindowExA(0, kClipboardClass, "", 0, 0, 0, 0, 0, 0, 0, 0, nullptr) : 0;
  return s.clipboard;
}

// The engine's own clipboard format, under the name its string table gives.
UINT OwnFormat() {
  static const UINT format = RegisterClipboardFormatA(engString(ENG_IDS_TEXT_FORMAT).c_str());
  return format;
}

qxTextInstance* InstanceOf(HWND window) {
  return AsInstance(reinterpret_cast<void*>(GetWindowLongPtrA(window, GWLP_USERDATA)));
}

bool Down(int key) { return GetKeyState(key) < 0; }

void Redraw(qxTextInstance* t) {
  if (t->editWindow == 0) return;
  InvalidateRect(t->editWindow, nullptr, FALSE);
  PlaceCaretBar(t);
  txUpdateScrollBars(t);
}


void MoveCaret(qxTextInstance* t, LONG position, bool extend) {
  const txSelection to{std::clamp<LONG>(position, 1, t->End()), 0, 0};
  const LONG anchor = t->anchor;
  txSetSelection(t, &to);
  if (extend) {
    t->anchor = anchor;
    ReadInsertionFormat(t);
  }
  Redraw(t);
}

// Up and down a line, or a page, at the caret's x.
void MoveVertically(qxTextInstance* t, LONG lines, LONG distance, bool extend) {
  LONG line = 0, x = 0;
  if (!txLocate(t, t->caret, &line, nullptr, &x)) return;
  LONG y = 0;
  if (distance != 0) {
    y = t->lines[static_cast<size_t>(line)].top + distance;
  } else {
    const LONG target = line + lines;
    if (target < 0 || target >= static_cast<LONG>(t->lines.size())) return;
    y = t->lines[static_cast<size_t>(target)].top;
  }
  MoveCaret(t, txPointToPosition(t, x, y), extend);
}

const Line* LineOf(const qxTextInstance* t, LONG position) {
  const Line* found = t->lines.empty() ? nullptr : &t->lines.front();
  for (const Line& line : t->lines)
    if (line.start <= position) found = &line;
  return found;
}

// The host's undo command goes to the top-level window above the edit
// window; the engine does not undo on these keys itself.
void HostUndo(HWND window) {
  HWND top = GetAncestor(window, GA_ROOT);
  if (top != 0) SendMessageA(top, WM_COMMAND, kUndoCommand, 0);
}

void TypeCharacter(qxTextInstance* t, BYTE ch) {
  const bool ctrl = Down(VK_CONTROL);
  const bool shift = Down(VK_SHIFT);
  if (ch == '\r') ch = ctrl ? '\r' : '\n';
  else if (ch == '\t' && ctrl) return;
  else if (ch < 32 && ch != '\t') return;
  const bool selected = t->anchor != t->caret;
  if (ch == '\t') {
    if (selected && shift) return;
    const Line* line = LineOf(t, t->caret);
    if (!selected && line != nullptr && line->start == t->caret && (line->flags & 1)) {
      if (txApplyStyle(t, shift ? 21 : 20, 0)) {
        Redraw(t);
        return;
      }
    }
    if (shift && !selected) {
      if (t->caret > 1 && t->text[static_cast<size_t>(t->caret - 1)] == '\t') {
        const txSelection tab{t->caret - 1, t->caret - 1, 1};
        txSetSelection(t, &tab);
        txDeleteSelection(t, TRUE);
        Redraw(t);
      }
      return;
    }
  }
  if (selected) txDeleteSelection(t, TRUE);
  if (ch == '\t' || ch == ' ') t->insertion.link = 0;
  // Where a line broke at a space, a typed space steps over that space.
  if (ch == ' ' && !selected) {
    const Line* line = LineOf(t, t->caret);
    if (line != nullptr && !(line->flags & 2) && t->caret == line->start + line->count - 1 &&
        t->text[static_cast<size_t>(t->caret)] == ' ') {
      MoveCaret(t, t->caret + 1, false);
      PlaceCaretBar(t);
      return;
    }
  }
  if (!(t->insertion.inherit & kFormatValid)) return;
  const char bytes[1] = {static_cast<char>(ch)};
  ShowCaretBar(t, false);
  TypeAtCaret(t, std::string_view(bytes, 1));
  PlaceCaretBar(t);
  txUpdateScrollBars(t);
}

void KeyDown(HWND window, qxTextInstance* t, UINT key) {
  const bool ctrl = Down(VK_CONTROL);
  const bool shift = Down(VK_SHIFT);
  const bool alt = Down(VK_MENU);
  const bool selected = t->anchor != t->caret;
  switch (key) {
    case VK_BACK:
      if (alt) {
        HostUndo(window);
      } else if (selected) {
        txDeleteSelection(t, FALSE);
      } else if (t->caret > 1 && !(t->insertion.inherit & 0x10)) {
        ShowCaretBar(t, false);
        DeleteAt(t, t->caret - 1);
        PlaceCaretBar(t);
        txUpdateScrollBars(t);
        return;
      }
      break;
    case VK_DELETE:
      if (selected) {
        txDeleteSelection(t, FALSE);
      } else if (t->caret < t->End()) {
        ShowCaretBar(t, false);
        DeleteAt(t, t->caret);
        PlaceCaretBar(t);
        txUpdateScrollBars(t);
        return;
      }
      break;
    case VK_ESCAPE: NotifyHost(t, txNoticeEscape); break;
    case VK_LEFT:
    case VK_RIGHT: {
      txSelection word{};
      const bool right = key == VK_RIGHT;
      if (ctrl) {
        if (txFindPiece(t, 0x100 | (right ? 0x1000 : 0x800), t->caret, &word)) MoveCaret(t, word.start, shift);
        else if (right) MoveCaret(t, t->End(), shift);
      } else {
        MoveCaret(t, t->caret + (right ? 1 : -1), shift);
      }
      break;
    }
    case VK_UP:
    case VK_DOWN: MoveVertically(t, key == VK_UP ? -1 : 1, 0, shift); break;
    case VK_PRIOR:
    case VK_NEXT: MoveVertically(t, 0, key == VK_PRIOR ? -t->layoutHeight : t->layoutHeight, shift); break;
    case VK_HOME:
    case VK_END: {
      const Line* line = LineOf(t, t->caret);
      LONG to = key == VK_HOME ? 1 : t->End();
      if (!ctrl && line != nullptr) {
        to = line->start;
        if (key == VK_END) {
          to = line->start + line->count;
          if (to > line->start && to <= t->End() && (t->text[static_cast<size_t>(to - 1)] == '\n' ||
                                                     t->text[static_cast<size_t>(to - 1)] == '\r'))
            --to;
        }
      }
      MoveCaret(t, to, shift);
      break;
    }
    case VK_INSERT:
      if (ctrl) txCopy(t);
      else if (shift) txPaste(t);
      break;
    default:
      if (!ctrl) return;
      switch (key) {
        case 'A': {
          const txSelection all{1, t->End() - 1, 1};
          txSetSelection(t, &all);
          break;
        }
        case 'B': txSetRunAttr(t, 0x87FF, 1); break;
        case 'I': txSetRunAttr(t, 0x87FF, 2); break;
        case 'U': txSetRunAttr(t, 0x87FF, 4); break;
        case 'C': txCopy(t); break;
        case 'V': txPaste(t); break;
        case 'X':
          if (txCopy(t)) txDeleteSelection(t, TRUE);
          break;
        case 'Z': HostUndo(window); break;
        default: return;
      }
  }
  Redraw(t);
}

void Paint(HWND window, qxTextInstance* t) {
  ShowCaretBar(t, false);
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  t->displayFlags &= ~3u;
  txDrawOptions o{};
  o.dc = dc;
  o.flags = 0x25895;
  o.box = {0, 0, t->viewWidth, t->viewHeight};
  o.clip = ps.rcPaint;
  o.offsetX = -t->scrollX;
  o.offsetY = -t->scrollY;
  o.background = t->context->windowColor;
  if (t->anchor != t->caret) {
    o.flags |= 0x40000;
    o.selectionStart = std::min(t->anchor, t->caret);
    o.selectionEnd = std::max(t->anchor, t->caret) - 1;
  }
  txDrawText(t, &o);
  EndPaint(window, &ps);
  PlaceCaretBar(t);
  ShowCaretBar(t, true);
}

// The window's cursor: the cross over a bullet, the arrow while a menu is
// open, none outside the text, else the I-beam.
bool SetTextCursor(HWND window, qxTextInstance* t, LPARAM lParam) {
  const int area = LOWORD(lParam);
  if (area == HTHSCROLL || area == HTVSCROLL) return false;
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(window, &at);
  switch (txHitTest(t, at.x, at.y, nullptr)) {
    case 1: SetCursor(LoadCursorA(0, IDC_CROSS)); return true;
    case 3: SetCursor(LoadCursorA(0, IDC_ARROW)); return true;
    case 4: return false;
    default: SetCursor(LoadCursorA(0, IDC_IBEAM)); return true;
  }
}

LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return 0;
  }
  qxTextInstance* t = InstanceOf(window);
  if (t == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      t->editWindow = 0;
      t->caretTimer = t->caretShown = false;
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      return 0;
    case WM_SETFOCUS:
      txRelayout(t, 0);
      NotifyHost(t, txNoticeGotFocus, {static_cast<LONG_PTR>(wParam)});
      StartCaretTimer(t);
      return 0;
    case WM_KILLFOCUS:
      if (static_cast<HWND>(wParam) != window) {
        NotifyHost(t, txNoticeLostFocus, {static_cast<LONG_PTR>(wParam)});
        StopCaretTimer(t);
      }
      return 0;
    case WM_PAINT: Paint(window, t); return 0;
    case WM_KEYDOWN: KeyDown(window, t, static_cast<UINT>(wParam)); return 0;
    case WM_CHAR: TypeCharacter(t, static_cast<BYTE>(wParam)); return 0;
    case WM_TIMER:
      if (wParam == kCaretTimer) CaretTick(t);
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      ScrollMessage(t, message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_MOUSEMOVE: MouseMove(t, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_LBUTTONDOWN: MouseDown(window, t, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), (wParam & MK_SHIFT) != 0); return 0;
    case WM_LBUTTONUP: MouseUp(t); return 0;
    case WM_LBUTTONDBLCLK: DoubleClick(t, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_RBUTTONUP: ContextMenu(window, t, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 1;
    case WM_COMMAND: MenuCommand(t, LOWORD(wParam)); return 0;
    case WM_SETCURSOR:
      if (SetTextCursor(window, t, lParam)) return TRUE;
      return DefWindowProcA(window, message, wParam, lParam);
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

// The selected bytes as the clipboard's OEM text: every line feed becomes a
// carriage return and line feed, in a zero-filled block 4 bytes longer.
HGLOBAL OemText(const qxTextInstance* t) {
  std::string text;
  for (LONG p = std::min(t->anchor, t->caret); p < std::max(t->anchor, t->caret); ++p) {
    const char c = t->text[static_cast<size_t>(p)];
    if (c == '\n') text += '\r';
    text += c;
  }
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, text.size() + 4);
  if (block == 0) return 0;
  auto* bytes = static_cast<char*>(GlobalLock(block));
  std::memcpy(bytes, text.data(), text.size());
  CharToOemBuffA(bytes, bytes, static_cast<DWORD>(text.size()));
  GlobalUnlock(block);
  return block;
}

// The instance with its context and selection in the stored form, as a
// global memory block; 0 on failure.
HGLOBAL StoredForm(qxTextInstance* t) {
  LONG stream = bxOpenMemFileEx(nullptr, 0x1002, 0);
  if (stream == -1) return 0;
  const bool ok = txSerialize(stream, t, 4) != 0;
  HGLOBAL block = 0;
  bxClose(stream, &block);
  if (!ok && block != 0) {
    GlobalFree(block);
    block = 0;
  }
  return block;
}

// Each run of the source's selection, with values of its style resolved,
// onto the same stretch of the target; fonts by face, colours found or
// added.
void CopyRuns(qxTextInstance* source, qxTextInstance* target, LONG at, bool copyStyles) {
  const LONG from = std::min(source->anchor, source->caret);
  const LONG to = std::max(source->anchor, source->caret);
  for (LONG p = from; p < to;) {
    LONG limit = to;
    CharFormat f;
    txGetFormatAt(source, p, 0, &f, &limit);
    const LONG start = at + (p - from);
    const LONG end = at + (limit - from);
    char face[LF_FACESIZE] = {};
    LONG type = 0;
    if (txGetFontName(source, face, &type, LF_FACESIZE, f.font - 1)) {
      if (LONG font = txLookupFont(target, face, nullptr, type)) SetRunRange(target, kFontRun, start, end, font);
    }
    SetRunRange(target, kSizeRun, start, end, f.size);
    SetRunRange(target, kAttrRun, start, end, f.attrs);
    if (const ColorEntry* color = txGetColor(source, f.color)) {
      LONG ref = 0;
      if (txFindOrAddColor(target, color, &ref)) SetRunRange(target, kColorRun, start, end, ref);
    }
    if (f.link != 0) SetRunRange(target, kLinkRun, start, end, f.link);
    if (copyStyles) {
      LONG ref = 0;
      const LONG number = ParagraphStyle(source, p).number;
      if (number >= 1 && number <= 10 && txGetStyleEntry(target, kNumberBase + number, &ref) != nullptr)
        SetRunRange(target, kStyleRun, ParagraphStart(target, start), ParagraphEnd(target, end - 1), ref);
    }
    p = limit;
  }
}

}  // namespace

LONG NotifyHost(qxTextInstance* t, txNoticeCode code, std::initializer_list<LONG_PTR> data) {
  txNotice notice{};
  std::copy_n(data.begin(), std::min<size_t>(data.size(), std::size(notice.data)), std::begin(notice.data));
  return txNotifyHost(t, code, &notice) ? notice.result : -1;
}

}  // namespace tx

using namespace tx;

// The text module's start registers the edit window's class. Its end comes
// when the library unloads, possibly after the window layer has gone at
// process exit, so the hidden clipboard window is only forgotten.
LONG txModuleInit(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    EmptyFontCache();
    return RegisterClasses() ? 1 : 0;
  }
  State().clipboard = 0;
  return 1;
}

extern "C" {

BOOL txNotifyHost(void* instance, LONG code, txNotice* record) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || record == nullptr || t->editWindow == 0 || !IsWindow(t->editWindow) ||
      t->context->hostWindow == 0 || !IsWindow(t->context->hostWindow))
    return 0;
  const txNotice given = *record;
  *record = txNotice{};
  record->instance = t;
  record->window = t->editWindow;
  record->code = code;
  std::copy(std::begin(given.data), std::end(given.data), std::begin(record->data));
  SendMessageA(t->context->hostWindow, txNoticeMessage, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(record));
  return 1;
}

BOOL txAttachWindow(void* instance, HWND parent, BOOL takeFocus) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || (t->displayFlags & 0x1000)) return 0;
  if (parent == 0) {
    if (t->editWindow == 0) return 1;
    StopCaretTimer(t);
    NotifyHost(t, txNoticeClosing, {1});
    t->context->hostWindow = 0;
    HWND window = std::exchange(t->editWindow, 0);
    if (IsWindow(window)) DestroyWindow(window);
    MoveCaret(t, 1, false);
    txTrimMemory(t, 0xF);
    return 1;
  }
  t->context->hostWindow = parent;
  const bool created = t->editWindow == 0;
  if (created) {
    if (!RegisterClasses()) return 0;
    MoveCaret(t, 1, false);
    HWND window = CreateWindowExA(0, kEditClass, "", WS_CHILD | WS_VISIBLE, t->viewX, t->viewY, t->viewWidth,
                                  t->viewHeight, parent, 0, 0, t);
    if (window == 0) return 0;
    t->editWindow = window;
    MoveCaret(t, t->End(), false);
  } else {
    MoveWindow(t->editWindow, t->viewX, t->viewY, t->viewWidth, t->viewHeight, TRUE);
  }
  if (takeFocus && !IsIconic(parent) && IsWindowVisible(parent)) SetFocus(t->editWindow);
  if (created) {
    if (GetFocus() == t->editWindow && !t->caretTimer) StartCaretTimer(t);
    NotifyHost(t, txNoticeCreated);
  }
  txUpdateScrollBars(t);
  ReportFormat(t, true);
  return 1;
}

BOOL txCopy(void* instance) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || t->anchor == t->caret) return 0;
  HWND owner = ClipboardWindow();
  if (owner == 0 || !OpenClipboard(owner)) return 0;
  EmptyClipboard();
  bool ok = false;
  if (HGLOBAL text = OemText(t)) ok = SetClipboardData(CF_OEMTEXT, text) != 0;
  if (HGLOBAL stored = StoredForm(t)) SetClipboardData(OwnFormat(), stored);
  CloseClipboard();
  NotifyHost(t, txNoticeCopied);
  return ok ? 1 : 0;
}

BOOL txCut(void* instance) { return txCopy(instance) && txDeleteSelection(instance, TRUE); }

BOOL txInsertFrom(void* source, void* target, BOOL copyStyles) {
  qxTextInstance* s = AsInstance(source);
  qxTextInstance* t = AsInstance(target);
  if (s == nullptr || t == nullptr || s->anchor == s->caret) return 0;
  if (t->anchor != t->caret) txDeleteSelection(t, TRUE);
  const LONG from = std::min(s->anchor, s->caret);
  const LONG to = std::max(s->anchor, s->caret);
  const std::string bytes(s->text.begin() + from, s->text.begin() + to);
  const LONG at = t->caret;
  if (txReplaceSelection(t, bytes.c_str()) != static_cast<LONG>(bytes.size())) return 0;
  CopyRuns(s, t, at, copyStyles != 0);
  RebuildLines(t);
  const txSelection inserted{at, at + static_cast<LONG>(bytes.size()) - 1, 1};
  txSetSelection(t, &inserted);
  Redraw(t);
  return 1;
}

BOOL txPaste(void* instance) {
  qxTextInstance* t = AsInstance(instance);
  const UINT own = OwnFormat();
  if (t == nullptr) return IsClipboardFormatAvailable(own) || txCanPasteRtf();
  HWND owner = ClipboardWindow();
  if (owner == 0 || !OpenClipboard(owner)) return 0;
  BOOL pasted = 0;
  if (HGLOBAL stored = GetClipboardData(own)) {
    const auto size = static_cast<LONG>(GlobalSize(stored));
    std::string bytes(static_cast<size_t>(size), '\0');
    if (const void* data = GlobalLock(stored)) {
      std::memcpy(bytes.data(), data, bytes.size());
      GlobalUnlock(stored);
    }
    qxTextContext* context = txNewContext();
    qxTextInstance* temporary = context != nullptr ? txNewInstance(context) : nullptr;
    LONG stream = bxOpenMemFileEx(nullptr, 0x1002, 0);
    if (temporary != nullptr && stream != -1) {
      bxLwrite(stream, bytes.data(), size);
      bxSetPos(stream, 0, 0);
      if (txSerialize(stream, temporary, 1 | 4)) pasted = txInsertFrom(temporary, t, FALSE);
    }
    if (stream != -1) bxClose(stream, nullptr);
    txDestroy(temporary);
    txDestroyContext(context);
  } else if (txCanPasteRtf()) {
    // RTF or text goes through formatted import, which opens the clipboard
    // itself; what came in is selected.
    CloseClipboard();
    SaveUndo(t);
    if (t->anchor != t->caret) txDeleteSelection(t, TRUE);
    const LONG at = t->caret;
    pasted = txPasteRtf(t);
    if (pasted && t->caret > at) {
      const txSelection inserted{at, t->caret - 1, 1};
      txSetSelection(t, &inserted);
    }
    Redraw(t);
    return pasted;
  }
  CloseClipboard();
  Redraw(t);
  return pasted;
}

}  // extern "C"
