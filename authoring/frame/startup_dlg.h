// bxCStartupDlg: the dialog the program shows at start when no file was
// named: a logo over a row of five picture buttons (commands 42083 to
// 42087). It only reports the command chosen, or IDCANCEL. A fixed
// sequence of presses on its hidden buttons shows the credits, scrolling
// slowly over the logo.
#pragma once

#include <platform/afx/toolbar_ctrl.h>
#include <platform/afx/wnd.h>
#include <qndul50/dib.h>
#include <qndul50/uidialog.h>

#include <array>
#include <string>

constexpr UINT kStartupTemplate = 614;
constexpr UINT kStartupFirstCommand = 42083;
constexpr UINT kStartupLastCommand = 42087;
constexpr UINT kCreditsFirstButton = 42150;
constexpr UINT kCreditsLastButton = 42154;
constexpr UINT kCreditsWindowId = 52102;
constexpr UINT_PTR kCreditsTimer = 5212;

// The hidden presses that open the credits, as offsets from the first button.
constexpr std::array<int, 8> kCreditsSequence{2, 0, 4, 1, 1, 3, 0, 2};

// The credits are stored with each byte's bits rotated right by three.
constexpr unsigned char UnscrambleCreditsByte(unsigned char b) {
  return static_cast<unsigned char>((b << 3) | (b >> 5));
}

class bxCStartupDlg : public bxCDialog {
 public:
  explicit bxCStartupDlg(CWnd* parent);
  ~bxCStartupDlg() override;

  // Set by the caller when the recent-file list is empty.
  BOOL m_bNoRecentFile = FALSE;

  BOOL OnInitDialog() override;
  BOOL AreCreditsShown() const { return m_credits.m_hWnd != 0; }
  int GetCreditsPresses() const { return m_nPresses; }
  CToolBarCtrl& GetButtonRow() { return m_row; }
  SIZE GetLogoSize() const { return SIZE{m_nLogoWidth, m_nLogoHeight}; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void LayOut();
  void CreditsPress(int offset);
  void OpenCredits();
  void CloseCredits();
  void ScrollStep();
  HBRUSH PaintLogo(HDC dc, HWND control);
  static DWORD CALLBACK StreamCredits(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given);

  CToolBarCtrl m_row;
  HGLOBAL m_hLogo = 0;
  int m_nLogoWidth = 12;
  int m_nLogoHeight = 12;
  CWnd m_credits;
  int m_nPresses = 0;
  std::string m_creditsText;
  size_t m_nReadPosition = 0;
  HMODULE m_hRichText = 0;
  DWORD m_dwLastStep = 0;
  int m_nSteps = 0;
};
