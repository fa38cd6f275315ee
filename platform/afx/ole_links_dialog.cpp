// COleLinksDialog: the document's linked items with their sources and
// update options; updated, pointed at another file or broken from here. A
// source opens in the desktop's program for its kind of file.
#include <platform/afx/file.h>
#include <platform/afx/file_dialog.h>
#include <platform/afx/message_box.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/ole_dialogs.h>
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/process.h>
#include <platform/user.h>

#include "internal/host_path.h"
#include "internal/text_codec.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNAMIC(COleLinksDialog, COleDialog)

BEGIN_MESSAGE_MAP(COleLinksDialog, COleDialog)
  ON_LBN_SELCHANGE(IDC_EL_LINKSLISTBOX, OnSelChange)
  ON_BN_CLICKED(IDC_EL_AUTOMATIC, OnAutomatic)
  ON_BN_CLICKED(IDC_EL_MANUAL, OnManual)
  ON_BN_CLICKED(IDC_EL_UPDATENOW, OnUpdateNow)
  ON_BN_CLICKED(IDC_EL_OPENSOURCE, OnOpenSource)
  ON_BN_CLICKED(IDC_EL_CHANGESOURCE, OnChangeSource)
  ON_BN_CLICKED(IDC_EL_CANCELLINK, OnBreakLink)
END_MESSAGE_MAP()

namespace {


std::vector<COleClientItem*> LinksOf(COleDocument* doc) {
  std::vector<COleClientItem*> links;
  if (doc)
    for (COleClientItem* item : doc->GetClientItems())
      if (item->GetType() == OT_LINK) links.push_back(item);
  return links;
}

}  // namespace

COleLinksDialog::COleLinksDialog(COleDocument* doc, CView*, DWORD, CWnd* parent)
    : COleDialog(AFX_IDD_EDITLINKS, parent), m_pDocument(doc) {}

INT_PTR COleLinksDialog::DoModal() {
  if (!m_pDocument) {
    m_nLastError = E_INVALIDARG;
    return -1;
  }
  unavailable_.clear();
  return RunModal();
}

BOOL COleLinksDialog::OnInitDialog() {
  COleDialog::OnInitDialog();
  // The Type and Update columns under their headings: tab stops are
  // quarters of the list font's average character.
  CWnd* list = GetDlgItem(IDC_EL_LINKSLISTBOX);
  TEXTMETRICA metrics{};
  HDC dc = ::GetDC(list->m_hWnd);
  const HGDIOBJ old = ::SelectObject(dc, static_cast<HGDIOBJ>(list->SendMessage(WM_GETFONT)));
  ::GetTextMetricsA(dc, &metrics);
  ::SelectObject(dc, old);
  ::ReleaseDC(list->m_hWnd, dc);
  RECT inside{};
  ::GetClientRect(list->m_hWnd, &inside);
  ::MapWindowPoints(list->m_hWnd, m_hWnd, reinterpret_cast<POINT*>(&inside), 2);
  int stops[2] = {};
  for (int i = 0; i < 2; ++i) {
    RECT heading{};
    ::GetWindowRect(GetDlgItem(i == 0 ? IDC_EL_TYPEHEADING : IDC_EL_UPDATEHEADING)->m_hWnd, &heading);
    ::MapWindowPoints(0, m_hWnd, reinterpret_cast<POINT*>(&heading), 2);
    stops[i] = MulDiv(heading.left - inside.left, 4, std::max<int>(metrics.tmAveCharWidth, 1));
  }
  SendDlgItemMessage(IDC_EL_LINKSLISTBOX, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
  FillList();
  if (!links_.empty()) SendDlgItemMessage(IDC_EL_LINKSLISTBOX, LB_SETSEL, TRUE, 0);
  ShowSelection();
  GotoDlgCtrl(GetDlgItem(IDC_EL_LINKSLISTBOX));
  return FALSE;
}

std::vector<COleClientItem*> COleLinksDialog::Selected() const {
  std::vector<COleClientItem*> selected;
  for (size_t i = 0; i < links_.size(); ++i)
    if (SendDlgItemMessage(IDC_EL_LINKSLISTBOX, LB_GETSEL, i, 0) > 0) selected.push_back(links_[i]);
  return selected;
}

// Each line: the source, the type and the update option (or that the
// source could not be read); the selection stays with its items.
void COleLinksDialog::FillList() {
  const std::vector<COleClientItem*> selected = m_hWnd && !links_.empty() ? Selected() : std::vector<COleClientItem*>{};
  links_ = LinksOf(m_pDocument);
  SendDlgItemMessage(IDC_EL_LINKSLISTBOX, LB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < links_.size(); ++i) {
    COleClientItem* item = links_[i];
    CString type;
    item->GetUserType(USERCLASSTYPE_SHORT, type);
    const bool unavailable = std::find(unavailable_.begin(), unavailable_.end(), item) != unavailable_.end();
    const CString line = item->GetLinkSourceName() + "\t" + type + "\t" +
                         (unavailable                                            ? "Unavailable"
                          : item->GetLinkUpdateOptions() == OLEUPDATE_ALWAYS ? "Automatic"
                                                                                 : "Manual");
    SendDlgItemMessage(IDC_EL_LINKSLISTBOX, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(line)));
    if (std::find(selected.begin(), selected.end(), item) != selected.end())
      SendDlgItemMessage(IDC_EL_LINKSLISTBOX, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
  }
}

void COleLinksDialog::ShowSelection() {
  const std::vector<COleClientItem*> selected = Selected();
  CString source, type;
  if (selected.size() == 1) {
    source = selected.front()->GetLinkSourceName();
    selected.front()->GetUserType(USERCLASSTYPE_FULL, type);
  }
  SetDlgItemText(IDC_EL_LINKSOURCE, source);
  SetDlgItemText(IDC_EL_LINKTYPE, type);
  const auto all = [&](OLEUPDATE option) {
    return !selected.empty() && std::all_of(selected.begin(), selected.end(), [option](COleClientItem* item) {
      return item->GetLinkUpdateOptions() == option;
    });
  };
  CheckDlgButton(IDC_EL_AUTOMATIC, all(OLEUPDATE_ALWAYS) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_EL_MANUAL, all(OLEUPDATE_ONCALL) ? BST_CHECKED : BST_UNCHECKED);
  // A button about to be disabled hands the keyboard to the list first.
  const auto enable = [this](int id, bool on) {
    CWnd* button = GetDlgItem(id);
    if (!on && ::GetFocus() == button->m_hWnd) GotoDlgCtrl(GetDlgItem(IDC_EL_LINKSLISTBOX));
    button->EnableWindow(on);
  };
  for (const int id : {IDC_EL_UPDATENOW, IDC_EL_CANCELLINK, IDC_EL_AUTOMATIC, IDC_EL_MANUAL})
    enable(id, !selected.empty());
  enable(IDC_EL_CHANGESOURCE, selected.size() == 1);
  enable(IDC_EL_OPENSOURCE, selected.size() == 1);
}

void COleLinksDialog::Changed() {
  SetDlgItemText(IDCANCEL, "Close");
  if (m_pDocument) m_pDocument->SetModifiedFlag();
  FillList();
  ShowSelection();
}

void COleLinksDialog::OnSelChange() { ShowSelection(); }

void COleLinksDialog::OnAutomatic() {
  for (COleClientItem* item : Selected()) item->SetLinkUpdateOptions(OLEUPDATE_ALWAYS);
  Changed();
}

void COleLinksDialog::OnManual() {
  for (COleClientItem* item : Selected()) item->SetLinkUpdateOptions(OLEUPDATE_ONCALL);
  Changed();
}

void COleLinksDialog::OnUpdateNow() {
  for (COleClientItem* item : Selected()) {
    std::erase(unavailable_, item);
    if (!item->UpdateLink()) unavailable_.push_back(item);
  }
  Changed();
}

// The link is not updated by this: Update Now, or an automatic link's
// next update, reads what the program saved.
void COleLinksDialog::OnOpenSource() {
  const std::vector<COleClientItem*> selected = Selected();
  if (selected.size() != 1) return;
  const CString source = selected.front()->GetLinkSourceName();
  // A document for the desktop's opener, never a program to run, whatever
  // its mode says.
  CFileStatus status{};
  if (!CFile::GetStatus(source, status)) {
    ShowMessage(AFX_IDS_OLE_FILE_MISSING, source);
    return;
  }
  const std::string host = platform::HostPath(std::string_view(source));
  const HANDLE process = !host.empty() ? platform::StartProcess({platform::Opener(), platform::AnsiFileName(host)}) : 0;
  if (!process) {
    ShowMessage(AFX_IDS_OLE_CANNOT_OPEN_SOURCE, source);
    return;
  }
  CloseHandle(process);
}

void COleLinksDialog::OnChangeSource() {
  const std::vector<COleClientItem*> selected = Selected();
  if (selected.size() != 1) return;
  COleClientItem* item = selected.front();
  CFileDialog browse(TRUE, nullptr, item->GetLinkSourceName(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, m_szPictureFilter,
                     this);
  browse.m_ofn.lpstrTitle = "Change Source";
  if (browse.DoModal() != IDOK) return;
  if (!item->SetLinkSource(browse.GetPathName())) {
    ShowMessage(AFX_IDS_OLE_SOURCE_UNAVAILABLE, browse.GetPathName());
    return;
  }
  std::erase(unavailable_, item);
  Changed();
}

// A derived item may delete itself as its link breaks, so nothing of the
// selection is used after FreezeLink.
void COleLinksDialog::OnBreakLink() {
  const std::vector<COleClientItem*> selected = Selected();
  if (selected.empty() || AfxMessageBox(AFX_IDS_OLE_BREAK_LINKS, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  for (COleClientItem* item : selected) {
    std::erase(unavailable_, item);
    item->FreezeLink();
  }
  links_.clear();
  Changed();
  if (!links_.empty()) SendDlgItemMessage(IDC_EL_LINKSLISTBOX, LB_SETSEL, TRUE, 0);
  ShowSelection();
}
