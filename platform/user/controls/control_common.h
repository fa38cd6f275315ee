// What the built-in controls share: per-window state kept beside the
// window, notifications and colour requests to the parent, the font.
#pragma once

#include <platform/gdi.h>
#include <platform/res.h>
#include <platform/user.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace platform::user::controls {

// Each control's own state, keyed by its window. A window is used only on
// its own thread, so each thread keeps its own store.
template <class State>
class StateStore {
 public:
  State* find(HWND hwnd) {
    auto it = states_.find(hwnd);
    return it == states_.end() ? nullptr : it->second.get();
  }
  State& create(HWND hwnd) { return *(states_[hwnd] = std::make_unique<State>()); }
  void erase(HWND hwnd) { states_.erase(hwnd); }

 private:
  std::unordered_map<HWND, std::unique_ptr<State>> states_;
};

// What a control's handler answers for a message: nothing to leave it to
// DefWindowProcA.
template <class State>
using ControlHandler = std::optional<LRESULT> (*)(HWND, State&, UINT, WPARAM, LPARAM);

// The window procedure of a control whose state `states()` keeps: the state
// is made at WM_NCCREATE and dropped once `handle` has seen WM_NCDESTROY.
// The control's own messages, `first` to `last`, go to `messages` first.
// With a `paint` (hwnd, state, the DC WM_PRINTCLIENT gives), that draws for
// WM_PAINT and WM_PRINTCLIENT and the background is left to it. A state with
// a `font` keeps the one WM_SETFONT gives (before `handle` hears it) and
// answers WM_GETFONT. Every other message goes to `handle`.
template <class State, StateStore<State>& (*states)(), ControlHandler<State> handle, auto paint = nullptr,
          ControlHandler<State> messages = nullptr, UINT first = 1, UINT last = 0>
LRESULT CALLBACK StateWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  State* s = states().find(hwnd);
  if (message == WM_NCCREATE) s = &states().create(hwnd);
  if (!s) return DefWindowProcA(hwnd, message, wParam, lParam);
  if constexpr (messages != nullptr) {
    if (message >= first && message <= last) {
      if (std::optional<LRESULT> answer = messages(hwnd, *s, message, wParam, lParam)) return *answer;
    }
  }
  if constexpr (!std::is_null_pointer_v<decltype(paint)>) {
    if (message == WM_PAINT || message == WM_PRINTCLIENT) {
      paint(hwnd, *s, wParam);
      return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
  }
  if constexpr (requires { s->font; }) {
    if (message == WM_GETFONT) return static_cast<LRESULT>(s->font);
    if (message == WM_SETFONT) s->font = static_cast<HFONT>(wParam);
  }
  const std::optional<LRESULT> answer = handle(hwnd, *s, message, wParam, lParam);
  if (message == WM_NCDESTROY) states().erase(hwnd);
  return answer ? *answer : DefWindowProcA(hwnd, message, wParam, lParam);
}

// WM_COMMAND with the control's id and `code` to its parent.
void NotifyParent(HWND control, WORD code);
// Asks the parent for the colours of a control (WM_CTLCOLOR*), which sets
// them in `hdc`; the default colours when the parent gives no brush.
HBRUSH ControlBrush(HWND control, HDC hdc, UINT message);
// The font a control draws with: the one set by WM_SETFONT, else the GUI font.
HFONT ControlFont(HFONT chosen);
// Sends WM_DRAWITEM for an owner-drawn control.
void SendDrawItem(HWND control, UINT type, HDC hdc, UINT action, UINT state);
// Repaints now (state changes of a pressed button show at once).
void RepaintNow(HWND control);

// Selects an object into a DC for the lifetime of the guard.
class SelectGuard {
 public:
  SelectGuard(HDC hdc, HGDIOBJ object) : hdc_(hdc), old_(object ? SelectObject(hdc, object) : 0) {}
  ~SelectGuard() {
    if (old_) SelectObject(hdc_, old_);
  }
  SelectGuard(const SelectGuard&) = delete;
  SelectGuard& operator=(const SelectGuard&) = delete;

 private:
  HDC hdc_;
  HGDIOBJ old_;
};

// A window DC released at scope end.
class WindowDC {
 public:
  explicit WindowDC(HWND hwnd) : hwnd_(hwnd), hdc_(GetDC(hwnd)) {}
  ~WindowDC() {
    if (hdc_) ReleaseDC(hwnd_, hdc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC get() const { return hdc_; }

 private:
  HWND hwnd_;
  HDC hdc_;
};

// BeginPaint/EndPaint, honouring a DC passed in wParam (WM_PRINTCLIENT and
// callers that paint a control into their own DC).
class PaintScope {
 public:
  PaintScope(HWND hwnd, WPARAM given) : hwnd_(hwnd), given_(static_cast<HDC>(given)) {
    hdc_ = given_ ? given_ : BeginPaint(hwnd, &ps_);
  }
  ~PaintScope() {
    if (!given_) EndPaint(hwnd_, &ps_);
  }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC get() const { return hdc_; }

 private:
  HWND hwnd_;
  HDC given_;
  HDC hdc_ = 0;
  PAINTSTRUCT ps_{};
};

}  // namespace platform::user::controls

namespace platform::user::controls {

// The window's text as the window procedure keeps it.
std::string WindowText(HWND hwnd);
// Draws text with DrawTextA; disabled text is embossed in the 3-D colours.
void DrawLabel(HDC hdc, const std::string& text, RECT rect, UINT format, bool disabled);
// Where content of `size` goes inside `area`: h is DT_LEFT, DT_CENTER or
// DT_RIGHT, v is DT_TOP, DT_VCENTER or DT_BOTTOM.
POINT Place(const RECT& area, SIZE size, UINT h, UINT v);
// The size of a bitmap or icon handle (icons at the system icon size).
SIZE ImageSize(HANDLE image, UINT type);
// Draws an image handle (IMAGE_BITMAP or IMAGE_ICON) at a point.
void DrawImage(HDC hdc, HANDLE image, UINT type, POINT at, bool disabled);

}  // namespace platform::user::controls
