// The About box every program of the suite shows, from the library's own
// template IDDLG_ABOUT, and bxCAboutInfo that describes it.
#pragma once

#include <platform/afx/string.h>
#include <platform/afx/wnd.h>
#include <platform/user.h>
#include <qndul50/export.h>

#define IDDLG_ABOUT 30100
// Controls of the template.
#define BX_IDC_ABOUT_PICTURE 100
#define BX_IDC_ABOUT_VERSION 101
#define BX_IDC_ABOUT_LINE2 102
#define BX_IDC_ABOUT_LINE3 103
#define BX_IDC_ABOUT_RULE 130
#define BX_IDC_ABOUT_NOTICE 131
#define BX_IDC_ABOUT_NOTICE_FIRST 132
#define BX_IDC_ABOUT_NOTICE_LAST 136
#define BX_IDC_ABOUT_PANEL 140

// bxAboutRecord flags.
#define BX_ABOUT_PANEL 0x02
#define BX_ABOUT_ALWAYS 0x04
#define BX_ABOUT_LINE3 0x10
#define BX_ABOUT_HOOK 0x20

struct bxAboutRecord {
  HINSTANCE module;
  HWND owner;
  DWORD nameId;
  DWORD iconId;
  DWORD bitmapId;
  DWORD line2Id;
  DWORD line3Id;
  char version[16];
  // "#301" names the numeric id 301.
  LPCSTR panelTemplate;
  DWORD flags;
  DLGPROC hook;
};

extern "C" {
// Shows the About box modally; returns at once while one is open.
QNDUL_API INT_PTR bxShowAbout(const bxAboutRecord* record);
}

class QNDUL_API bxCAboutInfo : public CObject {
 public:
  bxCAboutInfo() = default;
  DWORD m_nNameId = 0;
  DWORD m_nIconId = 0;
  DWORD m_nBitmapId = 0;
  DWORD m_nLine2Id = 0;
  DWORD m_nLine3Id = 0;
  CString m_strVersion;
  CString m_strPanelTemplate;
  CWnd* m_pOwner = nullptr;

  // Fills the record from these values and shows the About box; TRUE.
  virtual BOOL DoModal();
  // The record DoModal passes (module: the program's resources).
  void FillRecord(bxAboutRecord& record) const;
};
