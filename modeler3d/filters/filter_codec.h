// The picture codec of the formats handed to the filter libraries: reading
// runs the raster import once and passes every request to the image it
// made; writing creates the exporter for the source pixel layout and lets
// it drive the export filter. Also the base of the cell-array images.
#pragma once

#include <cstdint>
#include <memory>

#include "filters/filter_host.h"
#include "filters/raster_buffer.h"
#include "images/palette.h"
#include "images/picture_codec.h"

// What an export run calls inside the loaded filter: the CGI output.
using FilterExportFunction = int32_t (*)(filter_abi::FilterCallBlock* call, const char* outputPath, HMODULE support);

class FilterCodec : public PictureCodec {
 public:
  static constexpr int kFilterCodecFlag = 256;
  static constexpr int kInterlacedFlag = 128;

  explicit FilterCodec(const char* name);
  FilterCodec(const char* name, int format);
  FilterCodec();
  ~FilterCodec() override;

  void GetSize(int size[2]) override;
  int Open(int mode, int share) override;
  int Close() override;
  int ReadHeader(int* width, int* height, double* aspect, PixelFormat* format) override { return GetImageInfo(width, height, aspect, format); }
  int WriteHeader(int width, int height, double aspect, const PixelFormat* format, int flag, int resolution) override;
  int WriteFileHeader() override;
  int ReadRows(int first, int count, uint8_t* buffer, const PixelFormat* format) override;
  int WriteImage(ImageBase* image, const PixelFormat* format) override;
  int WriteRows(int first, int count, const uint8_t* rows, const PixelFormat* format) override;
  int Reserved1(int value) override;
  int Reserved2(int value) override;

  virtual int GetImageInfo(int* width, int* height, double* aspect, PixelFormat* format);
  virtual int SourceFormat();
  virtual const uint8_t* ConvertRow(uint8_t* destination, const uint8_t* source, int count, const PixelFormat* format,
                                    int row);
  virtual void Release();
  virtual int ReadRow(int row, int count, uint8_t* destination, const PixelFormat* format);
  virtual int32_t ExportBody(filter_abi::FilterCallBlock* call, const char* outputPath, HMODULE support);
  virtual int32_t RunFilter(HWND owner, HINSTANCE instance, const char* filterPath, const char* outputPath,
                            FilterExportFunction exportFunction);
  virtual void SendSetupEscapes(const FilterSession& session);
  virtual void WriteOptionFile();
  // Turns a filter result into a message and a codec result (writing).
  virtual int ReportFilterError(int32_t result);

  // Options of the formats; each goes down to the codec without an inner one.
  void SetGifInterlace(int on);
  void SetGifOption(int on, IntPair colour);
  void SetPngInterlace(int on) { SetGifInterlace(on); }
  void SetPngOption(int on, IntPair colour) { SetGifOption(on, colour); }
  void SetJpegQuality(int quality);
  void SetJpegProgressive(int on);
  void SetBmpCompression(int on) { SetCompression(on); }
  void SetTiffCompression(int on) { SetCompression(on); }
  void SetTgaCompression(int on) { SetCompression(on); }

  void SetColourTable(PaletteRef palette);
  const PaletteRef& ColourTable() const { return palette_; }
  void SetRaster(std::unique_ptr<RasterBuffer> raster) { raster_ = std::move(raster); }
  RasterBuffer* GetRaster() const { return raster_.get(); }
  void SetOrientation(int32_t flag) { orientation_ = flag; }
  int32_t GetOrientation() const { return orientation_; }

 protected:
  FilterCodec* Leaf();
  void SetCompression(int on);

  PaletteRef palette_;
  std::unique_ptr<RasterBuffer> raster_;
  int32_t orientation_ = 0;
  std::unique_ptr<FilterCodec> inner_;
  int32_t format_ = 0;
  int32_t reserved_ = 0;
  int32_t transparency_ = 0;
  IntPair transparentColour_;
  int32_t transparencyGiven_ = 0;
  int32_t interlace_ = 0;
  int32_t quality_ = 100;
  int32_t width_ = 0;
  int32_t height_ = 0;
  IntPair reservedPair_;
  double aspect_ = 0.0;
  PackedPixelFormat writeFormat_;
  int32_t writeFlag_ = 0;
  int32_t dpi_ = 72;
  int32_t compression_ = 1;
};

// The raster import of a picture file: 0 with the image, or the filter's
// result and no image.
int32_t RunRasterImport(int format, const char* path, std::unique_ptr<FilterCodec>* image);
// The codec result of a filter result, with the message shown for it on the
// active view; reading shows none for a general failure.
int FilterResultToCodec(int32_t result, bool writing);
