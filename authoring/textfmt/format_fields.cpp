/*
 * Holds the rules by which the font, paragraph and bullet controls read and change a text format.
 * Setters turn a choice or a typed text into a number plus the state that marks it as one value;
 * input they cannot use either makes the field mixed or leaves it alone, depending on the setter.
 * Numbers are reached by byte offset through the slot helpers, so one routine can serve several
 * fields. The sample tests check the states before a format is drawn, and the last functions build
 * the font lists.
 */
#include "textfmt/format_fields.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "controls/mixed_state.h"
#include "textfmt/format_slots.h"

namespace {

// The character set byte of a font's description (a logical font).
constexpr size_t kCharSetByte = 23;
// Byte 23 of a logical font follows five 4-byte numbers and the italic, underline and strikeout
// bytes; the value 2 is SYMBOL_CHARSET.
constexpr BYTE kSymbolCharSet = 2;

// Compares the low byte alone, so a state of 0x0101 counts as 1.
WORD State(const qxTextFormat& f, qxTextFormatField field) { return f.states[field] & 0xFF; }

BOOL AllValues(const qxTextFormat& f, std::initializer_list<qxTextFormatField> fields) {
  for (qxTextFormatField field : fields)
    if (State(f, field) != bxStateValue) return FALSE;
  return TRUE;
}

// The whole number a text holds; FALSE for anything else.
BOOL WholeNumber(LPCSTR text, LONG* value) {
  if (text == nullptr) return FALSE;
  while (*text == ' ') ++text;
  // Spaces and percent signs may follow the digits: "120 %" gives 120. "12.5" stops at the point
  // and is refused, as is a text without digits. The result is written on success only, and the
  // range is left to the callers.
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  if (end == text) return FALSE;
  while (*end == ' ' || *end == '%') ++end;
  if (*end != '\0') return FALSE;
  *value = static_cast<LONG>(number);
  return TRUE;
}

struct PercentField {
  qxTextFormatField field;
  // The byte offset of the number in the format record, not the number itself.
  size_t value;
  LONG minimum, maximum;
};

// Indexed by bxParagraphPercent, so the rows must keep the order of that enum: kLineSpacing is 1
// and takes the second row, 75 to 500.
constexpr PercentField kPercents[] = {
    {qxTfValue6, QND_FORMAT_SLOT(value6), 75, 500},
    {qxTfValue7, QND_FORMAT_SLOT(value7), 75, 500},
    {qxTfValue15, QND_FORMAT_SLOT(value15), 0, 400},
    {qxTfSpacing, QND_FORMAT_SLOT(spacing), -25, 400},
};

// Writes number and state together, so that a new number is not left under a mixed state.
void Give(qxTextFormat& f, qxTextFormatField field, size_t slot, LONG value) {
  SetFormatNumber(f, slot, value);
  f.states[field] = bxStateValue;
}

BOOL Exclude(qxTextFormat& f, qxTextFormatField field, size_t slot, BOOL on, qxTextFormatField other,
             size_t otherSlot) {
  Give(f, field, slot, on ? 1 : 0);
  // Turning a field off does not touch the other one. Turning it on sets the other to 0 unless it
  // is already a plain 0, so a mixed or not applicable one also becomes 0 and gives TRUE.
  if (!on || (State(f, other) == bxStateValue && FormatNumber(f, otherSlot) == 0)) return FALSE;
  Give(f, other, otherSlot, 0);
  return TRUE;
}

}  // namespace

bxFontStyle FontStyleOf(const qxTextFormat& f) {
  if (State(f, qxTfRunBit0) == bxStateValue && State(f, qxTfRunBit1) == bxStateValue)
    return {bxStateValue, (f.runBit0 != 0 ? 1 : 0) + 2 * (f.runBit1 != 0 ? 1 : 0)};
  // Not applicable in either bit outweighs mixed in the other. With both bits known they add up: 1
  // and 1 give style 3.
  if (State(f, qxTfRunBit0) == bxStateNotApplicable || State(f, qxTfRunBit1) == bxStateNotApplicable) return {bxStateNotApplicable, 0};
  return {bxStateMixed, 0};
}

void SetFontStyle(qxTextFormat& f, LONG style) {
  if (style < 0 || style > 3) {
    // Both bits go mixed together, and their numbers are cleared so that no earlier style remains
    // in them.
    f.states[qxTfRunBit0] = f.states[qxTfRunBit1] = bxStateMixed;
    f.runBit0 = f.runBit1 = 0;
    return;
  }
  // The reverse of FontStyleOf: style 2 gives runBit0 = 0 and runBit1 = 1.
  Give(f, qxTfRunBit0, QND_FORMAT_SLOT(runBit0), style & 1);
  Give(f, qxTfRunBit1, QND_FORMAT_SLOT(runBit1), (style >> 1) & 1);
}

BOOL SetShadow(qxTextFormat& f, BOOL on) {
  return Exclude(f, qxTfRunBit7, QND_FORMAT_SLOT(runBit7), on, qxTfRunBit6, QND_FORMAT_SLOT(runBit6));
}

BOOL SetEmboss(qxTextFormat& f, BOOL on) {
  return Exclude(f, qxTfRunBit6, QND_FORMAT_SLOT(runBit6), on, qxTfRunBit7, QND_FORMAT_SLOT(runBit7));
}

void SetSizeFromText(qxTextFormat& f, LPCSTR text, LONG minimum, LONG maximum) {
  LONG size = 0;
  if (WholeNumber(text, &size) && size >= minimum && size <= maximum)
    Give(f, qxTfSize, QND_FORMAT_SLOT(size), size);
  else
    f.states[qxTfSize] = bxStateMixed;
}

void SetFontFromText(qxTextFormat& f, LPCSTR text, const std::vector<CString>& fonts) {
  // The position gives the font number, so the names must be in table order without gaps: the
  // third name is font 3. The first of equal names wins.
  for (size_t i = 0; i < fonts.size(); ++i)
    if (fonts[i] == text) {
      Give(f, qxTfFont, QND_FORMAT_SLOT(font), static_cast<LONG>(i + 1));
      return;
    }
  f.states[qxTfFont] = bxStateMixed;
}

BOOL FontSampleReady(const qxTextFormat& f) {
  if (!AllValues(f, {qxTfFont, qxTfRunBit0, qxTfRunBit1, qxTfSize, qxTfColor, qxTfRunBit2, qxTfRunBit3})) return FALSE;
  // These two may be not applicable, but a mixed one still prevents the sample.
  for (qxTextFormatField field : {qxTfRunBit7, qxTfRunBit6})
    if (State(f, field) != bxStateValue && State(f, field) != bxStateNotApplicable) return FALSE;
  return TRUE;
}

qxTextFormat FontSampleFormat(const qxTextFormat& format) {
  // Works on a copy, so the dialog's format keeps its states. Fields not named below go into the
  // sample with the state they came with.
  qxTextFormat f = format;
  f.notifyPort = nullptr;
  Give(f, qxTfAlignment, QND_FORMAT_SLOT(alignment), 1);
  Give(f, qxTfLayout, QND_FORMAT_SLOT(layout), 1);
  for (qxTextFormatField field : {qxTfValue7, qxTfValue15, qxTfSpacing, qxTfRightIndent, qxTfBulletOn, qxTfBulletText,
                                  qxTfBulletFont, qxTfBulletSize, qxTfBulletColor})
    f.states[field] = bxStateNotApplicable;
  return f;
}

BOOL StyleSampleReady(const qxTextFormat& f) {
  // Stricter than the font sample: shadow and emboss must have one value here too.
  return AllValues(f, {qxTfFont, qxTfRunBit0, qxTfRunBit1, qxTfRunBit2, qxTfRunBit7, qxTfRunBit3, qxTfRunBit6, qxTfSize,
                       qxTfColor, qxTfValue6, qxTfValue7, qxTfValue15, qxTfSpacing, qxTfAlignment, qxTfLeftIndent,
                       qxTfFirstIndent, qxTfBulletOn, qxTfBulletText, qxTfBulletFont, qxTfBulletSize,
                       qxTfBulletColor});
}

void PercentRange(bxParagraphPercent field, LONG* minimum, LONG* maximum) {
  *minimum = kPercents[field].minimum;
  *maximum = kPercents[field].maximum;
}

BOOL SetPercent(qxTextFormat& f, bxParagraphPercent field, LPCSTR text) {
  const PercentField& p = kPercents[field];
  LONG value = 0;
  // A refused text changes neither number nor state: "74" for line spacing fails, "75%" sets 75.
  if (!WholeNumber(text, &value) || value < p.minimum || value > p.maximum) return FALSE;
  Give(f, p.field, p.value, value);
  return TRUE;
}

LONG PercentOf(const qxTextFormat& f, bxParagraphPercent field, WORD* state) {
  *state = State(f, kPercents[field].field);
  // The number is returned whatever the state is, so look at the state before using it.
  return FormatNumber(f, kPercents[field].value);
}

void SetBulletOn(qxTextFormat& f, BOOL on) {
  Give(f, qxTfBulletOn, QND_FORMAT_SLOT(bulletOn), on ? 1 : 0);
  // A mixed bullet text is left alone, since it may stand for several characters.
  if (on && State(f, qxTfBulletText) == bxStateValue && f.bulletText.IsEmpty()) f.bulletText = "-";
}

BOOL SetBulletSize(qxTextFormat& f, LPCSTR text) {
  LONG size = 0;
  if (!WholeNumber(text, &size) || size < 6 || size > 120) return FALSE;
  Give(f, qxTfBulletSize, QND_FORMAT_SLOT(bulletSize), size);
  return TRUE;
}

std::vector<bxFontEntry> ReadFontTable(qxObject* presentation) {
  std::vector<bxFontEntry> fonts;
  for (LONG index = 1;; ++index) {
    qxFontInfo info{};
    info.font = index;
    info.nameState = info.metricsState = bxStateValue;
    // The first failing index ends the table, so entries have no gaps and entry i is font i + 1.
    if (qxGetFontInfo(presentation, &info) != qxOK) break;
    BYTE description[sizeof info.metrics];
    std::memcpy(description, info.metrics, sizeof description);
    fonts.push_back({info.name, index, description[kCharSetByte] == kSymbolCharSet});
  }
  return fonts;
}

std::vector<bxListEntry> BulletFontEntries(const std::vector<bxFontEntry>& fonts, const qxTextFormat& f,
                                           LPCSTR defaultText) {
  const LONG textFont = f.font & 0xFF;
  std::vector<bxListEntry> entries{{defaultText, textFont}};
  // A bullet font equal to the text font needs no entry of its own, as the default entry carries
  // that number. With text font 2 and bullet font 5, font 5 is listed even if it is not a symbol
  // font.
  const BOOL bulletFontSet = State(f, qxTfBulletFont) == bxStateValue && (f.bulletFont & 0xFF) != textFont;
  for (const bxFontEntry& font : fonts)
    if (font.symbol || (bulletFontSet && font.index == (f.bulletFont & 0xFF)))
      entries.push_back({font.name, font.index & 0xFF});
  return entries;
}
