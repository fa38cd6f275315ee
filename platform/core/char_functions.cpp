// Character stepping, case and class of single characters under the
// current ANSI code page. The second byte of a double-byte character is
// never classified or changed.
#include "core/code_page.h"

#include <platform/core.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using platform::CodePage;
using platform::CurrentCodePage;

// Pointers below 64 KiB carry a character in their low byte instead of an
// address, as callers of the platform expect.
bool IsCharacterValue(const void* p) { return reinterpret_cast<uintptr_t>(p) >> 16 == 0; }

template <class Map>
LPSTR ConvertCase(LPSTR text, Map map) {
  const CodePage& page = CurrentCodePage();
  if (IsCharacterValue(text)) {
    auto ch = static_cast<uint8_t>(reinterpret_cast<uintptr_t>(text));
    return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(map(page, ch)));
  }
  for (char* p = text; *p != '\0';) {
    size_t length = page.charLength(p);
    if (length == 1) *p = static_cast<char>(map(page, static_cast<uint8_t>(*p)));
    p += length;
  }
  return text;
}

template <class Map>
DWORD ConvertCaseBuffer(LPSTR text, DWORD length, Map map) {
  if (!text) return 0;
  const CodePage& page = CurrentCodePage();
  for (DWORD i = 0; i < length; ++i) {
    auto b = static_cast<uint8_t>(text[i]);
    if (page.isLeadByte(b) && i + 1 < length) {
      ++i;
    } else {
      text[i] = static_cast<char>(map(page, b));
    }
  }
  return length;
}

uint8_t Upper(const CodePage& page, uint8_t b) { return page.toUpper(b); }
uint8_t Lower(const CodePage& page, uint8_t b) { return page.toLower(b); }

}  // namespace

extern "C" LPSTR CharNextA(LPCSTR current) {
  if (!current) return nullptr;
  return const_cast<LPSTR>(current + CurrentCodePage().charLength(current));
}

extern "C" LPSTR CharPrevA(LPCSTR start, LPCSTR current) {
  if (!start || !current || current <= start) return const_cast<LPSTR>(start);
  // Only a forward walk from the start tells a trail byte from a lead byte.
  const CodePage& page = CurrentCodePage();
  const char* p = start;
  for (;;) {
    const char* next = p + (page.isLeadByte(static_cast<uint8_t>(*p)) ? 2 : 1);
    if (next >= current) return const_cast<LPSTR>(p);
    p = next;
  }
}

extern "C" LPSTR CharUpperA(LPSTR text) { return ConvertCase(text, Upper); }
extern "C" LPSTR CharLowerA(LPSTR text) { return ConvertCase(text, Lower); }
extern "C" DWORD CharUpperBuffA(LPSTR text, DWORD length) { return ConvertCaseBuffer(text, length, Upper); }
extern "C" DWORD CharLowerBuffA(LPSTR text, DWORD length) { return ConvertCaseBuffer(text, length, Lower); }

extern "C" BOOL IsCharAlphaA(CHAR ch) { return CurrentCodePage().isAlpha(static_cast<uint8_t>(ch)); }

extern "C" BOOL IsCharAlphaNumericA(CHAR ch) {
  return (ch >= '0' && ch <= '9') || CurrentCodePage().isAlpha(static_cast<uint8_t>(ch));
}

extern "C" BOOL IsCharUpperA(CHAR ch) { return CurrentCodePage().isUpper(static_cast<uint8_t>(ch)); }
extern "C" BOOL IsCharLowerA(CHAR ch) { return CurrentCodePage().isLower(static_cast<uint8_t>(ch)); }

// ANSI to the OEM code page (437 under the Western ANSI page) through
// UTF-16; characters the OEM page lacks become "?". Source and destination
// may be the same buffer.
extern "C" BOOL CharToOemBuffA(LPCSTR source, LPSTR destination, DWORD length) {
  if (source == nullptr || destination == nullptr) return FALSE;
  if (length == 0) return TRUE;
  std::u16string wide(length, u'\0');
  const int units = MultiByteToWideChar(CP_ACP, 0, source, static_cast<int>(length),
                                        reinterpret_cast<LPWSTR>(wide.data()), static_cast<int>(length));
  if (units <= 0) return FALSE;
  std::string oem(static_cast<size_t>(units) * 2, '\0');
  const int bytes = WideCharToMultiByte(CP_OEMCP, 0, reinterpret_cast<LPCWSTR>(wide.data()), units, oem.data(),
                                        static_cast<int>(oem.size()), "?", nullptr);
  if (bytes <= 0) return FALSE;
  std::memcpy(destination, oem.data(), std::min<size_t>(static_cast<size_t>(bytes), length));
  return TRUE;
}

extern "C" BOOL CharToOemA(LPCSTR source, LPSTR destination) {
  if (source == nullptr || destination == nullptr) return FALSE;
  return CharToOemBuffA(source, destination, static_cast<DWORD>(std::strlen(source) + 1));
}
