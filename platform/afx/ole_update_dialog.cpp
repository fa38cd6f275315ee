// COleUpdateDialog: the out-of-date automatic links of a document updated
// one by one under a meter, with Stop between two.
#include <platform/afx/message_box.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/ole_dialogs.h>
#include <platform/user.h>

#include <string>

IMPLEMENT_DYNAMIC(COleUpdateDialog, COleDialog)

BEGIN_MESSAGE_MAP(COleUpdateDialog, COleDialog)
  ON_WM_TIMER()
  ON_BN_CLICKED(IDC_UL_STOP, OnStop)
END_MESSAGE_MAP()

namespace {

constexpr UINT_PTR kStepTimer = 1;

}  // namespace

COleUpdateDialog::COleUpdateDialog(COleDocument* doc, BOOL updateLinks, BOOL, CWnd* parent)
    : COleDialog(AFX_IDD_UPDATELINKS, parent), m_pDocument(doc), update_links_(updateLinks) {}

INT_PTR COleUpdateDialog::DoModal() {
  m_nLastError = S_OK;
  pending_.clear();
  if (m_pDocument && update_links_)
    for (COleClientItem* item : m_pDocument->GetClientItems())
      if (item->GetType() == OT_LINK && item->GetLinkUpdateOptions() == OLEUPDATE_ALWAYS && !item->IsLinkUpToDate())
        pending_.push_back(item);
  if (pending_.empty()) return IDCANCEL;
  InitCommonControls();
  done_ = 0;
  failed_.clear();
  const INT_PTR result = RunModal();
  if (done_ > failed_.size() && m_pDocument) m_pDocument->SetModifiedFlag();
  if (!failed_.empty()) {
    // The first few by name, the rest counted.
    constexpr size_t kNamed = 10;
    CString names;
    for (size_t i = 0; i < failed_.size() && i < kNamed; ++i) names += failed_[i] + "\n";
    if (failed_.size() > kNamed) names += ("and " + std::to_string(failed_.size() - kNamed) + " more").c_str();
    ShowMessage(AFX_IDS_OLE_LINKS_UNAVAILABLE, names, MB_OK | MB_ICONEXCLAMATION);
  }
  return result;
}

BOOL COleUpdateDialog::OnInitDialog() {
  COleDialog::OnInitDialog();
  SendDlgItemMessage(IDC_UL_METER, PBM_SETRANGE32, 0, static_cast<LPARAM>(pending_.size()));
  SetTimer(kStepTimer, 1, nullptr);
  return TRUE;
}

// One link a tick, so that Stop and painting get their turn between two.
void COleUpdateDialog::OnTimer(UINT_PTR id) {
  if (id != kStepTimer) return;
  if (done_ < pending_.size()) {
    COleClientItem* item = pending_[done_++];
    if (!item->UpdateLink()) failed_.push_back(item->GetLinkSourceName());
  }
  SendDlgItemMessage(IDC_UL_METER, PBM_SETPOS, done_, 0);
  SetDlgItemText(IDC_UL_PERCENT, std::to_string(done_ * 100 / pending_.size()).append("%").c_str());
  if (done_ < pending_.size()) return;
  KillTimer(kStepTimer);
  EndDialog(IDOK);
}

void COleUpdateDialog::OnStop() {
  KillTimer(kStepTimer);
  EndDialog(IDABORT);
}
