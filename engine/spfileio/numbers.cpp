// Big-endian numbers, points, rectangles and colours.
#include <algorithm>
#include <bit>
#include <cstring>

#include "model/color_records.h"
#include "spfileio/io_internal.h"
#include "spfileio/spfileio.h"

using namespace spfileio;

namespace {

// Moves numbers, points, rectangles and colours between a stream and memory, turning the file's
// big-endian bytes into native values and back. Reads end in spReadBytes and writes in
// spWriteBytes; the first nonzero result stops a call and is handed up unchanged. Field order
// differs between the 16-bit and 32-bit points, so a reader and its writer must change together.
// Colours also consult the current file state, so the session they belong to must be the current
// one.
constexpr LONG kMaxSwap = 64;

// Reads n big-endian bytes into a 64-bit value.
LONG ReadUnsigned(LONG handle, int n, uint64_t* value) {
  BYTE bytes[8];
  if (LONG failed = spReadBytes(handle, n, bytes)) return failed;
  uint64_t v = 0;
  // Each step moves the earlier bytes up by eight bits, so 01 02 becomes 0x0102 whatever the
  // host's byte order. n may be at most 8, the size of the buffer.
  for (int i = 0; i < n; ++i) v = v << 8 | bytes[i];
  *value = v;
  return 0;
}

// Only the low n bytes of the value reach the file: 0x12345 written as two bytes leaves 23 45. n
// may be at most 8.
LONG WriteUnsigned(LONG handle, int n, uint64_t value) {
  BYTE bytes[8];
  PutBigEndian(bytes, value, n);
  return spWriteBytes(handle, n, bytes);
}

// Goes through int16_t so that the sign survives the widening: FF FE gives -2, where spReadWord
// gives 65534 for the same bytes.
LONG Read16(LONG handle, LONG* value) {
  uint64_t v = 0;
  if (LONG failed = ReadUnsigned(handle, 2, &v)) return failed;
  *value = static_cast<int16_t>(v);
  return 0;
}

LONG Read32(LONG handle, LONG* value) {
  uint64_t v = 0;
  if (LONG failed = ReadUnsigned(handle, 4, &v)) return failed;
  *value = static_cast<LONG>(static_cast<uint32_t>(v));
  return 0;
}

// Reads four values in the file's order top, left, bottom, right.
LONG ReadRectFields(LONG handle, RECT* rect, LONG (*read)(LONG, LONG*)) {
  // The fields are gathered in locals, so a failure halfway leaves the caller's rectangle as it
  // was.
  LONG top = 0, left = 0, bottom = 0, right = 0;
  if (LONG failed = read(handle, &top)) return failed;
  if (LONG failed = read(handle, &left)) return failed;
  if (LONG failed = read(handle, &bottom)) return failed;
  if (LONG failed = read(handle, &right)) return failed;
  *rect = RECT{left, top, right, bottom};
  return 0;
}

}  // namespace

extern "C" LONG spReadBigEndian(LONG handle, LONG n, void* dest) {
  // A larger n is cut to 64 to fit the buffer; the bytes beyond that are neither read nor stored.
  n = std::min(n, kMaxSwap);
  BYTE bytes[kMaxSwap];
  if (LONG failed = spReadBytes(handle, n, bytes)) return failed;
  auto* out = static_cast<BYTE*>(dest);
  // Reverses the whole run as one number: 12 34 56 78 in the file is stored as 78 56 34 12.
  for (LONG i = 0; i < n; ++i) out[i] = bytes[n - 1 - i];
  return 0;
}

extern "C" LONG spReadChar(LONG handle, BYTE* value) { return spReadBytes(handle, 1, value); }

extern "C" LONG spReadUByte(LONG handle, LONG* value) {
  BYTE byte = 0;
  if (LONG failed = spReadBytes(handle, 1, &byte)) return failed;
  *value = byte;
  return 0;
}

extern "C" LONG spReadByte(LONG handle, LONG* value) {
  BYTE byte = 0;
  if (LONG failed = spReadBytes(handle, 1, &byte)) return failed;
  *value = static_cast<int8_t>(byte);
  return 0;
}

extern "C" LONG spReadWord(LONG handle, WORD* value) {
  uint64_t v = 0;
  if (LONG failed = ReadUnsigned(handle, 2, &v)) return failed;
  *value = static_cast<WORD>(v);
  return 0;
}

extern "C" LONG spReadWordInt(LONG handle, LONG* value) { return Read16(handle, value); }

extern "C" LONG spReadDword(LONG handle, LONG* value) { return Read32(handle, value); }

extern "C" LONG spReadDouble(LONG handle, double* value) {
  uint64_t v = 0;
  if (LONG failed = ReadUnsigned(handle, 8, &v)) return failed;
  *value = std::bit_cast<double>(v);
  return 0;
}

extern "C" LONG spReadPoint16(LONG handle, POINT* point) {
  // The 16-bit point stands in the file with y before x.
  LONG y = 0, x = 0;
  if (LONG failed = Read16(handle, &y)) return failed;
  if (LONG failed = Read16(handle, &x)) return failed;
  *point = POINT{x, y};
  return 0;
}

extern "C" LONG spReadPoint32(LONG handle, POINT* point) {
  // Unlike the 16-bit point, this one has x first.
  LONG x = 0, y = 0;
  if (LONG failed = Read32(handle, &x)) return failed;
  if (LONG failed = Read32(handle, &y)) return failed;
  *point = POINT{x, y};
  return 0;
}

extern "C" LONG spReadRect(LONG handle, RECT* rect) { return ReadRectFields(handle, rect, Read16); }

extern "C" LONG spReadRect32(LONG handle, RECT* rect) { return ReadRectFields(handle, rect, Read32); }

extern "C" LONG spReadRGB(LONG handle, COLORREF* rgb) {
  // Three 16-bit channels; the high byte of each, at 0, 2 and 4, is the 8-bit colour value.
  BYTE words[6];
  if (LONG failed = spReadBytes(handle, 6, words)) return failed;
  *rgb = RGB(words[0], words[2], words[4]);
  return 0;
}

extern "C" LONG spReadColor(LONG handle, qxColor* color) {
  BYTE words[6];
  if (LONG failed = spReadBytes(handle, 6, words)) return failed;
  clrSetRGB(color, RGB(words[0], words[2], words[4]));
  // The low byte of the red word carries the link, but only in files that are not of the older
  // kind. For those the link stays as clrSetRGB left it.
  if (!spCurrentFile().olderFileRead) color->link = words[1];
  return 0;
}

extern "C" LONG spWriteBigEndian(LONG handle, LONG n, const void* data) {
  n = std::min(n, kMaxSwap);
  BYTE bytes[kMaxSwap];
  const auto* in = static_cast<const BYTE*>(data);
  for (LONG i = 0; i < n; ++i) bytes[i] = in[n - 1 - i];
  return spWriteBytes(handle, n, bytes);
}

extern "C" LONG spWriteByte(LONG handle, LONG value) { return WriteUnsigned(handle, 1, static_cast<uint32_t>(value)); }

// Signed and unsigned values share this path, as only the low 16 bits are written: -2 and 65534
// both give FF FE.
extern "C" LONG spWriteWord(LONG handle, LONG value) { return WriteUnsigned(handle, 2, static_cast<uint32_t>(value)); }

extern "C" LONG spWriteDword(LONG handle, LONG value) { return WriteUnsigned(handle, 4, static_cast<uint32_t>(value)); }

extern "C" LONG spWriteDouble(LONG handle, double value) {
  return WriteUnsigned(handle, 8, std::bit_cast<uint64_t>(value));
}

extern "C" LONG spWritePoint16(LONG handle, LONG y, LONG x) {
  if (LONG failed = spWriteWord(handle, y)) return failed;
  return spWriteWord(handle, x);
}

extern "C" LONG spWritePoint32(LONG handle, LONG x, LONG y) {
  if (LONG failed = spWriteDword(handle, x)) return failed;
  return spWriteDword(handle, y);
}

extern "C" LONG spWriteRect(LONG handle, LONG left, LONG top, LONG right, LONG bottom) {
  // The parameters come as left, top, right, bottom, but the file wants the order that
  // ReadRectFields expects.
  for (LONG value : {top, left, bottom, right}) {
    if (LONG failed = spWriteWord(handle, value)) return failed;
  }
  return 0;
}

extern "C" LONG spWriteRect32(LONG handle, LONG left, LONG top, LONG right, LONG bottom) {
  for (LONG value : {top, left, bottom, right}) {
    if (LONG failed = spWriteDword(handle, value)) return failed;
  }
  return 0;
}

extern "C" LONG spWriteColor(LONG handle, const qxColor* color) {
  if (color == nullptr) return SP_FAIL(engine_message::kDataMissing);
  const COLORREF rgb = clrToColorRef(color, 0);
  // The mirror of spReadColor: red 0x80 with link 3 starts the record with 80 03, and with 80 00
  // in the older format.
  const BYTE low = spCurrentFile().olderFormatWrite ? 0 : color->link;
  const BYTE words[6] = {GetRValue(rgb), low, GetGValue(rgb), 0, GetBValue(rgb), 0};
  return spWriteBytes(handle, 6, words);
}
