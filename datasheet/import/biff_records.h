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
  // The record's own length as its header gives it.
  uint16_t fullLength = 0;

  // Fields; a number past the bytes held raises cause -97. A text past the
  // record's own length does too; one that only runs past the bytes held is
  // cut there, as the rest of a long record was skipped.
  uint8_t U8(size_t offset) const;
  uint16_t U16(size_t offset) const;
  int16_t I16(size_t offset) const { return static_cast<int16_t>(U16(offset)); }
  uint32_t U32(size_t offset) const;
  double F64(size_t offset) const;
  std::string Text(size_t offset, size_t count) const;
  const uint8_t* Data() const { return data_; }

 private:
  static constexpr uint16_t kHeld = 508;
  void Need(size_t offset, size_t size) const;

  uint8_t data_[512] = {};
};

// Reads a file ahead in large pieces, so that records of a few bytes do not
// each cost a call to the file below. Sync puts the file below at the
// position read up to.
class bxCReadAheadFile : public CFile {
 public:
  explicit bxCReadAheadFile(CFile& file);

  UINT Read(void* buffer, UINT count) override;
  LONG Seek(LONG offset, UINT origin) override;
  DWORD GetPosition() const override { return m_base + m_at; }
  void Write(const void*, UINT) override { AfxThrowFileException(CFileException::accessDenied); }
  void Close() override {}
  void Abort() override {}
  void Sync();

 private:
  CFile& m_file;
  DWORD m_base;
  UINT m_at = 0;
  UINT m_held = 0;
  uint8_t m_buffer[65536];
};

// The cause a reader raises through the file exception.
[[noreturn]] void dshFail(int cause);

// Pixels of the grid: a width in 1/256 of a character, in characters, and
// a height in twips; each rounded, halves away from zero.
int32_t dshWidthFrom256ths(int32_t width);
int32_t dshWidthFromCharacters(int32_t characters);
int32_t dshHeightFromTwips(int32_t twips);
