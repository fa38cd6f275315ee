// The link record on disk: a material's picture-map settings, 258 bytes (254
// in version 8 files, which lack the last float). The picture is written as the
// number of its map record in the file and the object reference (the first of
// the four 16-bit values) as the caller leaves it, a walk position in a file.
// The use count is stored as a byte, limited to 255. Not stored: the hold
// word, value0 and value826, which no operation sets.
#pragma once

#include <cstdint>

#include "geometry/link_records.h"
#include "images/buffered_file.h"
#include "images/byte_stream.h"

inline constexpr int kLinkRecordDiskSize = 258;
inline constexpr int kLinkRecordV8DiskSize = 254;

// Four 16-bit values, read back sign-extended; and four 32-bit values.
int ReadShort4(ByteStream& stream, std::int32_t* values);
int WriteShort4(ByteStream& stream, const std::int32_t* values);
int ReadLong4(ByteStream& stream, std::int32_t* values);
int WriteLong4(ByteStream& stream, const std::int32_t* values);
int BufferedFileReadShort4(BufferedFile* file, std::int32_t* values);
int BufferedFileWriteShort4(BufferedFile* file, const std::int32_t* values);
int BufferedFileReadLong4(BufferedFile* file, std::int32_t* values);
int BufferedFileWriteLong4(BufferedFile* file, const std::int32_t* values);

// The writers store mapNumber (-1 for none) in place of the picture; 1 when a
// write failed. The readers leave the picture empty and hand the map number
// back; the file's version comes from SceneReadFormat. 0, or 1 on a read error.
int WriteLinkRecord(ByteStream& stream, const LinkRecord* record, std::int16_t mapNumber);
int ReadLinkRecord(ByteStream& stream, LinkRecord* record, std::int16_t* mapNumber);
int BufferedFileWriteLinkRecord(BufferedFile* file, const LinkRecord* record, std::int16_t mapNumber);
int BufferedFileReadLinkRecord(BufferedFile* file, LinkRecord* record, std::int16_t* mapNumber);
