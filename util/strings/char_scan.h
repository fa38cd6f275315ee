// Stepping through ANSI text by characters of the current code page.
#pragma once

#include <platform/core.h>

namespace qnd::strings {

// The character after `p`; the terminating zero is never passed.
inline const char* nextChar(const char* p) { return CharNextA(p); }
inline char* nextChar(char* p) { return CharNextA(p); }

// Bytes in the character at `p` (1 or 2; 0 at the terminating zero).
inline int charBytes(const char* p) { return static_cast<int>(CharNextA(p) - p); }

// A single-byte character equal to `c` (never a byte of a double-byte one).
inline bool isSingle(const char* p, char c) { return *p == c && charBytes(p) == 1; }

inline bool isSeparator(const char* p) { return (*p == '\\' || *p == '/') && charBytes(p) == 1; }

inline unsigned char upper(unsigned char c) {
  return static_cast<unsigned char>(reinterpret_cast<UINT_PTR>(CharUpperA(reinterpret_cast<LPSTR>(static_cast<UINT_PTR>(c)))));
}

}  // namespace qnd::strings
