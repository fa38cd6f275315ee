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
    return true;
  }
  // libtiff changes the rows it is given only to swap 16-bit samples or to
  // difference them for a predictor; these 8-bit strips have neither, so
  // the row goes to it as it is.
  int Row(const uint8_t* row) override {
    return TIFFWriteScanline(tiff_.get(), const_cast<uint8_t*>(row), row_++, 0) < 0 ? kit_result::kBadFile : kit_result::kOk;
  }
  int Finish() override {
    const bool flushed = TIFFFlush(tiff_.get()) == 1;
    tiff_.reset();
    return flushed ? kit_result::kOk : kit_result::kBadFile;
  }

 private:
  Tiff tiff_;
  uint32_t row_ = 0;
};


// Every layout other than plain RGB strips, through libtiff's RGBA reader one
// strip (or row of tiles) at a time, so no more than one block of the
// picture is held besides what the sink or the raster keeps.
int ReadRgbaBlocks(TIFF* tiff, bool alpha, KitRaster& raster, KitBandSink* sink) {
  char message[1024];
  if (!TIFFRGBAImageOK(tiff, message)) return kit_result::kBadFile;
  TIFFRGBAImage image{};
  if (!TIFFRGBAImageBegin(&image, tiff, 0, message)) return kit_result::kBadFile;
  const std::unique_ptr<TIFFRGBAImage, decltype(&TIFFRGBAImageEnd)> ended(&image, TIFFRGBAImageEnd);
  image.req_orientation = ORIENTATION_TOPLEFT;
  const int width = static_cast<int>(image.width);
  const int height = static_cast<int>(image.height);
  uint32_t blockRows = 0;
  if (TIFFIsTiled(tiff))
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &blockRows);
  else
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &blockRows);
  const int block = static_cast<int>(std::clamp<uint32_t>(blockRows, 1, image.height));
  // Pictures stored bottom first come out of each block top first, so the
  // blocks are read from the file's end to keep the bands in row order.
  const bool bottomFirst = image.orientation == ORIENTATION_BOTLEFT || image.orientation == ORIENTATION_BOTRIGHT ||
                           image.orientation == ORIENTATION_LEFTBOT || image.orientation == ORIENTATION_RIGHTBOT;
  KitRaster header;
  header.width = width;
  header.height = height;
  header.bits = alpha ? 32 : 24;
  if (sink) {
    if (const int result = sink->Begin(header)) return result;
  } else if (!raster.Allocate(width, height, header.bits)) {
    return kit_result::kBadFile;
  }
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * block);
  std::vector<uint8_t> band(sink ? static_cast<size_t>(header.Stride() * block) : 0);
  const int blocks = (height + block - 1) / block;
  for (int b = 0; b < blocks; ++b) {
    const int fileTop = (bottomFirst ? blocks - 1 - b : b) * block;
    const int count = std::min(block, height - fileTop);
    image.row_offset = fileTop;
    image.col_offset = 0;
    if (!TIFFRGBAImageGet(&image, pixels.data(), image.width, static_cast<uint32_t>(count))) return kit_result::kBadFile;
    const int top = bottomFirst ? height - fileTop - count : fileTop;
    for (int y = 0; y < count; ++y) {
      uint8_t* out = sink ? band.data() + header.Stride() * y : raster.Row(top + y);
      const uint32_t* in = pixels.data() + static_cast<size_t>(y) * width;
      for (int x = 0; x < width; ++x) {
        *out++ = static_cast<uint8_t>(TIFFGetR(in[x]));
        *out++ = static_cast<uint8_t>(TIFFGetG(in[x]));
        *out++ = static_cast<uint8_t>(TIFFGetB(in[x]));
        if (alpha) *out++ = static_cast<uint8_t>(TIFFGetA(in[x]));
      }
    }
    if (sink)
      for (int at = 0; at < count; at += kKitBandRows)
        if (const int result = sink->Rows(top + at, std::min(kKitBandRows, count - at), band.data() + header.Stride() * at))
          return result;
  }
  return kit_result::kOk;
}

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
  // Refused before any row is read: libtiff's readers size their buffers
  // from what the file declares.
  if (int64_t{width} * height > kKitMaxPixels) return kit_result::kBadFile;
  // Plain 8-bit RGB strips stored top first are read as they are; every
  // other layout through libtiff's RGBA reader.
  uint16_t bits = 0, samples = 0, photometric = 0, planar = 0, orientation = 0;
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &orientation);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric);
  if (bits == 8 && samples == 3 && extra == 0 && photometric == PHOTOMETRIC_RGB && planar == PLANARCONFIG_CONTIG &&
      orientation == ORIENTATION_TOPLEFT && !TIFFIsTiled(tiff.get()) && TIFFScanlineSize(tiff.get()) == static_cast<tmsize_t>(width) * 3) {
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
  return ReadRgbaBlocks(tiff.get(), extra > 0, raster, sink);
}

std::unique_ptr<KitRowWriter> KitOpenRowWriter(const std::string& hostPath, const KitRaster& header,
                                               const KitOptions& options) {
  auto writer = std::make_unique<TiffWriter>();
  return writer->Open(hostPath, header, options) ? std::move(writer) : nullptr;
}

int KitWritePicture(const std::string& hostPath, const KitRaster& raster, const KitOptions& options) {
  return KitWriteRows(KitOpenRowWriter(hostPath, raster, options), raster);
}
