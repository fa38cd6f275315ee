// The exceptions of the window layer: a user exception ends an operation
// the user was already told about (a failed data exchange); a resource
// exception reports a window resource that could not be made or loaded.
#pragma once

#include <platform/afx/exception.h>

class PLATFORM_API CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)
};

class PLATFORM_API CResourceException : public CException {
  DECLARE_DYNAMIC(CResourceException)
 public:
  BOOL GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext = nullptr) const override;
};

[[noreturn]] PLATFORM_API void AfxThrowUserException();
[[noreturn]] PLATFORM_API void AfxThrowResourceException();
