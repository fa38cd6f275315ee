// Binary serialisation to a CFile: numbers little-endian, texts with the
// framework's length prefix (a byte below 0xFF; else 0xFF and a 16-bit length
// below 0xFFFE; else 0xFF, 0xFFFF and a 32-bit length; a 16-bit 0xFFFE after
// the 0xFF marks a wide text, read back in the ANSI code page).
#pragma once

#include <platform/afx/archive_exception.h>
#include <platform/afx/file.h>
#include <platform/afx/string.h>
#include <platform/types.h>

#include <vector>

class PLATFORM_API CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

  CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
  // Flushes a storing archive unless bNoFlushOnDelete was given or it was
  // closed; a failure of that last flush is dropped.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (mode_ & load) != 0; }
  BOOL IsStoring() const { return (mode_ & load) == 0; }
  CFile* GetFile() const { return file_; }

  // Bytes read; fewer than asked only at the end of the file.
  UINT Read(void* buffer, UINT count);
  void Write(const void* buffer, UINT count);
  void Flush();
  void Close();
  void Abort();

  // A line without its end ("\r\n" or "\n"); FALSE at the end of the file.
  BOOL ReadString(CString& line);
  void WriteString(LPCSTR text);

  CArchive& operator<<(BYTE value);
  CArchive& operator<<(WORD value);
  CArchive& operator<<(DWORD value);
  CArchive& operator<<(LONG value);
  CArchive& operator<<(SHORT value);
  CArchive& operator<<(char value);
  CArchive& operator<<(float value);
  CArchive& operator<<(double value);
  CArchive& operator<<(const CString& value);

  CArchive& operator>>(BYTE& value);
  CArchive& operator>>(WORD& value);
  CArchive& operator>>(DWORD& value);
  CArchive& operator>>(LONG& value);
  CArchive& operator>>(SHORT& value);
  CArchive& operator>>(char& value);
  CArchive& operator>>(float& value);
  CArchive& operator>>(double& value);
  CArchive& operator>>(CString& value);

 private:
  void storeUnsigned(DWORD value, int bytes);
  DWORD loadUnsigned(int bytes);
  void requireLoading() const;
  void requireStoring() const;

  CFile* file_;
  UINT mode_;
  std::vector<BYTE> pending_;  // bytes stored but not yet written to the file
  size_t flushAt_;
  bool closed_ = false;
};
