// The lstr family: null-safe length, comparison and copies of ANSI texts.
#include "core/code_page.h"

#include <platform/core.h>

#include <cstring>

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

// Compares character by character under the current code page: single-byte
// characters through `fold`, double-byte characters by their two bytes.
template <class Fold>
int Compare(LPCSTR a, LPCSTR b, Fold fold) {
  // A null text sorts before a non-null one, even an empty one; two nulls are equal.
  if (!a || !b) return Sign((a != nullptr) - (b != nullptr));
  const platform::CodePage& page = platform::CurrentCodePage();
  // A single byte goes into the high half so that it ranks against lead bytes: 'a' gives 0x6100,
  // the pair 0x83 0x5C gives 0x835C. Trail bytes never reach `fold`, as they are not letters in
  // their own right.
  auto key = [&](const char* p, size_t length) {
    if (length == 2) return static_cast<uint8_t>(p[0]) << 8 | static_cast<uint8_t>(p[1]);
    return fold(page, static_cast<uint8_t>(p[0])) << 8;
  };
  for (;;) {
    size_t lengthA = page.charLength(a);
    size_t lengthB = page.charLength(b);
    int difference = key(a, lengthA) - key(b, lengthB);
    if (difference != 0) return Sign(difference);
    if (lengthA == 0) return 0;
    a += lengthA;
    b += lengthB;
  }
}

}  // namespace

extern "C" int lstrlenA(LPCSTR text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

extern "C" int lstrcmpA(LPCSTR a, LPCSTR b) {
  return Compare(a, b, [](const platform::CodePage&, uint8_t c) -> int { return c; });
}

extern "C" int lstrcmpiA(LPCSTR a, LPCSTR b) {
  return Compare(a, b, [](const platform::CodePage& page, uint8_t c) -> int { return page.toLower(c); });
}

extern "C" LPSTR lstrcpyA(LPSTR dest, LPCSTR src) {
  if (!dest || !src) return nullptr;
  // The extra byte carries the terminator; memmove allows the two texts to overlap.
  std::memmove(dest, src, std::strlen(src) + 1);
  return dest;
}

extern "C" LPSTR lstrcpynA(LPSTR dest, LPCSTR src, int maxLength) {
  if (!dest) return nullptr;
  // With no room even for a terminator, dest is left untouched.
  if (maxLength <= 0) return dest;
  size_t copied = 0;
  if (src) {
    // One byte is kept for the terminator: a maxLength of 3 copies "he" of "hello". A null src
    // leaves `copied` at 0 and gives an empty text.
    auto limit = static_cast<size_t>(maxLength) - 1;
    while (copied < limit && src[copied] != '\0') ++copied;
    std::memmove(dest, src, copied);
  }
  dest[copied] = '\0';
  return dest;
}

extern "C" LPSTR lstrcatA(LPSTR dest, LPCSTR src) {
  if (!dest || !src) return nullptr;
  std::memmove(dest + std::strlen(dest), src, std::strlen(src) + 1);
  return dest;
}
