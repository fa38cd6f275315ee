// The save family: template 611 merged into the explorer-style save dialog,
// the caption by the caption flag, "Save For Quendar 2.0/3.0" and the save
// options; the kinds without them and with a title of their own.
#include "media/preview_file_dialog.h"

#include <platform/afx/message_box.h>

#include "media/media_ids.h"
#include "media/save_options.h"

namespace {

constexpr UINT kOpenDocSection = 48004;
constexpr int kOffScreen = -100;

}  // namespace

bxCSaveFileDialog::bxCSaveFileDialog(BOOL captionFlag, LPCSTR defaultExt, LPCSTR fileName, DWORD flags,
                                     LPCSTR filter, DWORD keptValue, CWnd* parent)
    : bxCExtFileDialog(nullptr, FALSE, defaultExt, fileName, flags, filter, parent),
      m_bCaptionFlag(captionFlag),
      m_dwKeptValue(keptValue) {
  RestoreLastDir(kOpenDocSection);
  m_nMergeTemplate = IDD_SAVE_FILE_DIALOG;
  m_nMergeKind = BX_MERGE_PLACE;
  // The flags are OR-ed in after the base constructor, so those the caller passed stay set;
  // OFN_OVERWRITEPROMPT makes the dialog ask before an existing file is taken.
  m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK | OFN_OVERWRITEPROMPT;
  m_ofn.lpfnHook = &bxCExtFileDialog::ExplorerHookProc;
  // The hook is a plain static function, so the dialog object reaches it through this field.
  m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
}

BOOL bxCSaveFileDialog::OnInitDialog() {
  bxCExtFileDialog::OnInitDialog();
  // A title already in the structure wins; the caption flag matters only without one.
  if (!m_ofn.lpstrTitle) {
    CString caption;
    caption.LoadString(m_bCaptionFlag ? IDS_SAVE_AS_TITLE : IDS_SAVE_TITLE);
    SetWindowText(caption);
  }
  if (CWnd* older = GetDlgItem(IDC_SAVE_OLDER_FORMAT)) {
    older->ShowWindow(SW_SHOW);
    older->EnableWindow(TRUE);
  }
  ModifyStyle(WS_CLIPCHILDREN, 0);
  return FALSE;
}

BOOL bxCSaveFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_SAVE_OLDER_FORMAT:
        // The state is copied on each click, so it can still be read after the control is gone.
        m_bOlderFormat = IsDlgButtonChecked(IDC_SAVE_OLDER_FORMAT) == BST_CHECKED;
        return TRUE;
      case IDC_SAVE_OPTIONS:
        OnSaveOptions();
        return TRUE;
      default:
        break;
    }
  }
  return bxCExtFileDialog::OnCommand(wParam, lParam);
}

void bxCSaveFileDialog::OnSaveOptions() { qndGetSaveOptions().Run(this); }

BOOL bxCSaveFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // A nonzero result keeps the dialog open, so only an accepted name, result 0, may go to the
  // recent documents.
  if (header && header->code == CDN_FILEOK) {
    *result = OnFileNameOK();
    if (!*result && m_bAddToRecent && !GetPathName().IsEmpty()) AddToRecentDocs();
    return TRUE;
  }
  if (header && header->code == CDN_SHAREVIOLATION) {
    AfxMessageBox(IDS_SHARING_VIOLATION, MB_OK | MB_ICONSTOP);
    *result = 0;
    return TRUE;
  }
  return bxCExtFileDialog::OnNotify(wParam, lParam, result);
}

bxCSaveFileDialogEx::bxCSaveFileDialogEx(BOOL captionFlag, LPCSTR defaultExt, LPCSTR fileName, DWORD flags,
                                         LPCSTR filter, CWnd* parent)
    : bxCSaveFileDialog(captionFlag, defaultExt, fileName, flags, filter, 0, parent) {}

BOOL bxCSaveFileDialogEx::OnInitDialog() {
  bxCSaveFileDialog::OnInitDialog();
  // This has to follow the base call, which still shows and enables the older-format box; a
  // control missing from the template is skipped.
  for (int id : {IDC_SAVE_OPTIONS, IDC_SAVE_OLDER_FORMAT})
    if (CWnd* control = GetDlgItem(id)) control->DestroyWindow();
  return FALSE;
}

bxCSaveFileDialogText::bxCSaveFileDialogText(BOOL captionFlag, LPCSTR defaultExt, LPCSTR fileName, DWORD flags,
                                             LPCSTR filter, LPCSTR title, int folderStringId, CWnd* parent)
    : bxCSaveFileDialog(captionFlag, defaultExt, fileName, flags, filter, 0, parent),
      m_strTitleText(title ? title : "") {
  // The base constructor has already restored a folder for its own section; -1 leaves that one in
  // place.
  if (folderStringId != -1) RestoreLastDir(static_cast<UINT>(folderStringId));
}

BOOL bxCSaveFileDialogText::OnInitDialog() {
  bxCSaveFileDialog::OnInitDialog();
  // Here the options button stays alive but hidden, disabled and off screen, whereas
  // bxCSaveFileDialogEx destroys it.
  if (m_bCaptionFlag) {
    if (CWnd* options = GetDlgItem(IDC_SAVE_OPTIONS)) {
      options->SetWindowPos(nullptr, kOffScreen, kOffScreen, 1, 1, SWP_NOZORDER | SWP_NOACTIVATE);
      options->EnableWindow(FALSE);
      options->ShowWindow(SW_HIDE);
    }
  }
  // Set after the base call, this text replaces whichever caption the base chose.
  if (!m_strTitleText.IsEmpty()) SetWindowText(m_strTitleText);
  return FALSE;
}

void bxCSaveFileDialogText::OnOK() {
  // The box is read before the base call, which may close the dialog and take the control with it.
  m_bSelfContained = IsDlgButtonChecked(IDC_SELF_CONTAINED) == BST_CHECKED;
  bxCSaveFileDialog::OnOK();
}
