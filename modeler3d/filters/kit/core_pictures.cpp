// Pictures read and written through the 3D program's own codecs and run
// coders, for the kit's TGA, PCX and BMP filters.
#include <cstring>

#include "images/image_buffer.h"
#include "images/palette.h"
#include "images/picture_file.h"
#include "core_pictures.h"

namespace {
// Moves pictures between a KitRaster and the program's ImageBuffer, whose codec is chosen by the
// picture type and a file name with backslashes. Reading loads the file, then asks for each row as
// 32-bit pixels and packs it into a 24-bit raster. Writing fills an image, attaches a codec with
// the option word and saves: an 8-bit raster goes out with its palette, any other is taken as
// three bytes per pixel.
std::string WindowsName(const std::string& hostPath) {
  std::string name = hostPath;
  for (char& c : name)
    if (c == '/') c = '\\';
  return name;
}
}  // namespace

int CoreReadPicture(int type, const std::string& hostPath, KitRaster& raster) {
  const std::string name = WindowsName(hostPath);
  ImageBuffer image(PictureFile(type, 0), name.c_str());
  if (image.Load(nullptr, 0) != 0) return kit_result::kBadFile;
  int size[2] = {0, 0};
  image.GetSize(size);
  if (!raster.Allocate(size[0], size[1], 24)) return kit_result::kBadFile;
  const PixelFormat bgra(pixel_code::kRgba32);
  std::vector<uint8_t> buffer(static_cast<size_t>(size[0]) * 4 + 4);
  for (int y = 0; y < size[1]; ++y) {
    // The pixels are taken from the returned pointer, not from the buffer; a null row fails the
    // whole read.
    const uint8_t* s = image.GetRow(buffer.data(), y, &bgra);
    if (!s) return kit_result::kBadFile;
    uint8_t* out = raster.Row(y);
    for (int x = 0; x < size[0]; ++x, s += 4, out += 3) {
      // The first and third bytes change places, and the fourth is dropped.
      out[0] = s[2];
      out[1] = s[1];
      out[2] = s[0];
    }
  }
  return kit_result::kOk;
}

int CoreWritePicture(int type, const std::string& hostPath, const KitRaster& raster, int option) {
  const std::string name = WindowsName(hostPath);
  if (raster.bits == 8) {
    // A paletted raster stays paletted in the file, with its own colours.
    PaletteRef palette = PaletteRef::Make(0);
    for (std::size_t i = 0; i < 256; ++i) {
      // A palette with fewer than 256 colours is filled up with black, so all 8-bit indices have
      // an entry.
      const std::array<uint8_t, 3> c = i < raster.palette.size() ? raster.palette[i] : std::array<uint8_t, 3>{};
      palette->entries[i].red = c[0], palette->entries[i].green = c[1], palette->entries[i].blue = c[2];
    }
    palette->colourCount = 256;
    const PixelFormat indexed(pixel_code::kIndexed8, palette.get());
    ImageBuffer image(ImageDesc{raster.width, raster.height, indexed, 1.0, 0});
    if (!image.GetData()) return kit_result::kOutOfMemory;
    // Rows are copied one by one through their addresses, so the image's row spacing need not
    // equal the width.
    for (int y = 0; y < raster.height; ++y) std::memcpy(image.GetRowAddress(y), raster.Row(y), static_cast<std::size_t>(raster.width));
    image.SetCodec(PictureFile(type, 0).CreateCodec(name.c_str()), option);
    return image.Save(&indexed) == 0 ? kit_result::kOk : kit_result::kBadFile;
  }
  ImageBuffer image(ImageDesc{raster.width, raster.height, PixelFormat(pixel_code::kRgba32), 1.0, 0});
  if (!image.GetData()) return kit_result::kOutOfMemory;
  for (int y = 0; y < raster.height; ++y) {
    uint8_t* out = image.GetRowAddress(y);
    const uint8_t* s = raster.Row(y);
    for (int x = 0; x < raster.width; ++x, out += 4) {
      out[0] = s[3 * x + 2], out[1] = s[3 * x + 1], out[2] = s[3 * x];
      // Marks each pixel opaque in the 32-bit image; the file itself is saved in the 24-bit format
      // below.
      out[3] = 255;
    }
  }
  image.SetCodec(PictureFile(type, 0).CreateCodec(name.c_str()), option);
  const PackedPixelFormat packed(pixel_code::kRgb24);
  return image.Save(&packed) == 0 ? kit_result::kOk : kit_result::kBadFile;
}
