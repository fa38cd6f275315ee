// Bounds-checked reading of the little-endian templates modules and
// callers hand in: every read past the end makes the reader fail instead.
#pragma once

#include <platform/types.h>

#include <span>
#include <string>

namespace platform::res {

class TemplateReader {
 public:
  explicit TemplateReader(std::span<const BYTE> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  void fail() { ok_ = false; }
  size_t offset() const { return at_; }
  size_t remaining() const { return ok_ ? bytes_.size() - at_ : 0; }

  BYTE byte();
  WORD word();
  DWORD dword();
  // A terminated UTF-16 string, in the ANSI code page; `first` is its first
  // character when the caller has read it already.
  std::string text(WCHAR first = 0);
  // Skips to the next multiple of 4 from the start of the template.
  void align();
  std::span<const BYTE> take(size_t count);

 private:
  std::span<const BYTE> bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace platform::res
