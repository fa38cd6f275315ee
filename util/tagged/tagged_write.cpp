// flWriteLL and the raw writers of tagged-record sequences. Values are
// written field by field, little-endian.
#include <qndul50/compress.h>
#include <qndul50/streams.h>
#include <qndul50/tagged.h>

#include <cstring>
#include <vector>

namespace qndul {
namespace {

// Collects a record's bytes in memory, so a value that cannot be encoded leaves the stream and the
// position untouched, and a good record goes out in one write.
class Record {
 public:
  void u8(BYTE v) { bytes_.push_back(v); }
  // Keeps the low 16 bits, low byte first: the LONG -4 arrives as 0xFFFFFFFC and is stored as FC
  // FF.
  void u16(uint32_t v) {
    u8(static_cast<BYTE>(v));
    u8(static_cast<BYTE>(v >> 8));
  }
  void u32(uint32_t v) {
    u16(v);
    u16(v >> 16);
  }
  void raw(const void* data, size_t n) {
    auto* b = static_cast<const BYTE*>(data);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  const std::vector<BYTE>& bytes() const { return bytes_; }
  bool writeTo(LONG stream, LONG* position) const {
    LONG n = static_cast<LONG>(bytes_.size());
    if (bxLwrite(stream, bytes_.data(), n) != n) return false;
    *position += n;
    return true;
  }

 private:
  std::vector<BYTE> bytes_;
};

// Copied with memcpy because the caller's pointer need not be aligned.
uint32_t load32(const void* value) {
  uint32_t v;
  std::memcpy(&v, value, 4);
  return v;
}

LONG loadLong(const void* value, int64_t index) {
  LONG v;
  std::memcpy(&v, static_cast<const BYTE*>(value) + index * sizeof(LONG), sizeof v);
  return v;
}

// Appends the value of a record of `type`; false when the value is missing
// or does not fit the type.
bool appendValue(Record& r, DWORD type, const void* value) {
  switch (type) {
    case FLT_rc:
      if (!value) return false;
      for (int i = 0; i < 4; ++i) r.u16(static_cast<uint32_t>(loadLong(value, i)));
      return true;
    case FLT_pt:
      if (!value) return false;
      for (int i = 0; i < 2; ++i) r.u16(static_cast<uint32_t>(loadLong(value, i)));
      return true;
    case FLT_td: case FLT_tg: case FLT_tz: case FLT_dw:
      if (!value) return false;
      r.u32(load32(value));
      return true;
    case FLT_wd: {
      if (!value) return false;
      uint16_t v;
      std::memcpy(&v, value, 2);
      r.u16(v);
      return true;
    }
    case FLT_by:
      if (!value) return false;
      r.u8(*static_cast<const BYTE*>(value));
      return true;
    case FLT_fn: case FLT_ps: {
      const char* text = static_cast<const char*>(value);
      // A null text is stored as an empty one. The single length byte caps the text at 255
      // characters.
      size_t n = text ? std::strlen(text) : 0;
      if (n > 255) return false;
      r.u8(static_cast<BYTE>(n));
      r.raw(text, n);
      return true;
    }
    default:
      // Other types carry no value, so their record ends after the four-byte head.
      return true;
  }
}

}  // namespace
}  // namespace qndul

using namespace qndul;

// Writes the head and value unpacked; a "tz" record turns packing on after that, so the mode
// applies to the body that follows. The position is added to but not used for seeking here.
extern "C" BOOL flWriteLL(LONG stream, LONG* position, DWORD type, LPCSTR tag, const void* value, LONG) {
  if (!position || !tag) return FALSE;
  bxFileCompressed(stream, BX_COMPRESS_NONE);
  type &= 0xFFFF;
  Record r;
  if (type == FLT_tg) {
    // A named record has four tag characters where others have a type and a two-character tag, so
    // tag must point to at least four readable characters.
    for (int i = 0; i < 4; ++i) r.u8(static_cast<BYTE>(tag[i]));
  } else {
    r.u16(type);
    r.u8(static_cast<BYTE>(tag[0]));
    // The second character is read after a non-zero first one, which keeps an empty tag from being
    // read past its terminator.
    r.u8(static_cast<BYTE>(tag[0] ? tag[1] : 0));
  }
  if (!appendValue(r, type, value) || !r.writeTo(stream, position)) return FALSE;
  if (type == FLT_tz) bxFileCompressed(stream, BX_COMPRESS_IMPLODE);
  return TRUE;
}

// Completes a record once its body is written; bodyStart is the position just after the length
// field. With bodyStart 8 and *position 11, the length 3 goes to offset 4 and the stream returns
// to 11. Both must be true stream offsets, because they are used for seeking.
extern "C" BOOL flWriteLLUpdate(LONG stream, LONG* position, LONG bodyStart) {
  if (!position) return FALSE;
  LONG length = *position - bodyStart;
  if (length <= 0) {
    // An empty body drops the record: the position goes back over the eight bytes of head and
    // length, and the next write replaces them.
    if (bodyStart < 8 || bxSetPos(stream, bodyStart - 8, 0) != bodyStart - 8) return FALSE;
    *position = bodyStart - 8;
    return TRUE;
  }
  const BYTE word[4] = {static_cast<BYTE>(length), static_cast<BYTE>(length >> 8), static_cast<BYTE>(length >> 16),
                        static_cast<BYTE>(length >> 24)};
  return bodyStart >= 4 && bxSetPos(stream, bodyStart - 4, 0) == bodyStart - 4 && bxLwrite(stream, word, 4) == 4 &&
         bxSetPos(stream, *position, 0) == *position;
}

extern "C" BOOL flWriteStuff(LONG stream, LONG* position, const void* data, LONG count) {
  if (!position || count < 0 || (!data && count > 0)) return FALSE;
  if (count > 0 && bxLwrite(stream, data, count) != count) return FALSE;
  *position += count;
  return TRUE;
}

extern "C" BOOL flWriteArray(LONG stream, LONG* position, const void* source, LONG count, LONG kind) {
  // Tested before the pointers and the kind, so an empty array succeeds even with a null source.
  if (count <= 0) return TRUE;
  if (!position || !source || kind < FLA_SHORTS || kind > FLA_LONGS) return FALSE;
  LONG units = kind == FLA_POINTS ? 2 : kind == FLA_RECTS ? 4 : 1;
  int64_t values = int64_t{count} * units;
  // Counts four bytes per value even for the 16-bit kinds, which keeps the buffer size within a
  // LONG.
  if (values * 4 > INT32_MAX) return FALSE;
  Record r;
  for (int64_t i = 0; i < values; ++i) {
    auto v = static_cast<uint32_t>(loadLong(source, i));
    if (kind == FLA_LONGS)
      r.u32(v);
    else
      r.u16(v);
  }
  LONG n = static_cast<LONG>(r.bytes().size());
  // The advance is measured on the stream, not taken from n, since a packed body may take up a
  // different number of bytes.
  LONG before = bxGetPos(stream);
  if (before < 0 || bxHwrite(stream, r.bytes().data(), n) != n) return FALSE;
  *position += bxGetPos(stream) - before;
  return TRUE;
}
