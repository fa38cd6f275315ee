// Attribute runs kept consistent with the text: inserting and deleting
// characters, setting a value over a range, and the format at a position.
#include "text/txengine.h"

#include <algorithm>

namespace tx {
namespace {

// Needs pairs sorted by position. The first pass keeps the last of several pairs at one position,
// the second drops pairs that repeat the value before them: {0,A} {5,B} {5,A} {9,C} becomes {0,A}
// {9,C}. In the other order the {5,A} would remain.
void Merge(std::vector<RunPair>& runs) {
  std::vector<RunPair> placed;
  for (const RunPair& p : runs) {
    if (!placed.empty() && placed.back().position == p.position)
      placed.back().value = p.value;
    else
      placed.push_back(p);
  }
  runs.clear();
  for (const RunPair& p : placed)
    if (runs.empty() || runs.back().value != p.value) runs.push_back(p);
}

// A character run that holds nothing but "take the style's value", or link
// runs without a link, are empty.
void Tidy(qxTextInstance* t, Run run) {
  auto& runs = t->runs[run];
  if (run != kStyleRun && runs.size() == 1 && runs[0].value == (run == kLinkRun ? 0 : kInherit)) runs.clear();
}

// An inherited attribute becomes kInherit even though its field may hold the style's value, as
// FormatAt leaves it. The text then goes on following its style instead of freezing today's value.
LONG FormatValue(const CharFormat& f, Run run) {
  switch (run) {
    case kStyleRun: return f.style;
    case kFontRun: return (f.inherit & kInheritFont) ? kInherit : f.font;
    case kSizeRun: return (f.inherit & kInheritSize) ? kInherit : f.size;
    case kAttrRun: return (f.inherit & kInheritAttrs) ? kInherit : f.attrs;
    case kColorRun: return (f.inherit & kInheritColor) ? kInherit : f.color;
    default: return f.link;
  }
}

}  // namespace

// A pair holds from its position up to the next pair: with {0,A} {5,B}, position 4 gives A and 5
// gives B. The early exit relies on sorted pairs; empty runs give kInherit.
LONG RunValue(const std::vector<RunPair>& runs, LONG position) {
  LONG value = kInherit;
  for (const RunPair& p : runs) {
    if (p.position > position) break;
    value = p.value;
  }
  return value;
}

// Characters start at position 1; index 0 of the text holds none. A line feed belongs to the
// paragraph it ends: in "ab\ncd" positions 1 to 3 give 1, and 4 and 5 give 4.
LONG ParagraphStart(const qxTextInstance* t, LONG position) {
  position = std::clamp<LONG>(position, 1, t->End());
  while (position > 1 && t->text[static_cast<size_t>(position - 1)] != '\n') --position;
  return position;
}

// The position after the paragraph's line feed, or the end of the text.
LONG ParagraphEnd(const qxTextInstance* t, LONG position) {
  position = std::clamp<LONG>(position, 1, t->End());
  while (position < t->End() && t->text[static_cast<size_t>(position)] != '\n') ++position;
  return position < t->End() ? position + 1 : t->End();
}

// Counts paragraphs from 0 and gives -1 when there is no such paragraph.
LONG ParagraphStartAt(const qxTextInstance* t, LONG index) {
  if (index < 0) return -1;
  LONG start = 1;
  for (LONG p = 0; p < index; ++p) {
    if (start >= t->End()) return -1;
    start = ParagraphEnd(t, start);
  }
  // Text that ends in a line feed has one more, empty paragraph at its end: index 1 is position 4
  // in "ab\n" but -1 in "ab".
  if (start >= t->End() && index > 0 && t->text[static_cast<size_t>(t->End() - 1)] != '\n') return -1;
  return start;
}

// The result of txGetStyle is used without a test, so references in the style run must resolve.
// InstanceOk checks this for text that is read in.
const Style& ParagraphStyle(qxTextInstance* t, LONG position) {
  const LONG ref = RunValue(t->runs[kStyleRun], position);
  Style* s = txGetStyle(t, ref == kInherit ? 0 : ref);
  return *s;
}

// An attribute without a value of its own gets the style's value and also its inherit flag, so
// callers can use the field directly and FormatValue can still turn it back into kInherit.
CharFormat FormatAt(qxTextInstance* t, LONG position) {
  const Style& s = ParagraphStyle(t, position);
  CharFormat f;
  f.style = RunValue(t->runs[kStyleRun], position);
  auto take = [&](Run run, LONG fallback, DWORD flag, LONG& field) {
    const LONG v = RunValue(t->runs[run], position);
    if (v == kInherit) {
      field = fallback;
      f.inherit |= flag;
    } else {
      field = v;
    }
  };
  take(kFontRun, s.format.font, kInheritFont, f.font);
  take(kSizeRun, s.format.size, kInheritSize, f.size);
  take(kAttrRun, s.format.attrs, kInheritAttrs, f.attrs);
  take(kColorRun, s.format.color, kInheritColor, f.color);
  const LONG link = RunValue(t->runs[kLinkRun], position);
  f.link = link == kInherit ? 0 : link;
  return f;
}

// Sets the value from `from` up to but not including `to`. With {0,A}, setting B over 3 to 6 gives
// {0,A} {3,B} {6,A}.
void SetRunRange(qxTextInstance* t, Run run, LONG from, LONG to, LONG value) {
  auto& runs = t->runs[run];
  if (runs.empty()) runs.push_back({0, run == kLinkRun ? 0 : kInherit});
  // Runs that are not empty begin with a pair at 0, which PositionsOk demands on reading, so a
  // range from the first character starts there.
  const LONG start = from <= 1 ? 0 : from;
  // Taken before the pairs in the range are erased, since the text behind the range must keep this
  // value.
  const LONG endValue = RunValue(runs, to);
  std::erase_if(runs, [&](const RunPair& p) { return p.position >= start && p.position < to; });
  auto at = std::lower_bound(runs.begin(), runs.end(), start,
                             [](const RunPair& p, LONG pos) { return p.position < pos; });
  at = runs.insert(at, {start, value});
  if (to < t->End() && (at + 1 == runs.end() || (at + 1)->position != to)) runs.insert(at + 1, {to, endValue});
  Merge(runs);
  Tidy(t, run);
}

bool InsertText(qxTextInstance* t, LONG position, std::string_view bytes, const CharFormat& format) {
  const auto n = static_cast<LONG>(bytes.size());
  if (n == 0) return true;
  // The sum is made in 64 bits so that it cannot overflow. The limit exists because txserial.cpp
  // stores run positions as 16-bit words.
  if (position < 1 || position > t->End() || int64_t{t->End()} + n > kLastStoredPosition) return false;
  t->text.insert(t->text.begin() + position, bytes.begin(), bytes.end());
  // Pairs at or behind the insertion move along with their text; a pair at 0 stays, so the runs
  // still begin there. This must come before the new range is set.
  for (auto& runs : t->runs)
    for (RunPair& p : runs)
      if (p.position >= position && p.position > 0) p.position += n;
  for (Run run : {kFontRun, kSizeRun, kAttrRun, kColorRun}) SetRunRange(t, run, position, position + n, FormatValue(format, run));
  if (format.link != 0 || !t->runs[kLinkRun].empty()) SetRunRange(t, kLinkRun, position, position + n, format.link);
  if (bytes.find('\n') != std::string_view::npos || position == 1) {
    const LONG from = ParagraphStart(t, position);
    const LONG to = ParagraphEnd(t, position + n - 1);
    SetRunRange(t, kStyleRun, from, to, format.style);
  }
  return true;
}

// A range outside the text changes nothing. With {0,A} {5,B}, deleting 4 characters from 3 gives
// {0,A} {3,B}: the text that moves up keeps its own value.
void DeleteText(qxTextInstance* t, LONG from, LONG n) {
  if (n <= 0 || from < 1 || from + n > t->End()) return;
  for (Run run : {kFontRun, kSizeRun, kAttrRun, kColorRun, kLinkRun}) {
    auto& runs = t->runs[run];
    if (runs.empty()) continue;
    const LONG endValue = RunValue(runs, from + n);
    const LONG start = from <= 1 ? 0 : from;
    std::erase_if(runs, [&](const RunPair& p) { return p.position >= start && p.position < from + n; });
    for (RunPair& p : runs)
      if (p.position >= from + n) p.position -= n;
    auto at = std::lower_bound(runs.begin(), runs.end(), start,
                               [](const RunPair& p, LONG pos) { return p.position < pos; });
    if (at == runs.end() || at->position != start) runs.insert(at, {start, endValue});
    Merge(runs);
    Tidy(t, run);
  }
  // Paragraphs whose line feed goes join the paragraph before them and
  // take its style.
  auto& styles = t->runs[kStyleRun];
  // Style pairs stand at paragraph starts, so the pair right behind the range goes and the one at
  // `from` stays. In "ab\ncd" with {0,1} {4,2}, deleting the line feed at 3 leaves the joined
  // paragraph in style 1.
  std::erase_if(styles, [&](const RunPair& p) { return p.position > from && p.position <= from + n; });
  for (RunPair& p : styles)
    if (p.position > from + n) p.position -= n;
  t->text.erase(t->text.begin() + from, t->text.begin() + from + n);
  // Has to follow the erasing of the text, because End() must already be the new end. The pair at
  // 0 survives even in an empty text.
  std::erase_if(styles, [&](const RunPair& p) { return p.position > 0 && p.position >= t->End(); });
  Merge(styles);
}

void ResetInsertionFormat(qxTextInstance* t) {
  t->insertion = CharFormat{};
  t->insertion.font = DefaultFont(t->context);
  t->insertion.size = 192;
  t->insertion.inherit = kFormatValid;
  t->caret = t->anchor = 1;
}

// After a caret move without a selection the insertion format is the
// format of the character before the caret.
void ReadInsertionFormat(qxTextInstance* t) {
  if (t->anchor != t->caret || t->Length() == 0) {
    t->insertion.inherit |= kFormatValid;
    return;
  }
  const LONG position = t->caret > 1 ? t->caret - 1 : 1;
  // FormatAt begins with fresh flags, so these two bits are saved across the assignment.
  const DWORD kept = t->insertion.inherit & 0x90;
  t->insertion = FormatAt(t, position);
  t->insertion.inherit |= kFormatValid | kept;
}

}  // namespace tx
