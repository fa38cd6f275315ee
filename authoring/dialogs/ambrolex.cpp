#include "dialogs/ambrolex.h"

IMPLEMENT_DYNCREATE(CAmbrolex, CWnd)

BOOL CAmbrolex::Create(LPCSTR, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                       LPVOID) {
  return CreateControl(BX_MEDIA_CATALOGUE_CLSID, windowName, style, rect, parent, id);
}
