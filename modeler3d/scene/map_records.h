// The map record on disk: a picture used as a texture, named by its file path,
// with its type, number, values and switches. Variable length; the block after
// the path may grow in later versions and is skipped to its stated end.
#pragma once

#include <cstdint>

#include "images/buffered_file.h"
#include "images/byte_stream.h"
#include "images/file_path.h"

// The picture-load record a map is read into and written from.
struct MapRecord {
  FilePath path;
  std::uint16_t type;
  std::uint16_t number;
  std::uint16_t valueA;
  std::uint16_t valueB;
  float value;
  std::uint32_t flags;
};

// Bit 10 of the type word: the map has no float, second value and extra byte.
inline constexpr std::uint16_t kMapTypeShortBlock = 0x400;
inline constexpr std::uint16_t kMapBlockShort = 8;
inline constexpr std::uint16_t kMapBlockLong = 15;

// The writer stores the number and extra byte it is given; 1 on failure.
int WriteMapRecord(ByteStream& stream, const MapRecord* record, std::uint16_t number, std::uint8_t extra);
int BufferedFileWriteMapRecord(BufferedFile* file, const MapRecord* record, std::uint16_t number, std::uint8_t extra);
// 0 with the record and the extra byte read; 1 on a read error or a name,
// directory, extension or block length that does not fit.
int ReadMapRecord(ByteStream& stream, MapRecord* record, std::uint8_t* extra);
int BufferedFileReadMapRecord(BufferedFile* file, MapRecord* record, std::uint8_t* extra);
