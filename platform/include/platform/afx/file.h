// A file opened through the platform's file functions. Failures throw
// CFileException, except Open, which reports them through its result and an
// optional exception record.
#pragma once

#include <platform/afx/file_exception.h>
#include <platform/afx/object.h>
#include <platform/afx/string.h>
#include <platform/types.h>

struct PLATFORM_API CFileStatus {
  FILETIME m_ctime;
  FILETIME m_mtime;
  FILETIME m_atime;
  LONG m_size;
  BYTE m_attribute;
  char m_szFullName[MAX_PATH];
};

class PLATFORM_API CFile : public CObject {
  DECLARE_DYNAMIC(CFile)
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
  static constexpr HANDLE hFileNull = INVALID_HANDLE_VALUE;

  CFile() = default;
  // Opens or throws CFileException.
  CFile(LPCSTR fileName, UINT openFlags);
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  virtual BOOL Open(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr);
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);
  virtual LONG Seek(LONG offset, UINT from);
  LONG SeekToEnd() { return Seek(0, end); }
  void SeekToBegin() { Seek(0, begin); }
  virtual DWORD GetLength() const;
  virtual void SetLength(DWORD newLength);
  virtual DWORD GetPosition() const;
  virtual void Flush();
  virtual void Close();
  // Closes without throwing, whatever state the file is in.
  virtual void Abort();
  virtual CString GetFilePath() const { return m_strFileName; }
  CString GetFileName() const;
  BOOL GetStatus(CFileStatus& status) const;

  static BOOL GetStatus(LPCSTR fileName, CFileStatus& status);
  static void Rename(LPCSTR oldName, LPCSTR newName);
  static void Remove(LPCSTR fileName);

  HANDLE m_hFile = hFileNull;

 protected:
  BOOL m_bCloseOnDelete = FALSE;
  CString m_strFileName;
};
