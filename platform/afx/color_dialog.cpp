// CColorDialog: ChooseColorA with the framework's hook attached.
#include <platform/afx/color_dialog.h>
#include <platform/afx/msg_map.h>
#include <platform/user.h>

#include <array>

// Runs the system colour picker as a framework dialog. The constructor fills m_cc and names the
// shared hook, and DoModal opens a HookScope so that the hook can attach this object to the
// picker's window. Registered messages then reach OnCommDlgMessage, which turns the picker's OK
// notice into a call to OnColorOK.
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

BEGIN_MESSAGE_MAP(CColorDialog, CCommonDialog)
END_MESSAGE_MAP()

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : CCommonDialog(parent) {
  m_cc.lStructSize = sizeof m_cc;
  m_cc.lpCustColors = GetSavedCustomColors();
  m_cc.Flags = flags | CC_ENABLEHOOK;
  m_cc.lpfnHook = _AfxCommDlgProc;
  m_cc.rgbResult = initial;
  if (initial) m_cc.Flags |= CC_RGBINIT;
}

COLORREF* CColorDialog::GetSavedCustomColors() {
  // One array serves every dialog: the picker writes its custom colours back here, so they carry
  // over to the next one.
  static std::array<COLORREF, 16> saved = [] {
    std::array<COLORREF, 16> colors;
    colors.fill(RGB(255, 255, 255));
    return colors;
  }();
  return saved.data();
}

INT_PTR CColorDialog::DoModal() {
  if (m_hWnd) return -1;
  m_cc.hwndOwner = ParentForModal();
  HookScope scope(this);
  if (ChooseColorA(&m_cc)) return IDOK;
  // ChooseColorA returns FALSE for a cancel and for a failure alike; an extended error of zero
  // means cancel.
  return CommDlgExtendedError() ? -1 : IDCANCEL;
}

void CColorDialog::SetCurrentColor(COLORREF color) {
  if (m_hWnd) {
    ::SendMessageA(m_hWnd, RegisterWindowMessageA(SETRGBSTRINGA), 0, static_cast<LPARAM>(color));
    return;
  }
  m_cc.rgbResult = color;
  m_cc.Flags |= CC_RGBINIT;
}

// FALSE lets the picker accept the colour and close; an override returns TRUE to keep it open.
BOOL CColorDialog::OnColorOK() { return FALSE; }

BOOL CColorDialog::OnCommDlgMessage(UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR* result) {
  static const UINT color_ok = RegisterWindowMessageA(COLOROKSTRINGA);
  if (message != color_ok) return CCommonDialog::OnCommDlgMessage(message, wParam, lParam, result);
  *result = static_cast<UINT_PTR>(OnColorOK());
  return TRUE;
}
