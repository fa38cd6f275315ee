// Small helpers of the datasheet tests: little-endian byte builders and
// files in the run's own temporary folder.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace dshtest {

using Bytes = std::vector<uint8_t>;

// Only the low 16 bits are kept, low byte first, so 0x1234 becomes 34 12 and 0x12345 loses its
// leading 1.
inline void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Copies the bit pattern and writes its low half first: 4.0 ends in the bytes 10 40.
inline void PutF64(Bytes& b, double d) {
  uint64_t bits;
  static_assert(sizeof bits == sizeof d);
  __builtin_memcpy(&bits, &d, sizeof d);
  Put32(b, static_cast<uint32_t>(bits));
  Put32(b, static_cast<uint32_t>(bits >> 32));
}
// Adds neither a length nor a closing zero; callers write those themselves.
inline void PutText(Bytes& b, std::string_view text) { b.insert(b.end(), text.begin(), text.end()); }

// A record {type, length, data}.
inline void Record(Bytes& out, uint16_t type, const Bytes& data) {
  Put16(out, type);
  // The length field has 16 bits, so data over 65535 bytes would get a wrong length.
  Put16(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
}

inline std::string TempPath(std::string_view name) {
  const char* dir = std::getenv("QND_TEST_TMP");
  return std::string(dir ? dir : "/tmp") + "/" + std::string(name);
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty vector and no error, so a test that needs the file
// must check for that.
inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace dshtest
