// The file types the kit's detector knows by their first bytes (and, for
// Targa pictures, their footer): the type number of the candidate table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace file_type {
inline constexpr uint32_t kNone = 0;
inline constexpr uint32_t kBmp = 0x61;
inline constexpr uint32_t kGif = 0x62;
inline constexpr uint32_t kJpeg = 0x65;
inline constexpr uint32_t kPcx = 0x67;
inline constexpr uint32_t kPng = 0x68;
inline constexpr uint32_t kTga = 0x6A;
inline constexpr uint32_t kTiff = 0x6B;
inline constexpr uint32_t kCgm = 0x02;
inline constexpr uint32_t kPostScript = 0x18;
inline constexpr uint32_t kWmf = 0x1A;
}  // namespace file_type

// Bytes to read from the start and from the end of a file.
inline constexpr size_t kSniffHead = 64;
inline constexpr size_t kSniffTail = 26;

// The type of a file from its first bytes and its last bytes (the same
// bytes may be both for a short file); kNone when it is none of them.
uint32_t SniffFileType(std::span<const uint8_t> head, std::span<const uint8_t> tail);
