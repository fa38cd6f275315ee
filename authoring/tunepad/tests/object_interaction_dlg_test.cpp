// The Object Interaction dialog over the real engine, headless as a panel
// of the test window: it opens on the item's interaction with the page of
// each radio chosen, every tab against its reviewed picture, OK writes what
// was chosen, Clear of a record without an item empties the record, and
// the running browser's address and a picked picture reach the record.
#include "tunepad/object_interaction_dlg.h"

#include "tunepad_fixture.h"

#include <qnden50/properties.h>

#include <gtest/gtest.h>

#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace qndtest_tunepad {
namespace {

// Each test starts from one rectangle whose interaction goes to the fixture's slide: flow 6 with
// the slide's pointer in valueA. Dialogs are built on that item, on a selection or on a bare
// record, and what OK wrote is read back from the engine.
class ObjectInteractionDlgTest : public TunepadTest {
 protected:
  void SetUp() override {
    TunepadTest::SetUp();
    item = AddRectangle(kInch, kInch, kInch, kInch);
    // The record starts zeroed and a value counts when its state is valid. With noneState valid
    // and none left at 0 the item does have an interaction; Clear is what turns none into 1.
    qxActionProps r{};
    r.noneState = r.triggerState = r.flowState = r.valueAState = qxStateValid;
    r.trigger = 1;
    r.flow = 6;
    r.valueA = reinterpret_cast<LONG_PTR>(slide);
    ASSERT_EQ(qxSetInteraction(item, &r), qxOK);
  }
  // Shows the dialog at the top left of the frame without resizing it, then pumps messages so that
  // it is laid out and painted before a test looks at it. A failed ASSERT in here leaves just this
  // helper; the calling test goes on.
  void Open(bxCObjectInteractionDlg& dialog) {
    ASSERT_TRUE(dialog.IsBuilt());
    ASSERT_TRUE(dialog.Create(MAKEINTRESOURCEA(bxCObjectInteractionDlg::kTemplate), &frame));
    dialog.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    dialog.ShowWindow(SW_SHOW);
    qndtest::PumpMessages();
  }
  // The control `id` on the dialog or any page inside it.
  static CWnd* Find(CWnd* root, UINT id) {
    // Direct children are tried before the search goes down into each child in window order, so
    // with a repeated id the first one met wins. Hidden pages are searched too.
    if (CWnd* control = root->GetDlgItem(static_cast<int>(id))) return control;
    for (CWnd* child = root->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
      if (CWnd* control = Find(child, id)) return control;
    return nullptr;
  }
  // Insists that the control is visible and enabled, so a test cannot press something a user could
  // not reach. A control on a tab page can be clicked only while that page is showing.
  void ClickControl(bxCObjectInteractionDlg& dialog, UINT id) {
    CWnd* control = Find(&dialog, id);
    ASSERT_NE(control, nullptr) << id;
    ASSERT_TRUE(control->IsWindowVisible() && control->IsWindowEnabled()) << id;
    RECT r{};
    control->GetClientRect(&r);
    Click(control, POINT{6, (r.bottom - r.top) / 2});
    qndtest::PumpMessages();
  }
  // Gives an empty string when no control has the id.
  CString Text(bxCObjectInteractionDlg& dialog, UINT id) {
    CString text;
    if (CWnd* control = Find(&dialog, id)) control->GetWindowText(text);
    return text;
  }
  qxObject* item = nullptr;
};

// A browser that answers with `address` (none when empty) and a picker that
// picks `picture`; both remember what they were asked.
struct RecordingChoosers : bxInteractionChoosers {
  // The question is counted before the address is looked at, so unanswered requests count as well.
  // On FALSE the caller's string is not touched.
  BOOL GetActiveUrl(CString* url) override {
    ++browserAsked;
    if (address.IsEmpty()) return FALSE;
    *url = address;
    return TRUE;
  }
  // A null `picture` plays the part of a cancelled picker. Each request is kept as the
  // presentation followed by the picture that was current, and the parent window is ignored.
  qxObject* ChoosePicture(CWnd*, qxObject* presentation, qxObject* current) override {
    pickerAsked.push_back({presentation, current});
    return picture;
  }
  CString address;
  int browserAsked = 0;
  qxObject* picture = nullptr;
  std::vector<std::pair<qxObject*, qxObject*>> pickerAsked;
};

TEST_F(ObjectInteractionDlgTest, EveryTabOpensOnTheItemsInteraction) {
  QND_REQUIRE_PROGRAMS("compare");
  frame.SetWindowPos(nullptr, 0, 0, 560, 620, SWP_NOMOVE | SWP_NOZORDER);
  {
  // The inner scope ends the dialog's life before the remembered tab is checked and put back.
  bxCObjectInteractionDlg dialog(item, slide, nullptr);
  Open(dialog);
  // Flow 6 with a slide opens as radio index 1; index -1 is what a selection with differing flows
  // gives.
  EXPECT_EQ(dialog.GetEditor().GetEdit().m_nFlowRadio, 1);
  const char* names[] = {"interaction_dlg_sound.png", "interaction_dlg_action.png", "interaction_dlg_flow.png",
                         "interaction_dlg_visual.png"};
  // The loop leaves tab 3 active, and that is the tab OK is given on and the one remembered
  // afterwards.
  for (int tab = 0; tab < 4; ++tab) {
    dialog.SetActivePage(tab, nullptr, FALSE);
    qndtest::PumpMessages();
    EXPECT_EQ(Golden(&dialog, names[tab]), "0") << names[tab];
  }
  EXPECT_EQ(dialog.IsDlgButtonChecked(1887), BST_CHECKED);
  // Nothing was edited, so OK has to bring flow, slide and trigger through the dialog unchanged.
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
  // The remembered tab is static and shared by all dialogs in the process; left at 3, it would
  // carry over into later tests.
  bxCObjectInteractionDlg::RememberedTab() = 0;
}

TEST_F(ObjectInteractionDlgTest, EveryRadioPageMatchesItsPicture) {
  QND_REQUIRE_PROGRAMS("compare");
  frame.SetWindowPos(nullptr, 0, 0, 560, 620, SWP_NOMOVE | SWP_NOZORDER);
  const struct {
    int tab;
    UINT radio;
    const char* golden;
  } cases[] = {
      {0, 1101, "interaction_dlg_sound_play.png"},
      {1, 1201, "interaction_dlg_action_control.png"},
      {1, 1202, "interaction_dlg_action_presentation.png"},
      {1, 1203, "interaction_dlg_action_application.png"},
      {1, 1204, "interaction_dlg_action_web.png"},
      {2, 1300, "interaction_dlg_flow_none.png"},
      {2, 1302, "interaction_dlg_flow_relative.png"},
      {2, 1303, "interaction_dlg_flow_marker.png"},
      {2, 1304, "interaction_dlg_flow_other.png"},
  };
  {
    bxCObjectInteractionDlg dialog(item, slide, nullptr);
    Open(dialog);
    // One dialog serves all the rows, so each picture is taken with the choices of the earlier
    // rows still made. Moving a row can therefore change what the later pictures show.
    for (const auto& c : cases) {
      dialog.SetActivePage(c.tab, nullptr, FALSE);
      qndtest::PumpMessages();
      // The radio's tab has been made active just before, as ClickControl refuses a control that
      // is not visible.
      ClickControl(dialog, c.radio);
      EXPECT_EQ(Golden(&dialog, c.golden), "0") << c.golden;
    }
    dialog.DestroyWindow();
  }
  bxCObjectInteractionDlg::RememberedTab() = 0;
}

TEST_F(ObjectInteractionDlgTest, ASelectionThatDiffersShowsTheMixedPageOfEachTab) {
  QND_REQUIRE_PROGRAMS("compare");
  frame.SetWindowPos(nullptr, 0, 0, 560, 620, SWP_NOMOVE | SWP_NOZORDER);
  // Beside the item going to slide 1: one that beeps, visits a web site and goes on.
  qxObject* other = AddRectangle(3 * kInch, kInch, kInch, kInch);
  // Differs from the first item in sound, action and flow alike: the first has neither sound nor
  // action and flow 6, this one has sound 1, action 9 and flow 1.
  qxActionProps r{};
  r.noneState = r.triggerState = r.flowState = r.soundState = r.actionState = r.webAddressState = qxStateValid;
  r.trigger = 1;
  r.flow = 1;
  r.soundCode = 1;
  r.action = 9;
  r.webAddress = "http://example.test/";
  ASSERT_EQ(qxSetInteraction(other, &r), qxOK);
  Select({item, other});
  {
    // Built on the selection instead of a single item, so the editor has to merge both
    // interactions.
    bxCObjectInteractionDlg dialog(host.selection, slide, nullptr);
    Open(dialog);
    const bxInteractionEdit& edit = dialog.GetEditor().GetEdit();
    // -1 means that no radio of the group is chosen, which is how a tab comes to show its mixed
    // page.
    EXPECT_EQ(edit.m_nSoundRadio, -1);
    EXPECT_EQ(edit.m_nActionRadio, -1);
    EXPECT_EQ(edit.m_nFlowRadio, -1);
    const char* names[] = {"interaction_dlg_sound_mixed.png", "interaction_dlg_action_mixed.png",
                           "interaction_dlg_flow_mixed.png"};
    for (int tab = 0; tab < 3; ++tab) {
      dialog.SetActivePage(tab, nullptr, FALSE);
      qndtest::PumpMessages();
      EXPECT_EQ(Golden(&dialog, names[tab]), "0") << names[tab];
    }
    dialog.DestroyWindow();
  }
  bxCObjectInteractionDlg::RememberedTab() = 0;
}

TEST_F(ObjectInteractionDlgTest, ACancelledBrowseLeavesTheCommandLine) {
  bxCObjectInteractionDlg dialog(item, slide, nullptr);
  Open(dialog);
  dialog.SetActivePage(1, nullptr, FALSE);
  bxInteractionEdit& edit = dialog.GetEditor().GetEdit();
  edit.m_nActionRadio = 3;
  edit.m_strCommandLine = "C:\\tools\\run.exe";
  // FALSE carries the values from the members to the controls, as in MFC's data exchange, so the
  // command line is in its field before the browse starts.
  dialog.GetEditor().DoDataExchangeAll(FALSE);
  // Unattended, the open dialog ends at once with Cancel.
  setenv("QND_UNATTENDED", "1", 1);
  dialog.GetEditor().OnControlClicked(&dialog, 2156);
  // The environment belongs to the whole process, so the setting is removed at once; otherwise
  // later dialogs would end by themselves too.
  unsetenv("QND_UNATTENDED");
  EXPECT_STREQ(edit.m_strCommandLine, "C:\\tools\\run.exe");
  dialog.DestroyWindow();
}

TEST_F(ObjectInteractionDlgTest, ClearOfARecordEmptiesIt) {
  qxActionProps record{};
  record.noneState = record.triggerState = qxStateValid;
  record.trigger = 2;
  // This dialog works on a plain record and not on an item, so the outcome is read from
  // GetActionProps and not from the engine.
  bxCObjectInteractionDlg dialog(record, slide, nullptr);
  Open(dialog);
  // The record's trigger 2 arrives in the editor as 49590; the member holds a different number
  // from the engine's trigger value.
  EXPECT_EQ(dialog.GetEditor().GetEdit().m_nMouseTrigger, 49590u);
  dialog.OnClear();
  EXPECT_EQ(dialog.GetActionProps().noneState, qxStateValid);
  // Clearing is stated explicitly: none is 1 and its state is valid, so the record says "no
  // interaction" instead of leaving the matter open.
  EXPECT_EQ(LONG{dialog.GetActionProps().none}, 1);
  dialog.DestroyWindow();
}

TEST_F(ObjectInteractionDlgTest, GetActiveUrlTakesTheAddressTheBrowserShows) {
  // Declared before the dialog, so it is destroyed after it; the editor is handed just a pointer
  // to it.
  RecordingChoosers choosers;
  bxCObjectInteractionDlg dialog(item, slide, nullptr);
  dialog.GetEditor().SetChoosers(&choosers);
  Open(dialog);
  dialog.SetActivePage(1, nullptr, FALSE);
  qndtest::PumpMessages();
  // The web radio comes first because it brings up the page that holds the address and its button.
  ClickControl(dialog, 1204);
  // No browser answers: the address stays as it was.
  ClickControl(dialog, 2125);
  EXPECT_EQ(choosers.browserAsked, 1);
  EXPECT_STREQ(Text(dialog, 2126), "");
  choosers.address = "http://example.test/news/today.html?a=1&b=2";
  ClickControl(dialog, 2125);
  EXPECT_EQ(choosers.browserAsked, 2);
  EXPECT_STREQ(Text(dialog, 2126), choosers.address);
  dialog.SendMessage(WM_COMMAND, IDOK, 0);
  qxActionProps r{};
  r.actionState = r.webAddressState = qxStateValid;
  ASSERT_EQ(qxGetInteraction(item, &r), qxOK);
  // Action 9 comes from choosing the web radio; the item had no action when the dialog opened.
  EXPECT_EQ(LONG{r.action}, 9);
  EXPECT_STREQ(r.webAddress, choosers.address);
  dialog.DestroyWindow();
}

TEST_F(ObjectInteractionDlgTest, SelectImagePicksTheAlternateImage) {
  qxObject* picture = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypePicture, &picture, nullptr), qxOK);
  // The picture is put into the same presentation that the picker is later expected to be given.
  ASSERT_EQ(qxInsertObject(host.presentation, picture, nullptr), qxOK);
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  name.name = "Sunrise";
  ASSERT_EQ(qxSetObjectName(picture, &name), qxOK);
  RecordingChoosers choosers;
  bxCObjectInteractionDlg dialog(item, slide, nullptr);
  dialog.GetEditor().SetChoosers(&choosers);
  Open(dialog);
  CWnd* look = Find(&dialog, 2528);
  ASSERT_NE(look, nullptr);
  EXPECT_FALSE(Find(&dialog, 2529)->IsWindowEnabled()) << "only the alternate image look takes a picture";
  look->SendMessage(CB_SETCURSEL, 4, 0);
  // CB_SETCURSEL sends no notice of its own, so CBN_SELCHANGE is sent by hand. Without it the
  // dialog would not learn of the new look, and the picture button would stay disabled.
  dialog.SendMessage(WM_COMMAND, MAKELONG(2528, CBN_SELCHANGE), static_cast<LPARAM>(look->m_hWnd));
  // Cancelled: nothing is taken.
  ClickControl(dialog, 2529);
  ASSERT_EQ(choosers.pickerAsked.size(), 1u);
  EXPECT_EQ(choosers.pickerAsked[0].first, host.presentation);
  EXPECT_EQ(choosers.pickerAsked[0].second, nullptr);
  EXPECT_STREQ(Text(dialog, 2532), "");
  choosers.picture = picture;
  ClickControl(dialog, 2529);
  EXPECT_STREQ(Text(dialog, 2532), "Sunrise");
  // The picker opens on the picture chosen before.
  ClickControl(dialog, 2529);
  // Three requests by now: the cancelled one, the one that took the picture and this one. The
  // first was given null as the current picture, the third is given the picture taken in between.
  ASSERT_EQ(choosers.pickerAsked.size(), 3u);
  EXPECT_EQ(choosers.pickerAsked[2].second, picture);
  dialog.SendMessage(WM_COMMAND, IDOK, 0);
  qxActionProps r{};
  r.rolloverLookState = r.alternateState = qxStateValid;
  ASSERT_EQ(qxGetInteraction(item, &r), qxOK);
  // The look is stored as its position in the list, here 4.
  EXPECT_EQ(LONG{r.rolloverLook}, 4);
  qxObject* const alternate = r.alternateImage;
  EXPECT_EQ(alternate, picture);
  dialog.DestroyWindow();
}

TEST_F(ObjectInteractionDlgTest, TheRealBrowserAndPickerAnswerNothingHere) {
  // No browser runs on this desktop, and an unattended picker ends with Cancel.
  bxInteractionChoosers real;
  // The text is there beforehand to show that a failed request leaves the caller's string as it
  // was.
  CString url = "kept";
  EXPECT_FALSE(real.GetActiveUrl(&url));
  EXPECT_STREQ(url, "kept");
  setenv("QND_UNATTENDED", "1", 1);
  EXPECT_EQ(real.ChoosePicture(&frame, host.presentation, nullptr), nullptr);
  unsetenv("QND_UNATTENDED");
  // Without a presentation the picker answers null even though the unattended setting is gone, so
  // this call must return without waiting for a user.
  EXPECT_EQ(real.ChoosePicture(&frame, nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace qndtest_tunepad
