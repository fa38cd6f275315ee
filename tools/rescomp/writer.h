// Little-endian byte output for the binary layouts the compiler emits.
#pragma once

#include "script.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rescomp {

class Writer {
 public:
  void byte(uint32_t value) { bytes_.push_back(static_cast<uint8_t>(value)); }
  void word(uint32_t value) {
    byte(value & 0xFF);
    byte((value >> 8) & 0xFF);
  }
  void dword(uint32_t value) {
    word(value & 0xFFFF);
    word(value >> 16);
  }
  // A text of the script (code page 1252) as a terminated UTF-16 string.
  void text(const std::string& ansi);
  // An id as 0xFFFF and the id; a text as a UTF-16 string.
  void nameOrId(const Key& key);
  // Pads with zeros to a multiple of 4 bytes from the start.
  void align() {
    while (bytes_.size() % 4) byte(0);
  }
  void append(const std::vector<uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
  size_t size() const { return bytes_.size(); }
  std::vector<uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace rescomp
