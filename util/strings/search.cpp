// Searching and stepping through ANSI text by whole characters.
#include <qndul50/strings.h>

#include <cstring>

#include "strings/char_scan.h"

using namespace qnd::strings;

namespace {

bool sameByte(unsigned char a, unsigned char b, bool noCase) { return a == b || (noCase && upper(a) == upper(b)); }

// Whether the needle matches at `at`, comparing the text character by
// character; case folding applies to single-byte characters only.
bool matchesAt(const char* at, const char* needle, bool noCase) {
  while (*needle != '\0') {
    const int bytes = charBytes(at);
    // The text ended before the needle did.
    if (bytes == 0) return false;
    if (bytes == 2) {
      // A two-byte character has to match in both bytes; a needle that ends after its first byte
      // is refused before the step of 2 could pass the terminating zero.
      if (at[0] != needle[0] || needle[1] == '\0' || at[1] != needle[1]) return false;
      needle += 2;
    } else {
      if (!sameByte(static_cast<unsigned char>(*at), static_cast<unsigned char>(*needle), noCase)) return false;
      ++needle;
    }
    at += bytes;
  }
  return true;
}

// Whether the single-byte character at `at` is one of the single-byte
// characters of `set`.
bool inSet(const char* at, const char* set, bool noCase) {
  if (charBytes(at) != 1) return false;
  for (const char* s = set; *s != '\0'; s = nextChar(s)) {
    if (charBytes(s) == 1 && sameByte(static_cast<unsigned char>(*at), static_cast<unsigned char>(*s), noCase)) return true;
  }
  return false;
}

bool isCharValue(const char* at, UINT_PTR value, bool noCase) {
  const int bytes = charBytes(at);
  // The high byte of the value is the character's first byte: 0x955C matches 0x95 followed by
  // 0x5C.
  if (value > 0xFF) {
    return bytes == 2 && static_cast<unsigned char>(at[0]) == (value >> 8 & 0xFF) &&
           static_cast<unsigned char>(at[1]) == (value & 0xFF);
  }
  return bytes == 1 && sameByte(static_cast<unsigned char>(*at), static_cast<unsigned char>(value), noCase);
}

}  // namespace

extern "C" {

LPSTR chrConstStrStr(LPCSTR text, LPCSTR needle, UINT flags) {
  const bool byChar = flags & CHR_FIND_CHAR, byText = flags & CHR_FIND_TEXT;
  // Exactly one of the two modes must be set; both or neither is refused.
  if (!text || byChar == byText) return nullptr;
  const bool noCase = flags & CHR_FIND_NOCASE, last = flags & CHR_FIND_LAST, anyOf = flags & CHR_FIND_ANYOF;
  // In character mode the needle holds a character code in place of an address and must not be
  // read through.
  const auto value = reinterpret_cast<UINT_PTR>(needle);
  // Code 0 finds the terminating zero, which the loop below stops short of.
  if (byChar && value == 0) return const_cast<LPSTR>(text + std::strlen(text));
  if (byText && !needle) return nullptr;

  const char* found = nullptr;
  for (const char* at = text; *at != '\0'; at = nextChar(at)) {
    const bool match = byChar ? isCharValue(at, value, noCase) : anyOf ? inSet(at, needle, noCase) : matchesAt(at, needle, noCase);
    if (match) {
      found = at;
      // With CHR_FIND_LAST the loop runs on, and a later match replaces the earlier one.
      if (!last) break;
    }
  }
  return const_cast<LPSTR>(found);
}

LPSTR chrConstStringPtr(LPCSTR text, LONG* offset, INT operation) {
  const char* result = nullptr;
  if (text) {
    const auto length = static_cast<LONG>(std::strlen(text));
    const LONG given = offset ? *offset : 0;
    // Covers 0 up to the terminating zero itself; a null "offset" counts as 0.
    const bool inside = given >= 0 && given <= length;
    switch (operation) {
      case CHR_PTR_START: result = text; break;
      case CHR_PTR_END: result = text + length; break;
      case CHR_PTR_LAST: result = CharPrevA(text, text + length); break;
      case CHR_PTR_NEXT: result = inside ? nextChar(text + given) : nullptr; break;
      // Stepping back needs the start of the text as well, to tell where two-byte characters
      // begin.
      case CHR_PTR_PREV: result = inside ? CharPrevA(text, text + given) : nullptr; break;
      default: break;
    }
  }
  // An offset of 0 can mean the first character or a refusal; the returned pointer tells them
  // apart.
  if (offset) *offset = result ? static_cast<LONG>(result - text) : 0;
  return const_cast<LPSTR>(result);
}

LPSTR chrFindTypeOrDir(LPCSTR text) {
  if (!text) return nullptr;
  const char* found = nullptr;
  for (const char* at = text; *at != '\0'; at = nextChar(at)) {
    // In "C:\dir.d\name" the last hit is the separator, which tells the caller that the name has
    // no extension.
    if (isSingle(at, '.') || isSeparator(at)) found = at;
  }
  return const_cast<LPSTR>(found);
}

}  // extern "C"
