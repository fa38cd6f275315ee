// GIF pictures of the kit's filters, over giflib: the first image of a file
// comes in as indices with its colour table; pictures
// go out with their own colours when there are at most 256, else with a
// quantised table, interlaced when asked.
#include <gif_lib.h>

#include <algorithm>
#include <map>
#include <vector>

#include "kit_raster.h"

// Reads and writes GIF files between giflib and a KitRaster. Reading decodes the whole file, then
// copies the first image's indices and colours into an 8-bit raster. Writing first builds one
// index per pixel and a colour table, either from the raster's palette, from the distinct colours
// it meets, or by quantising. Only then is the file opened, since the table goes out ahead of the
// rows.
const char* const kKitOptionFile = "";
const bool kKitCellsBlueFirst = false;

int KitReadPicture(const std::string& hostPath, KitRaster& raster, KitBandSink*) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(hostPath.c_str(), &error);
  if (!gif) return kit_result::kCannotOpen;
  // Failures below leave this value in place and still reach the single close at the end.
  int result = kit_result::kBadFile;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
    const SavedImage& image = gif->SavedImages[0];
    const GifImageDesc& desc = image.ImageDesc;
    // The image's own colour table takes precedence over the one for the whole file.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (map && desc.Width > 0 && desc.Height > 0 && image.RasterBits &&
        raster.Allocate(desc.Width, desc.Height, 8)) {
      for (int i = 0; i < 256; ++i) {
        // The palette always gets 256 entries, with black for those the file lacks.
        const GifColorType c = i < map->ColorCount ? map->Colors[i] : GifColorType{0, 0, 0};
        raster.palette.push_back({c.Red, c.Green, c.Blue});
      }
      // giflib hands interlaced images back in row order.
      for (int y = 0; y < desc.Height; ++y)
        std::copy_n(image.RasterBits + static_cast<size_t>(y) * desc.Width, desc.Width, raster.Row(y));
      result = kit_result::kOk;
    }
  }
  DGifCloseFile(gif, &error);
  return result;
}

int KitWritePicture(const std::string& hostPath, const KitRaster& raster, const KitOptions& options) {
  const size_t pixels = static_cast<size_t>(raster.width) * raster.height;
  std::vector<uint8_t> indices(pixels);
  std::vector<GifColorType> colours;
  if (raster.bits == 8) {
    for (int y = 0; y < raster.height; ++y) std::copy_n(raster.Row(y), raster.width, indices.begin() + static_cast<long>(y) * raster.width);
    for (const auto& c : raster.palette) colours.push_back({c[0], c[1], c[2]});
  } else {
    // Maps each colour, packed as 0x010203 for (1,2,3), to its index in order of first appearance.
    std::map<uint32_t, uint8_t> seen;
    for (int y = 0; y < raster.height && seen.size() <= 256; ++y)
      for (int x = 0; x < raster.width; ++x) {
        const uint8_t* p = raster.Row(y) + 3 * x;
        const uint32_t key = uint32_t{p[0]} << 16 | p[1] << 8 | p[2];
        auto found = seen.find(key);
        if (found == seen.end()) {
          // A 257th colour is entered only to push the size past 256: that ends both loops and
          // selects quantising below.
          if (seen.size() == 256) {
            seen.emplace(key, 0);
            break;
          }
          found = seen.emplace(key, static_cast<uint8_t>(seen.size())).first;
          colours.push_back({p[0], p[1], p[2]});
        }
        indices[static_cast<size_t>(y) * raster.width + x] = found->second;
      }
    if (seen.size() > 256) {
      // GifQuantizeBuffer wants each channel in its own plane. It overwrites the indices begun
      // above.
      std::vector<GifByteType> red(pixels), green(pixels), blue(pixels);
      for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x) {
          const uint8_t* p = raster.Row(y) + 3 * x;
          const size_t i = static_cast<size_t>(y) * raster.width + x;
          red[i] = p[0], green[i] = p[1], blue[i] = p[2];
        }
      colours.assign(256, {});
      // In: the most colours wanted; out: the number actually used.
      int size = 256;
      if (GifQuantizeBuffer(raster.width, raster.height, &size, red.data(), green.data(), blue.data(), indices.data(),
                            colours.data()) != GIF_OK)
        return kit_result::kBadFile;
      colours.resize(static_cast<size_t>(size));
    }
  }
  // A GIF table holds a power of two of colours: 5 colours need 3 bits, and the table is padded to
  // 8. One colour still takes 1 bit.
  int bits = 1;
  while ((1 << bits) < static_cast<int>(colours.size())) ++bits;
  colours.resize(size_t{1} << bits);
  int error = 0;
  GifFileType* gif = EGifOpenFileName(hostPath.c_str(), false, &error);
  if (!gif) return kit_result::kCannotOpen;
  ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
  bool ok = map && EGifPutScreenDesc(gif, raster.width, raster.height, bits, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, raster.width, raster.height, options.interlace != 0, nullptr) == GIF_OK;
  // giflib writes lines as they are handed over, so interlacing is a matter of the order here: ten
  // rows go out as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
  std::vector<int> order;
  if (options.interlace) {
    for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
      for (int y = start; y < raster.height; y += step) order.push_back(y);
  } else {
    for (int y = 0; y < raster.height; ++y) order.push_back(y);
  }
  for (int y : order)
    if (ok) ok = EGifPutLine(gif, indices.data() + static_cast<size_t>(y) * raster.width, raster.width) == GIF_OK;
  GifFreeMapObject(map);
  // The close must run even after a failed line, as it frees the handle; its own failure also
  // makes the result a failure.
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  return ok ? kit_result::kOk : kit_result::kBadFile;
}

// No row-by-row writing: the colour table depends on all the pixels, so pictures go through
// KitWritePicture.
std::unique_ptr<KitRowWriter> KitOpenRowWriter(const std::string&, const KitRaster&, const KitOptions&) {
  return nullptr;
}
