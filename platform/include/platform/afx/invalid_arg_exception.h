// The exception for an argument out of its range: an index past the end of
// a collection, a position of another list.
#pragma once

#include <platform/afx/exception.h>

class PLATFORM_API CInvalidArgException : public CException {
  DECLARE_DYNAMIC(CInvalidArgException)
 public:
  BOOL GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext = nullptr) const override;
};

[[noreturn]] PLATFORM_API void AfxThrowInvalidArgException();
