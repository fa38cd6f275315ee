// Caret and selection, inserting and deleting text, and the character and
// paragraph attribute operations over the selection.
#include "text/txengine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tx {
namespace {

struct Range {
  LONG from;  // first position
  LONG to;    // one past the last
};

bool Selected(const qxTextInstance* t) { return t->anchor != t->caret; }

// The caret may stand before the anchor when a selection was extended backwards, so the ends are
// put in order here. The result is half open: anchor 7 and caret 3 give 3 to 7, covering
// characters 3 to 6.
Range Selection(const qxTextInstance* t) { return {std::min(t->anchor, t->caret), std::max(t->anchor, t->caret)}; }

// Positions count from 1; 0x7FFFFFFF names the start of the text and
// 0x7FFFFFFE its end.
void PlaceCaret(qxTextInstance* t, LONG position, bool extend) {
  // Arms undo again: SaveUndo clears this bit after making a copy, so edits share one undo step
  // until the caret is next placed.
  t->undoMode |= 2;
  if (position == 0x7FFFFFFF) position = 1;
  else if (position == 0x7FFFFFFE) position = t->End();
  // End() is the position after the last character, so a caret may stand there though no character
  // does.
  t->caret = std::clamp<LONG>(position, 1, t->End());
  // When extending, the anchor stays and the selection runs from it to the new caret.
  if (!extend) t->anchor = t->caret;
  ReadInsertionFormat(t);
}

// The paragraphs that the selection touches, or the caret's paragraph:
// pairs of (start, one past the end).
std::vector<Range> Paragraphs(const qxTextInstance* t) {
  Range sel = Selection(t);
  std::vector<Range> out;
  // The last selected character decides, so a selection that stops right at the start of a
  // paragraph leaves that paragraph out. With paragraphs starting at 1 and 10, selecting 3 to 10
  // (one past the end) touches only the first.
  LONG last = Selected(t) ? sel.to - 1 : sel.from;
  for (LONG at = ParagraphStart(t, sel.from); at <= last && at < t->End();) {
    LONG end = ParagraphEnd(t, at);
    out.push_back({at, end});
    at = end;
  }
  // A caret at the end of the text can leave the loop without a paragraph; adding its own here
  // means callers always get at least one.
  if (out.empty()) out.push_back({ParagraphStart(t, sel.from), ParagraphEnd(t, sel.from)});
  return out;
}

// Sets one character attribute over the selection, or in the insertion
// format when nothing is selected.
BOOL SetCharValue(qxTextInstance* t, Run run, DWORD inheritFlag, LONG CharFormat::*field, LONG value) {
  if (Selected(t)) {
    // The copy must be made before the runs change, or undo would bring back the new value.
    SaveUndo(t);
    Range sel = Selection(t);
    SetRunRange(t, run, sel.from, sel.to, value);
  } else {
    if (value == kInherit) {
      // The style's present value is stored next to the inherit flag, so the insertion format can
      // be read directly while TypedFormat can still refresh it from the style.
      t->insertion.*field = ParagraphStyle(t, t->caret).format.*field;
      t->insertion.inherit |= inheritFlag;
    } else {
      t->insertion.*field = value;
      t->insertion.inherit &= ~inheritFlag;
    }
  }
  RebuildLines(t);
  return 1;
}

// What a character typed at the caret takes: the insertion format, with
// what it inherits read from the caret's paragraph style.
CharFormat TypedFormat(qxTextInstance* t) {
  // Works on a copy; the insertion format itself keeps its inherit flags.
  CharFormat f = t->insertion;
  const Style& s = ParagraphStyle(t, t->caret);
  for (auto [field, flag] : {std::pair{&CharFormat::font, kInheritFont}, std::pair{&CharFormat::size, kInheritSize},
                             std::pair{&CharFormat::attrs, kInheritAttrs}, std::pair{&CharFormat::color, kInheritColor}})
    if (f.inherit & flag) f.*field = s.format.*field;
  return f;
}

LONG ApplyAttrBits(LONG old, LONG value, LONG mask) {
  // The value 0x87FF flips the masked bits. Any other value replaces them: old 5, value 2, mask 3
  // gives 4 | 2 = 6.
  LONG bits = value == 0x87FF ? (old ^ mask) : ((old & ~mask) | (value & mask));
  for (auto [a, b] : {std::pair<LONG, LONG>{0x10, 0x20}, {0x40, 0x80}}) {
    // The two bits of a pair exclude each other, and the one being set wins. Old 0x10 with value
    // and mask 0x20 gives 0x30; the mask lacks 0x10, so that bit is dropped and 0x20 remains. If
    // the mask holds both, the first of the pair stays.
    if ((bits & a) && (bits & b)) bits &= (mask & a) ? ~b : ~a;
  }
  return bits;
}

LONG Clamp(LONG v, LONG lo, LONG hi) { return std::clamp(v, lo, hi); }

// Field, override bit and limits of a numeric paragraph attribute code.
struct ParaField {
  LONG Style::*field;
  // Set in a style's mask to record that the paragraph overrides this field.
  LONG bit;
  bool adds;
};
// Covers only the codes held as a plain number. Alignment (1 to 4) and the two character formats
// (13 and 14) return false here and are handled by txParagraphAttr itself.
bool FieldOf(LONG code, ParaField* out) {
  switch (code) {
    case 5: *out = {&Style::spaceAfter, kOvSpaceAfter, true}; return true;
    case 6: *out = {&Style::charSpacing, kOvCharSpacing, true}; return true;
    case 7: *out = {&Style::lineSpacing, kOvLineSpacing, true}; return true;
    case 8: case 9: *out = {&Style::rightIndent, kOvRightIndent, true}; return true;
    case 10: *out = {&Style::leftIndent, kOvLeftIndent, true}; return true;
    case 11: *out = {&Style::firstIndent, kOvFirstIndent, true}; return true;
    case 12: *out = {&Style::bullet, kOvBullet, false}; return true;
    case 15: *out = {&Style::spaceBefore, kOvSpaceBefore, true}; return true;
    default: return false;
  }
}

}  // namespace

void SaveUndo(qxTextInstance* t) {
  // Needs undo switched on (bit 1) and armed (bit 2), an edit window, and no layout waiting to be
  // done.
  if ((t->undoMode & 3) != 3 || t->editWindow == 0 || (t->layoutFlags & 1)) return;
  const bool first = t->undoCopy == nullptr;
  txDestroy(std::exchange(t->undoCopy, nullptr));
  // The window is taken off while the clone is made, so the clone is taken from an instance that
  // has none, and put back straight after.
  const HWND window = std::exchange(t->editWindow, 0);
  t->undoCopy = txClone(t);
  t->editWindow = window;
  // Disarmed even if the clone failed. Later edits return early until something sets the bit
  // again, so a stretch of typing is undone as one.
  t->undoMode &= ~2u;
  // The host hears only of a first copy, not of one that replaces an older copy.
  if (t->undoCopy != nullptr && first) NotifyHost(t, txNoticeAboutToChange);
}

// The caret boundaries of a line: (x, offset) of every cell a caret can
// stand before, in order, the last one after the line's last character
// only on the text's last line.
std::vector<std::pair<LONG, LONG>> Boundaries(qxTextInstance* t, size_t index) {
  std::vector<std::pair<LONG, LONG>> out;
  const Line& line = t->lines[index];
  Line laid;
  // A line that cannot be laid out still gives one boundary, at its left edge, so callers have
  // something to use.
  if (txLayoutLine(t, line.start, line.top, &laid, false) < 0) return {{line.left, 0}};
  const bool lastLine = index + 1 == t->lines.size();
  const LONG most = lastLine ? line.count : std::max<LONG>(line.count - 1, 0);
  LONG offset = 0;
  LONG end = line.left;
  for (const Cell& cell : t->cells) {
    if (cell.flags & kCellBullet) continue;
    if (offset <= most) out.emplace_back(cell.x, offset);
    end = cell.x + cell.advance;
    // A cell with flag 0x10 covers two text positions, so no boundary is given for the one in its
    // middle.
    offset += (cell.flags & 0x10) ? 2 : 1;
  }
  if (offset <= most) out.emplace_back(end, offset);
  if (out.empty()) out.emplace_back(line.boxLeft, 0);
  return out;
}

bool TypeAtCaret(qxTextInstance* t, std::string_view bytes) {
  // Added in 64 bits, so a very long text cannot wrap around and slip under the limit.
  if (int64_t{t->End()} + static_cast<int64_t>(bytes.size()) > kLastStoredPosition) return false;
  // Copied before the edit, so the new text takes the format that held before it even if the edit
  // changes the insertion format.
  const CharFormat format = t->insertion;
  SaveUndo(t);
  if (!InsertText(t, t->caret, bytes, format)) return false;
  // The caret ends up after the new bytes with nothing selected. It has to move before
  // ReadInsertionFormat, which reads at the caret.
  t->caret = t->anchor = t->caret + static_cast<LONG>(bytes.size());
  txRelayout(t, bytes.size() == 1 ? 1 : 0);
  ReadInsertionFormat(t);
  return true;
}

bool DeleteAt(qxTextInstance* t, LONG position) {
  // The position must name an existing character, so End() itself is refused. Bit 0x80 in the
  // insertion format's inherit field blocks deletion, here as in txDeleteSelection.
  if (position < 1 || position >= t->End() || (t->insertion.inherit & 0x80)) return false;
  SaveUndo(t);
  // Read now, because the character's format cannot be looked up once it is gone.
  const CharFormat kept = FormatAt(t, position);
  DeleteText(t, position, 1);
  t->caret = t->anchor = position;
  txRelayout(t, 3);
  ReadInsertionFormat(t);
  // Comes after ReadInsertionFormat, which would overwrite it: what is typed next looks like the
  // deleted character.
  t->insertion = CharFormat{kept.inherit | kFormatValid, kept.font, kept.size, kept.attrs, kept.color, kept.style,
                            kept.link};
  return true;
}

namespace {

// The format of the selected characters (the one at the caret when nothing
// is selected) and which attributes hold throughout.
DWORD RangeFormat(qxTextInstance* t, CharFormat* out, DWORD* attrMask, LONG* styleNumber) {
  const Range sel = Selection(t);
  // An empty selection is widened to one character, the one at the caret.
  const LONG to = std::max(sel.to, sel.from + 1);
  DWORD mask = kUniformFont | kUniformSize | kUniformColor | kUniformStyle | kUniformLink;
  DWORD attrs = 0xFFFFFFFF;
  for (LONG p = sel.from; p < to;) {
    LONG limit = to;
    CharFormat f;
    // Brings limit down to the next place where any run begins, so the loop goes from run to run
    // instead of character by character.
    txGetFormatAt(t, p, 0, &f, &limit);
    const LONG style = ParagraphStyle(t, p).number;
    if (p == sel.from) {
      *out = f;
      *styleNumber = style;
    } else {
      if (f.font != out->font) mask &= ~kUniformFont;
      if (f.size != out->size) mask &= ~kUniformSize;
      if (f.color != out->color) mask &= ~kUniformColor;
      if (style != *styleNumber) mask &= ~kUniformStyle;
      if (f.link != out->link) mask &= ~kUniformLink;
      // A bit stays set only while every run agrees with the first: attrs 0x5 followed by 0x4
      // differ in bit 1 and leave 0xFFFFFFFE.
      attrs &= ~static_cast<DWORD>(f.attrs ^ out->attrs);
    }
    // Moves on by at least one position, so the loop ends even if limit did not advance.
    p = std::max(limit, p + 1);
  }
  *attrMask = attrs;
  return mask;
}

}  // namespace

DWORD SelectionFormat(qxTextInstance* t, CharFormat* out, DWORD* attrMask, LONG* styleNumber) {
  if (Selected(t)) return RangeFormat(t, out, attrMask, styleNumber);
  *out = TypedFormat(t);
  *styleNumber = ParagraphStyle(t, t->caret).number;
  *attrMask = 0xFFFFFFFF;
  // One insertion format cannot disagree with itself, so everything is reported as uniform.
  return kUniformFont | kUniformSize | kUniformColor | kUniformStyle | kUniformLink;
}

// Writes the look of the selection into the context's numbered styles. A number of 0 updates each
// touched paragraph's own style; any other number sends them all to that one. Returns whether any
// style really changed.
bool CopySelectionIntoStyles(qxTextInstance* t, LONG number) {
  CharFormat format;
  DWORD attrMask = 0xFFFFFFFF;
  DWORD mask = kUniformFont | kUniformSize | kUniformColor;
  LONG styleNumber = 0;
  // At the end of the text nothing stands under the caret: what is typed
  // there next takes the insertion format.
  if (Selected(t) || t->caret < t->End()) {
    // Replaces the starting mask with what holds throughout the selection, or for the one
    // character at the caret.
    mask = RangeFormat(t, &format, &attrMask, &styleNumber);
  } else {
    // What the insertion format inherits is the paragraph style's already.
    format = t->insertion;
    // An inherited attribute is taken out of the mask, so the style keeps its own value and its
    // defines bit is not set for it.
    const DWORD inherited = format.inherit;
    if (inherited & kInheritFont) mask &= ~kUniformFont;
    if (inherited & kInheritSize) mask &= ~kUniformSize;
    if (inherited & kInheritColor) mask &= ~kUniformColor;
    if (inherited & kInheritAttrs) attrMask = 0;
  }
  qxTextContext* c = t->context;
  bool changed = false;
  for (const Range& para : Paragraphs(t)) {
    const Style from = ParagraphStyle(t, para.from);
    const LONG target = number != 0 ? number : from.number;
    // Only styles 1 to 10 can be targets; a paragraph whose style has another number is passed
    // over.
    Style* into = target >= 1 && target <= 10 ? txGetStyleEntry(c, kNumberBase + target, nullptr) : nullptr;
    if (into == nullptr) continue;
    Style s = *into;
    // The paragraph attributes of a paragraph that overrides its style;
    // one in a shared style says nothing of its own.
    if (RunValue(t->runs[kStyleRun], para.from) >= kOwnBase) {
      s.firstIndent = from.firstIndent;
      s.leftIndent = from.leftIndent;
      s.rightIndent = from.rightIndent;
      s.lineSpacing = from.lineSpacing;
      s.spaceBefore = from.spaceBefore;
      s.spaceAfter = from.spaceAfter;
      s.charSpacing = from.charSpacing;
      s.alignment = from.alignment;
      s.bullet = from.bullet;
      s.bulletFormat = from.bulletFormat;
      // The colour has to be placed in the context before a shared style can refer to it. A
      // negative result means it could not be, and the style's present bullet colour stays.
      if (const LONG placed = PlaceColor(t, c, from.bulletFormat.color); placed >= 0) s.bulletFormat.color = placed;
      else s.bulletFormat.color = into->bulletFormat.color;
    }
    // The character format, as far as the selection holds it throughout.
    if (mask & kUniformFont) {
      s.format.font = format.font;
      s.defines |= kInheritFont;
    }
    if (mask & kUniformSize) {
      s.format.size = format.size;
      s.defines |= kInheritSize;
    }
    const LONG bits = static_cast<LONG>(attrMask) & 0x7FF;
    if (bits != 0) {
      // Only bits uniform over the selection are replaced: style 6, format 1 and bits 3 give 4 | 1
      // = 5.
      s.format.attrs = (s.format.attrs & ~bits) | (format.attrs & bits);
      s.defines |= kInheritAttrs;
    }
    // Neither a colour that could not be placed nor an inherited one may become the style's own
    // colour.
    if (const LONG placed = (mask & kUniformColor) ? PlaceColor(t, c, format.color) : -1;
        placed >= 0 && placed != kInherit) {
      s.format.color = placed;
      s.defines |= kInheritColor;
    }
    // An unchanged style gets no new stamp and causes no layout.
    if (s == *into) continue;
    s.stamp = NewStamp(c);
    *into = s;
    changed = true;
  }
  if (changed)
    for (qxTextInstance* each = c->firstInstance; each != nullptr; each = each->next) RebuildLines(each);
  return changed;
}

}  // namespace tx

using namespace tx;

extern "C" {

// Outside, the end is the last selected position, while the caret stands one past it: anchor 3 and
// caret 7 come out as 3, 6 and flag 1. Without a selection, both ends are the caret and the result
// is 0.
LONG txGetSelection(void* instance, txSelection* out) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || out == nullptr) return 0;
  Range sel = Selection(t);
  const bool has = Selected(t);
  *out = {sel.from, has ? sel.to - 1 : sel.from, has ? 1 : 0};
  return out->flags;
}

BOOL txSetSelection(void* instance, const txSelection* selection) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || selection == nullptr) return 0;
  PlaceCaret(t, selection->start, false);
  if (selection->flags & 1) {
    // Turns the inclusive end back into a caret position, so 6 becomes 7. Values near the top are
    // passed unchanged, which keeps the special names for start and end intact and the addition
    // from overflowing.
    const LONG end = selection->end >= 0x7FFFFFBB ? selection->end : selection->end + 1;
    PlaceCaret(t, end, true);
  }
  return 1;
}

BOOL txLocate(void* instance, LONG position, LONG* line, LONG* offset, LONG* x) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || t->lines.empty()) return 0;
  // Ends on the last line that starts at or before the position; a position before the text stays
  // on the first line.
  size_t index = 0;
  while (index + 1 < t->lines.size() && t->lines[index + 1].start <= position) ++index;
  const Line& l = t->lines[index];
  // A position beyond the line is held to its count, so offset never reaches outside the line.
  const LONG at = std::clamp<LONG>(position - l.start, 0, l.count);
  LONG cellX = l.boxLeft;
  for (const auto& [bx, bo] : Boundaries(t, index)) {
    // Offsets rise, so the last boundary not past the wanted one is used. A position inside a
    // two-position cell gets that cell's left edge.
    if (bo > at) break;
    cellX = bx;
  }
  if (line) *line = static_cast<LONG>(index);
  if (offset) *offset = at;
  if (x) *x = cellX;
  return 1;
}

LONG txPointToPosition(void* instance, LONG x, LONG y) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || t->lines.empty()) return 0;
  if (y < t->lines.front().top) return t->lines.front().start;
  // Stands for points below all lines, which go to the last one.
  size_t index = t->lines.size() - 1;
  for (size_t i = 0; i < t->lines.size(); ++i) {
    if (y < t->lines[i].top + t->lines[i].height) {
      index = i;
      break;
    }
  }
  LONG best = 0;
  LONG distance = 0x7FFFFFFF;
  for (const auto& [bx, bo] : Boundaries(t, index)) {
    const LONG d = std::abs(x - bx);
    // The strict comparison keeps the earlier boundary on a tie: with boundaries at 0 and 10, x 5
    // picks 0.
    if (d < distance) {
      distance = d;
      best = bo;
    }
  }
  return t->lines[index].start + best;
}

LONG txReplaceSelection(void* instance, LPCSTR text) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || text == nullptr) return 0;
  const std::string_view bytes(text);
  // The selected characters are about to go, so they do not count against the limit. The check
  // comes before any change, so a refusal leaves text and undo copy alone.
  if (int64_t{t->End()} + static_cast<int64_t>(bytes.size()) -
          (Selection(t).to - Selection(t).from) > kLastStoredPosition)
    return 0;
  // Taken before the deletion, so the replacement uses the format that held while the old text was
  // still selected.
  const CharFormat format = t->insertion;
  SaveUndo(t);
  if (Selected(t)) {
    Range sel = Selection(t);
    DeleteText(t, sel.from, sel.to - sel.from);
    // The insertion below happens at the caret, so the caret must first move to where the deleted
    // text began.
    t->caret = t->anchor = sel.from;
  }
  if (!InsertText(t, t->caret, bytes, format)) return 0;
  t->caret = t->anchor = t->caret + static_cast<LONG>(bytes.size());
  RebuildLines(t);
  ReadInsertionFormat(t);
  // An empty text also returns 0, the same value as a refusal.
  return static_cast<LONG>(bytes.size());
}

BOOL txDeleteSelection(void* instance, BOOL keepFormat) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || !Selected(t) || (t->insertion.inherit & 0x80)) return 0;
  SaveUndo(t);
  Range sel = Selection(t);
  // The first selected character's format is kept and, if asked for, becomes the insertion format
  // once ReadInsertionFormat has run.
  const CharFormat kept = FormatAt(t, sel.from);
  DeleteText(t, sel.from, sel.to - sel.from);
  t->caret = t->anchor = sel.from;
  RebuildLines(t);
  ReadInsertionFormat(t);
  if (keepFormat) t->insertion = CharFormat{kept.inherit | kFormatValid, kept.font, kept.size, kept.attrs, kept.color,
                                            kept.style, kept.link};
  return 1;
}

BOOL txSetFont(void* instance, LONG index) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr) return 0;
  // Fonts are numbered from 1, so with four fonts 1 to 4 are accepted, or kInherit to follow the
  // style.
  if (index != kInherit && (index < 1 || static_cast<size_t>(index) > t->context->fonts.size())) return 0;
  return SetCharValue(t, kFontRun, kInheritFont, &CharFormat::font, index);
}

BOOL txSetFontSize(void* instance, LONG size) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || (size != kInherit && (size < kMinSize || size > kMaxSize))) return 0;
  return SetCharValue(t, kSizeRun, kInheritSize, &CharFormat::size, size);
}

BOOL txSetRunColor(void* instance, LONG reference) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr) return 0;
  return SetCharValue(t, kColorRun, kInheritColor, &CharFormat::color, reference);
}

BOOL txSetLink(void* instance, LONG link) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr) return 0;
  if (Selected(t)) {
    Range sel = Selection(t);
    SetRunRange(t, kLinkRun, sel.from, sel.to, link);
  } else {
    t->insertion.link = link;
  }
  return 1;
}

BOOL txSetRunAttr(void* instance, LONG value, LONG mask) {
  qxTextInstance* t = AsInstance(instance);
  // Only the low 11 bits are attributes; a mask with none of them does nothing.
  mask &= 0x7FF;
  if (t == nullptr || mask == 0) return 0;
  if (!Selected(t)) {
    const LONG old = t->insertion.attrs;
    if (value == kInherit) return SetCharValue(t, kAttrRun, kInheritAttrs, &CharFormat::attrs, kInherit);
    const LONG bits = ApplyAttrBits(old, value, mask);
    // Returns 0 without a new layout when the insertion format already has these bits.
    return bits != old ? SetCharValue(t, kAttrRun, kInheritAttrs, &CharFormat::attrs, bits) : 0;
  }
  Range sel = Selection(t);
  // Each run inside the selection changes on its own, so a toggle swaps
  // mixed runs rather than making them uniform.
  std::vector<LONG> cuts{sel.from};
  for (const RunPair& p : t->runs[kAttrRun])
    if (p.position > sel.from && p.position < sel.to) cuts.push_back(p.position);
  // Style runs cut as well, because inherited attributes can change where the style does.
  for (const RunPair& p : t->runs[kStyleRun])
    if (p.position > sel.from && p.position < sel.to) cuts.push_back(p.position);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  // Added after sorting, since it lies beyond every other cut. Selecting 5 to 20 with an attribute
  // run at 8 and a style run at 12 gives 5, 8, 12, 20 and so three pieces.
  cuts.push_back(sel.to);
  struct Change {
    LONG from, to, bits;
  };
  // Changes are collected first and applied later: each piece is judged by the runs as they were,
  // and undo is saved only if something will change.
  std::vector<Change> changes;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const LONG old = FormatAt(t, cuts[i]).attrs;
    const LONG bits = value == kInherit ? kInherit : ApplyAttrBits(old, value, mask);
    if (value == kInherit || bits != old) changes.push_back({cuts[i], cuts[i + 1], bits});
  }
  if (!changes.empty()) SaveUndo(t);
  for (const Change& c : changes) SetRunRange(t, kAttrRun, c.from, c.to, c.bits);
  if (!changes.empty()) RebuildLines(t);
  return changes.empty() ? 0 : 1;
}

LONG txParagraphAttr(void* instance, LONG_PTR value, LONG code) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr) return 0;
  // The low 12 bits name the attribute; above them, 0x4000 reads, 0x2000 goes back to the base
  // style's value and 0x8000 adds to the present one.
  const LONG which = code & 0xFFF;
  const bool get = code & 0x4000;
  const bool reset = code & 0x2000;
  const bool add = code & 0x8000;
  if (get) {
    // Reading looks at the caret's paragraph alone, even when the selection covers several.
    const Style& s = ParagraphStyle(t, t->caret);
    if (which >= 1 && which <= 4) return s.alignment & 7;
    if (which == 13 || which == 14) {
      // For these two codes, value carries a pointer to a CharFormat, which is written here and
      // read when setting.
      if (value != 0) *reinterpret_cast<CharFormat*>(value) = which == 13 ? s.bulletFormat : s.format;
      return 1;
    }
    ParaField f{};
    if (!FieldOf(which, &f)) return 0;
    const LONG v = s.*(f.field);
    return which == 12 && v == 32 ? 0 : v;
  }
  bool changed = false;
  for (const Range& para : Paragraphs(t)) {
    const Style& current = ParagraphStyle(t, para.from);
    // Changes are made to a copy and compared with the current style, so a paragraph that already
    // fits is skipped.
    Style s = current;
    const Style* base = txGetStyleEntry(t, current.id, nullptr);
    if (which >= 1 && which <= 4) {
      s.alignment = (s.alignment & ~7) | (reset && base ? (base->alignment & 7) : which);
      s.mask |= kOvAlignment;
    } else if (which == 13 || which == 14) {
      if (value == 0) continue;
      const auto& format = *reinterpret_cast<const CharFormat*>(value);
      if (which == 13) {
        // The bullet it has already is no override of its own.
        if (format == s.bulletFormat) continue;
        s.bulletFormat = format;
        s.mask |= kOvBulletFormat;
      } else {
        s.format = format;
        s.defines = 15;
        s.mask |= kOvCharFormat;
      }
    } else {
      ParaField f{};
      if (!FieldOf(which, &f)) return 0;
      LONG v = static_cast<LONG>(value);
      if (reset && base != nullptr) v = base->*(f.field);
      else if (which == 8 && !reset) v = t->layoutWidth;
      else if (add && which != 12 && (which < 9 || which > 11 || (s.mask & f.bit))) v += s.*(f.field);
      if (which == 6) v = Clamp(v, 75, 500);
      if (which == 12 && v == 32) v = 0;
      s.*(f.field) = v;
      s.mask |= f.bit;
      // A right indent of 0 set through either code is no longer marked as an override.
      if ((which == 8 || which == 9) && v == 0) s.mask &= ~kOvRightIndent;
    }
    if (s == current) continue;
    s.stamp = NewStamp(t->context);
    const LONG ref = txFindOrAddStyle(t, &s);
    if (ref == kOwnFull) continue;
    // The first call clears the arming bit, so later paragraphs return early and one copy from
    // before the whole change remains.
    SaveUndo(t);
    SetRunRange(t, kStyleRun, para.from, para.to, ref);
    changed = true;
  }
  if (changed) {
    // With only a caret, the insertion format has to follow the paragraph's new style, or the next
    // character typed would carry the old one.
    if (!Selected(t)) t->insertion.style = RunValue(t->runs[kStyleRun], t->caret);
    RebuildLines(t);
  }
  return changed ? 1 : 0;
}

BOOL txApplyStyle(void* instance, LONG kind, LONG) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || !((kind >= 1 && kind <= 10) || kind == 20 || kind == 21)) return 0;
  bool applied = false;
  for (const Range& para : Paragraphs(t)) {
    const Style& current = ParagraphStyle(t, para.from);
    // Kinds 20 and 21 take the number from the paragraph's current style, so paragraphs in one
    // selection can move to different styles.
    const LONG number = kind == 20 ? current.demote : kind == 21 ? current.promote : kind;
    LONG ref = 0;
    // Also catches a style with nowhere to go: a number outside 1 to 10 leaves that paragraph as
    // it is.
    if (number < 1 || number > 10 || txGetStyleEntry(t, kNumberBase + number, &ref) == nullptr) continue;
    // In the edit window the host allows each paragraph's new style.
    if (t->editWindow != 0 && NotifyHost(t, txNoticeStyleChange, {current.number, number}) != 1) continue;
    SaveUndo(t);
    SetRunRange(t, kStyleRun, para.from, para.to, ref);
    applied = true;
  }
  if (applied) {
    if (!Selected(t)) t->insertion.style = RunValue(t->runs[kStyleRun], t->caret);
    RebuildLines(t);
  }
  return applied ? 1 : 0;
}

// Bit 1 switches undo on and bit 2 off, both returning the earlier state; bit 4 asks whether there
// is something to undo. With none of these set, the undo itself is carried out.
LONG txModeFlags(void* instance, DWORD flags) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr) return 0;
  const LONG enabled = (t->undoMode & 1) ? 1 : 0;
  if (flags & 1) {
    t->undoMode |= 1;
    return enabled;
  }
  if (flags & 2) {
    t->undoMode &= ~1u;
    return enabled;
  }
  if (flags & 4) return t->undoCopy != nullptr && t->editWindow != 0 ? 1 : 0;
  // Undo swaps the text and its runs with the copy, so undoing again redoes.
  qxTextInstance* copy = t->undoCopy;
  if (copy == nullptr) return 0;
  std::swap(t->text, copy->text);
  std::swap(t->runs, copy->runs);
  std::swap(t->anchor, copy->anchor);
  std::swap(t->caret, copy->caret);
  std::swap(t->scrollX, copy->scrollX);
  std::swap(t->scrollY, copy->scrollY);
  // Clamped only after the swap, because End() now measures the text that was swapped in.
  t->anchor = std::clamp<LONG>(t->anchor, 1, t->End());
  t->caret = std::clamp<LONG>(t->caret, 1, t->End());
  copy->anchor = std::clamp<LONG>(copy->anchor, 1, copy->End());
  copy->caret = std::clamp<LONG>(copy->caret, 1, copy->End());
  // Lines are not swapped, so both instances have to build theirs anew from the text they hold
  // now.
  RebuildLines(copy);
  RebuildLines(t);
  ReadInsertionFormat(t);
  // Leaves undo switched on and armed, so the next edit replaces the copy with a fresh one.
  t->undoMode |= 3;
  if (t->editWindow != 0) InvalidateRect(t->editWindow, nullptr, FALSE);
  return 1;
}

BOOL txGetFormatAt(void* instance, LONG position, LONG, CharFormat* out, LONG* limit) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || out == nullptr) return 0;
  position = std::clamp<LONG>(position, 1, t->End());
  *out = FormatAt(t, position);
  // The caller sets limit beforehand and it is only ever lowered: with position 5, limit 20 and
  // runs starting at 9 and 14, it becomes 9.
  if (limit != nullptr) {
    for (const auto& runs : t->runs)
      for (const RunPair& p : runs)
        if (p.position > position && p.position < *limit) *limit = p.position;
  }
  return 1;
}

}  // extern "C"
