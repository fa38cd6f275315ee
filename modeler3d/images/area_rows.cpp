/*
 * Shifts frame coordinates by the area's corner, cuts them to the picture and forwards the
 * remaining rows to it.
 */
#include "images/area_rows.h"

#include <algorithm>
#include <cstddef>

// With the corner at (100, 50) and a 200 x 100 picture, frame row 60 over columns 0 to 400 becomes
// {0, 10, 200, 11}.
Rect AreaRows::Placed(const Rect& frame) {
  int size[2] = {0, 0};
  picture_->GetSize(size);
  return Rect{std::max(frame.left - left_, 0), std::max(frame.top - top_, 0), std::min(frame.right - left_, size[0]),
              std::min(frame.bottom - top_, size[1])};
}

void AreaRows::StartRows(int flags, const Rect*) {
  int size[2] = {0, 0};
  picture_->GetSize(size);
  const Rect whole{0, 0, size[0], size[1]};
  picture_->StartRows(flags, &whole);
}

int AreaRows::BeginUpdate(const Rect* rect) {
  if (!rect) return picture_->BeginUpdate(nullptr);
  const Rect placed = Placed(*rect);
  return picture_->BeginUpdate(&placed);
}

void AreaRows::PutRow(int y, const uint8_t* row, const PixelFormat* format) {
  int size[2] = {0, 0};
  picture_->GetSize(size);
  // The row is taken to start at frame column 0, so it must hold at least left_ plus the picture's
  // width in pixels.
  const Rect frameRow{0, y, left_ + size[0], y + 1};
  PutRowSpan(&frameRow, row, format);
}

void AreaRows::PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) {
  if (!rect || !row || !format || rect->bottom - rect->top != 1) return;
  const Rect placed = Placed(*rect);
  if (placed.IsEmpty()) return;
  // The columns left of the area are not the picture's.
  const int skipped = placed.left + left_ - rect->left;
  // In that same example 100 pixels are skipped, 300 bytes at 3 bytes per pixel.
  const std::size_t offset = static_cast<std::size_t>(skipped) * static_cast<std::size_t>(format->BytesPerPixel());
  picture_->PutRowSpan(&placed, row + offset, format);
}
