// Painting an item's text: its text instance set up for the target, a
// scrolling field's scroll bar, text kept as a picture, and the text
// engine's drawing with the shadow and outline passes.
#include "render/text_item_paint.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>

#include "render/draw_state.h"
#include "render/item_tree.h"
#include "render/paint.h"
#include "render/picture_paint.h"
#include "services/services.h"
#include "text/txengine.h"

namespace {

constexpr WORD kFillFlag = 0x0001;
constexpr WORD kFrameFlag = 0x0002;
constexpr WORD kShadowFlag = 0x0004;
constexpr WORD kScrolling = 0x0010;
constexpr LONG kOne = 0x10000;
constexpr LONG kMeasureArea = 8192;
constexpr DWORD kClipToRect = 0x80;
constexpr DWORD kShadowPass = 0x100000;

LONG g_colourMode = 0;

COLORREF Ref(const qxColor& c) { return RGB(c.red, c.green, c.blue); }

// The record's cached scale pair: the presentation's record the first time, 1.0 without one.
void EnsureScale(qxItem* item, qxTextRecord* record) {
  if (record->scaleX != 0 && record->scaleY != 0) return;
  const qxPresentation* p = item->page != nullptr ? item->page->presentation : nullptr;
  record->scaleX = p != nullptr && p->scale.scaleX != 0 ? p->scale.scaleX : kOne;
  record->scaleY = p != nullptr && p->scale.scaleY != 0 ? p->scale.scaleY : kOne;
}

void SetUpInstance(qxItem* item, qxTextRecord* record) {
  EnsureScale(item, record);
  engine::TextService& text = engine::text();
  text.txSetScale(record->instance, record->scaleX, record->scaleY);
  const RECT& frame = item->frame.reference;
  text.txSetLayoutSize(record->instance, frame.right - frame.left, frame.bottom - frame.top);
}

void FrameBox(HDC dc, const RECT& r) { FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); }

void ExcludeFrame(HDC dc, const RECT& r) {
  ExcludeClipRect(dc, r.left, r.top, r.right, r.top + 1);
  ExcludeClipRect(dc, r.left, r.bottom - 1, r.right, r.bottom);
  ExcludeClipRect(dc, r.left, r.top, r.left + 1, r.bottom);
  ExcludeClipRect(dc, r.right - 1, r.top, r.right, r.bottom);
}

}  // namespace

LONG gfxSetTextColourMode(LONG mode) {
  const LONG previous = g_colourMode;
  if (mode >= 0) g_colourMode = mode;
  return previous;
}

LONG objPaintItemText(const RECT& rect, qxItem* item) {
  if (item == nullptr) return 0;
  qxTextRecord* record = item->text;
  engine::TextService& text = engine::text();
  if (record == nullptr || record->instance == nullptr || text.txTextLength(record->instance) == 0) {
    if ((item->type & 0xFF) != item_kind::kButton) gfxPaintPictureItem(item, rect);
    return 0;
  }
  HDC dc = gfxState().dc;
  if (record->picture != nullptr) return gfxDrawPictureResource(record->picture, rect, nullptr);
  const qxItemStyle* style = item->style;
  txDrawOptions o{};
  o.dc = dc;
  o.box = rect;
  o.clip = rect;
  o.background = CLR_INVALID;
  if (g_colourMode == 1 || g_colourMode == 2) {
    const COLORREF c = g_colourMode == 1 ? RGB(0, 0, 0) : RGB(255, 255, 255);
    o.textColor = o.linkColor = o.shadowColor = o.background = c;
  } else if (style != nullptr && (style->flags & kFillFlag) != 0 && style->fillPattern == 0 &&
             style->dataPair == nullptr && style->picture == nullptr) {
    o.background = Ref(style->colors[0]);
  }
  SetUpInstance(item, record);
  const int saved = SaveDC(dc);
  if (style != nullptr && (style->flags & kScrolling) != 0) {
    o.flags |= kClipToRect;
    if (objItemShow(item) == nullptr) {
      const LONG bar = GetSystemMetrics(SM_CXVSCROLL);
      RECT textArea = rect;
      textArea.right -= bar + 1;
      if ((style->flags & kFrameFlag) != 0) {
        FrameBox(dc, rect);
        FrameBox(dc, textArea);
        ExcludeFrame(dc, rect);
        ExcludeFrame(dc, textArea);
      }
      const RECT barRect{rect.right - bar, rect.top, rect.right, rect.bottom};
      gfxDrawScrollBar(dc, barRect, FALSE);
      ExcludeClipRect(dc, barRect.left, barRect.top, barRect.right, barRect.bottom);
      o.clip = textArea;
    }
    IntersectClipRect(dc, o.clip.left, o.clip.top, o.clip.right, o.clip.bottom);
  }
  if (style != nullptr && (style->flags & kShadowFlag) != 0) {
    o.flags |= kShadowPass;
    o.shadowX = style->groups[3].value;
    o.shadowY = style->groups[4].value;
    if (g_colourMode == 0) o.shadowColor = Ref(style->colors[4]);
  }
  text.txDrawText(record->instance, &o);
  RestoreDC(dc, saved);
  return 0;
}

BOOL objMeasureItemText(qxItem* item, qxObject* instance, RECT* rect, LONG flags) {
  if (rect == nullptr) return FALSE;
  qxTextRecord* record = item != nullptr ? item->text : nullptr;
  qxObject* used = instance != nullptr ? instance : (record != nullptr ? record->instance : nullptr);
  if (record == nullptr || used == nullptr) {
    SetRectEmpty(rect);
    return FALSE;
  }
  EnsureScale(item, record);
  RECT area{0, 0, kMeasureArea, kMeasureArea};
  if ((flags & 2) != 0) area = item->frame.unscaled;
  else if ((flags & 1) != 0) area = *rect;
  engine::text().txSetScale(used, record->scaleX, record->scaleY);
  engine::text().txSetLayoutSize(used, MulDiv(area.right - area.left, kOne, 72), MulDiv(area.bottom - area.top, kOne, 72));
  txRelayout(used, 0);
  RECT bounds{};
  if (!txGetTextBounds(used, &bounds, 0)) SetRectEmpty(&bounds);
  if ((flags & 8) == 0) OffsetRect(&bounds, area.left, area.top);
  else OffsetRect(&bounds, -bounds.left, -bounds.top);
  *rect = bounds;
  return !IsRectEmpty(rect);
}

void gfxDrawScrollBar(HDC dc, const RECT& rect, BOOL active) {
  const LONG height = rect.bottom - rect.top;
  const LONG arrow = std::min<LONG>(GetSystemMetrics(SM_CYHSCROLL), height / 2);
  const UINT state = active ? 0 : DFCS_INACTIVE;
  RECT up{rect.left, rect.top, rect.right, rect.top + arrow};
  RECT down{rect.left, rect.bottom - arrow, rect.right, rect.bottom};
  const RECT body{rect.left, up.bottom, rect.right, down.top};
  FillRect(dc, &body, GetSysColorBrush(COLOR_SCROLLBAR));
  DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP | state);
  DrawFrameControl(dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN | state);
}
