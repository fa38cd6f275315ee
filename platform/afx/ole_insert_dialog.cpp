// COleInsertDialog: a picture file inserted as an item, embedded or
// linked. No server is registered, so nothing new can be created.
#include <platform/afx/file_dialog.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/ole_dialogs.h>
#include <platform/user.h>

IMPLEMENT_DYNAMIC(COleInsertDialog, COleDialog)

BEGIN_MESSAGE_MAP(COleInsertDialog, COleDialog)
  ON_BN_CLICKED(IDC_IO_CREATENEW, OnChoice)
  ON_BN_CLICKED(IDC_IO_CREATEFROMFILE, OnChoice)
  ON_BN_CLICKED(IDC_IO_LINKFILE, OnChoice)
  ON_BN_CLICKED(IDC_IO_FILE, OnBrowse)
END_MESSAGE_MAP()

COleInsertDialog::COleInsertDialog(DWORD flags, CWnd* parent)
    : COleDialog(AFX_IDD_INSERTOBJECT, parent), m_dwFlags(flags) {}

INT_PTR COleInsertDialog::DoModal() { return RunModal(); }

BOOL COleInsertDialog::OnInitDialog() {
  COleDialog::OnInitDialog();
  // The list of classes to create is empty: Create New cannot be chosen.
  GetDlgItem(IDC_IO_CREATENEW)->EnableWindow(FALSE);
  for (const int hidden : {IDC_IO_OBJECTTYPELIST, IDC_IO_OBJECTTYPETEXT}) GetDlgItem(hidden)->ShowWindow(SW_HIDE);
  CheckRadioButton(IDC_IO_CREATENEW, IDC_IO_CREATEFROMFILE, IDC_IO_CREATEFROMFILE);
  CheckDlgButton(IDC_IO_LINKFILE, (m_dwFlags & IOF_CHECKLINK) ? BST_CHECKED : BST_UNCHECKED);
  if (m_dwFlags & IOF_DISABLELINK) GetDlgItem(IDC_IO_LINKFILE)->EnableWindow(FALSE);
  SetDlgItemText(IDC_IO_FILEDISPLAY, path_);
  ShowResult();
  GotoDlgCtrl(GetDlgItem(IDC_IO_FILEDISPLAY));
  return FALSE;
}

void COleInsertDialog::ShowResult() {
  const bool link = IsDlgButtonChecked(IDC_IO_LINKFILE) == BST_CHECKED;
  SetDlgItemText(IDC_IO_RESULTTEXT,
                 link ? "Inserts a picture of the file into your document.  The picture is linked to the file, so "
                        "that changes to the file show in your document."
                      : "Inserts the picture in the file into your document, as the file holds it now.");
}

void COleInsertDialog::OnChoice() { ShowResult(); }

void COleInsertDialog::OnBrowse() {
  CString current;
  GetDlgItemText(IDC_IO_FILEDISPLAY, current);
  CFileDialog browse(TRUE, nullptr, current, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, m_szPictureFilter, this);
  browse.m_ofn.lpstrTitle = "Browse";
  if (browse.DoModal() != IDOK) return;
  SetDlgItemText(IDC_IO_FILEDISPLAY, browse.GetPathName());
  GotoDlgCtrl(GetDlgItem(IDOK));
}

void COleInsertDialog::OnOK() {
  CString path;
  GetDlgItemText(IDC_IO_FILEDISPLAY, path);
  path.TrimLeft();
  path.TrimRight();
  // The file must hold a picture now; the item is made from it after OK.
  COleClientItem probe;
  if (path.IsEmpty() || !probe.CreateFromFile(path)) {
    ShowMessage(probe.GetLastStatus() == DV_E_FORMATETC ? AFX_IDS_OLE_NOT_A_PICTURE : AFX_IDS_OLE_FILE_MISSING, path);
    GotoDlgCtrl(GetDlgItem(IDC_IO_FILEDISPLAY));
    return;
  }
  path_ = path;
  selection_ = IsDlgButtonChecked(IDC_IO_LINKFILE) == BST_CHECKED ? linkToFile : insertFromFile;
  COleDialog::OnOK();
}

BOOL COleInsertDialog::CreateItem(COleClientItem* item) {
  if (!item) return FALSE;
  switch (selection_) {
    case linkToFile:
      return item->CreateLinkFromFile(path_);
    case insertFromFile:
      return item->CreateFromFile(path_);
    default:
      return item->CreateNewItem(GetClassID());
  }
}
