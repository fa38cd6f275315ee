/*
 * Turns an archive failure's cause and file name into a readable message, and provides the helper
 * through which the archive code throws.
 */
#include <platform/afx/archive_exception.h>

#include "error_message.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, LPCSTR fileName) : m_cause(cause), m_strFileName(fileName) {}

BOOL CArchiveException::GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext) const {
  // The cause is the index, so the texts must stay in the order of the cause values, with
  // badSchema last.
  static const char* const kTexts[] = {
      "No error occurred.",
      "An unexpected error occurred while reading %s.",
      "An attempt was made to write to %s while it was being read.",
      "An unexpected end of file was met while reading %s.",
      "An attempt was made to read from %s while it was being written.",
      "%s has an incorrect format.",
      "%s contains an unexpected object.",
      "%s contains an incorrect schema.",
  };
  // An out-of-range cause falls back to the generic text, which keeps the index inside the table.
  int cause = (m_cause >= 0 && m_cause <= badSchema) ? m_cause : generic;
  CString text;
  text.Format(kTexts[cause], m_strFileName.IsEmpty() ? "an unnamed file" : static_cast<LPCSTR>(m_strFileName));
  return AfxCopyErrorMessage(text, error, maxError, helpContext);
}

void AfxThrowArchiveException(int cause, LPCSTR fileName) { throw CArchiveException(cause, fileName); }
