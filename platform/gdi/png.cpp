/*
 * Saves a surface, or a rectangle of it, as an RGB picture through libpng. The exported functions
 * turn a bitmap or DC handle into a surface, and both end in the SavePng that takes a rectangle.
 * That one opens the file, sets up libpng and its error jump, then writes header, rows and end in
 * this order. Failures come back as false.
 */
#include "gdi/png.h"

#include "gdi/dc.h"

#include <platform/core.h>
#include <platform/gdi/png.h>

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace platform::gdi {

namespace {

// Lets the unique_ptr in SavePng close the file on each return path, including the one reached by
// longjmp.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool SavePng(const Surface& surface, const std::string& host_path) {
  return SavePng(surface, RECT{0, 0, surface.width(), surface.height()}, host_path);
}

namespace {

// The part's rows, 8 bits a channel, into the started picture. Pixels whose
// bytes are blue, green and red (and a spare one) are read as bytes; others
// go through their colour.
void WriteRows(png_structp png, const Surface& surface, const RECT& part) {
  const int width = part.right - part.left;
  // Bytes per pixel for the direct path, such as 3 at 24 bits; 0 selects the slower path through
  // color_of.
  const int bytes = surface.bits_per_pixel() == 24 || surface.plain_masks() ? surface.bits_per_pixel() / 8 : 0;
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  for (int y = part.top; y < part.bottom; ++y) {
    if (bytes != 0) {
      const uint8_t* in = surface.row(y) + static_cast<size_t>(part.left) * static_cast<size_t>(bytes);
      for (size_t x = 0; x < static_cast<size_t>(width); ++x, in += bytes) {
        // The surface stores blue first and PNG wants red first, so bytes 0 and 2 change places.
        row[3 * x] = in[2];
        row[3 * x + 1] = in[1];
        row[3 * x + 2] = in[0];
      }
    } else {
      for (int x = 0; x < width; ++x) {
        const COLORREF c = surface.color_of(surface.pixel(part.left + x, y));
        row[3 * static_cast<size_t>(x)] = GetRValue(c);
        row[3 * static_cast<size_t>(x) + 1] = GetGValue(c);
        row[3 * static_cast<size_t>(x) + 2] = GetBValue(c);
      }
    }
    png_write_row(png, row.data());
  }
}

}  // namespace

bool SavePng(const Surface& surface, const RECT& part, const std::string& host_path) {
  // Runs before fopen, so an invalid surface or an empty part does not truncate an existing file.
  if (!surface.valid() || part.left >= part.right || part.top >= part.bottom) return false;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(host_path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reports errors by longjmp; the rows are written by a function of
  // their own, so that nothing of theirs is live across it.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(part.right - part.left),
               static_cast<png_uint_32>(part.bottom - part.top), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  WriteRows(png, surface, part);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing here brings a late write error, such as a full disk, into the result; FileCloser
  // ignores what fclose returns.
  return std::fflush(file.get()) == 0;
}

}  // namespace platform::gdi

using namespace platform::gdi;

extern "C" {

BOOL QndSaveBitmapPng(HBITMAP handle, LPCSTR host_path) {
  const Bitmap* bitmap = ObjectAs<Bitmap>(handle, OBJ_BITMAP);
  if (!bitmap || !host_path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return SavePng(bitmap->surface, host_path) ? TRUE : FALSE;
}

BOOL QndSaveDCPng(HDC hdc, LPCSTR host_path) {
  DeviceContext* dc = DcOf(hdc);
  // A DC without a surface is refused in the same way as a bad handle.
  Surface* surface = dc ? dc->surface() : nullptr;
  if (!surface || !host_path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return SavePng(*surface, host_path) ? TRUE : FALSE;
}

}  // extern "C"
