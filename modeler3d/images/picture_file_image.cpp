/*
 * Presents a picture file as an image while holding just one row of it in memory. Reads fetch the
 * wanted row through the codec into work_ and remember it in currentRow_; writes convert a row
 * into work_ and pass it on. A failed open, read or write clears ready_, after which rows are
 * refused.
 */
#include <cstdio>
#include <cstring>

#include "images/host_files.h"
#include "images/image_buffer.h"

PictureFileImage::PictureFileImage(const char* name, const PictureFile* descriptor, int width, int height,
                                   const PixelFormat& format, int mode)
    : descriptor_(*descriptor), fileName_(name) {
  width_ = static_cast<uint16_t>(width);
  height_ = static_cast<uint16_t>(height);
  format_ = format;
  bytesPerPixel_ = static_cast<uint16_t>(format.BytesPerPixel());
  const Rect bounds{0, 0, width, height};
  SetBounds(&bounds);
  // Opening for writing sends a header at once, so size and format have to be set before this
  // call.
  OpenFile(mode);
  ImageDesc desc;
  desc.width = width;
  desc.height = 1;
  desc.format = format;
  work_ = std::make_unique<ImageBuffer>(desc);
  // This comes after OpenFile, which sets ready_ to 1 and would otherwise hide the failed
  // allocation.
  if (!work_->GetData()) ready_ = 0;
}

PictureFileImage::~PictureFileImage() {
  // The codec goes first so that it no longer uses the file when the file is removed. Only a file
  // this image opened for writing is deleted.
  codec_.reset();
  if (createdFile_) std::remove(HostFileName(fileName_.GetText()).c_str());
}

int PictureFileImage::OpenFile(int mode) {
  ready_ = 0;
  codec_ = descriptor_.CreateCodec(fileName_.GetText());
  if (!codec_) return codec_error::kNoCodec;
  int rc;
  if (mode == kModeRead) {
    rc = codec_->Open(open_mode::kRead, share_mode::kExclusive);
  } else {
    rc = codec_->Open(open_mode::kWrite | open_mode::kTruncate, share_mode::kExclusive);
    if (rc == 0) {
      // Noted before the header is written, so the file is removed even if that step fails.
      createdFile_ = true;
      const PixelFormat header(format_.GetCode(), format_.GetPalette());
      rc = codec_->WriteHeader(width_, height_, 1.0, &header, 1, 72);
    }
  }
  if (rc != 0) return rc;
  consumerFlags_ = codec_->GetFlags();
  mode_ = mode;
  ready_ = 1;
  return 0;
}

void PictureFileImage::ReadRowAt(int y) {
  if (mode_ != kModeRead || !ready_ || y == currentRow_ || y < 0 || y >= height_) return;
  const int last = height_ - 1;
  // A jump between the first and the last row, in either direction, is treated as a new pass and
  // gets a freshly opened codec.
  if ((currentRow_ == last && y == 0) || (currentRow_ == 0 && y == last && last > 0)) {
    if (OpenFile(kModeRead) != 0) return;
  }
  if (codec_->ReadRows(y, 1, work_->GetData(), &format_) != 0) ready_ = 0;
  currentRow_ = y;
}

// The address points into the single row buffer, so its contents change as soon as another row is
// read.
uint8_t* PictureFileImage::GetRowAddress(int y) {
  ReadRowAt(y);
  return (mode_ == kModeRead && ready_ && y == currentRow_) ? work_->GetData() : nullptr;
}

uint8_t* PictureFileImage::GetPixelAddress(int x, int y) {
  uint8_t* row = GetRowAddress(y);
  return (row && x >= 0 && x < width_) ? row + static_cast<size_t>(x) * bytesPerPixel_ : nullptr;
}

uint8_t* PictureFileImage::GetData() { return GetRowAddress(0); }

const uint8_t* PictureFileImage::GetRow(uint8_t* buffer, int y, const PixelFormat* format) {
  if (mode_ != kModeRead || !ready_ || y < 0 || y >= height_) return nullptr;
  if (y != currentRow_) {
    if (codec_->ReadRows(y, 1, work_->GetData(), &format_) != 0) {
      ready_ = 0;
      return nullptr;
    }
    currentRow_ = y;
  }
  // The result may lie elsewhere than in buffer, so callers must use the returned pointer.
  return format->ConvertRow(buffer, work_->GetData(), &format_, width_, y);
}

const uint8_t* PictureFileImage::GetRowSpan(uint8_t* buffer, const Rect* rect, const PixelFormat* format) {
  if (!rect || rect->bottom - rect->top != 1) return nullptr;
  return GetRow(buffer, rect->top, format);
}

// Rows should come top down without gaps, since a codec such as PcxCodec ignores y and appends.
void PictureFileImage::PutRow(int y, const uint8_t* row, const PixelFormat* format) {
  if (mode_ != kModeWrite || !ready_ || !row || y < 0 || y >= height_) return;
  const uint8_t* data = format_.ConvertRow(work_->GetData(), row, format, width_, y);
  if (data && codec_->WriteRows(y, 1, data, &format_) != 0) ready_ = 0;
}

void PictureFileImage::PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) {
  // Only single rows of the full width are taken, because the codec writes whole rows; other spans
  // are dropped.
  if (!rect || rect->bottom - rect->top != 1 || rect->left != 0 || rect->right != width_) return;
  PutRow(rect->top, row, format);
}
