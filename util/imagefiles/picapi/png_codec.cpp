// PNG through libpng: palette pictures stay 8-bit with their colours and a
// fully transparent entry as the transparent index; the rest become 24-bit.
#include "codecs.h"
#include "pixels.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace picapi {

namespace {

// The cursor libpng reads through; at never passes size, which ReadFromMemory relies on.
struct Source {
  const BYTE* data;
  size_t size;
  size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  Source* source = static_cast<Source*>(png_get_io_ptr(png));
  // Comparing with the remainder avoids an overflow in at + count. png_error does not return: it
  // jumps back to the setjmp in Decode.
  if (count > source->size - source->at) png_error(png, "truncated");
  std::memcpy(out, source->data + source->at, count);
  source->at += count;
}

// Installed as the warning handler in both directions, so warnings are dropped and only errors end
// the work.
void Quiet(png_structp, png_const_charp) {}

// The most a deflate stream expands: 1032 bytes out for each byte in.
constexpr size_t kMostInflation = 1032;

// Everything Decode produces, owned by the caller. Because it lives outside Decode, its vectors
// are still destroyed normally when libpng jumps out.
struct Decoded {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int channels = 0;  // 1 palette indices, 3 RGB, 4 RGBA
  std::vector<BYTE> rows;
  std::vector<RGBQUAD> palette;
  LONG transparent = -1;
  std::vector<png_bytep> pointers;  // kept here: libpng may jump out of Decode
};

// Plain locals only between setjmp and the calls that may jump back.
bool Decode(Source* source, Decoded* out, bool pixels) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Quiet);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp returns zero on the first pass and nonzero when png_error jumps back, so this one block
  // cleans up after every later libpng failure as well as a missing info struct.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  png_set_read_fn(png, source, ReadFromMemory);
  // Must come before png_read_info, which then rejects a header with a side above 8192.
  png_set_user_limits(png, kMaxSide, kMaxSide);
  // Only the header, palette, transparency and pixels are read: the other
  // chunks are passed over unread, so no length of theirs is allocated.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, info);
  out->width = png_get_image_width(png, info);
  out->height = png_get_image_height(png, info);
  const int type = png_get_color_type(png, info);
  if (type == PNG_COLOR_TYPE_PALETTE) {
    png_colorp colors = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colors, &count))
      for (int i = 0; i < count; ++i) out->palette.push_back(RGBQUAD{colors[i].blue, colors[i].green, colors[i].red, 0});
    png_bytep alpha = nullptr;
    int alphas = 0;
    // The first entry with alpha below 128 becomes the transparent index; the alpha of the others
    // is dropped. Alphas {255, 90, 0} give index 1. With no such entry the index stays -1.
    if (png_get_tRNS(png, info, &alpha, &alphas, nullptr))
      for (int i = 0; i < alphas && out->transparent < 0; ++i)
        if (alpha[i] < 128) out->transparent = i;
    // Spreads 1, 2 and 4-bit indices to one byte each, so that a row of palette pixels is exactly
    // width bytes.
    png_set_packing(png);
    out->channels = 1;
  } else {
    // These steps bring every other colour type to 8-bit RGB or RGBA: low depths and tRNS keys are
    // expanded, 16-bit samples cut to 8 and grey tripled. A 16-bit grey picture without tRNS thus
    // ends with 3 channels.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    out->channels = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS) ? 4 : 3;
  }
  if (pixels) {
    png_set_interlace_handling(png);
    // Applies the transformations to info, so png_get_rowbytes below gives the size of the
    // converted rows. It has to follow the png_set_ calls.
    png_read_update_info(png, info);
    // Bytes in a row as the readers index it. If libpng's own row size differs, the picture is
    // refused, since png_read_image would write rows of another length into the buffer.
    const size_t stride = static_cast<size_t>(out->width) * out->channels;
    if (png_get_rowbytes(png, info) != stride) png_error(png, "layout");
    // Rows the compressed bytes cannot hold are refused before any is read.
    if ((stride + 1) * out->height > source->size * kMostInflation) png_error(png, "too large");
    out->rows.resize(stride * out->height);
    out->pointers.resize(out->height);
    // One pointer per row into the single block. rows must not be resized after this, or the
    // pointers dangle.
    for (png_uint_32 y = 0; y < out->height; ++y) out->pointers[y] = out->rows.data() + stride * y;
    // Takes the whole picture at once, which lets libpng run all passes of an interlaced file over
    // the same rows.
    png_read_image(png, out->pointers.data());
  }
  // Chunks after the pixels are not read; the picture is complete without them.
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

void NoFlush(png_structp) {}

// The picture as Encode takes it. bits chooses the colour type, and rows must hold height rows of
// the stride Encode computes from width and bits, with no padding between them.
struct Encoding {
  LONG width = 0;
  LONG height = 0;
  int bits = 8;  // 1, 4, 8 palette; 24 RGB
  std::vector<BYTE> rows;  // top-down, packed as the PNG wants
  std::vector<png_color> palette;
  std::vector<BYTE> alpha;  // palette transparency
  bool keyed = false;       // RGB transparency by colour
  png_color_16 key{};
};

// Takes pointers to data owned by WritePng, so nothing with a destructor is created between setjmp
// and the calls that may jump. After a failure out may hold part of a file.
bool Encode(const Encoding* e, std::vector<BYTE>* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Quiet);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  // Output is appended to the vector as libpng produces it, so no flush is needed.
  png_set_write_fn(png, out, WriteToVector, NoFlush);
  const bool indexed = e->bits <= 8;
  // The header comes first: libpng checks the palette and transparency against its colour type and
  // depth.
  png_set_IHDR(png, info, e->width, e->height, indexed ? e->bits : 8, indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (indexed) png_set_PLTE(png, info, e->palette.data(), static_cast<int>(e->palette.size()));
  if (indexed && !e->alpha.empty())
    png_set_tRNS(png, info, e->alpha.data(), static_cast<int>(e->alpha.size()), nullptr);
  if (e->keyed) png_set_tRNS(png, info, nullptr, 0, &e->key);
  png_write_info(png, info);
  // Bytes per row, rounded up for packed indices: 37 pixels at 4 bits are 148 bits, so (148 + 7) /
  // 8 = 19 bytes.
  const size_t stride = indexed ? (static_cast<size_t>(e->width) * e->bits + 7) / 8 : static_cast<size_t>(e->width) * 3;
  for (LONG y = 0; y < e->height; ++y) png_write_row(png, e->rows.data() + stride * y);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

LONG ReadPng(std::span<const BYTE> data, bxImageRequest& request) {
  // A PNG counts as one frame, so an index above 0 is refused before anything is decoded.
  if (const LONG check = CheckFrame(request, 1); check != BXIR_OK) return check;
  Source source{data.data(), data.size(), 0};
  Decoded decoded;
  // A request for the header alone still decodes the pixels, because Deliver takes the header from
  // a finished DIB. Format and count need only the PNG's own header.
  const bool pixels = (request.flags & (BXIR_PICTURE | BXIR_INFO)) != 0;
  if (!Decode(&source, &decoded, pixels)) return BXIR_UNSUPPORTED;
  if (!pixels) return Deliver(request, nullptr, BXIMG_PNG, 1, -1, false);
  const LONG width = static_cast<LONG>(decoded.width);
  const LONG height = static_cast<LONG>(decoded.height);
  if (decoded.channels != 1) {
    bool transparent = false;
    bxPackedDib dib = FromRows(width, height, decoded.channels, decoded.rows, transparent);
    return Deliver(request, dib, BXIMG_PNG, 1, -1, transparent);
  }
  // Palette pictures always become 8-bit, even from a 1-bit file, since Decode has spread the
  // indices to bytes.
  bxPackedDib dib = bxCreateDib(8, width, height);
  if (!dib) return BXIR_NOMEMORY;
  RGBQUAD* table = static_cast<RGBQUAD*>(bxDibPalettePtr(dib));
  for (size_t i = 0; i < decoded.palette.size() && i < 256; ++i) table[i] = decoded.palette[i];
  // Copied row by row because DIB rows are padded to four bytes and run bottom-up, while the
  // decoded rows are tight and top-down.
  for (LONG y = 0; y < height; ++y)
    std::memcpy(bxDibXY(dib, 0, height - 1 - y), decoded.rows.data() + static_cast<size_t>(y) * width, width);
  return Deliver(request, dib, BXIMG_PNG, 1, decoded.transparent, false);
}

LONG WritePng(const bxImageRequest& request, std::vector<BYTE>& out) {
  BITMAPINFOHEADER info{};
  if (!bxDIBAccessPTR(request.dib, FALSE) || !bxDibInfo(request.dib, &info)) return BXIR_BADPICTURE;
  Encoding e;
  // Only uncompressed 1, 4 and 8-bit pictures keep their indices. Run-length encoded and deeper
  // ones go through RgbRows and are written as RGB.
  const bool indexed = info.biCompression == BI_RGB && (info.biBitCount == 1 || info.biBitCount == 4 || info.biBitCount == 8);
  if (indexed) {
    e.width = info.biWidth;
    e.height = info.biHeight;
    e.bits = info.biBitCount;
    const RGBQUAD* table = static_cast<const RGBQUAD*>(bxDibPalettePtr(request.dib));
    // The table may be shorter than the depth allows, so only its own colours are copied and the
    // resize below fills the rest with black. A 4-bit picture with 10 colours gets 6 black
    // entries, which keeps every index a pixel can hold within the palette.
    const LONG colors = std::min<LONG>(bxDibNumColors(request.dib), 1 << e.bits);
    for (LONG i = 0; i < colors; ++i) e.palette.push_back(png_color{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue});
    e.palette.resize(size_t{1} << e.bits, png_color{0, 0, 0});
    // The used bytes of a row without the DIB's padding. DIB and PNG both put the leftmost pixel
    // in the high bits, so packed rows are copied unchanged.
    const size_t stride = (static_cast<size_t>(e.width) * e.bits + 7) / 8;
    e.rows.resize(stride * e.height);
    for (LONG y = 0; y < e.height; ++y) std::memcpy(e.rows.data() + stride * y, bxDibXY(request.dib, 0, e.height - 1 - y), stride);
    if ((request.flags & BXIR_TRANSPARENT) && request.transparentIndex >= 0 &&
        request.transparentIndex < static_cast<LONG>(e.palette.size())) {
      // PNG treats entries beyond the alpha list as opaque, so the list stops at the transparent
      // one: index 2 gives {255, 255, 0}.
      e.alpha.assign(request.transparentIndex + 1, 255);
      e.alpha.back() = 0;
    }
  } else {
    std::optional<std::vector<BYTE>> rows = RgbRows(request.dib, e.width, e.height);
    if (!rows) return BXIR_BADPICTURE;
    e.bits = 24;
    e.rows = std::move(*rows);
    // A key colour is written only when the request names no index; a transparent index means
    // nothing once the pixels are RGB.
    if ((request.flags & BXIR_TRANSPARENT) && request.transparentIndex < 0 && (request.flags & BXIR_COLOR)) {
      e.keyed = true;
      e.key.red = GetRValue(request.color);
      e.key.green = GetGValue(request.color);
      e.key.blue = GetBValue(request.color);
    }
  }
  return Encode(&e, &out) ? BXIR_OK : BXIR_NOMEMORY;
}

}  // namespace picapi
