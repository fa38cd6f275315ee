/*
 * Supplies the shared defaults of the picture codecs and turns a sequence of rows into placed
 * spans. StartRows must come before PutNextRow, as it sets the width, the direction and the first
 * row.
 */
#include "images/picture_codec.h"

#include "images/picture_file.h"

bool PictureSizeFits(int64_t width, int64_t height) {
  // The area limit bites before the side limits: 65535 by 8192 takes 2147450880 bytes and fits,
  // 65535 by 8193 does not.
  return width >= 1 && height >= 1 && width <= 0xFFFF && height <= 0xFFFF && width * height * 4 <= INT32_MAX;
}

PictureCodec::PictureCodec(const char* name) : PictureCodec(name, FlagWord(0)) {}

PictureCodec::PictureCodec(const char* name, FlagWord flags) : fileName_(name), flags_(flags) {}

void PictureCodec::StartRows(int flags, const Rect* bounds) {
  flags_ = FlagWord(flags);
  width_ = bounds->right - bounds->left;
  height_ = bounds->bottom - bounds->top;
  rowCursor_ = (flags & codec_flag::kBottomUp) ? height_ - 1 : 0;
}

int PictureCodec::PutNextRow(const uint8_t* row, const PixelFormat* format) {
  const Rect rect{0, rowCursor_, width_, rowCursor_ + 1};
  PutRowSpan(&rect, row, format);
  // Bottom-up pictures start at height_ - 1 and count down to 0.
  rowCursor_ += (flags_.value & codec_flag::kBottomUp) ? -1 : 1;
  return 0;
}

void PictureCodec::GetPictureFile(PictureFile* out) { *out = PictureFile(0, 0); }

int PictureCodec::Close() {
  stream_.Close();
  return 0;
}

int PictureCodec::WriteImage(ImageBase*, const PixelFormat*) { return 0; }

int PictureCodec::NextRowIndex() { return -1; }

void PictureCodec::SetResolution(int a, int b, int c) {
  resolution_[0] = a;
  resolution_[1] = b;
  resolution_[2] = c;
}
