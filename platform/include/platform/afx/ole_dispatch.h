// Automation without servers: no class is registered here, so a dispatch
// driver never gets an object and says so with REGDB_E_CLASSNOTREG, the
// status OLE gives for a class it does not know.
#pragma once

#include <platform/afx/exception.h>
#include <platform/ole.h>

class PLATFORM_API COleException : public CException {
  DECLARE_DYNAMIC(COleException)
 public:
  explicit COleException(HRESULT status = S_OK) : m_sc(status) {}
  BOOL GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext = nullptr) const override;
  HRESULT m_sc;
};

class PLATFORM_API COleDispatchDriver {
 public:
  COleDispatchDriver() = default;
  // FALSE, with the class's status in `error` when given.
  BOOL CreateDispatch(REFCLSID clsid, COleException* error = nullptr);
  BOOL CreateDispatch(LPCSTR progId, COleException* error = nullptr);
  void ReleaseDispatch() { m_lpDispatch = nullptr; }

  void* m_lpDispatch = nullptr;
};
