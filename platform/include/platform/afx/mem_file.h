// A file in memory that grows in steps of `growBytes` as it is written.
#pragma once

#include <platform/afx/file.h>

#include <vector>

class PLATFORM_API CMemFile : public CFile {
  DECLARE_DYNAMIC(CMemFile)
 public:
  explicit CMemFile(UINT growBytes = 1024);
  // Starts with a copy of the bytes; with growBytes 0 the file cannot grow.
  CMemFile(const BYTE* buffer, UINT size, UINT growBytes = 0);
  ~CMemFile() override = default;

  BOOL Open(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  LONG Seek(LONG offset, UINT from) override;
  DWORD GetLength() const override { return static_cast<DWORD>(data_.size()); }
  void SetLength(DWORD newLength) override;
  DWORD GetPosition() const override { return position_; }
  void Flush() override {}
  void Close() override;
  void Abort() override { Close(); }

  // Replaces the contents by a copy of the bytes.
  void Attach(const BYTE* buffer, UINT size, UINT growBytes = 0);
  // Hands the contents over and empties the file.
  std::vector<BYTE> Detach();
  const std::vector<BYTE>& Data() const { return data_; }

 private:
  std::vector<BYTE> data_;
  DWORD position_ = 0;
  UINT growBytes_;
};
