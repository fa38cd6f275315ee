// Expected record bytes set down field by field from a record's table,
// little-endian, for comparison with what the writers produce.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/matrix4.h"
#include "geometry/vector3.h"

struct GoldenBytes {
  std::vector<std::uint8_t> b;
  GoldenBytes& U8(std::uint8_t v) { return b.push_back(v), *this; }
  GoldenBytes& U16(std::uint16_t v) { return U8(v & 0xFF).U8(static_cast<std::uint8_t>(v >> 8)); }
  GoldenBytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(static_cast<std::uint16_t>(v >> 16)); }
  GoldenBytes& F32(float v) { return U32(std::bit_cast<std::uint32_t>(v)); }
  GoldenBytes& Vec(const Vector3& v) { return F32(v.x).F32(v.y).F32(v.z); }
  GoldenBytes& Mat(const Matrix4& m) {
    for (const float f : m.m) F32(f);
    return *this;
  }
  // The first n characters, without a length.
  GoldenBytes& Text(const char* s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) U8(static_cast<std::uint8_t>(s[i]));
    return *this;
  }
  // A 16-bit length, then the characters.
  GoldenBytes& Counted(const std::string& s) {
    U16(static_cast<std::uint16_t>(s.size()));
    return Text(s.data(), s.size());
  }
  GoldenBytes& Zeros(std::size_t n) { return b.insert(b.end(), n, 0), *this; }
};
