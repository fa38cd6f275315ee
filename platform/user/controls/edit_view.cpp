// Laying out, scrolling and painting the text of an edit control.
#include "control_common.h"
#include "edit_control.h"

#include <algorithm>

namespace platform::user::controls {

namespace {

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
bool IsMultiline(HWND hwnd) { return (StyleOf(hwnd) & ES_MULTILINE) != 0; }

struct Span {
  size_t start;
  size_t length;
};

// A single-line edit shows all its text on one line.
Span LineSpan(HWND hwnd, const EditState& state, size_t line) {
  if (!IsMultiline(hwnd)) return Span{0, state.text.size()};
  return Span{state.text.LineIndex(line), state.text.LineLength(line)};
}

size_t LineOf(HWND hwnd, const EditState& state, size_t position) {
  return IsMultiline(hwnd) ? state.text.LineFromChar(position) : 0;
}

size_t CountUnits(const EditText& text, size_t from, size_t to) {
  size_t units = 0;
  for (size_t i = from; i < to; i = text.Next(i)) ++units;
  return units;
}

// What the screen shows of text[from, to): the text, or password marks.
std::string Shown(const EditState& state, size_t from, size_t to) {
  if (state.password) return std::string(CountUnits(state.text, from, to), state.password);
  return state.text.text().substr(from, to - from);
}

// A DC of the control with its font selected, for measuring.
class Measurer {
 public:
  Measurer(HWND hwnd, const EditState& state) : dc_(hwnd), font_(dc_.get(), ControlFont(state.font)) {}
  int Width(const std::string& text) const {
    SIZE size{};
    if (!text.empty()) GetTextExtentPoint32A(dc_.get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
  }
  int Height() const {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc_.get(), &metrics);
    return metrics.tmHeight > 0 ? metrics.tmHeight : 1;
  }

 private:
  WindowDC dc_;
  SelectGuard font_;
};

// The x of a line's first character: scrolled, and aligned when it fits.
int LineOrigin(HWND hwnd, const EditState& state, int line_width) {
  const RECT format = FormatRect(hwnd, state);
  const int room = format.right - format.left;
  int x = format.left - state.scroll_x;
  if (line_width < room && state.scroll_x == 0) {
    const DWORD align = StyleOf(hwnd) & (ES_CENTER | ES_RIGHT);
    if (align == ES_CENTER) x += (room - line_width) / 2;
    if (align == ES_RIGHT) x += room - line_width;
  }
  return x;
}

int WidthTo(const Measurer& measure, const EditState& state, Span span, size_t position) {
  return measure.Width(Shown(state, span.start, std::min(position, span.start + span.length)));
}

}  // namespace

RECT FormatRect(HWND hwnd, const EditState& state) {
  RECT rect;
  GetClientRect(hwnd, &rect);
  rect.left += state.left_margin;
  rect.right -= state.right_margin;
  if (rect.right < rect.left) rect.right = rect.left;
  if (!IsMultiline(hwnd)) {
    // A single line sits in the middle when the control is taller.
    const int height = LineHeight(hwnd, state);
    const int spare = rect.bottom - rect.top - height;
    if (spare > 0) rect.top += spare / 2;
    rect.bottom = rect.top + height;
  }
  return rect;
}

int LineHeight(HWND hwnd, const EditState& state) { return Measurer(hwnd, state).Height(); }

size_t VisibleLines(HWND hwnd, const EditState& state) {
  const RECT format = FormatRect(hwnd, state);
  const int lines = (format.bottom - format.top) / LineHeight(hwnd, state);
  return lines > 0 ? static_cast<size_t>(lines) : 1;
}

int LineWidth(HWND hwnd, const EditState& state, size_t line) {
  const Span span = LineSpan(hwnd, state, line);
  return Measurer(hwnd, state).Width(Shown(state, span.start, span.start + span.length));
}

POINT PositionToPoint(HWND hwnd, const EditState& state, size_t position) {
  const size_t line = LineOf(hwnd, state, position);
  const Span span = LineSpan(hwnd, state, line);
  const Measurer measure(hwnd, state);
  const int full = measure.Width(Shown(state, span.start, span.start + span.length));
  const RECT format = FormatRect(hwnd, state);
  const int row = static_cast<int>(line) - static_cast<int>(state.first_line);
  return POINT{LineOrigin(hwnd, state, full) + WidthTo(measure, state, span, position),
               format.top + row * measure.Height()};
}

size_t PointToPosition(HWND hwnd, const EditState& state, POINT point) {
  const Measurer measure(hwnd, state);
  const RECT format = FormatRect(hwnd, state);
  size_t line = 0;
  if (IsMultiline(hwnd)) {
    const int row = (point.y - format.top) / measure.Height() - (point.y < format.top ? 1 : 0);
    const long wanted = static_cast<long>(state.first_line) + row;
    const long last = static_cast<long>(state.text.LineCount()) - 1;
    line = static_cast<size_t>(std::clamp(wanted, 0L, last));
  }
  const Span span = LineSpan(hwnd, state, line);
  const size_t end = span.start + span.length;
  const int x = point.x - LineOrigin(hwnd, state, measure.Width(Shown(state, span.start, end)));
  size_t position = span.start;
  int left = 0;
  while (position < end) {
    const size_t next = state.text.Next(position);
    const int right = WidthTo(measure, state, span, next);
    if (x < (left + right) / 2) break;
    position = next;
    left = right;
  }
  return position;
}

bool ScrollToCaret(HWND hwnd, EditState& state) {
  const size_t caret = state.text.caret();
  const size_t line = LineOf(hwnd, state, caret);
  const size_t first_line = state.first_line;
  const int scroll_x = state.scroll_x;
  if (IsMultiline(hwnd)) {
    const size_t visible = VisibleLines(hwnd, state);
    if (line < state.first_line) state.first_line = line;
    if (line >= state.first_line + visible) state.first_line = line - visible + 1;
  }
  const RECT format = FormatRect(hwnd, state);
  const int room = format.right - format.left;
  const Span span = LineSpan(hwnd, state, line);
  const Measurer measure(hwnd, state);
  const int x = WidthTo(measure, state, span, caret);
  const int full = measure.Width(Shown(state, span.start, span.start + span.length));
  if (x < state.scroll_x) state.scroll_x = std::max(0, x - room / 4);
  if (x > state.scroll_x + room - 1) state.scroll_x = x - room * 3 / 4;
  // Text that has shrunk scrolls back so the control fills up again.
  if (state.scroll_x > 0 && full - state.scroll_x < room - 1) state.scroll_x = std::max(0, full - room + 1);
  state.scroll_x = std::min(state.scroll_x, std::max(0, x));
  return first_line != state.first_line || scroll_x != state.scroll_x;
}

void PlaceCaret(HWND hwnd, const EditState& state) {
  if (!state.focused) return;
  const POINT at = PositionToPoint(hwnd, state, state.text.caret());
  SetCaretPos(at.x, at.y);
}

void PaintEdit(HWND hwnd, HDC hdc, const EditState& state) {
  const DWORD style = StyleOf(hwnd);
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  RECT client;
  GetClientRect(hwnd, &client);
  SelectGuard font(hdc, ControlFont(state.font));
  const bool plain = enabled && !(style & ES_READONLY);
  const HBRUSH background = ControlBrush(hwnd, hdc, plain ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
  FillRect(hdc, &client, background);
  if (!enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  const int saved = SaveDC(hdc);
  const RECT format = FormatRect(hwnd, state);
  IntersectClipRect(hdc, format.left, client.top, format.right, client.bottom);
  SetBkMode(hdc, TRANSPARENT);
  const bool show_selection = state.text.has_selection() && (state.focused || (style & ES_NOHIDESEL));
  const size_t sel_start = state.text.selection_start();
  const size_t sel_end = state.text.selection_end();
  const int height = LineHeight(hwnd, state);
  const size_t lines = (style & ES_MULTILINE) ? state.text.LineCount() : 1;
  for (size_t line = state.first_line; line < lines; ++line) {
    const int y = format.top + static_cast<int>(line - state.first_line) * height;
    if (y >= client.bottom) break;
    const Span span = LineSpan(hwnd, state, line);
    const size_t end = span.start + span.length;
    const std::string shown = Shown(state, span.start, end);
    const Measurer measure(hwnd, state);
    const int x = LineOrigin(hwnd, state, measure.Width(shown));
    TextOutA(hdc, x, y, shown.c_str(), static_cast<int>(shown.size()));
    if (!show_selection || sel_end <= span.start || sel_start > end) continue;
    const size_t from = std::max(sel_start, span.start);
    const size_t to = std::min(sel_end, end);
    const int left = x + WidthTo(measure, state, span, from);
    const std::string picked = Shown(state, from, to);
    RECT band{left, y, left + measure.Width(picked), y + height};
    // A selected line break shows as a little space at the end of the line.
    if (sel_end > end && line + 1 < lines) band.right += 4;
    FillRect(hdc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
    const COLORREF old = SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    TextOutA(hdc, left, y, picked.c_str(), static_cast<int>(picked.size()));
    SetTextColor(hdc, old);
  }
  RestoreDC(hdc, saved);
}

}  // namespace platform::user::controls
