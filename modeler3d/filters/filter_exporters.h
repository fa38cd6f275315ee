// The exporters that play a picture to an export filter through the GDI
// support library: one per source pixel layout, differing in the option
// file they write, the setup escapes they send and how a row becomes cells.
#pragma once

#include <memory>

#include "filters/filter_codec.h"

class FilterExporter : public FilterCodec {
 public:
  FilterExporter(const char* name, int format) : FilterCodec(name, format) {}

  int WriteImage(ImageBase* image, const PixelFormat* format) override;
  int32_t ExportBody(filter_abi::FilterCallBlock* call, const char* outputPath, HMODULE support) override;
  // An exporter never has an inner codec: the forwarding operations answer 0.
  int ReadRow(int, int, uint8_t*, const PixelFormat*) override { return 0; }

 protected:
  // Indices with a colour table (the paletted exporter), else direct colour.
  virtual bool Indexed() const { return false; }
  // Fills the cells of row r.
  virtual void FillRow(uint8_t* cells, int row) = 0;
  // The background sent before the cell array (direct exporters).
  virtual bool SendsTransparentBackground() const { return true; }
  virtual int64_t RowBufferBytes() const;
  // The transparency switch the cell array begins with.
  virtual int32_t CellTransparency() const { return transparency_; }
  // The option file's keys and values; nothing for other formats.
  void WriteOption(const char* key, const char* value) const;
  const char* Switch(const char* on, const char* off) const { return compression_ ? on : off; }
  void SendTransparency(const FilterSession& session) const;
  void SendInterlace(const FilterSession& session) const;
  void SendColourFormat(const FilterSession& session, int32_t value) const;
  // Four bytes per pixel of the image's row r in the given format.
  const uint8_t* SourceRow(int row, const PixelFormat& format);
  // The row format when it has four bytes a pixel, else 24-bit in memory.
  PixelFormat DirectFormat() const {
    return rowFormat_.BytesPerPixel() == 4 ? rowFormat_ : PixelFormat(pixel_code::kRgb24);
  }

  ImageBase* image_ = nullptr;
  PixelFormat rowFormat_;
  std::unique_ptr<uint8_t[]> source_;
};

// The name of the mutex an export holds over an option file is this prefix
// and the file's name.
inline constexpr const char* kOptionFileMutexPrefix = "Export filter options ";

// The exporter for the pixel format code of the picture (4, 33, 17, 68, 66);
// NULL for any other.
std::unique_ptr<FilterCodec> CreateFilterExporter(int pixelCode, const char* name, int format);
