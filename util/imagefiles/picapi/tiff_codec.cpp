// TIFF through libtiff over memory: any directory read as RGBA, pictures
// written as LZW-compressed RGB.
#include "codecs.h"
#include "pixels.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace picapi {

namespace {

// A growable byte buffer that libtiff reads, writes and seeks in.
struct MemoryFile {
  // Owned by the caller of Open, and it must outlive the TIFF handle, whose callbacks keep using
  // it until TIFFClose returns.
  std::vector<BYTE> bytes;
  toff_t at = 0;
  bool writable = false;
};

// Gives fewer bytes than asked near the end and 0 at or beyond it. With 10 bytes and at = 8, a
// request for 4 returns 2.
tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size) {
  auto* f = static_cast<MemoryFile*>(handle);
  if (size < 0 || f->at >= f->bytes.size()) return 0;
  const size_t n = std::min<size_t>(static_cast<size_t>(size), f->bytes.size() - f->at);
  std::memcpy(buffer, f->bytes.data() + f->at, n);
  f->at += n;
  return static_cast<tmsize_t>(n);
}

// Writes over existing bytes or grows the buffer. If a seek went past the end, resize fills the
// gap with zeros: 4 bytes written at 10 into an 8-byte buffer make it 14 long, with bytes 8 and 9
// zero.
tmsize_t WriteProc(thandle_t handle, void* buffer, tmsize_t size) {
  auto* f = static_cast<MemoryFile*>(handle);
  if (!f->writable || size < 0) return -1;
  const size_t end = f->at + static_cast<size_t>(size);
  if (end > f->bytes.size()) f->bytes.resize(end);
  std::memcpy(f->bytes.data() + f->at, buffer, static_cast<size_t>(size));
  f->at = end;
  return size;
}

// Offsets are unsigned, so a step back arrives as a huge value and wraps to the right position
// when added. A position past the end is allowed: ReadProc returns 0 there and WriteProc fills up
// to it.
toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(handle);
  const toff_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->at : f->bytes.size();
  f->at = base + offset;
  return f->at;
}

// Nothing to release, as the buffer belongs to the MemoryFile.
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return static_cast<MemoryFile*>(handle)->bytes.size(); }
// Returning 0 says that mapping is not available, so libtiff reads through ReadProc.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

TiffPtr Open(MemoryFile& file, const char* mode) {
  // The handlers are global to libtiff, so this silences its messages for the whole process;
  // failures show only in return values.
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  return TiffPtr(TIFFClientOpen("picture", mode, &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                                UnmapProc));
}

}  // namespace

LONG ReadTiff(std::span<const BYTE> data, bxImageRequest& request) {
  MemoryFile file;
  file.bytes.assign(data.begin(), data.end());
  // The "m" turns off memory mapping. file is declared before tiff and therefore destroyed after
  // it, so the closing handle still finds its buffer.
  TiffPtr tiff = Open(file, "rm");
  if (!tiff) return BXIR_UNSUPPORTED;
  const DWORD frames = TIFFNumberOfDirectories(tiff.get());
  if (frames == 0) return BXIR_UNSUPPORTED;
  if (const LONG check = CheckFrame(request, frames); check != BXIR_OK) return check;
  if (!(request.flags & (BXIR_PICTURE | BXIR_INFO))) return Deliver(request, nullptr, BXIMG_TIFF, frames, -1, false);
  // When the count is asked for, frame is an output and its incoming value is ignored: the first
  // directory is read.
  const DWORD frame = (request.flags & BXIR_FRAME) && !(request.flags & BXIR_COUNT) ? request.frame : 0;
  if (!TIFFSetDirectory(tiff.get(), static_cast<tdir_t>(frame))) return BXIR_UNSUPPORTED;
  // Start at zero so that a directory lacking a size tag is caught by the check below.
  uint32_t width = 0;
  uint32_t height = 0;
  TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
  // Must precede the allocation: it limits the picture to 8192 x 8192, or 67,108,864 pixels of
  // four bytes, and keeps both sides within LONG.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return BXIR_UNSUPPORTED;
  char message[1024];
  if (!TIFFRGBAImageOK(tiff.get(), message)) return BXIR_UNSUPPORTED;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  // Asks for the top-left origin because FromRows expects top-down rows; libtiff's plain RGBA call
  // puts the bottom row first.
  if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, pixels.data(), ORIENTATION_TOPLEFT, 0))
    return BXIR_UNSUPPORTED;
  std::vector<BYTE> rows(pixels.size() * 4);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Each pixel is one 32-bit word; the macros pick out its channels by shifting, so the byte
    // order of the machine does not matter.
    rows[i * 4] = static_cast<BYTE>(TIFFGetR(pixels[i]));
    rows[i * 4 + 1] = static_cast<BYTE>(TIFFGetG(pixels[i]));
    rows[i * 4 + 2] = static_cast<BYTE>(TIFFGetB(pixels[i]));
    rows[i * 4 + 3] = static_cast<BYTE>(TIFFGetA(pixels[i]));
  }
  bool transparent = false;
  // Four channels are always passed. A picture without alpha comes from libtiff fully opaque, so
  // FromRows does not mark it transparent.
  bxPackedDib dib = FromRows(static_cast<LONG>(width), static_cast<LONG>(height), 4, rows, transparent);
  return Deliver(request, dib, BXIMG_TIFF, frames, -1, transparent);
}

LONG WriteTiff(const bxImageRequest& request, std::vector<BYTE>& out) {
  LONG width = 0;
  LONG height = 0;
  std::optional<std::vector<BYTE>> rows = RgbRows(request.dib, width, height);
  if (!rows) return BXIR_BADPICTURE;
  MemoryFile file;
  file.writable = true;
  {
    // The handle lives in its own block because TIFFClose writes what is still buffered and the
    // directory. Moving the bytes out before that would give an incomplete file.
    TiffPtr tiff = Open(file, "w");
    if (!tiff) return BXIR_NOMEMORY;
    TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
    TIFFSetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff.get(), TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff.get(), TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // Asked for after the size and sample fields, because libtiff derives the default strip height
    // from the bytes in a row.
    TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff.get(), 0));
    const size_t stride = static_cast<size_t>(width) * 3;
    for (LONG y = 0; y < height; ++y)
      if (TIFFWriteScanline(tiff.get(), rows->data() + stride * y, static_cast<uint32_t>(y), 0) < 0)
        return BXIR_NOMEMORY;
  }
  out = std::move(file.bytes);
  return BXIR_OK;
}

}  // namespace picapi
