// Text items that stay text on a static page: a small table of the laid-out
// lines with indents, bullets and alignment, and the runs of each line with
// fonts mapped to HTML sizes, links and character entities.
#pragma once

#include "webexport/html_tags.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One format run of a line, as the text engine lays it out.
struct expTextRun {
  std::string text;
  std::string face;      // empty: "Times New Roman"
  LONG pointSize16 = 0;  // sixteenths of a point
  COLORREF colour = 0;
  bool bold = false, italic = false, fixedPitch = false;
  std::string href;      // the run's link as HREF attribute text, empty for none
};

// One laid-out line, its top and bottom counted from one below the text's top.
struct expTextLine {
  LONG top = 0, bottom = 0;
  LONG leftIndent = 0, firstIndent = 0;  // pixels, before scaling
  int bullet = 0;                        // bullet character, 0 for none
  std::string bulletFace;
  int alignment = 1;  // 1 left, 2 right, 3 centre
  std::vector<expTextRun> runs;
};

struct expTextItem {
  std::string text;  // the whole text: "^rAw" in front makes it the author's HTML
  std::vector<expTextLine> lines;
  LONG boundsWidth = 1, referenceWidth = 1;
  std::optional<COLORREF> forcedColour;
  int pictureNumber = 0;
};

// Reports a run whose point size an HTML size shows differently:
// (picture number, point size, nominal size).
using expPointSizeLog = std::function<void(int, int, int)>;

// The HTML size 1 to 7 of a point size and that size's nominal point size.
int expHtmlFontSize(int points, bool fixedPitch);
int expNominalPointSize(int htmlSize, bool fixedPitch);

inline constexpr size_t kExpRunBufferSize = 49152;

LONG expWriteTextItem(expHtmlWriter& out, int cellWidth, int cellHeight, const expTextItem& item,
                      const expPointSizeLog& log = {});
// The runs of one line; `indent` in pixels, `scale16` the 16.16 scale.
LONG expWriteTextRuns(expHtmlWriter& out, const std::vector<expTextRun>& runs, int alignment, LONG indent,
                      LONG scale16, const expTextItem& item, const expPointSizeLog& log = {});
