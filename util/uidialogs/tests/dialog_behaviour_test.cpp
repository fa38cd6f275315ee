// Behaviours every dialog of the suite inherits, and the control helpers:
// the three-state toggle, OK committing a pending edit, child panels,
// control runs, combo item data and shortened paths.
#include "data/uidialogs_test_ids.h"

#include <qndul50/uidialog.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs checks inside live modal dialogs and compares what the controls then show. A test hands
// ProbeDialog a body and calls DoModal; OnInitDialog posts WM_APP, and WindowProc runs the body
// when the message loop delivers it, then normally ends the dialog. Results reach the test through
// captured variables, members of the dialog or expectations made in the body itself. CommitDialog
// builds on this to record the order of focus loss and data exchange, and it ends through OK
// instead.
class ProbeDialog : public bxCDialog {
 public:
  explicit ProbeDialog(UINT id) : bxCDialog(id, nullptr) {}
  std::function<void(ProbeDialog&)> body;
  // Set to false when the test itself must end the dialog, as the OK test does; otherwise
  // EndDialog(IDCANCEL) would come before the posted IDOK.
  bool end_after_body = true;

  BOOL OnInitDialog() override {
    bxCDialog::OnInitDialog();
    // Posted and not sent, so that the body runs after OnInitDialog has returned.
    PostMessage(WM_APP);
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP) {
      if (body) body(*this);
      if (end_after_body) EndDialog(IDCANCEL);
      return 0;
    }
    return bxCDialog::WindowProc(message, wParam, lParam);
  }
};

// Sends the dialog the notice a clicked button would send, without touching the button. A change
// of its check state therefore comes from the dialog's handling.
void Click(HWND dialog, int id) {
  ::SendMessageA(dialog, WM_COMMAND, MAKELONG(id, BN_CLICKED),
                 static_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

TEST(DialogBehaviourTest, ThreeStateCheckBoxTogglesBetweenCheckedAndUnchecked) {
  std::vector<UINT> states;
  ProbeDialog dialog(IDD_HELPDLG);
  dialog.body = [&](ProbeDialog& d) {
    d.CheckDlgButton(IDC_TRISTATE, BST_INDETERMINATE);
    Click(d.m_hWnd, IDC_TRISTATE);
    states.push_back(d.IsDlgButtonChecked(IDC_TRISTATE));
    Click(d.m_hWnd, IDC_TRISTATE);
    states.push_back(d.IsDlgButtonChecked(IDC_TRISTATE));
    Click(d.m_hWnd, IDC_TRISTATE);
    states.push_back(d.IsDlgButtonChecked(IDC_TRISTATE));
  };
  dialog.DoModal();
  // From the indeterminate start the clicks give checked, unchecked, checked: the third state is
  // left at once and does not come back.
  EXPECT_EQ(states, (std::vector<UINT>{BST_CHECKED, BST_UNCHECKED, BST_CHECKED}));
}

// Commits the edit's text when the edit loses the focus, as controls that
// check their input on leaving do.
class CommitDialog : public ProbeDialog {
 public:
  CommitDialog() : ProbeDialog(IDD_HELPDLG) {}
  std::string committed;
  // A copy of committed taken at the moment of the saving exchange, which shows whether the focus
  // loss came before it.
  std::string committed_at_exchange;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    // The exchange that fills the controls has FALSE here and is left out, as it says nothing
    // about OK.
    if (dx->m_bSaveAndValidate) committed_at_exchange = committed;
  }
  afx_msg void OnNameKillFocus() {
    char text[32] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_NAME, text, sizeof text);
    committed = text;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommitDialog, ProbeDialog)
  ON_EN_KILLFOCUS(IDC_NAME, OnNameKillFocus)
END_MESSAGE_MAP()

TEST(DialogBehaviourTest, OkMovesTheFocusFirstSoPendingEditCommits) {
  CommitDialog dialog;
  dialog.end_after_body = false;
  dialog.body = [](ProbeDialog& d) {
    ::SetFocus(::GetDlgItem(d.m_hWnd, IDC_NAME));
    // Changes the text while the edit has the focus, so nothing is committed yet.
    d.SetDlgItemText(IDC_NAME, "typed");
    // Posted, so OK is handled after the body has returned.
    d.PostMessage(WM_COMMAND, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.committed, "typed");
  // The check that proves the order: had the focus moved after the exchange, committed would still
  // be "typed" but this copy would be empty.
  EXPECT_EQ(dialog.committed_at_exchange, "typed");
}

TEST(DialogBehaviourTest, ChildPanelHasNoCaptionAndIsAControl) {
  ProbeDialog host(IDD_HELPDLG);
  host.body = [](ProbeDialog& d) {
    bxCDialog panel(IDD_PAGE_A, nullptr);
    // A failed ASSERT leaves the lambda alone; the dialog still ends and DoModal returns.
    ASSERT_TRUE(panel.Create(MAKEINTRESOURCE(IDD_PAGE_A), &d));
    EXPECT_EQ(::GetParent(panel.m_hWnd), d.m_hWnd);
    EXPECT_FALSE(panel.GetStyle() & WS_CAPTION);
    EXPECT_TRUE(panel.GetStyle() & WS_CHILD);
    EXPECT_EQ(panel.m_nIDHelp, static_cast<UINT>(IDD_PAGE_A));
    // Repeats the caption check with the template IDD_EXPAGE.
    bxCDialog extended(IDD_EXPAGE, nullptr);
    ASSERT_TRUE(extended.Create(MAKEINTRESOURCE(IDD_EXPAGE), &d));
    EXPECT_FALSE(extended.GetStyle() & WS_CAPTION);
    // An id without a template must make Create return FALSE.
    bxCDialog missing(9999, nullptr);
    EXPECT_FALSE(missing.Create(MAKEINTRESOURCE(9999), &d));
  };
  host.DoModal();
}

TEST(DialogBehaviourTest, ControlRunsGoByZOrder) {
  ProbeDialog dialog(IDD_HELPDLG);
  dialog.body = [](ProbeDialog& d) {
    // IDC_LABEL_B, IDC_GROUP, IDC_OPTION lie in this order before IDC_TRISTATE.
    d.EnableControlRun(IDC_OPTION, -3, FALSE);
    // A count of -3 takes in the named control and the two before it: IDC_OPTION, IDC_GROUP and
    // IDC_LABEL_B. The neighbours on either side, IDC_LABEL_A and IDC_TRISTATE, must stay enabled.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_OPTION)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_GROUP)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_LABEL_B)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_LABEL_A)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_TRISTATE)));
    // A run past the end of the siblings stops there.
    d.EnableControlRun(IDCANCEL, 5, FALSE);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDCANCEL)));
    d.EnableControlLabel(IDC_LABEL_NEXT, FALSE);
    // The label is the window just before the named control in z-order, which is how the test
    // finds it.
    EXPECT_FALSE(::IsWindowEnabled(::GetWindow(::GetDlgItem(d.m_hWnd, IDC_LABEL_NEXT), GW_HWNDPREV)));
  };
  dialog.DoModal();
}

TEST(DialogBehaviourTest, CheckedButtonMustBeEnabled) {
  ProbeDialog dialog(IDD_HELPDLG);
  dialog.body = [](ProbeDialog& d) {
    d.CheckDlgButton(IDC_TRISTATE, BST_INDETERMINATE);
    // The indeterminate state counts as checked; the same button no longer does once disabled, and
    // an id with no control gives FALSE.
    EXPECT_TRUE(d.IsButtonChecked(IDC_TRISTATE));
    const UINT ids[] = {IDC_TRISTATE};
    d.EnableControls(ids, 1, FALSE);
    EXPECT_FALSE(d.IsButtonChecked(IDC_TRISTATE));
    EXPECT_FALSE(d.IsButtonChecked(4242));
  };
  dialog.DoModal();
}

TEST(DialogBehaviourTest, ComboItemDataSelectsTheFirstMatch) {
  ProbeDialog dialog(IDD_HELPDLG);
  dialog.body = [](ProbeDialog& d) {
    // Nothing is selected yet, which reads as -1, the same value as for an id with no control.
    EXPECT_EQ(d.GetComboSelData(IDC_COMBO), static_cast<DWORD_PTR>(-1));
    // The value 9 is stored twice, at indexes 1 and 2, so the search below must return 1.
    for (DWORD data : {7u, 9u, 9u}) {
      const auto index = d.SendDlgItemMessage(IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
      d.SendDlgItemMessage(IDC_COMBO, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
    }
    EXPECT_EQ(d.SelectComboItemData(IDC_COMBO, 9), 1);
    EXPECT_EQ(d.GetComboSelData(IDC_COMBO), 9u);
    // A value that is not found returns -1 and leaves the earlier selection at index 1.
    EXPECT_EQ(d.SelectComboItemData(IDC_COMBO, 5), -1);
    EXPECT_EQ(d.SendDlgItemMessage(IDC_COMBO, CB_GETCURSEL), 1);
    EXPECT_EQ(d.GetComboSelData(4242), static_cast<DWORD_PTR>(-1));
  };
  dialog.DoModal();
}

TEST(DialogBehaviourTest, PathInCheckBoxLeavesRoomForTheMark) {
  ProbeDialog dialog(IDD_HELPDLG);
  dialog.body = [](ProbeDialog& d) {
    const char* path = "C:\\Presentations\\Quarterly results\\Northern region\\Final review\\slides.qsd";
    d.SetDlgItemPath(IDC_PATHCHECK, path);
    CString shown;
    d.GetDlgItemText(UINT{IDC_PATHCHECK}, shown);
    const std::string text = static_cast<LPCSTR>(shown);
    EXPECT_NE(text, path);
    // The shortened text must carry the dots and still hold the full file name.
    EXPECT_NE(text.find("..."), std::string::npos);
    EXPECT_NE(text.find("slides.qsd"), std::string::npos);
    HWND control = ::GetDlgItem(d.m_hWnd, IDC_PATHCHECK);
    RECT client;
    ::GetClientRect(control, &client);
    HDC dc = ::GetDC(control);
    // The text has to be measured in the control's own font, and the old font goes back before the
    // context is released.
    HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(::SendMessageA(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    // One and a half times the control's height is kept for the mark: a client area 200 wide and
    // 16 high leaves at most 200 - 24 = 176 for the text.
    EXPECT_LE(extent.cx, client.right - client.bottom * 3 / 2);
  };
  dialog.DoModal();
}

}  // namespace
