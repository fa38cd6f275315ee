// Conversions between the code pages and UTF-16, and the UTF-8 helpers of
// the Linux boundary, all over one decoder and one encoder.
#include "internal/text_codec.h"

#include "core/charset.h"
#include "core/code_page.h"
#include "core/utf.h"

#include <cstring>
#include <limits>

namespace platform {

namespace {

struct Decoded {
  std::u16string text;
  bool valid = true;
};

struct Encoded {
  std::string text;
  bool valid = true;        // no malformed input
  bool usedDefault = false;  // a character had no code in the page
};

bool IsUtf8(UINT codePage) { return ResolveCodePage(codePage) == CP_UTF8; }

// nullopt for a page without a charset.
std::optional<Decoded> Decode(UINT codePage, std::string_view bytes) {
  Decoded result;
  if (IsUtf8(codePage)) {
    result.valid = Utf8ToUtf16(bytes, result.text);
    return result;
  }
  const Charset* charset = Charset::Get(codePage);
  if (!charset) return std::nullopt;
  for (size_t pos = 0; pos < bytes.size();) {
    Charset::Decoded ch = charset->decode(bytes.substr(pos));
    if (ch.unit == Charset::kNoUnit) {
      result.valid = false;
      result.text.push_back(charset->invalidUnit());
    } else {
      result.text.push_back(ch.unit);
    }
    pos += ch.length;
  }
  return result;
}

// `defaultChar` (its first character) stands in for units the page lacks;
// '?' when it is null or empty.
std::optional<Encoded> Encode(UINT codePage, std::u16string_view units, const char* defaultChar) {
  Encoded result;
  if (IsUtf8(codePage)) {
    result.valid = Utf16ToUtf8(units, result.text);
    return result;
  }
  const Charset* charset = Charset::Get(codePage);
  if (!charset) return std::nullopt;
  std::string_view fallback = "?";
  if (defaultChar && defaultChar[0] != '\0') {
    bool pair = charset->isLeadByte(static_cast<uint8_t>(defaultChar[0])) && defaultChar[1] != '\0';
    fallback = std::string_view(defaultChar, pair ? 2 : 1);
  }
  for (size_t i = 0; i < units.size(); ++i) {
    char16_t unit = units[i];
    uint16_t code = charset->encode(unit);
    if (code == Charset::kNoCode) {
      // A surrogate pair is one character and gets one stand-in.
      if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
        ++i;
      }
      result.usedDefault = true;
      result.text.append(fallback);
    } else if (code > 0xFF) {
      result.text.push_back(static_cast<char>(code >> 8));
      result.text.push_back(static_cast<char>(code & 0xFF));
    } else {
      result.text.push_back(static_cast<char>(code));
    }
  }
  return result;
}

// Copies a converted text out following the size-query rule: a destination
// size of 0 asks for the size needed.
template <class Unit, class Source>
int CopyOut(const Source& text, Unit* dest, int destLength) {
  if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  int needed = static_cast<int>(text.size());
  if (destLength == 0) return needed;
  if (needed > destLength) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  for (int i = 0; i < needed; ++i) dest[i] = static_cast<Unit>(text[i]);
  return needed;
}

int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi, UINT codePage) {
  std::optional<Decoded> decoded = Decode(codePage, ansi);
  if (!decoded) decoded = Decode(CP_ACP, ansi);
  std::string utf8;
  Utf16ToUtf8(decoded->text, utf8);
  return utf8;
}

std::string Utf8ToAnsi(std::string_view utf8, UINT codePage) {
  std::u16string utf16;
  Utf8ToUtf16(utf8, utf16);
  std::optional<Encoded> encoded = Encode(codePage, utf16, nullptr);
  if (!encoded) encoded = Encode(CP_ACP, utf16, nullptr);
  // Malformed UTF-8 decoded to U+FFFD, which no ANSI page has, so it is '?'.
  return std::move(encoded->text);
}

std::optional<std::string> Utf8ToAnsiExact(std::string_view utf8, UINT codePage) {
  std::u16string utf16;
  if (!Utf8ToUtf16(utf8, utf16)) return std::nullopt;
  std::optional<Encoded> encoded = Encode(codePage, utf16, nullptr);
  if (!encoded || !encoded->valid || encoded->usedDefault) return std::nullopt;
  return std::move(encoded->text);
}

}  // namespace platform

extern "C" int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLength, LPWSTR dest,
                                   int destLength) {
  using namespace platform;
  if (!src || srcLength == 0 || srcLength < -1 || destLength < 0 || (destLength > 0 && !dest)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  constexpr DWORD kKnownFlags = MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS;
  if ((flags & ~kKnownFlags) != 0 || (IsUtf8(codePage) && (flags & ~MB_ERR_INVALID_CHARS) != 0)) {
    return Fail(ERROR_INVALID_FLAGS);
  }
  // A length of -1 takes the text with its terminator.
  size_t length = srcLength == -1 ? std::strlen(src) + 1 : static_cast<size_t>(srcLength);
  std::optional<Decoded> decoded = Decode(codePage, {src, length});
  if (!decoded) return Fail(ERROR_INVALID_PARAMETER);
  if (!decoded->valid && (flags & MB_ERR_INVALID_CHARS)) return Fail(ERROR_NO_UNICODE_TRANSLATION);
  return CopyOut(decoded->text, dest, destLength);
}

extern "C" int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLength, LPSTR dest,
                                   int destLength, LPCSTR defaultChar, LPBOOL usedDefault) {
  using namespace platform;
  if (!src || srcLength == 0 || srcLength < -1 || destLength < 0 || (destLength > 0 && !dest)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  if (IsUtf8(codePage)) {
    // UTF-8 has a code for everything, so a stand-in makes no sense.
    if (defaultChar || usedDefault) return Fail(ERROR_INVALID_PARAMETER);
    if ((flags & ~WC_ERR_INVALID_CHARS) != 0) return Fail(ERROR_INVALID_FLAGS);
  }
  size_t length = 0;
  if (srcLength == -1) {
    while (src[length] != 0) ++length;
    ++length;
  } else {
    length = static_cast<size_t>(srcLength);
  }
  std::u16string units(src, src + length);
  std::optional<Encoded> encoded = Encode(codePage, units, defaultChar);
  if (!encoded) return Fail(ERROR_INVALID_PARAMETER);
  if (!encoded->valid && (flags & WC_ERR_INVALID_CHARS)) return Fail(ERROR_NO_UNICODE_TRANSLATION);
  if (usedDefault) *usedDefault = encoded->usedDefault ? TRUE : FALSE;
  return CopyOut(encoded->text, dest, destLength);
}
