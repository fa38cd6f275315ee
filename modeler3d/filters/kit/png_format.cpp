// PNG pictures of the kit's filters, over libpng.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include "kit_raster.h"

const char* const kKitOptionFile = "";
const bool kKitCellsBlueFirst = true;

namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

int KitReadPicture(const std::string& hostPath, KitRaster& raster) {
  File file(std::fopen(hostPath.c_str(), "rb"));
  if (!file) return kit_result::kCannotOpen;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return kit_result::kOutOfMemory;
  }
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return kit_result::kBadFile;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  const int type = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  const bool paletted = type == PNG_COLOR_TYPE_PALETTE && !png_get_valid(png, info, PNG_INFO_tRNS);
  if (paletted) {
    if (depth < 8) png_set_packing(png);
  } else {
    png_set_expand(png);
    png_set_gray_to_rgb(png);
  }
  png_set_strip_16(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const int channels = png_get_channels(png, info);
  if (!raster.Allocate(static_cast<int>(width), static_cast<int>(height), paletted ? 8 : channels * 8) ||
      (channels != 1 && channels != 3 && channels != 4)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return kit_result::kBadFile;
  }
  if (paletted) {
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    for (int i = 0; i < count; ++i) raster.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
  }
  for (png_uint_32 y = 0; y < height; ++y) rows.push_back(raster.Row(static_cast<int>(y)));
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return kit_result::kOk;
}

int KitWritePicture(const std::string& hostPath, const KitRaster& raster, const KitOptions& options) {
  File file(std::fopen(hostPath.c_str(), "wb"));
  if (!file) return kit_result::kCannotOpen;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return kit_result::kOutOfMemory;
  }
  std::vector<png_color> colours;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return kit_result::kBadFile;
  }
  png_init_io(png, file.get());
  const bool paletted = raster.bits == 8;
  png_set_IHDR(png, info, static_cast<png_uint_32>(raster.width), static_cast<png_uint_32>(raster.height), 8,
               paletted ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
               options.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (paletted) {
    for (const auto& c : raster.palette) colours.push_back({c[0], c[1], c[2]});
    if (colours.empty()) colours.push_back({0, 0, 0});
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  }
  if (options.transparent && !paletted) {
    png_color_16 colour{};
    colour.red = options.transparentColour[0];
    colour.green = options.transparentColour[1];
    colour.blue = options.transparentColour[2];
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  for (int y = 0; y < raster.height; ++y) rows.push_back(const_cast<png_bytep>(raster.Row(y)));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(file.get()) == 0 ? kit_result::kOk : kit_result::kCannotOpen;
}
