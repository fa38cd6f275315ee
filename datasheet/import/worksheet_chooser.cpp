// The Select Worksheet dialog, and the chooser that stands in for it.
#include "import/worksheet_chooser.h"

#include <platform/user.h>

#include <qndsh50/dshstrings.h>

#include "dialogs/ss_dialog.h"
#include "import/excel_import.h"
#include "library/spread_app.h"

namespace {

class bxCSelectWorksheetDlg : public bxCssDialog {
 public:
  explicit bxCSelectWorksheetDlg(const std::vector<std::string>& names, CWnd* parent)
      : bxCssDialog(DSH_IDD_SELECT_WORKSHEET, parent), names_(names) {}

  BOOL OnInitDialog() override {
    bxCssDialog::OnInitDialog();
    for (const std::string& name : names_)
      SendDlgItemMessage(DSH_IDC_WORKSHEET_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendDlgItemMessage(DSH_IDC_WORKSHEET_LIST, LB_SETCURSEL, 0);
    if (CWnd* list = GetDlgItem(DSH_IDC_WORKSHEET_LIST)) GotoDlgCtrl(list);
    return FALSE;
  }

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == DSH_IDC_WORKSHEET_LIST) {
      if (HIWORD(wParam) == LBN_SELCHANGE) {
        if (SendDlgItemMessage(DSH_IDC_WORKSHEET_LIST, LB_GETCURSEL) < 0)
          SendDlgItemMessage(DSH_IDC_WORKSHEET_LIST, LB_SETCURSEL, 0);
        if (CWnd* select = GetDlgItem(IDOK))
          ::EnableWindow(select->GetSafeHwnd(), SendDlgItemMessage(DSH_IDC_WORKSHEET_LIST, LB_GETCURSEL) >= 0);
        return TRUE;
      }
      if (HIWORD(wParam) == LBN_DBLCLK) {
        OnOK();
        return TRUE;
      }
    }
    return bxCssDialog::OnCommand(wParam, lParam);
  }

  void OnOK() override {
    const auto index = static_cast<int>(SendDlgItemMessage(DSH_IDC_WORKSHEET_LIST, LB_GETCURSEL));
    EndDialog(index >= 0 ? index : -1);
  }
  void OnCancel() override { EndDialog(-1); }

 private:
  const std::vector<std::string>& names_;
};

dshWorksheetChooser& Chooser() {
  static dshWorksheetChooser chooser;
  return chooser;
}

}  // namespace

dshWorksheetChooser dshSetWorksheetChooser(dshWorksheetChooser chooser) {
  dshWorksheetChooser previous = std::move(Chooser());
  Chooser() = std::move(chooser);
  return previous;
}

int dshChooseWorksheet(const std::vector<std::string>& names) {
  if (names.empty()) return -2;
  if (Chooser()) return Chooser()(names);
  bxCSheetModuleState state;
  CWnd* parent = CWnd::FromHandle(dshApp().m_hostWindow ? dshApp().m_hostWindow : GetActiveWindow());
  bxCSelectWorksheetDlg dialog(names, parent);
  const INT_PTR result = dialog.DoModal();
  return result >= 0 ? static_cast<int>(result) : -1;
}
