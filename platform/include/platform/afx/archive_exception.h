// A failure of an archive: read past its end, wrong direction, bad class or
// schema.
#pragma once

#include <platform/afx/exception.h>
#include <platform/afx/string.h>

class PLATFORM_API CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)
 public:
  enum {
    none = 0,
    generic = 1,
    readOnly = 2,
    endOfFile = 3,
    writeOnly = 4,
    badIndex = 5,
    badClass = 6,
    badSchema = 7,
  };

  explicit CArchiveException(int cause = none, LPCSTR fileName = nullptr);

  BOOL GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext = nullptr) const override;

  int m_cause;
  CString m_strFileName;
};

[[noreturn]] PLATFORM_API void AfxThrowArchiveException(int cause, LPCSTR fileName = nullptr);
