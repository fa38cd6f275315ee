// Laying out an edit control's text in lines: hard breaks, word wrapping,
// tab stops and the x of every position.
#include "control_common.h"
#include "edit_control.h"

#include <algorithm>

namespace platform::user::controls {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A window DC with the edit's font, for measuring.
class EditDC {
 public:
  EditDC(HWND hwnd, const EditState& state) : dc_(hwnd), font_(dc_.get(), ControlFont(state.font)) {}
  HDC get() const { return dc_.get(); }
  int AverageWidth() const {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc_.get(), &metrics);
    return std::max<int>(metrics.tmAveCharWidth, 1);
  }

 private:
  WindowDC dc_;
  SelectGuard font_;
};

// Tab stops in pixels from the line's left.
class TabStops {
 public:
  TabStops(const std::vector<int>& dialog_units, int char_width) {
    auto pixels = [&](int units) { return std::max(MulDiv(units, char_width, 4), 1); };
    every_ = pixels(kDefaultEditTabStop);
    if (dialog_units.size() == 1) every_ = pixels(dialog_units[0]);
    if (dialog_units.size() > 1)
      for (int units : dialog_units) stops_.push_back(pixels(units));
  }
  int After(int x) const {
    for (int stop : stops_)
      if (stop > x) return stop;
    return (x / every_ + 1) * every_;
  }

 private:
  std::vector<int> stops_;
  int every_ = 1;
};

std::vector<int> Offsets(HDC hdc, const EditState& state, const TabStops& tabs, size_t start, size_t end) {
  const std::string& text = state.text.text();
  std::vector<int> x(end - start + 1, 0);
  if (state.password) {
    // One mark per character, whatever its bytes.
    std::vector<size_t> ends;
    for (size_t i = start; i < end; i = state.text.Next(i)) ends.push_back(state.text.Next(i));
    const std::string marks(ends.size(), state.password);
    std::vector<int> dx(marks.size() + 1, 0);
    SIZE size{};
    GetTextExtentExPointA(hdc, marks.data(), static_cast<int>(marks.size()), 0, nullptr, dx.data(), &size);
    size_t from = start;
    for (size_t k = 0; k < ends.size(); ++k) {
      for (size_t i = from + 1; i <= ends[k]; ++i) x[i - start] = i == ends[k] ? dx[k] : (k ? dx[k - 1] : 0);
      from = ends[k];
    }
    return x;
  }
  std::vector<int> dx;
  int base = 0;
  size_t run = start;
  while (run < end) {
    const size_t tab = std::min(text.find('\t', run), end);
    if (tab > run) {
      dx.assign(tab - run, 0);
      SIZE size{};
      GetTextExtentExPointA(hdc, text.data() + run, static_cast<int>(tab - run), 0, nullptr, dx.data(), &size);
      for (size_t i = 0; i < dx.size(); ++i) x[run - start + i + 1] = base + dx[i];
      base = x[tab - start];
    }
    if (tab == end) break;
    base = tabs.After(base);
    x[tab + 1 - start] = base;
    run = tab + 1;
  }
  return x;
}

// Breaks one hard line text[start, end) into pieces no wider than `room`,
// after the blanks that end a word; a word wider than the room is cut.
void Wrap(HDC hdc, const EditState& state, const TabStops& tabs, size_t start, size_t end, int room,
          std::vector<EditLine>& lines) {
  const std::string& text = state.text.text();
  size_t p = start;
  while (true) {
    const std::vector<int> x = Offsets(hdc, state, tabs, p, end);
    if (x.back() <= room) {
      lines.push_back(EditLine{p, end - p, x.back(), false});
      return;
    }
    size_t fits = p;
    for (size_t i = p; i < end; i = state.text.Next(i)) {
      const size_t next = state.text.Next(i);
      if (x[next - p] > room) break;
      fits = next;
    }
    if (fits == p) fits = state.text.Next(p);
    size_t cut = fits;
    if (!IsBlank(text[fits])) {
      for (size_t j = fits; j > p + 1; --j)
        if (IsBlank(text[j - 1])) {
          cut = j;
          break;
        }
    }
    while (cut < end && IsBlank(text[cut])) ++cut;
    if (cut >= end) {
      lines.push_back(EditLine{p, end - p, x.back(), false});
      return;
    }
    lines.push_back(EditLine{p, cut - p, x[cut - p], true});
    p = cut;
  }
}

}  // namespace

bool IsMultiline(HWND hwnd) { return (StyleOf(hwnd) & ES_MULTILINE) != 0; }

bool WrapsWords(HWND hwnd) {
  const DWORD style = StyleOf(hwnd);
  return (style & ES_MULTILINE) && !(style & (ES_AUTOHSCROLL | WS_HSCROLL));
}

const EditLayout& Layout(HWND hwnd, const EditState& state) {
  const RECT format = FormatRect(hwnd, state);
  const bool wrap = WrapsWords(hwnd);
  const int room = format.right - format.left;
  if (const auto& l = state.layout; l && l->revision == state.text.revision() && l->font == state.font &&
                                    l->wrap == wrap && (!wrap || l->room == room) && l->password == state.password &&
                                    l->tab_stops == state.tab_stops)
    return *l;
  EditLayout layout{state.text.revision(), room, state.font, wrap, state.password, state.tab_stops, {}, 0};
  const EditDC dc(hwnd, state);
  const TabStops tabs(state.tab_stops, dc.AverageWidth());
  const std::string& text = state.text.text();
  if (!IsMultiline(hwnd)) {
    layout.lines.push_back(EditLine{0, text.size(), Offsets(dc.get(), state, tabs, 0, text.size()).back(), false});
  } else {
    size_t start = 0;
    while (true) {
      const size_t newline = text.find('\n', start);
      size_t end = newline == std::string::npos ? text.size() : newline;
      if (end > start && text[end - 1] == '\r') --end;
      if (wrap) Wrap(dc.get(), state, tabs, start, end, room, layout.lines);
      else layout.lines.push_back(EditLine{start, end - start, Offsets(dc.get(), state, tabs, start, end).back(), false});
      if (newline == std::string::npos) break;
      start = newline + 1;
    }
  }
  for (const EditLine& line : layout.lines) layout.widest = std::max(layout.widest, line.width);
  state.layout = std::move(layout);
  return *state.layout;
}

size_t LineOfPosition(HWND hwnd, const EditState& state, size_t position) {
  const std::vector<EditLine>& lines = Layout(hwnd, state).lines;
  const auto after = std::upper_bound(lines.begin() + 1, lines.end(), position,
                                      [](size_t p, const EditLine& line) { return p < line.start; });
  return static_cast<size_t>(after - lines.begin()) - 1;
}

std::vector<int> LineOffsets(HWND hwnd, const EditState& state, size_t start, size_t end) {
  const EditDC dc(hwnd, state);
  return Offsets(dc.get(), state, TabStops(state.tab_stops, dc.AverageWidth()), start, end);
}

int AverageCharWidth(HWND hwnd, const EditState& state) { return EditDC(hwnd, state).AverageWidth(); }

}  // namespace platform::user::controls
