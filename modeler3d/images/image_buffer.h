// Image objects that hold pictures: ImageSource (an image that may own a
// picture codec and carries the usage record), ImageBuffer (the whole
// picture in memory, row 0 at the top), ImageBufferView (a rectangle of
// another buffer) and PictureFileImage (rows kept in a picture file).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/memory_block.h"
#include "images/image_base.h"
#include "images/map_flags.h"
#include "images/picture_codec.h"
#include "images/picture_file.h"

class ImageSource : public ImageBase {
 public:
  ImageSource() = default;
  ~ImageSource() override = default;

  // Deletes the old codec and keeps the new one and its write option.
  void SetCodec(std::unique_ptr<PictureCodec> codec, int option);
  PictureCodec* GetCodec() const { return codec_.get(); }
  // The codec's file name; NULL without a codec.
  const char* GetFileName() const;
  int IsValid() const { return 1; }

  virtual double GetAspect() = 0;
  virtual int QueryKind() = 0;
  virtual int Load(ImageBase* consumer, FlagWord flags) = 0;
  virtual int Save(const PixelFormat* format) = 0;
  virtual uint8_t* GetPixelAddress(int x, int y) = 0;
  virtual uint32_t GetStorageSize() = 0;

  MapFlags mapFlags;
  // Raised by whoever changes the picture's pixels, so that copies made of
  // it (the OpenGL devices' textures) know to follow.
  uint32_t version = 0;

 protected:
  std::unique_ptr<PictureCodec> codec_;
  int option_ = 0;
  int flag_ = 1;
};

struct ImageDesc {
  int width = 0;
  int height = 0;
  PixelFormat format;
  double aspect = 1.0;
  int aux = 0;
};

namespace load_flag {
// Keep the buffer's own pixel format while loading.
inline constexpr int kKeepFormat = 0x40;
}  // namespace load_flag

class ImageBuffer : public ImageSource {
 public:
  ImageBuffer() = default;
  explicit ImageBuffer(const ImageDesc& desc);
  ImageBuffer(PictureFile file, const char* name);
  // Detects the picture type of the named file for its codec.
  explicit ImageBuffer(const char* name);
  ~ImageBuffer() override = default;

  void GetSize(int size[2]) override;
  void StartRows(int flags, const Rect* bounds) override;
  int PutNextRow(const uint8_t* row, const PixelFormat* format) override;
  void GetPixelFormat(PixelFormat* out) override;
  const uint8_t* GetRow(uint8_t* buffer, int y, const PixelFormat* format) override;
  const uint8_t* GetRowSpan(uint8_t* buffer, const Rect* rect, const PixelFormat* format) override;
  void PutRow(int y, const uint8_t* row, const PixelFormat* format) override;
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override;
  // y counts upwards from the bottom edge: rows height - y1 .. height - y2 - 1.
  void FillRect(int x1, int y1, int x2, int y2, IntPair colour) override;
  void Clear(IntPair colour) override;
  void SetColor(int red, int green, int blue, int alpha) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void SetPixel(int x, int y, int red, int green, int blue) override;

  double GetAspect() override { return aspect_; }
  int QueryKind() override { return 0; }
  int Load(ImageBase* consumer, FlagWord flags) override;
  int Save(const PixelFormat* format) override;
  uint8_t* GetPixelAddress(int x, int y) override;
  uint32_t GetStorageSize() override;

  virtual uint8_t* GetData();
  virtual uint8_t* GetRowAddress(int y);
  virtual int Allocate(int width, int height, const PixelFormat* format, double aspect, int aux);
  // Allocate that takes over donor's storage, pixels as they are, when it has
  // exactly this size and format (donor is left empty); else allocates afresh.
  int AllocateReusing(ImageBuffer& donor, int width, int height, const PixelFormat* format, double aspect, int aux);
  // Takes over donor's storage as it is, with its size and format; donor is left empty.
  void TakeStorage(ImageBuffer& donor);
  // Scales the picture to the size (area-averaged, stretched); the aux
  // value becomes 0. Answers 0; out of memory leaves the buffer as it was,
  // or empty when its new storage cannot be had.
  virtual int Resize(int width, int height);
  virtual void CopyFrom(int x, int y, ImageBuffer* source, const Rect* rect);
  // A device-independent bitmap (40-byte header, colour table, bottom-up
  // rows padded to 4 bytes) in dib; an empty vector is sized here. 1 on
  // success, 0 for 8-bit buffers or a block too small.
  virtual int ToDib(std::vector<uint8_t>& dib, const DepthPixelFormat* dibFormat);
  virtual int FromDib(const uint8_t* bits, int width, int rows, const DepthPixelFormat* dibFormat, int rowBytes,
                      int field);

  int ReadHeader(int* width, int* height, double* aspect, PixelFormat* format);
  MemoryBlock* GetStorage() const { return storage_.get(); }
  void GetFileSize(int size[2]) const {
    size[0] = fileWidth_;
    size[1] = fileHeight_;
  }
  const PackedPixelFormat& GetFileFormat() const { return fileFormat_; }
  int GetConsumerFlags() const { return consumerFlags_; }
  int GetAuxValue() const { return aux_; }
  int SetAuxValue(int value) {
    const int old = aux_;
    aux_ = value;
    return old;
  }
  int GetSecondAuxValue() const { return 1; }
  int GetBytesPerPixel() const { return bytesPerPixel_; }

 protected:
  // The value written for a colour word in this buffer's format.
  bool ColourValue(uint32_t colour, uint32_t& value);
  void StorePixel(uint8_t* p, uint32_t value) const;
  void MakeEmpty();
  void SetLayout(int width, int height, const PixelFormat* format, double aspect, int aux);
  // Whether rows stored into this picture bypass the caches (large pictures).
  bool StreamsRows() const;
  // Where a one-row rectangle reads and writes: the band row in banded mode.
  uint8_t* SpanAddress(const Rect* rect, int& count);

  uint16_t width_ = 0;
  uint16_t height_ = 0;
  PixelFormat format_;
  std::unique_ptr<MemoryBlock> storage_;
  uint32_t rowSize_ = 0;
  uint16_t bytesPerPixel_ = 0;
  uint16_t pixelShift_ = 0;
  int aux_ = 0;
  double aspect_ = 1.0;
  int rowCursor_ = 0;
  int consumerFlags_ = 0;
  uint8_t pen_[4] = {};
  int penX_ = 0;
  int penY_ = 0;
  int fileWidth_ = 0;
  int fileHeight_ = 0;
  PackedPixelFormat fileFormat_;
};

class ImageBufferView : public ImageBuffer {
 public:
  ImageBufferView() = default;
  // NULL rect means the whole source.
  ImageBufferView(ImageBuffer* source, const Rect* rect);
  explicit ImageBufferView(ImageBuffer* source) : ImageBufferView(source, nullptr) {}

  uint8_t* GetPixelAddress(int x, int y) override;
  uint8_t* GetData() override;
  uint8_t* GetRowAddress(int y) override;
  int Allocate(int, int, const PixelFormat*, double, int) override { return codec_error::kNotSupported; }
  uint32_t GetStorageSize() override { return 0; }

 private:
  ImageBuffer* source_ = nullptr;
  Rect rect_;
};

class PictureFileImage : public ImageBuffer {
 public:
  static constexpr int kModeRead = 1;
  static constexpr int kModeWrite = 2;

  PictureFileImage(const char* name, const PictureFile* descriptor, int width, int height, const PixelFormat& format,
                   int mode);
  // Deletes the picture file only when this image created it for writing.
  ~PictureFileImage() override;

  uint8_t* GetRowAddress(int y) override;
  uint8_t* GetPixelAddress(int x, int y) override;
  uint8_t* GetData() override;
  const uint8_t* GetRow(uint8_t* buffer, int y, const PixelFormat* format) override;
  const uint8_t* GetRowSpan(uint8_t* buffer, const Rect* rect, const PixelFormat* format) override;
  void PutRow(int y, const uint8_t* row, const PixelFormat* format) override;
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override;

  int OpenFile(int mode);
  int IsReady() const { return ready_; }

 private:
  void ReadRowAt(int y);

  PictureFile descriptor_;
  SimpleString fileName_;
  std::unique_ptr<ImageBuffer> work_;
  int currentRow_ = -1;
  int mode_ = 0;
  int ready_ = 0;
  bool createdFile_ = false;
};
