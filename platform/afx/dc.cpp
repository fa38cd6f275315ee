// CDC: ownership of DCs, the per-thread DC maps and object selection.
#include <platform/afx/dc.h>
#include <platform/afx/temp_maps.h>
#include <platform/afx/user_exception.h>
#include <platform/afx/wnd.h>

#include <memory>
#include <unordered_map>
#include <utility>

namespace {

struct DcMaps {
  std::unordered_map<HDC, CDC*> permanent;
  std::unordered_map<HDC, std::unique_ptr<CDC>> temporary;
};

DcMaps& ThreadMaps() {
  thread_local DcMaps maps;
  return maps;
}

template <class T>
T* Previous(HGDIOBJ previous) {
  return dynamic_cast<T*>(CGdiObject::FromHandle(previous));
}

}  // namespace

IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::~CDC() {
  if (m_hDC) ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hdc) {
  if (!hdc) return nullptr;
  auto& maps = ThreadMaps();
  if (auto it = maps.permanent.find(hdc); it != maps.permanent.end()) return it->second;
  auto& slot = maps.temporary[hdc];
  if (!slot) {
    AfxAddTempMapCleaner(&CDC::DeleteTempMap);
    slot = std::make_unique<CDC>();
    slot->m_hDC = slot->m_hAttribDC = hdc;
  }
  return slot.get();
}

void CDC::DeleteTempMap() {
  auto temporary = std::move(ThreadMaps().temporary);
  ThreadMaps().temporary.clear();
  for (auto& [hdc, dc] : temporary) dc->m_hDC = dc->m_hAttribDC = 0;
}

BOOL CDC::Attach(HDC hdc) {
  if (m_hDC || !hdc) return FALSE;
  switch (::GetObjectType(hdc)) {
    case OBJ_DC:
    case OBJ_MEMDC:
    case OBJ_METADC:
    case OBJ_ENHMETADC:
      break;
    default:
      return FALSE;
  }
  // FromHandle finds the latest object attached to a DC.
  ThreadMaps().permanent[hdc] = this;
  m_hDC = m_hAttribDC = hdc;
  return TRUE;
}

HDC CDC::Detach() {
  HDC hdc = std::exchange(m_hDC, 0);
  m_hAttribDC = 0;
  if (hdc) {
    auto& permanent = ThreadMaps().permanent;
    if (auto it = permanent.find(hdc); it != permanent.end() && it->second == this) permanent.erase(it);
  }
  return hdc;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  return ::DeleteDC(Detach());
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
  HDC hdc = ::CreateCompatibleDC(dc ? dc->m_hDC : 0);
  if (!hdc) return FALSE;
  if (Attach(hdc)) return TRUE;
  ::DeleteDC(hdc);
  return FALSE;
}

BOOL CDC::CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* init) {
  HDC hdc = ::CreateDC(driver, device, output, init);
  if (!hdc) return FALSE;
  if (Attach(hdc)) return TRUE;
  ::DeleteDC(hdc);
  return FALSE;
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hAttribDC, index); }

CGdiObject* CDC::SelectGdiObject(HGDIOBJ object) {
  if (!object) return nullptr;
  return CGdiObject::FromHandle(::SelectObject(m_hDC, object));
}

CPen* CDC::SelectObject(CPen* pen) { return pen ? dynamic_cast<CPen*>(SelectGdiObject(pen->m_hObject)) : nullptr; }
CBrush* CDC::SelectObject(CBrush* brush) {
  return brush ? dynamic_cast<CBrush*>(SelectGdiObject(brush->m_hObject)) : nullptr;
}
CFont* CDC::SelectObject(CFont* font) {
  return font ? dynamic_cast<CFont*>(SelectGdiObject(font->m_hObject)) : nullptr;
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  return bitmap ? dynamic_cast<CBitmap*>(SelectGdiObject(bitmap->m_hObject)) : nullptr;
}
CGdiObject* CDC::SelectObject(CGdiObject* object) { return object ? SelectGdiObject(object->m_hObject) : nullptr; }
int CDC::SelectObject(CRgn* region) { return SelectClipRgn(region); }
CGdiObject* CDC::SelectStockObject(int index) { return SelectGdiObject(::GetStockObject(index)); }
CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground) {
  return Previous<CPalette>(::SelectPalette(m_hDC, palette ? palette->m_hObject : 0, forceBackground));
}
UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }
CPen* CDC::GetCurrentPen() const { return Previous<CPen>(::GetCurrentObject(m_hDC, OBJ_PEN)); }
CBrush* CDC::GetCurrentBrush() const { return Previous<CBrush>(::GetCurrentObject(m_hDC, OBJ_BRUSH)); }
CFont* CDC::GetCurrentFont() const { return Previous<CFont>(::GetCurrentObject(m_hDC, OBJ_FONT)); }
CBitmap* CDC::GetCurrentBitmap() const { return Previous<CBitmap>(::GetCurrentObject(m_hDC, OBJ_BITMAP)); }
CPalette* CDC::GetCurrentPalette() const { return Previous<CPalette>(::GetCurrentObject(m_hDC, OBJ_PAL)); }

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : 0) {
  HDC hdc = m_hWnd ? ::BeginPaint(m_hWnd, &m_ps) : 0;
  if (Attach(hdc)) return;
  if (hdc) ::EndPaint(m_hWnd, &m_ps);
  AfxThrowResourceException();
}
CPaintDC::~CPaintDC() {
  if (m_hDC) {
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
  }
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : 0) {
  HDC hdc = ::GetDC(m_hWnd);
  if (Attach(hdc)) return;
  if (hdc) ::ReleaseDC(m_hWnd, hdc);
  AfxThrowResourceException();
}
CClientDC::~CClientDC() {
  if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : 0) {
  HDC hdc = ::GetWindowDC(m_hWnd);
  if (Attach(hdc)) return;
  if (hdc) ::ReleaseDC(m_hWnd, hdc);
  AfxThrowResourceException();
}
CWindowDC::~CWindowDC() {
  if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}
