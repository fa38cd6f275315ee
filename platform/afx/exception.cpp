/*
 * Gives the basic exception types their message texts and throws them by value. Each text goes
 * through one bounded copy helper, while the base class reports that it has none.
 */
#include <platform/afx/exception.h>
#include <platform/core.h>

#include "error_message.h"

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)

BOOL AfxCopyErrorMessage(LPCSTR text, LPSTR error, UINT maxError, UINT* helpContext) {
  if (helpContext) *helpContext = 0;
  if (!error || maxError == 0) return FALSE;
  // Cuts the text to maxError - 1 characters and ends it with a zero: a buffer of 4 receives "Out"
  // from "Out of memory."
  lstrcpynA(error, text, static_cast<int>(maxError));
  return TRUE;
}

// Leaves an empty string, so a caller that ignores the FALSE does not read stale text.
BOOL CException::GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  if (error && maxError) error[0] = '\0';
  return FALSE;
}

BOOL CMemoryException::GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext) const {
  return AfxCopyErrorMessage("Out of memory.", error, maxError, helpContext);
}

BOOL CNotSupportedException::GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext) const {
  return AfxCopyErrorMessage("Unsupported operation was attempted.", error, maxError, helpContext);
}

void AfxThrowMemoryException() { throw CMemoryException(); }
void AfxThrowNotSupportedException() { throw CNotSupportedException(); }
