// Where the toolbar's buttons go: rows from the top-left, wrapped where a
// button carries TBSTATE_WRAP or, for a wrapable bar, at its width; a
// separator that ends a row lies across the bar between the rows.
#include "toolbar.h"

#include <algorithm>
#include <climits>

namespace platform::user::common::toolbar {

namespace {

// Measures the buttons, decides where rows break and writes a rectangle into each button of the
// shared State. Layout and SetRows run the same chain: Widths measures, Breaks finds the overflow
// points, Place assigns rectangles and counts rows. Layout hands the breaks straight to Place,
// while SetRows first turns them into TBSTATE_WRAP bits, so they outlast the call. Height and
// HitTest measure nothing and read the stored rectangles, so after a change to buttons, styles or
// font one of the two placing methods has to run before them.
constexpr int kDivider = 2;  // the etched line along the top
constexpr int kTextPad = 7;  // around an autosized button's content

int Top(HWND hwnd) { return (StyleOf(hwnd) & CCS_NODIVIDER) ? 0 : kDivider; }

int TextWidth(HDC hdc, const std::string& text) {
  SIZE size{};
  GetTextExtentPoint32A(hdc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// A width in cx wins over autosizing, and autosizing needs text. With a 16-pixel bitmap and text
// 30 wide, a TBSTYLE_LIST bar gives 16 + 30 + 14 = 60, since image and text stand side by side;
// otherwise they are stacked and the wider one counts, max(16, 30) + 7 = 37. The arrow part is
// added last, on top of a given cx too.
int Width(HWND hwnd, HDC hdc, const State& s, const Button& b) {
  if (IsSeparator(b)) return b.image > 0 ? b.image : kSeparator;
  int width = b.cx ? b.cx : s.button.cx;
  if ((b.style & TBSTYLE_AUTOSIZE) && !b.cx && !b.text.empty()) {
    const int text = TextWidth(hdc, b.text);
    width = (StyleOf(hwnd) & TBSTYLE_LIST) ? s.bitmap.cx + text + 2 * kTextPad : std::max(s.bitmap.cx, text) + kTextPad;
  }
  return HasArrowPart(s, b) ? width + kDropArrow : width;
}

// Row breaks for wrapping at `limit` (INT_MAX: only the buttons' own).
std::vector<bool> Breaks(const std::vector<int>& widths, const State& s, int limit) {
  std::vector<bool> breaks(widths.size(), false);
  int x = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    if (s.buttons[i].state & TBSTATE_HIDDEN) continue;
    // The x > 0 test keeps a button wider than the limit on its own row instead of breaking before
    // an empty one. With three widths of 23 and a limit of 50, the third breaks, because 46 + 23 =
    // 69.
    if (x > 0 && x + widths[i] > limit) breaks[i] = true, x = 0;
    x += widths[i];
  }
  return breaks;
}

// Hidden buttons are measured too, so that widths[i] belongs to buttons[i] in the callers' loops.
std::vector<int> Widths(HWND hwnd, const State& s) {
  WindowDC dc(hwnd);
  SelectGuard font(dc.get(), controls::ControlFont(s.font));
  std::vector<int> widths;
  for (const Button& b : s.buttons) widths.push_back(Width(hwnd, dc.get(), s, b));
  return widths;
}

void Place(HWND hwnd, State& s, const std::vector<int>& widths, const std::vector<bool>& breaks) {
  int x = 0, y = Top(hwnd), right = 0;
  s.rows = 1;
  bool row_used = false;
  for (size_t i = 0; i < s.buttons.size(); ++i) {
    Button& b = s.buttons[i];
    if (b.state & TBSTATE_HIDDEN) {
      // An empty rectangle keeps a position from an earlier layout from lingering on a hidden
      // button.
      b.rect = RECT{};
      continue;
    }
    if (breaks[i] && row_used) {
      x = 0;
      y += s.button.cy;
      ++s.rows;
    }
    if (LiesAcross(s, i)) {
      // Below the row it ends (or where the row would be), its width
      // taken down the bar as the gap between the rows.
      const int top = row_used ? y + s.button.cy : y;
      // With y at 2, a row height of 22 and a separator width of 8, the gap runs from 24 to 32 and
      // the next row starts at 32. The right edge stays 0 until the last loop, as the widest row
      // isn't known yet.
      b.rect = RECT{0, top, 0, top + widths[i]};
      x = 0;
      y = top + widths[i];
      if (row_used) ++s.rows;
      row_used = false;
      continue;
    }
    b.rect = RECT{x, y, x + widths[i], y + s.button.cy};
    x += widths[i];
    right = std::max(right, static_cast<int>(b.rect.right));
    row_used = true;
    // The last button's wrap bit is ignored, otherwise an empty row would be counted after it.
    if ((b.state & TBSTATE_WRAP) && i + 1 < s.buttons.size()) {
      x = 0;
      y += s.button.cy;
      ++s.rows;
      row_used = false;
    }
  }
  // Separators between the rows reach across the widest row.
  for (size_t i = 0; i < s.buttons.size(); ++i)
    if (!(s.buttons[i].state & TBSTATE_HIDDEN) && LiesAcross(s, i)) s.buttons[i].rect.right = right;
}

}  // namespace

bool IsSeparator(const Button& b) { return (b.style & TBSTYLE_SEP) != 0; }

bool LiesAcross(const State& s, size_t index) {
  const Button& b = s.buttons[index];
  return IsSeparator(b) && (b.state & TBSTATE_WRAP) && index + 1 < s.buttons.size();
}

bool HasArrowPart(const State& s, const Button& b) {
  return (b.style & TBSTYLE_DROPDOWN) && (s.ex_style & TBSTYLE_EX_DRAWDDARROWS) && !IsSeparator(b);
}

RECT ArrowRect(const Button& b) { return RECT{b.rect.right - kDropArrow, b.rect.top, b.rect.right, b.rect.bottom}; }

void Layout(HWND hwnd, State& s, int width) {
  if (width <= 0) {
    RECT client;
    GetClientRect(hwnd, &client);
    width = client.right;
  }
  const std::vector<int> widths = Widths(hwnd, s);
  const bool wrapable = (StyleOf(hwnd) & TBSTYLE_WRAPABLE) && width > 0;
  Place(hwnd, s, widths, Breaks(widths, s, wrapable ? width : INT_MAX));
}

// Starting from one row's height gives an empty bar, or one with every button hidden, the height
// of a single row: 2 + 22 + 2 = 26 with the divider and default buttons.
int Height(HWND hwnd, const State& s) {
  LONG bottom = Top(hwnd) + s.button.cy;
  for (const Button& b : s.buttons)
    if (!(b.state & TBSTATE_HIDDEN)) bottom = std::max(bottom, b.rect.bottom);
  return static_cast<int>(bottom) + kDivider;
}

RECT SetRows(HWND hwnd, State& s, int rows) {
  rows = std::max(rows, 1);
  const std::vector<int> widths = Widths(hwnd, s);
  int total = 0, widest = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    if (s.buttons[i].state & TBSTATE_HIDDEN) continue;
    total += widths[i];
    widest = std::max(widest, widths[i]);
  }
  for (Button& b : s.buttons) b.state &= static_cast<BYTE>(~TBSTATE_WRAP);
  // The narrowest width that needs no more rows than asked.
  std::vector<bool> breaks;
  for (int limit = widest; limit <= std::max(total, widest); ++limit) {
    breaks = Breaks(widths, s, limit);
    // Rows are the breaks plus one. Three buttons of 23 asked into two rows fail from limit 23 up
    // to 45 and fit at 46. At the total width nothing breaks, so the search ends with one row at
    // the latest.
    const int count = 1 + static_cast<int>(std::count(breaks.begin() + (breaks.empty() ? 0 : 1), breaks.end(), true));
    if (count <= rows) break;
  }
  for (size_t i = 1; i < breaks.size(); ++i)
    if (breaks[i]) {
      // The wrap bit belongs on the button that ends the row, while breaks[i] marks the one that
      // starts the next. Hidden buttons are stepped over because Place skips them before it looks
      // at their wrap bit.
      size_t last = i - 1;
      while (last > 0 && (s.buttons[last].state & TBSTATE_HIDDEN)) --last;
      s.buttons[last].state |= TBSTATE_WRAP;
    }
  // No breaks are passed, since the wrap bits just set already carry them.
  Place(hwnd, s, widths, std::vector<bool>(widths.size(), false));
  RECT bounds{0, 0, 0, 0};
  for (const Button& b : s.buttons)
    if (!(b.state & TBSTATE_HIDDEN)) UnionRect(&bounds, &bounds, &b.rect);
  return bounds;
}

int HitTest(const State& s, POINT p) {
  int nearest = -1;
  long long best = LLONG_MAX;
  for (size_t i = 0; i < s.buttons.size(); ++i) {
    const Button& b = s.buttons[i];
    if (b.state & TBSTATE_HIDDEN) continue;
    if (PtInRect(&b.rect, p)) return IsSeparator(b) ? -static_cast<int>(i) - 1 : static_cast<int>(i);
    if (IsSeparator(b)) continue;
    // Distance to the nearest pixel inside, 0 while within the span. The right edge is exclusive,
    // hence the + 1: with right at 23, a point at x = 23 is 1 away. On equal distances the earlier
    // button stays.
    const long long dx = std::max({b.rect.left - p.x, 0, p.x - b.rect.right + 1});
    const long long dy = std::max({b.rect.top - p.y, 0, p.y - b.rect.bottom + 1});
    if (dx * dx + dy * dy < best) best = dx * dx + dy * dy, nearest = static_cast<int>(i);
  }
  return nearest < 0 ? -1 : -nearest - 1;
}

}  // namespace platform::user::common::toolbar
