// The image button: a push button toggling up and down with an image.
#include <qndul50/displayctl.h>

#include <platform/afx/dc.h>
#include <platform/afx/msg_map.h>
#include <platform/gdi.h>
#include <platform/user.h>

IMPLEMENT_DYNAMIC(bxCImageButton, CButton)

BEGIN_MESSAGE_MAP(bxCImageButton, CButton)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_PAINT()
END_MESSAGE_MAP()

bxCImageButton::bxCImageButton(LPCSTR bitmap, int imageWidth) {
  m_images.Create(bitmap, imageWidth, 2, RGB(192, 192, 192));
}

bxCImageButton::bxCImageButton(UINT bitmap, int imageWidth) {
  m_images.Create(bitmap, imageWidth, 2, RGB(192, 192, 192));
}

BOOL bxCImageButton::SubclassDlgItem(UINT id, CWnd* dialog) {
  m_bAttached = CButton::SubclassDlgItem(id, dialog);
  if (m_bAttached) {
    IMAGEINFO info{};
    if (m_images.GetSafeHandle() && m_images.GetImageInfo(0, &info)) {
      SetWindowPos(nullptr, 0, 0, info.rcImage.right - info.rcImage.left + 8, info.rcImage.bottom - info.rcImage.top + 8,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return m_bAttached;
}

void bxCImageButton::SetState(int state) {
  m_nState = state;
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

int bxCImageButton::ShownImage() const {
  return ::GetFocus() == m_hWnd && m_images.GetImageCount() >= 2 ? 1 : 0;
}

void bxCImageButton::OnLButtonDown(UINT, POINT) {
  Default();
  m_nSavedState = m_nState;
  SetState(m_nState ? 0 : 1);
}

void bxCImageButton::OnMouseMove(UINT, POINT point) {
  if (::GetCapture() != m_hWnd) {
    Default();
    return;
  }
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const int wanted = ::PtInRect(&client, point) ? (m_nSavedState ? 0 : 1) : m_nSavedState;
  if (wanted != m_nState) SetState(wanted);
}

void bxCImageButton::OnKeyDown(UINT key, UINT, UINT) {
  if (key == VK_SPACE) SetState(m_nState ? 0 : 1);
}

void bxCImageButton::OnChar(UINT, UINT, UINT) {}

void bxCImageButton::DrawItem(LPDRAWITEMSTRUCT) { ::InvalidateRect(m_hWnd, nullptr, FALSE); }

void bxCImageButton::OnPaint() {
  CPaintDC dc(this);
  RECT r{};
  ::GetClientRect(m_hWnd, &r);
  const BOOL enabled = IsWindowEnabled();
  UINT look = DFCS_BUTTONPUSH;
  if (m_nState == 1) look |= DFCS_PUSHED;
  if (!enabled) look |= DFCS_INACTIVE;
  ::DrawFrameControl(dc.GetSafeHdc(), &r, DFC_BUTTON, look);
  if (!m_images.GetSafeHandle()) return;
  const int inset = m_nState == 1 ? 3 : 2;
  const int shrink = m_nState == 1 ? 5 : 4;
  const SIZE size{r.right - r.left - shrink, r.bottom - r.top - shrink};
  m_images.DrawEx(&dc, ShownImage(), POINT{r.left + inset, r.top + inset}, size, CLR_NONE, CLR_NONE,
                  enabled ? ILD_NORMAL : ILD_BLEND50);
}
