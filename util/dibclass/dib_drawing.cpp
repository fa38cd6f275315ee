// Drawing the picture and device bitmaps, transparent bitmap drawing,
// scaling the picture and making it from a device bitmap.
#include <platform/afx/gdi_objects.h>
#include <platform/gdi.h>
#include <qndul50/dibclass.h>
#include <qndul50/fixed.h>
#include <qndul50/warp.h>

namespace {

// A memory DC compatible with `dc` holding `bitmap` for as long as it lives.
class BitmapDC {
 public:
  // SelectObject fails for a bitmap already selected into another DC; old_ then stays 0 and get()
  // reports 0, so callers need just one test.
  BitmapDC(HDC dc, HBITMAP bitmap) : dc_(CreateCompatibleDC(dc)) {
    if (dc_) old_ = SelectObject(dc_, bitmap);
  }
  ~BitmapDC() {
    if (!dc_) return;
    // Putting the old bitmap back releases the caller's bitmap, which could not be deleted while
    // still selected.
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  BitmapDC(const BitmapDC&) = delete;
  BitmapDC& operator=(const BitmapDC&) = delete;
  HDC get() const { return old_ ? dc_ : 0; }

 private:
  HDC dc_;
  HGDIOBJ old_ = 0;
};

class OwnedObject {
 public:
  // Takes over the object and deletes it at the end of the scope. A failed creation may be passed
  // in as it is, since 0 is skipped.
  explicit OwnedObject(HGDIOBJ object) : object_(object) {}
  ~OwnedObject() {
    if (object_) DeleteObject(object_);
  }
  OwnedObject(const OwnedObject&) = delete;
  OwnedObject& operator=(const OwnedObject&) = delete;
  HGDIOBJ get() const { return object_; }

 private:
  HGDIOBJ object_;
};

bool sizeOf(HBITMAP bitmap, int& width, int& height) {
  BITMAP description{};
  // The byte count returned must match, so a stale handle fails here and leaves width and height
  // untouched.
  if (!bitmap || GetObjectA(bitmap, sizeof description, &description) != sizeof description) return false;
  width = description.bmWidth;
  height = description.bmHeight;
  return true;
}

// Copies or stretches from `source` onto the target with SRCCOPY.
BOOL copyOnto(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
              int sourceHeight) {
  // Equal sizes are copied pixel for pixel; only a real change of size goes through the scaling
  // call.
  if (width == sourceWidth && height == sourceHeight)
    return BitBlt(dc, x, y, width, height, source, sourceX, sourceY, SRCCOPY);
  return StretchBlt(dc, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, SRCCOPY);
}

// The bitmap with every pixel of `transparent` replaced by the target's
// background colour, drawn over the destination.
BOOL drawTransparent(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, COLORREF transparent, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight) {
  // Works on a copy as large as the source area and scales only at the end, so the mask is matched
  // against unscaled colours. The result is opaque: transparent pixels are painted in the target's
  // background colour, and what was on the target does not show through.
  int bitmapWidth = 0, bitmapHeight = 0;
  if (!dc || !sizeOf(bitmap, bitmapWidth, bitmapHeight)) return FALSE;
  // One zero side is enough to select the whole bitmap, and the source position given is then
  // dropped.
  if (sourceWidth == 0 || sourceHeight == 0) {
    sourceX = sourceY = 0;
    sourceWidth = bitmapWidth;
    sourceHeight = bitmapHeight;
  }
  // Comes after the source size is settled, because it falls back on it: with all sizes 0, a 40 x
  // 30 bitmap is drawn 40 x 30.
  if (width == 0 || height == 0) {
    width = sourceWidth;
    height = sourceHeight;
  }
  BitmapDC source(dc, bitmap);
  // The two bitmaps are declared before the DCs that select them. Destruction runs backwards, so
  // each is deselected before DeleteObject is called on it.
  OwnedObject maskBitmap(CreateBitmap(sourceWidth, sourceHeight, 1, 1, nullptr));
  // Made compatible with the target rather than with a new memory DC, which starts with a
  // monochrome bitmap and would lose the colours.
  OwnedObject copyBitmap(CreateCompatibleBitmap(dc, sourceWidth, sourceHeight));
  if (!source.get() || !maskBitmap.get() || !copyBitmap.get()) return FALSE;
  BitmapDC mask(dc, static_cast<HBITMAP>(maskBitmap.get()));
  BitmapDC copy(dc, static_cast<HBITMAP>(copyBitmap.get()));
  if (!mask.get() || !copy.get()) return FALSE;

  // Pixels of the transparent colour become white in the mask.
  SetBkColor(source.get(), transparent);
  // Copying colour to monochrome turns pixels equal to the source DC's background colour white and
  // all others black, so that colour had to be set first.
  BitBlt(mask.get(), 0, 0, sourceWidth, sourceHeight, source.get(), sourceX, sourceY, SRCCOPY);
  BitBlt(copy.get(), 0, 0, sourceWidth, sourceHeight, source.get(), sourceX, sourceY, SRCCOPY);
  // Where the mask is white the brush (the target's background) replaces the copy.
  OwnedObject brush(CreateSolidBrush(GetBkColor(dc)));
  HGDIOBJ oldBrush = SelectObject(copy.get(), brush.get());
  // Copying monochrome to colour paints white bits in the background colour and black bits in the
  // text colour. Pure white and black make the mask all ones or all zeros per pixel, so the
  // operation below picks either brush or copy, never a mixture.
  SetBkColor(copy.get(), RGB(255, 255, 255));
  SetTextColor(copy.get(), RGB(0, 0, 0));
  BitBlt(copy.get(), 0, 0, sourceWidth, sourceHeight, mask.get(), 0, 0, 0x00E20746);
  // The brush is destroyed before the DC, so it has to be deselected here for its deletion to
  // work.
  SelectObject(copy.get(), oldBrush);
  return copyOnto(dc, x, y, width, height, copy.get(), 0, 0, sourceWidth, sourceHeight);
}

}  // namespace

BOOL bxCDib::Draw(HDC dc, const RECT* destination, DWORD flags, const RECT* source) const {
  if (!m_hDib || !destination) return FALSE;
  bxBltParams params{};
  // The flag tells whether params.source is filled in; without a source rectangle it stays zero.
  params.flags = flags | (source ? BXBLT_SOURCE : 0);
  params.dc = dc;
  params.x = destination->left;
  params.y = destination->top;
  params.width = destination->right - destination->left;
  params.height = destination->bottom - destination->top;
  params.rop = SRCCOPY;
  params.dib = GetDib();
  if (source) params.source = *source;
  const LONG drawn = bxBltDIB(&params);
  // A remapped copy handed back under BXBLT_KEEPREMAP is not kept here.
  if (params.dib != GetDib()) bxFreeDibBlock(params.dib);
  return drawn != 0;
}

BOOL bxCDib::DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y) {
  // An empty rectangle at (x, y) makes StretchBitmap use the bitmap's own size on both axes.
  RECT destination{x, y, x, y};
  return StretchBitmap(dc, bitmap, &destination, nullptr);
}

BOOL bxCDib::StretchBitmap(HDC dc, HBITMAP bitmap, const RECT* destination, const RECT* source) {
  int bitmapWidth = 0, bitmapHeight = 0;
  if (!dc || !destination || !sizeOf(bitmap, bitmapWidth, bitmapHeight)) return FALSE;
  RECT from = source ? *source : RECT{0, 0, bitmapWidth, bitmapHeight};
  const int sourceWidth = from.right - from.left, sourceHeight = from.bottom - from.top;
  // Each axis falls back by itself: for a 50 x 40 bitmap, a destination from (10, 10) to (110, 10)
  // draws 100 x 40.
  const int width = destination->right != destination->left ? destination->right - destination->left : sourceWidth;
  const int height = destination->bottom != destination->top ? destination->bottom - destination->top : sourceHeight;
  BitmapDC memory(dc, bitmap);
  if (!memory.get()) return FALSE;
  return copyOnto(dc, destination->left, destination->top, width, height, memory.get(), from.left, from.top,
                  sourceWidth, sourceHeight);
}

BOOL bxCDib::DrawTransparentBitmap(HDC dc, int x, int y, HBITMAP bitmap, COLORREF transparent, int sourceX,
                                   int sourceY, int width, int height) {
  // The same size goes in as target and source, so this never scales. If either is 0, the whole
  // bitmap is the source.
  return drawTransparent(dc, x, y, width, height, bitmap, transparent, sourceX, sourceY, width, height);
}

BOOL bxCDib::StretchTransparentBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap,
                                      COLORREF transparent, int sourceX, int sourceY, int sourceWidth,
                                      int sourceHeight) {
  return drawTransparent(dc, x, y, width, height, bitmap, transparent, sourceX, sourceY, sourceWidth, sourceHeight);
}

BOOL bxCDib::StretchTo(UINT width, UINT height) {
  if (!m_hDib) return FALSE;
  const SIZE size = GetDimensions();
  // Only the low 16 bits of each side count: 70000 becomes 4464, and 65536 becomes 0.
  RECT frame{0, 0, static_cast<LONG>(width & 0xFFFF), static_cast<LONG>(height & 0xFFFF)};
  RECT content{0, 0, size.cx, size.cy};
  RECT fitted{};
  if (!bxScaleCenterRect(&fitted, &frame, &content)) return FALSE;
  bxWarpParams params{};
  params.picture = GetDib();
  params.flags = BXWARP_IN_PICTURE | BXWARP_OUT_PICTURE | BXWARP_FREE_PICTURE;
  params.mode = BXWARP_SIZE;
  // Just the size of the fitted rectangle is used, not its position, so the new picture can be
  // smaller than the frame asked for.
  params.parameters[0] = fitted.right - fitted.left;
  params.parameters[1] = fitted.bottom - fitted.top;
  if (!warpImageWithMask(&params)) return FALSE;
  // The warp freed the old picture.
  Detach();
  // The warp leaves the address of its result in params.picture, while Attach needs the handle.
  // Attach also refuses while a picture is held, so Detach has to come first.
  HGLOBAL result = GlobalHandle(params.picture);
  return Attach(result, static_cast<DWORD>(GlobalSize(result)));
}

BOOL bxCDib::CreateFromBitmap(HBITMAP bitmap, HPALETTE palette, LONG reserved, LONG bits) {
  // The new picture is made before Adopt frees the old one, so a failed conversion changes
  // nothing.
  bxPackedDib dib = bxDibFromBitmap(bitmap, reserved, bits, palette, DIB_RGB_COLORS);
  if (!dib) return FALSE;
  HGLOBAL block = GlobalHandle(dib);
  return Adopt(block, static_cast<DWORD>(GlobalSize(block)));
}

BOOL bxCDib::CreateFromBitmap(CBitmap* bitmap, CPalette* palette, LONG reserved, LONG bits) {
  if (!bitmap) return FALSE;
  // The palette is optional and becomes 0 when absent. Both wrappers keep their handles, which are
  // only borrowed for the conversion.
  return CreateFromBitmap(static_cast<HBITMAP>(bitmap->GetSafeHandle()),
                          palette ? static_cast<HPALETTE>(palette->GetSafeHandle()) : 0, reserved, bits);
}
