// Object files: one mesh object with its model, part, maps and links in a
// container that begins "ZT Object file V 9" and has a five-entry section
// directory. Here the header, the part section (written by the group save as
// well) and the loading of a part from a file.
#pragma once

#include <cstdint>

#include "images/buffered_file.h"
#include "images/byte_stream.h"

inline constexpr int kObjectFileHeaderSize = 128;
inline constexpr int kObjectFileDirectoryAt = 132;
inline constexpr std::uint16_t kPartSectionTag = 6;
inline constexpr std::uint16_t kPartEntriesTag = 7;

// Reads the 128-byte header and sets the record variant of SceneReadFormat
// from the digit at offset 17 ("9" 9, "3" 3, else 2); -2 when it cannot be read.
int ReadStreamObjectFileVersion(ByteStream& stream);
// The object's part and its entries (nothing without a part); 0, -1 when the
// part store refuses, -2 on a write failure.
int WritePartSection(BufferedFile* file, std::int16_t object);
int WritePartSectionToStream(ByteStream& stream, std::int16_t object);
// Reads the part section at the offset into the part (its owner becomes the
// first value); -4 when the offset holds no part section, -2 on a read error
// or counts that do not fit the stream or the part store, -1 when the store
// refuses a record, else 0.
int ReadPartSectionFromStream(ByteStream& stream, std::int32_t offset, std::int16_t part, std::int16_t firstValue);
// Finds the part section in the directory (a later entry winning) and reads it
// with owner -1; -4 when there is none, -2 on a read error.
int LoadPartFromStream(ByteStream& stream, std::int16_t part);
