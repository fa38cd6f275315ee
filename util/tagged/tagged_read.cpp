// flReadLL and the raw readers of tagged-record sequences. Every read is
// checked against the caller's limit before it is made.
#include <qndul50/compress.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>
#include <qndul50/tagged.h>

#include "tagged/record_types.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace qndul {
namespace {

// Reasons stored in the first output value when flReadLL returns FL_NOMATCH: the sequence ended or
// failed, or one record was skipped.
constexpr LONG kEnd = -1;
constexpr LONG kSkipped = -2;

// The sum is made in 64 bits, so a position near the top of the LONG range cannot wrap and pass.
bool fits(const LONG* position, LONG limit, int64_t count) {
  return count >= 0 && int64_t{*position} + count <= limit;
}

bool readRaw(LONG stream, LONG* position, LONG limit, void* buffer, LONG count) {
  if (!fits(position, limit, count)) return false;
  // The position moves after a complete read only; a short read leaves it unchanged.
  if (count > 0 && bxLread(stream, buffer, count) != count) return false;
  *position += count;
  return true;
}

// Moves by `count` (back when negative), never past the limit.
bool skip(LONG stream, LONG* position, LONG limit, int64_t count) {
  int64_t next = int64_t{*position} + count;
  if (next < 0 || next > limit) return false;
  LONG target = static_cast<LONG>(next);
  // Seeks to an absolute place, so `*position` has to be the stream's own offset and not one
  // relative to the sequence.
  if (bxSetPos(stream, target, 0) != target) return false;
  *position = target;
  return true;
}

// Reverses bytes as the swap flag asks: 2 and 4 bytes as one value, 6 and 8
// bytes as 16-bit units.
void swapBytes(BYTE* value, LONG size) {
  if (size == 2 || size == 4) {
    std::reverse(value, value + size);
  } else {
    for (LONG i = 0; i + 1 < size; i += 2) std::swap(value[i], value[i + 1]);
  }
}

bool readLength(LONG stream, LONG* position, LONG limit, bool shortWord, bool swapped, int64_t* length) {
  BYTE word[4] = {};
  LONG width = shortWord ? 2 : 4;
  if (!readRaw(stream, position, limit, word, width)) return false;
  if (swapped) swapBytes(word, width);
  // Built low byte first after any swap: stored 00 00 01 02 with the swap flag becomes 02 01 00
  // 00, which is 258.
  uint32_t value = word[0] | (word[1] << 8);
  if (!shortWord) value |= (word[2] << 16) | (static_cast<uint32_t>(word[3]) << 24);
  *length = value;
  return true;
}

// View of the caller's table. Entry 0 is a header with the search start in `type` and the swap
// flag in `flags`; real entries begin at 1 and a zero code closes them.
struct Table {
  flTagTable* entries;
  LONG last;  // index of the closing entry

  explicit Table(flTagTable* t) : entries(t), last(1) {
    while (entries[last].code != 0) ++last;
  }

  bool matches(const flTagTable& e, const BYTE* tag, DWORD recordType) const {
    DWORD type = e.type & 0xFFFF;
    if (type == FLT_tg) {
      if (std::memcmp(e.tag, tag, 4) == 0) return true;
      // With both flags set, a 'Z' as second byte is accepted too: an entry "abcd" also matches
      // the tag "aZcd".
      return (e.flags & (FLF_SWAP | FLF_PACKED)) == (FLF_SWAP | FLF_PACKED) && tag[1] == 'Z' &&
             static_cast<BYTE>(e.tag[0]) == tag[0] && static_cast<BYTE>(e.tag[2]) == tag[2] &&
             static_cast<BYTE>(e.tag[3]) == tag[3];
    }
    if (type == FLT_1B) return static_cast<BYTE>(e.tag[0]) == tag[0];
    // Other entries hold a two-byte name, compared with the last two tag bytes; the first two give
    // the type.
    if (std::memcmp(e.tag, tag + 2, 2) != 0) return false;
    // A "tz" entry also takes a "td" record, but not the other way round.
    return type == recordType || (type == FLT_tz && recordType == FLT_td);
  }

  // Forward from the start entry to the end, then back towards entry 1.
  LONG find(const BYTE* tag, DWORD recordType) const {
    LONG start = static_cast<LONG>(entries[0].type);
    // A start outside the entries falls back to 1. With start 3 and last 6 the order is 3, 4, 5,
    // 2, 1.
    if (start < 1 || start >= last) start = 1;
    for (LONG i = start; i < last; ++i)
      if (matches(entries[i], tag, recordType)) return i;
    for (LONG i = start - 1; i >= 1; --i)
      if (matches(entries[i], tag, recordType)) return i;
    return 0;
  }
};

void putLongs(void* out, LONG capacity, const LONG* values, size_t count) {
  // A capacity below 8 counts as 8, so `out` must hold at least 8 bytes. Four values with a
  // capacity of 12 are cut to three.
  size_t bytes = std::min(count * sizeof(LONG), static_cast<size_t>(std::max<LONG>(capacity, 8)));
  std::memcpy(out, values, bytes);
}

// Reads the matched record's value into `out`; false on a read failure or a
// body that passes the limit.
bool readValue(LONG stream, LONG* position, LONG limit, const flTagTable& entry, DWORD recordType,
               bool oneByteName, void* out, LONG capacity) {
  bool swapped = entry.flags & FLF_SWAP;
  DWORD entryType = entry.type & 0xFFFF;
  // One-byte names and four-byte tags carry a length, whatever type their first two bytes would
  // spell.
  ValueShape shape = ShapeOf(oneByteName || entryType == FLT_tg ? FLT_tg : recordType);
  auto* words = static_cast<LONG*>(out);
  switch (shape.form) {
    case ValueForm::None:
      return true;
    case ValueForm::Fixed: {
      BYTE value[8] = {};
      if (!readRaw(stream, position, limit, value, shape.size)) return false;
      if (swapped) swapBytes(value, shape.size);
      // Sign-extends each 16-bit unit: FF FF becomes -1.
      auto s16 = [&](int i) { return static_cast<LONG>(static_cast<int16_t>(value[2 * i] | (value[2 * i + 1] << 8))); };
      if (recordType == FLT_RC || recordType == FLT_rc) {
        const LONG rect[4] = {s16(0), s16(1), s16(2), s16(3)};
        putLongs(out, capacity, rect, 4);
      } else if (recordType == FLT_PT || recordType == FLT_pt) {
        const LONG point[2] = {s16(0), s16(1)};
        putLongs(out, capacity, point, 2);
      } else {
        // The bytes are copied as they are; the caller cleared the first 8 bytes of `out`, so
        // shorter values are followed by zeros.
        std::memcpy(out, value, static_cast<size_t>(shape.size));
      }
      return true;
    }
    case ValueForm::Text: {
      BYTE n = 0;
      if (!readRaw(stream, position, limit, &n, 1) || !fits(position, limit, n)) return false;
      // Leaves room for the terminator: 10 characters with a capacity of 8 keep 7 and skip 3. A
      // capacity of 0 still writes the terminator.
      LONG keep = std::min<LONG>(n, std::max<LONG>(capacity, 1) - 1);
      if (!readRaw(stream, position, limit, out, keep) || !skip(stream, position, limit, n - keep)) return false;
      static_cast<char*>(out)[keep] = '\0';
      return true;
    }
    case ValueForm::Length: {
      int64_t length = 0;
      if (!readLength(stream, position, limit, entry.flags & FLF_SHORTLEN, swapped, &length)) return false;
      // The body is checked but not read; the stream stays at its first byte for the caller.
      if (!fits(position, limit, length)) return false;
      words[0] = static_cast<LONG>(length);
      // The second value is the position just after the body, given when `out` has room for it.
      if ((oneByteName || entryType == FLT_tg) && capacity > 7) words[1] = static_cast<LONG>(*position + length);
      return true;
    }
  }
  return false;
}

// Skips a record nobody asked for, by the size its type implies; named and
// unknown records by their length word, which must stay within the limit.
bool skipRecord(LONG stream, LONG* position, LONG limit, DWORD recordType, const flTagTable* table) {
  ValueShape shape = ShapeOf(recordType);
  switch (shape.form) {
    case ValueForm::None: return true;
    case ValueForm::Fixed: return skip(stream, position, limit, shape.size);
    case ValueForm::Text: {
      BYTE n = 0;
      return readRaw(stream, position, limit, &n, 1) && skip(stream, position, limit, n);
    }
    case ValueForm::Length: {
      int64_t length = 0;
      // An unmatched record has no entry of its own, so entry 1 decides the width of the length
      // word for the table.
      bool shortWord = table[1].code != 0 && (table[1].flags & FLF_SHORTLEN);
      return readLength(stream, position, limit, shortWord, table[0].flags & FLF_SWAP, &length) &&
             skip(stream, position, limit, length);
    }
  }
  return false;
}

}  // namespace
}  // namespace qndul

using namespace qndul;

// Reads tags until one matches the table, then stores its value or body length in `out` and
// returns the entry's code or index. `out` needs at least 8 bytes even when `outCapacity` is
// smaller, and `position` has to agree with the stream.
extern "C" LONG flReadLL(LONG stream, LONG* position, LONG limit, flTagTable* table, void* out, LONG outCapacity,
                         DWORD flags) {
  if (!out) return FL_NOMATCH;
  auto* words = static_cast<LONG*>(out);
  std::memset(out, 0, 8);
  auto fail = [&](LONG why) {
    words[0] = why;
    return FL_NOMATCH;
  };
  if (!position || !table) return fail(kEnd);
  // Tags are read unpacked; an earlier call may have left the stream unpacking a body.
  bxFileCompressed(stream, BX_COMPRESS_NONE);
  Table t(table);
  while (true) {
    BYTE tag[4];
    if (!readRaw(stream, position, limit, tag, 4)) return fail(kEnd);
    DWORD recordType = FL_TYPE(tag[0], tag[1]);
    LONG index = t.find(tag, recordType);
    if (index == 0) {
      if (!skipRecord(stream, position, limit, recordType, table)) return fail(kEnd);
      // The position is already past the skipped record, so the next call goes on with the one
      // after it.
      if (flags & FLR_STOP) return fail(kSkipped);
      continue;
    }
    const flTagTable& entry = table[index];
    bool oneByteName = (entry.type & 0xFFFF) == FLT_1B;
    // Four bytes were read but the name is one byte long; stepping back 3 puts the stream at its
    // length word.
    if (oneByteName && !skip(stream, position, limit, -3)) return fail(kEnd);
    std::memset(out, 0, 8);
    if (!readValue(stream, position, limit, entry, recordType, oneByteName, out, outCapacity))
      return fail(kEnd);
    // The next search starts at this entry, which makes records in table order quick to find. The
    // table is therefore written to and carries state between calls.
    table[0].type = static_cast<DWORD>(index);
    // A "tg" entry whose tag differs from the one read can have matched by the 'Z' rule only.
    bool packedVariant = (entry.type & 0xFFFF) == FLT_tg && std::memcmp(entry.tag, tag, 4) != 0;
    // Set after the length word is read, so that it applies to the body the caller reads next.
    if (recordType == FLT_tz || packedVariant) bxFileCompressed(stream, BX_COMPRESS_IMPLODE);
    return (flags & FLR_INDEX) ? index : entry.code;
  }
}

extern "C" BOOL flReadStuff(LONG stream, LONG* position, LONG limit, void* buffer, LONG count) {
  if (!position || (!buffer && count > 0)) return FALSE;
  return readRaw(stream, position, limit, buffer, count);
}

extern "C" BOOL flSkipTagLL(LONG stream, LONG* position, LONG count) {
  if (!position) return FALSE;
  int64_t target = int64_t{*position} + count;
  // No limit is passed here, so the target is just kept within the positive LONG range.
  if (target < 0 || target > INT32_MAX) return FALSE;
  if (bxSetPos(stream, static_cast<LONG>(target), 0) != target) return FALSE;
  *position = static_cast<LONG>(target);
  return TRUE;
}

extern "C" BOOL flReadStruct(LONG stream, LONG* position, LONG limit, void* buffer, LONG storedSize, LONG wantedSize) {
  if (!position || !buffer || wantedSize < 0 || storedSize < wantedSize) return FALSE;
  // Takes the front of a longer stored record: with 20 stored and 12 wanted bytes it reads 12 and
  // skips 8.
  return readRaw(stream, position, limit, buffer, wantedSize) &&
         skip(stream, position, limit, int64_t{storedSize} - wantedSize);
}

// Reads `count` elements and widens them to 32-bit values. A given destination must hold the
// widened size; with none, the result is a new block from bxNewPtrN that passes to the caller.
extern "C" void* flReadArray(LONG stream, LONG* position, LONG limit, void* destination, LONG count, LONG kind) {
  static constexpr std::array<LONG, 5> kUnits = {0, 1, 2, 4, 1};  // 32-bit values per element
  if (!position || count <= 0 || kind < FLA_SHORTS || kind > FLA_LONGS) return nullptr;
  LONG units = kUnits[kind];
  LONG storedUnit = kind == FLA_LONGS ? 4 : 2;
  // Three elements of 4 units stored in 16 bits take 3 * 4 * 2 = 24 bytes and widen to 48.
  int64_t stored = int64_t{count} * units * storedUnit;
  int64_t widened = int64_t{count} * units * 4;
  // The widened size is never below the stored one, so this check covers the LONG casts of both.
  if (widened > INT32_MAX) return nullptr;
  bool packed = bxFileCompressed(stream, BX_COMPRESS_QUERY) == BX_COMPRESS_IMPLODE;
  // Unpacked data must be there in full; a packed block is checked once read.
  if (!packed && !fits(position, limit, stored)) return nullptr;
  std::vector<BYTE> bytes(static_cast<size_t>(stored));
  LONG before = bxGetPos(stream);
  if (bxHread(stream, bytes.data(), static_cast<LONG>(stored)) != stored) return nullptr;
  // For a packed block this is what the stream advanced, which can differ from the unpacked byte
  // count, so the position follows it and not `stored`.
  LONG consumed = bxGetPos(stream) - before;
  if (!fits(position, limit, consumed)) return nullptr;
  *position += consumed;

  void* out = destination ? destination : bxNewPtrN(static_cast<LONG>(widened));
  if (!out) return nullptr;
  auto* values = static_cast<LONG*>(out);
  for (int64_t i = 0; i < int64_t{count} * units; ++i) {
    const BYTE* b = bytes.data() + i * storedUnit;
    // 16-bit values keep their sign: FE FF becomes -2.
    values[i] = storedUnit == 2 ? static_cast<int16_t>(b[0] | (b[1] << 8))
                                : static_cast<LONG>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24));
  }
  return out;
}
