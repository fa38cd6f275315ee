// The Slideshow page of the Options sheet (template 640): how the open
// presentation plays, the format narrations are recorded in, and a button
// that closes the sheet with OK and starts the show. The sheet fills the
// switches from the presentation's options and takes them back after OK.
#pragma once

#include "options/options_page.h"

class bxCSlideshowOptionsPage : public bxCOptionsPage {
 public:
  // The preference that keeps the narration format.
  static constexpr int kNarrationFormatPreference = 11;

  explicit bxCSlideshowOptionsPage(CWnd* parent = nullptr);

  // The values as the presentation's options block holds them.
  BOOL m_bFitToScreen = FALSE;
  BOOL m_bPlayContinuously = FALSE;
  BOOL m_bShowPens = FALSE;
  BOOL m_bHideOleIcons = FALSE;
  BOOL m_bUseDefaultDuration = FALSE;
  LONG m_nDuration = 0;  // milliseconds
  BOOL m_bAdvanceOnClick = FALSE;
  BOOL m_bAdvanceOnEnter = FALSE;
  BOOL m_bWaitForInput = FALSE;
  int m_nCursorMode = 3;  // 0 always, 1 never, 2 while the mouse moves, 3 over possible interaction
  BOOL m_bDisplayControlPanel = FALSE;
  // Preference 11, a wave-input capability bit.
  DWORD m_dwNarrationFormat = 0;
  BOOL m_bPlayRequest = FALSE;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL ValidateOptions() override;
  // The switches go to the presentation with the sheet's options block.
  void ApplyOptions() override {}

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnCustomDuration();
  afx_msg void OnPlay();
  DECLARE_MESSAGE_MAP()

 private:
  void FillNarrationFormats();
  void EnableDuration();
};
