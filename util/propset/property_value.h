// Little-endian fields of property set streams.
#pragma once

#include <platform/ole.h>
#include <platform/types.h>

#include <cstring>
#include <vector>

namespace qndul::propset {

// The caller makes sure that four bytes are there. The top byte is widened to DWORD before its
// shift, since as an int a value of 0x80 or more would reach the sign bit.
inline DWORD Load32(const BYTE* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24);
}
inline WORD Load16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

inline void Put16(std::vector<BYTE>& out, WORD v) {
  out.push_back(static_cast<BYTE>(v));
  out.push_back(static_cast<BYTE>(v >> 8));
}
inline void Put32(std::vector<BYTE>& out, DWORD v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
}
// Overwrites four bytes that must already exist, for sizes and offsets known only later.
inline void Poke32(std::vector<BYTE>& out, size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<BYTE>(v >> (8 * i));
}
// Counts from the start of `out`: 14 bytes become 16, and 16 stay 16.
inline void PadTo4(std::vector<BYTE>& out) {
  while (out.size() % 4) out.push_back(0);
}

// A GUID as the stream holds it: the three fields little-endian, then 8 bytes.
inline void PutGuid(std::vector<BYTE>& out, const GUID& g) {
  Put32(out, g.Data1);
  Put16(out, g.Data2);
  Put16(out, g.Data3);
  out.insert(out.end(), g.Data4, g.Data4 + 8);
}
// Reads back the 16 bytes PutGuid writes.
inline GUID LoadGuid(const BYTE* p) {
  GUID g;
  g.Data1 = Load32(p);
  g.Data2 = Load16(p + 4);
  g.Data3 = Load16(p + 6);
  std::memcpy(g.Data4, p + 8, 8);
  return g;
}

}  // namespace qndul::propset
