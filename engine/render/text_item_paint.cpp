// Painting an item's text: its text instance set up for the target, a
// scrolling field's scroll bar, text kept as a picture, and the text
// engine's drawing with the shadow and outline passes.
#include "render/text_item_paint.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <qndul50/dib.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "loader/media_loader.h"
#include "render/draw_state.h"
#include "render/item_tree.h"
#include "render/paint.h"
#include "render/picture_paint.h"
#include "render/scale.h"
#include "text/txdevice.h"
#include "startup/colors.h"
#include "text/txobject.h"
#include "transdib/texture_picture.h"

namespace {

constexpr WORD kFillFlag = 0x0001;
constexpr WORD kFrameFlag = 0x0002;
constexpr WORD kShadowFlag = 0x0004;
constexpr WORD kScrolling = 0x0010;
constexpr LONG kOne = 0x10000;
constexpr LONG kMeasureArea = 8192;
constexpr DWORD kClipToRect = 0x80;
constexpr DWORD kOneColour = 0x100;
constexpr DWORD kShadowColour = 0x400;
constexpr DWORD kShadowPass = 0x100000;
constexpr DWORD kRangeOnly = 0x80000;
constexpr DWORD kFillGlyphs = 0x8000;
constexpr DWORD kUnderlineLinks = 0x40;
constexpr DWORD kLinkColour = 0x200;
constexpr LONG kSchemeSlots = 24;

LONG g_colourMode = 0;

COLORREF Ref(const qxColor& c) { return RGB(c.red, c.green, c.blue); }

// The record's cached scale pair: the presentation's record the first time, 1.0 without one.
void EnsureScale(qxItem* item, qxTextRecord* record) {
  if (record->scaleX != 0 && record->scaleY != 0) return;
  const qxPresentation* p = item->page != nullptr ? item->page->presentation : nullptr;
  record->scaleX = p != nullptr && p->scale.scaleX != 0 ? p->scale.scaleX : kOne;
  record->scaleY = p != nullptr && p->scale.scaleY != 0 ? p->scale.scaleY : kOne;
}

// TRUE while the text is open in its in-place editor, which then owns the
// instance's scale (the view's zoom), its layout and its drawing.
bool InEditor(qxObject* instance) { return instance != nullptr && txEditWindow(instance) != 0; }

// The text is laid out at the cached scale in the frame of the item that
// owns it; text open in the editor keeps the editor's.
void SetUpInstance(qxItem* owner, qxTextRecord* record) {
  EnsureScale(owner, record);
  if (InEditor(record->instance)) return;
  txSetScale(record->instance, record->scaleX, record->scaleY);
  const RECT& frame = owner->frame.reference;
  txSetLayoutSize(record->instance, frame.right - frame.left, frame.bottom - frame.top);
}

// A linked frame (a build piece) shows its source item's text; the item
// that owns the text otherwise.
qxItem* TextOwner(qxItem* item) {
  const qxTextRecord* record = item->text;
  qxItem* source = record != nullptr ? record->source : nullptr;
  return source != nullptr && source != item && source->text != nullptr ? source : item;
}

// Colour n of the text is entry n - 1 of the page's colour scheme.
COLORREF SchemeColour(LONG_PTR user, COLORREF rgb, LONG value) {
  const auto* scheme = reinterpret_cast<const qxColorScheme*>(user);
  if (scheme == nullptr || value < 1 || value > kSchemeSlots) return rgb;
  const qxColor& c = scheme->colors[value - 1];
  return RGB(c.red, c.green, c.blue);
}

// The text's context resolves colour numbers through the page's scheme while it draws.
class SchemeHook {
 public:
  SchemeHook(qxObject* instance, const qxPage* page) {
    qxTextInstance* t = tx::AsInstance(instance);
    context_ = t != nullptr ? t->context : nullptr;
    const qxColorScheme* scheme = page != nullptr ? clrGetScheme(page) : nullptr;
    if (context_ == nullptr || scheme == nullptr) return;
    hook_ = context_->colorHook;
    user_ = context_->hookUser;
    context_->colorHook = &SchemeColour;
    context_->hookUser = reinterpret_cast<LONG_PTR>(scheme);
    set_ = true;
  }
  ~SchemeHook() {
    if (!set_) return;
    context_->colorHook = hook_;
    context_->hookUser = user_;
  }
  SchemeHook(const SchemeHook&) = delete;
  SchemeHook& operator=(const SchemeHook&) = delete;

 private:
  qxTextContext* context_ = nullptr;
  COLORREF (*hook_)(LONG_PTR, COLORREF, LONG) = nullptr;
  LONG_PTR user_ = 0;
  bool set_ = false;
};

// The item's texture fill as the brush its glyphs are filled with: the
// style's texture picture, generated or loaded first; none without one.
class TextureBrush {
 public:
  explicit TextureBrush(qxItem* item) {
    // A button's fill is its face, never its text's.
    if ((item->type & 0xFF) != item_kind::kText) return;
    const qxDrawOptions options = gfxItemDrawOptions(item, objItemShow(item));
    auto* picture = options.picture != nullptr && TypeOf(options.picture) == type_code::kPicture
                        ? reinterpret_cast<qxPicture*>(options.picture)
                        : nullptr;
    if (picture == nullptr || picture->texture == nullptr) return;
    if (flbGenerateTexture(picture) != 0) return;
    if (flbLoadMedia(&picture->state, picture->head.presentation, picture) != 0 || picture->dib == 0) return;
    brush_ = CreateDIBPatternBrush(picture->dib, DIB_RGB_COLORS);
  }
  ~TextureBrush() {
    if (brush_ != 0) DeleteObject(brush_);
  }
  TextureBrush(const TextureBrush&) = delete;
  TextureBrush& operator=(const TextureBrush&) = delete;
  HBRUSH get() const { return brush_; }

 private:
  HBRUSH brush_ = 0;
};

void FrameBox(HDC dc, const RECT& r) { FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); }

void ExcludeFrame(HDC dc, const RECT& r) {
  ExcludeClipRect(dc, r.left, r.top, r.right, r.top + 1);
  ExcludeClipRect(dc, r.left, r.bottom - 1, r.right, r.bottom);
  ExcludeClipRect(dc, r.left, r.top, r.left + 1, r.bottom);
  ExcludeClipRect(dc, r.right - 1, r.top, r.right, r.bottom);
}

qxPicture* AsPicture(qxMediaResource* resource) {
  return resource != nullptr && TypeOf(resource) == type_code::kPicture ? reinterpret_cast<qxPicture*>(resource)
                                                                          : nullptr;
}

LONG ColourDistance(const RGBQUAD& entry, COLORREF c) {
  return std::abs(entry.rgbRed - GetRValue(c)) + std::abs(entry.rgbGreen - GetGValue(c)) +
         std::abs(entry.rgbBlue - GetBValue(c));
}

// The colour of the text's first run, resolved against the item's page scheme.
COLORREF TextColour(qxItem* item) {
  qxObject* instance = item->text != nullptr ? item->text->instance : nullptr;
  if (instance == nullptr) return RGB(0, 0, 0);
  const std::vector<std::pair<COLORREF, LONG>> runs = txRunColours(instance);
  return runs.empty() ? RGB(0, 0, 0) : runs.front().first;
}

// A monochrome mask of a one-colour DIB: pixels of the ink entry are clear
// (opaque), the other entry's set. 0 when the DIB is not one-colour.
HBITMAP OneColourMask(HGLOBAL handle, COLORREF textColour) {
  void* dib = handle != 0 ? GlobalLock(handle) : nullptr;
  if (dib == nullptr) return 0;
  BITMAPINFOHEADER info{};
  HBITMAP mask = 0;
  const LONG paletteBytes = bxPaletteSize(dib);
  if (bxDibInfo(dib, &info) && info.biBitCount == 1 && info.biCompression == BI_RGB &&
      paletteBytes >= static_cast<LONG>(2 * sizeof(RGBQUAD))) {
    const auto* header = static_cast<const BYTE*>(dib);
    std::vector<BYTE> copy(header, header + info.biSize + paletteBytes);
    auto* palette = reinterpret_cast<RGBQUAD*>(copy.data() + info.biSize);
    const bool inkFirst = ColourDistance(palette[0], textColour) <= ColourDistance(palette[1], textColour);
    palette[inkFirst ? 0 : 1] = RGBQUAD{0, 0, 0, 0};
    palette[inkFirst ? 1 : 0] = RGBQUAD{255, 255, 255, 0};
    const LONG height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
    mask = CreateBitmap(info.biWidth, height, 1, 1, nullptr);
    if (mask != 0 && SetDIBits(0, mask, 0, static_cast<UINT>(height), header + copy.size(),
                               reinterpret_cast<const BITMAPINFO*>(copy.data()), DIB_RGB_COLORS) == 0) {
      DeleteObject(mask);
      mask = 0;
    }
  }
  GlobalUnlock(handle);
  return mask;
}

// Paints a mask's opaque shape in one colour through the drawing state's fill.
void PaintShape(HBITMAP mask, HDC dc, const RECT& rect, COLORREF colour) {
  gfxDrawState& state = gfxState();
  const qxColor kept = state.fill;
  state.fill = {GetRValue(colour), GetGValue(colour), GetBValue(colour), 0};
  gfxBlitMask(mask, dc, rect, nullptr, 1, 0);
  state.fill = kept;
}

// Fills the rectangle with what the page shows behind its items.
void PaintPageBehind(qxPage* page, HDC dc, const RECT& rect) {
  if (page == nullptr) return;
  const gfxDrawState kept = gfxState();
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
  gfxPaintSlideBackground(page);
  RestoreDC(dc, saved);
  gfxState() = kept;
}

// Lays the text out in the area `flags` choose at the record's scale and
// gives its bounds there.
BOOL MeasureAtRecordScale(qxItem* item, qxTextRecord* record, qxObject* used, RECT* rect, LONG flags) {
  EnsureScale(item, record);
  RECT area{0, 0, kMeasureArea, kMeasureArea};
  if ((flags & 2) != 0) area = item->frame.unscaled;
  else if ((flags & 1) != 0) area = *rect;
  // The area in stored units, laid out in 16.16 inches through the presentation's record.
  const qxPresentation* p = item->page != nullptr ? item->page->presentation : nullptr;
  const qxScaleRecord* scale = p != nullptr ? &p->scale : gfxScreenScale();
  const auto units = [&](LONG n, LONG axis) {
    return gfxCoordToUnits(static_cast<SHORT>(std::clamp<LONG>(n, 0, 0x7FFF)), scale, axis);
  };
  txSetScale(used, record->scaleX, record->scaleY);
  txSetLayoutSize(used, units(area.right - area.left, kAxisLengthX),
                                 units(area.bottom - area.top, kAxisLengthY));
  txRelayout(used, 0);
  RECT bounds{};
  if (!txGetTextBounds(used, &bounds, 0)) SetRectEmpty(&bounds);
  if ((flags & 8) == 0) OffsetRect(&bounds, area.left, area.top);
  else OffsetRect(&bounds, -bounds.left, -bounds.top);
  *rect = bounds;
  return !IsRectEmpty(rect);
}

}  // namespace

LONG objPaintTextPicture(qxItem* item, qxMediaResource* resource, const RECT& rect) {
  qxPicture* picture = AsPicture(resource);
  if (item == nullptr || picture == nullptr) return 0;
  HDC dc = gfxState().dc;
  if (picture->texture == nullptr) {
    if (const LONG error = flbLoadMedia(&picture->state, picture->head.presentation, picture)) return error;
  }
  // A picture prepared for another palette or depth is fitted to this device again.
  flbMediaForDC(resource, dc);
  qxDrawOptions options{};
  options.placement = 4;
  if (picture->metafile == 0 && picture->drawingData == 0) {
    const COLORREF text = TextColour(item);
    if (const HBITMAP ink = OneColourMask(picture->dib, text); ink != 0) {
      const COLORREF colour = g_colourMode == 1 ? RGB(0, 0, 0) : g_colourMode == 2 ? RGB(255, 255, 255) : text;
      PaintShape(ink, dc, rect, colour);
      DeleteObject(ink);
      return 0;
    }
  }
  if (g_colourMode == 1 || g_colourMode == 2) {
    const COLORREF colour = g_colourMode == 1 ? RGB(0, 0, 0) : RGB(255, 255, 255);
    if (picture->mask != 0) {
      PaintShape(picture->mask, dc, rect, colour);
    } else {
      const HBRUSH brush = CreateSolidBrush(colour);
      FillRect(dc, &rect, brush);
      DeleteObject(brush);
    }
    return 0;
  }
  // Printers take the picture opaque: its transparent parts show the page's background.
  if (!gfxIsRasterDevice(dc) && picture->mask != 0) PaintPageBehind(item->page, dc, rect);
  return gfxDrawPictureResource(resource, rect, &options);
}

LONG gfxSetTextColourMode(LONG mode) {
  const LONG previous = g_colourMode;
  if (mode >= 0) g_colourMode = mode;
  return previous;
}

LONG objPaintItemText(const RECT& rect, qxItem* item) {
  if (item == nullptr) return 0;
  qxItem* owner = TextOwner(item);
  qxTextRecord* record = owner->text;
  // The editor window over the item draws the text being edited; drawn
  // here as well, it would show twice.
  if (record != nullptr && InEditor(record->instance)) return 0;
  if (record == nullptr || record->instance == nullptr || txTextLength(record->instance) == 0) {
    if ((item->type & 0xFF) != item_kind::kButton) gfxPaintPictureItem(item, rect);
    return 0;
  }
  HDC dc = gfxState().dc;
  // A piece draws its range of the source's text where the source's frame
  // lies relative to the piece's, clipped to the piece.
  const qxTextRecord* piece = owner != item ? item->text : nullptr;
  RECT box = rect;
  if (piece != nullptr) {
    box = owner->frame.unscaled;
    OffsetRect(&box, rect.left - item->frame.unscaled.left, rect.top - item->frame.unscaled.top);
  }
  if (record->picture != nullptr) {
    if (piece == nullptr) return objPaintTextPicture(owner, record->picture, rect);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    const LONG result = objPaintTextPicture(owner, record->picture, box);
    RestoreDC(dc, saved);
    return result;
  }
  const qxItemStyle* style = item->style;
  txDrawOptions o{};
  o.dc = dc;
  o.box = box;
  o.clip = rect;
  if (piece != nullptr) {
    o.flags |= kClipToRect | kRangeOnly;
    o.selectionStart = piece->first;
    o.selectionEnd = piece->last;
  }
  o.background = RGB(255, 255, 255);
  if (g_colourMode == 1 || g_colourMode == 2) {
    const COLORREF c = g_colourMode == 1 ? RGB(0, 0, 0) : RGB(255, 255, 255);
    o.textColor = o.linkColor = o.shadowColor = o.background = c;
    o.flags |= kOneColour | kShadowColour;
  } else if (style != nullptr && (style->flags & kFillFlag) != 0 && style->fillPattern == 0 &&
             style->dataPair == nullptr && style->picture == nullptr) {
    o.background = Ref(style->colors[0]);
  }
  // The presentation's link options: hyperlinked text underlined, and in its link colour.
  if (const qxPresentation* p = item->page != nullptr ? item->page->presentation : nullptr) {
    if (p->webOnes[0] != 0) o.flags |= kUnderlineLinks;
    if (p->webOnes[1] != 0 && g_colourMode == 0) {
      o.flags |= kLinkColour;
      o.linkColor = Ref(p->webColor);
    }
  }
  SetUpInstance(owner, record);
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
    o.flags |= kShadowPass | kShadowColour;
    o.shadowX = style->groups[3].value;
    o.shadowY = style->groups[4].value;
    if (g_colourMode == 0) o.shadowColor = Ref(style->colors[4]);
  }
  // A texture fill fills the glyphs through the texture's brush; the one-colour modes keep their colour.
  const TextureBrush texture(item);
  if (texture.get() != 0 && g_colourMode == 0) {
    o.fillBrush = texture.get();
    o.flags |= kFillGlyphs;
  }
  const SchemeHook hook(record->instance, owner->page);
  txDevice().Draw(record->instance, &o);
  RestoreDC(dc, saved);
  return 0;
}

qxObject* objLayoutItemText(qxItem* item) {
  if (item == nullptr) return nullptr;
  qxItem* owner = TextOwner(item);
  qxTextRecord* record = owner->text;
  if (record == nullptr || record->instance == nullptr) return nullptr;
  SetUpInstance(owner, record);
  tx::qxTextInstance* t = tx::AsInstance(record->instance);
  if (t != nullptr && ((t->layoutFlags & 1) || t->lines.empty())) {
    t->layoutFlags &= ~1u;
    tx::RebuildLines(t);
  }
  return record->instance;
}

BOOL objMeasureItemText(qxItem* item, qxObject* instance, RECT* rect, LONG flags) {
  if (rect == nullptr) return FALSE;
  qxTextRecord* record = item != nullptr ? item->text : nullptr;
  qxObject* used = instance != nullptr ? instance : (record != nullptr ? record->instance : nullptr);
  if (record == nullptr || used == nullptr) {
    SetRectEmpty(rect);
    return FALSE;
  }
  // Text open in the editor is measured on a copy, so that the editor keeps its zoom and layout.
  qxObject* copy = InEditor(used) ? txObject(txClone(used)) : nullptr;
  const BOOL measured = MeasureAtRecordScale(item, record, copy != nullptr ? copy : used, rect, flags);
  if (copy != nullptr) txDestroy(copy);
  return measured;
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
