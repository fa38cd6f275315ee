// The header of a built-in motion's binary library file: 192 bytes whose
// first or second byte is 'C' and whose bytes 188-191 hold the number of
// entries of the two tables that follow.
#pragma once

#include <cstdint>
#include <cstdio>

inline constexpr int kMotionIndexHeaderSize = 192;

// Reads the 192-byte header from the stream's position, leaving the stream
// after what it read: the little-endian entry count, or -1 when neither of
// the first two bytes is 'C' or the stream holds less than a header.
std::int32_t MotionIndexHeader(std::FILE* stream);
