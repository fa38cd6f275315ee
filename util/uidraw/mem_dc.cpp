// bxCMemDC: a memory DC that remembers what it replaced and what it owns.
#include <qndul50/offscreen.h>

#include <platform/afx/user_exception.h>

#include <utility>

namespace {

// Makes `dc` compatible with `reference` (the screen when null).
bool MakeCompatible(CDC& dc, CDC* reference) {
  return dc.CreateCompatibleDC(reference) != FALSE;
}

}  // namespace

bxCMemDC::bxCMemDC(CDC* reference, CGdiObject* object) {
  if (!MakeCompatible(*this, reference)) AfxThrowResourceException();
  SelectObject(object, FALSE);
}

bxCMemDC::bxCMemDC(CDC* reference, int width, int height) {
  auto bitmap = std::make_unique<CBitmap>();
  BOOL made;
  if (reference) {
    made = bitmap->CreateCompatibleBitmap(reference, width, height);
  } else {
    const HDC screen = GetDC(0);
    made = bitmap->Attach(CreateCompatibleBitmap(screen, width, height));
    ReleaseDC(0, screen);
  }
  if (!made) AfxThrowResourceException();
  if (!MakeCompatible(*this, reference)) AfxThrowResourceException();
  CBitmap* selected = bitmap.get();
  m_owned = std::move(bitmap);
  m_selected = selected;
  m_replaced = ::SelectObject(m_hDC, selected->m_hObject);
}

bxCMemDC::~bxCMemDC() {
  if (m_hDC && m_replaced) ::SelectObject(m_hDC, m_replaced);
}

BOOL bxCMemDC::SelectObject(CGdiObject* object, BOOL own) {
  std::unique_ptr<CGdiObject> previous = std::move(m_owned);
  // Selecting the owned object again: ownership follows `own` alone.
  if (previous.get() == object) previous.release();
  if (object) {
    const HGDIOBJ replaced = ::SelectObject(m_hDC, object->m_hObject);
    if (!m_replaced) m_replaced = replaced;
  } else if (m_replaced) {
    ::SelectObject(m_hDC, m_replaced);
  }
  m_selected = object;
  if (object && own) m_owned.reset(object);
  // `previous` is no longer selected, so it may go now.
  return own;
}

CGdiObject* bxCMemDC::GetSelectedObject(BOOL giveUp) {
  if (giveUp && m_owned.get() == m_selected) m_owned.release();
  return m_selected;
}
