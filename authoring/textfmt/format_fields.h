// The field rules of the Font, Paragraph and Bullet panels over a text
// format whose fields each carry a state (1 one value, 2 mixed, 3 not
// applicable): what a control shows, what a user's choice writes, and when
// a sample can be drawn.
#pragma once

#include <platform/afx/string.h>
#include <qnden50/text.h>

#include <functional>
#include <vector>

// Font styles: bold + 2 x italic ("Regular", "Bold", "Italic", "Bold Italic").
struct bxFontStyle {
  WORD state;  // 1 shown, 2 none selected, 3 list disabled
  LONG value;
};
bxFontStyle FontStyleOf(const qxTextFormat& format);
// A style chosen (0 to 3) sets bold and italic; -1 (none chosen) makes both mixed.
void SetFontStyle(qxTextFormat& format, LONG style);
// Shadow and emboss exclude each other: turning one on turns the other
// off unless it is already one value 0. TRUE when the other was turned off.
BOOL SetShadow(qxTextFormat& format, BOOL on);
BOOL SetEmboss(qxTextFormat& format, BOOL on);
// A whole number from `minimum` to `maximum` is the size; anything else
// leaves it mixed.
void SetSizeFromText(qxTextFormat& format, LPCSTR text, LONG minimum = 6, LONG maximum = 570);
// The typed name of a listed font selects it (exactly); else the font is mixed.
void SetFontFromText(qxTextFormat& format, LPCSTR text, const std::vector<CString>& fonts);

// The Font dialog's sample: its fields one value (shadow and emboss may be
// not applicable), and the copy it is drawn from (centred, in a text block,
// no paragraph or bullet fields).
BOOL FontSampleReady(const qxTextFormat& format);
qxTextFormat FontSampleFormat(const qxTextFormat& format);
// The Text Formats sample: every field but the style, text block, right
// margin and overrides one value.
BOOL StyleSampleReady(const qxTextFormat& format);

// Paragraph percentages by control: character spacing, line spacing,
// space before, space after.
enum bxParagraphPercent { kCharSpacing, kLineSpacing, kSpaceBefore, kSpaceAfter };
// The percent field's range; the edit refuses numbers outside it.
void PercentRange(bxParagraphPercent field, LONG* minimum, LONG* maximum);
// A valid number sets the field (state 1); an invalid one leaves it.
BOOL SetPercent(qxTextFormat& format, bxParagraphPercent field, LPCSTR text);
LONG PercentOf(const qxTextFormat& format, bxParagraphPercent field, WORD* state);

// "Use Bullet Character": on without a character gives "-".
void SetBulletOn(qxTextFormat& format, BOOL on);
// A valid bullet size is 6 to 120 points.
BOOL SetBulletSize(qxTextFormat& format, LPCSTR text);

// One font of the presentation's table (index from 1): its name and
// whether its character set is the symbol set.
struct bxFontEntry {
  CString name;
  LONG index;
  BOOL symbol;
};
// The font table as the engine reads it, up to the first failure.
std::vector<bxFontEntry> ReadFontTable(qxObject* presentation);
// The bullet font list: "[Default Font]" standing for the text's font,
// the symbol fonts, and the bullet font already set when it is another.
struct bxListEntry {
  CString text;
  LONG data;
};
std::vector<bxListEntry> BulletFontEntries(const std::vector<bxFontEntry>& fonts, const qxTextFormat& format,
                                           LPCSTR defaultText);
