// GIF pictures: the first image of a file is read (global or local colour
// table, plain or interlaced); files of one or more frames are written with
// a 256-entry global table, optional looping block and graphic controls.
#pragma once

#include <cstdint>
#include <vector>

#include "images/palette.h"
#include "images/picture_codec.h"

class GifCodec : public PictureCodec {
 public:
  explicit GifCodec(const char* name);
  ~GifCodec() override = default;

  void GetSize(int size[2]) override { size[0] = size[1] = 0; }
  const uint8_t* GetRow(uint8_t* buffer, int y, const PixelFormat* format) override;
  const uint8_t* GetRowSpan(uint8_t* buffer, const Rect* rect, const PixelFormat* format) override;
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override;

  int Open(int mode, int share) override;
  int Close() override;
  int ReadHeader(int* width, int* height, double* aspect, PixelFormat* format) override;
  int WriteHeader(int width, int height, double aspect, const PixelFormat* format, int option,
                  int resolution) override;
  int WriteFileHeader() override;
  // Stored rows are read and written in file order, from the last of the
  // call to the first.
  int ReadRows(int first, int count, uint8_t* buffer, const PixelFormat* format) override;
  int WriteRows(int first, int count, const uint8_t* rows, const PixelFormat* format) override;
  int NextRowIndex() override;
  int Reserved1(int) override { return codec_error::kNotSupported; }
  int Reserved2(int) override { return codec_error::kNotSupported; }

  using ImageBase::BeginFrame;
  // Starts a further frame of the given rectangle; delay 0 takes frameDelay.
  int BeginFrame(int delay, int left, int top, int width, int height);

  // Writes the next frames interlaced (or not) and starts the interlace
  // row order again.
  void SetInterlaced(bool on);

  // Writing settings, read when the blocks are written.
  int useGif89a = 0;
  int transparent = 0;
  uint8_t transparentColour[4] = {};  // blue, green, red, flag
  int loop = 0;
  int frameDelay = 10;
  int firstFrameDelay = 0;
  int loopCount = 0;

 private:
  int EnsureHeader();
  int ReadColourTable(int packed);
  void InstallCoder(int rows);
  int ReadStoredRow(int row, uint8_t* destination, const PixelFormat* format);
  void AdvanceInterlace();

  uint16_t screenWidth_ = 0;
  uint16_t screenHeight_ = 0;
  uint8_t screenPacked_ = 0;
  int valid_ = 0;
  int headerRead_ = 0;
  PaletteRef palette_;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  int mode_ = 0;
  int64_t dataPosition_ = 0;
  int currentRow_ = 0;
  int64_t imageDataStart_ = 0;
  int interlacePass_ = 0;
  int nextInterlacedRow_ = 0;
  std::vector<uint8_t> raw_;
};
