// bxCFolderFileDialog: the old-style save dialog with its folder list in
// place of the file list, so that only folders can be chosen.
#include <qndul50/folderbrowser.h>

#include "library_message.h"
#include "uifiledlg/child_rect.h"

#include <algorithm>

namespace {

// Turns the old-style save dialog into a folder picker. The constructors give it a placeholder
// file name that OK can accept, and OnInitDialog slides the folder list over the file list and
// narrows the window. On OK, OnFileNameOK may refuse the open folder; GetFolder cuts the
// placeholder off the resulting path, during that check and for the caller afterwards.
constexpr int kFileListId = 1120;
constexpr int kFolderListId = 1121;
// A name that never exists, so that the dialog accepts the open folder.
constexpr char kPlaceholderName[] = "Browse4.Dir";

}  // namespace

BEGIN_MESSAGE_MAP(bxCFolderFileDialog, bxCOldFileDialog)
  ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

bxCFolderFileDialog::bxCFolderFileDialog(LPCSTR title)
    : bxCOldFileDialog(FALSE, nullptr, kPlaceholderName, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, nullptr, nullptr) {
  Init(title);
}

bxCFolderFileDialog::bxCFolderFileDialog(UINT titleId)
    : bxCOldFileDialog(FALSE, nullptr, kPlaceholderName, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, nullptr, nullptr) {
  CString title;
  title.LoadString(titleId);
  Init(title);
}

void bxCFolderFileDialog::Init(LPCSTR title) {
  // Without OFN_EXPLORER the system uses the old layout, which has the two lists.
  // OFN_NOTESTFILECREATE keeps the dialog from creating a trial file of its own.
  m_ofn.Flags &= ~static_cast<DWORD>(OFN_EXPLORER | OFN_OVERWRITEPROMPT);
  m_ofn.Flags |= OFN_NOCHANGEDIR | OFN_NOTESTFILECREATE;
  m_strTitle = title ? title : "";
  // Points into m_strTitle, which must stay unchanged while the dialog uses it.
  m_ofn.lpstrTitle = m_strTitle.IsEmpty() ? nullptr : static_cast<LPCSTR>(m_strTitle);
  m_bCheckWritable = FALSE;
}

void bxCFolderFileDialog::GetFolder(CString& folder) const {
  const CString path = GetPathName();
  // In "E:\sub\Browse4.Dir" the last separator is at 6, so 7 characters remain: "E:\sub\". The
  // separator is kept, which leaves a root as "E:\".
  const int separator = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  folder = separator < 0 ? CString() : path.Left(separator + 1);
}

BOOL bxCFolderFileDialog::OnInitDialog() {
  bxCOldFileDialog::OnInitDialog();
  HWND files = ::GetDlgItem(m_hWnd, kFileListId);
  HWND folders = ::GetDlgItem(m_hWnd, kFolderListId);
  // The focus is set by hand, hence the FALSE below: TRUE would let the system move it to its
  // default control.
  if (folders) ::SetFocus(folders);
  if (!files || !folders) return FALSE;
  // The folder list takes the file list's place; what ends left of the
  // client area goes.
  const int shift = bx_filedlg::ChildRect(folders).left - bx_filedlg::ChildRect(files).left;
  if (shift <= 0) return FALSE;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const RECT rect = bx_filedlg::ChildRect(child);
    ::SetWindowPos(child, 0, rect.left - shift, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // With the file list at 10 and the folder list at 170, the shift is 160: a control ending at
    // 150 would end at -10 and is hidden. It is disabled too, so that the keyboard cannot reach
    // it.
    if (rect.right - shift <= 0) {
      ::EnableWindow(child, FALSE);
      ::ShowWindow(child, SW_HIDE);
    }
  }
  RECT window{};
  GetWindowRect(&window);
  SetWindowPos(nullptr, 0, 0, window.right - window.left - shift, window.bottom - window.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return FALSE;
}

void bxCFolderFileDialog::OnShowWindow(BOOL show, UINT status) {
  CWnd::OnShowWindow(show, status);
  // Centred only now, since OnInitDialog has changed the width.
  if (show) CenterWindow();
}

// FALSE lets the dialog close, TRUE keeps it open for another choice. A negative verdict keeps it
// open without a message.
BOOL bxCFolderFileDialog::OnFileNameOK() {
  if (!m_bCheckWritable) return FALSE;
  CString folder;
  GetFolder(folder);
  const int verdict = bxCFolderBrowser::CheckWritable(folder);
  if (verdict == 0) return FALSE;
  if (verdict > 0) bx_folder::ShowLibraryMessage(m_hWnd, static_cast<UINT>(verdict));
  return TRUE;
}
