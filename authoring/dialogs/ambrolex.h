// CAmbrolex: the window that hosts the media catalogue's control. No such
// control is registered here, so creating one fails through the
// framework's control container with REGDB_E_CLASSNOTREG.
#pragma once

#include <platform/afx/wnd.h>

#define BX_MEDIA_CATALOGUE_CLSID "{0B28CE16-37F6-11D0-9DD3-00A0C923F996}"

class CAmbrolex : public CWnd {
  DECLARE_DYNCREATE(CAmbrolex)
 public:
  // The class name and the creation context are not used.
  BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              LPVOID context = nullptr) override;
};
