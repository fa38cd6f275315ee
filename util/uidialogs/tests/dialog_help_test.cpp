// Context help of the base dialog: help ids of controls, labels and group
// boxes, the "?" button, and the fallback when the context-help library
// is missing.
#include "data/uidialogs_test_ids.h"

#include <platform/display.h>
#include <qndul50/uidialog.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::user::ClearHelpRecord;
using platform::user::RecordedHelpRequests;

// A modal dialog whose test body runs once it is up, then ends it.
class ProbeDialog : public bxCDialog {
 public:
  explicit ProbeDialog(UINT id) : bxCDialog(id, nullptr) {}
  std::function<void(ProbeDialog&)> body;

  BOOL OnInitDialog() override {
    bxCDialog::OnInitDialog();
    // Posting delays the body until the modal loop runs, when initialisation is over and help
    // requests can be made as a user would.
    PostMessage(WM_APP);
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP) {
      if (body) body(*this);
      EndDialog(IDCANCEL);
      return 0;
    }
    return bxCDialog::WindowProc(message, wParam, lParam);
  }
};

class DialogHelpTest : public testing::Test {
 protected:
  void SetUp() override {
    // The help file is set before a test creates its dialog, because the "?" button depends on it.
    bxCDialog::InitHelp("C:\\suite\\help.hlp", FALSE);
    ClearHelpRecord();
  }
  // The help file is static state that outlives a test, so it is emptied for the tests that
  // follow.
  void TearDown() override { bxCDialog::InitHelp("", FALSE); }

  // The (control id, help id) pair of the only help request made.
  static std::pair<DWORD, DWORD> OnlyRequest(UINT command) {
    const auto requests = RecordedHelpRequests();
    EXPECT_EQ(requests.size(), 1u);
    // EXPECT_EQ reports a wrong count but goes on, so this return keeps the indexing below off an
    // empty list.
    if (requests.size() != 1) return {};
    EXPECT_EQ(requests[0].command, command);
    EXPECT_EQ(requests[0].file, "C:\\suite\\help.hlp");
    EXPECT_EQ(requests[0].ids.size(), 1u);
    return requests[0].ids.empty() ? std::pair<DWORD, DWORD>{} : requests[0].ids[0];
  }
};

TEST_F(DialogHelpTest, F1GivesTemplateTopicAndControlId) {
  ProbeDialog dialog(IDD_HELPDLG);
  dialog.body = [](ProbeDialog& d) {
    EXPECT_TRUE(d.GetExStyle() & WS_EX_CONTEXTHELP);
    platform::user::SendKeyHelp(::GetDlgItem(d.m_hWnd, IDC_NAME));
  };
  dialog.DoModal();
  // The help id holds the topic in the high word and the control id in the low one: 500 * 65536 +
  // 1001 = 32769001. The topic here is the template's own id.
  EXPECT_EQ(OnlyRequest(HELP_WM_HELP), std::make_pair(DWORD{IDC_NAME}, DWORD{500u * 65536 + IDC_NAME}));
}

TEST_F(DialogHelpTest, HiddenControl199NamesTheTopic) {
  ProbeDialog dialog(IDD_TOPICDLG);
  dialog.body = [](ProbeDialog& d) {
    // The dialog's topic is now 77 and no longer the template id, so the expected help id is 77 *
    // 65536 + 1001 = 5047273.
    EXPECT_EQ(d.GetHelpTopic(), 77);
    platform::user::SendKeyHelp(::GetDlgItem(d.m_hWnd, IDC_NAME));
  };
  dialog.DoModal();
  EXPECT_EQ(OnlyRequest(HELP_WM_HELP).second, 77u * 65536 + IDC_NAME);
}

TEST_F(DialogHelpTest, UnnamedLabelGivesHelpOfTheNextControl) {
  ProbeDialog dialog(IDD_HELPDLG);
  dialog.body = [](ProbeDialog& d) {
    // The label is reached as the window before IDC_LABEL_NEXT in z-order; the request must then
    // carry the id of that following control.
    HWND label = ::GetWindow(::GetDlgItem(d.m_hWnd, IDC_LABEL_NEXT), GW_HWNDPREV);
    platform::user::SendKeyHelp(label);
  };
  dialog.DoModal();
  EXPECT_EQ(OnlyRequest(HELP_WM_HELP), std::make_pair(DWORD{IDC_LABEL_NEXT}, DWORD{500u * 65536 + IDC_LABEL_NEXT}));
}

TEST_F(DialogHelpTest, LabelFollowedByLabelGivesNoHelp) {
  ProbeDialog dialog(IDD_HELPDLG);
  dialog.body = [](ProbeDialog& d) { platform::user::SendKeyHelp(::GetDlgItem(d.m_hWnd, IDC_LABEL_A)); };
  dialog.DoModal();
  // The next window is a label too, so there is no control to borrow help from and no request may
  // be made.
  EXPECT_TRUE(RecordedHelpRequests().empty());
}

// Right clicks at the centre of a control, or inside the group box away
// from its controls.
TEST_F(DialogHelpTest, RightClickInsideGroupBox) {
  struct Case {
    const char* name;
    int target;
    // Moves the click from the centre of target to a point just under it.
    bool below_option;
    int expected;
  };
  const Case cases[] = {
      {"check box in the group", IDC_OPTION, false, IDC_OPTION},
      {"empty part of the group", IDC_OPTION, true, IDC_GROUP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // OnlyRequest expects exactly one request, so the record of the previous case has to go first.
    ClearHelpRecord();
    ProbeDialog dialog(IDD_HELPDLG);
    dialog.body = [&](ProbeDialog& d) {
      RECT rect;
      ::GetWindowRect(::GetDlgItem(d.m_hWnd, c.target), &rect);
      POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
      // Fifteen pixels under the check box the point is clear of it but still inside the group
      // box, which must then answer with its own id.
      if (c.below_option) point.y = rect.bottom + 15;
      ::SendMessageA(d.m_hWnd, WM_CONTEXTMENU, d.m_hWnd, MAKELONG(point.x, point.y));
    };
    dialog.DoModal();
    EXPECT_EQ(OnlyRequest(HELP_CONTEXTMENU).first, static_cast<DWORD>(c.expected));
  }
}

TEST(DialogNoHelpTest, NoHelpFileMeansNoButtonAndNoHelp) {
  // This test does without the fixture and therefore sets the empty help file and clears the
  // record itself.
  bxCDialog::InitHelp("", FALSE);
  ClearHelpRecord();
  ProbeDialog dialog(IDD_HELPDLG);
  dialog.body = [](ProbeDialog& d) {
    EXPECT_FALSE(d.GetExStyle() & WS_EX_CONTEXTHELP);
    EXPECT_FALSE(d.m_bContextHelp);
    platform::user::SendKeyHelp(::GetDlgItem(d.m_hWnd, IDC_NAME));
  };
  dialog.DoModal();
  EXPECT_TRUE(RecordedHelpRequests().empty());
}

TEST(DialogNoHelpTest, MissingContextHelpLibraryKeepsWinHelp) {
  // Asking for the context-help library returns 0 when it is missing, yet the file name must be
  // kept, as the next check shows.
  EXPECT_EQ(bxCDialog::InitHelp("C:\\suite\\help.hlp", TRUE), 0);
  CString file;
  bxCDialog::GetHelpFile(file);
  EXPECT_STREQ(file, "C:\\suite\\help.hlp");
  // With no library loaded there is nothing to end, hence FALSE.
  EXPECT_FALSE(bxCDialog::TermHelp());
  ClearHelpRecord();
  ProbeDialog dialog(IDD_HELPDLG);
  dialog.body = [](ProbeDialog& d) {
    EXPECT_EQ(d.RegisterContextHelp(), 0);
    platform::user::SendKeyHelp(::GetDlgItem(d.m_hWnd, IDC_NAME));
  };
  dialog.DoModal();
  // The F1 request still gets through by way of WinHelp, exactly once.
  EXPECT_EQ(RecordedHelpRequests().size(), 1u);
  // No TearDown runs for a plain TEST, so the help file is emptied by hand.
  bxCDialog::InitHelp("", FALSE);
}

}  // namespace
