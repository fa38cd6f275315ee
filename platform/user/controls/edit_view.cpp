// Placing, scrolling and painting the lines of an edit control.
#include "control_common.h"
#include "edit_control.h"

#include <algorithm>

namespace platform::user::controls {

namespace {

const EditLine& LineAt(HWND hwnd, const EditState& state, size_t line) {
  const std::vector<EditLine>& lines = Layout(hwnd, state).lines;
  return lines[std::min(line, lines.size() - 1)];
}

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

// What the screen shows of text[from, to): the text, or password marks.
std::string Shown(const EditState& state, size_t from, size_t to) {
  if (!state.password) return state.text.text().substr(from, to - from);
  size_t units = 0;
  for (size_t i = from; i < to; i = state.text.Next(i)) ++units;
  return std::string(units, state.password);
}

// Draws text[from, to) of a line whose offsets start at `line_start`,
// each run between tabs at its own x.
void DrawRun(HDC hdc, const EditState& state, const std::vector<int>& x, size_t line_start, int origin, int y,
             size_t from, size_t to) {
  if (state.password) {
    const std::string marks = Shown(state, from, to);
    TextOutA(hdc, origin + x[from - line_start], y, marks.c_str(), static_cast<int>(marks.size()));
    return;
  }
  const std::string& text = state.text.text();
  while (from < to) {
    const size_t tab = std::min(text.find('\t', from), to);
    if (tab > from) TextOutA(hdc, origin + x[from - line_start], y, text.data() + from, static_cast<int>(tab - from));
    from = tab + 1;
  }
}

}  // namespace

RECT FormatRect(HWND hwnd, const EditState& state) {
  if (state.format_rect) return *state.format_rect;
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

int LineHeight(HWND hwnd, const EditState& state) {
  if (state.line_height) return *state.line_height;
  WindowDC dc(hwnd);
  SelectGuard font(dc.get(), ControlFont(state.font));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc.get(), &metrics);
  state.line_height = metrics.tmHeight > 0 ? metrics.tmHeight : 1;
  return *state.line_height;
}

size_t VisibleLines(HWND hwnd, const EditState& state) {
  const RECT format = FormatRect(hwnd, state);
  const int lines = (format.bottom - format.top) / LineHeight(hwnd, state);
  return lines > 0 ? static_cast<size_t>(lines) : 1;
}

int LineWidth(HWND hwnd, const EditState& state, size_t line) { return LineAt(hwnd, state, line).width; }

POINT PositionToPoint(HWND hwnd, const EditState& state, size_t position) {
  position = std::min(position, state.text.size());
  const size_t index = LineOfPosition(hwnd, state, position);
  const EditLine& line = LineAt(hwnd, state, index);
  const size_t end = line.start + line.length;
  const std::vector<int> x = LineOffsets(hwnd, state, line.start, end);
  const RECT format = FormatRect(hwnd, state);
  const int row = static_cast<int>(index) - static_cast<int>(state.first_line);
  return POINT{LineOrigin(hwnd, state, line.width) + x[std::min(position, end) - line.start],
               format.top + row * LineHeight(hwnd, state)};
}

size_t PointToPosition(HWND hwnd, const EditState& state, POINT point) {
  const RECT format = FormatRect(hwnd, state);
  const std::vector<EditLine>& lines = Layout(hwnd, state).lines;
  size_t index = 0;
  if (IsMultiline(hwnd)) {
    const int height = LineHeight(hwnd, state);
    // Rounded down, so a point above the text is on a line above it.
    const int offset = point.y - format.top;
    const int row = offset >= 0 ? offset / height : -((height - 1 - offset) / height);
    const long wanted = static_cast<long>(state.first_line) + row;
    index = static_cast<size_t>(std::clamp(wanted, 0L, static_cast<long>(lines.size()) - 1));
  }
  const EditLine& line = lines[index];
  const size_t end = line.start + line.length;
  const std::vector<int> x = LineOffsets(hwnd, state, line.start, end);
  const int at = point.x - LineOrigin(hwnd, state, line.width);
  size_t position = line.start;
  while (position < end) {
    const size_t next = state.text.Next(position);
    // The blanks that end a wrapped line leave the caret before the break.
    if (line.soft_break && next == end) break;
    if (at < (x[position - line.start] + x[next - line.start]) / 2) break;
    position = next;
  }
  return position;
}

bool ScrollToCaret(HWND hwnd, EditState& state) {
  const size_t caret = state.text.caret();
  const size_t index = LineOfPosition(hwnd, state, caret);
  const size_t first_line = state.first_line;
  const int scroll_x = state.scroll_x;
  if (IsMultiline(hwnd)) {
    const size_t visible = VisibleLines(hwnd, state);
    if (index < state.first_line) state.first_line = index;
    if (index >= state.first_line + visible) state.first_line = index - visible + 1;
  }
  const RECT format = FormatRect(hwnd, state);
  const int room = format.right - format.left;
  const EditLine& line = LineAt(hwnd, state, index);
  const int x = LineOffsets(hwnd, state, line.start, caret).back();
  if (x < state.scroll_x) state.scroll_x = std::max(0, x - room / 4);
  if (x > state.scroll_x + room - 1) state.scroll_x = x - room * 3 / 4;
  // Text that has shrunk scrolls back so the control fills up again.
  const int full = IsMultiline(hwnd) ? Layout(hwnd, state).widest : line.width;
  if (state.scroll_x > 0 && full - state.scroll_x < room - 1) state.scroll_x = std::max(0, full - room + 1);
  state.scroll_x = std::min(state.scroll_x, std::max(0, x));
  const bool moved = first_line != state.first_line || scroll_x != state.scroll_x;
  UpdateEditScrollBars(hwnd, state);
  return moved;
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
  const std::vector<EditLine>& lines = Layout(hwnd, state).lines;
  for (size_t index = state.first_line; index < lines.size(); ++index) {
    const int y = format.top + static_cast<int>(index - state.first_line) * height;
    if (y >= client.bottom) break;
    const EditLine& line = lines[index];
    const size_t end = line.start + line.length;
    const std::vector<int> x = LineOffsets(hwnd, state, line.start, end);
    const int origin = LineOrigin(hwnd, state, line.width);
    DrawRun(hdc, state, x, line.start, origin, y, line.start, end);
    if (!show_selection || sel_end <= line.start || sel_start > end) continue;
    const size_t from = std::max(sel_start, line.start);
    const size_t to = std::min(sel_end, end);
    RECT band{origin + x[from - line.start], y, origin + x[to - line.start], y + height};
    // A selected hard line break shows as a little space at the end of the line.
    if (sel_end > end && !line.soft_break && index + 1 < lines.size()) band.right += 4;
    FillRect(hdc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
    const COLORREF old = SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    DrawRun(hdc, state, x, line.start, origin, y, from, to);
    SetTextColor(hdc, old);
  }
  RestoreDC(hdc, saved);
}

}  // namespace platform::user::controls
