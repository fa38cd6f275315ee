// Two small standard dialogs of the library: a confirmation message box
// that sizes itself to its text and can be switched off for good by the
// user, and a prompter that asks for one line of text.
#pragma once

#include <platform/afx/controls.h>
#include <qndul50/uidialog.h>

// Controls of the confirmation template.
#define BX_IDC_CONFIRM_MESSAGE 180
#define BX_IDC_CONFIRM_DONTSHOW 181

// Controls of the prompter template.
#define BX_IDC_PROMPTER_CHECK 500
#define BX_IDC_PROMPTER_EDIT 1031
#define BX_IDC_PROMPTER_PROMPT 1032
#define BX_IDC_PROMPTER_ICON 1033

// The settings section that records which confirmations are switched off.
#define BX_CONFIRMATIONS_SECTION "Confirmations"

// A message box from the library's template IDDLG_COMMON_CONFIRM_TEMPLATE.
// The style takes the message box's values: the button set in the low four
// bits (0 to 5), the icon in bits 4 to 7, the default button in bits 8 to
// 11; a style from 0x10000000 to 0x1FFFFFFF left-aligns the message.
// Once closed with "Don't show this warning again" ticked, the confirmation
// of its key is skipped from then on and answers m_nSuppressedResult.
class QNDUL_API bxCConfirmDlg : public CDialog {
 public:
  explicit bxCConfirmDlg(CWnd* parent = nullptr);
  bxCConfirmDlg(LPCSTR key, CWnd* parent);
  ~bxCConfirmDlg() override;

  CString m_strMessage;
  CString m_strCaption;
  UINT m_nStyle = 0;
  // The value name under "Confirmations"; empty: the section's unnamed
  // value, shared by every confirmation without a key.
  CString m_strKey;
  int m_nSuppressedResult = IDOK;
  // The kept buttons, left to right; 0 where the set has fewer.
  HWND m_hButtons[3] = {};
  int m_nRowWidth = 0;
  int m_nButtonWidth = 0;
  int m_nButtonHeight = 0;
  int m_nCheckWidth = 0;
  int m_nCheckHeight = 0;
  int m_nButtonCount = 0;
  int m_bDontShow = FALSE;
  CStatic m_icon;
  HICON m_hIcon = 0;

  // Runs the dialog: the id of the button pressed (1 to 7), or
  // m_nSuppressedResult when the confirmation is switched off.
  INT_PTR Show(LPCSTR message, LPCSTR caption, UINT style);
  // String ids of the calling program; 0 keeps the current text.
  INT_PTR Show(UINT messageId, UINT captionId, UINT style);
  static INT_PTR bxShowConfirmation(CWnd* parent, LPCSTR key, LPCSTR message, LPCSTR caption, UINT style,
                                    int suppressedResult);

  // End the dialog with IDOK and with IDCANCEL.
  void EndWithOK() { EndDialog(IDOK); }
  void EndWithCancel() { EndDialog(IDCANCEL); }

  BOOL OnInitDialog() override;

  // Library-wide layout, in pixels: the gap between buttons and the margin
  // around the button row and the check box.
  static const int s_nButtonGap;
  static const int s_nMargin;

 protected:
  void SetupButtons();
  void SizeToText();
  void LayoutButtons();

  afx_msg void OnEndButton(UINT id);
  afx_msg void OnDontShowClicked();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void LoadLibraryTemplate();
  // The window width beyond the client width.
  int FrameWidth() const;
};

// Asks for one line of text (template IDDLG_COMMON_PROMPTER) with a prompt,
// an icon, an optional check box (shown when m_strCheckText is set) and an
// optional rule that the text must not be blank.
class QNDUL_API bxCPrompterDlg : public bxCDialog {
 public:
  // Caption: the program's title; no prompt; the text is required.
  explicit bxCPrompterDlg(CWnd* parent = nullptr);
  // A null icon takes the system's question icon.
  bxCPrompterDlg(LPCSTR prompt, LPCSTR caption, HICON icon, BOOL requireText, CWnd* parent = nullptr);
  // String and icon ids of the calling program; caption 0 is the program's
  // title, icon 0 the system's question icon.
  bxCPrompterDlg(UINT promptId, UINT captionId, UINT iconId, BOOL requireText, CWnd* parent = nullptr);

  CString m_strValue;
  CString m_strPrompt;
  CString m_strCheckText;
  int m_bChecked = FALSE;
  HICON m_hIcon = 0;
  int m_bRequireText = TRUE;
  // 0: no limit beyond the edit control's own.
  int m_nTextLimit = 0;
  CString m_strCaption;

  void SetPrompt(LPCSTR prompt) { m_strPrompt = prompt; }
  void SetCaption(LPCSTR caption) { m_strCaption = caption; }
  void SetIcon(HICON icon) { m_hIcon = icon; }
  void SetTextLimit(int limit) { m_nTextLimit = limit; }

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // With the text required, OK is enabled exactly when the text is not blank.
  afx_msg void UpdateOKButton();
  DECLARE_MESSAGE_MAP()

 private:
  void CommonInit();
};
