// Pictures, movie frames and actor frames on the current DC: placement
// modes, the picture's data (metafile, drawing, masked or plain DIB),
// movie posters, actor frame timing and masks, and the size questions.
#include "render/picture_paint.h"

#include <platform/core.h>
#include <platform/gdi.h>

#include <qndul50/dcutil.h>
#include <qndul50/dib.h>
#include <qndul50/fixed.h>
#include <qndul50/halftone.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstdint>

#include "loader/media_loader.h"
#include "metafile/metafile.h"
#include "model/engine_state.h"
#include "render/bitmap_decompose.h"
#include "render/draw_state.h"
#include "render/fill.h"
#include "render/item_tree.h"
#include "render/paint.h"
#include "render/palettes.h"
#include "render/postscript.h"
#include "render/scale.h"
#include "render/show_hooks.h"
#include "transdib/texture_picture.h"
#include "vkrender/drw_handler.h"

// The device image of the first drawn tile, reused for the others.
struct gfxTileCache {
  // The cache owns this bitmap: DrawDibData makes it and replaces it, and the destructor frees it.
  // It must be selected out of its memory DC by then, since GDI does not delete a bitmap that is
  // still selected.
  HBITMAP bitmap = 0;
  SIZE size{};
  ~gfxTileCache() {
    if (bitmap != 0) DeleteObject(bitmap);
  }
};

namespace {

constexpr LONG kOne = 0x10000;
// A picture whose stored frame has this left edge has no stored size; objItemNaturalSize and
// objItemDisplayRect test for it before they use the frame.
constexpr LONG kUnsetLeft = -32000;
// Exclusive limits of a 16.16 zoom in gfxItemZoom: 16 is 1/4096 and 0x1000000 is 256 times.
constexpr LONG kZoomLow = 16;
constexpr LONG kZoomHigh = 0x1000000;
// Placement 4 has no constant here: gfxDrawPictureOrDib and gfxDrawPictureResource turn it into 0
// before drawing.
constexpr LONG kPlacementStretch = 0;
constexpr LONG kPlacementCentre = 1;
constexpr LONG kPlacementTile = 2;
constexpr LONG kPlacementCover = 5;

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
// A metafile DC records instead of showing, so its rectangles count as visible without asking the
// clip region.
bool Visible(HDC dc, const RECT& r) { return bxIsMetafileDC(dc) || RectVisible(dc, &r) != 0; }
// Null for a null resource or one of another type, so callers need a single test. The cast relies
// on the resource head standing at the start of the picture.
qxPicture* AsPicture(qxMediaResource* r) {
  return r != nullptr && TypeOf(r) == type_code::kPicture ? reinterpret_cast<qxPicture*>(r) : nullptr;
}

// Without a presentation the screen's scale stands in, so the result can be used without a null
// test as far as the presentation goes. It points at the live record, not a copy.
const qxScaleRecord* RecordOf(const qxPresentation* p) { return p != nullptr ? &p->scale : gfxScreenScale(); }

bool SameRecord(const qxScaleRecord& a, const qxScaleRecord& b) {
  return a.originX == b.originX && a.originY == b.originY && a.scaleX == b.scaleX && a.scaleY == b.scaleY &&
         a.resolutionX == b.resolutionX && a.resolutionY == b.resolutionY;
}

// A locked DIB for the life of the scope.
class LockedDib {
 public:
  // A 0 handle or a failed lock leaves a null pointer, and the destructor then unlocks nothing.
  // Copying is deleted because two copies would unlock the same handle twice.
  explicit LockedDib(HGLOBAL handle) : handle_(handle), dib_(handle != 0 ? GlobalLock(handle) : nullptr) {}
  ~LockedDib() {
    if (dib_ != nullptr) GlobalUnlock(handle_);
  }
  LockedDib(const LockedDib&) = delete;
  LockedDib& operator=(const LockedDib&) = delete;
  bxPackedDib get() const { return dib_; }
  // False for a DIB that could not be locked as well as for an unreadable header, so this one test
  // covers both.
  bool Info(BITMAPINFOHEADER* info) const { return dib_ != nullptr && bxDibInfo(dib_, info); }

 private:
  HGLOBAL handle_;
  bxPackedDib dib_;
};

// A top-down DIB has a negative height: -480 means 480 rows. Source rectangles need the row count.
LONG AbsHeight(const BITMAPINFOHEADER& info) { return info.biHeight < 0 ? -info.biHeight : info.biHeight; }

DWORD BlockRop() { return gfxState().drawMode == 6 ? SRCINVERT : SRCCOPY; }

// Draws a whole DIB into the rectangle, mirrored by the flips.
void BltDib(HDC dc, bxPackedDib dib, const RECT& r, BOOL flipH, BOOL flipV, DWORD rop) {
  BITMAPINFOHEADER info{};
  if (!bxDibInfo(dib, &info)) return;
  // A flip starts at the opposite edge and runs backwards: for left 10 and right 110 a horizontal
  // flip gives x 110 and width -100, which covers the same pixels mirrored.
  bxBltParams blt{BXBLT_ROP | BXBLT_MIRROR, dc, flipH ? r.right : r.left, flipV ? r.bottom : r.top,
                  flipH ? -Width(r) : Width(r), flipV ? -Height(r) : Height(r), rop, dib,
                  {0, 0, info.biWidth, AbsHeight(info)}};
  bxBltDIB(&blt);
}

// Called by gfxDrawDibQuadTree for each rectangle it finds. The colour bytes come in DIB order,
// blue first, so they are read 2, 1, 0 to build the RGB value.
void FillPiece(void*, HDC dc, const RECT*, const RECT* target, const BYTE* colour) {
  const HBRUSH brush = CreateSolidBrush(RGB(colour[2], colour[1], colour[0]));
  FillRect(dc, target, brush);
  DeleteObject(brush);
}

// The masked stretch for devices that cannot draw through a mask: the DIB
// as solid rectangles of its opaque parts.
void QuadTreeDib(HDC dc, bxPackedDib dib, const RECT& r, HBITMAP mask, COLORREF transparent) {
  BITMAPINFOHEADER info{};
  if (!bxDibInfo(dib, &info)) return;
  const auto* header = static_cast<const BITMAPINFO*>(dib);
  // In a packed DIB the pixels follow the header and the palette, so both sizes are skipped to
  // reach them.
  const BYTE* bits = static_cast<const BYTE*>(dib) + info.biSize + bxPaletteSize(dib);
  gfxDrawDibQuadTree(dc, r.left, r.top, Width(r), Height(r), 0, 0, info.biWidth, AbsHeight(info), bits, header,
                     transparent, mask, &FillPiece, nullptr);
}

void DrawDibData(HDC dc, qxPicture* picture, const RECT& r, const qxDrawOptions& o, gfxTileCache* cache) {
  // The load has to come before the lock because it is what fills picture->dib. Its result is not
  // needed: without a DIB the lock holds null and Info ends the draw.
  flbMediaForDC(&picture->head, dc);
  LockedDib dib(picture->dib);
  BITMAPINFOHEADER info{};
  if (!dib.Info(&info)) return;
  const DWORD rop = BlockRop();
  // The image is only worth keeping for tiles on a raster device; other devices get the DIB itself
  // each time.
  if (cache == nullptr || !gfxIsRasterDevice(dc)) {
    BltDib(dc, dib.get(), r, o.flipHorizontal, o.flipVertical, rop);
    return;
  }
  // The kept image is recognised by its size alone, not by picture or flips, so one cache must
  // serve one picture with one set of options. gfxDrawPictureInRect makes a new cache for each
  // tiling.
  if (cache->bitmap == 0 || cache->size.cx != Width(r) || cache->size.cy != Height(r)) {
    if (cache->bitmap != 0) DeleteObject(cache->bitmap);
    cache->bitmap = CreateCompatibleBitmap(dc, Width(r), Height(r));
    cache->size = {Width(r), Height(r)};
    // When no bitmap can be made, this tile is drawn straight from the DIB. The handle stays 0, so
    // the next tile tries again.
    if (cache->bitmap == 0) {
      BltDib(dc, dib.get(), r, o.flipHorizontal, o.flipVertical, rop);
      return;
    }
    const HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(memory, cache->bitmap);
    // The image is composed with a plain copy and BlockRop is applied only by the BitBlt below. An
    // XOR here would mix the picture with whatever the new bitmap holds.
    BltDib(memory, dib.get(), {0, 0, Width(r), Height(r)}, o.flipHorizontal, o.flipVertical, SRCCOPY);
    // The bitmap has to leave this DC before it is selected again below, as a bitmap can be in
    // only one DC at a time.
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  const HDC memory = CreateCompatibleDC(dc);
  const HGDIOBJ old = SelectObject(memory, cache->bitmap);
  BitBlt(dc, r.left, r.top, Width(r), Height(r), memory, 0, 0, rop);
  SelectObject(memory, old);
  DeleteDC(memory);
}

// Whether the mask blit takes a kept image as it is: only one of the DC's depth.
bool Reusable(HBITMAP composed, HDC dc) {
  BITMAP b{};
  if (composed == 0 || GetObjectA(composed, sizeof b, &b) == 0) return false;
  // Depth is bits times planes: 24 bits in 1 plane gives 24. Monochrome images are refused even on
  // a monochrome DC.
  const LONG depth = b.bmBitsPixel * b.bmPlanes;
  return depth > 1 && depth == bxBitDepthDC(dc);
}

// Draws the DIB through its mask and keeps the device image it composes in
// *composed: a new one has its transparent parts blackened once, a kept one
// is drawn as it is.
void BltThroughMask(HDC dc, bxPackedDib dib, HBITMAP mask, const RECT& dest, DWORD mirror, HBITMAP* composed) {
  BITMAPINFOHEADER info{};
  if (!bxDibInfo(dib, &info)) return;
  bxMaskBltParams m{};
  // Blackening is asked for only when no kept image can be reused. One that is reused already has
  // its transparent parts black.
  m.flags = BXMASK_CACHE | mirror | (Reusable(*composed, dc) ? 0 : BXMASK_BLACKEN);
  m.dc = dc;
  m.mask = mask;
  m.dib = dib;
  m.cached = *composed;
  m.palette = gfxEnginePalette();
  m.dest = dest;
  m.source = {0, 0, info.biWidth, AbsHeight(info)};
  // The blit can leave a different handle in m.cached, so it is written back to the caller, who
  // owns the image from then on and has to delete it.
  bxBltImageWithMask(&m);
  *composed = m.cached;
}

// A picture's composed image is made again when the palette, its DIB or its mask changed.
void DropStaleComposed(qxPicture* picture) {
  if (picture->composed == 0) return;
  // All three stamps must still match. DrawMaskedData sets them after each draw through the mask.
  if (picture->composedGeneration == gfxPaletteGeneration() && picture->composedDib == picture->dib &&
      picture->composedMask == picture->mask) {
    return;
  }
  // The handle is cleared along with the image, so that BltThroughMask sees nothing to reuse and
  // asks for a new, blackened one.
  DeleteObject(picture->composed);
  picture->composed = 0;
}

void DrawMaskedData(HDC dc, qxPicture* picture, const RECT& r, const qxDrawOptions& o) {
  LockedDib dib(picture->dib);
  if (dib.get() == nullptr) return;
  // The quad tree needs no composed image, so this path leaves the kept one and its stamps alone.
  // The mask decides what is opaque, and CLR_INVALID goes in place of a key colour.
  if (gfxIsPostScriptDC(dc) && engState().preferences.useQuadTree != 0) {
    QuadTreeDib(dc, dib.get(), r, picture->mask, CLR_INVALID);
    return;
  }
  // Stale images go before the blit and the stamps are set after it. Stamping first would make an
  // outdated image pass as current.
  DropStaleComposed(picture);
  const DWORD mirror = (o.flipHorizontal ? BXMASK_MIRRORX : 0) | (o.flipVertical ? BXMASK_MIRRORY : 0);
  BltThroughMask(dc, dib.get(), picture->mask, r, mirror, &picture->composed);
  picture->composedGeneration = gfxPaletteGeneration();
  picture->composedDib = picture->dib;
  picture->composedMask = picture->mask;
}

// Draws a vector drawing block (headed by its length) through the drawing renderer.
void DrawDrawingData(HDC dc, qxPicture* picture, const RECT& r, const qxDrawOptions& o) {
  const LONG stream = bxOpenMemFileEx(reinterpret_cast<void*>(static_cast<uintptr_t>(picture->drawingData)),
                                      BXF_READ | BXF_MEMLENGTH, 0);
  // Both 0 and -1 count as a failed open, and then nothing is drawn.
  if (stream == 0 || stream == -1) return;
  // The renderer is told the kind of output: 0 for a raster device, 2 for another device when the
  // options ask for PostScript, 1 for the rest.
  const LONG output = gfxIsRasterDevice(dc) ? 0 : (o.postScript ? 2 : 1);
  drwGetHandlerTable().draw(dc, &r, &r, stream, FALSE, output);
  bxClose(stream, nullptr);
}

qxActor* AsActor(qxMediaResource* r) {
  return r != nullptr && TypeOf(r) == type_code::kActor ? reinterpret_cast<qxActor*>(r) : nullptr;
}

// An actor without frames counts as not loaded, so after a true result callers can use firstFrame
// without a null test.
bool ActorLoads(qxActor* actor) {
  return flbLoadMedia(&actor->state, actor->head.presentation, actor) == 0 && actor->firstFrame != nullptr;
}

}  // namespace

// The name is the resource's own storage, not a copy, so it must not be kept longer than the
// resource.
const CHAR* gfxResourceName(const qxMediaResource* resource) {
  if (resource == nullptr) return "";
  switch (TypeOf(resource)) {
    case type_code::kPicture: return reinterpret_cast<const qxPicture*>(resource)->name;
    case type_code::kMovie: return reinterpret_cast<const qxMovie*>(resource)->name;
    case type_code::kActor: return reinterpret_cast<const qxActor*>(resource)->name;
    default: return "";
  }
}

// Tries the cheapest source first: the stored frame if its scale fits the screen, then the DIB,
// then the bitmap, and last the stored frame at another scale. Only the first of these avoids
// loading the media.
LONG objItemNaturalSize(qxMediaResource* resource, RECT* out) {
  // Cleared first, so that each failing return leaves an empty rectangle.
  if (out != nullptr) *out = {0, 0, 0, 0};
  qxPicture* picture = AsPicture(resource);
  if (picture == nullptr || out == nullptr) return 0;
  const bool stored = picture->frame.left != kUnsetLeft && !Empty(picture->frame);
  const qxPresentation* presentation = picture->head.presentation;
  // The stored frame is taken as it stands only if the presentation's scale record equals the
  // screen's in all six fields.
  if (stored && SameRecord(*RecordOf(presentation), *gfxScreenScale())) {
    *out = picture->frame;
    return 1;
  }
  if (flbLoadMedia(&picture->state, picture->head.presentation, picture) != 0) return 0;
  if (picture->dib != 0) {
    LockedDib dib(picture->dib);
    BITMAPINFOHEADER info{};
    if (dib.Info(&info)) {
      *out = {0, 0, info.biWidth, AbsHeight(info)};
      return 1;
    }
  }
  if (picture->bitmap != 0) {
    BITMAP b{};
    if (GetObjectA(picture->bitmap, sizeof b, &b) != 0) {
      *out = {0, 0, b.bmWidth, b.bmHeight};
      return 1;
    }
  }
  // Only a metafile or a drawing may go on without pixels to measure; anything else is unknown.
  if (picture->metafile == 0 && picture->drawingData == 0) return 0;
  // The 2 tells the caller that the frame was taken although its scale differs from the screen's.
  if (stored) {
    *out = picture->frame;
    return 2;
  }
  // The media is there but has no size, so the result is 1 with an empty rectangle. Callers must
  // test for that, as gfxPictureStoredSize does.
  return 1;
}

BOOL gfxPictureStoredSize(HDC dc, qxMediaResource* resource, SIZE* out) {
  RECT natural{};
  // The empty test matters because objItemNaturalSize can report success without a size.
  if (out == nullptr || objItemNaturalSize(resource, &natural) == 0 || Empty(natural)) return FALSE;
  const qxScaleRecord* record = RecordOf(resource->presentation);
  LONG w = Width(natural);
  LONG h = Height(natural);
  // Off the screen the size is carried over by the ratio of the two resolutions: 300 wide with 576
  // in the record and 96 on the screen becomes 1800.
  if (!gfxIsRasterDevice(dc)) {
    const qxScaleRecord* screen = gfxScreenScale();
    w = MulDiv(w, record->resolutionX, screen->resolutionX);
    h = MulDiv(h, record->resolutionY, screen->resolutionY);
  }
  const auto scaled = [](LONG n, LONG scale) {
    // Rounds a 16.16 product in 64 bits: 101 at 0x8000 (a half) gives 51. The minimum of 1 is
    // relied on elsewhere: a zero size would keep the tiling and doubling loops from ever ending.
    return std::max<LONG>(1, static_cast<LONG>((static_cast<int64_t>(n) * scale + 0x8000) / 0x10000));
  };
  *out = {scaled(w, record->scaleX), scaled(h, record->scaleY)};
  return TRUE;
}

// The DC has no influence on the result. A picture that loads as a metafile or a drawing still
// gives 0, because only a DIB counts.
LONG flbMediaForDC(qxMediaResource* resource, HDC) {
  if (resource == nullptr || TypeOf(resource) != type_code::kPicture) return 0;
  auto* picture = reinterpret_cast<qxPicture*>(resource);
  // A texture picture is generated rather than read.
  if (picture->dib == 0 && picture->texture != nullptr && flbGenerateTexture(picture) != 0) return 0;
  if (picture->dib == 0 && flbLoadMedia(&picture->state, picture->head.presentation, picture) != 0) return 0;
  // Asked again after the load, since a load can succeed without producing a DIB.
  return picture->dib != 0 ? 1 : 0;
}

void gfxDrawPictureOrDib(HDC dc, qxMediaResource* resource, void* dib, const RECT& rect, LONG placement) {
  if (dib == nullptr) {
    // The picture itself, by its placement (four corners without a warped copy stretch).
    qxDrawOptions options{};
    options.placement = static_cast<SHORT>(placement == 4 ? 0 : placement);
    // A loader error is dropped here; callers that want to show a label go through
    // gfxDrawPictureResource.
    gfxDrawPictureInRect(dc, resource, rect, options);
    return;
  }
  BITMAPINFOHEADER info{};
  if (bxDibInfo(dib, &info)) {
    // A given DIB fills the rectangle whatever the placement, and the resource is not looked at.
    const LONG height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
    // Drawing mode 6 (not) makes every block operation an XOR, pictures included.
    bxBltParams blt{BXBLT_ROP, dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                    static_cast<DWORD>(gfxState().drawMode == 6 ? SRCINVERT : SRCCOPY), dib, {0, 0, info.biWidth, height}};
    bxBltDIB(&blt);
  }
}

LONG gfxDrawPictureResource(qxMediaResource* resource, const RECT& rect, const qxDrawOptions* options) {
  qxPicture* picture = AsPicture(resource);
  if (picture == nullptr) return 0;
  if (picture->texture != nullptr) {
    // This runs before the shadow test, so a texture error is returned in the shadow pass too.
    if (const LONG error = flbGenerateTexture(picture)) return error;
  }
  // A picture casts no shadow of its own here. The 0 counts as drawn, so gfxPaintPictureItem puts
  // no name label in the shadow pass.
  if (gfxPaintState().shadowMode) return 0;
  // A copy, because the placement may be changed below and the caller's options are const.
  qxDrawOptions o = options != nullptr ? *options : qxDrawOptions{};
  if (o.placement == 4) o.placement = kPlacementStretch;
  return gfxDrawPictureInRect(gfxState().dc, resource, rect, o);
}

LONG gfxDrawPictureInRect(HDC dc, qxMediaResource* resource, const RECT& rect, const qxDrawOptions& o) {
  qxPicture* picture = AsPicture(resource);
  if (picture == nullptr) return 0;
  // The media must be loaded before gfxDrawPictureData, which picks its way of drawing by the
  // handles the load has filled.
  if (const LONG error = flbLoadMedia(&picture->state, picture->head.presentation, picture)) return error;
  SIZE natural{};
  // With an unknown size the picture is stretched whatever was asked, so the modes below can count
  // on a width and height of at least 1.
  const LONG placement = gfxPictureStoredSize(dc, resource, &natural) ? o.placement : kPlacementStretch;
  switch (placement) {
    case kPlacementCover:
      // Doubling both sides keeps the proportions: 100 by 80 for a rectangle of 350 by 200 becomes
      // 200 by 160, then 400 by 320, and stops there.
      while (natural.cx < Width(rect) || natural.cy < Height(rect)) {
        natural.cx *= 2;
        natural.cy *= 2;
      }
      [[fallthrough]];
    case kPlacementCentre: {
      const RECT content{0, 0, natural.cx, natural.cy};
      RECT target{};
      // When no target rectangle results, nothing is drawn and 0 is returned, which is not an
      // error.
      if (bxScaleCenterRect(&target, &rect, &content)) return gfxDrawPictureData(dc, resource, target, o, nullptr);
      return 0;
    }
    case kPlacementTile: {
      gfxTileCache cache;
      // Tiles start at the top left corner. A width of 250 with tiles of 100 puts them at 0, 100
      // and 200, and the last one reaches 300 and has to be clipped.
      for (LONG y = rect.top; y < rect.bottom; y += natural.cy) {
        for (LONG x = rect.left; x < rect.right; x += natural.cx) {
          const RECT tile{x, y, x + natural.cx, y + natural.cy};
          if (tile.right <= rect.right && tile.bottom <= rect.bottom) {
            gfxDrawPictureData(dc, resource, tile, o, &cache);
            continue;
          }
          // Only tiles that reach past the rectangle pay for saving the DC. The restore takes the
          // clip away again, so later drawing is not limited by it.
          const int saved = SaveDC(dc);
          IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
          gfxDrawPictureData(dc, resource, tile, o, &cache);
          RestoreDC(dc, saved);
        }
      }
      return 0;
    }
    default: return gfxDrawPictureData(dc, resource, rect, o, nullptr);
  }
}

LONG gfxDrawPictureData(HDC dc, qxMediaResource* resource, const RECT& rect, const qxDrawOptions& o,
                        gfxTileCache* cache) {
  qxPicture* picture = AsPicture(resource);
  // A rectangle outside the clip region also returns 0, so a caller cannot tell it from a drawn
  // picture.
  if (picture == nullptr || !Visible(dc, rect)) return 0;
  // The first kind of data present wins: metafile, drawing, masked DIB, plain DIB. The mask must
  // be asked before the plain case, which would paint the transparent parts too. Only the plain
  // case uses the tile cache.
  if (picture->metafile != 0) {
    emfPlayPicture(dc, &rect, picture);
  } else if (picture->drawingData != 0) {
    DrawDrawingData(dc, picture, rect, o);
  } else if (picture->mask != 0) {
    DrawMaskedData(dc, picture, rect, o);
  } else {
    DrawDibData(dc, picture, rect, o, cache);
  }
  return 0;
}

void gfxPaintPictureItem(qxItem* item, const RECT& rect) {
  qxMediaResource* picture = item->style != nullptr ? item->style->picture : nullptr;
  if (picture == nullptr) {
    gfxPaintPlaceholder(item, rect);
    return;
  }
  qxDrawOptions options = gfxItemDrawOptions(item, objItemShow(item));
  // A picture item places its picture by the style's placement byte whether or not it fills.
  if (options.placement == 0 && (item->style->flags & 0x0800) == 0) options.placement = item->style->fileByte;
  // Only an error puts the name in place of the picture; a picture that is skipped or clipped away
  // returns 0 and gets no label.
  if (gfxDrawPictureResource(picture, rect, &options) != 0) gfxDrawLabel(gfxResourceName(picture), rect);
  if (item->placeholderKind != 0) gfxPaintPlaceholder(item, rect);
}

// Compares the item's share of the page as drawn with its share in unscaled units. A rectangle 200
// wide on a stored page of 1024 gives 12800; times 10240 over an item width of 1000 that is
// 131072, a zoom of 2.0.
LONG gfxItemZoom(const qxItem* item, const RECT& rect) {
  const qxPage* page = item != nullptr ? item->page : nullptr;
  const qxPageSetup* setup = page != nullptr ? page->pageSetup : nullptr;
  if (setup == nullptr) return kOne;
  const LONG pageStored = Width(setup->unscaled);
  // A page rectangle whose shadow is unset has not been rescaled yet: its
  // width in inches follows from the stored width at the presentation's scale.
  const qxScaleRecord* scale = page->presentation != nullptr ? &page->presentation->scale : gfxScreenScale();
  // gfxCoordToUnits takes a SHORT, so the width is held to 0..0x7FFF first; 40000 would otherwise
  // turn negative.
  const LONG pageUnscaled = setup->cached.left == kUnsetShadow
                                ? gfxCoordToUnits(static_cast<SHORT>(std::clamp<LONG>(pageStored, 0, 0x7FFF)), scale,
                                                  kAxisLengthX)
                                : Width(setup->reference);
  const LONG itemUnscaled = Width(item->frame.reference);
  // Both widths are divisors below.
  if (pageStored == 0 || itemUnscaled == 0) return kOne;
  const LONG zoom = MulDiv(MulDiv(Width(rect), kOne, pageStored), pageUnscaled, itemUnscaled);
  // The range test also turns away the -1 that MulDiv returns on overflow.
  return zoom > kZoomLow && zoom < kZoomHigh ? zoom : kOne;
}

namespace {

// The frame the movie keeps (its first, or a larger one a show drew) stretched over the rectangle.
void DrawStoredFrame(HDC dc, const qxMoviePlayer* player, const RECT& rect) {
  if (player->poster == 0) return;
  LockedDib poster(player->poster);
  if (poster.get() != nullptr) BltDib(dc, poster.get(), rect, FALSE, FALSE, BlockRop());
}

// Draws the movie's stored frame on printers and metafiles, or asks its player
// for the current frame on screens (keeping a larger frame as the stored one);
// the movie's own player is open only while it plays, so outside a show the
// stored frame stands in when it draws nothing.
void DrawMovieContent(qxMovie* movie, const RECT& rect, LONG zoom, void* showPlayer) {
  HDC dc = gfxState().dc;
  qxMoviePlayer* player = movie->player;
  if (player == nullptr) return;
  // Printers and metafiles get the stored frame, and a movie without one draws nothing there.
  if (!gfxIsRasterDevice(dc)) {
    DrawStoredFrame(dc, player, rect);
    return;
  }
  // The player the show keeps for the item on its slide, else the movie's own.
  void* record = showPlayer != nullptr ? showPlayer : player->instance;
  void* drawn = record != nullptr ? gfxMovies().drawFrame(record, dc, rect, zoom) : nullptr;
  BITMAPINFOHEADER shown{};
  if (drawn == nullptr || !bxDibInfo(drawn, &shown)) {
    if (showPlayer == nullptr) DrawStoredFrame(dc, player, rect);
    return;
  }
  BITMAPINFOHEADER stored{};
  LockedDib current(player->poster);
  // A missing or unreadable stored frame counts as smaller. Otherwise both sides must grow: over
  // 320 by 240, a frame of 640 by 200 is not kept, while 640 by 480 is.
  const bool larger = !current.Info(&stored) ||
                      (shown.biWidth > stored.biWidth && AbsHeight(shown) > AbsHeight(stored));
  if (!larger) return;
  // The player's own frame is not taken over; the movie keeps a copy.
  bxPackedDib copy = bxCopyDib(drawn);
  if (copy == nullptr) return;
  // The copy comes back as a locked pointer. Its handle is recovered and unlocked, because the
  // poster is stored as an unlocked handle and locked again for each use.
  const HGLOBAL handle = GlobalHandle(copy);
  GlobalUnlock(handle);
  if (player->poster != 0) {
    const HGLOBAL old = player->poster;
    player->poster = handle;
    GlobalFree(old);
  } else {
    player->poster = handle;
  }
}

}  // namespace

void gfxDrawMovieFrame(qxMediaResource* resource, const RECT& rect) {
  if (resource == nullptr || TypeOf(resource) != type_code::kMovie) return;
  auto* movie = reinterpret_cast<qxMovie*>(resource);
  RECT label = rect;
  InflateRect(&label, -1, -1);
  // The name goes down first and the frame covers it, so it stays visible if the player cannot be
  // prepared or nothing is drawn.
  gfxDrawLabel(movie->name, label);
  if (gfxMovies().prepare(movie) != 1) return;
  DrawMovieContent(movie, rect, kOne, nullptr);
}

void gfxPaintMovieItem(qxItem* item, const RECT& rect) {
  if (item->movie == nullptr) {
    gfxPaintPlaceholder(item, rect);
    return;
  }
  auto* movie = reinterpret_cast<qxMovie*>(item->movie);
  RECT label = rect;
  InflateRect(&label, -1, -1);
  gfxDrawLabel(movie->name, label);
  if (gfxMovies().prepare(movie) != 1) return;
  shwShowRecord* show = objItemShow(item);
  // The zoom is worked out only outside a show; inside one the player gets 1.0.
  const LONG zoom = show == nullptr ? gfxItemZoom(item, rect) : kOne;
  DrawMovieContent(movie, rect, zoom, show != nullptr ? gfxShows().moviePlayer(show, item) : nullptr);
}

qxMediaInstance* gfxNthActorFrame(qxActor* actor, LONG n) {
  qxMediaInstance* frame = actor->firstFrame;
  // A zero or negative n gives the first frame.
  for (; frame != nullptr && n > 0; --n) frame = frame->next;
  return frame;
}

// The count is found by walking the list, so a caller that needs it often should keep it.
LONG gfxActorFrameCount(const qxActor* actor) {
  LONG n = 0;
  for (const qxMediaInstance* f = actor->firstFrame; f != nullptr; f = f->next) ++n;
  return n;
}

LONG gfxActorFrameAt(LONG count, LONG rate, LONG loopFrame, BOOL looping, DWORD elapsed) {
  if (count <= 0 || rate <= 0) return 0;
  // The product is taken in 64 bits because milliseconds times rate soon passes 32. The division
  // cuts down: 1250 ms at 10 a second is frame 12.
  const auto n = static_cast<LONG>(static_cast<int64_t>(elapsed) * rate / 1000);
  if (n < count) return n;
  if (!looping) return count - 1;
  // The loop start is held to the last frame, so the divisor below is at least 1. With 8 frames
  // and loop frame 0, n of 25 gives 25 % 8, frame 1; with loop frame 20 the start is 7 and the
  // actor stays on frame 7.
  const LONG d = loopFrame > 0 ? std::min(loopFrame - 1, count - 1) : 0;
  return d + n % (count - d);
}

void gfxPaintActorItem(qxItem* item, const RECT& rect) {
  qxActor* actor = AsActor(item->actor);
  if (actor == nullptr) {
    gfxPaintPlaceholder(item, rect);
    return;
  }
  if (!ActorLoads(actor)) {
    gfxDrawLabel(actor->name, rect);
    return;
  }
  // The shadow colours must be set before gfxDrawActor, whose shadow branch fills the mask from
  // the drawing state.
  if (gfxPaintState().shadowMode && item->style != nullptr) {
    gfxSetColors(item->style->colors[4], item->style->colors[5], item->style->shadowPattern);
  }
  shwShowRecord* show = objItemShow(item);
  // A null frame from the show is allowed, as gfxDrawActor then takes the first one.
  gfxDrawActor(&actor->head, show == nullptr ? actor->firstFrame : gfxShows().actorFrame(show, item, actor), rect);
  if (item->placeholderKind != 0) gfxPaintPlaceholder(item, rect);
}

void gfxActorFrameRect(const qxMediaInstance* frame, const RECT& target, RECT* out) {
  if (out == nullptr) return;
  *out = target;
  if (frame == nullptr) return;
  RECT r = frame->rect;
  // The frame is moved so that its centre plus its offsets lies at 0. Edges 10 and 50 with offset
  // 5 give a centre of 35, so the frame runs from -25 to 15. The actor's rectangle is then mapped
  // onto the target, and the frame with it.
  const LONG cx = (r.left + r.right) / 2 + frame->offsets[0];
  const LONG cy = (r.top + r.bottom) / 2 + frame->offsets[2];
  OffsetRect(&r, -cx, -cy);
  const qxActor* actor = AsActor(frame->actor);
  // Without an actor, or with an empty actor rectangle, there is nothing to map from and the whole
  // target is used.
  if (actor != nullptr && !Empty(actor->rect)) *out = gfxMapRectBetween(r, actor->rect, target);
}

void gfxDrawActor(qxMediaResource* resource, qxMediaInstance* frame, const RECT& rect) {
  qxActor* actor = AsActor(resource);
  if (actor == nullptr || Empty(rect) || !ActorLoads(actor)) return;
  if (frame == nullptr) frame = actor->firstFrame;
  RECT at{};
  gfxActorFrameRect(frame, rect, &at);
  HDC dc = gfxState().dc;
  if (gfxPaintState().shadowMode) {
    if (frame->mask == 0 && flbReloadInstanceMedia(frame) == 0 && frame->dib != 0) {
      bxPackedDib dib = GlobalLock(frame->dib);
      const COLORREF key = RGB(frame->transparent.red, frame->transparent.green, frame->transparent.blue);
      bxMaskFromDIB(&dib, BXKEY_COLOR | key, 0, &frame->mask, nullptr);
      GlobalUnlock(frame->dib);
    }
    // Flag 1 asks for the fill colour. If no mask could be made the handle is 0, and gfxBlitMask
    // then draws nothing.
    gfxBlitMask(frame->mask, dc, at, nullptr, 1, 0);
    return;
  }
  gfxDrawActorInstance(dc, frame, at);
}

LONG flbReloadInstanceMedia(qxMediaInstance* frame) {
  if (frame == nullptr) return 0;
  qxActor* actor = AsActor(frame->actor);
  qxPresentation* presentation = actor != nullptr ? actor->head.presentation : nullptr;
  // When the actor's own media state has a size, the frames load together through the actor;
  // otherwise each frame loads from its own state. State and owner must be chosen as a pair.
  const bool shared = actor != nullptr && actor->state.size > 0;
  qxMediaState& state = shared ? actor->state : frame->state;
  void* owner = shared ? static_cast<void*>(actor) : static_cast<void*>(frame);
  // With either of these flag bits set, the media is unloaded before it is loaded again.
  if ((state.flags & 0x30) != 0) flbUnloadMedia(&state, presentation, owner);
  return flbLoadMedia(&state, presentation, owner);
}

void gfxDrawActorInstance(HDC dc, qxMediaInstance* frame, const RECT& rect) {
  if (frame == nullptr || dc == 0) return;
  // A reload can succeed and still leave no DIB, so the handle is tested once more below.
  if (frame->dib == 0 && flbReloadInstanceMedia(frame) != 0) return;
  if (frame->dib == 0) return;
  LockedDib dib(frame->dib);
  if (dib.get() == nullptr) return;
  // Frames of kind 1 and up are drawn as opaque blocks, with no mask or key colour.
  if (frame->kind >= 1) {
    BltDib(dc, dib.get(), rect, FALSE, FALSE, BlockRop());
    return;
  }
  const COLORREF key = RGB(frame->transparent.red, frame->transparent.green, frame->transparent.blue);
  if (gfxIsPrinterDevice(dc)) {
    // A printer needs no mask to be made: a frame without one is split by its key colour instead.
    QuadTreeDib(dc, dib.get(), rect, frame->mask, frame->mask != 0 ? CLR_INVALID : key);
    return;
  }
  // The composed frame follows the palette; a stored or made mask does not depend on it.
  if (frame->bitmap != 0 && (frame->mask == 0 || frame->composedGeneration != gfxPaletteGeneration())) {
    DeleteObject(frame->bitmap);
    frame->bitmap = 0;
  }
  if (frame->mask == 0) {
    // The mask is made from a copy, freed right after, while the frame's own DIB stays locked for
    // the blit. The mask is kept in the frame, so later draws skip this step.
    bxPackedDib copy = bxCopyDib(dib.get());
    if (copy == nullptr) return;
    const BOOL made = bxMaskFromDIB(&copy, BXKEY_COLOR | key, 0, &frame->mask, nullptr);
    GlobalFree(GlobalHandle(copy));
    if (!made || frame->mask == 0) return;
  }
  BltThroughMask(dc, dib.get(), frame->mask, rect, 0, &frame->bitmap);
  // Set after the blit, so the stamp belongs to the palette the image was composed with.
  frame->composedGeneration = gfxPaletteGeneration();
}

void gfxBlitMask(HBITMAP mask, HDC dc, const RECT& dest, const RECT* source, LONG flags, HDC memoryDC) {
  if (mask == 0 || dc == 0 || Empty(dest)) return;
  // A memory DC from the caller is borrowed: the mask is taken out of it at the end and the DC is
  // left alive. Only one made here is deleted.
  const HDC memory = memoryDC != 0 ? memoryDC : CreateCompatibleDC(dc);
  BITMAP b{};
  GetObjectA(mask, sizeof b, &b);
  const RECT src = source != nullptr ? *source : RECT{0, 0, b.bmWidth, b.bmHeight};
  const HGDIOBJ old = SelectObject(memory, mask);
  const int oldStretch = SetStretchBltMode(dc, COLORONCOLOR);
  const COLORREF oldText = GetTextColor(dc);
  const COLORREF oldBack = GetBkColor(dc);
  const bool reverse = (flags & 4) != 0;
  // Clear (0) mask bits take the text colour, set bits the background: the
  // opaque shape is blackened, then the fill colour is ORed into it.
  SetTextColor(dc, reverse ? RGB(255, 255, 255) : RGB(0, 0, 0));
  SetBkColor(dc, reverse ? RGB(0, 0, 0) : RGB(255, 255, 255));
  StretchBlt(dc, dest.left, dest.top, Width(dest), Height(dest), memory, src.left, src.top, Width(src), Height(src),
             SRCAND);
  if ((flags & 3) != 0) {
    const qxColor& fill = gfxState().fill;
    const COLORREF colour = RGB(fill.red, fill.green, fill.blue);
    // A black fill is done after the first pass, as ORing 0 changes nothing.
    if (colour != RGB(0, 0, 0)) {
      SetTextColor(dc, reverse ? RGB(0, 0, 0) : colour);
      SetBkColor(dc, reverse ? colour : RGB(0, 0, 0));
      StretchBlt(dc, dest.left, dest.top, Width(dest), Height(dest), memory, src.left, src.top, Width(src),
                 Height(src), SRCPAINT);
    }
  }
  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
  SetStretchBltMode(dc, oldStretch);
  // The mask stays the caller's, so it is selected out before the memory DC goes.
  SelectObject(memory, old);
  if (memoryDC == 0) DeleteDC(memory);
}

// Keeps the frame's top left corner and replaces its size by that of the content. The frame itself
// is the answer when no positive size is found.
void objItemDisplayRect(qxItem* item, RECT* out) {
  if (item == nullptr || out == nullptr) return;
  const RECT frame = item->frame.unscaled;
  *out = frame;
  const qxPresentation* presentation = item->page != nullptr ? item->page->presentation : nullptr;
  const qxScaleRecord* record = RecordOf(presentation);
  SIZE size{};
  bool fromMedia = false;
  switch (item->type & 0xFF) {
    case item_kind::kText:
      if (item->text != nullptr && item->text->picture != nullptr) {
        RECT natural{};
        if (objItemNaturalSize(item->text->picture, &natural) != 0) {
          size = {Width(natural), Height(natural)};
          fromMedia = true;
        }
      }
      break;
    case item_kind::kPicture: {
      qxMediaResource* resource = item->style != nullptr ? item->style->picture : nullptr;
      const qxPicture* picture = AsPicture(resource);
      RECT natural{};
      // A stored frame is taken without loading the media and is not scaled below; a size from
      // objItemNaturalSize is.
      if (picture != nullptr && picture->frame.left != kUnsetLeft && !Empty(picture->frame)) {
        size = {Width(picture->frame), Height(picture->frame)};
      } else if (objItemNaturalSize(resource, &natural) != 0) {
        size = {Width(natural), Height(natural)};
        fromMedia = true;
      }
      break;
    }
    case item_kind::kMovie: {
      const auto* movie = reinterpret_cast<const qxMovie*>(item->movie);
      // A movie that is missing or has no width yet counts as 120 by 120.
      size = movie != nullptr && movie->width > 0 ? SIZE{movie->width, movie->height} : SIZE{120, 120};
      fromMedia = true;
      break;
    }
    case item_kind::kActor:
      if (const qxActor* actor = AsActor(item->actor)) {
        size = {Width(actor->rect), Height(actor->rect)};
        fromMedia = true;
      }
      break;
    default:
      if (const auto* outline = static_cast<const qxShapeOutline*>(item->outlines[0])) {
        size = {Width(outline->bounds), Height(outline->bounds)};
      }
      break;
  }
  if (fromMedia) {
    // Rounded 16.16 scaling in 64 bits: 100 at 0x18000 (one and a half) gives 150.
    size.cx = static_cast<LONG>((static_cast<int64_t>(size.cx) * record->scaleX + 0x8000) >> 16);
    size.cy = static_cast<LONG>((static_cast<int64_t>(size.cy) * record->scaleY + 0x8000) >> 16);
  }
  if (size.cx > 0 && size.cy > 0) *out = {frame.left, frame.top, frame.left + size.cx, frame.top + size.cy};
}

BOOL objItemVisibleRect(qxItem* item, RECT* out) {
  if (item == nullptr || out == nullptr) return FALSE;
  const RECT& f = item->frame.unscaled;
  RECT r = f;
  gfxItemExtentInRect(item, &r);
  // A bounds edge on the frame's edge cuts nothing, as in painting: the pen
  // and shadow reaching past it stay.
  RECT b = item->bounds.unscaled;
  // With frame and bounds both at left 100 and the extent at 97, the bounds edge moves out to 97,
  // so the pen's 3 units do not count as cut.
  if (b.left == f.left) b.left = r.left;
  if (b.top == f.top) b.top = r.top;
  if (b.right == f.right) b.right = r.right;
  if (b.bottom == f.bottom) b.bottom = r.bottom;
  const RECT cut{std::max(r.left, b.left), std::max(r.top, b.top), std::min(r.right, b.right),
                 std::min(r.bottom, b.bottom)};
  const bool wasCut = !EqualRect(&cut, &r);
  *out = cut;
  const BYTE kind = static_cast<BYTE>(item->type & 0xFF);
  const qxItemStyle* style = item->style;
  // The picture's own placement matters only for an uncut rectangle or picture item; in the other
  // cases the cut extent is already the answer.
  if (wasCut || style == nullptr || style->picture == nullptr || (style->flags & 0x0806) != 0 ||
      (kind != item_kind::kRectangle && kind != item_kind::kPicture)) {
    return wasCut ? TRUE : FALSE;
  }
  SIZE natural{};
  if (!gfxPictureStoredSize(gfxState().dc, style->picture, &natural)) return FALSE;
  if (style->fileByte == kPlacementCover) {
    // The same doubling as in gfxDrawPictureInRect, so that the rectangle reported follows the
    // painted one. The two must be changed together.
    while (natural.cx < Width(cut) || natural.cy < Height(cut)) {
      natural.cx *= 2;
      natural.cy *= 2;
    }
  }
  if (style->fileByte == kPlacementCentre || style->fileByte == kPlacementCover) {
    const RECT content{0, 0, natural.cx, natural.cy};
    RECT fitted{};
    // If no fitted rectangle results, the extent written earlier stands.
    if (bxScaleCenterRect(&fitted, &cut, &content)) *out = fitted;
  }
  // FALSE says only that the bounds cut nothing; the rectangle may still have been replaced by the
  // picture's.
  return FALSE;
}

LONG objPictureDepth(const qxMediaResource* resource) {
  if (resource == nullptr || TypeOf(resource) != type_code::kPicture) return 0;
  const auto* picture = reinterpret_cast<const qxPicture*>(resource);
  // The bit count is reported only for media kinds 1 and 5. The picture is not loaded for the
  // question, so the answer reflects its present state.
  return picture->state.kind == 1 || picture->state.kind == 5 ? picture->bitCount : 0;
}

LONG objPictureFormat(const qxMediaResource* resource) {
  if (resource == nullptr || TypeOf(resource) != type_code::kPicture) return 0;
  return reinterpret_cast<const qxPicture*>(resource)->format;
}
