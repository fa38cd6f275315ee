#include "webexport/text_html.h"

#include "webexport/page_names.h"

#include <array>
#include <cmath>

namespace {

#define EXP_TRY(call)                          \
  do {                                         \
    if (LONG status_ = (call)) return status_; \
  } while (0)

constexpr std::array<int, 7> kProportional = {8, 9, 12, 14, 18, 24, 36};
constexpr std::array<int, 7> kFixedPitch = {7, 8, 10, 12, 15, 20, 30};
constexpr size_t kFlushAt = 49144;

// The run buffer: flushed without a line end before it would pass its mark.
class RunBuffer {
 public:
  explicit RunBuffer(expHtmlWriter& out) : out_(out) { text_.reserve(kExpRunBufferSize); }
  LONG add(std::string_view piece) {
    if (text_.size() + piece.size() > kFlushAt) EXP_TRY(flush());
    text_.append(piece);
    return 0;
  }
  LONG flush() {
    LONG status = text_.empty() ? 0 : out_.expWriteRaw(text_);
    text_.clear();
    return status;
  }

 private:
  expHtmlWriter& out_;
  std::string text_;
};

struct RunLook {
  std::string face;
  int size = 0;
  COLORREF colour = 0;
  bool fixedPitch = false, bold = false, italic = false;
};

LONG CloseRun(expHtmlWriter& out, const RunLook& look, bool closeFont) {
  if (look.italic) EXP_TRY(out.expWriteEndTag(expI, true));
  if (look.bold) EXP_TRY(out.expWriteEndTag(expB, true));
  if (look.fixedPitch) EXP_TRY(out.expWriteEndTag(expTT, true));
  if (closeFont) EXP_TRY(out.expWriteEndTag(expFONT, true));
  return 0;
}

std::string FontAttributes(const RunLook& look) {
  return expFormatTag("FACE=\"%s\" SIZE=\"%d\" COLOR=\"#%02x%02x%02x\"", expHtmlEscape(look.face).c_str(), look.size,
                      static_cast<unsigned>(look.colour & 0xFF), static_cast<unsigned>(look.colour >> 8 & 0xFF),
                      static_cast<unsigned>(look.colour >> 16 & 0xFF));
}

}  // namespace

int expNominalPointSize(int htmlSize, bool fixedPitch) {
  const auto& table = fixedPitch ? kFixedPitch : kProportional;
  return table[static_cast<size_t>(std::clamp(htmlSize, 1, 7) - 1)];
}

int expHtmlFontSize(int points, bool fixedPitch) {
  const auto& table = fixedPitch ? kFixedPitch : kProportional;
  for (int size = 1; size <= 5; ++size)
    if (points < table[static_cast<size_t>(size)]) return size;
  return points >= table[6] ? 7 : 6;
}

LONG expWriteTextRuns(expHtmlWriter& out, const std::vector<expTextRun>& runs, int alignment, LONG indent,
                      LONG scale16, const expTextItem& item, const expPointSizeLog& log) {
  if (alignment == 3) EXP_TRY(out.expWriteStartTag(expCENTER, {}, true));
  RunLook previous;
  bool first = true;
  for (const expTextRun& run : runs) {
    RunLook look;
    look.face = run.face.empty() ? "Times New Roman" : run.face;
    int points = run.pointSize16 / 16;
    look.fixedPitch = run.fixedPitch;
    look.size = expHtmlFontSize(points, run.fixedPitch);
    int nominal = expNominalPointSize(look.size, run.fixedPitch);
    if (points != nominal && log) log(item.pictureNumber, points, nominal);
    look.colour = item.forcedColour.value_or(run.colour);
    look.bold = run.bold;
    look.italic = run.italic;
    bool newFont = first || look.colour != previous.colour || look.size != previous.size || look.face != previous.face;
    if (!first) EXP_TRY(CloseRun(out, previous, newFont));
    if (newFont) EXP_TRY(out.expWriteStartTag(expFONT, FontAttributes(look), true));
    if (look.fixedPitch) EXP_TRY(out.expWriteStartTag(expTT, {}, true));
    if (look.bold) EXP_TRY(out.expWriteStartTag(expB, {}, true));
    if (look.italic) EXP_TRY(out.expWriteStartTag(expI, {}, true));
    if (!run.href.empty()) EXP_TRY(out.expWriteStartTag(expA, run.href, true));

    RunBuffer buffer(out);
    if (first && indent != 0 && scale16 > 0) {
      double spaces = static_cast<double>(indent) * (run.fixedPitch ? 108 : 288) /
                          (static_cast<double>(nominal) * static_cast<double>(scale16)) +
                      0.5;
      // However tiny the drawing scale, the spaces never pass the buffer.
      size_t count = spaces < 1 ? 0 : static_cast<size_t>(std::min(spaces, static_cast<double>(kFlushAt / 6)));
      for (size_t i = 0; i < count; ++i) EXP_TRY(buffer.add("&nbsp;"));
    }
    for (char c : run.text) {
      auto byte = static_cast<unsigned char>(c);
      if (c == '\n') {
        EXP_TRY(buffer.flush());
        EXP_TRY(out.expWriteStartTag(expBR, {}, true));
      } else if (c == '"') {
        EXP_TRY(buffer.add("&quot;"));
      } else if (c == '&') {
        EXP_TRY(buffer.add("&amp;"));
      } else if (c == '<') {
        EXP_TRY(buffer.add("&lt;"));
      } else if (c == '>') {
        EXP_TRY(buffer.add("&gt;"));
      } else if (byte >= 127) {
        EXP_TRY(buffer.add(expFormatTag("&#%d;", byte)));
      } else if (byte < 32) {
        EXP_TRY(buffer.add(" "));
      } else {
        EXP_TRY(buffer.add(std::string_view(&c, 1)));
      }
    }
    EXP_TRY(buffer.flush());
    if (!run.href.empty()) EXP_TRY(out.expWriteEndTag(expA, true));
    previous = look;
    first = false;
  }
  if (!first) EXP_TRY(CloseRun(out, previous, true));
  if (alignment == 3) EXP_TRY(out.expWriteEndTag(expCENTER, true));
  return 0;
}

LONG expWriteTextItem(expHtmlWriter& out, int cellWidth, int cellHeight, const expTextItem& item,
                      const expPointSizeLog& log) {
  if (item.text.rfind("^rAw", 0) == 0) return out.expWriteRaw(std::string_view(item.text).substr(4));
  double scale = item.referenceWidth > 0 ? static_cast<double>(item.boundsWidth) / item.referenceWidth : 1.0;
  LONG scale16 = item.referenceWidth > 0
                     ? static_cast<LONG>(std::lround(static_cast<double>(item.boundsWidth) * 65536.0 / item.referenceWidth))
                     : 65536;
  const std::string table = expFormatTag("WIDTH=\"%d\" HEIGHT=\"%d\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\"",
                                         cellWidth, cellHeight);
  EXP_TRY(out.expWriteLineEnd());
  EXP_TRY(out.expWriteStartTag(expTABLE, table));
  LONG previousBottom = 0;
  for (const expTextLine& line : item.lines) {
    if (line.top > cellHeight) break;
    LONG bottom = std::min<LONG>(line.bottom, cellHeight);
    if (line.top > previousBottom) {
      EXP_TRY(out.expWriteStartTag(expTR));
      EXP_TRY(out.expWriteStartTag(expTD, expFormatTag("WIDTH=\"%d\" HEIGHT=\"%d\"", cellWidth,
                                                       static_cast<int>(line.top - previousBottom - 1))));
      EXP_TRY(out.expWriteEndTag(expTD));
      EXP_TRY(out.expWriteEndTag(expTR));
    }
    int height = static_cast<int>(bottom - line.top - 1);
    EXP_TRY(out.expWriteStartTag(expTR));
    EXP_TRY(out.expWriteStartTag(expTD, expFormatTag("WIDTH=\"%d\" HEIGHT=\"%d\"", cellWidth, height)));
    EXP_TRY(out.expWriteStartTag(expTABLE, expFormatTag("WIDTH=\"%d\" HEIGHT=\"%d\" BORDER=\"0\" CELLSPACING=\"0\" "
                                                        "CELLPADDING=\"0\"",
                                                        cellWidth, height)));
    EXP_TRY(out.expWriteStartTag(expTR));
    auto left = static_cast<int>(std::lround(line.leftIndent * scale));
    auto firstIndent = static_cast<int>(std::lround(line.firstIndent * scale));
    int indentCell = line.bullet ? firstIndent : left;
    if (indentCell > 0) {
      EXP_TRY(out.expWriteStartTag(expTD, expFormatTag("WIDTH=\"%d\" HEIGHT=\"%d\"", indentCell, height), true));
      EXP_TRY(out.expWriteRaw("&nbsp;"));
      EXP_TRY(out.expWriteEndTag(expTD, true));
      EXP_TRY(out.expWriteComment("ENDINDENT", true));
    }
    if (line.bullet && left > firstIndent) {
      EXP_TRY(out.expWriteStartTag(
          expTD, expFormatTag("WIDTH=\"%d\" HEIGHT=\"%d\" ALIGN=\"LEFT\" VALIGN=\"TOP\"", left - firstIndent, height),
          true));
      expTextRun bullet = line.runs.empty() ? expTextRun{} : line.runs.front();
      bullet.face = line.bulletFace;
      RunLook look;
      look.face = bullet.face.empty() ? "Times New Roman" : bullet.face;
      look.size = expHtmlFontSize(bullet.pointSize16 / 16, false);
      look.colour = item.forcedColour.value_or(bullet.colour);
      EXP_TRY(out.expWriteStartTag(expFONT, FontAttributes(look), true));
      EXP_TRY(out.expWriteRaw(expFormatTag("&#%d;", line.bullet)));
      EXP_TRY(out.expWriteEndTag(expFONT, true));
      EXP_TRY(out.expWriteEndTag(expTD, true));
      EXP_TRY(out.expWriteLineEnd());
    }
    const char* align = line.alignment == 2 ? "RIGHT" : line.alignment == 3 ? "CENTER" : "LEFT";
    EXP_TRY(out.expWriteStartTag(
        expTD,
        expFormatTag("WIDTH=\"%d\" HEIGHT=\"%d\" ALIGN = \"%s\" VALIGN=\"TOP\"", cellWidth - left, height, align),
        true));
    EXP_TRY(expWriteTextRuns(out, line.runs, line.alignment, line.bullet ? 0 : firstIndent, scale16, item, log));
    EXP_TRY(out.expWriteLineEnd());
    EXP_TRY(out.expWriteEndTag(expTR));
    EXP_TRY(out.expWriteEndTag(expTABLE));
    EXP_TRY(out.expWriteEndTag(expTD));
    EXP_TRY(out.expWriteEndTag(expTR));
    previousBottom = bottom;
  }
  return out.expWriteEndTag(expTABLE);
}
