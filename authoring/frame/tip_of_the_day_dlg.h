// bxCTipOfTheDayDlg: the modal "Tip of the Day" dialog. It shows one tip at
// a time from the tips file in the program's folder and remembers where it
// stopped ("FilePos" under "TipOfTheDay"), starting over when the file's
// creation time ("TimeStamp") changes.
#pragma once

#include <platform/afx/gdi_objects.h>
#include <platform/afx/string.h>
#include <qndul50/uidialog.h>

#include <cstddef>
#include <string>

constexpr UINT kTipTemplate = 800;
constexpr UINT kTipShowOnStartUp = 2304;
constexpr UINT kTipNext = 2305;
constexpr UINT kTipFrame = 2300;
constexpr UINT kTipPicture = 2301;
constexpr UINT kTipHeading = 2302;
constexpr UINT kTipText = 2303;
constexpr char kTipsFileName[] = "QndTips.tod";

class bxCTipOfTheDayDlg : public bxCDialog {
 public:
  // `folder` holds the tips file; `showOnStartUp` is the preference's value.
  bxCTipOfTheDayDlg(CWnd* parent, const CString& folder, BOOL showOnStartUp);
  ~bxCTipOfTheDayDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void ReadNextTip();

  BOOL m_bShowOnStartUp;
  const CString& GetTip() const { return m_tip; }
  BOOL IsFileOpen() const { return m_bOpen; }

  // The creation time of a file as the profile keeps it; empty when it has none.
  static CString FileStamp(LPCSTR path);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  HBRUSH PaintControl(HDC dc, UINT id);

  CString m_folder;
  BOOL m_bOpen = FALSE;
  std::string m_file;
  std::size_t m_nPosition = 0;
  CString m_tip;
  CFont m_headingFont;
  CFont m_tipFont;
  CBitmap m_picture;
};
