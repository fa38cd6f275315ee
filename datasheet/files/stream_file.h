// Framework files over other storage: a utility stream, and the "Book"
// stream of a compound file (read only). Failures raise CFileException.
#pragma once

#include <platform/afx/file.h>
#include <platform/ole.h>

// Modes the datasheet opens streams with.
constexpr UINT kDshModeRead = 0x8040;
constexpr UINT kDshModeCreate = 0x9040;
constexpr UINT kDshModeWrite = 0x8041;

class bxCStreamFile : public CFile {
 public:
  // Opens nothing; closes what it opens later.
  bxCStreamFile();
  // Attaches an open stream that stays the caller's; a bad handle raises
  // bad seek.
  explicit bxCStreamFile(LONG handle);
  ~bxCStreamFile() override;

  // Opens the path as a utility stream; raises invalid file when it does
  // not open (the error record is not used).
  BOOL Open(LPCSTR path, UINT mode, CFileException* error = nullptr) override;
  void OpenMemory(void* block, UINT mode);
  LONG Seek(LONG offset, UINT origin) override;
  DWORD GetPosition() const override;
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  void Close() override;
  void Abort() override;

  LONG m_handle = 0;

 private:
  void RequireHandle() const;
};

class bxCBookStreamFile : public CFile {
 public:
  // Needs OLE build version 23 and initialises OLE for the thread; raises
  // invalid file otherwise.
  bxCBookStreamFile();
  ~bxCBookStreamFile() override;

  BOOL Open(LPCSTR path, UINT mode = CFile::modeRead, CFileException* error = nullptr) override;
  LONG Seek(LONG offset, UINT origin) override;
  DWORD GetPosition() const override;
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  void Close() override;
  void Abort() override { Close(); }

 private:
  IStream* m_stream = nullptr;
  IStorage* m_storage = nullptr;
  HRESULT m_lastResult = S_OK;
  int m_oleState = 0;
};
