// The trackbar: a thumb slid along a channel between a minimum and a
// maximum, with tick marks and an optional selection. Mouse and keys send
// WM_HSCROLL/WM_VSCROLL with TB_* codes to the parent.
#include "notify.h"
#include "user/system_classes.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace platform::user::common {

namespace {

constexpr int kEdge = 8;          // channel ends from the window ends
constexpr int kThumbAlong = 11;   // the thumb's width along the channel
constexpr int kThumbAcross = 21;  // its default length across
constexpr int kChannel = 6;       // channel thickness
constexpr int kTick = 3;          // tick mark length
constexpr UINT_PTR kRepeatTimer = 1;

enum class Drag { None, Thumb, Page };

struct TrackState {
  int min = 0;
  int max = 100;
  int pos = 0;
  int page = 20;
  int line = 1;
  int freq = 1;
  int thumb_length = kThumbAcross;
  std::vector<int> tics;
  int sel_start = 0;
  int sel_end = 0;
  bool focused = false;
  Drag drag = Drag::None;
  int grab = 0;       // mouse offset from the thumb's centre while dragging
  int page_code = 0;  // TB_PAGEUP or TB_PAGEDOWN while a page area is held
  POINT held{};
  bool key_down = false;
};

StateStore<TrackState>& States() {
  thread_local StateStore<TrackState> store;
  return store;
}

bool Vertical(HWND hwnd) { return StyleOf(hwnd) & TBS_VERT; }

// A rectangle given along/across the channel, turned for a vertical bar.
RECT Turn(bool vertical, int along0, int across0, int along1, int across1) {
  return vertical ? RECT{across0, along0, across1, along1} : RECT{along0, across0, along1, across1};
}

int Length(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return Vertical(hwnd) ? r.bottom : r.right;
}

int Thickness(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return Vertical(hwnd) ? r.right : r.bottom;
}

// Where the thumb starts across the bar: ticks take room on their side.
int ThumbAcross(HWND hwnd, const TrackState& s) {
  const DWORD style = StyleOf(hwnd);
  const int length = std::min(s.thumb_length, Thickness(hwnd));
  if (style & TBS_BOTH) return (Thickness(hwnd) - length) / 2;
  if (style & TBS_TOP) return std::max(0, Thickness(hwnd) - length - 2);
  return 2;
}

RECT ChannelRect(HWND hwnd, const TrackState& s) {
  const int middle = ThumbAcross(hwnd, s) + std::min(s.thumb_length, Thickness(hwnd)) / 2;
  return Turn(Vertical(hwnd), kEdge, middle - kChannel / 2, Length(hwnd) - kEdge, middle + kChannel / 2);
}

// The pixel along the channel where value `v` lies (the thumb's centre).
int PixelOf(HWND hwnd, const TrackState& s, int v) {
  const int first = kEdge + kThumbAlong / 2;
  const int span = std::max(0, Length(hwnd) - 2 * kEdge - kThumbAlong);
  if (s.max <= s.min) return first;
  return first + static_cast<int>((static_cast<long long>(v) - s.min) * span / (static_cast<long long>(s.max) - s.min));
}

int ValueAt(HWND hwnd, const TrackState& s, int pixel) {
  const int first = kEdge + kThumbAlong / 2;
  const int span = std::max(1, Length(hwnd) - 2 * kEdge - kThumbAlong);
  const long long range = static_cast<long long>(s.max) - s.min;
  const long long offset = std::clamp(pixel - first, 0, span);
  return s.min + static_cast<int>((offset * range + span / 2) / span);
}

RECT ThumbRect(HWND hwnd, const TrackState& s) {
  const int centre = PixelOf(hwnd, s, s.pos);
  const int across = ThumbAcross(hwnd, s);
  return Turn(Vertical(hwnd), centre - kThumbAlong / 2, across, centre + kThumbAlong / 2 + 1,
              across + std::min(s.thumb_length, Thickness(hwnd)));
}

int Clamp(const TrackState& s, int v) { return std::clamp(v, s.min, std::max(s.min, s.max)); }

void Redraw(HWND hwnd, BOOL redraw) {
  if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

void Notify(HWND hwnd, int code, int pos = 0) {
  const HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessageA(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKELONG(code, pos), static_cast<LPARAM>(hwnd));
}

// Moves by a request code from the mouse or keys and tells the parent.
void Request(HWND hwnd, TrackState& s, int code) {
  int pos = s.pos;
  switch (code) {
    case TB_LINEUP: pos -= s.line; break;
    case TB_LINEDOWN: pos += s.line; break;
    case TB_PAGEUP: pos -= s.page; break;
    case TB_PAGEDOWN: pos += s.page; break;
    case TB_TOP: pos = s.min; break;
    case TB_BOTTOM: pos = s.max; break;
  }
  pos = Clamp(s, pos);
  if (pos != s.pos) {
    s.pos = pos;
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  Notify(hwnd, code);
}

int Along(HWND hwnd, LPARAM lParam) { return Vertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam); }

// One step of a held page area, until the thumb reaches the mouse.
void PageStep(HWND hwnd, TrackState& s) {
  const int at = Vertical(hwnd) ? s.held.y : s.held.x;
  const int centre = PixelOf(hwnd, s, s.pos);
  const bool before = at < centre - kThumbAlong / 2;
  const bool after = at > centre + kThumbAlong / 2;
  if ((s.page_code == TB_PAGEUP && before) || (s.page_code == TB_PAGEDOWN && after)) Request(hwnd, s, s.page_code);
}

void PressMouse(HWND hwnd, TrackState& s, LPARAM lParam) {
  SetFocus(hwnd);
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const RECT thumb = ThumbRect(hwnd, s);
  SetCapture(hwnd);
  if (PtInRect(&thumb, p)) {
    s.drag = Drag::Thumb;
    s.grab = Along(hwnd, lParam) - PixelOf(hwnd, s, s.pos);
    return;
  }
  s.drag = Drag::Page;
  s.held = p;
  s.page_code = Along(hwnd, lParam) < PixelOf(hwnd, s, s.pos) ? TB_PAGEUP : TB_PAGEDOWN;
  PageStep(hwnd, s);
  SetTimer(hwnd, kRepeatTimer, kFirstRepeat, nullptr);
}

void MoveMouse(HWND hwnd, TrackState& s, LPARAM lParam) {
  if (s.drag == Drag::Page) s.held = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (s.drag != Drag::Thumb) return;
  const int pos = ValueAt(hwnd, s, Along(hwnd, lParam) - s.grab);
  if (pos == s.pos) return;
  s.pos = pos;
  InvalidateRect(hwnd, nullptr, TRUE);
  Notify(hwnd, TB_THUMBTRACK, pos);
}

void ReleaseMouse(HWND hwnd, TrackState& s) {
  const Drag drag = s.drag;
  if (drag == Drag::None) return;
  s.drag = Drag::None;
  KillTimer(hwnd, kRepeatTimer);
  if (GetCapture() == hwnd) ReleaseCapture();
  if (drag == Drag::Thumb) Notify(hwnd, TB_THUMBPOSITION, s.pos);
  Notify(hwnd, TB_ENDTRACK);
}

int KeyCode(WPARAM vk) {
  switch (vk) {
    case VK_LEFT:
    case VK_UP: return TB_LINEUP;
    case VK_RIGHT:
    case VK_DOWN: return TB_LINEDOWN;
    case VK_PRIOR: return TB_PAGEUP;
    case VK_NEXT: return TB_PAGEDOWN;
    case VK_HOME: return TB_TOP;
    case VK_END: return TB_BOTTOM;
  }
  return -1;
}

void DrawTicks(HWND hwnd, HDC hdc, const TrackState& s) {
  const DWORD style = StyleOf(hwnd);
  if (style & TBS_NOTICKS) return;
  std::vector<int> values{s.min, s.max};
  values.insert(values.end(), s.tics.begin(), s.tics.end());
  if ((style & TBS_AUTOTICKS) && s.freq > 0)
    for (long long v = static_cast<long long>(s.min) + s.freq; v < s.max; v += s.freq) values.push_back(static_cast<int>(v));
  const bool vertical = Vertical(hwnd);
  const int across = ThumbAcross(hwnd, s);
  const int length = std::min(s.thumb_length, Thickness(hwnd));
  const bool before = style & (TBS_TOP | TBS_BOTH);
  const bool after = !(style & TBS_TOP) || (style & TBS_BOTH);
  const HBRUSH brush = GetSysColorBrush(COLOR_BTNTEXT);
  for (int v : values) {
    const int at = PixelOf(hwnd, s, v);
    if (before) {
      const RECT r = Turn(vertical, at, across - kTick - 1, at + 1, across - 1);
      FillRect(hdc, &r, brush);
    }
    if (after) {
      const RECT r = Turn(vertical, at, across + length + 1, at + 1, across + length + 1 + kTick);
      FillRect(hdc, &r, brush);
    }
  }
}

void Paint(HWND hwnd, TrackState& s, WPARAM given) {
  PaintScope paint(hwnd, given);
  const HDC hdc = paint.get();
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, controls::ControlBrush(hwnd, hdc, WM_CTLCOLORSTATIC));
  RECT channel = ChannelRect(hwnd, s);
  DrawEdge(hdc, &channel, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  FillRect(hdc, &channel, GetSysColorBrush(COLOR_WINDOW));
  if ((StyleOf(hwnd) & TBS_ENABLESELRANGE) && s.sel_end > s.sel_start) {
    const bool vertical = Vertical(hwnd);
    const RECT sel = Turn(vertical, PixelOf(hwnd, s, s.sel_start), vertical ? channel.left : channel.top,
                          PixelOf(hwnd, s, s.sel_end) + 1, vertical ? channel.right : channel.bottom);
    FillRect(hdc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  DrawTicks(hwnd, hdc, s);
  if (!(StyleOf(hwnd) & TBS_NOTHUMB)) {
    RECT thumb = ThumbRect(hwnd, s);
    DrawEdge(hdc, &thumb, EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE);
  }
  if (s.focused) DrawFocusRect(hdc, &client);
}

std::optional<LRESULT> Message(HWND hwnd, TrackState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  const BOOL redraw = static_cast<BOOL>(wParam);
  switch (message) {
    case TBM_GETPOS: return s.pos;
    case TBM_GETRANGEMIN: return s.min;
    case TBM_GETRANGEMAX: return s.max;
    case TBM_SETPOS:
      s.pos = Clamp(s, static_cast<int>(lParam));
      Redraw(hwnd, redraw);
      return 0;
    case TBM_SETRANGE:
      s.min = static_cast<SHORT>(LOWORD(lParam));
      s.max = static_cast<SHORT>(HIWORD(lParam));
      s.pos = Clamp(s, s.pos);
      Redraw(hwnd, redraw);
      return 0;
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
      (message == TBM_SETRANGEMIN ? s.min : s.max) = static_cast<int>(lParam);
      s.pos = Clamp(s, s.pos);
      Redraw(hwnd, redraw);
      return 0;
    case TBM_SETPAGESIZE:
    case TBM_SETLINESIZE: {
      int& size = message == TBM_SETPAGESIZE ? s.page : s.line;
      const int old = size;
      size = static_cast<int>(lParam);
      return old;
    }
    case TBM_GETPAGESIZE: return s.page;
    case TBM_GETLINESIZE: return s.line;
    case TBM_SETTICFREQ:
      s.freq = static_cast<int>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TBM_SETTIC: {
      const int v = static_cast<int>(lParam);
      if (v < s.min || v > s.max) return FALSE;
      if (std::find(s.tics.begin(), s.tics.end(), v) == s.tics.end()) s.tics.push_back(v);
      std::sort(s.tics.begin(), s.tics.end());
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TBM_GETTIC:
      return wParam < s.tics.size() ? s.tics[wParam] : -1;
    case TBM_GETNUMTICS: {
      if (StyleOf(hwnd) & TBS_NOTICKS) return 0;
      LRESULT count = static_cast<LRESULT>(s.tics.size()) + 2;
      if ((StyleOf(hwnd) & TBS_AUTOTICKS) && s.freq > 0 && s.max > s.min)
        count += (static_cast<long long>(s.max) - s.min - 1) / s.freq;
      return count;
    }
    case TBM_CLEARTICS:
      s.tics.clear();
      Redraw(hwnd, redraw);
      return 0;
    case TBM_SETSEL:
      s.sel_start = Clamp(s, static_cast<SHORT>(LOWORD(lParam)));
      s.sel_end = Clamp(s, static_cast<SHORT>(HIWORD(lParam)));
      Redraw(hwnd, redraw);
      return 0;
    case TBM_SETSELSTART:
    case TBM_SETSELEND:
      (message == TBM_SETSELSTART ? s.sel_start : s.sel_end) = Clamp(s, static_cast<int>(lParam));
      Redraw(hwnd, redraw);
      return 0;
    case TBM_GETSELSTART: return s.sel_start;
    case TBM_GETSELEND: return s.sel_end;
    case TBM_CLEARSEL:
      s.sel_start = s.sel_end = 0;
      Redraw(hwnd, redraw);
      return 0;
    case TBM_GETTHUMBRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = ThumbRect(hwnd, s);
      return 0;
    case TBM_GETCHANNELRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = ChannelRect(hwnd, s);
      return 0;
    case TBM_SETTHUMBLENGTH:
      if (StyleOf(hwnd) & TBS_FIXEDLENGTH) s.thumb_length = std::max(1, static_cast<int>(wParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TBM_GETTHUMBLENGTH:
      return std::min(s.thumb_length, Thickness(hwnd));
  }
  return std::nullopt;
}

std::optional<LRESULT> Handle(HWND hwnd, TrackState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s.focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
      PressMouse(hwnd, s, lParam);
      return 0;
    case WM_MOUSEMOVE:
      MoveMouse(hwnd, s, lParam);
      return 0;
    case WM_LBUTTONUP:
      ReleaseMouse(hwnd, s);
      return 0;
    case WM_CAPTURECHANGED:
      if (s.drag != Drag::None && static_cast<HWND>(lParam) != hwnd) ReleaseMouse(hwnd, s);
      return 0;
    case WM_TIMER:
      if (wParam == kRepeatTimer && s.drag == Drag::Page) {
        SetTimer(hwnd, kRepeatTimer, kRepeat, nullptr);
        PageStep(hwnd, s);
      }
      return 0;
    case WM_KEYDOWN: {
      const int code = KeyCode(wParam);
      if (code < 0) break;
      s.key_down = true;
      Request(hwnd, s, code);
      return 0;
    }
    case WM_KEYUP:
      if (KeyCode(wParam) < 0 || !s.key_down) break;
      s.key_down = false;
      Notify(hwnd, TB_ENDTRACK);
      return 0;
  }
  return std::nullopt;
}

const SystemClassRegistrar registrar(
    ControlClass(TRACKBAR_CLASSA, CS_HREDRAW | CS_VREDRAW,
                 StateWindowProc<TrackState, States, Handle, Paint, Message, WM_USER, WM_USER + 0x3f>));

}  // namespace

}  // namespace platform::user::common
