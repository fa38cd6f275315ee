#include "views/motion_index_header.h"

std::int32_t MotionIndexHeader(std::FILE* stream) {
  unsigned char header[kMotionIndexHeaderSize];
  // A short header would leave its count to whatever the buffer held.
  if (std::fread(header, 1, sizeof header, stream) != sizeof header) return -1;
  if (header[0] != 'C' && header[1] != 'C') return -1;
  const unsigned char* n = header + 188;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(n[0]) | static_cast<std::uint32_t>(n[1]) << 8 |
                                   static_cast<std::uint32_t>(n[2]) << 16 | static_cast<std::uint32_t>(n[3]) << 24);
}
