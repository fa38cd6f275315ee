// Pixmap records, DIB payloads, bitmap masks, drawing data, and the writer
// of a device bitmap.
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qndul50/imagefiles.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "loader/record_io.h"
#include "services/services.h"
#include "spmacfl/spmacfl.h"
#include "spfileio/file_state.h"
#include "spfileio/spfileio.h"

using namespace flburst;

namespace {

constexpr BYTE kJfifSignature[10] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'};
constexpr LONG kMaxMaskRow = 8191;
// Payloads of up to 1,048,576 bytes share one lasting buffer; a larger one gets a buffer of its
// own, so a single big picture does not keep that much memory in use.
constexpr LONG kReusedPayload = 1 << 20;

// A global block that is freed unless released.
class GlobalBlock {
 public:
  GlobalBlock() = default;
  explicit GlobalBlock(HGLOBAL block) : block_(block) {}
  ~GlobalBlock() {
    if (block_ != 0) GlobalFree(block_);
  }
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;
  // For calls that write a handle through a pointer. The write does not free what is held, so a
  // filled block has to be released and freed first.
  HGLOBAL* out() { return &block_; }
  HGLOBAL get() const { return block_; }
  // Hands the block to the caller and leaves this object empty, so the destructor no longer frees
  // it.
  HGLOBAL release() { return std::exchange(block_, HGLOBAL{}); }

 private:
  HGLOBAL block_ = 0;
};

class Palette {
 public:
  ~Palette() {
    if (palette_ != 0) DeleteObject(palette_);
  }
  // Writing through this pointer does not delete a palette already held; the caller does that
  // first.
  HPALETTE* out() { return &palette_; }
  HPALETTE get() const { return palette_; }

 private:
  HPALETTE palette_ = 0;
};

// Reads a counted bit array into global memory; a count larger than the
// rest of the file is a damaged record.
LONG ReadBitArray(LONG stream, HGLOBAL* block, LONG* size) {
  if (LONG failed = PeekBlockFits(stream)) return failed;
  return spReadGlobalBlock(stream, block, size);
}

// Bit arrays and DIBs skipped in the header pass are sized like those read.
bool IsCountedData(DWORD tag) { return tag == spTag("HABA") || tag == spTag("PRBA") || tag == spTag("DBBM"); }

HGLOBAL DibHandle(bxPackedDib dib) { return dib != nullptr ? GlobalHandle(dib) : HGLOBAL{}; }

// Decodes a DIB payload held in memory: JFIF through the picture-file reader,
// anything else through the DIB reader with or without its file header.
LONG DecodeDib(const BYTE* data, LONG size, HGLOBAL* dib) {
  // The readers only read through this stream.
  const LONG memory = bxOpenMemFileEx(const_cast<BYTE*>(data), BXF_MEMPTR, size);
  if (memory == -1) return FLB_FAIL(engine_message::kNoMemory);
  LONG result = 0;
  // The size is tested first, since comparing ten bytes of a shorter payload would read past its
  // end.
  if (size >= 10 && std::memcmp(data, kJfifSignature, sizeof kJfifSignature) == 0) {
    bxImageRequest request{};
    request.flags = BXIR_PICTURE;
    switch (bxGetFileImage(memory, &request)) {
      case BXIR_OK: *dib = DibHandle(request.dib); break;
      case BXIR_NOMEMORY: result = FLB_FAIL(engine_message::kNoMemory); break;
      case BXIR_BADPICTURE: result = FLB_FAIL(engine_message::kUnexpectedEnd); break;
      case BXIR_UNSUPPORTED: result = FLB_FAIL(engine_message::kBadTag); break;
      default: result = FLB_FAIL(engine_message::kUnspecified); break;
    }
  } else {
    bxPackedDib packed = bxReadDIBEx(memory, FALSE);
    if (packed == nullptr) {
      // The first attempt has moved the stream, so the second one, with the other header setting,
      // must start from the beginning again.
      bxSetPos(memory, 0, 0);
      packed = bxReadDIBEx(memory, TRUE);
    }
    if (packed == nullptr)
      result = FLB_FAIL(engine_message::kReadFailed);
    else
      *dib = DibHandle(packed);
  }
  bxClose(memory, nullptr);
  return result;
}

}  // namespace

// The result is cleared before anything can fail, so on an error the caller finds 0 and not an old
// handle. The payload is a count and its bytes, and an empty one is a failure.
LONG flbReadDib(LONG stream, HGLOBAL* dib) {
  *dib = 0;
  if (!spCurrentFile().compressedRecord) {
    // A small plain payload is decoded from a buffer that the next one reuses.
    static std::vector<BYTE> reused;
    LONG size = 0;
    if (LONG failed = ReadCheckedCount(stream, 1, &size)) return failed;
    if (size == 0) return FLB_FAIL(engine_message::kReadFailed);
    // Bytes the stream holds in its buffer are decoded where they lie.
    if (const void* bytes = bxLreadInPlace(stream, size))
      return DecodeDib(static_cast<const BYTE*>(bytes), size, dib);
    std::vector<BYTE> large;
    // A payload of 300,000 bytes uses the lasting buffer, one of 2,000,000 the local one. What the
    // lasting buffer holds is overwritten by the next call, so no pointer into it may be kept.
    std::vector<BYTE>& buffer = size <= kReusedPayload ? reused : large;
    buffer.resize(static_cast<size_t>(size));
    if (LONG failed = spReadBytes(stream, size, buffer.data())) return failed;
    return DecodeDib(buffer.data(), size, dib);
  }
  GlobalBlock block;
  LONG size = 0;
  if (LONG failed = ReadBitArray(stream, block.out(), &size)) return failed;
  if (size == 0) return FLB_FAIL(engine_message::kReadFailed);
  auto* data = static_cast<BYTE*>(GlobalLock(block.get()));
  // The decoder works on the locked memory directly, so the block stays locked until it returns
  // and is freed on leaving the function.
  const LONG result = DecodeDib(data, size, dib);
  GlobalUnlock(block.get());
  return result;
}

// In the header pass only the bounds and the JPEG flag are taken. In the data pass the picture
// gets a DIB, either read whole from "DBBM" or built from the header, the bit array and the
// palette. An empty record succeeds and changes nothing but the stream position.
LONG flbReadPixmap(LONG stream, qxPicture* picture, LONG pass) {
  LONG size = 0;
  if (LONG failed = ReadRecordSize(stream, &size)) return failed;
  if (size == 0) return 0;
  spPixMapRecord header{};
  GlobalBlock bits;
  LONG bitsSize = 0;
  Palette palette;
  HGLOBAL dib = 0;
  LONG result = 0;
  for (;;) {
    DWORD tag = 0;
    // Both the end tag and a failed read leave the loop; the result tells them apart below, where
    // handles still held are cleaned up in one place.
    if ((result = spReadTag(stream, &tag)) != 0 || tag == kSpEndTag) break;
    if (tag == spTag("HAPM")) {
      if ((result = spReadPixMapFrom(stream, &header)) != 0) break;
      // The bounds become the picture's frame in both passes, so a data pass sets the frame again
      // from the record.
      picture->frame = header.bounds;
    } else if (pass != kHeaderPass && (tag == spTag("HABA") || tag == spTag("PRBA"))) {
      // A repeated bit array replaces the earlier one, which would be lost if the new handle were
      // written over it.
      if (bits.get() != 0) GlobalFree(bits.release());
      if ((result = ReadBitArray(stream, bits.out(), &bitsSize)) != 0) break;
    } else if (pass != kHeaderPass && tag == spTag("HACT") && header.pixelSize <= 8) {
      // Palettes are read only for depths of up to 8 bits. The depth comes from "HAPM"; before
      // that tag the header is zeroed, and its depth of 0 passes the test as well.
      if (palette.get() != 0) DeleteObject(*palette.out());
      *palette.out() = 0;
      if ((result = spReadPaletteFrom(stream, palette.out())) != 0) break;
    } else if (pass != kHeaderPass && tag == spTag("DBBM")) {
      // The freed handle does not linger in the variable: flbReadDib clears it before it can fail,
      // so the cleanup below does not free it a second time.
      if (dib != 0) GlobalFree(dib);
      if ((result = flbReadDib(stream, &dib)) != 0) break;
    } else if (pass == kHeaderPass && tag == spTag("HAJP")) {
      picture->state.flags |= media_flag::kJpegPixmap;
      if ((result = spTagPayloadSize(stream, tag)) != 0) break;
    } else if (pass == kHeaderPass && tag == spTag("RECT")) {
      // The stream goes back to the medium's stored position, and the special result tells the
      // caller that it no longer stands inside this record. No DIB has been read in the header
      // pass, so leaving past the cleanup loses nothing.
      if ((result = SeekTo(stream, picture->state.filePosition)) != 0) break;
      return kFlbDataElsewhere;
    } else if (IsCountedData(tag) && (result = PeekBlockFits(stream)) != 0) {
      break;
    } else if ((result = spTagPayloadSize(stream, tag)) != 0) {
      break;
    }
  }
  // A DIB read whole is preferred, and a bit array in the same record is then dropped. With
  // neither of them the record has no picture to give.
  if (result == 0 && pass != kHeaderPass && dib == 0) {
    if (bits.get() == 0) {
      result = FLB_FAIL(engine_message::kDataMissing);
    } else {
      // The bit array is passed on with its ownership, so the guard no longer frees it. The
      // palette stays here and is deleted on return.
      dib = DibHandle(engine::files().spBuildDib(bits.release(), bitsSize, &header, palette.get()));
      if (dib == 0) result = FLB_FAIL(engine_message::kNoMemory);
    }
  }
  if (result != 0) {
    if (dib != 0) GlobalFree(dib);
    return result;
  }
  // After a header pass there is no DIB, and the picture keeps the one it had. Otherwise the old
  // one is freed only now that its replacement is complete.
  if (dib != 0) {
    if (picture->dib != 0) GlobalFree(picture->dib);
    picture->dib = dib;
  }
  return 0;
}

// The flag decides what a missing mask means: a failure when the mask is wanted, otherwise success
// with the caller's mask unchanged. A damaged record fails in both cases.
LONG flbReadBitmapMask(LONG stream, HBITMAP* mask, BOOL wanted) {
  LONG size = 0;
  if (LONG failed = ReadRecordSize(stream, &size)) return failed;
  if (size == 0) return wanted ? FLB_FAIL(engine_message::kNoMemory) : 0;
  spPixMapRecord header{};
  GlobalBlock bits;
  LONG bitsSize = 0;
  for (;;) {
    DWORD tag = 0;
    if (LONG failed = spReadTag(stream, &tag)) return failed;
    if (tag == kSpEndTag) break;
    if (tag == spTag("HABA") || tag == spTag("PRBA")) {
      if (bits.get() != 0) GlobalFree(bits.release());
      if (LONG failed = ReadBitArray(stream, bits.out(), &bitsSize)) return failed;
    } else if (tag == spTag("HAPM")) {
      if (LONG failed = spReadPixMapFrom(stream, &header)) return failed;
    } else if (LONG failed = spTagPayloadSize(stream, tag)) {
      return failed;
    }
  }
  if (bits.get() == 0) return wanted ? FLB_FAIL(engine_message::kNoMemory) : 0;
  const LONG width = header.bounds.right - header.bounds.left;
  const LONG height = header.bounds.bottom - header.bounds.top;
  // Only the low 13 bits of the field are the row length: 0x8004 gives rows of 4 bytes.
  const LONG rowBytes = std::min<LONG>(header.rowBytes & 0x1FFF, kMaxMaskRow);
  // The array must hold every row before any is copied; rows of 4 bytes and a height of 100 need
  // 400 bytes. The product is taken in 64 bits so that it cannot overflow and pass the test.
  if (width <= 0 || height <= 0 || rowBytes <= 0 || int64_t{rowBytes} * height > bitsSize)
    return FLB_FAIL(engine_message::kBadData);
  // Monochrome bitmap rows are padded to 16 bits.
  const LONG stride = (width + 15) / 16 * 2;
  // A width of 16 gives rows of 2 bytes and a width of 17 rows of 4. The buffer starts as zeros,
  // so a stored row shorter than this leaves its remaining bytes 0.
  std::vector<BYTE> rows(static_cast<size_t>(stride) * height);
  const auto* source = static_cast<const BYTE*>(GlobalLock(bits.get()));
  for (LONG y = 0; y < height; ++y)
    std::memcpy(&rows[static_cast<size_t>(y) * stride], source + static_cast<size_t>(y) * rowBytes,
                static_cast<size_t>(std::min(stride, rowBytes)));
  GlobalUnlock(bits.get());
  const HBITMAP bitmap = CreateBitmap(width, height, 1, 1, rows.data());
  if (bitmap == 0) return FLB_FAIL(engine_message::kNoMemory);
  // The caller's old mask is deleted only once the new bitmap exists, so every failure above
  // leaves it usable.
  if (*mask != 0) DeleteObject(*mask);
  *mask = bitmap;
  return 0;
}

// The stored block begins with four bytes for its whole length, those four included, and the
// contents follow. flbWriteDataBlock relies on this layout, while dataSize counts the contents
// alone.
LONG flbReadDrawingData(LONG stream, qxPicture* picture) {
  LONG size = 0;
  if (LONG failed = ReadCheckedCount(stream, 1, &size)) return failed;
  GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size) + 4));
  if (block.get() == 0) return FLB_FAIL(engine_message::kNoMemory);
  auto* data = static_cast<BYTE*>(GlobalLock(block.get()));
  const DWORD total = static_cast<DWORD>(size) + 4;
  // The length is laid down low byte first: 300 bytes of contents give a total of 304, stored as
  // 30 01 00 00 in hexadecimal.
  for (int i = 0; i < 4; ++i) data[i] = static_cast<BYTE>(total >> (8 * i));
  const LONG result = size > 0 ? spReadBytes(stream, size, data + 4) : 0;
  GlobalUnlock(block.get());
  if (result != 0) return result;
  // Reached only after the complete read, so a failure keeps the former drawing data and its size
  // together.
  if (picture->drawingData != 0) GlobalFree(picture->drawingData);
  picture->drawingData = block.release();
  picture->dataSize = size;
  return 0;
}

LONG flbWriteBitmap(LONG stream, HBITMAP bitmap) {
  BITMAP info{};
  // The returned size also proves that the handle is a bitmap, as other objects fill in a
  // different number of bytes.
  if (bitmap == 0 || GetObjectA(bitmap, sizeof info, &info) != sizeof info) return FLB_FAIL(engine_message::kBadData);
  // Multiplied in 64 bits, then held to the range of a LONG, because the byte count is passed on
  // and written as one.
  const int64_t bytes = int64_t{info.bmWidthBytes} * info.bmHeight;
  if (bytes <= 0 || bytes > 0x7FFFFFFF) return FLB_FAIL(engine_message::kBadData);
  std::vector<BYTE> bits;
  try {
    bits.resize(static_cast<size_t>(bytes));
  } catch (const std::bad_alloc&) {
    return FLB_FAIL(engine_message::kNoMemory);
  }
  if (GetBitmapBits(bitmap, static_cast<LONG>(bytes), bits.data()) != bytes) return FLB_FAIL(engine_message::kBadData);
  // The order is the record's layout: bounds, row length, counted bits, end tag. The first failed
  // write ends the function and leaves what was written before it in the stream.
  if (LONG failed = spWriteTag(stream, spTag("RECT"))) return failed;
  if (LONG failed = spWriteRect(stream, 0, 0, info.bmWidth, info.bmHeight)) return failed;
  if (LONG failed = spWriteTag(stream, spTag("SHRB"))) return failed;
  if (LONG failed = spWriteWord(stream, info.bmWidthBytes)) return failed;
  if (LONG failed = spWriteTag(stream, spTag("PZBA"))) return failed;
  if (LONG failed = spWriteDword(stream, static_cast<LONG>(bytes))) return failed;
  if (LONG failed = spWriteBytes(stream, static_cast<LONG>(bytes), bits.data())) return failed;
  return spWriteTag(stream, kSpEndTag);
}

// The picture is loaded for the write and unloaded afterwards, also when the write fails. A
// picture without drawing data writes nothing and returns 0.
LONG flbWriteDataBlock(qxPicture* picture) {
  if (picture == nullptr) return FLB_FAIL(engine_message::kDataMissing);
  if (flbLoadMedia(&picture->state, picture->head.presentation, picture) != 0)
    return FLB_FAIL(engine_message::kCannotLoadResource);
  LONG result = 0;
  if (picture->drawingData != 0) {
    const SIZE_T room = GlobalSize(picture->drawingData);
    const auto* data = static_cast<const BYTE*>(GlobalLock(picture->drawingData));
    // The block's first four bytes hold its whole size; its contents follow.
    SIZE_T total = 0;
    if (data != nullptr && room >= 4) total = data[0] | (data[1] << 8) | (data[2] << 16) | (SIZE_T{data[3]} << 24);
    // The stored length is cut to the block's real size, so a wrong value cannot make the write
    // run past the memory. If the lock failed or the block is too small for a length, the total
    // stays 0 and nothing is written.
    total = std::min(total, room);
    if (total > 4) {
      const spBlock block{static_cast<LONG>(total - 4), data + 4};
      result = spWriteBlock(spCurrentFile().file, &block);
    }
    GlobalUnlock(picture->drawingData);
  }
  flbUnloadMedia(&picture->state, picture->head.presentation, picture);
  return result;
}
