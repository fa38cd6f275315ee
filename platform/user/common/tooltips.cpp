// Tooltips: a popup that shows a tool's text when the mouse rests over the
// tool. Mouse messages reach the control relayed by the owner
// (TTM_RELAYEVENT) or through the tool window's own procedure
// (TTF_SUBCLASS). The tip appears after the initial delay, goes after the
// auto-pop delay or when the mouse leaves; tracking tips follow the owner.
#include "notify.h"
#include "user/system_classes.h"
#include "window_hooks.h"

#include <platform/clock.h>
#include <platform/core.h>
#include <platform/resources.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace platform::user::common {

namespace {

// Keeps a list of tools for each tooltip window and drives one popup through three timers. Relayed
// mouse moves reach Hover, which starts the show timer; when it fires, Show fetches the text,
// sizes and places the window, and starts the auto-pop and leave timers; Pop undoes that. Tracking
// tips bypass the mouse path and are shown and moved by their own messages. TipState refers to
// tools by index, so removal has to adjust those indexes. Notifications are sent synchronously, so
// an owner can call back into the control, or destroy it, in the middle of a step.
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr UINT_PTR kLeaveTimer = 3;
// Milliseconds between checks of whether the mouse is still over the shown tool.
constexpr UINT kLeaveCheck = 100;
// Space between the one-pixel frame and the text. TipSize adds it and Paint takes it away again,
// so the two have to agree.
constexpr int kMargin = 3;
constexpr int kTextMax = 80;  // what a TOOLINFO text buffer holds

struct Tool {
  UINT flags = 0;
  HWND hwnd = 0;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE hinst = 0;
  std::string text;
  bool callback = false;
  UINT_PTR resource = 0;  // a string id in hinst
  LPARAM param = 0;
};

// The hot, shown and tracking fields are indexes into tools, with -1 for none. A tool can be hot
// without being shown, while its delay runs or after a click put its tip away.
struct TipState {
  std::vector<Tool> tools;
  bool active = true;
  int initial = -1;  // delays; -1 follows the double-click time
  int autopop = -1;
  int reshow = -1;
  int max_width = -1;
  int hot = -1;       // the tool under the mouse
  int shown = -1;     // the tool whose tip shows
  int tracking = -1;  // the tracking tool, while active
  POINT track{};
  DWORD popped_at = 0;
  // Tells a real popped_at from its initial 0, so that the first tip waits the full initial delay.
  bool recently_shown = false;
  HFONT font = 0;
  std::string text;  // what the tip shows
};

StateStore<TipState>& States() {
  thread_local StateStore<TipState> store;
  return store;
}

// With a double-click time of 500 ms the defaults are 500 to appear, 5000 to stay and 100 to
// reappear. A value other than TTDT_INITIAL or TTDT_AUTOPOP gets the reshow delay.
int Delay(const TipState& s, int which) {
  const int base = static_cast<int>(GetDoubleClickTime());
  switch (which) {
    case TTDT_INITIAL: return s.initial >= 0 ? s.initial : base;
    case TTDT_AUTOPOP: return s.autopop >= 0 ? s.autopop : base * 10;
    default: return s.reshow >= 0 ? s.reshow : base / 5;
  }
}

// Window and id together identify a tool; the same id may occur under different windows.
bool Same(const Tool& tool, HWND hwnd, UINT_PTR id) { return tool.hwnd == hwnd && tool.id == id; }

int Find(const TipState& s, const TOOLINFOA* info) {
  if (!info) return -1;
  for (size_t i = 0; i < s.tools.size(); ++i)
    if (Same(s.tools[i], info->hwnd, info->uId)) return static_cast<int>(i);
  return -1;
}

// The V1 size is the structure without lParam. Shorter ones are refused, and lParam is read or
// written only when cbSize covers the full structure.
bool InfoSizeOk(const TOOLINFOA* info) { return info && info->cbSize >= TTTOOLINFOA_V1_SIZE; }

// Resetting all three sources first leaves at most one of callback, resource and text in force.
// The callback value is a marker and not an address, so it is tested before the pointer is read. A
// null text leaves the tool with an empty string, for which Show displays nothing.
void StoreText(Tool& tool, LPSTR text, HINSTANCE hinst) {
  tool.callback = text == LPSTR_TEXTCALLBACKA;
  tool.resource = 0;
  tool.text.clear();
  if (tool.callback || !text) return;
  if (hinst && IS_INTRESOURCE(text)) tool.resource = reinterpret_cast<UINT_PTR>(text);
  else tool.text = text;
}

void Fill(const Tool& tool, TOOLINFOA& out) {
  out.uFlags = tool.flags;
  out.hwnd = tool.hwnd;
  out.uId = tool.id;
  out.rect = tool.rect;
  out.hinst = tool.hinst;
  if (tool.callback) out.lpszText = LPSTR_TEXTCALLBACKA;
  else if (out.lpszText && out.lpszText != LPSTR_TEXTCALLBACKA) lstrcpynA(out.lpszText, tool.text.c_str(), kTextMax);
  if (out.cbSize >= sizeof(TOOLINFOA)) out.lParam = tool.param;
}

// The window a tool's mouse messages come from.
HWND ToolWindow(const Tool& tool) { return (tool.flags & TTF_IDISHWND) ? static_cast<HWND>(tool.id) : tool.hwnd; }

// The tool under a point given in `window`'s client coordinates.
int ToolAt(const TipState& s, HWND window, POINT p) {
  // The first match in the order of adding wins where rectangles overlap. A TTF_IDISHWND tool
  // covers its whole window and its rectangle is ignored; tracking tools are never found by the
  // mouse.
  for (size_t i = 0; i < s.tools.size(); ++i) {
    const Tool& tool = s.tools[i];
    if (tool.flags & TTF_TRACK) continue;
    if (tool.flags & TTF_IDISHWND) {
      if (static_cast<HWND>(tool.id) == window) return static_cast<int>(i);
    } else if (tool.hwnd == window && PtInRect(&tool.rect, p)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The tip's text: kept, a string resource, or asked of the owner.
std::string TextOf(HWND hwnd, const Tool& tool) {
  if (tool.resource) {
    char buffer[512] = {};
    LoadStringA(tool.hinst, static_cast<UINT>(tool.resource), buffer, sizeof buffer);
    return buffer;
  }
  if (!tool.callback) return tool.text;
  NMTTDISPINFOA info{};
  info.uFlags = tool.flags;
  info.lParam = tool.param;
  NMHDR& header = info.hdr;
  header.hwndFrom = hwnd;
  header.idFrom = tool.id;
  header.code = TTN_GETDISPINFOA;
  SendMessageA(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
  // The owner can answer with a string id in its own module, with a pointer to text, or by filling
  // szText. The id is tested first because it arrives in the pointer field and would otherwise be
  // read as an address.
  if (info.hinst && info.lpszText && IS_INTRESOURCE(info.lpszText)) {
    char buffer[512] = {};
    LoadStringA(info.hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.lpszText)), buffer, sizeof buffer);
    return buffer;
  }
  if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKA) return info.lpszText;
  // The owner may have filled the buffer to its last byte, so it is terminated before it becomes a
  // string.
  info.szText[sizeof info.szText - 1] = '\0';
  return info.szText;
}

LRESULT NotifyOwner(HWND hwnd, const Tool& tool, UINT code) {
  NMHDR header{hwnd, tool.id, code};
  return SendMessageA(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&header));
}

// Text measuring 60 by 13 gives a window of 68 by 21: 3 pixels of margin and 1 of frame on each
// side. A positive max_width turns on word wrapping; without it the text is one line.
SIZE TipSize(HWND hwnd, const TipState& s) {
  WindowDC dc(hwnd);
  SelectGuard font(dc.get(), controls::ControlFont(s.font));
  RECT r{0, 0, s.max_width > 0 ? s.max_width : 0, 0};
  const UINT format = DT_CALCRECT | DT_NOPREFIX | (s.max_width > 0 ? DT_WORDBREAK : DT_SINGLELINE);
  DrawTextA(dc.get(), s.text.c_str(), static_cast<int>(s.text.size()), &r, format);
  return SIZE{r.right + 2 * kMargin + 2, r.bottom + 2 * kMargin + 2};
}

void Pop(HWND hwnd, TipState& s) {
  // Both timers stop even when no tip shows, so none is left to fire later.
  KillTimer(hwnd, kPopTimer);
  KillTimer(hwnd, kLeaveTimer);
  if (s.shown < 0) return;
  // The tool is copied and the state is settled before the window is hidden and the owner is told.
  // A handler for TTN_POP that sends messages back finds the tip already gone and can remove the
  // tool without affecting the notification.
  const Tool tool = s.tools[static_cast<size_t>(s.shown)];
  s.shown = -1;
  s.popped_at = GetTickCount();
  s.recently_shown = true;
  ShowWindow(hwnd, SW_HIDE);
  NotifyOwner(hwnd, tool, TTN_POP);
}

// Shows the tip of tool `index` near `at` (screen), or centred under the
// tool with TTF_CENTERTIP.
void Show(HWND hwnd, TipState& s, int index, POINT at) {
  const Tool tool = s.tools[static_cast<size_t>(index)];
  std::string text = TextOf(hwnd, tool);
  // Asking for the text may have run the owner's code, which can destroy the tooltip or remove
  // tools. The state is therefore looked up afresh and the index checked again before anything is
  // stored.
  TipState* again = States().find(hwnd);
  if (!again || index >= static_cast<int>(again->tools.size()) || text.empty()) return;
  again->text = std::move(text);
  again->shown = index;
  const SIZE size = TipSize(hwnd, *again);
  POINT place = at;
  if (tool.flags & TTF_CENTERTIP) {
    // The rectangle is brought to screen coordinates, from the window itself or by mapping both
    // corners. A tool from 100 to 200 and a tip 60 wide give x = (300 - 60) / 2 = 120.
    RECT r = tool.rect;
    if (tool.flags & TTF_IDISHWND) GetWindowRect(static_cast<HWND>(tool.id), &r);
    else MapWindowPoints(tool.hwnd, 0, reinterpret_cast<POINT*>(&r), 2);
    place = POINT{(r.left + r.right - size.cx) / 2, r.bottom + 2};
  } else if (!(tool.flags & TTF_TRACK)) {
    place.y += GetSystemMetrics(SM_CYCURSOR) * 3 / 4;  // below the arrow's tip
  }
  // Size and place are set while the window is still hidden, so a handler for TTN_SHOW sees the
  // final size and can move the tip before it appears.
  SetWindowPos(hwnd, HWND_TOPMOST, place.x, place.y, size.cx, size.cy, SWP_NOACTIVATE);
  // The owner may place the tip itself (a non-zero answer).
  NotifyOwner(hwnd, tool, TTN_SHOW);
  if (!IsWindow(hwnd)) return;
  // Shown without moving or sizing, which keeps a place the owner chose in its handler; its answer
  // isn't read.
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(hwnd, nullptr, TRUE);
  // Tracking tips get no timers and stay until they are deactivated or popped.
  if (tool.flags & TTF_TRACK) return;
  SetTimer(hwnd, kPopTimer, static_cast<UINT>(Delay(*again, TTDT_AUTOPOP)), nullptr);
  SetTimer(hwnd, kLeaveTimer, kLeaveCheck, nullptr);
}

// The mouse is over tool `index` (-1: none).
void Hover(HWND hwnd, TipState& s, int index) {
  // Moves within one tool change nothing, so the delay isn't restarted by each of them. This also
  // keeps a tip away after a click until the mouse has been elsewhere.
  if (index == s.hot) return;
  KillTimer(hwnd, kShowTimer);
  // Read before Pop clears it: going straight from a shown tip to another tool counts as quick.
  const bool was_shown = s.shown >= 0;
  if (s.shown >= 0 && s.shown != index) Pop(hwnd, s);
  s.hot = index;
  if (index < 0 || !s.active) return;
  // The tick difference is unsigned and stays right when the counter wraps. With the 500 ms
  // defaults, reaching a tool 300 ms after the last tip went shows the next one after 100 ms, and
  // 700 ms after it the full 500 apply.
  const bool quick = was_shown || (s.recently_shown && GetTickCount() - s.popped_at < static_cast<DWORD>(Delay(s, TTDT_INITIAL)));
  SetTimer(hwnd, kShowTimer, static_cast<UINT>(Delay(s, quick ? TTDT_RESHOW : TTDT_INITIAL)), nullptr);
}

void Relay(HWND hwnd, TipState& s, const MSG& msg) {
  // While a tip is tracked the mouse has no say in what is shown.
  if (s.tracking >= 0) return;
  switch (msg.message) {
    case WM_MOUSEMOVE:
      Hover(hwnd, s, ToolAt(s, msg.hwnd, POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)}));
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      // A press puts the tip away until the mouse comes to another tool.
      KillTimer(hwnd, kShowTimer);
      Pop(hwnd, s);
      break;
  }
}

// Tool windows with TTF_SUBCLASS pass their mouse messages to the tooltips.
struct Subclass {
  WNDPROC old = nullptr;
  std::vector<HWND> tips;
};

LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
using Subclasses = WindowHooks<Subclass, SubclassProc>;

LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The hook record is held as a copy, so a relayed message that adds or removes tools can't
  // disturb the loop over its tips.
  const std::optional<Subclass> sub = Subclasses::Take(hwnd, message);
  if (!sub) return DefWindowProcA(hwnd, message, wParam, lParam);
  if ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_NCMOUSEMOVE) {
    MSG msg{hwnd, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&msg.pt);
    for (HWND tip : sub->tips)
      if (IsWindow(tip)) SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  }
  // The window's earlier procedure runs after the relay and gets the message unchanged.
  return CallWindowProcA(sub->old, hwnd, message, wParam, lParam);
}

void Hook(HWND window, HWND tip) {
  if (!IsWindow(window)) return;
  Subclass* sub = Subclasses::Find(window);
  if (!sub) sub = &Subclasses::Install(window, Subclass{});
  // Several tools of one tooltip can share a window. A single entry makes sure each mouse message
  // is relayed to that tooltip once.
  if (std::find(sub->tips.begin(), sub->tips.end(), tip) == sub->tips.end()) sub->tips.push_back(tip);
}

// Drops `tip` from `window`'s hook once no subclassed tool of it is left.
void Unhook(HWND window, HWND tip, const TipState& s) {
  for (const Tool& tool : s.tools)
    if ((tool.flags & TTF_SUBCLASS) && ToolWindow(tool) == window) return;
  Subclass* sub = Subclasses::Find(window);
  if (!sub) return;
  std::erase(sub->tips, tip);
  if (sub->tips.empty()) Subclasses::Remove(window);
}

// The tip is popped first because Pop still needs the tool in the list. Fields equal to the index
// are then -1, and those above it move down by one: removing tool 1 while tool 2 is hot leaves hot
// at 1. Unhook comes after the erase, as it looks among the remaining tools for another user of
// the window.
void RemoveTool(HWND hwnd, TipState& s, int index) {
  if (s.shown == index) Pop(hwnd, s);
  if (s.hot == index) {
    KillTimer(hwnd, kShowTimer);
    s.hot = -1;
  }
  if (s.tracking == index) s.tracking = -1;
  const Tool tool = s.tools[static_cast<size_t>(index)];
  s.tools.erase(s.tools.begin() + index);
  for (int* i : {&s.shown, &s.hot, &s.tracking})
    if (*i > index) --*i;
  if (tool.flags & TTF_SUBCLASS) Unhook(ToolWindow(tool), hwnd, s);
}

void Paint(HWND hwnd, TipState& s, WPARAM given) {
  PaintScope paint(hwnd, given);
  const HDC hdc = paint.get();
  RECT r;
  GetClientRect(hwnd, &r);
  FillRect(hdc, &r, GetSysColorBrush(COLOR_INFOBK));
  FrameRect(hdc, &r, GetSysColorBrush(COLOR_INFOTEXT));
  InflateRect(&r, -(kMargin + 1), -(kMargin + 1));
  SelectGuard font(hdc, controls::ControlFont(s.font));
  const int mode = SetBkMode(hdc, TRANSPARENT);
  const COLORREF color = SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
  // The flags have to match those in TipSize, or the text would break differently from how it was
  // measured.
  DrawTextA(hdc, s.text.c_str(), static_cast<int>(s.text.size()), &r,
            DT_NOPREFIX | (s.max_width > 0 ? DT_WORDBREAK : DT_SINGLELINE));
  SetTextColor(hdc, color);
  SetBkMode(hdc, mode);
}

std::optional<LRESULT> Message(HWND hwnd, TipState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* info = reinterpret_cast<TOOLINFOA*>(lParam);
  switch (message) {
    case TTM_ACTIVATE:
      s.active = wParam != 0;
      if (!s.active) {
        KillTimer(hwnd, kShowTimer);
        Pop(hwnd, s);
        // Forgetting the hot tool makes the next mouse move count as a fresh arrival once the
        // control is active again.
        s.hot = -1;
      }
      return 0;
    case TTM_SETDELAYTIME: {
      // The delay is a signed 16-bit value, so -1 in the low word restores the default.
      // TTDT_AUTOMATIC keeps the ratios of Delay: 400 sets 400 to appear, 4000 to stay and 80 to
      // reappear.
      const int value = static_cast<SHORT>(LOWORD(lParam));
      switch (wParam) {
        case TTDT_AUTOMATIC:
          s.initial = value;
          s.autopop = value < 0 ? -1 : value * 10;
          s.reshow = value < 0 ? -1 : value / 5;
          break;
        case TTDT_INITIAL: s.initial = value; break;
        case TTDT_AUTOPOP: s.autopop = value; break;
        case TTDT_RESHOW: s.reshow = value; break;
      }
      return 0;
    }
    case TTM_GETDELAYTIME:
      return Delay(s, static_cast<int>(wParam));
    case TTM_ADDTOOLA: {
      if (!InfoSizeOk(info)) return FALSE;
      const int existing = Find(s, info);
      // A tool with the same window and id is replaced, not doubled. The new one goes to the end
      // of the list, behind the others in hit testing.
      if (existing >= 0) RemoveTool(hwnd, s, existing);
      Tool tool;
      tool.flags = info->uFlags;
      tool.hwnd = info->hwnd;
      tool.id = info->uId;
      tool.rect = info->rect;
      tool.hinst = info->hinst;
      tool.param = info->cbSize >= sizeof(TOOLINFOA) ? info->lParam : 0;
      StoreText(tool, info->lpszText, info->hinst);
      s.tools.push_back(std::move(tool));
      if (info->uFlags & TTF_SUBCLASS) Hook(ToolWindow(s.tools.back()), hwnd);
      return TRUE;
    }
    case TTM_DELTOOLA: {
      const int index = Find(s, info);
      if (index >= 0) RemoveTool(hwnd, s, index);
      return 0;
    }
    case TTM_NEWTOOLRECTA: {
      const int index = Find(s, info);
      if (index >= 0) s.tools[static_cast<size_t>(index)].rect = info->rect;
      return 0;
    }
    case TTM_GETTOOLINFOA: {
      const int index = Find(s, info);
      if (index < 0 || !InfoSizeOk(info)) return FALSE;
      Fill(s.tools[static_cast<size_t>(index)], *info);
      return TRUE;
    }
    case TTM_SETTOOLINFOA: {
      const int index = Find(s, info);
      if (index < 0 || !InfoSizeOk(info)) return 0;
      Tool& tool = s.tools[static_cast<size_t>(index)];
      // Window and id are the key the tool was found by, so they are left alone. The parameter
      // keeps its old value when the caller's structure is too short to carry one.
      tool.flags = info->uFlags;
      tool.rect = info->rect;
      tool.hinst = info->hinst;
      if (info->cbSize >= sizeof(TOOLINFOA)) tool.param = info->lParam;
      StoreText(tool, info->lpszText, info->hinst);
      return 0;
    }
    case TTM_UPDATETIPTEXTA: {
      const int index = Find(s, info);
      if (index < 0) return 0;
      StoreText(s.tools[static_cast<size_t>(index)], info->lpszText, info->hinst);
      if (s.shown == index) {
        s.text = TextOf(hwnd, s.tools[static_cast<size_t>(index)]);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    }
    case TTM_GETTEXTA: {
      const int index = Find(s, info);
      if (index < 0 || !info->lpszText) return 0;
      // A zero wParam means the customary 80 characters. The result is the length copied without
      // the terminator: 100 characters into a room of 80 return 79.
      const size_t room = wParam ? wParam : kTextMax;
      const std::string text = TextOf(hwnd, s.tools[static_cast<size_t>(index)]);
      lstrcpynA(info->lpszText, text.c_str(), static_cast<int>(std::min<size_t>(room, 0x7FFFFFFF)));
      return static_cast<LRESULT>(std::min(text.size(), room - 1));
    }
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(s.tools.size());
    case TTM_HITTESTA: {
      auto* test = reinterpret_cast<TTHITTESTINFOA*>(lParam);
      if (!test) return FALSE;
      const int index = ToolAt(s, test->hwnd, test->pt);
      if (index < 0) return FALSE;
      // The hit is reported even when the caller's structure is too small to be filled.
      if (test->ti.cbSize >= TTTOOLINFOA_V1_SIZE) Fill(s.tools[static_cast<size_t>(index)], test->ti);
      return TRUE;
    }
    case TTM_RELAYEVENT:
      if (const auto* msg = reinterpret_cast<const MSG*>(lParam)) Relay(hwnd, s, *msg);
      return 0;
    case TTM_SETMAXTIPWIDTH: {
      const int old = s.max_width;
      s.max_width = static_cast<int>(lParam);
      return old;
    }
    case TTM_GETMAXTIPWIDTH:
      return s.max_width;
    case TTM_POP:
      KillTimer(hwnd, kShowTimer);
      Pop(hwnd, s);
      return 0;
    case TTM_TRACKACTIVATE: {
      const int index = Find(s, info);
      if (index < 0 || !(s.tools[static_cast<size_t>(index)].flags & TTF_TRACK)) return 0;
      if (wParam) {
        // A tip on show is put away first, since there is only one window. On an inactive control
        // the tool is recorded as tracked but nothing appears.
        if (s.shown >= 0) Pop(hwnd, s);
        s.tracking = index;
        if (s.active) Show(hwnd, s, index, s.track);
      } else if (s.tracking == index) {
        s.tracking = -1;
        Pop(hwnd, s);
      }
      return 0;
    }
    case TTM_TRACKPOSITION:
      // The position is kept even with no tip showing, so an owner can set it before activating
      // and the tip opens there.
      s.track = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (s.tracking >= 0 && s.shown == s.tracking)
        SetWindowPos(hwnd, HWND_TOPMOST, s.track.x, s.track.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
      return 0;
  }
  return std::nullopt;
}

std::optional<LRESULT> Handle(HWND hwnd, TipState& s, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_DESTROY:
      while (!s.tools.empty()) RemoveTool(hwnd, s, static_cast<int>(s.tools.size()) - 1);
      break;
    case WM_TIMER:
      if (wParam == kShowTimer) {
        // Windows timers repeat, so this one is stopped at its first tick. The hot tool may have
        // changed since it was set, hence the test before showing.
        KillTimer(hwnd, kShowTimer);
        POINT at;
        GetCursorPos(&at);
        if (s.hot >= 0 && s.active) Show(hwnd, s, s.hot, at);
      } else if (wParam == kPopTimer) {
        Pop(hwnd, s);
      } else if (wParam == kLeaveTimer && s.shown >= 0) {
        // The mouse left the tool without a message saying so.
        POINT at;
        GetCursorPos(&at);
        const HWND under = WindowFromPoint(at);
        POINT local = at;
        ScreenToClient(under, &local);
        // A mouse over the tip itself doesn't count as having left. Otherwise the tool under it
        // has to be the shown one, and clearing hot lets the tip return when the mouse does.
        if (under != hwnd && ToolAt(s, under, local) != s.shown) {
          Pop(hwnd, s);
          s.hot = -1;
        }
      }
      return 0;
    case WM_NCHITTEST:
      // Mouse input passes through the tip to a window of the same thread beneath it, so a tip
      // covering its tool doesn't cut off the tool's messages.
      return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
      // A click must not take activation away from the window the user works in.
      return MA_NOACTIVATE;
    case WM_SETFONT:
      return 0;
  }
  return std::nullopt;
}

// CS_SAVEBITS lets the system restore what the short-lived popup covered instead of having the
// windows below repaint.
const SystemClassRegistrar registrar(ControlClass(
    TOOLTIPS_CLASSA, CS_SAVEBITS, StateWindowProc<TipState, States, Handle, Paint, Message, WM_USER + 1, TTM_POP>));

}  // namespace

}  // namespace platform::user::common
