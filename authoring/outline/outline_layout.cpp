/*
 * Breaks outline paragraphs into lines and answers questions about the result: where a line starts
 * and ends, which character lies under a point, where the caret stands and where printed pages
 * begin. bxLayoutParagraph has to succeed first, since the other functions read the line ends,
 * character edges and line count it stores in the paragraph. Character edges are kept as line
 * number times area width plus the position in the line, so hit testing and the caret must be
 * given the same area width as the layout.
 */
#include "outline/outline_layout.h"

#include <algorithm>
#include <new>

#include "outline/outline_model.h"

namespace {

// The next tab stop after x: stops lie at multiples of the tab width from
// the level-0 text column, so the level's indent counts.
int NextTabStop(int x, int level, const bxOutlineGeometry& geometry) {
  const int shift = geometry.levelIndent * level;
  const int tab = std::max(1, geometry.tabWidth);
  // With tabs of 48 and an indent of 20, x 30 at level 1 gives (50 / 48 + 1) * 48 - 20 = 76. An x
  // already on a stop moves to the next one.
  return ((x + shift) / tab + 1) * tab - shift;
}

// xs takes the right edge of each character and ends the offset after each finished line; edges is
// scratch space for one measured run.
struct LineBuilder {
  const std::string& text;
  int level;
  int wrap;
  int areaWidth;
  bool bold;
  const bxOutlineGeometry& geometry;
  bxTextMeasure& measure;
  std::vector<int32_t> xs;
  std::vector<int32_t> ends;
  std::vector<int> edges;

  // Lays out from `start` as the beginning of a line; the offset where
  // that line ends, -1 when measuring failed.
  int Line(int start) {
    const int n = static_cast<int>(text.size());
    // The caller adds each line's end before asking for the next, so the size of ends is the
    // number of this line.
    const int32_t base = static_cast<int32_t>(ends.size()) * areaWidth;
    int x = 0;
    int lastBreak = -1;  // offset after the last space, tab or return on the line
    for (int i = start; i < n;) {
      const char c = text[i];
      if (c == '\r') {
        xs[i] = base + x;
        return i + 1;
      }
      if (c == '\t') {
        int stop = x;
        while (i < n && text[i] == '\t') {
          stop = std::min(NextTabStop(stop, level, geometry), wrap);
          xs[i++] = base + stop;
        }
        x = stop;
        // The whole run of tabs stays on this line, held at the wrap width, and the next line
        // starts after it.
        if (x >= wrap) return i;
        lastBreak = i;
        continue;
      }
      int runEnd = i;
      while (runEnd < n && text[runEnd] != '\t' && text[runEnd] != '\r') ++runEnd;
      const int count = runEnd - i;
      edges.resize(static_cast<size_t>(count));
      if (!measure.Extents(bold, text.data() + i, count, edges.data())) return -1;
      for (int k = 0; k < count; ++k) {
        const int at = i + k;
        const int right = x + edges[k];
        // A space may hang past the wrap width, its edge held there, so it never starts a new line
        // by itself. Other characters go back to the last break, or split the word when the line
        // has none.
        if (right > wrap && text[at] != ' ') {
          if (lastBreak > start) return lastBreak;
          if (at > start) return at;
          // A single character wider than the line still takes it, otherwise the caller's loop
          // would not advance.
          xs[at] = base + std::min(right, wrap);
          return at + 1;
        }
        xs[at] = base + std::min(right, wrap);
        if (text[at] == ' ') lastBreak = at + 1;
        if (k == count - 1) x = right;
      }
      i = runEnd;
    }
    return n;
  }
};

}  // namespace

bxOutlineGeometry bxOutlineGeometry::Scaled(int dpi, int screenDpi) {
  bxOutlineGeometry geometry;
  if (dpi <= 0 || screenDpi <= 0 || dpi == screenDpi) return geometry;
  // Rounds to nearest in 64 bits: 7 pixels from 96 to 144 dpi are (1008 + 48) / 96 = 11.
  const auto scale = [&](int pixels) { return static_cast<int>((static_cast<int64_t>(pixels) * dpi + screenDpi / 2) / screenDpi); };
  geometry.textOffset = scale(kTextOffset);
  geometry.baseIndent = scale(kBaseIndent);
  geometry.levelIndent = scale(kLevelIndent);
  geometry.iconRoom = scale(kIconRoom);
  geometry.bodyRoom = scale(kBodyRoom);
  geometry.tabWidth = scale(kTabWidth);
  geometry.minWrap = scale(kMinWrap);
  return geometry;
}

int bxOutlineGeometry::Scale(int screenPixels) const {
  // The ratio of the scaled indent to the screen indent stands in for the dpi, which is not
  // stored.
  return static_cast<int>((static_cast<int64_t>(screenPixels) * levelIndent + kLevelIndent / 2) / kLevelIndent);
}

int bxWrapWidth(const bxLayoutFrame& frame, int level, bool title) {
  const bxOutlineGeometry& g = frame.geometry;
  const int room = title && frame.icons && !frame.printing ? g.iconRoom : g.bodyRoom;
  return std::max(g.minWrap, frame.areaWidth - (g.TextLeft(level) + room));
}

bool bxLayoutParagraph(bxOutlinePara& para, int level, bool title, const bxLayoutFrame& frame,
                       bxTextMeasure& measure) {
  // Whoever changes the text, level or frame must clear laidOut first, or the old lines stay. A
  // failure leaves it false, so a later call tries again.
  if (para.laidOut) return true;
  para.lineEnds.Reset();
  para.charX.Reset();
  para.lineCount = 1;
  if (para.text.empty()) {
    para.laidOut = true;
    return true;
  }
  try {
    LineBuilder builder{para.text, level, bxWrapWidth(frame, level, title), frame.areaWidth, title, frame.geometry, measure,
                        {}, {}, {}};
    builder.xs.assign(para.text.size(), 0);
    const int n = static_cast<int>(para.text.size());
    for (int start = 0; start < n;) {
      const int end = builder.Line(start);
      if (end < 0) return false;
      builder.ends.push_back(end);
      start = end;
    }
    // A return that ends the text starts a line of its own.
    if (para.text.back() == '\r') builder.ends.push_back(n);
    if (!para.lineEnds.Build(builder.ends.data(), builder.ends.size()) ||
        !para.charX.Build(builder.xs.data(), builder.xs.size()))
      return false;
    // The text "ab" plus a return has the ends 3 and 3: two lines, the second empty.
    para.lineCount = static_cast<int>(builder.ends.size());
  } catch (const std::bad_alloc&) {
    para.lineEnds.Reset();
    para.charX.Reset();
    return false;
  }
  para.laidOut = true;
  return true;
}

int bxLineStart(const bxOutlinePara& para, int line) {
  return line <= 0 || para.lineEnds.Empty() ? 0 : para.lineEnds.ValueAt(line - 1);
}

int bxLineEnd(const bxOutlinePara& para, int line) {
  return para.lineEnds.Empty() ? static_cast<int>(para.text.size()) : para.lineEnds.ValueAt(line);
}

// An offset at a soft wrap belongs to the line it ends, but one just after a return belongs to the
// next line.
int bxLineOfOffset(const bxOutlinePara& para, int offset) {
  for (int line = 0; line < para.lineCount; ++line)
    if (offset <= bxLineEnd(para, line) && !(offset == bxLineEnd(para, line) && offset > 0 &&
                                              para.text[offset - 1] == '\r' && line + 1 < para.lineCount))
      return line;
  return para.lineCount - 1;
}

int bxHitCharacter(const bxOutlinePara& para, int level, int line, int x, int areaWidth,
                   const bxOutlineGeometry& geometry) {
  const int start = bxLineStart(para, line);
  int end = bxLineEnd(para, line);
  // A point right of the text lands before the return, not after it on the next line.
  if (end > start && para.text[end - 1] == '\r') --end;
  const int32_t base = static_cast<int32_t>(line) * areaWidth;
  const int32_t v = x - geometry.TextLeft(level) + base;
  if (v <= base || para.charX.Empty()) return start;
  for (int k = start; k < end; ++k) {
    const int32_t left = k == start ? base : para.charX.ValueAt(k - 1);
    const int32_t right = para.charX.ValueAt(k);
    // The nearer edge wins: for a character from 10 to 20, 14 gives the offset before it and 15
    // the one after.
    if (v < right) return v * 2 >= left + right ? k + 1 : k;
  }
  return end;
}

int bxCaretX(const bxOutlinePara& para, int level, int line, int offset, int areaWidth,
             const bxOutlineGeometry& geometry) {
  const int start = bxLineStart(para, line);
  // The caret stands at the right edge of the character before it. At the line's start that
  // character is on the line above, so 0 is used instead.
  const int32_t inLine = offset <= start ? 0 : para.charX.ValueAt(offset - 1) - static_cast<int32_t>(line) * areaWidth;
  return geometry.TextLeft(level) + std::max<int32_t>(0, inLine);
}

std::vector<bxOutlinePage> bxPaginate(const bxOutlineModel& model, long first, int linesPerPage,
                                      const std::function<bool(const bxOutlinePara&)>& shown) {
  std::vector<bxOutlinePage> pages;
  if (linesPerPage < 1) linesPerPage = 1;
  pages.push_back({static_cast<LONG>(first), 0, 0});
  int used = 0;
  for (long i = first; const bxOutlinePara* para = model.Para(i); ++i) {
    if (!shown(*para)) continue;
    for (int line = 0; line < para->lineCount; ++line) {
      if (used == linesPerPage) {
        pages.push_back({static_cast<LONG>(i), line, 0});
        used = 0;
      }
      ++used;
    }
  }
  return pages;
}
