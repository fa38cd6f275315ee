// The record reader of the Excel and Lotus imports: {uint16 type, uint16
// length, data}, data cut at 508 bytes, and the size units of imported
// widths and heights.
#pragma once

#include <platform/afx/file.h>

#include <cstdint>
#include <cstring>
#include <string>

class bxBiffRecord {
 public:
  // Reads the next record; a short header or data raises cause -97.
  void Read(CFile& file);

  uint16_t type = 0;
  // The bytes held, at most 508.
  uint16_t length = 0;

  // Fields; a field past the data the record holds raises cause -97.
  uint8_t U8(size_t offset) const;
  uint16_t U16(size_t offset) const;
  int16_t I16(size_t offset) const { return static_cast<int16_t>(U16(offset)); }
  uint32_t U32(size_t offset) const;
  double F64(size_t offset) const;
  std::string Text(size_t offset, size_t count) const;
  const uint8_t* Data() const { return data_; }

 private:
  void Need(size_t offset, size_t size) const;

  uint8_t data_[512] = {};
};

// The cause a reader raises through the file exception.
[[noreturn]] void dshFail(int cause);

// Pixels of the grid: a width in 1/256 of a character, in characters, and
// a height in twips; each rounded, halves away from zero.
int32_t dshWidthFrom256ths(int32_t width);
int32_t dshWidthFromCharacters(int32_t characters);
int32_t dshHeightFromTwips(int32_t twips);
