// TIFF pictures of the kit's filters, over libtiff: every layout libtiff
// reads (strips, tiles, any compression it has) comes in as RGB or RGBA;
// pictures go out as RGB or paletted strips, LZW-compressed when asked.
#include <tiffio.h>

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

}  // namespace

int KitReadPicture(const std::string& hostPath, KitRaster& raster) {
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

int KitWritePicture(const std::string& hostPath, const KitRaster& raster, const KitOptions& options) {
  TIFFSetErrorHandler(Quiet);
  Tiff tiff(TIFFOpen(hostPath.c_str(), "w"));
  if (!tiff) return kit_result::kCannotOpen;
  TIFF* t = tiff.get();
  const bool paletted = raster.bits == 8;
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(raster.width));
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(raster.height));
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, paletted ? 1 : 3);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, paletted ? PHOTOMETRIC_PALETTE : PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_COMPRESSION, options.compression ? COMPRESSION_LZW : COMPRESSION_NONE);
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
  if (paletted) {
    std::vector<uint16_t> map(3 * 256, 0);
    for (size_t i = 0; i < raster.palette.size() && i < 256; ++i)
      for (int c = 0; c < 3; ++c) map[c * 256 + i] = static_cast<uint16_t>(raster.palette[i][c] * 257);
    TIFFSetField(t, TIFFTAG_COLORMAP, map.data(), map.data() + 256, map.data() + 512);
  }
  std::vector<uint8_t> row(static_cast<size_t>(raster.Stride()));
  for (int y = 0; y < raster.height; ++y) {
    std::copy(raster.Row(y), raster.Row(y) + raster.Stride(), row.begin());
    if (TIFFWriteScanline(t, row.data(), static_cast<uint32_t>(y), 0) < 0) return kit_result::kBadFile;
  }
  tiff.reset();
  return kit_result::kOk;
}
