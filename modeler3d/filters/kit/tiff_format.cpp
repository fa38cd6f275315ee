// TIFF pictures of the kit's filters, over libtiff: every layout libtiff
// reads (strips, tiles, any compression it has) comes in as RGB or RGBA,
// plain RGB strips a band of rows at a time; pictures go out row by row as
// RGB or paletted strips, LZW-compressed when asked.
#include <tiffio.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "kit_raster.h"

const char* const kKitOptionFile = "ebtif2.ini";
const bool kKitCellsBlueFirst = true;

namespace {

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using Tiff = std::unique_ptr<TIFF, TiffCloser>;

void Quiet(const char*, const char*, va_list) {}


class TiffWriter final : public KitRowWriter {
 public:
  bool Open(const std::string& hostPath, const KitRaster& header, const KitOptions& options) {
    TIFFSetErrorHandler(Quiet);
    tiff_.reset(TIFFOpen(hostPath.c_str(), "w"));
    if (!tiff_) return false;
    TIFF* t = tiff_.get();
    const bool paletted = header.bits == 8;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(header.width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(header.height));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, paletted ? 1 : 3);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, paletted ? PHOTOMETRIC_PALETTE : PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_COMPRESSION, options.compression ? COMPRESSION_LZW : COMPRESSION_NONE);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    if (paletted) {
      std::vector<uint16_t> map(3 * 256, 0);
      for (size_t i = 0; i < header.palette.size() && i < 256; ++i)
        for (int c = 0; c < 3; ++c) map[c * 256 + i] = static_cast<uint16_t>(header.palette[i][c] * 257);
      TIFFSetField(t, TIFFTAG_COLORMAP, map.data(), map.data() + 256, map.data() + 512);
    }
    scratch_.resize(static_cast<size_t>(header.Stride()));
    return true;
  }
  // libtiff may change the row it is given, so it gets a copy.
  int Row(const uint8_t* row) override {
    std::copy(row, row + scratch_.size(), scratch_.begin());
    return TIFFWriteScanline(tiff_.get(), scratch_.data(), row_++, 0) < 0 ? kit_result::kBadFile : kit_result::kOk;
  }
  int Finish() override {
    const bool flushed = TIFFFlush(tiff_.get()) == 1;
    tiff_.reset();
    return flushed ? kit_result::kOk : kit_result::kBadFile;
  }

 private:
  Tiff tiff_;
  std::vector<uint8_t> scratch_;
  uint32_t row_ = 0;
};

}  // namespace

int KitReadPicture(const std::string& hostPath, KitRaster& raster, KitBandSink* sink) {
  TIFFSetErrorHandler(Quiet);
  TIFFSetWarningHandler(Quiet);
  Tiff tiff(TIFFOpen(hostPath.c_str(), "r"));
  if (!tiff) return kit_result::kCannotOpen;
  uint32_t width = 0, height = 0;
  uint16_t extra = 0;
  uint16_t* kinds = nullptr;
  TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_EXTRASAMPLES, &extra, &kinds);
  if (width == 0 || height == 0 || width > 65535 || height > 65535) return kit_result::kBadFile;
  // Plain 8-bit RGB strips are read as they are; every other layout through
  // libtiff's RGBA reader.
  uint16_t bits = 0, samples = 0, photometric = 0, planar = 0;
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric);
  if (bits == 8 && samples == 3 && extra == 0 && photometric == PHOTOMETRIC_RGB && planar == PLANARCONFIG_CONTIG &&
      !TIFFIsTiled(tiff.get()) && TIFFScanlineSize(tiff.get()) == static_cast<tmsize_t>(width) * 3) {
    KitRaster header;
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    if (!sink) {
      if (!raster.Allocate(header.width, header.height, 24)) return kit_result::kBadFile;
      for (uint32_t y = 0; y < height; ++y)
        if (TIFFReadScanline(tiff.get(), raster.Row(static_cast<int>(y)), y, 0) < 0) return kit_result::kBadFile;
      return kit_result::kOk;
    }
    int result = sink->Begin(header);
    std::vector<uint8_t> band(static_cast<size_t>(header.Stride() * kKitBandRows));
    for (int top = 0; result == kit_result::kOk && top < header.height; top += kKitBandRows) {
      const int count = std::min(kKitBandRows, header.height - top);
      for (int i = 0; i < count; ++i)
        if (TIFFReadScanline(tiff.get(), band.data() + header.Stride() * i, static_cast<uint32_t>(top + i), 0) < 0)
          return kit_result::kBadFile;
      result = sink->Rows(top, count, band.data());
    }
    return result;
  }
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, pixels.data(), ORIENTATION_TOPLEFT, 0))
    return kit_result::kBadFile;
  const bool alpha = extra > 0;
  if (!raster.Allocate(static_cast<int>(width), static_cast<int>(height), alpha ? 32 : 24)) return kit_result::kBadFile;
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* out = raster.Row(static_cast<int>(y));
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
      *out++ = static_cast<uint8_t>(TIFFGetR(p));
      *out++ = static_cast<uint8_t>(TIFFGetG(p));
      *out++ = static_cast<uint8_t>(TIFFGetB(p));
      if (alpha) *out++ = static_cast<uint8_t>(TIFFGetA(p));
    }
  }
  return kit_result::kOk;
}

std::unique_ptr<KitRowWriter> KitOpenRowWriter(const std::string& hostPath, const KitRaster& header,
                                               const KitOptions& options) {
  auto writer = std::make_unique<TiffWriter>();
  return writer->Open(hostPath, header, options) ? std::move(writer) : nullptr;
}

int KitWritePicture(const std::string& hostPath, const KitRaster& raster, const KitOptions& options) {
  return KitWriteRows(KitOpenRowWriter(hostPath, raster, options), raster);
}
