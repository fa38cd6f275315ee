// CFontDialog: ChooseFontA with the framework's hook attached.
#include <platform/afx/font_dialog.h>
#include <platform/afx/msg_map.h>
#include <platform/user.h>

IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

BEGIN_MESSAGE_MAP(CFontDialog, CCommonDialog)
END_MESSAGE_MAP()

CFontDialog::CFontDialog(const LOGFONTA* initial, DWORD flags, CDC* printer, CWnd* parent) : CCommonDialog(parent) {
  m_cf.lStructSize = sizeof m_cf;
  m_cf.lpLogFont = &m_lf;
  m_cf.Flags = flags | CF_ENABLEHOOK;
  m_cf.lpfnHook = _AfxCommDlgProc;
  m_cf.lpszStyle = m_style;
  if (initial) {
    m_lf = *initial;
    m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
  }
  if (printer && printer->m_hDC) {
    m_cf.hDC = printer->m_hDC;
    m_cf.Flags |= CF_PRINTERFONTS;
  }
}

INT_PTR CFontDialog::DoModal() {
  if (m_hWnd) return -1;
  m_cf.hwndOwner = ParentForModal();
  HookScope scope(this);
  if (ChooseFontA(&m_cf)) return IDOK;
  return CommDlgExtendedError() ? -1 : IDCANCEL;
}

void CFontDialog::GetCurrentFont(LOGFONTA* font) {
  if (!font) return;
  if (m_hWnd) ::SendMessageA(m_hWnd, WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(font));
  else *font = m_lf;
}
