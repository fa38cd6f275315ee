/*
 * Imitates a text service in memory, so that callers can be tested without a real text engine.
 * Contexts and instances are owned by two maps and handed out as opaque pointers; a call looks its
 * pointer up again, and an unknown one gets a null, zero or FALSE answer, or no effect. An
 * instance keeps its text, one format per character and one record per paragraph, and edits must
 * keep the three in step. Formatting calls work on the range between anchor and caret, or on the
 * insertion format or the caret's paragraph when that range is empty. Many calls leave a log entry
 * that tests can search.
 */
#include "tests/text_fake.h"

#include <platform/core.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// Stands in a character format for "take this from the paragraph's style".
constexpr LONG kInherit = 0x7FFF;
// Every character is this many points wide at scale 0x10000, whatever its font or size, which
// keeps expected widths easy to work out.
constexpr LONG kCharWidth = 8;

}  // namespace

FakeText::FakeText() {
  // Make puts its instances into this context, so one has to exist from the start.
  defaultContext_ = reinterpret_cast<FakeTextContext*>(txNewContext());
}

FakeText::~FakeText() = default;

// Log and Logged both build their text here, so an entry is found only when the name, the address
// and both numbers agree.
std::string FakeText::Entry(const char* name, qxObject* instance, LONG a, LONG b) {
  char line[96];
  std::snprintf(line, sizeof line, "%s %p %d %d", name, static_cast<void*>(instance), a, b);
  return line;
}

void FakeText::Log(const char* name, qxObject* instance, LONG a, LONG b) { calls.push_back(Entry(name, instance, a, b)); }

// Looks through the whole list of calls, so it tells that a call happened but not when or how
// often.
bool FakeText::Logged(const char* name, qxObject* instance, LONG a, LONG b) const {
  return std::find(calls.begin(), calls.end(), Entry(name, instance, a, b)) != calls.end();
}

// The map keeps ownership; the pointer is good until txDestroy removes the instance.
FakeTextInstance* FakeText::Live(qxObject* instance) {
  auto it = instances_.find(instance);
  return it != instances_.end() ? it->second.get() : nullptr;
}

// Sets up the three parts in step: "a\nb" gets three character formats and two paragraphs, and an
// empty text still has one paragraph.
qxObject* FakeText::Make(const std::string& text) {
  qxObject* instance = txNewInstance(reinterpret_cast<qxObject*>(defaultContext_));
  FakeTextInstance* t = Of(instance);
  t->text = text;
  t->chars.assign(text.size(), FakeCharFormat{});
  t->paragraphs.assign(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1, FakeParagraph{});
  return instance;
}

qxObject* FakeText::txNewContext() {
  auto context = std::make_unique<FakeTextContext>();
  context->fonts = {{"Arial", 11, 0, {}}, {"Times New Roman", 22, 1, {}}, {"Symbol", 33, 2, {}}};
  // Gives each metric a value that names its origin: metric 3 of the second font is 1 * 100 + 3 =
  // 103, so a mix-up of fonts or slots shows.
  for (size_t f = 0; f < context->fonts.size(); ++f)
    for (LONG m = 0; m < 15; ++m) context->fonts[f].metrics[m] = static_cast<LONG>(f) * 100 + m;
  auto* raw = context.get();
  contexts_[raw] = std::move(context);
  return reinterpret_cast<qxObject*>(raw);
}

qxObject* FakeText::txNewInstance(qxObject* context) {
  auto it = contexts_.find(context);
  if (it == contexts_.end()) return nullptr;
  auto instance = std::make_unique<FakeTextInstance>();
  // A plain pointer into contexts_, so the instance relies on its context staying in that map.
  instance->context = it->second.get();
  auto* raw = instance.get();
  instances_[raw] = std::move(instance);
  Log("new", reinterpret_cast<qxObject*>(raw));
  return reinterpret_cast<qxObject*>(raw);
}

// The log entry carries the source's address, not that of the copy. With failClone set nothing is
// made or logged.
qxObject* FakeText::txClone(qxObject* instance) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr || failClone) return nullptr;
  auto copy = std::make_unique<FakeTextInstance>(*t);
  // An open editor belongs to the source alone, so the copy starts without a window.
  copy->window = 0;
  auto* raw = copy.get();
  instances_[raw] = std::move(copy);
  Log("clone", instance);
  return reinterpret_cast<qxObject*>(raw);
}

void FakeText::txDestroy(qxObject* instance) {
  // Logged only when something was really removed, so destroying the same pointer twice leaves one
  // entry.
  if (instances_.erase(instance) != 0) Log("destroy", instance);
}

// Counts the breaks before the position, so a break belongs to the paragraph it ends: in "ab\ncd"
// position 2 is in paragraph 0 and position 3 in paragraph 1. Positions outside the text are
// clamped.
LONG FakeText::ParagraphOf(const FakeTextInstance* t, LONG position) const {
  position = std::clamp<LONG>(position, 0, static_cast<LONG>(t->text.size()));
  return static_cast<LONG>(std::count(t->text.begin(), t->text.begin() + position, '\n'));
}

// Returns the range as start and exclusive end, whichever way it was selected.
std::pair<LONG, LONG> FakeText::Selected(const FakeTextInstance* t) const {
  return {std::min(t->anchor, t->caret), std::max(t->anchor, t->caret)};
}

std::pair<LONG, LONG> FakeText::SelectedParagraphs(const FakeTextInstance* t) const {
  auto [from, to] = Selected(t);
  // The end is exclusive, so the last selected character decides: 0 to 3 in "ab\ncd" covers only
  // paragraph 0, although position 3 itself lies in paragraph 1.
  return {ParagraphOf(t, from), ParagraphOf(t, to > from ? to - 1 : to)};
}

// The end names the last character to include, hence the + 1: start 1 and end 3 in a five-letter
// text select positions 1 up to 4. Without flag 1 the end is ignored and only a caret is placed.
// The log gets the resolved positions, not the arguments.
BOOL FakeText::txSetSelection(qxObject* instance, LONG start, LONG end, LONG flags) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr) return FALSE;
  const LONG length = static_cast<LONG>(t->text.size());
  auto place = [length](LONG p, bool isEnd) -> LONG {
    // The special values come first, since adding 1 to 0x7FFFFFFF would overflow. Two of them mean
    // the start of the text and 0x7FFFFFFE its end.
    if (p == 0x7FFFFFFF || p == 0x7FFFFFFD) return 0;
    if (p == 0x7FFFFFFE) return length;
    return std::clamp<LONG>(isEnd ? p + 1 : p, 0, length);
  };
  t->anchor = t->caret = place(start, false);
  if (flags & 1) t->caret = place(end, true);
  Log("select", instance, t->anchor, t->caret);
  return TRUE;
}

// Takes paragraph and character offsets, with an exclusive end offset, and leaves no log entry. An
// end offset of -1 or an end paragraph outside the text gives a caret at the start position, and
// -1000 means the end of the end paragraph.
BOOL FakeText::txSelectRange(qxObject* instance, LONG sp, LONG sc, LONG ep, LONG ec) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr || sp < 0 || sp >= static_cast<LONG>(t->paragraphs.size())) return FALSE;
  std::vector<LONG> starts{0};
  for (size_t i = 0; i < t->text.size(); ++i)
    if (t->text[i] == '\n') starts.push_back(static_cast<LONG>(i) + 1);
  // The end of a paragraph is the position of its break, or the text's length for the last one, so
  // a selection stops before the break.
  auto paragraphEnd = [&](LONG p) {
    return p + 1 < static_cast<LONG>(starts.size()) ? starts[p + 1] - 1 : static_cast<LONG>(t->text.size());
  };
  // Start offsets below 0 count as 0, and those past the paragraph stop at its end.
  t->anchor = std::min(starts[sp] + std::max<LONG>(sc, 0), paragraphEnd(sp));
  if (ec == -1 || ep < 0 || ep >= static_cast<LONG>(starts.size())) {
    t->caret = t->anchor;
  } else {
    t->caret = ec == -1000 ? paragraphEnd(ep) : std::min(starts[ep] + ec, paragraphEnd(ep));
  }
  return TRUE;
}

// Replaces the selection; null text just deletes it. With "ab\ncd" and 1 to 4 selected, "x\ny"
// gives "ax\nyd": the removed break takes the second paragraph's record along, and the inserted
// break adds one that copies the first. Returns the inserted length and leaves the caret behind
// the new text.
LONG FakeText::Replace(qxObject* instance, const CHAR* text) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr) return 0;
  auto [from, to] = Selected(t);
  const LONG firstParagraph = ParagraphOf(t, from);
  // Counted before the erase, while the breaks are still in the text.
  const LONG removedBreaks = static_cast<LONG>(std::count(t->text.begin() + from, t->text.begin() + to, '\n'));
  t->text.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
  t->chars.erase(t->chars.begin() + from, t->chars.begin() + to);
  // The first touched paragraph keeps its record, and those whose leading break was deleted merge
  // into it.
  t->paragraphs.erase(t->paragraphs.begin() + firstParagraph + 1, t->paragraphs.begin() + firstParagraph + 1 + removedBreaks);
  const std::string inserted = text != nullptr ? text : "";
  t->text.insert(static_cast<size_t>(from), inserted);
  // New characters take the insertion format, not that of their neighbours.
  t->chars.insert(t->chars.begin() + from, inserted.size(), t->insertion);
  const LONG addedBreaks = static_cast<LONG>(std::count(inserted.begin(), inserted.end(), '\n'));
  t->paragraphs.insert(t->paragraphs.begin() + firstParagraph + 1, static_cast<size_t>(addedBreaks),
                       t->paragraphs[static_cast<size_t>(firstParagraph)]);
  t->anchor = t->caret = from + static_cast<LONG>(inserted.size());
  Log("replace", instance, from, static_cast<LONG>(inserted.size()));
  return static_cast<LONG>(inserted.size());
}

LONG FakeText::txTextLength(qxObject* instance) {
  FakeTextInstance* t = Live(instance);
  return t != nullptr ? static_cast<LONG>(t->text.size()) : 0;
}

// The text includes its closing break, except for the last paragraph, which has none: "ab\ncd"
// gives "ab\n" and "cd". Either output may be null.
BOOL FakeText::txGetParagraphText(qxObject* instance, LONG index, std::string* text, LONG* style) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr || index < 0 || index >= static_cast<LONG>(t->paragraphs.size())) return FALSE;
  size_t start = 0;
  // Each search finds a break, because there is one paragraph more than there are breaks.
  for (LONG p = 0; p < index; ++p) start = t->text.find('\n', start) + 1;
  const size_t end = t->text.find('\n', start);
  if (text != nullptr) *text = t->text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
  if (style != nullptr) *style = t->paragraphs[static_cast<size_t>(index)].style;
  return TRUE;
}

// Gives the effective size in sixteenths of a point. Past the last character the insertion format
// counts, and an inherited size is looked up in the paragraph's style.
LONG FakeText::SizeAt(FakeTextInstance* t, size_t i) const {
  const LONG size = i < t->chars.size() ? t->chars[i].size : t->insertion.size;
  if (size != kInherit) return size;
  const LONG style = t->paragraphs[static_cast<size_t>(ParagraphOf(t, static_cast<LONG>(i)))].style;
  // The style number is held within 0 to 10 to stay inside the context's table.
  return t->context->styles[std::clamp<LONG>(style, 0, 10)].size;
}

// Resolves the font number the same way as SizeAt does the size.
LONG FakeText::FontAt(FakeTextInstance* t, size_t i) const {
  const LONG font = i < t->chars.size() ? t->chars[i].font : t->insertion.font;
  if (font != kInherit) return font;
  const LONG style = t->paragraphs[static_cast<size_t>(ParagraphOf(t, static_cast<LONG>(i)))].style;
  return t->context->styles[std::clamp<LONG>(style, 0, 10)].font;
}

// Reports the first character's values together with masks that tell which of them hold for the
// whole selection. All mask bits start set, and each one is cleared at the first difference.
BOOL FakeText::txGetSelectionFormat(qxObject* instance, txSelectionFormat* out) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr) return FALSE;
  auto [from, to] = Selected(t);
  // A caret reports the character right after it, or the insertion format at the end of the text.
  if (to == from) to = from + 1;
  auto [firstParagraph, lastParagraph] = SelectedParagraphs(t);
  *out = {};
  out->mask = 1 | 2 | 4 | 0x1000 | 0x2000;
  out->attrMask = 0xFFFFFFFF;
  bool first = true;
  for (LONG i = from; i < to; ++i) {
    const auto index = static_cast<size_t>(i);
    const FakeCharFormat f = index < t->chars.size() ? t->chars[index] : t->insertion;
    const LONG font = FontAt(t, index), size = SizeAt(t, index);
    if (first) {
      out->font = font;
      out->size = size;
      out->attrs = f.attrs;
      out->color = f.color;
      out->link = f.link;
      first = false;
      continue;
    }
    if (font != out->font) out->mask &= ~1u;
    if (size != out->size) out->mask &= ~2u;
    if (f.color != out->color) out->mask &= ~4u;
    if (f.link != out->link) out->mask &= ~0x2000u;
    // Keeps only the attribute bits that agree: attrs 3 and 1 differ in bit 2, so that bit leaves
    // attrMask while the others stay.
    out->attrMask &= ~static_cast<DWORD>(f.attrs ^ out->attrs);
  }
  out->style = t->paragraphs[static_cast<size_t>(firstParagraph)].style;
  for (LONG p = firstParagraph; p <= lastParagraph; ++p)
    if (t->paragraphs[static_cast<size_t>(p)].style != out->style) out->mask &= ~0x1000u;
  Log("format", instance, static_cast<LONG>(out->mask), static_cast<LONG>(out->attrMask));
  return TRUE;
}

// Answers from the first selected paragraph alone, even if later ones differ.
LONG FakeText::txQueryAttr(qxObject* instance, LONG code) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr) return 0;
  const FakeParagraph& p = t->paragraphs[static_cast<size_t>(SelectedParagraphs(t).first)];
  // Drops the high flag bits, so 0x4002 asks for the same thing as 2. Codes 1 to 4 all return the
  // alignment, which is itself the code that was applied last.
  code &= 0xFFF;
  if (code >= 1 && code <= 4) return p.alignment;
  return code >= 0 && code < 16 ? p.values[code] : 0;
}

// Works on whole paragraphs, so a caret is enough to format its paragraph. The refuse code is
// tested first and leaves no log entry.
BOOL FakeText::txApplyCharFormat(qxObject* instance, LONG value, LONG code) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr || (code & 0xFFF) == refuse) return FALSE;
  // Bit 0x4000 turns the call into a query: the return value is then the attribute, and nothing is
  // changed or logged.
  if (code & 0x4000) return txQueryAttr(instance, code);
  // Logged before the code is checked, so a code that is turned down below still shows in the log.
  Log("apply", instance, value, code);
  auto [firstParagraph, lastParagraph] = SelectedParagraphs(t);
  for (LONG i = firstParagraph; i <= lastParagraph; ++i) {
    FakeParagraph& p = t->paragraphs[static_cast<size_t>(i)];
    // For alignments the code itself is the value and the parameter value is not used.
    if (code >= 1 && code <= 4) {
      p.alignment = code;
    } else if (code == 0x200C) {
      // Accepted without storing anything, so only the log shows it.
      continue;
    } else if (code >= 0 && code < 16) {
      p.values[code] = value;
    } else {
      return FALSE;
    }
  }
  return TRUE;
}

LONG FakeText::txFormatOverrides(qxObject* instance) {
  FakeTextInstance* t = Live(instance);
  return t != nullptr ? t->overrides : 0;
}

// Puts the chosen parts of the selected characters back to inherited. The bits are the ones the
// setters record in overrides: 1 font, 2 size, 4 colour. A caret clears only the override bits.
void FakeText::txClearCharAttrs(qxObject* instance, LONG bits) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr) return;
  Log("clear", instance, bits);
  t->overrides &= ~bits;
  auto [from, to] = Selected(t);
  for (LONG i = from; i < to; ++i) {
    FakeCharFormat& f = t->chars[static_cast<size_t>(i)];
    if (bits & 1) f.font = kInherit;
    if (bits & 2) f.size = kInherit;
    if (bits & 4) f.color = kInherit;
  }
}

BOOL FakeText::txSetRunAttr(qxObject* instance, LONG bits, LONG mask) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr) return FALSE;
  Log("runattr", instance, bits, mask);
  auto [from, to] = Selected(t);
  // Only bits inside the mask change: attrs 5 with bits 2 and mask 3 gives 4 | 2 = 6.
  auto apply = [&](FakeCharFormat& f) { f.attrs = (f.attrs & ~mask) | (bits & mask); };
  // At a caret there are no characters to change, so the next typed text carries the attribute.
  if (from == to) apply(t->insertion);
  for (LONG i = from; i < to; ++i) apply(t->chars[static_cast<size_t>(i)]);
  t->overrides |= 8;
  return TRUE;
}

// Takes a font number from 1 to the context's count, or kInherit; others are refused before
// anything changes. Note that kInherit sets override bit 1 too.
BOOL FakeText::txSetFont(qxObject* instance, LONG font) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr || (font != kInherit && (font < 1 || font > static_cast<LONG>(t->context->fonts.size()))))
    return FALSE;
  auto [from, to] = Selected(t);
  for (LONG i = from; i < to; ++i) t->chars[static_cast<size_t>(i)].font = font;
  if (from == to) t->insertion.font = font;
  t->overrides |= 1;
  return TRUE;
}

BOOL FakeText::txSetFontSize(qxObject* instance, LONG size) {
  FakeTextInstance* t = Live(instance);
  // In sixteenths of a point the limits are 6 and 570 points; kInherit lies inside this range but
  // is let through by its own test.
  if (t == nullptr || (size != kInherit && (size < 96 || size > 9120))) return FALSE;
  auto [from, to] = Selected(t);
  for (LONG i = from; i < to; ++i) t->chars[static_cast<size_t>(i)].size = size;
  if (from == to) t->insertion.size = size;
  t->overrides |= 2;
  return TRUE;
}

// Numbers 1 to 10 set a style directly, while 20 and 21 move each selected paragraph one level
// down or up within styles 5 to 10.
BOOL FakeText::txSetParagraphStyle(qxObject* instance, LONG style) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr || !((style >= 1 && style <= 10) || style == 20 || style == 21)) return FALSE;
  Log("style", instance, style);
  auto [firstParagraph, lastParagraph] = SelectedParagraphs(t);
  for (LONG i = firstParagraph; i <= lastParagraph; ++i) {
    LONG& s = t->paragraphs[static_cast<size_t>(i)].style;
    if (style == 20) {
      // 5 becomes 6 and 10 stays 10; styles below 5 have no levels and are left alone.
      s = s < 5 ? s : std::min<LONG>(s + 1, 10);
    } else if (style == 21) {
      // The way back: 6 becomes 5, and 5 or less stays.
      s = s <= 5 ? s : s - 1;
    } else {
      s = style;
    }
  }
  return TRUE;
}

LONG FakeText::txLayoutCode(qxObject* instance) {
  FakeTextInstance* t = Live(instance);
  return t != nullptr ? t->layoutCode : 0;
}

void FakeText::txSetLayoutCode(qxObject* instance, LONG code) {
  if (FakeTextInstance* t = Live(instance)) t->layoutCode = code;
}

// Only counted, so that tests can see how often a layout was asked for.
void FakeText::txRelayout(qxObject* instance) {
  if (FakeTextInstance* t = Live(instance)) ++t->relayouts;
}

void FakeText::txSetLayoutSize(qxObject* instance, LONG width, LONG height) {
  if (FakeTextInstance* t = Live(instance)) {
    t->layoutWidth = width;
    t->layoutHeight = height;
  }
}

void FakeText::txSetScale(qxObject* instance, LONG x, LONG y) {
  if (FakeTextInstance* t = Live(instance)) {
    t->scaleX = x;
    t->scaleY = y;
    Log("scale", instance, x, y);
  }
}

// Lays the text out in columns of equal width and returns its size in points. Each line is as high
// as its largest size, and scaling is applied to the totals at the end.
BOOL FakeText::txGetTextBounds(qxObject* instance, RECT* bounds) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr) return FALSE;
  LONG columns = 0x7FFFFFFF;
  if (t->wrap && t->layoutWidth > 0) {
    // Layout widths count 0x10000 to the inch. One inch is 72 points, which holds 9 characters at
    // scale 0x10000 and 4 at double scale. The lower limits of 1 keep the division valid and every
    // line at least one character long.
    const LONG charWidth = std::max<LONG>(1, MulDiv(kCharWidth, t->scaleX, 0x10000));
    columns = std::max<LONG>(1, MulDiv(t->layoutWidth, 72, 0x10000) / charWidth);
  }
  LONG widest = 0, height = 0, column = 0, lineHeight = 0;
  // Runs one step past the last character to close the last line, so empty text still has a
  // height.
  for (size_t i = 0; i <= t->text.size(); ++i) {
    // Wraps only when another character follows on the same line. Text that exactly fills a line
    // therefore does not add an empty one.
    if (column == columns && i < t->text.size() && t->text[i] != '\n') {
      widest = std::max(widest, column);
      height += lineHeight;
      column = lineHeight = 0;
    }
    lineHeight = std::max(lineHeight, SizeAt(t, i) / 16);
    if (i == t->text.size() || t->text[i] == '\n') {
      widest = std::max(widest, column);
      height += lineHeight;
      column = lineHeight = 0;
    } else {
      ++column;
    }
  }
  *bounds = {0, 0, MulDiv(widest * kCharWidth, t->scaleX, 0x10000), MulDiv(height, t->scaleY, 0x10000)};
  return TRUE;
}

BOOL FakeText::txGetColorEntry(qxObject* instance, LONG index, COLORREF* rgb, LONG* link) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr || index < 0 || index >= static_cast<LONG>(t->colors.size())) return FALSE;
  *rgb = t->colors[static_cast<size_t>(index)].first;
  *link = t->colors[static_cast<size_t>(index)].second;
  return TRUE;
}

// A colour is the same only if its link matches too, so one rgb value may appear under several
// links. Known pairs return their existing index, counted from 0.
LONG FakeText::txAddColor(qxObject* instance, COLORREF rgb, LONG link) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr) return -1;
  const std::pair<COLORREF, LONG> entry{rgb, link};
  auto it = std::find(t->colors.begin(), t->colors.end(), entry);
  if (it != t->colors.end()) return static_cast<LONG>(it - t->colors.begin());
  t->colors.push_back(entry);
  return static_cast<LONG>(t->colors.size()) - 1;
}

// Characters store the colour's index in the instance's table, not the rgb value.
BOOL FakeText::txSetRunColor(qxObject* instance, LONG index) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr) return FALSE;
  Log("color", instance, index);
  auto [from, to] = Selected(t);
  for (LONG i = from; i < to; ++i) t->chars[static_cast<size_t>(i)].color = index;
  if (from == to) t->insertion.color = index;
  t->overrides |= 4;
  return TRUE;
}

void FakeText::txSetBackground(qxObject* instance, COLORREF colour) {
  if (FakeTextInstance* t = Live(instance)) t->background = colour;
}

HWND FakeText::txEditWindow(qxObject* instance) {
  FakeTextInstance* t = Live(instance);
  return t != nullptr ? t->window : 0;
}

LONG FakeText::txFontCount(qxObject* context) {
  auto it = contexts_.find(context);
  return it != contexts_.end() ? static_cast<LONG>(it->second->fonts.size()) : 0;
}

// Font numbers start at 1. An unknown context counts 0 fonts, so each index is refused here before
// contexts_[context] could add an empty entry for it.
BOOL FakeText::txGetFontName(qxObject* context, LONG index, std::string* name) {
  if (index < 1 || index > txFontCount(context)) return FALSE;
  *name = contexts_[context]->fonts[static_cast<size_t>(index - 1)].name;
  return TRUE;
}

LONG FakeText::txFontValue(qxObject* context, LONG index) {
  if (index < 1 || index > txFontCount(context)) return 0;
  return contexts_[context]->fonts[static_cast<size_t>(index - 1)].value;
}

BOOL FakeText::txFontMetrics(qxObject* context, LONG index, LONG metrics[15]) {
  // A text service writes the metrics as LONGs: they must come aligned.
  if (reinterpret_cast<uintptr_t>(metrics) % alignof(LONG) != 0) metricsMisaligned = true;
  if (index < 1 || index > txFontCount(context)) return FALSE;
  std::copy_n(contexts_[context]->fonts[static_cast<size_t>(index - 1)].metrics, 15, metrics);
  return TRUE;
}

LONG FakeText::txFontClass(qxObject* instance) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr) return 0;
  // Always asks for the first character, wherever the selection is; with empty text the insertion
  // format decides.
  const LONG font = FontAt(t, 0);
  return font >= 1 && font <= static_cast<LONG>(t->context->fonts.size()) ? t->context->fonts[font - 1].fontClass : 0;
}

// Counts one instance per call, so callers repeat it until it returns FALSE and then read
// txFontUses. A context with two instances answers TRUE, TRUE, FALSE. Creating or destroying
// instances between the calls would shift the order that countStep relies on.
BOOL FakeText::txCountFontUsesStep(qxObject* context) {
  auto it = contexts_.find(context);
  if (it == contexts_.end()) return FALSE;
  FakeTextContext* c = it->second.get();
  // A new round starts from zero. The counts of the finished round stay readable until then.
  if (c->countStep == 0) c->uses.assign(c->fonts.size(), 0);
  std::vector<FakeTextInstance*> members;
  for (auto& [key, t] : instances_)
    if (t->context == c) members.push_back(t.get());
  if (c->countStep >= members.size()) {
    c->countStep = 0;
    return FALSE;
  }
  FakeTextInstance* t = members[c->countStep++];
  std::vector<bool> used(c->fonts.size(), false);
  for (size_t i = 0; i < t->text.size(); ++i) {
    const LONG font = FontAt(t, i);
    if (font >= 1 && font <= static_cast<LONG>(used.size())) used[static_cast<size_t>(font - 1)] = true;
  }
  // Adds at most 1 per instance: a use means a text that contains the font, not a character set in
  // it.
  for (size_t f = 0; f < used.size(); ++f) c->uses[f] += used[f] ? 1 : 0;
  return TRUE;
}

// Before the first count uses is empty, so the answer is 0.
LONG FakeText::txFontUses(qxObject* context, LONG index) {
  auto it = contexts_.find(context);
  if (it == contexts_.end() || index < 1 || index > static_cast<LONG>(it->second->uses.size())) return 0;
  return it->second->uses[static_cast<size_t>(index - 1)];
}

// Covers the whole text, not just the selection, and compares the stored numbers: a character that
// inherits oldFont from its style stays unchanged. TRUE means at least one character changed.
BOOL FakeText::txReplaceFontNumber(qxObject* instance, LONG oldFont, LONG newFont) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr) return FALSE;
  bool changed = false;
  for (FakeCharFormat& f : t->chars) {
    if (f.font != oldFont) continue;
    f.font = newFont;
    changed = true;
  }
  return changed;
}

BOOL FakeText::txUpdateStyle(qxObject* instance, LONG number) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr || number < 1 || number > 10) return FALSE;
  // The format at the start of the selection defines the style.
  const auto at = static_cast<size_t>(Selected(t).first);
  FakeStyle& s = t->context->styles[number];
  // Font and size are stored resolved, so the style gets real values, while the colour is taken as
  // it stands and may still be kInherit.
  s.font = FontAt(t, at);
  s.size = SizeAt(t, at);
  s.color = at < t->chars.size() ? t->chars[at].color : t->insertion.color;
  Log("update-style", instance, number);
  return TRUE;
}

// A null rectangle keeps the view as it was.
void FakeText::txSetViewRect(qxObject* instance, const RECT* rect) {
  if (FakeTextInstance* t = Live(instance); t != nullptr && rect != nullptr) t->view = *rect;
}

void FakeText::txGetScale(qxObject* instance, LONG* x, LONG* y) {
  FakeTextInstance* t = Live(instance);
  *x = t != nullptr ? t->scaleX : 0;
  *y = t != nullptr ? t->scaleY : 0;
}

DWORD FakeText::txModeWord(qxObject* instance) {
  FakeTextInstance* t = Live(instance);
  return t != nullptr ? t->displayFlags : 0;
}

void FakeText::txSetModeWord(qxObject* instance, DWORD mode) {
  if (FakeTextInstance* t = Live(instance)) t->displayFlags = mode;
}

// Replaces all the bits; nothing is merged with the earlier ones.
void FakeText::txSetFlagBits(qxObject* instance, DWORD flags) {
  if (FakeTextInstance* t = Live(instance)) t->flagBits = flags;
}

void FakeText::txSetColorHook(qxObject* instance, txColorHook hook, LONG_PTR user) {
  if (FakeTextInstance* t = Live(instance)) {
    t->hook = hook;
    t->hookUser = user;
  }
}

// A parent of 0 closes the editor and any other opens it; failOpen refuses only the opening.
BOOL FakeText::txOpenEditor(qxObject* instance, HWND parent, LONG option) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr || (parent != 0 && failOpen)) return FALSE;
  Log(parent != 0 ? "open" : "close", instance, static_cast<LONG>(parent), option);
  t->parent = parent;
  t->editorOption = option;
  // Window numbers are merely counted up, so reopening gives a new one and no real window stands
  // behind it.
  t->window = parent != 0 ? nextWindow_++ : 0;
  return TRUE;
}

DWORD FakeText::txAnchorBits(qxObject* instance) {
  FakeTextInstance* t = Live(instance);
  return t != nullptr ? t->anchoring : 0;
}

// A line is as high as its largest size in points: 910 units a point.
LONG FakeText::txTallestLine(qxObject* instance) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr) return 0;
  LONG tallest = 0;
  // Includes the position after the last character, so empty text has a height as well: at 12
  // points it gives 12 * 0x10000 / 72, rounded to 10923.
  for (size_t i = 0; i <= t->text.size(); ++i) tallest = std::max(tallest, SizeAt(t, i) / 16);
  return MulDiv(tallest, 0x10000, 72);
}

// Lifts character scales that lie under the limit and returns how many were changed: with below
// and to both 80, scales of 70 and 90 become 80 and 90, and the result is 1.
LONG FakeText::txRaiseCharScale(qxObject* instance, LONG below, LONG to) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr) return 0;
  LONG raised = 0;
  for (FakeCharFormat& f : t->chars) {
    if (f.scale >= below) continue;
    f.scale = to;
    ++raised;
  }
  Log("raise-scale", instance, below, to);
  return raised;
}

void FakeText::txRefreshStyles(qxObject* instance) {
  // Nothing but the log entry remains of this call, and an unknown instance leaves none.
  if (Live(instance) != nullptr) Log("refresh-styles", instance);
}

void FakeText::txTrimMemory(qxObject* instance, DWORD flags) {
  if (Live(instance) != nullptr) Log("trim", instance, static_cast<LONG>(flags));
}

void FakeText::txScaleFontSizes(qxObject* instance, LONG numerator, LONG denominator) {
  FakeTextInstance* t = Live(instance);
  if (t == nullptr || denominator == 0) return;
  // SizeAt resolves inherited sizes first, so afterwards each character has a size of its own and
  // no longer follows its style: 192 scaled by 3 / 2 becomes 288. The insertion format keeps its
  // size.
  for (size_t i = 0; i < t->chars.size(); ++i) t->chars[i].size = MulDiv(SizeAt(t, i), numerator, denominator);
  Log("scale-sizes", instance, numerator, denominator);
}

