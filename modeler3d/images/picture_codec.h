// The base of every picture codec: an image that opens a named file, reads
// or writes its header and reads or writes rows. Operations answer 0 or an
// error code (codec_error).
#pragma once

#include <cstdint>

#include "images/codec_stream.h"
#include "images/file_path.h"
#include "images/image_base.h"
#include "images/simple_string.h"

class PictureFile;

namespace codec_error {
inline constexpr int kOutOfMemory = 2;
inline constexpr int kNotSupported = 3;
inline constexpr int kBadContent = 4;
inline constexpr int kCannotOpen = 5;
inline constexpr int kNoCoder = 6;
inline constexpr int kNoPalette = 7;
inline constexpr int kNoCodec = 8;
inline constexpr int kFormatNotSupported = 9;
inline constexpr int kClosingFailed = 11;
inline constexpr int kCancelled = 12;
}  // namespace codec_error

namespace codec_flag {
inline constexpr int kTopDown = 1;
inline constexpr int kBottomUp = 2;
inline constexpr int kReuseOutput = 8;
inline constexpr int kCodecOrder = 0x80;
inline constexpr int kWholeImage = 0x100;
}  // namespace codec_flag

// Whether a picture of this size fits an image buffer: both sides 1 to
// 65535 and 32-bit storage within 2 GB. Checked in 64 bits before any
// allocation, whatever the file claims.
bool PictureSizeFits(int64_t width, int64_t height);

class PictureCodec : public ImageBase {
 public:
  explicit PictureCodec(const char* name);
  PictureCodec(const char* name, FlagWord flags);
  ~PictureCodec() override = default;

  void StartRows(int flags, const Rect* bounds) override;
  int PutNextRow(const uint8_t* row, const PixelFormat* format) override;

  virtual void GetPictureFile(PictureFile* out);
  virtual int Open(int mode, int share) = 0;
  virtual int Close();
  virtual int ReadHeader(int* width, int* height, double* aspect, PixelFormat* format) = 0;
  virtual int WriteHeader(int width, int height, double aspect, const PixelFormat* format, int option,
                          int resolution) = 0;
  virtual int WriteFileHeader() = 0;
  virtual int ReadRows(int first, int count, uint8_t* buffer, const PixelFormat* format) = 0;
  virtual int WriteImage(ImageBase* image, const PixelFormat* format);
  virtual int WriteRows(int first, int count, const uint8_t* rows, const PixelFormat* format) = 0;
  virtual int NextRowIndex();
  virtual int Reserved1(int) = 0;
  virtual int Reserved2(int) = 0;
  virtual void SetResolution(int a, int b, int c);

  int GetFlags() const { return flags_.value; }
  const SimpleString& GetFileName() const { return fileName_; }
  void SetFileName(const char* name) { fileName_.Assign(name); }
  FilePath* GetFilePath(FilePath* out) const { return out->Set(fileName_.GetText()); }
  const int* GetResolution() const { return resolution_; }
  int GetRowCursor() const { return rowCursor_; }

 protected:
  CodecStream stream_;
  SimpleString fileName_;
  FlagWord flags_;
  int resolution_[3] = {0, 0, 72};
  int rowCursor_ = 0;
  int width_ = 0;
  int height_ = 0;
};
