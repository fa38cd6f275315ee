// The image view's paint: what the bitmap does not hold is produced again
// from the picture, at the zoom, through the view surface into the paint DC.
#include <platform/afx/dc.h>

#include <vector>

#include "images/image_resampler.h"
#include "images/image_scaler.h"
#include "images/scale_rect.h"
#include "images/zoom_producer.h"
#include "views/image_view.h"

namespace {

constexpr COLORREF kBackground = RGB(96, 96, 96);

// Rounds down to a multiple of 8 for negative values too: -3 gives -3 - 5 = -8, where a plain
// remainder would give 0.
int FloorTo8(int v) { return v - (((v % 8) + 8) % 8); }

}  // namespace

void ZT_ImageView::OnDraw(CDC* dc) {
  ZTDDBView::OnDraw(dc);
  // What the base class painted from the bitmap leaves the clip, so PaintPicture runs just for
  // what is still missing.
  ExcludePaintedRect(dc, TRUE);
  CRect clip;
  const int kind = dc->GetClipBox(&clip);
  if ((kind == SIMPLEREGION || kind == COMPLEXREGION) && !clip.IsRectEmpty()) PaintPicture(dc);
}

void ZT_ImageView::PaintPicture(CDC* dc) {
  const HDC d = dc->GetSafeHdc();
  RECT clip{};
  ::GetClipBox(d, &clip);
  clip.left = FloorTo8(clip.left);
  // Negating twice turns rounding down into rounding up: 13 becomes 16.
  clip.right = -FloorTo8(-clip.right);
  HBRUSH grey = ::CreateSolidBrush(kBackground);
  if (!picture_) {
    ::FillRect(d, &clip, grey);
    ::DeleteObject(grey);
    return;
  }

  HCURSOR before = ::SetCursor(::LoadCursorA(0, IDC_WAIT));
  HPALETTE oldPalette = GdiPalette() ? ::SelectPalette(d, GdiPalette(), FALSE) : 0;
  if (GdiPalette()) ::RealizePalette(d);
  const SIZE shown = GetZoomedSize();
  const RECT picture{0, 0, shown.cx, shown.cy};
  RECT visible{};
  if (::RectVisible(d, &picture) && ::IntersectRect(&visible, &clip, &picture)) {
    // Rows the producers send to this view now reach the paint DC; it is taken back after drawing
    // because the DC is valid just for this paint.
    SetPaintDC(d);
    const Rect part{visible.left, visible.top, visible.right, visible.bottom};
    if (zoom_ == views::kFitZoom) {
      PaintFitted();
    } else if (picture_->GetAspect() != 1.0) {
      PaintScaled(part, shown);
    } else {
      PaintZoomed(part);
    }
    SetPaintDC(0);
  }
  // Whatever part of the clip lies outside the picture becomes grey; when the picture covers the
  // clip the difference is empty and nothing is filled.
  HRGN rest = ::CreateRectRgnIndirect(&clip);
  HRGN inside = ::CreateRectRgnIndirect(&picture);
  if (::CombineRgn(rest, rest, inside, RGN_DIFF) != NULLREGION) ::FillRgn(d, rest, grey);
  ::DeleteObject(inside);
  ::DeleteObject(rest);
  ::DeleteObject(grey);
  if (oldPalette) ::SelectPalette(d, oldPalette, FALSE);
  ::SetCursor(before);
}

// Every picture row through a resampler onto the whole client.
void ZT_ImageView::PaintFitted() {
  int size[2] = {0, 0};
  picture_->GetSize(size);
  const SIZE shown = GetZoomedSize();
  ImageResampler resampler;
  resampler.Setup(size[0], size[1], 1.0, shown.cx, shown.cy, 1.0, fit_mode::kInside, 0);
  resampler.Attach(this, 0);
  PixelFormat format;
  picture_->GetPixelFormat(&format);
  // Four bytes a pixel are set aside for a row; a row that cannot be read is left out and the rest
  // still drawn.
  std::vector<uint8_t> buffer(static_cast<size_t>(size[0]) * 4);
  for (int y = 0; y < size[1]; ++y)
    if (const uint8_t* row = picture_->GetRow(buffer.data(), y, &format)) resampler.PutRow(y, row, &format);
  resampler.EndUpdate();
}

// Pictures of non-square pixels are stretched across to the shown size.
void ZT_ImageView::PaintScaled(const Rect& visible, SIZE shown) {
  int size[2] = {0, 0};
  picture_->GetSize(size);
  ImageScaler scaler;
  // The source's aspect goes in and 1.0 comes out, and the visible part limits the work to what
  // the clip needs.
  scaler.Setup(size[0], size[1], picture_->GetAspect(), shown.cx, shown.cy, 1.0, &visible, nullptr,
               fit_mode::kInside, 0);
  scaler.AddSource(picture_.get());
  scaler.AddConsumer(this, 0);
  scaler.Produce();
}

void ZT_ImageView::PaintZoomed(const Rect& visible) {
  ZoomProducer copier;
  // Square pixels at a power of two need no shown size; the exponent is enough.
  copier.Setup(&visible, zoom_, 0);
  copier.AddSource(picture_.get());
  copier.AddConsumer(this, 0);
  copier.Produce();
}
