/*
 * Paints items or pages off screen and turns the result into DIBs, masks, metafiles or a picture
 * item. Transparency is found by painting the same thing on white and on black: pixels that come
 * out alike are covered, the others let the background through. gfxRenderItemsToDIB works out area
 * and mapping and passes a paint callback to gfxRenderMasked or gfxRenderToDIB. gfxRenderItems
 * does this at screen scale and ends in objItemToPicture, which rewrites the item in place. The
 * current DC, pen state and paint modes are shared, so they are restored or reset around the
 * painting.
 */
#include "render/render_to_bitmap.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <qndul50/dcutil.h>
#include <qndul50/halftone.h>
#include <qndul50/memory.h>
#include <qndul50/warp.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "errors/error_state.h"
#include "metafile/metafile.h"
#include "model/lookups.h"
#include "model/model.h"
#include "model/upcalls.h"
#include "ole/ole.h"
#include "render/button_paint.h"
#include "render/draw_state.h"
#include "render/item_collect.h"
#include "render/paint.h"
#include "render/pen_state.h"
#include "render/picture_paint.h"
#include "render/rescale.h"
#include "render/scale.h"
#include "services/services.h"
#include "chart/cht_items.h"
#include "spload/transitions.h"
#include "startup/colors.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
constexpr LONG kNoResources = 2100;
constexpr LONG kBadArgument = 2200;
constexpr LONG kShadeStep = 13107;
constexpr LONG kWarpMargin = 8;
constexpr COLORREF kOutside = 0xFF0000;  // blue
constexpr LONG kTextBuildEffect = 1;
constexpr LONG kRotateEffect = 11;

// An off-screen 24-bit DIB section DC, released at the end unless its DIB is taken.
class BitmapDC {
 public:
  BitmapDC(LONG width, LONG height) {
    record_.width = width;
    record_.height = height;
    // An empty or negative size never reaches uiBitmapDC; it leaves ok_ false, which callers treat
    // like a failed bitmap.
    ok_ = width > 0 && height > 0 && uiBitmapDC(0, UIBDC_SETUP | UIBDC_DIBSECTION, &record_) != FALSE;
  }
  BitmapDC(const BitmapDC&) = delete;
  BitmapDC& operator=(const BitmapDC&) = delete;
  ~BitmapDC() {
    if (ok_) uiBitmapDC(0, UIBDC_RELEASE, &record_);
  }
  bool ok() const { return ok_; }
  HDC dc() const { return record_.dc; }
  void Clear(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT all{0, 0, record_.width, record_.height};
    FillRect(record_.dc, &all, brush);
    DeleteObject(brush);
  }
  // The pixels of a bottom-up 24-bit DIB section, rows from the bottom; null for another kind.
  const BYTE* Rows(LONG* stride) const {
    // GetObjectA fills the whole DIBSECTION only for a bitmap made as one; a device bitmap returns
    // a smaller size. The positive height proves that the rows run from the bottom, so callers can
    // step through them with a positive stride.
    DIBSECTION section{};
    if (!ok_ || GetObjectA(record_.bitmap, sizeof section, &section) != static_cast<int>(sizeof section) ||
        section.dsBm.bmBits == nullptr || section.dsBmih.biBitCount != 24 || section.dsBmih.biHeight <= 0)
      return nullptr;
    *stride = section.dsBm.bmWidthBytes;
    return static_cast<const BYTE*>(section.dsBm.bmBits);
  }
  // Hands the pixels to the caller, who must free them. ok_ is cleared first so that the
  // destructor does not release the DC a second time; from then on Rows gives null.
  bxPackedDib TakeDib() {
    if (!ok_) return nullptr;
    ok_ = false;
    uiBitmapDC(0, UIBDC_RELEASE | UIBDC_MAKEDIB, &record_);
    return std::exchange(record_.dib, nullptr);
  }

 private:
  uiBitmapDCRecord record_{};
  bool ok_ = false;
};

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

RECT VisibleRect(qxItem* item, BOOL* cut = nullptr) {
  RECT rect{};
  const BOOL wasCut = objItemVisibleRect(item, &rect);
  if (cut != nullptr) *cut = wasCut;
  return rect;
}

constexpr SHORT kPlacementTiled = 2;

// The shortcut sizes of a single item: a picture at its natural size (one
// tile of a tiled background), an actor at its first frame, a background
// that varies one way as a strip of 8 pixels. Empty when none applies.
RECT ShortcutArea(qxItem* item, const RECT& area) {
  const qxItemStyle* style = item->style;
  const BYTE kind = static_cast<BYTE>(item->type & 0xFF);
  const RECT none{};
  if (style == nullptr) return none;
  if ((kind == item_kind::kRectangle || kind == item_kind::kPicture) && style->picture != nullptr) {
    qxMediaResource* picture = style->picture;
    RECT natural{};
    // A picture without usable media or natural size gives an empty rectangle, and the caller then
    // paints the full area.
    if (TypeOf(picture) != type_code::kPicture || flbMediaForDC(picture, 0) == 0 ||
        objItemNaturalSize(picture, &natural) == 0) {
      return none;
    }
    const LONG w = Width(natural), h = Height(natural);
    const SHORT placement = static_cast<SHORT>(style->fileByte);
    const bool dib = reinterpret_cast<const qxPicture*>(picture)->dib != 0;
    // In an area of 300 by 200, an ordinary picture of 100 by 80 is rendered at 100 by 80, while
    // one of 400 by 80 does not fit and gets no shortcut. A background needs tiled placement
    // instead, and its size is not compared.
    if (objIsBackgroundItem(item) ? placement == kPlacementTiled
                                  : placement == 0 && dib && w <= Width(area) && h <= Height(area)) {
      return {0, 0, w, h};
    }
    return none;
  }
  if (kind == item_kind::kActor && item->actor != nullptr && TypeOf(item->actor) == type_code::kActor) {
    const auto* actor = reinterpret_cast<const qxActor*>(item->actor);
    if (actor->firstFrame == nullptr) return none;
    RECT frame{};
    // Unlike the other shortcuts this rectangle keeps its position, which the caller needs to
    // shift the actor.
    gfxActorFrameRect(actor->firstFrame, item->frame.unscaled, &frame);
    return frame;
  }
  if (objIsBackgroundItem(item) && style->picture == nullptr) {
    const qxDataPair* fill = style->dataPair;
    // A page of 640 by 480 becomes 8 by 480 for kinds 1 and 2, and 640 by 8 for kinds 4 and 8.
    // With a fill pattern and no data pair, 8 by 8 is enough. An area already narrower than 8
    // keeps its size.
    const LONG fillKind = fill != nullptr ? fill->reference : -1;
    RECT strip{0, 0, Width(area), Height(area)};
    if (fillKind == 1 || fillKind == 2) strip.right = std::min<LONG>(strip.right, 8);
    else if (fillKind == 4 || fillKind == 8) strip.bottom = std::min<LONG>(strip.bottom, 8);
    else if (fill == nullptr && style->fillPattern != 0) strip = {0, 0, 8, 8};
    else return none;
    return strip;
  }
  return none;
}

// Each item mapped from its frame onto its place in the bitmap, backgrounds
// and see-through fills in the background colour so they drop out of the mask.
void PaintItems(HDC dc, const gfxPaintParams* p, COLORREF background) {
  const HDC previous = gfxSetCurrentDC(dc);
  gfxPaintModes& modes = gfxPaintState();
  // The modes are shared by all painting, so the old values are kept and put back at the end. The
  // colour differs between the white and the black pass, which is what makes see-through parts
  // differ.
  const BOOL silhouette = std::exchange(modes.silhouetteMode, TRUE);
  const COLORREF colour = std::exchange(modes.silhouetteColour, background);
  if (p->statePicture != nullptr && p->stateRectMode) {
    // A state picture is painted in place of the items, not on top of them.
    gfxDrawPictureResource(p->statePicture, p->stateRect, nullptr);
  } else {
    for (LONG i = 0; i < p->count; ++i) {
      qxItem* item = p->items[i];
      if (item == nullptr) continue;
      const RECT source = item->frame.unscaled;
      if (p->stateRectMode) {
        qxItemStyle* style = item->style;
        // The placement byte is held at 0 while the item is mapped to stateRect, then put back,
        // since it is part of the item's lasting style.
        const BYTE placement = style != nullptr ? std::exchange(style->fileByte, BYTE{0}) : 0;
        gfxPaintItemMapped(item, source, p->stateRect, FALSE);
        if (style != nullptr) style->fileByte = placement;
      } else {
        RECT target = source;
        // The offset brings the corner of the area to 0,0: with an area starting at 80, an item at
        // 100 lands at 20.
        OffsetRect(&target, p->offset.x, p->offset.y);
        gfxPaintItemMapped(item, source, target, TRUE);
      }
    }
  }
  modes.silhouetteMode = silhouette;
  modes.silhouetteColour = colour;
  gfxSetCurrentDC(previous);
}

void PaintPage(HDC dc, const gfxPaintParams* p, COLORREF) {
  const HDC previous = gfxSetCurrentDC(dc);
  gfxPaintModes& modes = gfxPaintState();
  // Normal slides are drawn with mode 2 and other pages with 1; the previous value returns
  // afterwards, so a rendering within another does not disturb it.
  const LONG rendering = std::exchange(modes.renderToBitmap, objIsNormalSlide(p->page) ? 2 : 1);
  gfxDrawSlide(p->page, &p->stateRect, TRUE, nullptr, nullptr, FALSE);
  modes.renderToBitmap = rendering;
  gfxSetCurrentDC(previous);
}

// Every palette entry that is not black in any channel moves in luminance by a fifth of the range.
bxPackedDib Shade(bxPackedDib dib, bool darker) {
  // Shading edits the palette, not the pixels, so the picture must have 8 bits first. The result
  // therefore has 8 bits whatever depth came in.
  dib = bxConvertDib(dib, 0, BXCONV_TO8);
  if (dib == nullptr) return nullptr;
  auto* colours = static_cast<RGBQUAD*>(bxDibPalettePtr(dib));
  const LONG n = bxDibNumColors(dib);
  for (LONG i = 0; colours != nullptr && i < n; ++i) {
    RGBQUAD& c = colours[i];
    // This leaves the transparent black entry of a marked picture alone. It also skips pure
    // colours: red 255, 0, 0 stays as it is.
    if (c.rgbRed == 0 || c.rgbGreen == 0 || c.rgbBlue == 0) continue;
    qxColor colour{c.rgbRed, c.rgbGreen, c.rgbBlue, 0};
    bxHSL hsl{};
    clrToHSL(&colour, &hsl);
    // Without the clamp the sum would leave the range: 60000 lightened gives 73107 and is held at
    // 65535, and 10000 darkened is held at 0.
    hsl.luminance = std::clamp<LONG>(hsl.luminance + (darker ? -kShadeStep : kShadeStep), 0, 0xFFFF);
    clrFromHSL(&hsl, &colour);
    c = {colour.blue, colour.green, colour.red, 0};
  }
  return dib;
}

// Makes the items' presentation and the items themselves work at the screen's scale for the duration.
class ScreenScale {
 public:
  // The list must hold at least one item and all must share one presentation, as only that of the
  // first is switched. The object has to live until the result is stored, because its destructor
  // brings the old scale back.
  explicit ScreenScale(std::span<qxItem* const> items)
      : items_(items.begin(), items.end()), presentation_(items.front()->page->presentation) {
    saved_ = presentation_->scale;
    for (qxItem* item : items_) objRescaleItemTo(item, &saved_, gfxScreenScale(), FALSE, FALSE);
    presentation_->scale = *gfxScreenScale();
    gfxSetPenState(0, 0, nullptr, 0);
  }
  ScreenScale(const ScreenScale&) = delete;
  ScreenScale& operator=(const ScreenScale&) = delete;
  ~ScreenScale() {
    presentation_->scale = saved_;
    for (qxItem* item : items_) {
      // By now the front item may have become a picture, so the way back works on its new form.
      if (item->page != nullptr) objRescaleItemTo(item, gfxScreenScale(), &saved_, TRUE, FALSE);
    }
    gfxSetPenState(0, 0, nullptr, 0);
  }

 private:
  std::vector<qxItem*> items_;
  qxPresentation* presentation_;
  qxScaleRecord saved_{};
};

// The item painted with an 8-pixel margin on white and on black; the outside,
// flood-filled from the corner on the difference, becomes the mask, and the
// painting on black is cut to the item's frame with it.
LONG Warped(qxItem* item) {
  RECT area = VisibleRect(item);
  // The margin guarantees a ring of background around the item, so the corner pixel lies outside
  // and the fill can run all the way round.
  InflateRect(&area, kWarpMargin, kWarpMargin);
  const LONG w = Width(area), h = Height(area);
  RECT target = item->frame.unscaled;
  OffsetRect(&target, -area.left, -area.top);
  BitmapDC white(w, h), black(w, h);
  if (!white.ok() || !black.ok()) return kNoResources;
  white.Clear(kWhite);
  black.Clear(kBlack);
  for (BitmapDC* canvas : {&white, &black}) {
    const HDC previous = gfxSetCurrentDC(canvas->dc());
    gfxPaintItemMapped(item, item->frame.unscaled, target, TRUE);
    gfxSetCurrentDC(previous);
  }
  // The exclusive or leaves black where both paintings agree and white where only the backgrounds
  // showed.
  BitBlt(white.dc(), 0, 0, w, h, black.dc(), 0, 0, SRCINVERT);
  HBRUSH blue = CreateSolidBrush(kOutside);
  const HGDIOBJ oldBrush = SelectObject(white.dc(), blue);
  // The fill covers only white joined to the corner. A see-through hole enclosed by the item is
  // not reached, so it stays part of the picture.
  ExtFloodFill(white.dc(), 0, 0, kWhite, FLOODFILLSURFACE);
  // The brush must be out of the DC before it is deleted, and the DC must be finished with before
  // TakeDib releases it.
  SelectObject(white.dc(), oldBrush);
  DeleteObject(blue);
  bxPackedDib difference = white.TakeDib();
  bxPackedDib painting = black.TakeDib();
  HBITMAP mask = 0;
  // The mask is keyed on the fill colour, so just the outside becomes transparent.
  if (difference != nullptr) bxMaskFromDIB(&difference, BXKEY_COLOR | kOutside, 0, &mask, nullptr);
  bxFreeDibBlock(difference);
  if (painting == nullptr || mask == 0) {
    bxFreeDibBlock(painting);
    if (mask != 0) DeleteObject(mask);
    return kNoResources;
  }
  bxWarpParams params{};
  params.picture = painting;
  params.mask = mask;
  params.flags = BXWARP_IN_PICTURE | BXWARP_OUT_PICTURE | BXWARP_MASK | BXWARP_FREE_PICTURE;
  params.mode = BXWARP_CROP;
  // The crop is the frame in canvas coordinates: if a frame 100 wide equals the visible area, it
  // runs from 8 to 108 in a canvas of 116.
  params.parameters[0] = target.left;
  params.parameters[1] = target.top;
  params.parameters[2] = target.right;
  params.parameters[3] = target.bottom;
  // When the warp fails, painting and mask still belong to this method and are freed here.
  if (!warpImageWithMask(&params)) {
    bxFreeDibBlock(painting);
    DeleteObject(mask);
    return kNoResources;
  }
  // The warp may have put another mask in place; the first is then no longer needed. The resulting
  // picture and mask pass to objItemToPicture, which takes them even when it fails.
  if (params.mask != mask) DeleteObject(mask);
  // The utility's mask is already white where the picture is transparent, as the picture painter wants it.
  return objItemToPicture(item, params.picture, params.mask, FALSE) ? 0 : kNoResources;
}

}  // namespace

namespace {

// The item painted on white and on black in two off-screen DIB sections.
struct TwoPaintings {
  TwoPaintings(const RECT& rect, gfxPaintCallback paint, const gfxPaintParams* params)
      : white(Width(rect), Height(rect)), black(Width(rect), Height(rect)) {
    // Nothing is painted unless both canvases exist. The callback runs twice and must paint the
    // same both times, or pixels would differ that are in fact covered.
    if (!ok()) return;
    white.Clear(kWhite);
    paint(white.dc(), params, kWhite);
    black.Clear(kBlack);
    paint(black.dc(), params, kBlack);
  }
  bool ok() const { return white.ok() && black.ok(); }
  // Both as pictures of their depth; false when either cannot be made.
  bool Take(bxPackedDib* onWhite, bxPackedDib* onBlack) {
    *onBlack = black.TakeDib();
    // Taking the DIBs ends the canvases, so Rows must be used before this. On failure no DIB is
    // left with the caller: if the second cannot be made, the first is freed and its pointer
    // cleared.
    if (*onBlack == nullptr) return false;
    *onWhite = white.TakeDib();
    if (*onWhite != nullptr) return true;
    bxFreeDibBlock(std::exchange(*onBlack, nullptr));
    return false;
  }

  BitmapDC white, black;
};

// Turns `onBlack` into the difference of the two paintings, byte by byte.
void Difference(bxPackedDib onBlack, bxPackedDib onWhite) {
  BITMAPINFOHEADER b{}, w{};
  if (!bxDibInfo(onBlack, &b) || !bxDibInfo(onWhite, &w) || b.biWidth != w.biWidth || b.biHeight != w.biHeight ||
      b.biBitCount != w.biBitCount)
    return;
  // Counts only the bytes that hold pixels, not the row padding: 5 pixels of 24 bits use 15 bytes
  // of a row of 16.
  const size_t bytes = (static_cast<size_t>(b.biWidth) * b.biBitCount + 7) / 8;
  for (LONG y = 0; y < std::abs(b.biHeight); ++y) {
    BYTE* target = bxDibXY(onBlack, 0, y);
    const BYTE* source = bxDibXY(onWhite, 0, y);
    for (size_t i = 0; i < bytes; ++i) target[i] ^= source[i];
  }
}

}  // namespace

// With a mask pointer the caller gets two DIBs to free: the painting on white, and the difference
// of both paintings, black where the item covers. Without one, a single painting on white is
// enough. A null result leaves *mask null.
bxPackedDib gfxRenderToDIB(const RECT& rect, gfxPaintCallback paint, const gfxPaintParams* params, bxPackedDib* mask) {
  gfxSetPenState(0, 0, nullptr, 0);
  bxPackedDib dib = nullptr;
  if (mask != nullptr) {
    *mask = nullptr;
    TwoPaintings paintings(rect, paint, params);
    if (!paintings.ok() || !paintings.Take(&dib, mask)) return nullptr;
    Difference(*mask, dib);
  } else {
    BitmapDC white(Width(rect), Height(rect));
    if (!white.ok()) return nullptr;
    white.Clear(kWhite);
    paint(white.dc(), params, kWhite);
    dib = white.TakeDib();
  }
  gfxSetPenState(0, 0, nullptr, 0);
  return dib;
}

namespace {

// A picture of at most 256 colours as an 8-bit picture of exactly those
// colours, found far quicker than by reducing them; null for more colours
// or a depth it does not read.
bxPackedDib ExactEightBit(bxPackedDib dib) {
  // The source is only read and stays the caller's, whether or not a picture is made.
  BITMAPINFOHEADER info{};
  if (!bxDibInfo(dib, &info) || info.biCompression != BI_RGB || (info.biBitCount != 24 && info.biBitCount != 32))
    return nullptr;
  const LONG width = info.biWidth;
  const LONG height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
  const int step = info.biBitCount / 8;
  std::vector<DWORD> colours;
  std::unordered_map<DWORD, BYTE> indexOf;
  std::vector<BYTE> indices(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Pictures run in colours: a pixel like the one before needs no look-up.
  DWORD lastKey = 0xFFFFFFFF;
  BYTE lastIndex = 0;
  for (LONG y = 0; y < height; ++y) {
    const BYTE* row = bxDibXY(dib, 0, y);
    for (LONG x = 0; x < width; ++x) {
      const BYTE* p = row + x * step;
      const DWORD key = static_cast<DWORD>(p[2]) << 16 | static_cast<DWORD>(p[1]) << 8 | p[0];
      // Keys use 24 bits, so the starting value of lastKey matches no pixel and the first one is
      // looked up.
      if (key != lastKey) {
        auto [at, added] = indexOf.try_emplace(key, static_cast<BYTE>(colours.size()));
        if (added) {
          // Index 256 does not fit a byte and would wrap to 0, but the method gives up on that
          // colour before the index is used.
          if (colours.size() == 256) return nullptr;
          colours.push_back(key);
        }
        lastKey = key;
        lastIndex = at->second;
      }
      indices[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = lastIndex;
    }
  }
  bxPackedDib eight = bxCreateDib(8, width, height);
  if (eight == nullptr) return nullptr;
  // In a packed DIB the pixels follow the colour table, whose length depends on biClrUsed, so it
  // is set before palette and rows are addressed.
  static_cast<BITMAPINFOHEADER*>(bxDIBAccessPTR(eight, TRUE))->biClrUsed = static_cast<DWORD>(colours.size());
  auto* table = static_cast<RGBQUAD*>(bxDibPalettePtr(eight));
  // The low byte of a key is blue, which is also the first member of RGBQUAD.
  for (size_t i = 0; i < colours.size(); ++i)
    table[i] = {static_cast<BYTE>(colours[i]), static_cast<BYTE>(colours[i] >> 8), static_cast<BYTE>(colours[i] >> 16), 0};
  for (LONG y = 0; y < height; ++y)
    std::copy_n(&indices[static_cast<size_t>(y) * static_cast<size_t>(width)], width, bxDibXY(eight, 0, y));
  return eight;
}

enum class Masked { kMade, kCovered, kOtherWay };

// The painting on white as an 8-bit picture whose pixels the painting on
// black shows otherwise are transparent: index 0 is transparent black, the
// covered colours follow in the order they first appear, pure black lifted
// to blue 8 so that it stays visible, the table holds those only and
// marks its first entry transparent. kCovered when no pixel differs; kOtherWay
// for pictures the general reduction takes: more than 256 colours, more than
// 254 covered ones, or paintings not in bottom-up 24-bit DIB sections.
Masked MarkedEightBit(TwoPaintings& paintings, LONG width, LONG height, bxPackedDib* out) {
  LONG whiteStride = 0, blackStride = 0;
  // Reads the canvases in place, so neither DIB may have been taken yet.
  const BYTE* onWhite = paintings.white.Rows(&whiteStride);
  const BYTE* onBlack = paintings.black.Rows(&blackStride);
  if (onWhite == nullptr || onBlack == nullptr || whiteStride != blackStride || width <= 0 || width >= 8192)
    return Masked::kOtherWay;
  // Every colour of the painting on white, with its covered index or -1.
  std::unordered_map<DWORD, int> indexOf;
  // The transparent entry is in the table from the start, so the first covered colour gets index
  // 1.
  std::vector<RGBQUAD> table{RGBQUAD{0, 0, 0, 0}};
  std::vector<BYTE> indices(static_cast<size_t>(width) * static_cast<size_t>(height));
  bool uncovered = false;
  // Paintings run in colours: a pixel like the one before needs no look-up,
  // and eight such pixels are found at once, each row of 24 bytes matching
  // itself moved by one pixel.
  DWORD lastKey = 0xFFFFFFFF;
  BYTE lastIndex = 0;
  BYTE* next = indices.data();
  for (LONG y = 0; y < height; ++y) {
    const BYTE* p = onWhite + static_cast<ptrdiff_t>(y) * whiteStride;
    const BYTE* q = onBlack + static_cast<ptrdiff_t>(y) * blackStride;
    for (LONG x = 0; x < width; ++x, p += 3, q += 3) {
      if (x > 0) {
        // Comparing 24 bytes with those 3 bytes back proves that eight pixels equal the one
        // before, in both paintings. It needs x above 0 to stay in the row. With a width of 20 and
        // x at 1, it can take pixels 1 to 8 and 9 to 16; the remaining 3 go singly.
        while (x + 8 <= width && std::memcmp(p, p - 3, 24) == 0 && std::memcmp(q, q - 3, 24) == 0) {
          std::memset(next, lastIndex, 8);
          next += 8;
          x += 8;
          p += 24;
          q += 24;
        }
        // The run may end exactly at the row's end, and p and q then point past the last pixel.
        if (x == width) break;
      }
      const bool covered = p[0] == q[0] && p[1] == q[1] && p[2] == q[2];
      const DWORD colour = static_cast<DWORD>(p[2]) << 16 | static_cast<DWORD>(p[1]) << 8 | p[0];
      // The extra bit keeps two cases apart that look the same on white: a white pixel the item
      // painted, and a see-through one. Without it, lastIndex of the one would be reused for the
      // other.
      const DWORD key = (covered ? 0x1000000u : 0u) | colour;
      if (key != lastKey) {
        // See-through colours are counted too, with -1 as their index, and get a table entry only
        // if they also occur covered.
        auto [at, added] = indexOf.try_emplace(colour, -1);
        if (added && indexOf.size() > 256) return Masked::kOtherWay;
        if (covered && at->second < 0) {
          // The table may reach 255 entries: the transparent one and 254 covered colours.
          if (table.size() > 254) return Masked::kOtherWay;
          at->second = static_cast<int>(table.size());
          const bool black = (p[0] | p[1] | p[2]) == 0;
          table.push_back(black ? RGBQUAD{8, 0, 0, 0} : RGBQUAD{p[0], p[1], p[2], 0});
        }
        uncovered = uncovered || !covered;
        lastKey = key;
        lastIndex = covered ? static_cast<BYTE>(at->second) : 0;
      }
      *next++ = lastIndex;
    }
  }
  if (!uncovered) return Masked::kCovered;
  bxPackedDib eight = bxCreateDib(8, width, height);
  // Without the 8-bit picture the caller can still go the general way, since the paintings are
  // untouched.
  if (eight == nullptr) return Masked::kOtherWay;
  auto* header = static_cast<BITMAPINFOHEADER*>(bxDIBAccessPTR(eight, TRUE));
  header->biClrUsed = static_cast<DWORD>(table.size());
  header->biClrImportant = 1;
  std::copy(table.begin(), table.end(), static_cast<RGBQUAD*>(bxDibPalettePtr(eight)));
  for (LONG y = 0; y < height; ++y)
    std::copy_n(&indices[static_cast<size_t>(y) * static_cast<size_t>(width)], width, bxDibXY(eight, 0, y));
  *out = eight;
  return Masked::kMade;
}

}  // namespace

// Returns a picture the caller must free. It is a marked 8-bit one where parts are see-through, or
// the plain painting on white if everything is covered or no mask can be made.
bxPackedDib gfxRenderMasked(const RECT& rect, gfxPaintCallback paint, const gfxPaintParams* params) {
  gfxSetPenState(0, 0, nullptr, 0);
  TwoPaintings paintings(rect, paint, params);
  if (!paintings.ok()) return nullptr;
  gfxSetPenState(0, 0, nullptr, 0);
  bxPackedDib marked = nullptr;
  // This must come before Take, which gives up the canvases it reads.
  const Masked way = MarkedEightBit(paintings, Width(rect), Height(rect), &marked);
  if (way == Masked::kMade) return marked;
  bxPackedDib dib = nullptr, difference = nullptr;
  if (!paintings.Take(&dib, &difference)) return nullptr;
  if (way == Masked::kCovered) {
    bxFreeDibBlock(difference);
    return dib;
  }
  Difference(difference, dib);
  // The mask marks where both paintings agree (black in the difference); the
  // bounds are those of the uncovered pixels.
  HBITMAP mask = 0;
  RECT uncovered{};
  const BOOL made = bxMaskFromDIB(&difference, BXKEY_COLOR | kBlack, 0, &mask, &uncovered);
  bxFreeDibBlock(difference);
  if (!made || mask == 0) return dib;
  // With empty bounds no pixel is see-through, and the painting keeps its depth.
  if (!IsRectEmpty(&uncovered)) {
    // ExactEightBit leaves its source alive, so that is freed here. bxConvertDib takes it over
    // instead, and its result replaces dib.
    bxPackedDib eight = ExactEightBit(dib);
    if (eight != nullptr)
      bxFreeDibBlock(dib);
    else
      eight = bxConvertDib(dib, 0, BXCONV_TO8 | BXCONV_SOURCEONFAIL);
    if (eight != nullptr) {
      dib = eight;
      // The mask was keyed on the covered pixels, the opposite of what is to become transparent,
      // hence the reversed sense.
      dib8MakeTransparent(dib, mask, DIB8_REVERSE);
    }
  }
  DeleteObject(mask);
  return dib;
}

bxPackedDib gfxRenderItemsToDIB(const gfxRenderRequest* request) {
  if (request == nullptr || request->items == nullptr || request->count < 1) return nullptr;
  qxItem* first = request->items[0];
  if (first == nullptr) return nullptr;
  // Noted here because such an item keeps its depth below, even if kRenderTo24 is asked.
  const bool dataFilled = request->count == 1 && first->style != nullptr && first->style->dataPair != nullptr;
  RECT area{}, frames{};
  BOOL cut = FALSE;
  for (LONG i = 0; i < request->count; ++i) {
    qxItem* item = request->items[i];
    if (item == nullptr) continue;
    BOOL itemCut = FALSE;
    const RECT visible = VisibleRect(item, &itemCut);
    cut = cut || itemCut;
    UnionRect(&area, &area, &visible);
    // Frames are gathered beside the visible areas so that both can be compared later: they agree
    // only if nothing sticks out of the frames or is missing from them.
    UnionRect(&frames, &frames, &item->frame.unscaled);
  }
  if ((request->lookFlags & kLookMargin) != 0) {
    // An area of 100 by 50 becomes 102 by 51. As frames does not grow with it, an area that
    // matched before no longer does, which rules out the shortcut below.
    area.right += 2;
    area.bottom += 1;
  }
  gfxPaintParams params{request->items, request->count, {-area.left, -area.top}, FALSE, {}, request->statePicture,
                        nullptr};
  RECT bitmap{0, 0, Width(area), Height(area)};
  bool chosen = false;
  if ((request->lookFlags & kLookFrameInset) != 0) {
    params.stateRectMode = TRUE;
    // The item is drawn 6 pixels in from each side: a frame of 100 by 40 gives 6, 6, 94, 34. The
    // bitmap itself keeps its full size.
    params.stateRect = {6, 6, Width(first->frame.unscaled) - 6, Height(first->frame.unscaled) - 6};
    chosen = true;
  } else if (request->statePicture != nullptr) {
    params.stateRectMode = TRUE;
    params.stateRect = bitmap;
    chosen = true;
  }
  LONG options = request->options;
  // A shortcut fits only a single uncut item that fills its frame exactly and has no target
  // rectangle chosen yet; otherwise the smaller bitmap would not stand for the whole.
  if ((options & kRenderShortcuts) != 0 && request->count == 1 && !cut && !chosen && EqualRect(&frames, &area)) {
    const RECT shortcut = ShortcutArea(first, area);
    if (!IsRectEmpty(&shortcut)) {
      // Shortcut pictures are painted once on white and carry no transparency.
      options &= ~kRenderTransparent;
      if ((first->type & 0xFF) == item_kind::kActor) {
        // The actor's first frame is the area; the item keeps its place relative to it.
        bitmap = {0, 0, Width(shortcut), Height(shortcut)};
        // A first frame at 110, 60 gives an offset of -110, -60, so it starts at 0,0 in its
        // bitmap.
        params.offset = {-shortcut.left, -shortcut.top};
      } else {
        bitmap = shortcut;
        params.stateRectMode = TRUE;
        params.stateRect = shortcut;
      }
    }
  }
  bxPackedDib dib = (options & kRenderTransparent) != 0 ? gfxRenderMasked(bitmap, PaintItems, &params)
                                                         : gfxRenderToDIB(bitmap, PaintItems, &params, nullptr);
  // A picture that carries the transparent colour keeps its 8 bits.
  if (dib != nullptr && (options & kRenderTo24) != 0 && !dataFilled && gfxDibMarkCheck(dib) != 0) {
    dib = bxConvertDib(dib, 0, BXCONV_TO24);
  }
  if (dib != nullptr && (request->lookFlags & (kLookDarken | kLookLighten)) != 0) {
    // Shading comes last and brings the picture back to 8 bits, even after the step above.
    dib = Shade(dib, (request->lookFlags & kLookDarken) != 0);
  }
  return dib;
}

bxPackedDib gfxRenderButtonState(qxItem* item, LONG state, const qxButtonState states[3]) {
  if (item == nullptr || states == nullptr || state < 0 || state > 2) return nullptr;
  const qxButtonState& s = states[state];
  // If state 1 looks the same as state 2 nothing is rendered, so null does not always mean failure
  // here.
  if (state == 1 && s.flags == states[2].flags && s.picture == states[2].picture) return nullptr;
  const bool pressed = (s.flags & kStatePressed) != 0;
  // The pressed look comes from the item's own painting, so the bit is set on the item for this
  // rendering and left out of the look flags.
  if (pressed) item->showState |= kButtonPressed;
  qxItem* items[1] = {item};
  const gfxRenderRequest request{items, 1, s.flags & ~kStatePressed, s.picture,
                                 kRenderTransparent | kRenderShortcuts | kRenderTo24};
  bxPackedDib dib = gfxRenderItemsToDIB(&request);
  if (pressed) item->showState &= ~kButtonPressed;
  return dib;
}

bxPackedDib gfxRenderSlideToDIB(qxPage* page, const RECT* size) {
  if (page == nullptr) return nullptr;
  const RECT pageRect = page->pageSetup != nullptr ? page->pageSetup->unscaled : RECT{0, 0, 640, 480};
  RECT target{0, 0, Width(pageRect), Height(pageRect)};
  // Only the width of the wanted size counts; the height follows the page. A page of 640 by 480
  // asked for at width 320 gives 320 by 240.
  if (size != nullptr && Width(pageRect) > 0) target = {0, 0, Width(*size), MulDiv(Width(*size), Height(pageRect), Width(pageRect))};
  gfxPaintParams params{};
  params.page = page;
  params.stateRect = target;
  return gfxRenderToDIB(target, PaintPage, &params, nullptr);
}

HENHMETAFILE gfxSlideToMetafile(qxPage* page) {
  if (page == nullptr) return 0;
  const RECT pageRect = page->pageSetup != nullptr ? page->pageSetup->unscaled : RECT{0, 0, 640, 480};
  // The page is recorded at its own size, with no scaling. The finished metafile belongs to the
  // caller, and 0 means that no DC could be made.
  HDC dc = bxCreateMetafileDC(&pageRect, nullptr);
  if (dc == 0) return 0;
  gfxSetPenState(0, 0, nullptr, 0);
  const HDC previous = gfxSetCurrentDC(dc);
  gfxDrawSlide(page, &pageRect, TRUE, nullptr, nullptr, FALSE);
  gfxSetCurrentDC(previous);
  gfxSetPenState(0, 0, nullptr, 0);
  return bxCloseMetafileDC(dc);
}

// Items are recorded in list order at their own coordinates, with no shift to 0,0; null entries
// are skipped.
HENHMETAFILE gfxItemsToMetafile(qxItem** items, LONG count) {
  if (items == nullptr || count < 1) return 0;
  HDC dc = bxCreateMetafileDC(nullptr, nullptr);
  if (dc == 0) return 0;
  gfxSetPenState(0, 0, nullptr, 0);
  const HDC previous = gfxSetCurrentDC(dc);
  for (LONG i = 0; i < count; ++i) {
    if (items[i] != nullptr) gfxPaintItem(items[i]);
  }
  gfxSetCurrentDC(previous);
  gfxSetPenState(0, 0, nullptr, 0);
  return bxCloseMetafileDC(dc);
}

LONG gfxRenderItem(qxItem* item, LONG conversion, COLORREF parameter) {
  return gfxRenderItems(&item, 1, conversion, parameter);
}

// Renders the items into one picture and puts it into the last of them. The others are painted but
// not changed or removed. Returns 0, kBadArgument for arguments it cannot use, or kNoResources.
LONG gfxRenderItems(qxItem* const* list, LONG count, LONG conversion, COLORREF parameter) {
  if (list == nullptr || count < 1) return kBadArgument;
  const std::span<qxItem* const> items(list, static_cast<size_t>(count));
  qxItem* front = items.back();
  for (qxItem* item : items) {
    if (item == nullptr || item->page == nullptr || item->page->presentation == nullptr ||
        item->page->presentation != front->page->presentation) {
      return kBadArgument;
    }
  }
  if (conversion < kConvertWarped || conversion > kConvertAutomatic) return kBadArgument;
  if (conversion == kConvertWarped && count > 1) return kBadArgument;
  // Declared before any measuring, so that the areas are in screen units, and destroyed on every
  // return after it, which restores the scale.
  ScreenScale screen(items);
  if (conversion == kConvertWarped) return Warped(front);
  RECT area{};
  for (qxItem* item : items) {
    const RECT visible = VisibleRect(item);
    UnionRect(&area, &area, &visible);
  }
  bxPackedDib dib = nullptr;
  HBITMAP mask = 0;
  if (conversion == kConvertOnColour) {
    BitmapDC canvas(Width(area), Height(area));
    if (!canvas.ok()) return kNoResources;
    // The mask drops the high byte of the value, leaving a plain colour. This conversion makes no
    // mask, so the picture is opaque.
    canvas.Clear(parameter & 0xFFFFFF);
    const HDC previous = gfxSetCurrentDC(canvas.dc());
    for (qxItem* item : items) {
      RECT target = item->frame.unscaled;
      OffsetRect(&target, -area.left, -area.top);
      gfxPaintItemMapped(item, item->frame.unscaled, target, TRUE);
    }
    gfxSetCurrentDC(previous);
    dib = canvas.TakeDib();
  } else {
    const gfxRenderRequest request{const_cast<qxItem**>(list), count, 0, nullptr, kRenderTransparent | kRenderTo24};
    dib = gfxRenderItemsToDIB(&request);
    if (dib == nullptr) return kNoResources;
    // A marked picture is keyed on its palette index 0, which no covered colour shares. An
    // unmarked one is keyed on the given colour if that was asked, and otherwise gets no mask.
    const bool marked = gfxDibMarkCheck(dib) == 0;
    if (conversion == kConvertTransparentColour || marked) {
      const DWORD key = marked ? BXKEY_INDEX | 0 : BXKEY_COLOR | (parameter & 0xFFFFFF);
      // The utility's mask is already white where the picture is transparent, as the picture painter wants it.
      bxMaskFromDIB(&dib, key, BXMFD_BLACKEN | BXMFD_TOP5, &mask, nullptr);
    }
  }
  // bxMaskFromDIB gets the address of dib and may change it, so it is tested again here.
  if (dib == nullptr) {
    if (mask != 0) DeleteObject(mask);
    return kNoResources;
  }
  // The union of all visible areas becomes the item's new frame. objItemToPicture owns dib and
  // mask from here on, so a failure leaves nothing to free.
  if (!objItemToPicture(front, dib, mask, FALSE, &area)) return kNoResources;
  return 0;
}

// Modes 1 and 4 both take the mask the white and black renderings give.
LONG objConvertItem(qxItem* item, LONG mode, LONG value) { return objConvertItems(&item, 1, mode, value); }
LONG objConvertItems(qxItem* const* items, LONG count, LONG mode, LONG value) {
  // The value is used as a colour by modes 2 and 3 only. A mode outside 1 to 4 changes nothing and
  // returns a message code.
  switch (mode) {
    case 1:
    case 4: return gfxRenderItems(items, count, kConvertAutomatic, 0);
    case 2: return gfxRenderItems(items, count, kConvertOnColour, static_cast<COLORREF>(value));
    case 3: return gfxRenderItems(items, count, kConvertTransparentColour, static_cast<COLORREF>(value));
    default: return engine_message::kDataMissing;
  }
}

namespace {

// A picture has no text to build: a text build's header (its effect code and
// packed build words; the effect's own values follow them) goes, and a
// Rotate block, which only a drawn item can turn, is freed.
void DropTextBuild(qxFillRecord* transition) {
  auto* block = static_cast<qxTransitionParams*>(transition->pattern);
  if (block == nullptr) return;
  if (block->effect == kTextBuildEffect) {
    block->effect = 0;
    // The block stays, because the effect's own values behind the header are still needed.
    block->parameters[0] = block->parameters[1] = 0;
  } else if (block->effect == kRotateEffect) {
    bxDisposPtr(std::exchange(transition->pattern, nullptr));
  }
}

}  // namespace

// Takes over dib and mask in every case: they end up in the new picture or are freed by dropAll.
// The checks and the new resource come before any change to the item, so FALSE means that it is as
// it was.
BOOL objItemToPicture(qxItem* item, bxPackedDib dib, HBITMAP mask, BOOL invertMask, const RECT* area) {
  auto dropAll = [&] {
    if (mask != 0) DeleteObject(mask);
    bxFreeDibBlock(dib);
    return FALSE;
  };
  if (item == nullptr || item->style == nullptr || item->page == nullptr || item->page->presentation == nullptr ||
      bxDIBAccessPTR(dib, FALSE) == nullptr || (invertMask && mask == 0)) {
    return dropAll();
  }
  qxPresentation* presentation = item->page->presentation;
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  if (picture == nullptr) return dropAll();
  picture->head.presentation = nullptr;
  objAddResource(presentation, &picture->head);
  // Measured before frame, type and style change, since the visible area depends on the item as it
  // was.
  const RECT visible = area != nullptr ? *area : VisibleRect(item);
  item->frame.unscaled = visible;
  item->bounds.unscaled = visible;
  qxMediaResource* old = item->style->picture;
  // A picture without a presentation is in no list and belongs to this style alone, so it is
  // freed. A listed one stays with its presentation, where other items may use it.
  if (old != nullptr && old->presentation == nullptr) objFreeResource(old);
  item->style->picture = &picture->head;
  // Only the low byte holds the kind; the bits above it are kept.
  item->type = (item->type & ~0xFFu) | item_kind::kPicture;
  item->style->flags = 1;
  picture->mask = mask;
  // The record stores the global handle, not the pointer it was given.
  picture->dib = GlobalHandle(dib);
  picture->state.flags |= 1;
  if (invertMask && mask != 0) {
    uiBitmapDCRecord record{};
    record.bitmap = mask;
    // The mask is flipped in place through a borrowed DC; UIBDC_NOTOWNED keeps the bitmap alive,
    // as the picture now holds it.
    if (uiBitmapDC(0, UIBDC_SETUP | UIBDC_USEBITMAP | UIBDC_NOTOWNED, &record)) {
      PatBlt(record.dc, 0, 0, record.width, record.height, DSTINVERT);
      uiBitmapDC(0, UIBDC_RELEASE | UIBDC_NOTOWNED, &record);
    }
  }
  // Whatever belonged to the old kind goes.
  item->boundsFlags &= ~3;
  item->placeholderKind = 0;
  if (item->chart != nullptr) chtFreeChartData(std::exchange(item->chart, nullptr));
  if (item->groupContents != nullptr) objFreeSlide(std::exchange(item->groupContents, nullptr));
  if (item->style->dataPair != nullptr) objFreeDataPair(std::exchange(item->style->dataPair, nullptr));
  // Movie and actor are resources kept in the presentation's lists, so they are only let go, while
  // the chart, group contents, data pair, button and text are freed with the old kind.
  item->movie = nullptr;
  item->actor = nullptr;
  bxDisposPtr(std::exchange(item->button, nullptr));
  // The loop variable refers to the slot itself, so the assignment really clears it after the
  // free.
  for (void*& outline : item->outlines) {
    gfxFreeOutline(static_cast<qxShapeOutline*>(outline));
    outline = nullptr;
  }
  if (item->text != nullptr) objFreeTextRecord(std::exchange(item->text, nullptr));
  if (item->oleRecord != nullptr) objFreeOleRecord(item);
  for (qxFillRecord* transition : {&item->entry, &item->exit}) DropTextBuild(transition);
  // Views are told last, when no field of the item points at freed data any more.
  objViews().notifyViews(reinterpret_cast<qxObject*>(item->page), reinterpret_cast<qxObject*>(item));
  return TRUE;
}
