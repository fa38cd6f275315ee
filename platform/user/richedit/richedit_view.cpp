/*
 * Turns a document into placed pieces of text and draws them. LayOut cuts each paragraph into
 * words, measures them in the fonts they will be drawn in, fills lines up to the right indent and
 * records one piece per word; PaintDocument lays out afresh on each paint and draws the pieces
 * over a filled background. Both get fonts from a cache that lives for one call and deletes them
 * at its end, so each first selects the context's former font again. Pieces point at formats
 * inside the document, so a layout must not be used after the document changes.
 */
#include "richedit_view.h"

#include <platform/core.h>
#include <platform/user.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace platform::user::rich {
namespace {

constexpr int kTwipsPerInch = 1440;

// The fonts of one layout or paint, made once per character format.
class Fonts {
 public:
  explicit Fonts(HDC dc) : dc_(dc), dpi_(std::max(1, GetDeviceCaps(dc, LOGPIXELSY))) {}
  ~Fonts() {
    for (auto& [key, font] : fonts_) DeleteObject(font);
  }
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Selects the format's font into the context; its ascent and height.
  std::pair<int, int> Select(const CharFormat& format) {
    const auto key = std::make_tuple(format.face, format.height, format.effects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT));
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
      // 240 twips at 96 dots per inch give 240 * 96 / 1440 = 16 pixels. The floors keep zero away
      // from CreateFontA, which would take it as a default height; the minus sign below asks for
      // character height, not cell height.
      const int pixels = std::max(1, MulDiv(std::max<LONG>(format.height, 20), dpi_, kTwipsPerInch));
      HFONT font = CreateFontA(-pixels, 0, 0, 0, (format.effects & CFE_BOLD) ? FW_BOLD : FW_NORMAL,
                               (format.effects & CFE_ITALIC) != 0, (format.effects & CFE_UNDERLINE) != 0,
                               (format.effects & CFE_STRIKEOUT) != 0, format.charset, 0, 0, 0,
                               format.pitchAndFamily, format.face.empty() ? nullptr : format.face.c_str());
      found = fonts_.emplace(key, font).first;
    }
    // The font stays selected on return: LayOut measures with it and PaintDocument draws with it.
    SelectObject(dc_, found->second);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc_, &metrics);
    return {metrics.tmAscent, metrics.tmHeight};
  }
  int Pixels(LONG twips) const { return MulDiv(twips, dpi_, kTwipsPerInch); }

 private:
  HDC dc_;
  int dpi_;
  std::map<std::tuple<std::string, LONG, DWORD>, HFONT> fonts_;
};

// A word with the blanks after it, in the format of its run.
struct Word {
  const CharFormat* format;
  std::string text;
};

// "one  two" gives "one  " and "two"; blanks that open a run form a word of their own. A tab
// becomes one blank.
std::vector<Word> WordsOf(const Paragraph& paragraph) {
  std::vector<Word> words;
  for (const Run& run : paragraph.runs) {
    size_t at = 0;
    while (at < run.text.size()) {
      size_t end = run.text.find_first_of(" \t", at);
      end = end == std::string::npos ? run.text.size() : run.text.find_first_not_of(" \t", end);
      if (end == std::string::npos) end = run.text.size();
      std::string text = run.text.substr(at, end - at);
      std::replace(text.begin(), text.end(), '\t', ' ');
      words.push_back({&run.format, std::move(text)});
      at = end;
    }
  }
  return words;
}

const CharFormat& DefaultFormat() {
  static const CharFormat format;
  return format;
}

}  // namespace

TextLayout LayOut(HDC dc, const Document& document, int width) {
  TextLayout layout;
  Fonts fonts(dc);
  HGDIOBJ old = GetCurrentObject(dc, OBJ_FONT);
  int y = 0;
  for (const Paragraph& paragraph : document.paragraphs) {
    const std::vector<Word> words = WordsOf(paragraph);
    const int left = fonts.Pixels(paragraph.format.startIndent);
    // Indents wider than the control still leave one pixel, so the right edge stays beyond the
    // left.
    const int right = std::max(left + 1, width - fonts.Pixels(paragraph.format.rightIndent));
    size_t next = 0;
    bool first = true;
    // Runs once even without words, which gives an empty paragraph its line.
    do {
      // One line: the words that fit, at least one.
      const int start = first ? left : left + fonts.Pixels(paragraph.format.offset);
      int x = start, ascent = 0, descent = 0;
      const size_t lineFirst = layout.pieces.size();
      // Each piece's own ascent is kept, since its y can be set only when the tallest ascent on
      // the line is known.
      std::vector<int> ascents;
      while (next < words.size()) {
        const Word& word = words[next];
        const auto [wordAscent, wordHeight] = fonts.Select(*word.format);
        SIZE size{};
        GetTextExtentPoint32A(dc, word.text.c_str(), static_cast<int>(word.text.size()), &size);
        // The first word is taken even when too wide, so every pass moves forward and the loop
        // ends. Words made only of blanks do not wrap.
        if (x > start && x + size.cx > right && word.text.find_first_not_of(' ') != std::string::npos) break;
        layout.pieces.push_back({x, 0, word.format, word.text});
        ascents.push_back(wordAscent);
        ascent = std::max(ascent, wordAscent);
        descent = std::max(descent, wordHeight - wordAscent);
        x += size.cx;
        ++next;
      }
      if (layout.pieces.size() == lineFirst) {  // an empty paragraph still takes a line
        const auto [emptyAscent, emptyHeight] =
            fonts.Select(paragraph.runs.empty() ? DefaultFormat() : paragraph.runs.front().format);
        ascent = emptyAscent;
        descent = emptyHeight - emptyAscent;
      }
      // With right at 200 and x at 150, right alignment shifts by 50 and centring by 25. An
      // overfull line gives a negative shift, which counts as 0.
      int shift = 0;
      if (paragraph.format.alignment == PFA_RIGHT) shift = right - x;
      if (paragraph.format.alignment == PFA_CENTER) shift = (right - x) / 2;
      for (size_t i = lineFirst; i < layout.pieces.size(); ++i) {
        layout.pieces[i].x += std::max(0, shift);
        // Puts all pieces on one baseline: with ascents 13 and 20 on a line at y 0, the tops are 7
        // and 0 and both baselines lie at 20.
        layout.pieces[i].y = y + ascent - ascents[i - lineFirst];
      }
      y += ascent + descent;
      first = false;
    } while (next < words.size());
  }
  SelectObject(dc, old);
  layout.height = y;
  return layout;
}

void PaintDocument(HWND window, const Document& document, COLORREF background) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  RECT client{};
  GetClientRect(window, &client);
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  const TextLayout layout = LayOut(dc, document, client.right);
  Fonts fonts(dc);
  HGDIOBJ old = GetCurrentObject(dc, OBJ_FONT);
  // Keeps TextOutA from filling the cells behind the letters, so the background just painted shows
  // through.
  SetBkMode(dc, TRANSPARENT);
  for (const PlacedText& piece : layout.pieces) {
    if (piece.y >= client.bottom) break;
    fonts.Select(*piece.format);
    SetTextColor(dc, piece.format->autoColor ? GetSysColor(COLOR_WINDOWTEXT) : piece.format->color);
    TextOutA(dc, piece.x, piece.y, piece.text.c_str(), static_cast<int>(piece.text.size()));
  }
  SelectObject(dc, old);
  EndPaint(window, &paint);
}

}  // namespace platform::user::rich
