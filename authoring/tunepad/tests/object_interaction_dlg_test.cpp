// The Object Interaction dialog over the real engine, headless as a panel
// of the test window: it opens on the item's interaction with the page of
// each radio chosen, every tab against its reviewed picture, OK writes what
// was chosen, and Clear of a record without an item empties the record.
#include "tunepad/object_interaction_dlg.h"

#include "tunepad_fixture.h"

#include <qnden50/properties.h>

#include <gtest/gtest.h>

#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <string>

namespace qndtest_tunepad {
namespace {

class ObjectInteractionDlgTest : public TunepadTest {
 protected:
  void SetUp() override {
    TunepadTest::SetUp();
    item = AddRectangle(kInch, kInch, kInch, kInch);
    qxActionProps r{};
    r.noneState = r.triggerState = r.flowState = r.valueAState = qxStateValid;
    r.trigger = 1;
    r.flow = 6;
    r.valueA = reinterpret_cast<LONG_PTR>(slide);
    ASSERT_EQ(qxSetInteraction(item, &r), qxOK);
  }
  void Open(bxCObjectInteractionDlg& dialog) {
    ASSERT_TRUE(dialog.IsBuilt());
    ASSERT_TRUE(dialog.Create(MAKEINTRESOURCEA(bxCObjectInteractionDlg::kTemplate), &frame));
    dialog.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    dialog.ShowWindow(SW_SHOW);
    qndtest::PumpMessages();
  }
  qxObject* item = nullptr;
};

TEST_F(ObjectInteractionDlgTest, EveryTabOpensOnTheItemsInteraction) {
  QND_REQUIRE_PROGRAMS("compare");
  frame.SetWindowPos(nullptr, 0, 0, 560, 620, SWP_NOMOVE | SWP_NOZORDER);
  {
  bxCObjectInteractionDlg dialog(item, slide, nullptr);
  Open(dialog);
  EXPECT_EQ(dialog.GetEditor().GetEdit().m_nFlowRadio, 1);
  const char* names[] = {"interaction_dlg_sound.png", "interaction_dlg_action.png", "interaction_dlg_flow.png",
                         "interaction_dlg_visual.png"};
  for (int tab = 0; tab < 4; ++tab) {
    dialog.SetActivePage(tab, nullptr, FALSE);
    qndtest::PumpMessages();
    EXPECT_EQ(Golden(&dialog, names[tab]), "0") << names[tab];
  }
  EXPECT_EQ(dialog.IsDlgButtonChecked(1887), BST_CHECKED);
  dialog.SendMessage(WM_COMMAND, IDOK, 0);
  qxActionProps r{};
  r.flowState = r.valueAState = r.triggerState = qxStateValid;
  ASSERT_EQ(qxGetInteraction(item, &r), qxOK);
  EXPECT_EQ(LONG{r.flow}, 6);
  EXPECT_EQ(LONG_PTR{r.valueA}, reinterpret_cast<LONG_PTR>(slide));
  EXPECT_EQ(LONG{r.trigger}, 1);
  dialog.DestroyWindow();
  }
  // Closing on a later tab remembers it.
  EXPECT_EQ(bxCObjectInteractionDlg::RememberedTab(), 3);
  bxCObjectInteractionDlg::RememberedTab() = 0;
}

TEST_F(ObjectInteractionDlgTest, ACancelledBrowseLeavesTheCommandLine) {
  bxCObjectInteractionDlg dialog(item, slide, nullptr);
  Open(dialog);
  dialog.SetActivePage(1, nullptr, FALSE);
  bxInteractionEdit& edit = dialog.GetEditor().GetEdit();
  edit.m_nActionRadio = 3;
  edit.m_strCommandLine = "C:\\tools\\run.exe";
  dialog.GetEditor().DoDataExchangeAll(FALSE);
  // Unattended, the open dialog ends at once with Cancel.
  setenv("QND_UNATTENDED", "1", 1);
  dialog.GetEditor().OnControlClicked(&dialog, 2156);
  unsetenv("QND_UNATTENDED");
  EXPECT_STREQ(edit.m_strCommandLine, "C:\\tools\\run.exe");
  dialog.DestroyWindow();
}

TEST_F(ObjectInteractionDlgTest, ClearOfARecordEmptiesIt) {
  qxActionProps record{};
  record.noneState = record.triggerState = qxStateValid;
  record.trigger = 2;
  bxCObjectInteractionDlg dialog(record, slide, nullptr);
  Open(dialog);
  EXPECT_EQ(dialog.GetEditor().GetEdit().m_nMouseTrigger, 49590u);
  dialog.OnClear();
  EXPECT_EQ(dialog.GetActionProps().noneState, qxStateValid);
  EXPECT_EQ(LONG{dialog.GetActionProps().none}, 1);
  dialog.DestroyWindow();
}

}  // namespace
}  // namespace qndtest_tunepad
