// The prompter: OK follows the non-blank rule as the user types, the value
// and the check box come back to the caller, and the defaults of caption,
// icon and limit.
#include "data/uiprompts_test_ids.h"

#include <platform/display.h>
#include <qndul50/prompts.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Each test opens a modal prompter and drives it from inside through a callback, then checks the
// live controls or the values left in the dialog object. The callback runs on a posted WM_APP, so
// DoModal is already pumping messages and OnInitDialog has finished when it starts. A callback has
// to end the dialog, by EndDialog or a click on OK, or DoModal does not return and the test hangs.
// Texts are typed as WM_CHAR messages or set directly, and OK's enabled state is read back at
// once.
class PrompterProbe : public bxCPrompterDlg {
 public:
  using bxCPrompterDlg::bxCPrompterDlg;
  std::function<void(PrompterProbe&)> body;

  BOOL OnInitDialog() override {
    const BOOL result = bxCPrompterDlg::OnInitDialog();
    // Posted rather than sent: a sent message would run the body before OnInitDialog returns to
    // its caller.
    PostMessage(WM_APP);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP) {
      if (body) body(*this);
      return 0;
    }
    return bxCPrompterDlg::WindowProc(message, wParam, lParam);
  }
};

bool OkEnabled(const CWnd& dialog) { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, IDOK)) != 0; }

// Sends the characters straight to the edit control, so each one is handled before the next and
// the caller can check OK right after.
void Type(HWND edit, const std::string& text) {
  ::SetFocus(edit);
  // The cast keeps a byte such as 0xE9 at 233; where char is signed it would otherwise widen to a
  // negative WPARAM.
  for (char c : text) ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
}

// One text to type and the state OK must have after it; spaces and tabs alone count as blank,
// while " x " does not.
struct BlankCase {
  const char* typed;
  bool ok_enabled;
};

class PrompterBlankTest : public ::testing::TestWithParam<BlankCase> {};

TEST_P(PrompterBlankTest, OkFollowsTheTypedText) {
  PrompterProbe dialog("Name of the show:", "New show", 0, TRUE);
  dialog.body = [&](PrompterProbe& d) {
    // No initial value is set, so OK has to be disabled before the first key.
    EXPECT_FALSE(OkEnabled(d));
    Type(::GetDlgItem(d.m_hWnd, BX_IDC_PROMPTER_EDIT), GetParam().typed);
    EXPECT_EQ(OkEnabled(d), GetParam().ok_enabled) << '"' << GetParam().typed << '"';
    d.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
}

INSTANTIATE_TEST_SUITE_P(Texts, PrompterBlankTest,
                         ::testing::Values(BlankCase{"", false}, BlankCase{"   ", false}, BlankCase{" \t ", false},
                                           BlankCase{" x ", true}, BlankCase{"\xE9", true}),
                         [](const ::testing::TestParamInfo<BlankCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// Starts with text and replaces it with two spaces, so the rule must be applied again on a change
// and not just when the dialog opens.
TEST(PrompterDialogTest, ErasingTheTextDisablesOkAgain) {
  PrompterProbe dialog("Name:", "Rename", 0, TRUE);
  dialog.m_strValue = "Intro";
  dialog.body = [](PrompterProbe& d) {
    EXPECT_TRUE(OkEnabled(d));
    ::SetDlgItemTextA(d.m_hWnd, BX_IDC_PROMPTER_EDIT, "  ");
    EXPECT_FALSE(OkEnabled(d));
    d.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
}

TEST(PrompterDialogTest, WithoutTheRuleOkStaysEnabledOnBlankText) {
  PrompterProbe dialog("Comment:", "Notes", 0, FALSE);
  dialog.body = [](PrompterProbe& d) {
    EXPECT_TRUE(OkEnabled(d));
    d.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
}

// Covers the whole round trip: label texts are shown, and the edited value and the check state are
// in the members after DoModal.
TEST(PrompterDialogTest, ValueAndCheckBoxComeBackOnOk) {
  PrompterProbe dialog("Name of the copy:", "Copy", 0, TRUE);
  dialog.m_strValue = "Intro";
  dialog.m_strCheckText = "&Open the copy";
  dialog.body = [](PrompterProbe& d) {
    const HWND check = ::GetDlgItem(d.m_hWnd, BX_IDC_PROMPTER_CHECK);
    EXPECT_TRUE(::GetWindowLongA(check, GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(::IsWindowEnabled(check));
    char text[32] = {};
    ::GetWindowTextA(check, text, sizeof text);
    EXPECT_STREQ(text, "&Open the copy");
    ::GetDlgItemTextA(d.m_hWnd, BX_IDC_PROMPTER_PROMPT, text, sizeof text);
    EXPECT_STREQ(text, "Name of the copy:");
    const HWND edit = ::GetDlgItem(d.m_hWnd, BX_IDC_PROMPTER_EDIT);
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, 5, 5);
    // The caret was put at 5, the end of "Intro", so typing " 2" appends and gives "Intro 2". The
    // box is clicked before OK because OK closes the dialog.
    for (char c : std::string(" 2")) ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
    ::SendMessageA(check, BM_CLICK, 0, 0);
    ::SendMessageA(::GetDlgItem(d.m_hWnd, IDOK), BM_CLICK, 0, 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_STREQ(dialog.m_strValue, "Intro 2");
  EXPECT_TRUE(dialog.m_bChecked);
}

// m_strCheckText is left unset here; the box must be disabled as well as hidden.
TEST(PrompterDialogTest, CheckBoxStaysHiddenWithoutText) {
  PrompterProbe dialog("Name:", "Rename", 0, FALSE);
  dialog.body = [](PrompterProbe& d) {
    const HWND check = ::GetDlgItem(d.m_hWnd, BX_IDC_PROMPTER_CHECK);
    EXPECT_FALSE(::GetWindowLongA(check, GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(::IsWindowEnabled(check));
    d.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
}

TEST(PrompterDialogTest, DefaultsOfCaptionIconAndLimit) {
  PrompterProbe plain;
  EXPECT_STREQ(plain.m_strCaption, "Prompt Tests");
  EXPECT_TRUE(plain.m_bRequireText);
  EXPECT_EQ(plain.m_hIcon, LoadIconA(0, IDI_QUESTION));
  EXPECT_NE(plain.m_hIcon, 0u);
  // The limit is set before a window exists, so the dialog has to keep it and pass it to the edit
  // control on opening.
  plain.SetTextLimit(5);
  plain.body = [](PrompterProbe& d) {
    char caption[32] = {};
    ::GetWindowTextA(d.m_hWnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Prompt Tests");
    EXPECT_EQ(::SendDlgItemMessageA(d.m_hWnd, BX_IDC_PROMPTER_ICON, STM_GETICON, 0, 0),
              static_cast<LRESULT>(d.m_hIcon));
    EXPECT_EQ(::SendDlgItemMessageA(d.m_hWnd, BX_IDC_PROMPTER_EDIT, EM_GETLIMITTEXT, 0, 0), 5);
    d.EndDialog(IDCANCEL);
  };
  plain.DoModal();

  // These two dialogs are never shown: the strings must be loaded by the constructor, and a
  // caption id of 0 gives the default caption.
  PrompterProbe fromIds(IDS_MESSAGE, 0, 0, FALSE);
  EXPECT_STREQ(fromIds.m_strPrompt, "Replace the picture?");
  EXPECT_STREQ(fromIds.m_strCaption, "Prompt Tests");
  PrompterProbe withCaption(IDS_MESSAGE, IDS_CAPTION, 0, FALSE);
  EXPECT_STREQ(withCaption.m_strCaption, "Pictures");
}

}  // namespace
