/*
 * Edits a list of file paths in a list box and writes it back to the caller's array on OK. The
 * array is read once when the dialog opens; after that the list box holds the working state, while
 * m_nWidest tracks the text width behind its horizontal scroll range. Button and list
 * notifications are routed by hand to the handlers, and adding or removing entries ends by
 * refreshing the buttons.
 */
#include "web/components/component_files_dlg.h"

#include <platform/afx/file_dialog.h>
#include <platform/afx/message_box.h>

#include <string>

#include "app/qndapp.h"
#include "web/components/components_ids.h"

namespace {

constexpr int kExtentMargin = 8;

CString ListText(CWnd* list, int index) {
  CString text;
  const int length = static_cast<int>(list->SendMessage(LB_GETTEXTLEN, index));
  list->SendMessage(LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.GetBuffer(length + 1)));
  text.ReleaseBuffer();
  return text;
}

}  // namespace

std::string FileDialogFilter(UINT stringId) {
  std::string filter = static_cast<LPCSTR>(qndLoadString(stringId));
  // The string keeps the zeros as ordinary characters: "A (*.a)|*.a|" becomes two zero-ended
  // entries, and the terminator that c_str() adds supplies the second zero that closes the whole
  // list.
  for (char& c : filter) c = c == '|' ? '\0' : c;
  return filter;
}

bxCComponentFilesDlg::bxCComponentFilesDlg(CStringArray& files, CWnd* parent)
    : bxCDialog(IDD_COMPONENT_FILES, parent), m_files(files) {}

BOOL bxCComponentFilesDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  SetWindowText(qndLoadString(IDS_COMPONENT_FILES_CAPTION));
  // Going through AddFile merges paths that differ only in case, so such duplicates in the array
  // are gone after OK.
  for (INT_PTR i = 0; i < m_files.GetSize(); ++i) AddFile(m_files[i]);
  UpdateRemove();
  return TRUE;
}

int bxCComponentFilesDlg::TextWidth(LPCSTR text) {
  CWnd* list = GetDlgItem(IDC_CF_LIST);
  HDC dc = ::GetDC(list->m_hWnd);
  // A fresh DC carries the system font, so the list's own font must be selected or the measured
  // width would not match what is drawn.
  HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(list->SendMessage(WM_GETFONT)));
  SIZE size{};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::char_traits<char>::length(text)), &size);
  SelectObject(dc, old);
  ::ReleaseDC(list->m_hWnd, dc);
  return size.cx;
}

int bxCComponentFilesDlg::AddFile(LPCSTR text) {
  CWnd* list = GetDlgItem(IDC_CF_LIST);
  const int count = static_cast<int>(list->SendMessage(LB_GETCOUNT));
  for (int i = 0; i < count; ++i) {
    if (ListText(list, i).CompareNoCase(text) == 0) return i;
  }
  const int index = static_cast<int>(list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
  const int width = TextWidth(text);
  // The scroll range only grows here: with a widest text of 100, one of 120 sets the extent to 128
  // and a later one of 90 changes nothing.
  if (width > m_nWidest) {
    m_nWidest = width;
    list->SendMessage(LB_SETHORIZONTALEXTENT, width + kExtentMargin);
  }
  return index;
}

void bxCComponentFilesDlg::OnAdd() {
  CString path;
  GetDlgItemText(IDC_CF_NAME, path);
  if (path.IsEmpty() || GetDlgItem(IDC_CF_LIST) == nullptr) {
    AfxMessageBox(IDS_ADD_FILE_FAILED, MB_OK);
    return;
  }
  AddFile(path.Left(260));
  UpdateRemove();
}

void bxCComponentFilesDlg::OnRemove() {
  CWnd* list = GetDlgItem(IDC_CF_LIST);
  // Runs from the last index down, because a deletion shifts the entries after it; going up would
  // skip the one that moves into the gap.
  for (int i = static_cast<int>(list->SendMessage(LB_GETCOUNT)) - 1; i >= 0; --i) {
    if (list->SendMessage(LB_GETSEL, i) <= 0) continue;
    list->SendMessage(LB_DELETESTRING, i);
    // The widest entry left sets the scroll range; "A" for an empty list.
    CString longest = "A";
    for (int j = 0; j < static_cast<int>(list->SendMessage(LB_GETCOUNT)); ++j) {
      const CString text = ListText(list, j);
      if (text.GetLength() > longest.GetLength() || j == 0) longest = text;
    }
    m_nWidest = TextWidth(longest);
    list->SendMessage(LB_SETHORIZONTALEXTENT, m_nWidest + kExtentMargin);
  }
  UpdateRemove();
}

void bxCComponentFilesDlg::UpdateRemove() {
  const BOOL selection = SendDlgItemMessage(IDC_CF_LIST, LB_GETSELCOUNT) > 0;
  GetDlgItem(IDC_CF_REMOVE)->EnableWindow(selection);
  // OK is only ever enabled here, and losing the selection does not disable it again.
  if (selection) GetDlgItem(IDOK)->EnableWindow(TRUE);
}

void bxCComponentFilesDlg::OnBrowse() {
  const std::string filter = FileDialogFilter(kAllFilesFilter);
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, nullptr, this);
  // The dialog structure keeps just the pointer, so filter has to live until DoModal returns.
  dialog.m_ofn.lpstrFilter = filter.c_str();
  if (dialog.DoModal() == IDOK) SetDlgItemText(IDC_CF_NAME, dialog.GetPathName());
}

BOOL bxCComponentFilesDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_CF_ADD && code == BN_CLICKED) {
    OnAdd();
  } else if (id == IDC_CF_REMOVE && code == BN_CLICKED) {
    OnRemove();
  } else if (id == IDC_CF_LIST && code == LBN_SELCHANGE) {
    UpdateRemove();
  } else if (id == IDC_CF_BROWSE && code == BN_CLICKED) {
    OnBrowse();
  } else {
    return bxCDialog::OnCommand(wParam, lParam);
  }
  return TRUE;
}

void bxCComponentFilesDlg::OnOK() {
  m_files.RemoveAll();
  CWnd* list = GetDlgItem(IDC_CF_LIST);
  for (int i = 0; i < static_cast<int>(list->SendMessage(LB_GETCOUNT)); ++i) {
    const CString text = ListText(list, i);
    if (!text.IsEmpty()) m_files.Add(text);
  }
  bxCDialog::OnOK();
}

INT_PTR RunComponentFilesDialog(CStringArray& files, CWnd* parent) {
  bxCComponentFilesDlg dialog(files, parent);
  return dialog.DoModal();
}
