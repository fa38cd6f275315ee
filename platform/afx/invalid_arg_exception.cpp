#include <platform/afx/invalid_arg_exception.h>

#include "error_message.h"

IMPLEMENT_DYNAMIC(CInvalidArgException, CException)

BOOL CInvalidArgException::GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext) const {
  return AfxCopyErrorMessage("An invalid argument was encountered.", error, maxError, helpContext);
}

void AfxThrowInvalidArgException() { throw CInvalidArgException(); }
