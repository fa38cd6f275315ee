// Wrapping outline paragraphs into lines, turning points into caret
// positions and back, and cutting the outline into pages, all behind a
// text-measuring interface so that a fixed-metric font can stand for the
// screen's.
#pragma once

#include <platform/types.h>

#include <functional>
#include <vector>

#include "outline/outline_records.h"

class bxOutlineModel;

// The right edge of every character of a run, from the run's start.
class bxTextMeasure {
 public:
  virtual ~bxTextMeasure() = default;
  virtual bool Extents(bool bold, const char* text, int count, int* rightEdges) = 0;
};

// Geometry of the outline's lines, x from the text area's left.
constexpr int kTextOffset = 50;
constexpr int kBaseIndent = 24;
constexpr int kLevelIndent = 24;
constexpr int kIconRoom = 148;
constexpr int kBodyRoom = 8;
constexpr int kTabWidth = 16;
constexpr int kMinWrap = 20;

// The same measures in the device's pixels: the screen's, or a printer's
// in proportion to its resolution.
struct bxOutlineGeometry {
  int textOffset = kTextOffset;
  int baseIndent = kBaseIndent;
  int levelIndent = kLevelIndent;
  int iconRoom = kIconRoom;
  int bodyRoom = kBodyRoom;
  int tabWidth = kTabWidth;
  int minWrap = kMinWrap;
  // The screen's measures at `dpi` for a screen of `screenDpi`.
  static bxOutlineGeometry Scaled(int dpi, int screenDpi);
  // A screen measure in these pixels.
  int Scale(int screenPixels) const;
  int TextLeft(int level) const { return textOffset + baseIndent + levelIndent * level; }
};

inline int bxTextLeft(int level) { return bxOutlineGeometry{}.TextLeft(level); }

struct bxLayoutFrame {
  int areaWidth = 0;     // the text area's width
  bool printing = false;
  bool icons = true;     // the "OutlinerIcons" preference
  bxOutlineGeometry geometry{};
};

// A place in the outline: paragraph, line within it, character offset in
// the paragraph's text.
struct bxOutlinePos {
  long para = -1;
  int line = 0;
  int offset = 0;
  bool operator==(const bxOutlinePos&) const = default;
};

// The width left for the paragraph's text.
int bxWrapWidth(const bxLayoutFrame& frame, int level, bool title);
// Builds the paragraph's line ends and character x positions; FALSE when
// measuring fails (the paragraph then holds one line and stays not laid out).
bool bxLayoutParagraph(bxOutlinePara& para, int level, bool title, const bxLayoutFrame& frame, bxTextMeasure& measure);

// Line of a paragraph: its first and past-the-last character offsets.
int bxLineStart(const bxOutlinePara& para, int line);
int bxLineEnd(const bxOutlinePara& para, int line);
// The line that holds the offset (the earlier one where two lines meet).
int bxLineOfOffset(const bxOutlinePara& para, int offset);
// The offset nearest to pixel x (from the text area's left) on the line.
int bxHitCharacter(const bxOutlinePara& para, int level, int line, int x, int areaWidth,
                   const bxOutlineGeometry& geometry = {});
// The caret's x (from the text area's left) before the character at offset on the line.
int bxCaretX(const bxOutlinePara& para, int level, int line, int offset, int areaWidth,
             const bxOutlineGeometry& geometry = {});

// One page: the paragraph and the line at which it starts.
struct bxOutlinePage {
  LONG para = 0;
  LONG line = 0;
  LONG reserved = 0;
};
// Cuts the paragraphs that `shown` accepts (all laid out) from `first` on
// into pages of `linesPerPage` lines.
std::vector<bxOutlinePage> bxPaginate(const bxOutlineModel& model, long first, int linesPerPage,
                                      const std::function<bool(const bxOutlinePara&)>& shown);
