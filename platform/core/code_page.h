// Byte classes and case maps of the ANSI code pages the layer knows: which
// bytes lead a double-byte character, which are letters, and how the
// single-byte letters change case.
#pragma once

#include <platform/types.h>

#include <array>
#include <cstdint>
#include <initializer_list>

namespace platform {

class CodePage {
 public:
  struct Range {
    uint8_t first;
    uint8_t last;
  };

  // `leads` are the lead-byte ranges (none for a single-byte page);
  // `extraLetters` are caseless letters beyond ASCII.
  static CodePage Dbcs(UINT id, std::initializer_list<Range> leads, std::initializer_list<Range> extraLetters);
  static CodePage Western();

  UINT id() const { return id_; }
  bool isDbcs() const { return dbcs_; }
  bool isLeadByte(uint8_t b) const { return flags_[b] & kLead; }
  bool isAlpha(uint8_t b) const { return flags_[b] & kAlpha; }
  bool isUpper(uint8_t b) const { return flags_[b] & kUpper; }
  bool isLower(uint8_t b) const { return flags_[b] & kLower; }
  uint8_t toUpper(uint8_t b) const { return upper_[b]; }
  uint8_t toLower(uint8_t b) const { return lower_[b]; }

  // Bytes taken by the character at `text`: 2 for a lead byte followed by a
  // byte other than the terminator, else 1 (0 at the terminator).
  size_t charLength(const char* text) const {
    auto b = static_cast<uint8_t>(text[0]);
    if (b == 0) return 0;
    return isLeadByte(b) && text[1] != '\0' ? 2 : 1;
  }

 private:
  static constexpr uint8_t kLead = 1, kAlpha = 2, kUpper = 4, kLower = 8;

  explicit CodePage(UINT id);
  void addCasePair(uint8_t upper, uint8_t lower);
  void set(Range range, uint8_t flag);

  UINT id_;
  bool dbcs_ = false;
  std::array<uint8_t, 256> flags_{};
  std::array<uint8_t, 256> upper_{};
  std::array<uint8_t, 256> lower_{};
};

// The page CP_ACP and CP_OEMCP stand for (the OEM page of a DBCS system is
// its ANSI page; of a Western one, 437); other values are returned as given.
UINT ResolveCodePage(UINT codePage);

// The table of a code page (after ResolveCodePage), or null when the layer
// has none.
const CodePage* FindCodePage(UINT codePage);
const CodePage& CurrentCodePage();

}  // namespace platform
