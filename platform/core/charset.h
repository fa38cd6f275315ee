// The mapping between one code page's characters and UTF-16 code units,
// both ways. 1252 is built in; other pages are read once from the host's
// iconv tables, character by character, so the layer's own lead-byte rules
// decide where each character starts.
#pragma once

#include <platform/types.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class CodePage;

class Charset {
 public:
  static constexpr WCHAR kNoUnit = 0xFFFF;
  static constexpr uint16_t kNoCode = 0xFFFF;

  // The charset of a code page (CP_ACP and CP_OEMCP resolved), built on
  // first use; null when neither the layer nor the host knows the page.
  static const Charset* Get(UINT codePage);

  struct Decoded {
    WCHAR unit;     // kNoUnit when the bytes are not a character of the page
    size_t length;  // bytes taken, 1 or 2
  };
  // Decodes the character at the start of `bytes`, which is not empty. A
  // lead byte at the end or before a zero is one invalid byte.
  Decoded decode(std::string_view bytes) const;

  // The page's code of `unit`: one byte (below 0x100) or lead << 8 | trail;
  // kNoCode when the page has no such character.
  uint16_t encode(WCHAR unit) const { return reverse_[unit]; }

  bool isLeadByte(uint8_t b) const { return lead_[b]; }

  // What an invalid byte sequence decodes to.
  WCHAR invalidUnit() const { return invalidUnit_; }

 private:
  Charset() = default;
  static std::unique_ptr<Charset> Western();
  static std::unique_ptr<Charset> FromHost(UINT codePage, const CodePage* table);
  void buildReverse();

  std::array<bool, 256> lead_{};
  std::array<WCHAR, 256> single_{};
  std::vector<WCHAR> double_;  // indexed by lead << 8 | trail; empty for single-byte pages
  std::vector<uint16_t> reverse_;
  WCHAR invalidUnit_ = u'?';
};

}  // namespace platform
