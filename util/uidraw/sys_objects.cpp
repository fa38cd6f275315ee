// System-colour brushes, system-colour bitmaps and the GUI font.
#include <qndul50/dcutil.h>
#include <qndul50/drawobjects.h>

#include <platform/afx/module_state.h>
#include <platform/user/images.h>
#include <platform/user/metrics.h>

bxCSysColorBrush::bxCSysColorBrush(int colorIndex) {
  if (HBRUSH brush = GetSysColorBrush(colorIndex)) Attach(brush);
}

bxCSysColorBrush::~bxCSysColorBrush() { Detach(); }

BOOL bxCSysColorBitmap::LoadBitmap(LPCSTR resourceName) {
  if (!resourceName) return FALSE;
  const HINSTANCE module = AfxFindResourceHandle(resourceName, RT_BITMAP);
  if (!FindResourceA(module, resourceName, RT_BITMAP)) return FALSE;
  const HANDLE bitmap = LoadImageA(module, resourceName, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
  if (!bitmap) return FALSE;
  DeleteObject();
  Attach(bitmap);
  if (IS_INTRESOURCE(resourceName)) {
    m_id = LOWORD(reinterpret_cast<ULONG_PTR>(resourceName));
    m_name.Empty();
  } else {
    m_id = 0;
    m_name = resourceName;
  }
  m_loaded = true;
  return TRUE;
}

LPCSTR bxCSysColorBitmap::GetResourceName() const {
  if (!m_loaded) return nullptr;
  return m_id ? MAKEINTRESOURCEA(m_id) : static_cast<LPCSTR>(m_name);
}

bxCGuiFont::bxCGuiFont() : m_shared(true) { Attach(uiGuiFont(0, nullptr)); }

bxCGuiFont::bxCGuiFont(UINT stringId) {
  const HINSTANCE module = AfxGetResourceHandle();
  char text[2];
  if (LoadStringA(module, stringId, text, sizeof text) <= 0) return;
  if (HFONT font = bxCreateResourceFont(module, stringId)) Attach(font);
}

bxCGuiFont::~bxCGuiFont() {
  if (m_shared) Detach();
}
