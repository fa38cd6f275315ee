// The "ScrollBar" control: a bar that fills its window and tells its
// parent what the user asks; the parent moves the position.
#include "control_common.h"
#include "scroll_bar_model.h"
#include "scroll_tracker.h"
#include "user/system_classes.h"

namespace platform::user::controls {

namespace {

struct ScrollBarState {
  ScrollBarModel model;
  ScrollTracker tracker;
};

StateStore<ScrollBarState>& States() {
  thread_local StateStore<ScrollBarState> store;
  return store;
}

bool IsVertical(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_STYLE) & SBS_VERT) != 0; }

RECT BarRect(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r;
}

void Redraw(HWND hwnd, BOOL redraw) {
  if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
}

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

void Paint(HWND hwnd, ScrollBarState& state, WPARAM given) {
  PaintScope paint(hwnd, given);
  const HDC hdc = paint.get();
  const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  RECT r = BarRect(hwnd);
  if (style & (SBS_SIZEBOX | SBS_SIZEGRIP)) {
    FillRect(hdc, &r, GetSysColorBrush(COLOR_3DFACE));
    if (style & SBS_SIZEGRIP) DrawFrameControl(hdc, &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    return;
  }
  const HBRUSH shaft = ControlBrush(hwnd, hdc, WM_CTLCOLORSCROLLBAR);
  PaintScrollBar(hdc, r, (style & SBS_VERT) != 0, state.model, IsWindowEnabled(hwnd), state.tracker.pressed(),
                 shaft);
}

// The keyboard works the bar like its arrows, page areas and ends.
void Key(HWND hwnd, WPARAM vk) {
  const bool vertical = IsVertical(hwnd);
  int code = -1;
  switch (vk) {
    case VK_UP: code = vertical ? SB_LINEUP : -1; break;
    case VK_DOWN: code = vertical ? SB_LINEDOWN : -1; break;
    case VK_LEFT: code = vertical ? -1 : SB_LINELEFT; break;
    case VK_RIGHT: code = vertical ? -1 : SB_LINERIGHT; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
  }
  if (code < 0) return;
  const HWND parent = GetParent(hwnd);
  const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
  SendMessageA(parent, message, static_cast<WPARAM>(code), static_cast<LPARAM>(hwnd));
  SendMessageA(parent, message, SB_ENDSCROLL, static_cast<LPARAM>(hwnd));
}

LRESULT SetInfo(HWND hwnd, ScrollBarState& state, const SCROLLINFO& info, BOOL redraw) {
  state.model.Set(info);
  Redraw(hwnd, redraw);
  return state.model.pos;
}

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ScrollBarState* state = States().find(hwnd);
  if (message == WM_NCCREATE) state = &States().create(hwnd);
  if (!state) return DefWindowProcA(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      States().erase(hwnd);
      return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_PAINT:
      Paint(hwnd, *state, wParam);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      Key(hwnd, wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!IsWindowEnabled(hwnd)) return 0;
      const ScrollBarLayout layout(BarRect(hwnd), IsVertical(hwnd), state->model);
      state->tracker.Bind(GetParent(hwnd), IsVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, hwnd, hwnd);
      state->tracker.Press(layout, state->model, PointOf(lParam));
      if ((state = States().find(hwnd))) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (state->tracker.active()) {
        const ScrollBarLayout layout(BarRect(hwnd), IsVertical(hwnd), state->model);
        state->tracker.Move(layout, state->model, PointOf(lParam));
        if (States().find(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (state->tracker.active()) {
        state->tracker.Release(state->model);
        if (States().find(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_TIMER:
      if (wParam == kScrollRepeatTimer && state->tracker.active()) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(hwnd, &p);
        const ScrollBarLayout layout(BarRect(hwnd), IsVertical(hwnd), state->model);
        state->tracker.Repeat(layout, p);
        if (States().find(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
      }
      break;
    case SBM_SETPOS: {
      const int old = state->model.pos;
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
      SetInfo(hwnd, *state, info, static_cast<BOOL>(lParam));
      return old;
    }
    case SBM_GETPOS:
      return state->model.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      const int old = state->model.pos;
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
      SetInfo(hwnd, *state, info, message == SBM_SETRANGEREDRAW);
      return old;
    }
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<LPINT>(wParam) = state->model.min;
      if (lParam) *reinterpret_cast<LPINT>(lParam) = state->model.max;
      return 0;
    case SBM_ENABLE_ARROWS: {
      const UINT old = state->model.disabled_arrows;
      state->model.disabled_arrows = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
      InvalidateRect(hwnd, nullptr, FALSE);
      return old != state->model.disabled_arrows;
    }
    case SBM_SETSCROLLINFO: {
      const auto* info = reinterpret_cast<LPCSCROLLINFO>(lParam);
      if (!info) return state->model.pos;
      return SetInfo(hwnd, *state, *info, static_cast<BOOL>(wParam));
    }
    case SBM_GETSCROLLINFO: {
      auto* info = reinterpret_cast<LPSCROLLINFO>(lParam);
      if (!info || !(info->fMask & SIF_ALL)) return FALSE;
      state->model.Get(info);
      return TRUE;
    }
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

const SystemClassRegistrar registrar(ControlClass(WC_SCROLLBARA, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_PARENTDC,
                                                  ScrollBarProc));

}  // namespace

}  // namespace platform::user::controls
