// JPEG pictures of the kit's filters, over libjpeg: any JPEG comes in as
// RGB; pictures go out at the option file's "Quality", progressive when
// its "Operation" is 246.
#include <algorithm>
#include <cstdio>
#include <csetjmp>
#include <memory>
#include <vector>

#include <jpeglib.h>

#include "kit_raster.h"

const char* const kKitOptionFile = "ebjpg2.ini";
const bool kKitCellsBlueFirst = false;

namespace {

// The manager must stay the first member: libjpeg keeps a pointer to it in info->err, and Fail
// casts that pointer back to the whole struct to find the jump buffer.
struct ErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg requires error_exit never to return, and its default one ends the process. The jump
// lands in the caller's setjmp instead, which then answers 1.
void Fail(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1); }
// Warnings and traces are dropped, so damage that libjpeg can recover from still counts as a
// picture read.
void Silent(j_common_ptr, int) {}

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

int KitReadPicture(const std::string& hostPath, KitRaster& raster, KitBandSink* sink) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(hostPath.c_str(), "rb"));
  if (!file) return kit_result::kCannotOpen;
  // Made before the jump point, so that a jump out of libjpeg leaves them
  // to their destructors.
  KitRaster header;
  std::vector<uint8_t> band;
  jpeg_decompress_struct info{};
  ErrorJump error{};
  // Set before the create call, which may itself fail through this manager. The defaults are
  // filled in first, as they would overwrite the two handlers below.
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = Fail;
  error.manager.emit_message = Silent;
  // Reached again with 1 after any libjpeg error. As info starts zeroed, destroying it works even
  // if creating it had failed early.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return kit_result::kBadFile;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file.get());
  jpeg_read_header(&info, TRUE);
  // Checked before decompressing starts: a progressive picture's whole
  // coefficient arrays are allocated then.
  if (int64_t{info.image_width} * info.image_height > kKitMaxPixels) {
    // 8192 by 8192 is exactly 1 << 26 pixels and passes; one more row ends here.
    jpeg_destroy_decompress(&info);
    return kit_result::kBadFile;
  }
  // Must stand between reading the header, which picks a default output space, and starting. Grey
  // pictures are widened to three bytes a pixel as well.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3 || info.output_width > 65535 || info.output_height > 65535) {
    jpeg_destroy_decompress(&info);
    return kit_result::kBadFile;
  }
  if (sink) {
    // Decoded a band at a time: the whole picture is never held.
    header.width = static_cast<int>(info.output_width);
    header.height = static_cast<int>(info.output_height);
    int result = sink->Begin(header);
    // Stride rounds up to four bytes: 5 pixels take 15 bytes but 16 are kept, so rows are
    // addressed by stride, not by width * 3.
    band.resize(static_cast<size_t>(header.Stride() * kKitBandRows));
    // 150 rows go out as 64, 64 and 22. If Begin failed, no row is decoded and its result is
    // returned.
    for (int top = 0; result == kit_result::kOk && top < header.height; top += kKitBandRows) {
      const int count = std::min(kKitBandRows, header.height - top);
      for (int i = 0; i < count; ++i) {
        JSAMPROW row = band.data() + header.Stride() * i;
        jpeg_read_scanlines(&info, &row, 1);
      }
      result = sink->Rows(top, count, band.data());
    }
    // Finishing before all rows are read is an error in libjpeg; the jump would replace the sink's
    // own result with kBadFile.
    if (result == kit_result::kOk) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return result;
  }
  if (!raster.Allocate(static_cast<int>(info.output_width), static_cast<int>(info.output_height), 24)) {
    jpeg_destroy_decompress(&info);
    return kit_result::kBadFile;
  }
  // jpeg_read_scanlines advances output_scanline, so it is both the loop counter and the next
  // row's index.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = raster.Row(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return kit_result::kOk;
}

int KitWritePicture(const std::string& hostPath, const KitRaster& raster, const KitOptions& options) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(hostPath.c_str(), "wb"));
  if (!file) return kit_result::kCannotOpen;
  jpeg_compress_struct info{};
  ErrorJump error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = Fail;
  std::vector<uint8_t> rgb(static_cast<size_t>(raster.width) * 3);
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    return kit_result::kBadFile;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file.get());
  info.image_width = static_cast<JDIMENSION>(raster.width);
  info.image_height = static_cast<JDIMENSION>(raster.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Needs in_color_space, and resets quality, sampling and scan settings, so those are all set
  // after it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, options.quality, TRUE);
  // High qualities keep the colour at full resolution.
  if (options.quality >= 90) info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
  if (options.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  for (int y = 0; y < raster.height; ++y) {
    const uint8_t* row = raster.Row(y);
    for (int x = 0; x < raster.width; ++x) {
      const uint8_t* p = raster.bits == 8 ? raster.palette.at(row[x]).data() : row + 3 * x;
      std::copy(p, p + 3, rgb.begin() + 3 * x);
    }
    JSAMPROW line = rgb.data();
    jpeg_write_scanlines(&info, &line, 1);
  }
  // Writes out what is still buffered, including the remaining passes of a progressive picture;
  // errors here still reach the jump point.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return kit_result::kOk;
}

// Null makes the export side collect the whole raster and call KitWritePicture when the picture
// ends.
std::unique_ptr<KitRowWriter> KitOpenRowWriter(const std::string&, const KitRaster&, const KitOptions&) {
  return nullptr;
}
