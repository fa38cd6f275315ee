/*
 * Throws the two exception classes by value, so handlers catch them by reference, and supplies the
 * fixed message of the resource exception.
 */
#include <platform/afx/user_exception.h>

#include "error_message.h"

IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)

BOOL CResourceException::GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext) const {
  return AfxCopyErrorMessage("A required resource was unavailable.", error, maxError, helpContext);
}

void AfxThrowUserException() { throw CUserException(); }
void AfxThrowResourceException() { throw CResourceException(); }
