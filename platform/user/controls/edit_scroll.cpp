// Scrolling a multi-line edit: its own scroll bars, EM_SCROLL-style line
// and page steps, and the notifications the parent gets for them.
#include "control_common.h"
#include "edit_control.h"

#include <algorithm>

namespace platform::user::controls {

namespace {

int Room(HWND hwnd, const EditState& state) {
  const RECT format = FormatRect(hwnd, state);
  return std::max<int>(format.right - format.left, 1);
}

}  // namespace

void UpdateEditScrollBars(HWND hwnd, const EditState& state) {
  const DWORD style = StyleOf(hwnd);
  if (!(style & ES_MULTILINE) || !(style & (WS_VSCROLL | WS_HSCROLL))) return;
  // The bars stay, greyed, while there is nothing to scroll.
  if (style & WS_VSCROLL) {
    const int lines = static_cast<int>(Layout(hwnd, state).lines.size());
    SCROLLINFO v{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, std::max(lines - 1, 0),
                 static_cast<UINT>(VisibleLines(hwnd, state)), static_cast<int>(state.first_line), 0};
    SetScrollInfo(hwnd, SB_VERT, &v, TRUE);
  }
  if (style & WS_HSCROLL) {
    const int room = Room(hwnd, state);
    const int widest = std::max(Layout(hwnd, state).widest, state.scroll_x + room);
    SCROLLINFO h{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, widest - 1,
                 static_cast<UINT>(room), state.scroll_x, 0};
    SetScrollInfo(hwnd, SB_HORZ, &h, TRUE);
  }
}

long ScrollEdit(HWND hwnd, EditState& state, long lines, int pixels) {
  const long last = static_cast<long>(Layout(hwnd, state).lines.size()) - 1;
  const long first = std::clamp(static_cast<long>(state.first_line) + lines, 0L, std::max(0L, last));
  const long moved = first - static_cast<long>(state.first_line);
  const int room = Room(hwnd, state);
  const int scroll_x = std::clamp(state.scroll_x + pixels, 0, std::max(Layout(hwnd, state).widest - room + 1, 0));
  if (moved == 0 && scroll_x == state.scroll_x) return 0;
  state.first_line = static_cast<size_t>(first);
  state.scroll_x = scroll_x;
  UpdateEditScrollBars(hwnd, state);
  InvalidateRect(hwnd, nullptr, TRUE);
  PlaceCaret(hwnd, state);
  return moved;
}

void ScrollBarRequest(HWND hwnd, EditState& state, int bar, WORD code) {
  if (!IsMultiline(hwnd)) return;
  // The parent hears of a scroll the user asks for before it shows.
  NotifyParent(hwnd, bar == SB_VERT ? EN_VSCROLL : EN_HSCROLL);
  if (!IsWindow(hwnd)) return;
  const bool vertical = bar == SB_VERT;
  const long page = vertical ? static_cast<long>(VisibleLines(hwnd, state)) : Room(hwnd, state);
  const long line = vertical ? 1 : AverageCharWidth(hwnd, state);
  const long now = vertical ? static_cast<long>(state.first_line) : state.scroll_x;
  long step = 0;
  switch (code) {
    case SB_LINEUP: step = -line; break;
    case SB_LINEDOWN: step = line; break;
    case SB_PAGEUP: step = -page; break;
    case SB_PAGEDOWN: step = page; break;
    case SB_TOP: step = -now; break;
    case SB_BOTTOM: step = vertical ? static_cast<long>(Layout(hwnd, state).lines.size()) - page - now
                                    : Layout(hwnd, state).widest - now;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(hwnd, bar, &info);
      step = info.nTrackPos - now;
      break;
    }
    default: return;
  }
  if (vertical) ScrollEdit(hwnd, state, step, 0);
  else ScrollEdit(hwnd, state, 0, static_cast<int>(step));
}

}  // namespace platform::user::controls
