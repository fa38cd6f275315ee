/*
 * Reads bytes, words, texts and blocks from a span while moving one position forward. The first
 * read that does not fit clears ok_ for good, and later reads return zero or nothing, so callers
 * can read several fields and check once.
 */
#include "res/template_reader.h"

#include <platform/core.h>

#include <vector>

namespace platform::res {

BYTE TemplateReader::byte() {
  if (!ok_ || at_ >= bytes_.size()) {
    ok_ = false;
    return 0;
  }
  return bytes_[at_++];
}

WORD TemplateReader::word() {
  WORD low = byte();
  return static_cast<WORD>(low | (byte() << 8));
}

DWORD TemplateReader::dword() {
  DWORD low = word();
  return low | (static_cast<DWORD>(word()) << 16);
}

std::string TemplateReader::text(WCHAR first) {
  std::vector<WCHAR> wide;
  if (first) wide.push_back(first);
  while (true) {
    WCHAR c = word();
    // Tested before the terminator, since a failed read also returns 0 and would pass for the end
    // of the text.
    if (!ok_) return {};
    if (c == 0) break;
    wide.push_back(c);
  }
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) WideCharToMultiByte(CP_ACP, 0, wide.data(), length, out.data(), size, nullptr, nullptr);
  return out;
}

void TemplateReader::align() {
  while (ok_ && at_ % 4) {
    if (at_ >= bytes_.size()) {
      // Padding may be left off after the last field.
      at_ = bytes_.size();
      return;
    }
    ++at_;
  }
}

std::span<const BYTE> TemplateReader::take(size_t count) {
  // Subtracting cannot wrap, because at_ never passes the size; at_ + count could overflow.
  if (!ok_ || count > bytes_.size() - at_) {
    ok_ = false;
    return {};
  }
  auto part = bytes_.subspan(at_, count);
  at_ += count;
  return part;
}

}  // namespace platform::res
