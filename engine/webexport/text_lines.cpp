#include "webexport/text_lines.h"

#include "model/item_text.h"
#include "model/range_interactions.h"
#include "render/paint.h"
#include "render/patterns.h"
#include "render/picture_paint.h"
#include "render/text_item_paint.h"
#include "text/txengine.h"

#include <platform/rect.h>
#include <qndul50/fixed.h>

#include <algorithm>

namespace {

constexpr std::string_view kRawHtml = "^rAw";
constexpr LONG kNoBullet = 32;
constexpr LONG kBold = 1;
constexpr LONG kItalic = 2;

// Layout units to the text's pixels, rounded as the text engine rounds them.
LONG Pixels(LONG units, LONG factor) { return (bxFixMul(units, factor) + 127) >> 8; }

tx::qxTextInstance* LaidOut(qxItem* item) {
  if (item == nullptr || item->text == nullptr) return nullptr;
  return tx::AsInstance(objLayoutItemText(item));
}

bool HasText(const tx::qxTextInstance* t) { return t != nullptr && t->Length() > 0; }

RECT LineRect(const tx::qxTextInstance* t, const tx::Line& line) {
  return {Pixels(line.left, t->factorX), Pixels(line.top, t->factorY), Pixels(line.left + line.width, t->factorX),
          Pixels(line.top + line.height, t->factorY)};
}

// The format runs of characters [first, end) of the text, a line's closing line feed left out.
std::vector<expTextRun> Runs(qxItem* item, tx::qxTextInstance* t, LONG first, LONG end, const expLinkText& link) {
  if (end > first && t->text[static_cast<size_t>(end) - 1] == '\n') --end;
  std::vector<expTextRun> runs;
  for (const expFormatRun& r : expTextFormatRuns(t, first, end)) {
    const tx::CharFormat& format = r.format;
    expTextRun run;
    run.text.assign(&t->text[static_cast<size_t>(r.first)], static_cast<size_t>(r.end - r.first));
    run.face = expFontFace(t, format.font);
    run.fixedPitch = expFontFixedPitch(t, format.font);
    run.pointSize16 = format.size;
    run.colour = clrResolveItemColor(item, reinterpret_cast<qxObject*>(t), format.color, nullptr);
    run.bold = (format.attrs & kBold) != 0;
    run.italic = (format.attrs & kItalic) != 0;
    const qxInteraction* interaction = expRunInteraction(item, format.link);
    if (link && interaction != nullptr) run.href = link(interaction);
    runs.push_back(std::move(run));
  }
  return runs;
}

}  // namespace

std::string expFontFace(const tx::qxTextInstance* t, LONG font) {
  CHAR face[129] = {};
  if (font < 1 || !txGetFontName(t->context, face, nullptr, 128, font - 1)) return {};
  return face;
}

bool expFontFixedPitch(const tx::qxTextInstance* t, LONG font) {
  const auto& fonts = t->context->fonts;
  return font >= 1 && static_cast<size_t>(font) <= fonts.size() &&
         (fonts[static_cast<size_t>(font) - 1].logfont.lfPitchAndFamily & 3) == FIXED_PITCH;
}

const qxInteraction* expRunInteraction(const qxItem* item, LONG link) {
  if (link != 0)
    for (qxInteraction* range : objRangeInteractions(item->text))
      if (range != nullptr && range->rangeLink == link) return range;
  return item->interaction;
}

std::vector<expFormatRun> expTextFormatRuns(tx::qxTextInstance* t, LONG first, LONG end) {
  std::vector<expFormatRun> runs;
  for (LONG position = first; position < end;) {
    expFormatRun run{position, end, {}};
    if (!txGetFormatAt(t, position, 0, &run.format, &run.end) || run.end <= position) run.end = end;
    run.end = std::min(run.end, end);
    runs.push_back(run);
    position = run.end;
  }
  return runs;
}

std::string expItemText(qxItem* item) {
  const tx::qxTextInstance* t =
      item != nullptr && item->text != nullptr ? tx::AsInstance(item->text->instance) : nullptr;
  if (!HasText(t)) return {};
  // Position 1 is the byte after the text's leading line feed.
  return std::string(t->text.data() + 1, static_cast<size_t>(t->Length()));
}

std::vector<RECT> expTextLineRects(qxItem* item) {
  std::vector<RECT> rects;
  tx::qxTextInstance* t = LaidOut(item);
  if (!HasText(t) || t->angle != 0) return rects;
  RECT visible{};
  objItemVisibleRect(item, &visible);
  for (const tx::Line& line : t->lines) {
    RECT r = LineRect(t, line);
    OffsetRect(&r, item->frame.unscaled.left, item->frame.unscaled.top);
    if (IntersectRect(&r, &r, &visible)) rects.push_back(r);
  }
  return rects;
}

BOOL expTextExtent(qxItem* item, RECT* extent) {
  tx::qxTextInstance* t = LaidOut(item);
  RECT text{};
  if (!HasText(t) || t->angle != 0 || !txGetTextBounds(t, &text, 0)) return FALSE;
  *extent = item->bounds.unscaled;
  extent->top += text.top;
  extent->bottom = std::min(item->bounds.unscaled.bottom, extent->top + (text.bottom - text.top));
  return TRUE;
}

BOOL expTextStaysText(qxItem* item, BOOL textAsPictures) {
  tx::qxTextInstance* t = LaidOut(item);
  if (!HasText(t)) return FALSE;
  if (expItemText(item).starts_with(kRawHtml)) return TRUE;
  if (textAsPictures || item->text->picture != nullptr || t->angle != 0) return FALSE;
  if (!EqualRect(&item->frame.unscaled, &item->bounds.unscaled)) return FALSE;
  const qxDrawOptions options = gfxItemDrawOptions(item, nullptr);
  return !options.hasFill && !options.twoColours;
}

expTextItem expReadTextItem(qxItem* item, int pictureNumber, int only, const expLinkText& link) {
  expTextItem out;
  out.pictureNumber = pictureNumber;
  out.text = expItemText(item);
  tx::qxTextInstance* t = LaidOut(item);
  if (!HasText(t) || out.text.starts_with(kRawHtml)) return out;
  RECT bounds{};
  txGetTextBounds(t, &bounds, 0);
  // Lines are measured from one below the top of the text's bounds; a
  // single line stands in a cell of its own.
  LONG origin = bounds.top + 1;
  const auto width = static_cast<LONG>(item->bounds.unscaled.right - item->bounds.unscaled.left);
  out.boundsWidth = width;
  out.referenceWidth = width;
  for (size_t i = 0; i < t->lines.size(); ++i) {
    if (only >= 0 && static_cast<size_t>(only) != i) continue;
    const tx::Line& line = t->lines[i];
    const RECT rect = LineRect(t, line);
    if (only >= 0) origin = rect.top;
    expTextLine html;
    html.top = rect.top - origin;
    html.bottom = rect.bottom - origin;
    const tx::Style& style = tx::ParagraphStyle(t, line.start);
    html.leftIndent = Pixels(style.leftIndent, t->factorX);
    html.firstIndent = Pixels(style.firstIndent, t->factorX);
    if ((line.flags & 8) != 0 && style.bullet != 0 && style.bullet != kNoBullet) {
      html.bullet = static_cast<int>(style.bullet);
      html.bulletFace = expFontFace(t, style.bulletFormat.font);
    }
    html.alignment = static_cast<int>(style.alignment & 7);
    html.runs = Runs(item, t, line.start, line.start + line.count, link);
    out.lines.push_back(std::move(html));
  }
  return out;
}
