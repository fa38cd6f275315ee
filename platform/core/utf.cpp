/*
 * Converts between UTF-8 and UTF-16 one code point at a time. Both public functions append to
 * `out` without clearing it, and carry on after malformed input with U+FFFD in its place. The
 * caller therefore gets the whole text, and decides by the returned flag whether to accept it.
 */
#include "core/utf.h"

#include <cstdint>
#include <optional>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Above U+FFFF the 20 bits left after subtracting 0x10000 are split in two: U+1F600 leaves 0xF600,
// which gives D83D and DE00.
void AppendUtf16(char32_t cp, std::u16string& out) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

// Does not check for surrogates, so callers must replace them first. U+20AC takes the three-byte
// branch and becomes E2 82 AC.
void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | cp >> 6));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | cp >> 12));
    out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | cp >> 18));
    out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one code point at `pos` and moves past it. A malformed sequence
// gives nullopt and a move past its longest valid prefix.
std::optional<char32_t> DecodeUtf8(std::string_view s, size_t& pos) {
  // Needs `pos` inside the text. The first byte is consumed even when it is bad, which guarantees
  // that the caller's loop moves on.
  auto b0 = static_cast<uint8_t>(s[pos++]);
  if (b0 < 0x80) return b0;
  size_t extra;
  char32_t cp;
  uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
  // 80 to BF cannot start a sequence, and C0 and C1 could only start overlong forms; these fall
  // through to the nullopt branch.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) low = 0xA0;   // no overlong forms
    if (b0 == 0xED) high = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return std::nullopt;
  }
  for (size_t i = 0; i < extra; ++i) {
    if (pos >= s.size()) return std::nullopt;
    auto b = static_cast<uint8_t>(s[pos]);
    // The offending byte is not consumed, because it may start the next character: E2 41 gives
    // U+FFFD and then 'A'.
    if (b < low || b > high) return std::nullopt;
    // The narrowed range applies to the second byte alone.
    low = 0x80;
    high = 0xBF;
    cp = cp << 6 | (b & 0x3F);
    ++pos;
  }
  return cp;
}

}  // namespace

bool Utf8ToUtf16(std::string_view utf8, std::u16string& out) {
  bool valid = true;
  for (size_t pos = 0; pos < utf8.size();) {
    std::optional<char32_t> cp = DecodeUtf8(utf8, pos);
    if (!cp) valid = false;
    AppendUtf16(cp.value_or(kReplacement), out);
  }
  return valid;
}

bool Utf16ToUtf8(std::u16string_view utf16, std::string& out) {
  bool valid = true;
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t unit = utf16[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      // The increment also steps over the low half. D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600.
      AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (utf16[++i] - 0xDC00), out);
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      // A high half without a low one after it, or a low half on its own.
      valid = false;
      AppendUtf8(kReplacement, out);
    } else {
      AppendUtf8(unit, out);
    }
  }
  return valid;
}

}  // namespace platform
