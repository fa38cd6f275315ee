/*
 * Moves one link record between memory and disk, field by field, through a byte stream or a
 * buffered file. The templates hold the format and work on an Io adapter, so both kinds of file
 * share one field list; the functions at the end wrap the stream or file and call them. The record
 * carries no field tags, so a change to the reader or the writer needs the same change in the
 * other and in the header's disk sizes. SceneReadFormat.version must be set before a link is read.
 */
#include "scene/link_file_records.h"

#include <bit>
#include <cstring>

#include "geometry/matrix4.h"
#include "scene/record_io.h"
#include "scene/scene_records.h"

namespace {

constexpr std::uint32_t kLinkBit8 = 1u << 8;
constexpr std::uint32_t kLinkBits30to31 = 3u << 30;

template <typename Io>
int ReadQuad(Io& io, std::int32_t* values, bool narrow) {
  // The narrow form goes through a signed 16-bit cast, so a stored 0xFFFF comes back as -1 and not
  // as 65535.
  for (int i = 0; i < 4; ++i)
    values[i] = narrow ? static_cast<std::int16_t>(io.Short()) : static_cast<std::int32_t>(io.Long());
  return io.Error();
}

template <typename Io>
int WriteQuad(Io& io, const std::int32_t* values, bool narrow) {
  int failed = 0;
  // The narrow form keeps the low 16 bits: 70000 is stored as 4464. A failed value does not stop
  // the loop.
  for (int i = 0; i < 4; ++i)
    failed |= narrow ? io.PutShort(static_cast<std::uint16_t>(values[i]))
                     : io.PutLong(static_cast<std::uint32_t>(values[i]));
  return (failed | io.Error()) != 0 ? 1 : 0;
}

// A texture matrix kept as 16 floats or 64 bytes, read through the matrix guard.
template <typename Io>
void ReadGuardedMatrix(Io& io, void* out) {
  // The matrix is copied out as raw bytes, so out needs room for sizeof m.m bytes whatever type
  // the field has.
  Matrix4 m{};
  io.Matrix(&m);
  std::memcpy(out, m.m, sizeof m.m);
}

template <typename Io>
int WriteFloatBlock(Io& io, const void* in, int count) {
  int failed = 0;
  for (int i = 0; i < count; ++i) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, static_cast<const std::uint8_t*>(in) + 4 * i, 4);
    failed |= io.PutLong(bits);
  }
  return failed;
}

template <typename Io>
void ReadFloatBlock(Io& io, void* out, int count) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t bits = io.Long();
    std::memcpy(static_cast<std::uint8_t*>(out) + 4 * i, &bits, 4);
  }
}

template <typename Io>
int WriteLink(Io& io, const LinkRecord* r, std::int16_t mapNumber) {
  // The braced list runs its calls from left to right, which puts the low half of the flags first,
  // as ReadLink expects.
  int failed = AnyFailed({io.PutShort(static_cast<std::uint16_t>(r->flags)),
                          io.PutShort(static_cast<std::uint16_t>(r->flags >> 16)),
                          io.PutShort(static_cast<std::uint16_t>(mapNumber)), io.PutShort(r->value827)});
  failed |= WriteQuad(io, r->quad813, true) | WriteQuad(io, r->quad814, false);
  failed |= WriteFloatBlock(io, r->block815, 16);
  for (const std::uint16_t v : r->values816to819) failed |= io.PutShort(v);
  // Without the limit the cast would keep the low byte, and 300 uses would be stored as 44.
  failed |= AnyFailed({io.PutByte(static_cast<std::uint8_t>(r->useCount > 255 ? 255 : r->useCount)),
                       io.PutShort(r->value812)});
  for (const Vector3& v : r->vectors831to833) failed |= io.PutVector(v);
  failed |= io.PutLong(r->value834);
  failed |= io.PutBytes(r->bytes828to830, 3);
  failed |= WriteFloatBlock(io, r->block835, 8) | WriteFloatBlock(io, r->block836, 16);
  failed |= AnyFailed({io.PutLong(r->values837to838[0]), io.PutLong(r->values837to838[1]), io.PutLong(r->tail)});
  return (failed | io.Error()) != 0 ? 1 : 0;
}

template <typename Io>
int ReadLink(Io& io, LinkRecord* r, std::int16_t* mapNumber) {
  // The low half has its own statement because the operands of | are evaluated in no fixed order.
  const std::uint32_t low = io.Short();
  r->flags = low | (std::uint32_t{io.Short()} << 16);
  r->picture = nullptr;
  *mapNumber = static_cast<std::int16_t>(io.Short());
  r->value827 = io.Short();
  ReadQuad(io, r->quad813, true);
  ReadQuad(io, r->quad814, false);
  ReadGuardedMatrix(io, r->block815);
  for (std::uint16_t& v : r->values816to819) v = io.Short();
  r->useCount = io.Byte();
  r->value812 = io.Short();
  for (Vector3& v : r->vectors831to833) io.Vector(&v);
  r->value834 = io.Long();
  io.Bytes(r->bytes828to830, 3);
  ReadFloatBlock(io, r->block835, 8);
  ReadGuardedMatrix(io, r->block836);
  r->values837to838[0] = io.Long();
  r->values837to838[1] = io.Long();
  r->tail = SceneReadFormat.version >= 9 ? io.Long() : std::bit_cast<std::uint32_t>(1.0f);
  // Bits 30 and 31 have a meaning only beside bit 8, so they are cleared without it. With bit 8
  // set and both bits zero they are derived from the tail: flags 0x100 become 0x40000100 for a
  // tail of 1.0 and 0xC0000100 for another value. The tail must therefore be settled first; a
  // version 8 record, given 1.0 above, takes the first form.
  if ((r->flags & kLinkBit8) == 0) {
    r->flags &= ~kLinkBits30to31;
  } else if ((r->flags & kLinkBits30to31) == 0) {
    r->flags |= (r->tail == std::bit_cast<std::uint32_t>(1.0f) ? 1u : 3u) << 30;
  }
  return io.Error();
}

}  // namespace

// Impl is pasted into both bodies, so it has to be an expression over the names io and values.
#define QND_LINK_PAIR(Name, Impl, Type)                                             \
  int Name(ByteStream& stream, Type* values) {                                     \
    StreamRecordIo io(stream);                                                     \
    return Impl;                                                                   \
  }                                                                                \
  int BufferedFile##Name(BufferedFile* file, Type* values) {                       \
    FileRecordIo io(file);                                                         \
    return Impl;                                                                   \
  }

QND_LINK_PAIR(ReadShort4, ReadQuad(io, values, true), std::int32_t)
QND_LINK_PAIR(WriteShort4, WriteQuad(io, values, true), const std::int32_t)
QND_LINK_PAIR(ReadLong4, ReadQuad(io, values, false), std::int32_t)
QND_LINK_PAIR(WriteLong4, WriteQuad(io, values, false), const std::int32_t)

#undef QND_LINK_PAIR

int WriteLinkRecord(ByteStream& stream, const LinkRecord* record, std::int16_t mapNumber) {
  StreamRecordIo io(stream);
  return WriteLink(io, record, mapNumber);
}
int ReadLinkRecord(ByteStream& stream, LinkRecord* record, std::int16_t* mapNumber) {
  StreamRecordIo io(stream);
  return ReadLink(io, record, mapNumber);
}
int BufferedFileWriteLinkRecord(BufferedFile* file, const LinkRecord* record, std::int16_t mapNumber) {
  FileRecordIo io(file);
  return WriteLink(io, record, mapNumber);
}
int BufferedFileReadLinkRecord(BufferedFile* file, LinkRecord* record, std::int16_t* mapNumber) {
  FileRecordIo io(file);
  return ReadLink(io, record, mapNumber);
}
