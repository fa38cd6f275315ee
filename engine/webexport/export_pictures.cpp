/*
 * Encodes packed DIBs as picture files and works out the names those files get. The format word
 * steers it: its low byte picks the kind, and bits 12 to 14 hold the JPEG band.
 * expWritePictureFile encodes through expWriteDibPicture into a memory stream before it touches
 * the disk, while expSaveAnimatedGif hands a chain of frames to the same library writer.
 * Transparency of 8-bit pictures hangs on one header mark, biClrImportant == 1, which both
 * expApplyKeyColour and expWriteDibPicture test.
 */
#include "webexport/export_pictures.h"

#include <platform/files.h>
#include <platform/memory.h>
#include <qndul50/imagefiles.h>
#include <qndul50/picapi.h>
#include <qndul50/streams.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Results without a case of their own, whatever their cause, end up as 2201.
LONG WriterStatus(LONG result) {
  switch (result) {
    case BXIR_OK: return 0;
    case BXIR_NOMEMORY: return 2100;
    case BXIR_BADPICTURE: return 2002;
    case BXIR_UNSUPPORTED: return 2012;
    default: return 2201;
  }
}

}  // namespace

// Storing quality + 1 keeps band 0 free to mean "not given". Quality 2 gives 3 << 12 | 7 = 0x3007.
DWORD expPictureFormatWord(LONG jpegQuality) {
  if (jpegQuality < 0 || jpegQuality > 3) jpegQuality = 2;
  return static_cast<DWORD>(jpegQuality + 1) << 12 | expKindJpeg;
}

const char* expPictureExtension(DWORD format) {
  switch (format & expKindMask) {
    case expKindGif: return "gif";
    case expKindPng: return "png";
    default: return "jpg";
  }
}

std::string expWithPictureExtension(const std::string& file, DWORD format) {
  size_t dot = file.find_last_of('.');
  // A dot before the last separator belongs to a folder: "C:\a.b\pic" becomes "C:\a.b\pic.jpg",
  // not "C:\a.jpg".
  size_t separator = file.find_last_of(":\\/");
  std::string stem = dot == std::string::npos || (separator != std::string::npos && dot < separator) ? file
                                                                                                     : file.substr(0, dot);
  return stem + "." + expPictureExtension(format);
}

// Tries 64 candidates, red and blue each from 128 to 240. For a table holding only red 130, green
// 0, blue 120, blue 128 and 144 are refused at red 128, and blue 160 is 40 away, so the result is
// 0x00A00080. An empty table yields the first candidate, 0x00800080.
std::optional<COLORREF> expChooseKeyColour(std::span<const RGBQUAD> table) {
  for (int red = 128; red <= 255; red += 16)
    for (int blue = 128; blue <= 255; blue += 16) {
      bool near = false;
      for (const RGBQUAD& entry : table)
        near = near || (entry.rgbGreen < 32 && std::abs(entry.rgbRed - red) <= 32 && std::abs(entry.rgbBlue - blue) <= 32);
      if (!near) return static_cast<COLORREF>(red | blue << 16);
    }
  return std::nullopt;
}

BOOL expApplyKeyColour(bxPackedDib dib) {
  BITMAPINFOHEADER info{};
  if (!bxDIBAccessPTR(dib, FALSE) || !bxDibInfo(dib, &info) || info.biBitCount != 8) return FALSE;
  // A biClrUsed of 0 is refused as well, so the span below has the exact length the header gives.
  if (info.biClrImportant != 1 || info.biClrUsed <= 1) return FALSE;
  auto* table = static_cast<RGBQUAD*>(bxDibPalettePtr(dib));
  if (!table) return FALSE;
  std::optional<COLORREF> key = expChooseKeyColour({table, info.biClrUsed});
  if (!key) return FALSE;
  // COLORREF keeps red in its low byte while RGBQUAD starts with blue, hence the swap. In the next
  // step a positive height means a bottom-up DIB, whose top row is number biHeight - 1.
  table[0] = RGBQUAD{static_cast<BYTE>(*key >> 16 & 0xFF), 0, static_cast<BYTE>(*key & 0xFF), 0};
  *bxDibXY(dib, 0, info.biHeight > 0 ? info.biHeight - 1 : 0) = 0;
  return TRUE;
}

LONG expWriteDibPicture(LONG stream, bxPackedDib dib, DWORD format) {
  bxImageRequest request{};
  request.dib = dib;
  switch (format & expKindMask) {
    case expKindBitmap: request.format = BXIMG_BMP; break;
    case expKindGif:
    case expKindPng: {
      request.format = (format & expKindMask) == expKindGif ? BXIMG_GIF : BXIMG_PNG;
      BITMAPINFOHEADER info{};
      if (bxDibInfo(dib, &info) && info.biBitCount == 8 && info.biClrImportant == 1 && info.biClrUsed > 1) {
        request.flags |= BXIR_TRANSPARENT;
        request.transparentIndex = 0;
      }
      break;
    }
    default: {
      request.format = BXIMG_JPEG;
      // The writer's scale runs the other way: bands 1 to 4 become quality 3 to 0. Band 0 counts
      // as 2, and bands above 4 are held at 4 so the subtraction cannot go below 0.
      DWORD band = (format & expJpegBandMask) >> 12;
      if (band == 0) band = 2;
      request.quality = 4 - std::min<DWORD>(band, 4);
      break;
    }
  }
  return WriterStatus(bxSaveFileImage(stream, &request));
}

LONG expWritePictureFile(const std::string& path, bxPackedDib dib, DWORD format, std::string* bytes) {
  const LONG stream = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  if (stream == -1) return 2100;
  const LONG status = expWriteDibPicture(stream, dib, format);
  HGLOBAL block = 0;
  // Closing the stream hands over its memory block, which must be freed here before any return on
  // `status`.
  bxClose(stream, &block);
  std::string encoded;
  if (block != 0) {
    if (const void* data = GlobalLock(block); data != nullptr) {
      encoded.assign(static_cast<const char*>(data), GlobalSize(block));
      GlobalUnlock(block);
    }
    GlobalFree(block);
  }
  // A failed encoding returns before CREATE_ALWAYS could empty a file already at `path`.
  if (status != 0) return status;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, 0);
  if (file == INVALID_HANDLE_VALUE) return 2006;
  DWORD written = 0;
  const bool whole = WriteFile(file, encoded.data(), static_cast<DWORD>(encoded.size()), &written, nullptr) &&
                     written == encoded.size();
  CloseHandle(file);
  if (!whole) {
    DeleteFileA(path.c_str());
    return 2201;
  }
  if (bytes != nullptr) *bytes = std::move(encoded);
  return 0;
}

LONG expSaveAnimatedGif(LONG stream, std::span<const expActorFrame> frames, bool loop, LONG frameRate) {
  if (frames.size() < 2) return 2200;
  std::vector<bxImageRequest> records(frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    const expActorFrame& frame = frames[i];
    bxImageRequest& r = records[i];
    r.format = BXIMG_GIF;
    r.dib = frame.dib;
    // Only the address of the first record is passed on, so BXIR_MORE on every record but the last
    // is what tells the writer how far the array goes.
    r.flags = BXIR_DELAY | BXIR_POSITION | (i + 1 < frames.size() ? BXIR_MORE : 0) | (loop ? BXIR_LOOP : 0);
    // Whole-number division: 12 frames a second give 83 ms.
    r.delay = frameRate > 0 ? static_cast<DWORD>(1000 / frameRate) : frame.duration;
    r.x = frame.offset.x;
    r.y = frame.offset.y;
    if (!frame.hasMask) {
      r.flags |= BXIR_TRANSPARENT | BXIR_COLOR;
      r.transparentIndex = -1;
      r.color = frame.keyColour;
    }
  }
  return WriterStatus(bxSaveFileImage(stream, records.data()));
}

std::string expNumberedPictureName(const std::string& file, int index) {
  size_t dot = file.find_last_of('.');
  size_t separator = file.find_last_of(":\\/");
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) dot = file.size();
  char number[16];
  // Three digits are a minimum: "pic.gif" gives "pic007.gif" for 7 and "pic1000.gif" for 1000.
  // Without an extension the number goes at the end.
  std::snprintf(number, sizeof number, "%03d", index);
  return file.substr(0, dot) + number + file.substr(dot);
}
