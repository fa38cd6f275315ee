#include "effects/apply_effect.h"

#include "dib/dib_block.h"

#include <qndul50/effects.h>

#include <optional>

namespace qnd::effects {

namespace {

std::optional<dib::Layout> Uncompressed24(bxPackedDib picture) {
  if (!bxDIBAccessPTR(picture, FALSE)) return std::nullopt;
  std::optional<dib::Layout> l = dib::LayoutOf(picture);
  if (!l || l->bpp != 24 || l->compression != BI_RGB) return std::nullopt;
  return l;
}

Area ClippedArea(const RECT* rect, LONG width, LONG height) {
  if (!rect || (rect->left == 0 && rect->top == 0 && rect->right == 0 && rect->bottom == 0))
    return {0, 0, width - 1, height - 1};
  return {std::max<LONG>(rect->left, 0), std::max<LONG>(rect->top, 0), std::min<LONG>(rect->right, width - 1),
          std::min<LONG>(rect->bottom, height - 1)};
}

void Dispatch(const Source& s, const Target& t, const Area& area, LONG type, const Params& p) {
  switch (type) {
    case BXFX_CONVOLVE: return ConvolveTable(s, t, area, p.kind);
    case BXFX_EMBOSS: return Emboss(s, t, area, p.kind, static_cast<LONG>(p.a), p.b);
    case BXFX_BLUR: return BoxBlur(s, t, area);
    case BXFX_COLORIZE: return Colorize(s, t, area, static_cast<COLORREF>(p.kind), static_cast<COLORREF>(p.a));
    case BXFX_INVERT: return Invert(s, t, area);
    case BXFX_SOLARIZE: return Solarize(s, t, area);
    case BXFX_MINMAX: return MinMaxFilter(s, t, area, p.kind, p.a != 0);
    case BXFX_MEDIAN: return MedianFilter(s, t, area, p.kind);
    case BXFX_TONECURVE: return ToneCurve(s, t, area, p);
    case BXFX_DISTORT: return Distort(s, t, area, p);
    case BXFX_PATTERN: return PatternOverlay(s, t, area, p);
    default: return;
  }
}

}  // namespace

bool ApplyToCopy(bxPackedDib source, bxPackedDib target, const RECT* rect, LONG type, const Params& params) {
  const std::optional<dib::Layout> from = Uncompressed24(source);
  const std::optional<dib::Layout> to = Uncompressed24(target);
  if (!from || !to || from->width != to->width || from->height != to->height) return false;
  const Area area = ClippedArea(rect, from->width, from->height);
  if (area.left > area.right || area.top > area.bottom) return true;
  Dispatch(Source{from->bits, from->width, from->height, from->stride}, Target{to->bits, to->stride}, area, type,
           params);
  return true;
}

}  // namespace qnd::effects
