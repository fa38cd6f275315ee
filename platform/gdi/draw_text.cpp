// DrawText: formatted text in a rectangle, with line and word breaks, tab
// expansion, the & prefix, ellipses, alignment and measuring.
#include "gdi/coords.h"
#include "gdi/text_run.h"

#include <platform/core.h>
#include <platform/gdi/text.h>

#include <algorithm>
#include <climits>
#include <string>

using namespace platform::gdi;

namespace {

constexpr std::string_view kEllipsis = "...";

// A line ready to draw: its bytes, the indices of characters marked by the
// prefix, and the logical advance of each character.
struct Line {
  std::string text;
  std::vector<size_t> marked;  // character indices to underline
  std::vector<TextChar> chars;
  std::vector<int> advances;
  int width = 0;
};

class Layout {
 public:
  Layout(DeviceContext& dc, UINT format, int tab_width)
      : dc_(dc), format_(format), tab_width_(tab_width), font_(DcFont(dc)) {}

  const FontInstance& font() const { return *font_; }

  // Logical advances of characters, tabs expanded from the line's start.
  std::vector<int> Measure(std::span<const TextChar> chars) {
    std::vector<int> device = DeviceAdvances(dc_, dc_.state.spacing, *font_, chars);
    std::vector<int> logical;
    logical.reserve(chars.size());
    int x = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
      int advance = LogicalX(dc_, std::max(device[i], 0));
      if (chars[i].code == U'\t')
        advance = (format_ & DT_EXPANDTABS) && tab_width_ > 0 ? (x / tab_width_ + 1) * tab_width_ - x : 0;
      logical.push_back(advance);
      x += advance;
    }
    return logical;
  }

  Line MakeLine(std::string text, std::vector<size_t> marked) {
    Line line;
    line.text = std::move(text);
    line.marked = std::move(marked);
    line.chars = DecodeAnsi(line.text);
    line.advances = Measure(line.chars);
    for (int a : line.advances) line.width += a;
    return line;
  }

 private:
  DeviceContext& dc_;
  UINT format_;
  int tab_width_;
  std::shared_ptr<FontInstance> font_;
};

// Text with the & prefix taken out: "&&" is one &, "&x" marks x.
struct Visible {
  std::string text;
  std::vector<bool> marked;  // per byte
};

Visible StripPrefix(std::string_view text, UINT format) {
  Visible visible;
  const bool prefix = !(format & DT_NOPREFIX);
  for (size_t i = 0; i < text.size(); ++i) {
    bool mark = false;
    if (prefix && text[i] == '&' && i + 1 < text.size()) {
      ++i;
      mark = text[i] != '&';
    }
    visible.text.push_back(text[i]);
    visible.marked.push_back(mark);
  }
  return visible;
}

// Splits a paragraph [begin, end) of chars into lines no wider than width:
// breaks after the last space that fits, else inside the word; a line holds
// at least one character, and spaces at a break are dropped.
std::vector<std::pair<size_t, size_t>> WrapParagraph(std::span<const TextChar> chars, std::span<const int> advances,
                                                     size_t begin, size_t end, int width) {
  std::vector<std::pair<size_t, size_t>> lines;
  size_t start = begin;
  while (true) {
    int x = 0;
    size_t space = SIZE_MAX;  // first space of the last run of spaces seen
    size_t i = start;
    bool broke = false;
    for (; i < end; ++i) {
      const bool is_space = chars[i].code == U' ';
      if (is_space && (i == start || chars[i - 1].code != U' ')) space = i;
      if (x + advances[i] > width && i > start) {
        size_t line_end = is_space ? space : (space != SIZE_MAX && space > start ? space : i);
        size_t next = line_end;
        while (next < end && chars[next].code == U' ') ++next;
        if (next == line_end && line_end == start) next = line_end = start + 1;
        lines.emplace_back(start, line_end);
        start = next;
        broke = true;
        break;
      }
      x += advances[i];
    }
    if (!broke) {
      lines.emplace_back(start, end);
      return lines;
    }
    if (start >= end) return lines;
  }
}

// Cuts the end of a line so that it and "..." fit the width.
std::string EndEllipsis(Layout& layout, const Line& line, int width) {
  const int dots = layout.MakeLine(std::string(kEllipsis), {}).width;
  int x = 0;
  size_t bytes = 0;
  for (size_t i = 0; i < line.chars.size(); ++i) {
    if (x + line.advances[i] + dots > width) break;
    x += line.advances[i];
    bytes += static_cast<size_t>(line.chars[i].bytes);
  }
  return line.text.substr(0, bytes) + std::string(kEllipsis);
}

// Keeps the part after the last backslash and cuts the part before it.
std::string PathEllipsis(Layout& layout, const Line& line, int width) {
  const size_t slash = line.text.find_last_of('\\');
  if (slash == std::string::npos || slash == 0) return EndEllipsis(layout, line, width);
  const std::string tail = line.text.substr(slash);
  const Line tail_line = layout.MakeLine(std::string(kEllipsis) + tail, {});
  if (tail_line.width > width) return EndEllipsis(layout, tail_line, width);
  const Line head = layout.MakeLine(line.text.substr(0, slash), {});
  int x = tail_line.width;
  size_t bytes = 0;
  for (size_t i = 0; i < head.chars.size(); ++i) {
    if (x + head.advances[i] > width) break;
    x += head.advances[i];
    bytes += static_cast<size_t>(head.chars[i].bytes);
  }
  return head.text.substr(0, bytes) + std::string(kEllipsis) + tail;
}

std::vector<Line> BreakLines(Layout& layout, const Visible& visible, UINT format, int width) {
  std::vector<Line> lines;
  const auto all = DecodeAnsi(visible.text);
  std::vector<size_t> byte_of;  // first byte of each character
  size_t byte = 0;
  for (const TextChar& c : all) {
    byte_of.push_back(byte);
    byte += static_cast<size_t>(c.bytes);
  }
  byte_of.push_back(byte);

  auto emit = [&](size_t from, size_t to) {
    std::vector<size_t> marked;
    for (size_t i = from; i < to; ++i)
      if (visible.marked[byte_of[i]]) marked.push_back(i - from);
    lines.push_back(layout.MakeLine(visible.text.substr(byte_of[from], byte_of[to] - byte_of[from]), std::move(marked)));
  };

  size_t begin = 0;
  const bool single = format & DT_SINGLELINE;
  while (begin <= all.size()) {
    size_t end = begin;
    while (end < all.size() && (single || (all[end].code != U'\r' && all[end].code != U'\n'))) ++end;
    if (format & DT_WORDBREAK && !single) {
      // Tabs measure from the line's start, so each paragraph is measured
      // on its own.
      std::vector<TextChar> paragraph(all.begin() + static_cast<ptrdiff_t>(begin),
                                      all.begin() + static_cast<ptrdiff_t>(end));
      const auto advances = layout.Measure(paragraph);
      for (auto [from, to] : WrapParagraph(paragraph, advances, 0, paragraph.size(), width))
        emit(begin + from, begin + to);
    } else {
      emit(begin, end);
    }
    if (end >= all.size()) break;
    // A line break is CR, LF or CR LF; the text after the last break, even
    // when empty, is a line of its own.
    size_t next = end + 1;
    if (all[end].code == U'\r' && next < all.size() && all[next].code == U'\n') ++next;
    begin = next;
  }

  if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) {
    for (Line& line : lines) {
      if (line.width <= width) continue;
      std::string cut = format & DT_PATH_ELLIPSIS ? PathEllipsis(layout, line, width) : EndEllipsis(layout, line, width);
      std::vector<size_t> marked;
      for (size_t m : line.marked)
        if (m + kEllipsis.size() < DecodeAnsi(cut).size()) marked.push_back(m);
      line = layout.MakeLine(std::move(cut), std::move(marked));
    }
  }
  return lines;
}

// DT_MODIFYSTRING: the shortened line goes back into the caller's text,
// never past the bytes the caller passed (and, for a count of -1, their
// terminating zero).
void WriteBack(LPSTR out, size_t room, bool terminated, const std::string& shown) {
  const size_t n = std::min(shown.size(), room);
  std::copy_n(shown.data(), n, out);
  if (n < room || terminated) out[n] = '\0';
}

int DrawTextImpl(HDC hdc, std::string_view text, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params, LPSTR writable,
                 bool terminated) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int tabs = 8;
  if (format & DT_TABSTOP) {
    tabs = static_cast<int>((format >> 8) & 0xFF);
    format &= ~0xFF00u;
  } else if (params && params->iTabLength > 0) {
    tabs = params->iTabLength;
  }
  if (params) params->uiLengthDrawn = 0;
  if (text.empty()) return 0;

  Layout probe(*dc, format, 0);
  const TEXTMETRICA& tm = probe.font().metrics();
  const int ave = LogicalX(*dc, tm.tmAveCharWidth);
  Layout layout(*dc, format, tabs * ave);
  const int line_height = LogicalY(*dc, tm.tmHeight + (format & DT_EXTERNALLEADING ? tm.tmExternalLeading : 0));

  const int left_margin = params ? params->iLeftMargin : 0;
  const int right_margin = params ? params->iRightMargin : 0;
  const int left = rect->left + left_margin;
  const int right = rect->right - right_margin;
  const int width = right - left;

  const Visible visible = StripPrefix(text, format);
  const std::vector<Line> lines = BreakLines(layout, visible, format, width);
  if (writable && (format & DT_MODIFYSTRING) && lines.size() == 1 && lines[0].text != visible.text)
    WriteBack(writable, text.size(), terminated, lines[0].text);
  const int height = line_height * static_cast<int>(lines.size());
  if (params) params->uiLengthDrawn = static_cast<UINT>(text.size());

  int top = rect->top;
  const bool single = format & DT_SINGLELINE;
  if (single && (format & DT_VCENTER))
    top = rect->top + (rect->bottom - rect->top - height) / 2;
  else if (single && (format & DT_BOTTOM))
    top = rect->bottom - height;
  const int result = single && (format & (DT_VCENTER | DT_BOTTOM)) ? top - rect->top + height : height;

  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    rect->right = left + widest + right_margin;
    rect->bottom = rect->top + height;
    return height;
  }

  // Text is drawn from its top-left corner whatever the DC's alignment.
  const UINT saved_align = dc->state.text_align;
  dc->state.text_align = TA_LEFT | TA_TOP;
  const RECT device_clip = ToDeviceOrdered(*dc, *rect);
  const RECT* clip = format & DT_NOCLIP ? nullptr : &device_clip;
  int y = top;
  for (size_t n = 0; n < lines.size(); ++n, y += line_height) {
    const Line& line = lines[n];
    // An edit control shows no partly visible last line.
    if ((format & DT_EDITCONTROL) && n > 0 && y + line_height > rect->bottom) break;
    int x = left;
    if (format & DT_CENTER)
      x = left + (width - line.width) / 2;
    else if (format & DT_RIGHT)
      x = right - line.width;

    std::vector<int> device_advances;
    int logical = 0;
    int device = 0;
    for (int a : line.advances) {
      logical += a;
      const int next = LengthToDeviceX(*dc, logical);
      device_advances.push_back(next - device);
      device = next;
    }
    auto font = DcFont(*dc);
    if (!(format & DT_PREFIXONLY)) {
      // Tabs and line breaks take their space but draw nothing.
      std::vector<TextChar> shown = line.chars;
      for (TextChar& c : shown)
        if (c.code == U'\t' || c.code == U'\r' || c.code == U'\n') c.code = U' ';
      TextRun run;
      run.chars = shown;
      run.advances = device_advances;
      run.reference = ToDevice(*dc, POINT{x, y});
      run.options = clip ? ETO_CLIPPED : 0;
      run.rect = clip;
      DrawTextRun(*dc, *font, 0, run);
    }
    if (!(format & DT_HIDEPREFIX)) {
      const POINT origin = ToDevice(*dc, POINT{x, y});
      for (size_t m : line.marked) {
        int from = 0;
        for (size_t i = 0; i < m; ++i) from += device_advances[i];
        const int baseline = origin.y + font->metrics().tmAscent;
        RECT bar{origin.x + from, baseline + font->underline_top(), origin.x + from + device_advances[m],
                 baseline + font->underline_top() + font->underline_thickness()};
        FillBar(*dc, bar, dc->state.text_color, clip);
      }
    }
  }
  dc->state.text_align = saved_align;
  return result;
}

}  // namespace

extern "C" {

int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  return DrawTextExA(hdc, const_cast<LPSTR>(text), count, rect, format & ~DT_MODIFYSTRING, nullptr);
}

int DrawTextExA(HDC hdc, LPSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params) {
  if (!text && count != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string_view view = !text ? std::string_view() : count < 0 ? std::string_view(text)
                                                                      : std::string_view(text, static_cast<size_t>(count));
  return DrawTextImpl(hdc, view, rect, format, params, text, count < 0);
}

}  // extern "C"
