// The confirmation dialog: the button sets and default buttons of the
// message-box styles, the layout around the message, and switching a
// confirmation off for good through the settings.
#include "confirm_probe.h"
#include "data/uiprompts_test_ids.h"

#include <qndul50/settings.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using promptstest::ChildRect;
using promptstest::ConfirmProbe;
using promptstest::Press;

// Opens confirmation dialogs through ConfirmProbe and checks their buttons, layout and texts from
// inside the running dialog, then the result of Show and the stored setting from outside. The body
// closes the dialog, and the id it closes with is what Show returns. A table of styles drives the
// button set test, while the other tests each cover one rule. Closing a dialog writes its state to
// the settings under its key, so the tests use separate keys: a key left switched off would keep a
// later dialog from showing.
constexpr int kAllButtons[] = {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO};

struct StyleCase {
  UINT style;
  std::vector<int> buttons;  // left to right
  // The button expected to be both the default and the one holding the focus.
  int default_id;
};

class ConfirmStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(ConfirmStyleTest, KeepsTheSetsButtonsInARowUnderTheMessage) {
  const StyleCase& c = GetParam();
  ConfirmProbe dialog("StyleCase", nullptr);
  dialog.body = [&](ConfirmProbe& d) {
    std::vector<int> kept;
    for (int id : kAllButtons) {
      if (::GetDlgItem(d.m_hWnd, id)) kept.push_back(id);
    }
    std::vector<int> expected_ids = c.buttons;
    // kAllButtons runs in ascending id order, so kept is already sorted; the left to right order
    // 6, 7, 2 has to become 2, 6, 7 to compare.
    std::sort(expected_ids.begin(), expected_ids.end());
    EXPECT_EQ(kept, expected_ids);
    // GetDefID returns the id in the low word and a flag in the high word.
    EXPECT_EQ(static_cast<int>(LOWORD(d.GetDefID())), c.default_id);
    // OnInitDialog sets the focus itself and returns FALSE, so the dialog manager does not move
    // it.
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.m_hWnd, c.default_id));

    RECT client{};
    ::GetClientRect(d.m_hWnd, &client);
    const RECT first = ChildRect(d.m_hWnd, c.buttons.front());
    const RECT last = ChildRect(d.m_hWnd, c.buttons.back());
    EXPECT_EQ(first.bottom, client.bottom - bxCConfirmDlg::s_nMargin);
    // The tolerance covers an odd pixel: a row of 237 in a client width of 300 leaves 31 on the
    // left and 32 on the right.
    EXPECT_NEAR(first.left, client.right - last.right, 1);  // the row is centred
    for (size_t i = 1; i < c.buttons.size(); ++i) {
      const RECT left = ChildRect(d.m_hWnd, c.buttons[i - 1]);
      const RECT right = ChildRect(d.m_hWnd, c.buttons[i]);
      EXPECT_EQ(right.left, left.right + bxCConfirmDlg::s_nButtonGap);
      EXPECT_EQ(right.top, left.top);
    }
    const RECT check = ChildRect(d.m_hWnd, BX_IDC_CONFIRM_DONTSHOW);
    EXPECT_EQ(check.bottom, first.top - bxCConfirmDlg::s_nMargin);
    EXPECT_NEAR(check.left, client.right - check.right, 1);
    EXPECT_LE(ChildRect(d.m_hWnd, BX_IDC_CONFIRM_MESSAGE).bottom, check.top);
    // Closing with the rightmost button makes the result differ from the first button wherever the
    // set has more than one.
    Press(d.m_hWnd, c.buttons.back());
  };
  EXPECT_EQ(dialog.Show("Go on?", "Styles", c.style), c.buttons.back());
}

// Test names carry the style in decimal, so 0x123 runs as Style291 and 0x204 as Style516; two
// cases with the same style would clash.
INSTANTIATE_TEST_SUITE_P(
    Sets, ConfirmStyleTest,
    ::testing::Values(StyleCase{0, {IDOK}, IDOK}, StyleCase{1, {IDOK, IDCANCEL}, IDOK},
                      StyleCase{2, {IDABORT, IDRETRY, IDIGNORE}, IDABORT},
                      StyleCase{3, {IDYES, IDNO, IDCANCEL}, IDYES}, StyleCase{4, {IDYES, IDNO}, IDYES},
                      StyleCase{5, {IDRETRY, IDCANCEL}, IDRETRY},
                      // Question icon, Yes/No/Cancel, second button default.
                      StyleCase{0x123, {IDYES, IDNO, IDCANCEL}, IDNO},
                      StyleCase{0x202, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},
                      // A default button the set does not have falls back to the first.
                      StyleCase{0x204, {IDYES, IDNO}, IDYES}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return "Style" + std::to_string(info.param.style); });

TEST(ConfirmDialogTest, YesNoAnswersNoWithSeven) {
  ConfirmProbe dialog("YesNo", nullptr);
  dialog.body = [](ConfirmProbe& d) { Press(d.m_hWnd, IDNO); };
  EXPECT_EQ(dialog.Show("Delete the slide?", "Slides", MB_YESNO), IDNO);
}

TEST(ConfirmDialogTest, DefaultSecondButtonIsTheDefaultPushButton) {
  ConfirmProbe dialog("Default", nullptr);
  dialog.body = [](ConfirmProbe& d) {
    // BS_DEFPUSHBUTTON is 1 and a plain push button is 0, so the mask tells the two apart.
    EXPECT_TRUE(::GetWindowLongA(::GetDlgItem(d.m_hWnd, IDNO), GWL_STYLE) & BS_DEFPUSHBUTTON);
    EXPECT_FALSE(::GetWindowLongA(::GetDlgItem(d.m_hWnd, IDYES), GWL_STYLE) & BS_DEFPUSHBUTTON);
    // The question icon sits at (10, 10) left of the message.
    const HWND icon = ::GetDlgItem(d.m_hWnd, 0xFFFF);
    ASSERT_TRUE(icon);
    EXPECT_EQ(ChildRect(d.m_hWnd, 0xFFFF).left, 10);
    EXPECT_EQ(ChildRect(d.m_hWnd, 0xFFFF).top, 10);
    EXPECT_GE(ChildRect(d.m_hWnd, BX_IDC_CONFIRM_MESSAGE).left, 10 + ::GetSystemMetrics(SM_CXICON));
    d.EndWithCancel();
  };
  EXPECT_EQ(dialog.Show("Save the changes?", "Save", 0x123), IDCANCEL);
}

TEST(ConfirmDialogTest, ShortMessageIsAsWideAsTheCheckBox) {
  ConfirmProbe dialog("Short", nullptr);
  dialog.body = [](ConfirmProbe& d) {
    RECT client{};
    ::GetClientRect(d.m_hWnd, &client);
    const RECT check = ChildRect(d.m_hWnd, BX_IDC_CONFIRM_DONTSHOW);
    // Holds because the check box is wider than both the short text and the single button: a box
    // 180 wide gives a client width of 180 + 2 * 6 = 192.
    EXPECT_EQ(client.right, (check.right - check.left) + 2 * bxCConfirmDlg::s_nButtonGap);
    EXPECT_TRUE(::GetWindowLongA(::GetDlgItem(d.m_hWnd, BX_IDC_CONFIRM_MESSAGE), GWL_STYLE) & SS_CENTER);
    d.EndWithOK();
  };
  EXPECT_EQ(dialog.Show("Go?", "Short", MB_OK), IDOK);
}

TEST(ConfirmDialogTest, LongMessageWrapsWithinTheScreen) {
  std::string message;
  for (int i = 0; i < 120; ++i) message += "The slide show uses pictures that are missing. ";
  ConfirmProbe dialog("Long", nullptr);
  dialog.body = [&](ConfirmProbe& d) {
    RECT window{};
    ::GetWindowRect(d.m_hWnd, &window);
    const int screen = ::GetSystemMetrics(SM_CXSCREEN);
    EXPECT_LE(window.right - window.left, screen);
    // The lower bound shows that the text wraps near the screen's width and not at some narrow
    // column; breaking at words leaves a little unused.
    EXPECT_GE(window.right - window.left, screen * 3 / 4);
    EXPECT_GE(window.left, 0);
    const RECT text = ChildRect(d.m_hWnd, BX_IDC_CONFIRM_MESSAGE);
    EXPECT_GT(text.bottom - text.top, 3 * 16);  // several lines
    d.EndWithOK();
  };
  // The warning icon takes part in the width sum, so the limit is tested with the icon's room
  // included.
  dialog.Show(message.c_str(), "Long", MB_ICONWARNING);
}

TEST(ConfirmDialogTest, LeftAlignedStyleDropsCentring) {
  ConfirmProbe dialog("Left", nullptr);
  dialog.body = [](ConfirmProbe& d) {
    EXPECT_FALSE(::GetWindowLongA(::GetDlgItem(d.m_hWnd, BX_IDC_CONFIRM_MESSAGE), GWL_STYLE) & SS_CENTER);
    d.EndWithOK();
  };
  // The top hex digit 1 asks for left alignment and the low digit 1 for OK and Cancel.
  dialog.Show("Left\naligned", "Left", 0x10000001);
}

TEST(ConfirmDialogTest, ShowFromStringIdsOfTheProgram) {
  ConfirmProbe dialog("Strings", nullptr);
  // Expected to be replaced, since Show is given a caption id that is not zero.
  dialog.m_strCaption = "kept";
  dialog.body = [](ConfirmProbe& d) {
    CString caption, message;
    d.GetWindowText(caption);
    d.CWnd::GetDlgItemText(BX_IDC_CONFIRM_MESSAGE, message);
    EXPECT_STREQ(caption, "Pictures");
    EXPECT_STREQ(message, "Replace the picture?");
    d.EndWithOK();
  };
  dialog.Show(IDS_MESSAGE, IDS_CAPTION, MB_OKCANCEL);

  ConfirmProbe keeps("Strings", nullptr);
  keeps.m_strCaption = "Kept caption";
  keeps.body = [](ConfirmProbe& d) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_STREQ(caption, "Kept caption");
    d.EndWithOK();
  };
  // A caption id of 0 loads nothing, so the caption set beforehand must survive.
  keeps.Show(IDS_MESSAGE, 0, MB_OK);
}

// Returns 0 for switched off and 1 for shown. The dialog writes only those two, so -1 can stand
// for a key with no stored value.
LONG StoredState(LPCSTR key) {
  LONG value = -1;
  bxCUserRegSettings().GetInt(BX_CONFIRMATIONS_SECTION, key, -1, &value);
  return value;
}

TEST(ConfirmDialogTest, TickedBoxSkipsTheConfirmationFromThenOn) {
  {
    ConfirmProbe dialog("Overwrite", nullptr);
    dialog.body = [](ConfirmProbe& d) {
      // The press runs the click handler, which updates m_bDontShow at once; the setting itself is
      // written only when the window is destroyed.
      Press(d.m_hWnd, BX_IDC_CONFIRM_DONTSHOW);
      EXPECT_TRUE(d.m_bDontShow);
      Press(d.m_hWnd, IDYES);
    };
    EXPECT_EQ(dialog.Show("Overwrite the file?", "Save", MB_YESNO), IDYES);
    EXPECT_TRUE(dialog.came_up);
  }
  EXPECT_EQ(StoredState("Overwrite"), 0);

  // Skipped twice in a row: a skipped run keeps the key switched off.
  for (int run = 0; run < 2; ++run) {
    ConfirmProbe again("Overwrite", nullptr);
    // Differs from the Yes that the body would press, so the result alone shows whether the dialog
    // was skipped.
    again.m_nSuppressedResult = IDNO;
    again.body = [](ConfirmProbe& d) { Press(d.m_hWnd, IDYES); };
    EXPECT_EQ(again.Show("Overwrite the file?", "Save", MB_YESNO), IDNO);
    EXPECT_FALSE(again.came_up);
    EXPECT_EQ(StoredState("Overwrite"), 0);
  }
  // Relies on the key still being off: there is no body here, and a dialog that came up would wait
  // for a button.
  EXPECT_EQ(bxCConfirmDlg::bxShowConfirmation(nullptr, "Overwrite", "Overwrite?", "Save", MB_YESNO, IDYES), IDYES);

  // Another key still shows, and an unticked close records it as shown.
  ConfirmProbe other("Replace", nullptr);
  other.body = [](ConfirmProbe& d) { Press(d.m_hWnd, IDCANCEL); };
  EXPECT_EQ(other.Show("Replace?", "Save", MB_OKCANCEL), IDCANCEL);
  EXPECT_TRUE(other.came_up);
  // The box was never ticked, so the close stores 1 even though the dialog was cancelled.
  EXPECT_EQ(StoredState("Replace"), 1);
}

TEST(ConfirmDialogTest, ConfirmationsWithoutKeyShareTheUnnamedValue) {
  // Built without a key, as is the second dialog, so the state stored by the first applies to
  // both.
  ConfirmProbe first(nullptr);
  first.body = [](ConfirmProbe& d) {
    Press(d.m_hWnd, BX_IDC_CONFIRM_DONTSHOW);
    Press(d.m_hWnd, IDOK);
  };
  EXPECT_EQ(first.Show("First", "Keyless", MB_OK), IDOK);
  EXPECT_EQ(StoredState(""), 0);

  ConfirmProbe second(nullptr);
  // No body is set, because this dialog has to end during initialisation; the retry id can only
  // come from the suppressed result.
  second.m_nSuppressedResult = IDRETRY;
  EXPECT_EQ(second.Show("Second", "Keyless", MB_RETRYCANCEL), IDRETRY);
  EXPECT_FALSE(second.came_up);
  // Switched on again, so that other confirmations without a key are shown after this test.
  bxCUserRegSettings().WriteInt(BX_CONFIRMATIONS_SECTION, "", 1);
}

}  // namespace
