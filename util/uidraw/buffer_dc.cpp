// bxCBufferDC: an offscreen copy of a target's clip box for flicker-free
// painting.
#include <qndul50/offscreen.h>

bxCBufferDC::bxCBufferDC(CDC* target) {
  if (!target || !CreateCompatibleDC(target)) return;
  target->GetClipBox(&m_rect);
  if (m_rect.IsRectEmpty() || !m_bitmap.CreateCompatibleBitmap(target, m_rect.Width(), m_rect.Height())) return;
  m_oldBitmap = ::SelectObject(m_hDC, m_bitmap.m_hObject);
  if (!m_oldBitmap) {
    m_bitmap.DeleteObject();
    DeleteDC();
    return;
  }
  SetWindowOrg(m_rect.left, m_rect.top);
  m_valid = TRUE;
}

bxCBufferDC::~bxCBufferDC() {
  if (!m_valid) return;
  ::SelectObject(m_hDC, m_oldBitmap);
  DeleteDC();
  m_bitmap.DeleteObject();
}

BOOL bxCBufferDC::CopyFrom(CDC* source) {
  if (!m_valid || !source) return FALSE;
  return BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), source, m_rect.left, m_rect.top, SRCCOPY);
}

BOOL bxCBufferDC::CopyTo(CDC* target) {
  if (!m_valid || !target) return FALSE;
  return target->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top,
                        SRCCOPY);
}
