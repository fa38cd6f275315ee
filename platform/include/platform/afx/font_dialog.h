// CFontDialog: the framework's font dialog over ChooseFontA.
#pragma once

#include <platform/afx/common_dialog.h>
#include <platform/afx/dc.h>
#include <platform/afx/string.h>
#include <platform/user/choosedlg.h>

class PLATFORM_API CFontDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFontDialog)
 public:
  // An initial font starts the dialog on it; a printer DC lists its fonts.
  explicit CFontDialog(const LOGFONTA* initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS,
                       CDC* printer = nullptr, CWnd* parent = nullptr);

  CHOOSEFONTA m_cf{};
  LOGFONTA m_lf{};

  INT_PTR DoModal() override;
  // The font as a running dialog shows it, else the chosen one.
  void GetCurrentFont(LOGFONTA* font);
  CString GetFaceName() const { return CString(m_lf.lfFaceName); }
  CString GetStyleName() const { return CString(m_style); }
  int GetSize() const { return m_cf.iPointSize; }  // tenths of a point
  COLORREF GetColor() const { return m_cf.rgbColors; }
  int GetWeight() const { return m_lf.lfWeight; }
  BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
  BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
  BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD; }
  BOOL IsItalic() const { return m_lf.lfItalic != 0; }

 private:
  char m_style[LF_FACESIZE] = {};

  DECLARE_MESSAGE_MAP()
};
