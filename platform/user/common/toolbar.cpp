// The toolbar: a row (or rows) of image buttons kept in a table, pressed
// with the mouse under capture to send WM_COMMAND to the owner; check and
// check-group buttons, drop-down buttons (TBN_DROPDOWN) and tooltips that
// ask the owner for their text.
#include "toolbar.h"
#include "user/system_classes.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace platform::user::common::toolbar {

namespace {

// The store is per thread, so a bar's state is found only on the thread that put it there. That
// fits windows, whose messages run on the thread that created them.
StateStore<State>& States() {
  thread_local StateStore<State> store;
  return store;
}

// The first match wins when two buttons share a command, and separators are searched like any
// other entry. The answer is -1 when nothing matches.
int IndexOf(const State& s, int command) {
  for (size_t i = 0; i < s.buttons.size(); ++i)
    if (s.buttons[i].command == command) return static_cast<int>(i);
  return -1;
}

// The pointer leads into the button table, so it must not be kept across an insert or a delete.
Button* ByCommand(State& s, WPARAM command) {
  const int i = IndexOf(s, static_cast<int>(command));
  return i < 0 ? nullptr : &s.buttons[static_cast<size_t>(i)];
}

// Keeps one tool per visible button in the tooltips, asking for its text.
void SyncTools(HWND hwnd, State& s) {
  if (!IsWindow(s.tips)) return;
  // The old tools are removed by the ids noted at the last sync, not by the present table, because
  // buttons may have been deleted or given new commands since then.
  for (int id : s.tool_ids) {
    TOOLINFOA info{sizeof(TOOLINFOA), 0, hwnd, static_cast<UINT_PTR>(id), {}, 0, nullptr, 0};
    SendMessageA(s.tips, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  }
  s.tool_ids.clear();
  for (const Button& b : s.buttons) {
    if (IsSeparator(b) || (b.state & TBSTATE_HIDDEN)) continue;
    // The callback text makes the tooltips ask this window with WM_NOTIFY when they need the
    // words, and Handle passes the question to the owner. No subclass flag is set, which is why
    // Relay has to feed them the mouse messages.
    TOOLINFOA info{sizeof(TOOLINFOA), 0, hwnd, static_cast<UINT_PTR>(b.command), b.rect, 0, LPSTR_TEXTCALLBACKA, 0};
    SendMessageA(s.tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    s.tool_ids.push_back(b.command);
  }
}

// The order matters: SyncTools copies the button rectangles, so Layout has to set them first.
void Relayout(HWND hwnd, State& s) {
  Layout(hwnd, s);
  SyncTools(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// An unchanged state returns early, which spares a repaint for each mouse move over a held button.
// The button has to belong to the bar `hwnd`, whose state is looked up again for the relayout.
void SetState(HWND hwnd, Button& b, BYTE state) {
  if (b.state == state) return;
  // Hiding a button or breaking the row after it moves other buttons, so those two bits need a
  // full layout. Going from enabled (4) to enabled and hidden (12) differs by 8, the hidden bit.
  // Other bits change the look of this one button, and repainting its rectangle is enough.
  const bool hidden_changed = ((b.state ^ state) & (TBSTATE_HIDDEN | TBSTATE_WRAP)) != 0;
  b.state = state;
  if (hidden_changed) {
    Relayout(hwnd, *States().find(hwnd));
  } else {
    InvalidateRect(hwnd, &b.rect, TRUE);
  }
}

void SetFlag(HWND hwnd, Button& b, BYTE flag, bool on) {
  SetState(hwnd, b, static_cast<BYTE>(on ? (b.state | flag) : (b.state & ~flag)));
}

// The run of adjacent buttons of the group style around `index`: check-group
// buttons and the separators given the group style between them.
std::pair<size_t, size_t> GroupOf(const State& s, size_t index) {
  const auto in_group = [&](size_t i) { return (s.buttons[i].style & TBSTYLE_GROUP) != 0; };
  size_t first = index, last = index;
  while (first > 0 && in_group(first - 1)) --first;
  while (last + 1 < s.buttons.size() && in_group(last + 1)) ++last;
  return {first, last};
}

// Checks or clears a button; checking one of a group clears the others.
void Check(HWND hwnd, State& s, size_t index, bool on) {
  Button& b = s.buttons[index];
  // TBSTYLE_CHECKGROUP is two bits, check and group, so both must be present. A plain test for
  // nonzero would also accept a separator with the group style or a lone check button. Clearing a
  // button leaves its neighbours alone, so a group can end up with none checked.
  if (on && (b.style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) {
    const auto [first, last] = GroupOf(s, index);
    for (size_t i = first; i <= last; ++i)
      if (i != index && (s.buttons[i].style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP)
        SetFlag(hwnd, s.buttons[i], TBSTATE_CHECKED, false);
  }
  SetFlag(hwnd, b, TBSTATE_CHECKED, on);
}

// Copies no more than the caller's record size into a zeroed TBBUTTON, so fields past the end of a
// short record read as zero. A longer record is cut at the size known here.
Button FromRecord(const State& s, const BYTE* record) {
  TBBUTTON in{};
  std::memcpy(&in, record, std::min<size_t>(s.struct_size, sizeof in));
  Button b;
  b.image = in.iBitmap;
  b.command = in.idCommand;
  b.state = in.fsState;
  b.style = in.fsStyle;
  b.data = in.dwData;
  // The string field holds either an index into the bar's strings or a pointer to text. With three
  // strings added, 2 picks the third, while 5 is too small to be a pointer and leaves the text
  // empty.
  if (in.iString >= 0 && in.iString < static_cast<INT_PTR>(s.strings.size())) {
    b.text = s.strings[static_cast<size_t>(in.iString)];
  } else if (!IS_INTRESOURCE(in.iString)) {
    b.text = reinterpret_cast<LPCSTR>(in.iString);
  }
  return b;
}

void EndPress(HWND hwnd, State& s, POINT p, bool click);

// Inserts `count` records at `at` (clamped to the end).
BOOL Insert(HWND hwnd, State& s, size_t at, const void* records, size_t count) {
  if (!records) return FALSE;
  // A press in progress ends: the indices move.
  if (s.pressed >= 0) EndPress(hwnd, s, POINT{}, false);
  at = std::min(at, s.buttons.size());
  const auto* bytes = static_cast<const BYTE*>(records);
  // The records are walked by the caller's record size, not by sizeof(TBBUTTON), so
  // TB_BUTTONSTRUCTSIZE must match the array before buttons are added. Adding the loop index to
  // the place keeps the records in their given order.
  for (size_t i = 0; i < count; ++i)
    s.buttons.insert(s.buttons.begin() + static_cast<std::ptrdiff_t>(at + i), FromRecord(s, bytes + i * s.struct_size));
  Relayout(hwnd, s);
  return TRUE;
}

void ToRecord(const Button& b, TBBUTTON& out) {
  out = TBBUTTON{};
  out.iBitmap = b.image;
  out.idCommand = b.command;
  out.fsState = b.state;
  out.fsStyle = b.style;
  out.dwData = b.data;
}

// Answers with the index of the first new picture, or -1 on failure. With a module, the id names a
// bitmap resource that is loaded here; without one, the id is itself a bitmap handle.
int AddBitmap(State& s, int count, const TBADDBITMAP* add) {
  if (!add || count <= 0) return -1;
  const HBITMAP bitmap = add->hInst ? LoadBitmapA(add->hInst, MAKEINTRESOURCEA(add->nID)) : static_cast<HBITMAP>(add->nID);
  if (!bitmap) return -1;
  // The bar makes its own list when it has none, at the picture size in force now, so a size meant
  // for these pictures must be set before them. It is remembered apart from the list in use
  // because the bar destroys only the one it made.
  if (!s.images) {
    s.own_images = ImageList_Create(s.bitmap.cx, s.bitmap.cy, ILC_COLORDDB | ILC_MASK, count, 4);
    s.images = s.own_images;
  }
  // Classic toolbar pictures are drawn on light grey, which shows the face.
  const int first = s.images ? ImageList_AddMasked(s.images, bitmap, RGB(192, 192, 192)) : -1;
  // A bitmap loaded here is deleted again, as the image list keeps its own copy of the pixels. A
  // handle passed in by the caller is left to the caller.
  if (add->hInst) DeleteObject(bitmap);
  return first;
}

// Answers with the index of the first string added, which buttons then use as their string field.
// A module means one string resource, cut to fit 511 characters; otherwise the text is a list such
// as "Cut\0Copy\0\0", which adds two.
int AddStrings(State& s, WPARAM module, LPARAM lParam) {
  const int first = static_cast<int>(s.strings.size());
  if (module) {
    char buffer[512] = {};
    if (!LoadStringA(static_cast<HINSTANCE>(module), static_cast<UINT>(lParam), buffer, sizeof buffer)) return -1;
    s.strings.emplace_back(buffer);
    return first;
  }
  const auto* text = reinterpret_cast<const char*>(lParam);
  if (!text) return -1;
  // A list of strings, each ended by a zero, the list by an empty one.
  for (; *text; text += std::strlen(text) + 1) s.strings.emplace_back(text);
  return first;
}

// The get answers with the button's index and the set with TRUE; a missing or short record or an
// unknown button gives -1 and FALSE. The mask picks the fields that are read or written, and also
// whether `wParam` is an index or a command.
LRESULT ButtonInfo(HWND hwnd, State& s, WPARAM wParam, TBBUTTONINFOA* info, bool set) {
  if (!info || info->cbSize < sizeof(TBBUTTONINFOA)) return set ? FALSE : -1;
  const bool by_index = (info->dwMask & TBIF_BYINDEX) != 0;
  const int index = by_index ? static_cast<int>(wParam) : IndexOf(s, static_cast<int>(wParam));
  if (index < 0 || index >= static_cast<int>(s.buttons.size())) return set ? FALSE : -1;
  Button& b = s.buttons[static_cast<size_t>(index)];
  const DWORD mask = info->dwMask;
  if (!set) {
    if (mask & TBIF_COMMAND) info->idCommand = b.command;
    if (mask & TBIF_IMAGE) info->iImage = b.image;
    if (mask & TBIF_STATE) info->fsState = b.state;
    if (mask & TBIF_STYLE) info->fsStyle = b.style;
    if (mask & TBIF_LPARAM) info->lParam = b.data;
    // The width read is the one laid out, while a set stores a wanted width that the next layout
    // can take into account.
    if (mask & TBIF_SIZE) info->cx = static_cast<WORD>(b.rect.right - b.rect.left);
    if ((mask & TBIF_TEXT) && info->pszText && info->cchText > 0) {
      // One place is kept for the closing zero: a buffer of 4 receives "Sav" from "Save".
      const size_t n = std::min(b.text.size(), static_cast<size_t>(info->cchText - 1));
      std::memcpy(info->pszText, b.text.data(), n);
      info->pszText[n] = '\0';
    }
    return index;
  }
  if (mask & TBIF_COMMAND) b.command = info->idCommand;
  if (mask & TBIF_IMAGE) b.image = info->iImage;
  if (mask & TBIF_STATE) b.state = info->fsState;
  if (mask & TBIF_STYLE) b.style = info->fsStyle;
  if (mask & TBIF_LPARAM) b.data = info->lParam;
  if (mask & TBIF_SIZE) b.cx = info->cx;
  if (mask & TBIF_TEXT) b.text = info->pszText ? info->pszText : "";
  Relayout(hwnd, s);
  return TRUE;
}

// Fits the bar to its parent's client width and to the height its buttons need. With CCS_NORESIZE,
// or without a parent, the window stays as it is and only the buttons are laid out.
void Autosize(HWND hwnd, State& s) {
  Layout(hwnd, s);
  const DWORD style = StyleOf(hwnd);
  const HWND parent = GetParent(hwnd);
  if (parent && !(style & CCS_NORESIZE)) {
    RECT area;
    GetClientRect(parent, &area);
    const int height = Height(hwnd, s);
    RECT mine;
    GetWindowRect(hwnd, &mine);
    // SetWindowPos takes a child's place in parent coordinates, so the screen rectangle is
    // converted first.
    MapWindowPoints(0, parent, reinterpret_cast<POINT*>(&mine), 2);
    // CCS_BOTTOM shares its bits with CCS_TOP and CCS_NOMOVEY, so it needs a comparison with the
    // whole value. At the bottom of a parent 300 high, a bar 28 high goes to y 272;
    // CCS_NOPARENTALIGN keeps the present y.
    const bool top = (style & CCS_BOTTOM) != CCS_BOTTOM;
    const int y = (style & CCS_NOPARENTALIGN) ? mine.top : top ? area.top : area.bottom - height;
    SetWindowPos(hwnd, 0, area.left, y, area.right - area.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Relayout(hwnd, s);
}

// The answer is the owner's. The owner may change the table or destroy the bar while handling the
// note, so callers must check both again before going on.
LRESULT Notify(HWND hwnd, State& s, size_t index, UINT code) {
  NMTOOLBARA note{};
  const Button& b = s.buttons[index];
  note.iItem = b.command;
  ToRecord(b, note.tbButton);
  note.rcButton = b.rect;
  return SendNotify(hwnd, note.hdr, code, s.owner);
}

// Starts a press, or opens a drop-down. Misses and disabled buttons do nothing. An ordinary press
// is recorded in `s.pressed` and held under capture until EndPress.
void PressAt(HWND hwnd, State& s, POINT p) {
  const int hit = HitTest(s, p);
  if (hit < 0) return;
  const size_t index = static_cast<size_t>(hit);
  Button& b = s.buttons[index];
  if (!(b.state & TBSTATE_ENABLED)) return;
  const RECT arrow = ArrowRect(b);
  // A button with a separate arrow part drops down only when the arrow is hit. A drop-down button
  // without one drops down wherever it is hit.
  const bool on_arrow = HasArrowPart(s, b) ? PtInRect(&arrow, p) != 0 : (b.style & TBSTYLE_DROPDOWN) != 0;
  if (on_arrow) {
    SetFlag(hwnd, b, TBSTATE_PRESSED, true);
    // The pressed look has to be painted now, because the owner may run a menu inside the note and
    // not return until it closes.
    controls::RepaintNow(hwnd);
    const LRESULT answer = Notify(hwnd, s, index, TBN_DROPDOWN);
    if (States().find(hwnd) != &s) return;  // the owner destroyed the bar
    // The owner may have removed buttons, so the index is checked again and the button is fetched
    // anew; the reference taken before the note may no longer be valid.
    if (index < s.buttons.size()) SetFlag(hwnd, s.buttons[index], TBSTATE_PRESSED, false);
    // By default the drop-down ends here, with no capture and no WM_COMMAND. TBDDRET_TREATPRESSED
    // goes on as an ordinary press, and the command follows on release.
    if (answer != TBDDRET_TREATPRESSED || index >= s.buttons.size()) return;
  }
  s.pressed = hit;
  SetFlag(hwnd, s.buttons[index], TBSTATE_PRESSED, true);
  SetCapture(hwnd);
  controls::RepaintNow(hwnd);
}

// Ends the press in every case, and sends the command only for a real click released over the same
// button. Callers that pass `click` as false just cancel, and the point is then not used.
void EndPress(HWND hwnd, State& s, POINT p, bool click) {
  const int index = s.pressed;
  // This must come before ReleaseCapture, which sends WM_CAPTURECHANGED straight back to this
  // window. Handle would otherwise see a press still going and end it a second time.
  s.pressed = -1;
  if (GetCapture() == hwnd) ReleaseCapture();
  if (index < 0 || index >= static_cast<int>(s.buttons.size())) return;
  const size_t i = static_cast<size_t>(index);
  SetFlag(hwnd, s.buttons[i], TBSTATE_PRESSED, false);
  if (!click || HitTest(s, p) != index) return;
  const Button& b = s.buttons[i];
  // A check-group button is always turned on, so clicking the checked one leaves it checked. A
  // plain check button flips. This happens before the command, so an owner that asks for the state
  // in WM_COMMAND gets the new one.
  if ((b.style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) {
    Check(hwnd, s, i, true);
  } else if (b.style & TBSTYLE_CHECK) {
    Check(hwnd, s, i, !(b.state & TBSTATE_CHECKED));
  }
  const int command = s.buttons[i].command;
  SendMessageA(s.owner, WM_COMMAND, static_cast<WPARAM>(MAKELONG(command, BN_CLICKED)), static_cast<LPARAM>(hwnd));
}

// Serves the messages that name a button by command. An unknown command gives FALSE or 0, and
// TB_GETSTATE gives -1 because 0 is a possible state. Messages not listed give no value at all,
// which tells the caller they were not handled.
std::optional<LRESULT> ButtonMessage(HWND hwnd, State& s, UINT message, WPARAM wParam, LPARAM lParam) {
  Button* b = ByCommand(s, wParam);
  const bool on = LOWORD(lParam) != 0;
  switch (message) {
    case TB_ENABLEBUTTON:
      if (!b) return FALSE;
      // Disabling also drops the pressed look; enabling leaves the other bits as they are.
      SetState(hwnd, *b, static_cast<BYTE>(on ? (b->state | TBSTATE_ENABLED) : (b->state & ~(TBSTATE_ENABLED | TBSTATE_PRESSED))));
      return TRUE;
    case TB_CHECKBUTTON:
      if (!b) return FALSE;
      // The distance from the start of the table is the button's index, which Check needs to find
      // the group.
      Check(hwnd, s, static_cast<size_t>(b - s.buttons.data()), on);
      return TRUE;
    case TB_PRESSBUTTON:
    case TB_HIDEBUTTON:
    case TB_INDETERMINATE: {
      if (!b) return FALSE;
      const BYTE flag = message == TB_PRESSBUTTON ? TBSTATE_PRESSED : message == TB_HIDEBUTTON ? TBSTATE_HIDDEN : TBSTATE_INDETERMINATE;
      SetFlag(hwnd, *b, flag, on);
      return TRUE;
    }
    case TB_ISBUTTONENABLED:
      return b ? (b->state & TBSTATE_ENABLED) != 0 : 0;
    case TB_ISBUTTONCHECKED:
      return b ? (b->state & TBSTATE_CHECKED) != 0 : 0;
    case TB_ISBUTTONPRESSED:
      return b ? (b->state & TBSTATE_PRESSED) != 0 : 0;
    case TB_ISBUTTONHIDDEN:
      return b ? (b->state & TBSTATE_HIDDEN) != 0 : 0;
    case TB_ISBUTTONINDETERMINATE:
      return b ? (b->state & TBSTATE_INDETERMINATE) != 0 : 0;
    case TB_SETSTATE:
      if (!b) return FALSE;
      SetState(hwnd, *b, static_cast<BYTE>(LOWORD(lParam)));
      return TRUE;
    case TB_GETSTATE:
      return b ? b->state : -1;
    case TB_GETRECT:
      if (!b || !lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = b->rect;
      return TRUE;
  }
  return std::nullopt;
}

// Serves the messages that work on the table by index or on the bar as a whole, and passes the
// rest to ButtonMessage. `count` and `in_range` are taken before the switch, so they describe the
// table as it was on entry.
std::optional<LRESULT> TableMessage(HWND hwnd, State& s, UINT message, WPARAM wParam, LPARAM lParam) {
  const size_t count = s.buttons.size();
  const bool in_range = wParam < count;
  switch (message) {
    case TB_BUTTONSTRUCTSIZE:
      // Shorter records of older callers are read as far as they go.
      if (wParam >= offsetof(TBBUTTON, dwData)) s.struct_size = static_cast<UINT>(wParam);
      return 0;
    case TB_ADDBUTTONSA:
      return Insert(hwnd, s, count, reinterpret_cast<const void*>(lParam), wParam);
    case TB_INSERTBUTTONA:
      // A negative index appends; Insert cuts one that is too large down to the end.
      return Insert(hwnd, s, static_cast<int>(wParam) < 0 ? count : wParam, reinterpret_cast<const void*>(lParam), 1);
    case TB_DELETEBUTTON:
      if (!in_range) return FALSE;
      // The press is cancelled while its index still names the right button. After the erase, the
      // same index could mean the next one.
      if (s.pressed >= 0) EndPress(hwnd, s, POINT{}, false);
      s.buttons.erase(s.buttons.begin() + static_cast<std::ptrdiff_t>(wParam));
      Relayout(hwnd, s);
      return TRUE;
    case TB_BUTTONCOUNT:
      return static_cast<LRESULT>(count);
    case TB_GETBUTTON:
      if (!in_range || !lParam) return FALSE;
      ToRecord(s.buttons[wParam], *reinterpret_cast<TBBUTTON*>(lParam));
      return TRUE;
    case TB_COMMANDTOINDEX:
      return IndexOf(s, static_cast<int>(wParam));
    case TB_GETITEMRECT:
      // A hidden button is refused here, whereas TB_GETRECT above the same table answers with
      // whatever rectangle is stored.
      if (!in_range || !lParam || (s.buttons[wParam].state & TBSTATE_HIDDEN)) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = s.buttons[wParam].rect;
      return TRUE;
    case TB_HITTEST:
      return lParam ? HitTest(s, *reinterpret_cast<const POINT*>(lParam)) : -1;
    case TB_ADDBITMAP: {
      const int first = AddBitmap(s, static_cast<int>(wParam), reinterpret_cast<const TBADDBITMAP*>(lParam));
      if (first >= 0) InvalidateRect(hwnd, nullptr, TRUE);
      return first;
    }
    case TB_ADDSTRINGA:
      return AddStrings(s, wParam, lParam);
    case TB_SETIMAGELIST: {
      // The previous list is handed back and not destroyed. If the bar made it, `own_images` still
      // holds it until the window goes away.
      const HIMAGELIST old = s.images;
      s.images = static_cast<HIMAGELIST>(lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(old);
    }
    case TB_GETIMAGELIST:
      return static_cast<LRESULT>(s.images);
    case TB_SETBUTTONSIZE:
      if (LOWORD(lParam) == 0 || HIWORD(lParam) == 0) return FALSE;
      s.button = SIZE{LOWORD(lParam), HIWORD(lParam)};
      Relayout(hwnd, s);
      return TRUE;
    case TB_GETBUTTONSIZE:
      return MAKELONG(s.button.cx, s.button.cy);
    case TB_SETBITMAPSIZE:
      if (LOWORD(lParam) == 0 || HIWORD(lParam) == 0) return FALSE;
      s.bitmap = SIZE{LOWORD(lParam), HIWORD(lParam)};
      // The buttons grow to hold the pictures with their frame.
      s.button.cx = std::max<LONG>(s.button.cx, s.bitmap.cx + 7);
      // Seven pixels are added to each side length: pictures of 24 by 24 need buttons of at least
      // 31 by 31. Buttons that are already larger keep their size.
      s.button.cy = std::max<LONG>(s.button.cy, s.bitmap.cy + 7);
      // Changing the icon size of an image list removes its pictures, so this is done only while
      // the bar's own list is still empty.
      if (s.own_images && ImageList_GetImageCount(s.own_images) == 0)
        ImageList_SetIconSize(s.own_images, s.bitmap.cx, s.bitmap.cy);
      Relayout(hwnd, s);
      return TRUE;
    case TB_AUTOSIZE:
      Autosize(hwnd, s);
      return 0;
    case TB_GETBUTTONINFOA:
    case TB_SETBUTTONINFOA:
      return ButtonInfo(hwnd, s, wParam, reinterpret_cast<TBBUTTONINFOA*>(lParam), message == TB_SETBUTTONINFOA);
    case TB_SETROWS: {
      const RECT bounds = SetRows(hwnd, s, LOWORD(wParam));
      SyncTools(hwnd, s);
      InvalidateRect(hwnd, nullptr, TRUE);
      if (lParam) *reinterpret_cast<RECT*>(lParam) = bounds;
      return 0;
    }
    case TB_GETROWS:
      return s.rows;
    case TB_SETEXTENDEDSTYLE: {
      const DWORD old = s.ex_style;
      s.ex_style = static_cast<DWORD>(lParam);
      Relayout(hwnd, s);
      return old;
    }
    case TB_GETEXTENDEDSTYLE:
      return s.ex_style;
    case TB_SETTOOLTIPS:
      // The noted ids belong to the old tooltips, so they are forgotten before SyncTools fills the
      // new ones. A tooltip window made by the bar is destroyed unless it is the very one being
      // set; from here on the bar does not own its tooltips.
      s.tool_ids.clear();
      if (s.own_tips && IsWindow(s.tips) && s.tips != static_cast<HWND>(wParam)) DestroyWindow(s.tips);
      s.own_tips = false;
      s.tips = static_cast<HWND>(wParam);
      SyncTools(hwnd, s);
      return 0;
    case TB_GETTOOLTIPS:
      return static_cast<LRESULT>(s.tips);
    case TB_SETPARENT: {
      const HWND old = s.owner;
      s.owner = static_cast<HWND>(wParam);
      return static_cast<LRESULT>(old);
    }
  }
  return ButtonMessage(hwnd, s, message, wParam, lParam);
}

// Rebuilds the message as a MSG, since the tooltips watch the mouse through TTM_RELAYEVENT. The
// point is the cursor's place on the screen, as in a message taken from the queue.
void Relay(const State& s, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(s.tips)) return;
  MSG msg{hwnd, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
  GetCursorPos(&msg.pt);
  SendMessageA(s.tips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

// The parent is the first owner, and TB_SETPARENT can change that later without moving the window.
// The tooltips are made before Autosize, so its relayout already gives them their tools.
void Create(HWND hwnd, State& s) {
  s.owner = GetParent(hwnd);
  if (StyleOf(hwnd) & TBSTYLE_TOOLTIPS) {
    s.tips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, hwnd, 0, 0,
                             nullptr);
    s.own_tips = s.tips != 0;
  }
  Autosize(hwnd, s);
}

std::optional<LRESULT> Handle(HWND hwnd, State& s, UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE:
      Create(hwnd, s);
      return 0;
    case WM_DESTROY:
      // Tooltips set by the program are left for the program to destroy. Clearing the handle makes
      // later calls to SyncTools and Relay do nothing.
      if (s.own_tips && IsWindow(s.tips)) DestroyWindow(s.tips);
      s.tips = 0;
      break;
    case WM_NCDESTROY:
      // This covers the list made in AddBitmap, even when another has replaced it in use. A list
      // set by the program is not touched.
      if (s.own_images) ImageList_Destroy(s.own_images);
      break;
    case WM_SIZE:
      Relayout(hwnd, s);
      return 0;
    case WM_SETFONT:
      Layout(hwnd, s);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second press of a quick pair arrives as a double click. Treating it as a
    // press makes two fast clicks send two commands.
    case WM_LBUTTONDBLCLK:
      Relay(s, hwnd, message, wParam, lParam);
      PressAt(hwnd, s, at);
      return 0;
    case WM_MOUSEMOVE:
      Relay(s, hwnd, message, wParam, lParam);
      // The held button shows pressed only while the mouse is over it.
      if (s.pressed >= 0 && s.pressed < static_cast<int>(s.buttons.size()))
        SetFlag(hwnd, s.buttons[static_cast<size_t>(s.pressed)], TBSTATE_PRESSED, HitTest(s, at) == s.pressed);
      return 0;
    case WM_LBUTTONUP:
      Relay(s, hwnd, message, wParam, lParam);
      EndPress(hwnd, s, at, true);
      return 0;
    case WM_CAPTURECHANGED:
      // `lParam` is the window that gains the capture. Losing it to another window cancels the
      // press without a command.
      if (s.pressed >= 0 && static_cast<HWND>(lParam) != hwnd) EndPress(hwnd, s, at, false);
      return 0;
    case WM_NOTIFY: {
      // The tooltips ask for a button's text: the owner answers.
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // The message goes on unchanged, so the owner fills in the text in the tooltips' own
      // structure and sees the tooltips as the sender. Notes from other windows get 0.
      if (header && header->hwndFrom == s.tips && IsWindow(s.owner))
        return SendMessageA(s.owner, WM_NOTIFY, wParam, lParam);
      return 0;
    }
  }
  return std::nullopt;
}

// Constructing this static object registers the class, so a bar can be created by its class name.
const SystemClassRegistrar registrar(
    ControlClass(TOOLBARCLASSNAMEA, CS_DBLCLKS,
                 StateWindowProc<State, States, Handle, Paint, TableMessage, WM_USER + 1, TB_GETEXTENDEDSTYLE>));

}  // namespace

}  // namespace platform::user::common::toolbar

// Builds a bar by sending it the same messages a program could send. The record size goes before
// the buttons, and the picture size before the pictures, since AddBitmap makes its list at the
// size then in force. The answer is 0 if the window cannot be created; later steps that fail do
// not change the result.
extern "C" HWND CreateToolbarEx(HWND parent, DWORD style, UINT id, int bitmaps, HINSTANCE module, UINT_PTR bitmap_id,
                                LPCTBBUTTON buttons, int count, int button_cx, int button_cy, int bitmap_cx,
                                int bitmap_cy, UINT struct_size) {
  const HWND bar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, style, 0, 0, 0, 0, parent, static_cast<HMENU>(id), 0,
                                   nullptr);
  if (!bar) return 0;
  SendMessageA(bar, TB_BUTTONSTRUCTSIZE, struct_size, 0);
  if (bitmap_cx > 0 && bitmap_cy > 0) SendMessageA(bar, TB_SETBITMAPSIZE, 0, MAKELONG(bitmap_cx, bitmap_cy));
  // This follows the picture size, which can only enlarge the buttons, so the size asked for here
  // has the last word. Pictures of 16 by 15 ask for at least 23 by 22, and a given 20 by 20 then
  // replaces that.
  if (button_cx > 0 && button_cy > 0) SendMessageA(bar, TB_SETBUTTONSIZE, 0, MAKELONG(button_cx, button_cy));
  if (bitmaps > 0) {
    // Without a module, `bitmap_id` is taken as a bitmap handle.
    TBADDBITMAP add{module, bitmap_id};
    SendMessageA(bar, TB_ADDBITMAP, static_cast<WPARAM>(bitmaps), reinterpret_cast<LPARAM>(&add));
  }
  if (buttons && count > 0) SendMessageA(bar, TB_ADDBUTTONSA, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buttons));
  // The size comes last, when the buttons that decide the height are in place.
  SendMessageA(bar, TB_AUTOSIZE, 0, 0);
  return bar;
}
