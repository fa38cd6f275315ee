// JPEG through libjpeg: read as RGB into 24-bit pictures, written as RGB at
// one of four quality levels.
#include "codecs.h"
#include "pixels.h"

#include <qndul50/dib.h>

#include <cstdio>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace picapi {

namespace {

// `base` must stay the first member: libjpeg keeps a pointer to it, and Fail casts that pointer
// back to the whole structure to reach `jump`.
struct ErrorManager {
  jpeg_error_mgr base;
  jmp_buf jump;
};

// libjpeg requires that error_exit does not return, so control jumps back to the setjmp in Decode
// or Encode, which then sees 1.
void Fail(j_common_ptr info) { longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
// Drops warnings and trace messages; data that libjpeg can recover from is still decoded.
void Silent(j_common_ptr, int) {}

// Belongs to the caller, so its vector outlives a jump out of Decode and is destroyed normally.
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
  // The first pass returns 0 and goes on. After an error control arrives here again with 1, and
  // the decompressor is released.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  out->width = info.image_width;
  out->height = info.image_height;
  // The dimensions come from the header alone, so oversized pictures are refused before memory for
  // their rows is requested.
  if (out->width < 1 || out->height < 1 || out->width > kMaxSide || out->height > kMaxSide) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  if (pixels) {
    // Must stand between the two calls: reading the header sets a default colour space, and
    // starting decompression fixes the choice.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) longjmp(errors.jump, 1);
    const size_t stride = static_cast<size_t>(out->width) * 3;
    out->rows.resize(stride * out->height);
    // libjpeg advances output_scanline with each row read, which ends the loop and places the next
    // row: at width 100, row 2 starts at byte 600.
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = out->rows.data() + stride * info.output_scanline;
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
  }
  jpeg_destroy_decompress(&info);
  return true;
}

// Starting from null lets jpeg_mem_dest allocate the buffer with malloc, so WriteJpeg releases it
// with std::free.
struct Encoded {
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
};

// Encodes the rows, top first, of pixels laid out as `space` says.
bool Encode(std::vector<JSAMPROW>& rows, LONG width, J_COLOR_SPACE space, int quality, Encoded* out) {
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
  info.image_height = static_cast<JDIMENSION>(rows.size());
  // The component count and colour space must be set before jpeg_set_defaults, which derives the
  // file's colour space from them. The quality follows, as the defaults would overwrite it.
  info.input_components = 3;
  info.in_color_space = space;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  // A call may take fewer rows than offered, so the loop goes on from next_scanline until all are
  // written.
  while (info.next_scanline < info.image_height)
    jpeg_write_scanlines(&info, rows.data() + info.next_scanline, info.image_height - info.next_scanline);
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

// Quality levels 0 to 3 as libjpeg's percentages.
int Quality(DWORD level) {
  // Levels above 3 are treated like level 2 and give 85.
  static constexpr int kPercent[] = {50, 70, 85, 95};
  return level < 4 ? kPercent[level] : 85;
}

}  // namespace

LONG ReadJpeg(std::span<const BYTE> data, bxImageRequest& request) {
  if (const LONG check = CheckFrame(request, 1); check != BXIR_OK) return check;
  Decoded decoded;
  // A request for the header alone decodes the pixels too, as Deliver is then given a finished
  // picture. Other requests stop after the JPEG header.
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
  std::vector<JSAMPROW> rows;
  // Matches the byte order of 24-bit DIB rows, so these need no copy; the converting branch
  // switches to JCS_RGB.
  J_COLOR_SPACE space = JCS_EXT_BGR;
  std::optional<std::vector<BYTE>> converted;
  BITMAPINFOHEADER info{};
  // A bottom-up 24-bit picture is read where it is, its rows in blue, green, red order.
  if (bxDIBAccessPTR(request.dib, FALSE) && bxDibInfo(request.dib, &info) && info.biBitCount == 24 &&
      info.biCompression == BI_RGB && info.biWidth > 0 && info.biHeight > 0) {
    width = info.biWidth;
    height = info.biHeight;
    // JPEG wants the top row first while row 0 of the DIB is the bottom one: a height of 4 gives
    // rows 3, 2, 1, 0.
    for (LONG y = 0; y < height; ++y) rows.push_back(bxDibXY(request.dib, 0, height - 1 - y));
  } else {
    converted = RgbRows(request.dib, width, height);
    if (!converted) return BXIR_BADPICTURE;
    space = JCS_RGB;
    // The row pointers lead into `converted`, which is declared outside this branch so that it
    // lives until Encode has finished.
    for (LONG y = 0; y < height; ++y) rows.push_back(converted->data() + static_cast<size_t>(y) * width * 3);
  }
  Encoded encoded;
  const bool done = Encode(rows, width, space, Quality(request.quality), &encoded);
  // The bytes are copied out before the buffer is freed on the next line.
  if (done) out.assign(encoded.buffer, encoded.buffer + encoded.size);
  std::free(encoded.buffer);
  return done ? BXIR_OK : BXIR_NOMEMORY;
}

}  // namespace picapi
