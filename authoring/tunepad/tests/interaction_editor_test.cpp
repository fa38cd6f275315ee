// The interaction editor over the Object Interaction dialog's upper part,
// headless, with its real controls holding the state: a new interaction
// shows a left click and Normal with the key field disabled; a click on
// Key enables the field and writes the key bit; without any trigger the
// user is asked, and No keeps the dialog.
#include "tunepad/interaction_editor.h"

#include "tunepad_fixture.h"

#include <platform/user.h>
#include <qndul50/uidialog.h>

#include <gtest/gtest.h>

#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

namespace qndtest_tunepad {
namespace {

constexpr UINT kUpperIds[] = {1887, 1889, 1888, 1890, 2157, 2158, 1891, 1892, 1893,
                              2537, 2538, 2539, 2528, 2529, 2532, 0};

// Answers the question from a flag and counts it.
class Answers : public bxInteractionEnvironment {
 public:
  BOOL AskApplyWithoutTrigger() override {
    ++asked;
    return yes;
  }
  BOOL yes = FALSE;
  int asked = 0;
};

// The dialog's upper part as a child panel that routes its commands to the editor.
class UpperPart : public bxCDialog {
 public:
  explicit UpperPart(bxCInteractionEditor* editor) : bxCDialog(688, nullptr), m_pEditor(editor) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT result = 0;
    if ((message == WM_COMMAND || message == WM_HSCROLL) && m_pEditor->OnCommand(this, message, wParam, lParam, &result))
      return result;
    return bxCDialog::WindowProc(message, wParam, lParam);
  }

 private:
  bxCInteractionEditor* m_pEditor;
};

class InteractionEditorTest : public TunepadTest {
 protected:
  void SetUp() override {
    TunepadTest::SetUp();
    record.noneState = qxStateValid;
    record.none = 1;
    ASSERT_TRUE(editor.SetAt(&dialog, kUpperIds));
    ASSERT_TRUE(dialog.Create(MAKEINTRESOURCEA(688), &frame));
    editor.LoadValues();
    editor.ValidateControls(&dialog);
    editor.DoDataExchangeAll(FALSE);
    editor.UpdateAll();
    dialog.ShowWindow(SW_SHOW);
    qndtest::PumpMessages();
  }
  void TearDown() override {
    editor.RemoveKey(&dialog);
    if (dialog.m_hWnd) dialog.DestroyWindow();
    TunepadTest::TearDown();
  }
  CString Shown(UINT id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
  }
  void ClickBox(UINT id) {
    CWnd* box = dialog.GetDlgItem(id);
    RECT r{};
    box->GetClientRect(&r);
    Click(box, POINT{6, (r.bottom - r.top) / 2});
  }
  qxActionProps record{};
  Answers answers;
  qxObject* page = nullptr;
  bxCInteractionEditor editor{&page, &record, nullptr, &answers};
  UpperPart dialog{&editor};
};

TEST_F(InteractionEditorTest, ANewInteractionShowsALeftClickAndNormal) {
  EXPECT_EQ(dialog.IsDlgButtonChecked(1887), BST_CHECKED);
  EXPECT_STREQ(Shown(1888), "Left Mouse - Single Click");
  EXPECT_STREQ(Shown(2528), "Normal");
  EXPECT_EQ(dialog.IsDlgButtonChecked(1889), BST_UNCHECKED);
  EXPECT_FALSE(dialog.GetDlgItem(1890)->IsWindowEnabled());
  EXPECT_TRUE(dialog.GetDlgItem(1888)->IsWindowEnabled());
  // Show Object is not the alternate image: its controls wait.
  EXPECT_FALSE(dialog.GetDlgItem(2529)->IsWindowEnabled());
  ASSERT_TRUE(editor.ApplyValues());
  EXPECT_EQ(LONG{record.trigger}, 1);
}

TEST_F(InteractionEditorTest, AClickOnKeyEnablesTheFieldAndWritesTheKeyBit) {
  ClickBox(1889);
  EXPECT_EQ(dialog.IsDlgButtonChecked(1889), BST_CHECKED);
  EXPECT_TRUE(dialog.GetDlgItem(1890)->IsWindowEnabled());
  EXPECT_EQ(record.triggerState, qxStateValid);
  ASSERT_TRUE(editor.ApplyValues());
  EXPECT_EQ(LONG{record.trigger}, 0x11);
}

TEST_F(InteractionEditorTest, WithoutATriggerNoKeepsTheDialog) {
  ClickBox(1887);
  EXPECT_EQ(dialog.IsDlgButtonChecked(1887), BST_UNCHECKED);
  EXPECT_FALSE(dialog.GetDlgItem(1888)->IsWindowEnabled());
  EXPECT_FALSE(editor.ApplyValues());
  EXPECT_EQ(answers.asked, 1);
  answers.yes = TRUE;
  EXPECT_TRUE(editor.ApplyValues());
  EXPECT_EQ(LONG{record.trigger}, 0);
}

}  // namespace
}  // namespace qndtest_tunepad
