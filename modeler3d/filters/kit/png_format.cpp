// PNG pictures of the kit's filters, over libpng. Pictures without
// interlacing are decoded and encoded a band of rows at a time.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "kit_raster.h"

// Decodes PNG into rows of 8-bit palette indices, RGB or RGBA, and encodes index or RGB rows.
// KitReadPicture sets libpng's conversions before it reads a pixel, then passes bands of rows to
// the sink, or fills the raster if there is no sink or the picture is interlaced. Writing goes
// through PngWriter: Open puts out the header, Row takes rows from the top down, and Finish ends
// the stream. libpng reports errors by a jump, so the reader and those three methods each set
// their own return point.
const char* const kKitOptionFile = "";
const bool kKitCellsBlueFirst = true;

namespace {

// The most a deflate stream expands: 1032 bytes out for each byte in.
constexpr int64_t kMostInflation = 1032;

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

class PngWriter final : public KitRowWriter {
 public:
  // The body runs before the members are destroyed, so file_ is still open here. libpng accepts
  // null pointers in this call, so a writer whose Open failed halfway is freed the same way.
  ~PngWriter() override { png_destroy_write_struct(&png_, &info_); }
  bool Open(const std::string& hostPath, const KitRaster& header, const KitOptions& options) {
    file_.reset(std::fopen(hostPath.c_str(), "wb"));
    png_ = file_ ? png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr) : nullptr;
    info_ = png_ ? png_create_info_struct(png_) : nullptr;
    // Each step above passes a null on to the next, so this one test covers a failed open and
    // either failed structure.
    if (!info_) return false;
    if (setjmp(png_jmpbuf(png_))) return false;
    png_init_io(png_, file_.get());
    const bool paletted = header.bits == 8;
    png_set_IHDR(png_, info_, static_cast<png_uint_32>(header.width), static_cast<png_uint_32>(header.height), 8,
                 paletted ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 options.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (paletted) {
      for (const auto& c : header.palette) colours_.push_back({c[0], c[1], c[2]});
      if (colours_.empty()) colours_.push_back({0, 0, 0});
      png_set_PLTE(png_, info_, colours_.data(), static_cast<int>(std::min<size_t>(colours_.size(), 256)));
      // A paletted picture's transparent colour is the first entry of that
      // colour, clear in the alpha table; the entries before it stay opaque.
      if (options.transparent) {
        const auto& key = options.transparentColour;
        for (size_t i = 0; i < colours_.size() && i < 256; ++i) {
          if (colours_[i].red != key[0] || colours_[i].green != key[1] || colours_[i].blue != key[2]) continue;
          // If the colour is first found at entry 2, the table is 255, 255, 0. PNG takes entries
          // past the table's end as opaque, so it can stop there.
          alphas_.assign(i + 1, 255);
          alphas_[i] = 0;
          png_set_tRNS(png_, info_, alphas_.data(), static_cast<int>(alphas_.size()), nullptr);
          break;
        }
      }
    }
    if (options.transparent && !paletted) {
      png_color_16 colour{};
      colour.red = options.transparentColour[0];
      colour.green = options.transparentColour[1];
      colour.blue = options.transparentColour[2];
      png_set_tRNS(png_, info_, nullptr, 0, &colour);
    }
    png_write_info(png_, info_);
    // Interlaced pictures are written in passes, so their rows are kept.
    if (options.interlace) kept_.resize(static_cast<size_t>(header.Stride() * header.height));
    stride_ = header.Stride();
    height_ = header.height;
    return true;
  }
  int Row(const uint8_t* row) override {
    // kept_ has bytes only for an interlaced picture, whose rows wait here for Finish. Otherwise
    // the row goes straight to libpng.
    if (!kept_.empty()) {
      if (rows_ >= height_) return kit_result::kBadFile;
      std::copy_n(row, stride_, kept_.begin() + stride_ * rows_++);
      return kit_result::kOk;
    }
    if (setjmp(png_jmpbuf(png_))) return kit_result::kBadFile;
    png_write_row(png_, row);
    ++rows_;
    return kit_result::kOk;
  }
  int Finish() override {
    if (setjmp(png_jmpbuf(png_))) return kit_result::kBadFile;
    if (!kept_.empty()) {
      std::vector<png_bytep> rows;
      // png_write_image goes over the picture once for each interlace pass, so it needs a pointer
      // to each row.
      for (int y = 0; y < height_; ++y) rows.push_back(kept_.data() + stride_ * y);
      png_write_image(png_, rows.data());
    }
    png_write_end(png_, nullptr);
    // Buffered bytes can still fail to reach the disk. The flush brings that to the caller, while
    // FileCloser drops the result of fclose.
    return std::fflush(file_.get()) == 0 ? kit_result::kOk : kit_result::kCannotOpen;
  }

 private:
  File file_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  std::vector<png_color> colours_;
  std::vector<png_byte> alphas_;
  std::vector<uint8_t> kept_;
  int64_t stride_ = 0;
  int height_ = 0;
  int rows_ = 0;
};

}  // namespace

int KitReadPicture(const std::string& hostPath, KitRaster& raster, KitBandSink* sink) {
  File file(std::fopen(hostPath.c_str(), "rb"));
  if (!file) return kit_result::kCannotOpen;
  std::error_code error;
  const auto fileBytes = static_cast<int64_t>(std::filesystem::file_size(hostPath, error));
  if (error) return kit_result::kCannotOpen;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return kit_result::kOutOfMemory;
  }
  // These stand before setjmp, so a jump back finds them alive and the error return frees their
  // memory.
  std::vector<png_bytep> rows;
  std::vector<uint8_t> band;
  volatile int result = kit_result::kOk;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return kit_result::kBadFile;
  }
  png_init_io(png, file.get());
  png_set_user_limits(png, 65535, 65535);
  // Only the header, palette, transparency and pixels are read: the other
  // chunks are passed over unread, so no length of theirs is allocated.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  const int type = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
  // An index has no room for alpha, so a palette with transparency is expanded to four channels
  // and the picture gets 32 bits a pixel instead of 8.
  const bool paletted = type == PNG_COLOR_TYPE_PALETTE && !png_get_valid(png, info, PNG_INFO_tRNS);
  if (paletted) {
    if (depth < 8) png_set_packing(png);
  } else {
    // Grey becomes three equal channels and a tRNS chunk becomes alpha, so this branch yields 3 or
    // 4 channels.
    png_set_expand(png);
    png_set_gray_to_rgb(png);
  }
  png_set_strip_16(png);
  png_set_interlace_handling(png);
  // Channels and row size describe the converted rows only after this call.
  png_read_update_info(png, info);
  const int channels = png_get_channels(png, info);
  // Rows the file's compressed bytes cannot hold are refused before any is read.
  const int64_t rowBytes = static_cast<int64_t>(png_get_rowbytes(png, info)) + 1;
  if ((channels != 1 && channels != 3 && channels != 4) || width == 0 || height == 0 || width > 65535 ||
      height > 65535 || int64_t{width} * height > kKitMaxPixels || rowBytes * height > fileBytes * kMostInflation) {
    png_destroy_read_struct(&png, &info, nullptr);
    return kit_result::kBadFile;
  }
  KitRaster header;
  header.width = static_cast<int>(width);
  header.height = static_cast<int>(height);
  header.bits = paletted ? 8 : channels * 8;
  if (paletted) {
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    for (int i = 0; i < count; ++i) header.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
  }
  // Interlaced rows are complete only after the last pass, so such a picture goes to the raster
  // even when a sink is given.
  if (sink && !interlaced) {
    result = sink->Begin(header);
    band.resize(static_cast<size_t>(header.Stride() * kKitBandRows));
    for (int top = 0; result == kit_result::kOk && top < header.height; top += kKitBandRows) {
      // The last band may be short: with bands of 64 rows, a picture of 150 would come as 64, 64
      // and 22.
      const int count = std::min(kKitBandRows, header.height - top);
      for (int i = 0; i < count; ++i) png_read_row(png, band.data() + header.Stride() * i, nullptr);
      result = sink->Rows(top, count, band.data());
    }
  } else {
    raster.palette = header.palette;
    raster.Allocate(header.width, header.height, header.bits);
    for (png_uint_32 y = 0; y < height; ++y) rows.push_back(raster.Row(static_cast<int>(y)));
    png_read_image(png, rows.data());
  }
  // If the sink stopped the reading, rows are still unread and the end is not asked for. An error
  // in the tail of the file takes the setjmp branch.
  if (result == kit_result::kOk) png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return result;
}

std::unique_ptr<KitRowWriter> KitOpenRowWriter(const std::string& hostPath, const KitRaster& header,
                                               const KitOptions& options) {
  auto writer = std::make_unique<PngWriter>();
  return writer->Open(hostPath, header, options) ? std::move(writer) : nullptr;
}

int KitWritePicture(const std::string& hostPath, const KitRaster& raster, const KitOptions& options) {
  return KitWriteRows(KitOpenRowWriter(hostPath, raster, options), raster);
}
