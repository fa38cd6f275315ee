// Pixel map records, colour tables and region masks of Macintosh picture data.
#include "spmacfl/spmacfl.h"

#include <qndul50/dib.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "errors/error_state.h"
#include "spfileio/file_state.h"
#include "spfileio/io_internal.h"
#include "spfileio/spfileio.h"

#define MAC_FAIL(id) engSetError((id), EngWhere(engine_module::kSpmacfl, __LINE__))

namespace {

// Ends the pairs of one scan line and, where a line's row is expected, the whole region.
constexpr WORD kRegionEnd = 0x7FFF;
// Masks larger than this many bytes are refused as out of memory.
constexpr int64_t kMaxMaskBytes = int64_t{64} << 20;

// Frees the block on every way out of the function that holds it.
struct PtrBlock {
  void* block;
  ~PtrBlock() { bxDisposPtr(block); }
};

WORD BigEndian16(const BYTE* bytes) { return static_cast<WORD>(bytes[0] << 8 | bytes[1]); }

// Reads the fields in their stored order. After the first failure both lambdas do nothing, so that
// error is the one returned and the later fields keep their zeros.
LONG Fields(LONG stream, spPixMapRecord* r) {
  LONG failed = 0;
  auto word = [&](WORD* value) {
    if (failed == 0) failed = spReadWord(stream, value);
  };
  auto dword = [&](LONG* value) {
    if (failed == 0) failed = spReadDword(stream, value);
  };
  dword(&r->baseAddress);
  word(&r->rowBytes);
  if (failed == 0) failed = spReadRect(stream, &r->bounds);
  word(&r->version);
  word(&r->packType);
  dword(&r->packSize);
  dword(&r->hResolution);
  dword(&r->vResolution);
  word(&r->pixelType);
  word(&r->pixelSize);
  word(&r->componentCount);
  word(&r->componentSize);
  dword(&r->planeBytes);
  dword(&r->colorTable);
  dword(&r->reserved);
  return failed;
}

// Sets bits [from, to) of a mask row, bit 7 of a byte leftmost.
void SetBits(BYTE* row, LONG from, LONG to) {
  // From 6 to 10 sets 0x03 in the first byte and 0xC0 in the second. Bits are only added, so the
  // row must be cleared beforehand.
  for (LONG x = from; x < to; ++x) row[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
}

}  // namespace

LONG spReadPixMapFrom(LONG stream, spPixMapRecord* record) {
  if (record == nullptr) return MAC_FAIL(engine_message::kDataMissing);
  *record = {};
  LONG length = 0;
  // The length is read only to get past it; the record's layout is fixed.
  if (LONG failed = spReadDword(stream, &length)) return failed;
  return Fields(stream, record);
}

LONG spReadPaletteFrom(LONG stream, HPALETTE* palette) {
  if (palette == nullptr) return MAC_FAIL(engine_message::kDataMissing);
  *palette = 0;
  void* block = nullptr;
  LONG size = 0;
  if (LONG failed = spReadBlock(stream, &block, &size)) return failed;
  // The block is handed over here: spPaletteFromColorTable frees it, whether it succeeds or not.
  return spPaletteFromColorTable(palette, block, size, FALSE);
}

// Each scan line of a region lists the spans that change from that row on, not the pixels that are
// set. The function keeps one current row, flips the listed spans in it and copies it to each mask
// row until the next scan line. A width or height of 0 takes the region's own size.
LONG spRegionToMask(std::span<const WORD> region, LONG width, LONG height, BOOL invert, spRegionMask* mask) {
  if (mask == nullptr || region.size() < 5) return MAC_FAIL(engine_message::kBadData);
  const WORD size = region[0];
  const auto top = static_cast<SHORT>(region[1]);
  const auto left = static_cast<SHORT>(region[2]);
  const auto bottom = static_cast<SHORT>(region[3]);
  const auto right = static_cast<SHORT>(region[4]);
  const LONG w = right - left;
  const LONG h = bottom - top;
  const LONG W = width != 0 ? width : w;
  const LONG H = height != 0 ? height : h;
  if (W <= 0 || H <= 0) return MAC_FAIL(engine_message::kBadData);
  // Rows are padded to whole 16-bit words, as device bitmaps need: 16 pixels take 2 bytes, 17 take
  // 4.
  const LONG rowBytes = ((W + 15) / 16) * 2;
  // Multiplied in 64 bits, so a huge size from the file can't wrap around and pass the limit.
  if (int64_t{rowBytes} * H > kMaxMaskBytes) return MAC_FAIL(engine_message::kNoMemory);
  mask->width = W;
  mask->height = H;
  mask->rowBytes = rowBytes;
  mask->bits.assign(static_cast<size_t>(rowBytes) * static_cast<size_t>(H), 0);
  // Ten bytes are the five header words alone. Such a region is a plain rectangle without scan
  // lines, so the whole mask is set.
  if (size <= 10) {
    std::fill(mask->bits.begin(), mask->bits.end(), BYTE{0xFF});
    return 0;
  }
  // Moves region coordinates to mask coordinates and centres the region in a larger mask: with W =
  // 20, w = 10 and left = 100, dx is 5 - 100 = -95, so x = 100 lands on 5. A smaller mask starts
  // at the region's left and top edges instead.
  const LONG dx = (W > w ? (W - w) / 2 : 0) - left;
  const LONG dy = (H > h ? (H - h) / 2 : 0) - top;
  // The stored size counts bytes, `end` counts words. The smaller of it and the words really
  // present bounds every access below.
  const size_t end = std::min(region.size(), static_cast<size_t>(size / 2));
  std::vector<BYTE> current(static_cast<size_t>(rowBytes), 0);
  std::vector<BYTE> change(static_cast<size_t>(rowBytes));
  size_t at = 5;
  for (LONG row = 0; row < H; ++row) {
    // Scan lines above the mask still change the rows below them.
    while (at < end && region[at] != kRegionEnd && static_cast<SHORT>(region[at]) + dy <= row) {
      // Example: row 0 lists 2 to 6 and row 3 lists 2 to 6 again. The first flip sets pixels 2 to
      // 5 for rows 0 to 2, the second clears them from row 3 on.
      ++at;
      std::fill(change.begin(), change.end(), BYTE{0});
      while (at + 1 < end && region[at] != kRegionEnd && region[at + 1] != kRegionEnd) {
        // Clamping keeps SetBits inside the row; a span wholly outside the mask shrinks to
        // nothing.
        const LONG from = std::clamp<LONG>(static_cast<SHORT>(region[at]) + dx, 0, W);
        const LONG to = std::clamp<LONG>(static_cast<SHORT>(region[at + 1]) + dx, 0, W);
        SetBits(change.data(), from, to);
        at += 2;
      }
      while (at < end && region[at] != kRegionEnd) ++at;
      // Steps over the line's end mark, so that `at` stands on the next row number or on the mark
      // that ends the region.
      if (at < end) ++at;
      for (size_t i = 0; i < current.size(); ++i) current[i] ^= change[i];
    }
    BYTE* out = mask->bits.data() + static_cast<size_t>(row) * static_cast<size_t>(rowBytes);
    for (size_t i = 0; i < current.size(); ++i) out[i] = invert ? static_cast<BYTE>(~current[i]) : current[i];
  }
  return 0;
}

// The rectangle works both ways: its size asks for the mask's size, with 0 for the region's own,
// and on success its right and bottom are set to what was made.
LONG spReadRegionMaskFrom(LONG stream, HBITMAP* bitmap, RECT* rect, BOOL invert) {
  if (bitmap == nullptr || rect == nullptr) return MAC_FAIL(engine_message::kDataMissing);
  *bitmap = 0;
  LONG length = 0;
  if (LONG failed = spReadDword(stream, &length)) return failed;
  // Checked before the buffer is allocated, so a damaged length can't ask for more memory than the
  // file has bytes.
  if (length < 0 || length > spfileio::BytesLeft(stream)) return MAC_FAIL(engine_message::kBadData);
  std::vector<BYTE> bytes(static_cast<size_t>(length));
  if (length > 0)
    if (LONG failed = spReadBytes(stream, length, bytes.data())) return failed;
  // An odd last byte belongs to no word and is dropped.
  std::vector<WORD> words(bytes.size() / 2);
  for (size_t i = 0; i < words.size(); ++i) words[i] = BigEndian16(&bytes[2 * i]);
  spRegionMask mask;
  if (LONG failed = spRegionToMask(words, rect->right - rect->left, rect->bottom - rect->top, invert, &mask))
    return failed;
  rect->right = rect->left + mask.width;
  rect->bottom = rect->top + mask.height;
  // CreateBitmapIndirect copies the bits, so the mask's buffer may go when the function returns.
  BITMAP header{0, mask.width, mask.height, mask.rowBytes, 1, 1, mask.bits.data()};
  *bitmap = CreateBitmapIndirect(&header);
  return *bitmap != 0 ? 0 : MAC_FAIL(engine_message::kNoMemory);
}

extern "C" {

LONG spReadPixMap(spPixMapRecord* record) { return spReadPixMapFrom(spCurrentFile().file, record); }

LONG spPaletteFromColorTable(HPALETTE* palette, void* block, LONG length, BOOL swapped) {
  // Takes the block over before any check, so the early returns free it too.
  PtrBlock owned{block};
  if (palette == nullptr) return MAC_FAIL(engine_message::kDataMissing);
  *palette = 0;
  if (block == nullptr) return MAC_FAIL(engine_message::kDataMissing);
  // A bare 8-byte header is a table without colours. It is reported as missing data, as is a count
  // word of -1, to keep both apart from a damaged table.
  if (length == 8) return MAC_FAIL(engine_message::kDataMissing);
  if (length < 8 || length % 2 != 0) return MAC_FAIL(engine_message::kBadData);
  const auto* bytes = static_cast<const BYTE*>(block);
  WORD sizeWord = 0;
  std::memcpy(&sizeWord, bytes + 6, 2);
  const auto s = static_cast<SHORT>(swapped ? sizeWord : BigEndian16(bytes + 6));
  // The word holds the last index, not the count: 255 means 256 entries, which need 2048 bytes
  // after the header.
  if (s < -1 || int64_t{s + 1} * 8 > length - 8) return MAC_FAIL(engine_message::kBadData);
  if (s == -1) return MAC_FAIL(engine_message::kDataMissing);
  const LONG count = s + 1;
  std::vector<BYTE> storage(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(count));
  auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(count);
  for (LONG i = 0; i < count; ++i) {
    const BYTE* entry = bytes + 8 + 8 * i;
    // An entry is four 16-bit words, the last three being red, green and blue. The first byte of
    // each is its high byte, all that an 8-bit palette can hold. The first word is ignored; the
    // order in the table gives the index.
    logical->palPalEntry[i] = PALETTEENTRY{entry[2], entry[4], entry[6], 0};
  }
  *palette = CreatePalette(logical);
  return *palette != 0 ? 0 : MAC_FAIL(engine_message::kNoMemory);
}

LONG spReadPalette(HPALETTE* palette) { return spReadPaletteFrom(spCurrentFile().file, palette); }

LONG spWriteColorTable(HPALETTE palette, BOOL flag) {
  const LONG count = palette != 0 ? bxNumPaletteEntries(palette) : 0;
  if (count <= 0) return MAC_FAIL(engine_message::kBadData);
  // The count was checked to be positive, so the last index written below is never negative.
  std::vector<PALETTEENTRY> entries(static_cast<size_t>(count));
  GetPaletteEntries(palette, 0, static_cast<UINT>(count), entries.data());
  const LONG file = spCurrentFile().file;
  LONG start = 0;
  // Opens a length field that spEndLength completes once the table's size is known; after a failed
  // write it is left open and the error returned.
  LONG failed = spBeginLength(file, &start);
  if (failed == 0) failed = spWriteDword(file, 0);
  if (failed == 0) failed = spWriteWord(file, flag ? 0x8000 : 0);
  if (failed == 0) failed = spWriteWord(file, count - 1);
  for (const PALETTEENTRY& entry : entries) {
    if (failed == 0) failed = spWriteWord(file, 0);
    // Puts the 8-bit component into the word's high byte, so 0xFF is written as 0xFF00.
    if (failed == 0) failed = spWriteWord(file, entry.peRed << 8);
    if (failed == 0) failed = spWriteWord(file, entry.peGreen << 8);
    if (failed == 0) failed = spWriteWord(file, entry.peBlue << 8);
  }
  if (failed == 0) failed = spEndLength(file, start);
  return failed;
}

LONG spReadRegionMask(HBITMAP* bitmap, RECT* rect, BOOL invert) {
  return spReadRegionMaskFrom(spCurrentFile().file, bitmap, rect, invert);
}

}  // extern "C"
