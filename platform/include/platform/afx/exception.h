// The framework's exceptions. They are thrown by value and caught by
// reference (catch (CFileException& e)); nothing is allocated for them, so
// there is nothing to Delete.
#pragma once

#include <platform/afx/object.h>
#include <platform/types.h>

class PLATFORM_API CException : public CObject {
  DECLARE_DYNAMIC(CException)
 public:
  // The message of the exception in `error` (at most maxError - 1 bytes);
  // FALSE when it has none.
  virtual BOOL GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext = nullptr) const;
  // Kept for code written against heap-allocated exceptions; does nothing.
  void Delete() {}
};

class PLATFORM_API CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)
 public:
  BOOL GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext = nullptr) const override;
};

class PLATFORM_API CNotSupportedException : public CException {
  DECLARE_DYNAMIC(CNotSupportedException)
 public:
  BOOL GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext = nullptr) const override;
};

[[noreturn]] PLATFORM_API void AfxThrowMemoryException();
[[noreturn]] PLATFORM_API void AfxThrowNotSupportedException();
