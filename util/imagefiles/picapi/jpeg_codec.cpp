// JPEG through libjpeg: read as RGB into 24-bit pictures, written as RGB at
// one of four quality levels.
#include "codecs.h"
#include "pixels.h"

#include <cstdio>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace picapi {

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  jmp_buf jump;
};

void Fail(j_common_ptr info) { longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void Silent(j_common_ptr, int) {}

struct Decoded {
  JDIMENSION width = 0;
  JDIMENSION height = 0;
  std::vector<BYTE> rows;
};

// Plain locals only between setjmp and the calls that may jump back.
bool Decode(std::span<const BYTE> data, Decoded* out, bool pixels) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = Fail;
  errors.base.emit_message = Silent;
  jpeg_create_decompress(&info);
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  out->width = info.image_width;
  out->height = info.image_height;
  if (out->width < 1 || out->height < 1 || out->width > kMaxSide || out->height > kMaxSide) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  if (pixels) {
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) longjmp(errors.jump, 1);
    const size_t stride = static_cast<size_t>(out->width) * 3;
    out->rows.resize(stride * out->height);
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = out->rows.data() + stride * info.output_scanline;
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
  }
  jpeg_destroy_decompress(&info);
  return true;
}

struct Encoded {
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
};

bool Encode(const std::vector<BYTE>* rows, LONG width, LONG height, int quality, Encoded* out) {
  jpeg_compress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = Fail;
  errors.base.emit_message = Silent;
  jpeg_create_compress(&info);
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_mem_dest(&info, &out->buffer, &out->size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const size_t stride = static_cast<size_t>(width) * 3;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<BYTE*>(rows->data()) + stride * info.next_scanline;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

// Quality levels 0 to 3 as libjpeg's percentages.
int Quality(DWORD level) {
  static constexpr int kPercent[] = {50, 70, 85, 95};
  return level < 4 ? kPercent[level] : 85;
}

}  // namespace

LONG ReadJpeg(std::span<const BYTE> data, bxImageRequest& request) {
  if (const LONG check = CheckFrame(request, 1); check != BXIR_OK) return check;
  Decoded decoded;
  const bool pixels = (request.flags & (BXIR_PICTURE | BXIR_INFO)) != 0;
  if (!Decode(data, &decoded, pixels)) return BXIR_UNSUPPORTED;
  if (!pixels) return Deliver(request, nullptr, BXIMG_JPEG, 1, -1, false);
  bool transparent = false;
  bxPackedDib dib = FromRows(static_cast<LONG>(decoded.width), static_cast<LONG>(decoded.height), 3, decoded.rows,
                             transparent);
  return Deliver(request, dib, BXIMG_JPEG, 1, -1, false);
}

LONG WriteJpeg(const bxImageRequest& request, std::vector<BYTE>& out) {
  LONG width = 0;
  LONG height = 0;
  std::optional<std::vector<BYTE>> rows = RgbRows(request.dib, width, height);
  if (!rows) return BXIR_BADPICTURE;
  Encoded encoded;
  const bool done = Encode(&*rows, width, height, Quality(request.quality), &encoded);
  if (done) out.assign(encoded.buffer, encoded.buffer + encoded.size);
  std::free(encoded.buffer);
  return done ? BXIR_OK : BXIR_NOMEMORY;
}

}  // namespace picapi
