// The object model's calls on text records that the flat calls do not make in one step.
#include "text/txobject.h"

#include <algorithm>
#include <cstring>

namespace {

// txParagraphAttr's code of the bullet's character format, and its flag for reading.
constexpr LONG kBulletFormat = 13;
constexpr LONG kGetParagraphAttr = 0x4000;

}  // namespace

void txResetContext(void* context) {
  if (auto* c = tx::AsContext(context)) {
    for (tx::qxTextInstance* t = c->firstInstance; t != nullptr; t = t->next) {
      tx::ResetInsertionFormat(t);
      tx::RebuildLines(t);
    }
  }
}

void txSetStyleColor(void* instance, LONG style, COLORREF rgb, LONG link) {
  auto* t = tx::AsInstance(instance);
  if (t == nullptr) return;
  const tx::ColorEntry entry{rgb, link};
  LONG reference = 0;
  if (!txFindOrAddColor(t->context, &entry, &reference)) return;
  if (tx::Style* s = txGetStyleByNumber(t->context, style)) {
    s->format.color = reference;
    s->bulletFormat.color = reference;
    s->stamp = tx::NewStamp(t->context);
  }
}

void txInheritStyleFormat(void* instance) {
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  if (t == nullptr || t->anchor != t->caret) return;
  txSetFont(instance, tx::kInherit);
  txSetFontSize(instance, tx::kInherit);
  txSetRunAttr(instance, tx::kInherit, 0x7FF);
  txSetRunColor(instance, tx::kInherit);
}

void txTurn(void* instance, LONG tenths) {
  auto* t = tx::AsInstance(instance);
  if (t == nullptr) return;
  t->angle = static_cast<LONG>((static_cast<int64_t>(t->angle) + tenths) % 3600);
  tx::RebuildLines(t);
}

LONG txTurnedTenths(const void* instance) {
  const auto* t = tx::AsInstance(instance);
  return t != nullptr ? (t->angle % 3600 + 3600) % 3600 : 0;
}

BOOL txApplyCharFormat(qxObject* instance, LONG value, LONG code) {
  return tx::AsInstance(instance) != nullptr && (::txParagraphAttr(instance, value, code) != 0 || (code & 0x4000) == 0);
}
LONG txQueryAttr(qxObject* instance, LONG code) { return ::txParagraphAttr(instance, 0, code | 0x4000); }
LONG txSelectionLink(qxObject* instance) {
  txSelection selection{};
  if (tx::AsInstance(instance) == nullptr || !::txGetSelection(instance, &selection)) return 0;
  tx::CharFormat format;
  LONG limit = 0;
  if (!::txGetFormatAt(instance, std::min(selection.start, selection.end), 0, &format, &limit)) return 0;
  return format.link;
}
void txClearCharAttrs(qxObject* instance, LONG bits) {
  if (tx::AsInstance(instance) != nullptr) ::txSetRunAttr(instance, tx::kInherit, bits);
}
std::vector<txLinkRange> txLinkRanges(qxObject* instance) {
  std::vector<txLinkRange> ranges;
  txSnapshot* snapshot = tx::AsInstance(instance) != nullptr ? ::txNewSnapshot(instance, nullptr, 0x1006) : nullptr;
  if (snapshot == nullptr) return ranges;
  for (const txPiece& piece : snapshot->pieces) {
    if (piece.flags != 0) continue;  // a bullet
    tx::CharFormat format;
    LONG limit = 0;
    const LONG link = ::txGetFormatAt(instance, piece.first, 0, &format, &limit) ? format.link : 0;
    ranges.push_back({piece.first, piece.last + 1, {piece.left, piece.top, piece.right, piece.bottom}, link});
  }
  ::txNewSnapshot(instance, snapshot, 0x2000);
  const txSelection caret{1, 1, 1};
  ::txSetSelection(instance, &caret);
  return ranges;
}
std::vector<std::pair<COLORREF, LONG>> txRunColours(qxObject* instance) {
  std::vector<std::pair<COLORREF, LONG>> runs;
  const tx::qxTextInstance* text = tx::AsInstance(instance);
  if (text == nullptr) return runs;
  const LONG end = text->End();
  for (LONG position = 1; position < end;) {
    tx::CharFormat format;
    LONG limit = end;
    if (!::txGetFormatAt(instance, position, 0, &format, &limit) || limit <= position) break;
    const tx::ColorEntry* colour = ::txGetColor(instance, format.color);
    runs.emplace_back(colour != nullptr ? colour->rgb : 0, limit - position);
    position = limit;
  }
  return runs;
}
BOOL txSetSelection(qxObject* instance, LONG start, LONG end, LONG flags) {
  const txSelection selection{start, end, flags};
  return ::txSetSelection(instance, &selection);
}
BOOL txGetSelection(qxObject* instance, LONG* start, LONG* end) {
  txSelection selection{};
  const BOOL range = ::txGetSelection(instance, &selection);
  if (start != nullptr) *start = selection.start;
  if (end != nullptr) *end = selection.end;
  return range;
}
// Paragraph ends count as the position of their line feed; an end
// character of -1000 is the end paragraph's end, -1 (or an end paragraph
// that is not there) selects nothing.
BOOL txSelectRange(qxObject* instance, LONG startParagraph, LONG startChar, LONG endParagraph,
                                LONG endChar) {
  tx::qxTextInstance* t = tx::AsInstance(instance);
  if (t == nullptr) return FALSE;
  const LONG first = tx::ParagraphStartAt(t, startParagraph);
  if (first < 0) return FALSE;
  // The position of the paragraph's line feed, or the end of the text.
  auto paragraphEnd = [&](LONG start) {
    const LONG next = tx::ParagraphEnd(t, start);
    return next > start && t->text[static_cast<size_t>(next - 1)] == '\n' ? next - 1 : next;
  };
  const LONG anchor = std::min(first + std::max<LONG>(startChar, 0), paragraphEnd(first));
  LONG caret = anchor;
  const LONG last = endChar != -1 ? tx::ParagraphStartAt(t, endParagraph) : -1;
  if (last >= 0)
    caret = endChar == -1000 ? paragraphEnd(last) : std::min(last + std::max<LONG>(endChar, 0), paragraphEnd(last));
  const txSelection selection{anchor, caret - 1, caret != anchor ? 1 : 0};
  return ::txSetSelection(instance, &selection);
}
// Paragraph `index` with its line feed, if it has one, and its style's
// number; FALSE past the last paragraph. The text starts after the line
// feed at position 0, and a line feed at its end opens an empty paragraph.
BOOL txGetParagraphText(qxObject* instance, LONG index, std::string* text, LONG* style) {
  tx::qxTextInstance* t = tx::AsInstance(instance);
  if (t == nullptr) return FALSE;
  const LONG start = tx::ParagraphStartAt(t, index);
  if (start < 0) return FALSE;
  const LONG end = start < t->End() ? tx::ParagraphEnd(t, start) : start;
  if (text != nullptr) text->assign(t->text.data() + start, static_cast<size_t>(end - start));
  if (style != nullptr) *style = tx::ParagraphStyle(t, start).number;
  return TRUE;
}
// The selection's character format run by run (what a character typed at
// the caret takes when nothing is selected), with a mask bit kept for each attribute that
// stays the same throughout and the style number of the paragraphs touched.
BOOL txGetSelectionFormat(qxObject* instance, txSelectionFormat* out) {
  tx::qxTextInstance* t = tx::AsInstance(instance);
  if (t == nullptr || out == nullptr) return FALSE;
  tx::CharFormat f;
  DWORD attrMask = 0;
  LONG style = 0;
  const DWORD mask = tx::SelectionFormat(t, &f, &attrMask, &style);
  *out = {f.font, f.size, f.attrs, f.color, style, f.link, mask, attrMask};
  return TRUE;
}
LONG txLayoutCode(qxObject* instance) {
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  return t != nullptr ? static_cast<LONG>(t->anchoring) : 0;
}
void txSetLayoutCode(qxObject* instance, LONG code) {
  if (auto* t = tx::AsInstance(instance)) t->anchoring = static_cast<DWORD>(code);
}
void txRebuildLines(qxObject* instance) {
  if (auto* t = tx::AsInstance(instance)) tx::RebuildLines(t);
}
LONG txWrapWidth(qxObject* instance) {
  const auto* t = tx::AsInstance(instance);
  return t != nullptr ? tx::WrapWidth(t) : 0;
}
BOOL txColorTableEntry(qxObject* instance, LONG index, COLORREF* rgb, LONG* link) {
  const tx::ColorEntry* entry = tx::AsInstance(instance) != nullptr ? ::txGetColor(instance, index) : nullptr;
  if (entry == nullptr) return FALSE;
  *rgb = entry->rgb;
  *link = entry->user;
  return TRUE;
}
LONG txAddColor(qxObject* instance, COLORREF rgb, LONG link) {
  const tx::ColorEntry entry{rgb, link};
  LONG reference = 0;
  return ::txFindOrAddColor(instance, &entry, &reference) ? reference : -1;
}
void txTrimColors(qxObject* instance, LONG count) {
  if (auto* t = tx::AsInstance(instance); t != nullptr && count >= 0 && t->ownColors.size() > static_cast<size_t>(count))
    t->ownColors.resize(static_cast<size_t>(count));
}
void txResetFormat(qxObject* instance) {
  if (auto* t = tx::AsInstance(instance)) tx::ResetInsertionFormat(t);
}
BOOL txSetTabs(qxObject* instance, LONG count, const txTabStop* stops) {
  std::vector<tx::TabEntry> entries;
  for (LONG i = 0; i < count; ++i) entries.push_back({stops[i].position, stops[i].kind, stops[i].leader});
  return ::txSetTabs(instance, count, entries.data());
}
std::vector<txTabStop> txGetTabs(qxObject* instance) {
  std::vector<txTabStop> stops;
  if (const tx::qxTextInstance* t = tx::AsInstance(instance)) {
    for (const tx::TabEntry& e : t->tabs) stops.push_back({e.position, e.kind, e.fill});
  }
  return stops;
}
HWND txEditWindow(qxObject* instance) {
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  return t != nullptr ? t->editWindow : 0;
}
LONG txFontCount(qxObject* context) {
  const tx::qxTextContext* c = tx::AsContext(context);
  return c != nullptr ? static_cast<LONG>(c->fonts.size()) : 0;
}
BOOL txGetFontName(qxObject* context, LONG index, std::string* name) {
  CHAR buffer[LF_FACESIZE + 1] = {};
  if (!::txGetFontName(context, buffer, nullptr, LF_FACESIZE, index - 1)) return FALSE;
  *name = buffer;
  return TRUE;
}
LONG txFontValue(qxObject* context, LONG index) {
  const tx::qxTextContext* c = tx::AsContext(context);
  return c != nullptr && index >= 1 && index <= static_cast<LONG>(c->fonts.size()) ? c->fonts[index - 1].type : 0;
}
LONG txFontUses(qxObject* context, LONG index) {
  const tx::qxTextContext* c = tx::AsContext(context);
  return c != nullptr && index >= 1 && index <= static_cast<LONG>(c->fonts.size()) ? c->fonts[index - 1].inUse : 0;
}
DWORD txAnchorBits(qxObject* instance) {
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  return t != nullptr ? t->anchoring : 0;
}
LONG txTallestLine(qxObject* instance) {
  tx::qxTextInstance* t = tx::AsInstance(instance);
  if (t == nullptr) return 0;
  if (t->lines.empty()) tx::RebuildLines(t);
  LONG tallest = 0;
  for (const tx::Line& line : t->lines) tallest = std::max(tallest, line.height);
  return tallest;
}
// The character scale of a run is its paragraph style's character spacing.
LONG txRaiseCharScale(qxObject* instance, LONG below, LONG to) {
  tx::qxTextInstance* t = tx::AsInstance(instance);
  if (t == nullptr) return 0;
  LONG raised = 0;
  for (tx::Style& s : t->ownStyles) {
    if ((s.mask & tx::kOvCharSpacing) == 0 || s.charSpacing >= below) continue;
    s.charSpacing = to;
    s.stamp = tx::NewStamp(t->context);
    ++raised;
  }
  if (raised != 0) tx::RebuildLines(t);
  return raised;
}
void txScaleFontSizes(qxObject* instance, LONG numerator, LONG denominator) {
  if (auto* t = tx::AsInstance(instance)) ::txScaleFontSizes(instance, t->context, numerator, denominator);
}
std::vector<std::pair<COLORREF, LONG>> txColorTable(qxObject* record) {
  std::vector<std::pair<COLORREF, LONG>> table;
  const std::vector<tx::ColorEntry>* entries = nullptr;
  if (const tx::qxTextContext* c = tx::AsContext(record)) entries = &c->colors;
  if (const tx::qxTextInstance* t = tx::AsInstance(record)) entries = &t->context->colors;
  if (entries != nullptr) {
    for (const tx::ColorEntry& e : *entries) table.emplace_back(e.rgb, e.user);
  }
  return table;
}
BOOL txSetColorLink(qxObject* record, LONG index, LONG link) {
  tx::ColorEntry* entry = ::txGetColor(record, index);
  if (entry == nullptr) return FALSE;
  entry->user = link;
  return TRUE;
}
void txGetScale(qxObject* instance, LONG* x, LONG* y) {
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  *x = t != nullptr ? t->scaleX : 0;
  *y = t != nullptr ? t->scaleY : 0;
}
DWORD txModeWord(qxObject* instance) {
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  return t != nullptr ? t->displayFlags : 0;
}
void txSetModeWord(qxObject* instance, DWORD mode) {
  if (auto* t = tx::AsInstance(instance)) t->displayFlags = mode;
}
DWORD txFlagBits(qxObject* instance) {
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  return t != nullptr ? t->layoutFlags : 0;
}
void txSetFlagBits(qxObject* instance, DWORD flags) {
  if (auto* t = tx::AsInstance(instance)) t->layoutFlags = flags;
}
void txSetColorHook(qxObject* instance, txColorHook hook, LONG_PTR user) {
  if (auto* t = tx::AsInstance(instance)) {
    t->context->colorHook = hook;
    t->context->hookUser = user;
  }
}
BOOL txOpenEditor(qxObject* instance, HWND parent, LONG) {
  if (!::txAttachWindow(instance, parent, parent != 0)) return FALSE;
  return parent == 0 || txEditWindow(instance) != 0;
}
LONG txTextLength(qxObject* instance) {
  const qxTextInstance* record = tx::AsInstance(instance);
  return record != nullptr ? record->Length() : 0;
}

// A paragraph's bullet is drawn in a character format of its own: the
// caret's paragraph tells it, and every paragraph of the selection takes it.
BOOL txGetBullet(qxObject* instance, txBulletFormat* out) {
  tx::CharFormat format;
  if (out == nullptr ||
      txParagraphAttr(instance, reinterpret_cast<LONG_PTR>(&format), kBulletFormat | kGetParagraphAttr) == 0)
    return FALSE;
  *out = {format.font, format.size, format.color};
  return TRUE;
}

BOOL txSetBullet(qxObject* instance, const txBulletFormat* bullet) {
  tx::CharFormat format;
  if (bullet == nullptr ||
      txParagraphAttr(instance, reinterpret_cast<LONG_PTR>(&format), kBulletFormat | kGetParagraphAttr) == 0)
    return FALSE;
  format.font = bullet->font;
  format.size = bullet->size;
  format.color = bullet->color;
  // Nothing changes for paragraphs that have this bullet already.
  txParagraphAttr(instance, reinterpret_cast<LONG_PTR>(&format), kBulletFormat);
  return TRUE;
}

// What this engine keeps no record of (overrides apart from the runs,
// linked children, a background, font classes, a print format) answers as
// for none.
LONG txFormatOverrides(qxObject*) { return 0; }
void txSetBackground(qxObject*, COLORREF) {}
qxObject* txLinkedChild(qxObject*) { return nullptr; }
// A font's description is the logical font it was listed with: its
// character-set byte tells a symbol font.
BOOL txFontMetrics(qxObject* context, LONG index, LONG metrics[15]) {
  static_assert(sizeof(LOGFONTA) == 15 * sizeof(LONG));
  std::fill(metrics, metrics + 15, 0);
  const tx::qxTextContext* c = tx::AsContext(context);
  if (c == nullptr || index < 1 || index > static_cast<LONG>(c->fonts.size())) return FALSE;
  std::memcpy(metrics, &c->fonts[static_cast<size_t>(index - 1)].logfont, sizeof(LOGFONTA));
  return TRUE;
}
LONG txFontClass(qxObject*) { return 0; }
void txSetPrintDevice(qxObject*, HDC, const DEVMODEA*) {}
