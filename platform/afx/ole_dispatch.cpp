// Automation drivers and controls, for which no class is registered.
#include <platform/afx/ole_dispatch.h>

#include <platform/afx/wnd.h>
#include <platform/core.h>

#include <cstring>

IMPLEMENT_DYNAMIC(COleException, CException)

BOOL COleException::GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  if (!error || maxError == 0) return FALSE;
  const char* text = m_sc == REGDB_E_CLASSNOTREG ? "Class not registered." : "An OLE operation failed.";
  const size_t length = std::min<size_t>(std::strlen(text), maxError - 1);
  std::memcpy(error, text, length);
  error[length] = '\0';
  return TRUE;
}

BOOL COleDispatchDriver::CreateDispatch(REFCLSID, COleException* error) {
  m_lpDispatch = nullptr;
  if (error) error->m_sc = REGDB_E_CLASSNOTREG;
  return FALSE;
}

BOOL COleDispatchDriver::CreateDispatch(LPCSTR, COleException* error) { return CreateDispatch(GUID_NULL, error); }

BOOL CWnd::CreateControl(LPCSTR, LPCSTR, DWORD, const RECT&, CWnd*, UINT) {
  ::SetLastError(static_cast<DWORD>(REGDB_E_CLASSNOTREG));
  return FALSE;
}
