// COleConvertDialog: a static picture drawn again as another picture
// class. A link keeps the class its source gives it; activating as
// another class needs servers and cannot be chosen.
#include <platform/afx/msg_map.h>
#include <platform/afx/ole_dialogs.h>
#include <platform/user.h>

IMPLEMENT_DYNAMIC(COleConvertDialog, COleDialog)

BEGIN_MESSAGE_MAP(COleConvertDialog, COleDialog)
  ON_LBN_SELCHANGE(IDC_CV_OBJECTTYPE, OnSelChange)
  ON_LBN_DBLCLK(IDC_CV_OBJECTTYPE, OnOK)
END_MESSAGE_MAP()

namespace {

CString NameOf(REFCLSID id) {
  if (id == CLSID_Picture_Dib) return "Picture (Device Independent Bitmap)";
  if (id == CLSID_Picture_EnhMetafile) return "Picture (Enhanced Metafile)";
  if (id == CLSID_Picture_Metafile) return "Picture (Metafile)";
  return "";
}

}  // namespace

COleConvertDialog::COleConvertDialog(COleClientItem* item, DWORD flags, CLSID* classId, CWnd* parent)
    : COleDialog(AFX_IDD_CONVERT, parent), m_dwFlags(flags), item_(item) {
  if (item) item->GetClassID(&current_);
  chosen_ = classId && !(*classId == GUID_NULL) ? *classId : current_;
}

INT_PTR COleConvertDialog::DoModal() {
  classes_.clear();
  if (!item_ || current_ == GUID_NULL) {
    m_nLastError = E_INVALIDARG;
    return -1;
  }
  if (item_->GetType() == OT_LINK) classes_ = {current_};
  else classes_ = {CLSID_Picture_Dib, CLSID_Picture_EnhMetafile, CLSID_Picture_Metafile};
  return RunModal();
}

BOOL COleConvertDialog::OnInitDialog() {
  COleDialog::OnInitDialog();
  SetDlgItemText(IDC_CV_CURRENTTYPE, NameOf(current_));
  CheckRadioButton(IDC_CV_CONVERTTO, IDC_CV_ACTIVATEAS, IDC_CV_CONVERTTO);
  int select = 0;
  for (size_t i = 0; i < classes_.size(); ++i) {
    SendDlgItemMessage(IDC_CV_OBJECTTYPE, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(static_cast<LPCSTR>(NameOf(classes_[i]))));
    if (classes_[i] == chosen_) select = static_cast<int>(i);
  }
  SendDlgItemMessage(IDC_CV_OBJECTTYPE, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
  ShowResult();
  GotoDlgCtrl(GetDlgItem(IDC_CV_OBJECTTYPE));
  return FALSE;
}

void COleConvertDialog::ShowResult() {
  const auto at = SendDlgItemMessage(IDC_CV_OBJECTTYPE, LB_GETCURSEL, 0, 0);
  if (at < 0 || at >= static_cast<LRESULT>(classes_.size())) return;
  const CLSID& target = classes_[static_cast<size_t>(at)];
  SetDlgItemText(IDC_CV_RESULTTEXT, target == current_
                                        ? CString("The picture stays as it is: ") + NameOf(current_) + "."
                                        : CString("Permanently changes the selected ") + NameOf(current_) +
                                              " into a " + NameOf(target) + ", drawn as it shows now.");
}

void COleConvertDialog::OnSelChange() { ShowResult(); }

void COleConvertDialog::OnOK() {
  const auto at = SendDlgItemMessage(IDC_CV_OBJECTTYPE, LB_GETCURSEL, 0, 0);
  if (at < 0 || at >= static_cast<LRESULT>(classes_.size())) return;
  chosen_ = classes_[static_cast<size_t>(at)];
  selection_ = chosen_ == current_ ? noConversion : convertItem;
  COleDialog::OnOK();
}

BOOL COleConvertDialog::DoConvert(COleClientItem* item) {
  if (selection_ == noConversion) return TRUE;
  return item && item->ConvertTo(chosen_);
}
