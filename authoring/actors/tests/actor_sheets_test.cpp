// The Animation Wizard over a real presentation and the Transform Actor
// sheet over a real actor with its writes recorded, driven by injected
// clicks, keys and typing; each window's look against a reviewed golden.
#include "actors/animation_wizard_dlg.h"
#include "actors/transform_actor_sheet.h"

#include "controls/formatted_edit.h"
#include "dialog_input.h"

#include <platform/user.h>
#include <qnden50/objects.h>
#include <qnden50/undo.h>
#include <qndtest/framework_windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace actors_test;

// LB_GETTEXT is given no buffer length, so this suits only lists whose entries are shorter than 64
// characters. A missing list gives a count of 0 and so an empty result.
std::vector<std::string> ListEntries(HWND dialog, int id) {
  const HWND list = ::GetDlgItem(dialog, id);
  std::vector<std::string> entries;
  const auto count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[64] = {};
    ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    entries.emplace_back(text);
  }
  return entries;
}

// Each test gets a new presentation with one rectangle on its first slide and one recorded undo of
// kind 2. That record is what lets a test tell whether the wizard left the undo history alone.
class AnimationWizard : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
    qxIterator slides{};
    slides.kind = qxWalkSlides;
    qxObject* slide = nullptr;
    ASSERT_EQ(qxGetFirst(presentation, &slides, &slide), qxOK);
    ASSERT_EQ(qxAddNewObject(slide, nullptr, static_cast<DWORD>(qxClassItem) | qxKindRectangle, &item), qxOK);
    // Something the user could undo.
    ASSERT_EQ(qxRecordUndo(presentation, item, 2, nullptr), qxOK);
  }
  void TearDown() override { qxDisposeObject(presentation); }
  // Reads 2 while the record made in SetUp is still there, and 1 once Finish has applied a style.
  LONG UndoKind() {
    LONG kind = 0, undone = 0;
    EXPECT_EQ(qxGetUndoState(presentation, &kind, &undone), qxOK);
    return kind;
  }
  qxObject* presentation = nullptr;
  qxObject* item = nullptr;
};

using ScriptedWizard = qndtest::ScriptedDialog<bxCAnimationWizardDlg>;

TEST_F(AnimationWizard, OpensOnTheFirstStyleWithThreeOptionsOn) {
  ScriptedWizard wizard(presentation, nullptr);
  // Kept outside the body because the list is gone once DoModal returns, while the checks on its
  // entries come after that.
  std::vector<std::string> entries;
  wizard.body = [&](ScriptedWizard& d) {
    entries = ListEntries(d.m_hWnd, bxCAnimationWizardDlg::kStyles);
    EXPECT_EQ(::SendDlgItemMessageA(d.m_hWnd, bxCAnimationWizardDlg::kStyles, LB_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(Checked(d.m_hWnd, bxCAnimationWizardDlg::kTextPauses));
    EXPECT_TRUE(Checked(d.m_hWnd, bxCAnimationWizardDlg::kAnimateCharts));
    EXPECT_FALSE(Checked(d.m_hWnd, bxCAnimationWizardDlg::kSegmentPauses));
    EXPECT_TRUE(Checked(d.m_hWnd, bxCAnimationWizardDlg::kOptimize));
    EXPECT_EQ(Snapshot(d.m_hWnd, "animation_wizard.png"), "0");
    ClickOn(d.m_hWnd, IDCANCEL);
  };
  EXPECT_EQ(wizard.DoModal(), IDCANCEL);
  // Stops the test on a wrong count, so that front and back are never asked of an empty list.
  ASSERT_EQ(entries.size(), 17u) << "no masters: no master defaults";
  EXPECT_EQ(entries.front(), "Blocks");
  EXPECT_EQ(entries.back(), "Tumble and Bounce");
  // Cancel must leave the history as SetUp made it.
  EXPECT_EQ(UndoKind(), 2);
}

TEST_F(AnimationWizard, TheMasterDefaultsComeFirstWithAMaster) {
  qxObject* master = nullptr;
  // The master has to be in the presentation before the wizard opens and fills its list.
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, qxTypeMaster, &master), qxOK);
  ScriptedWizard wizard(presentation, nullptr);
  std::vector<std::string> entries;
  wizard.body = [&](ScriptedWizard& d) {
    entries = ListEntries(d.m_hWnd, bxCAnimationWizardDlg::kStyles);
    d.EndDialog(IDCANCEL);
  };
  wizard.DoModal();
  ASSERT_EQ(entries.size(), 18u);
  EXPECT_EQ(entries.front(), ".[Master Defaults].");
  EXPECT_EQ(entries[1], "Blocks");
}

TEST_F(AnimationWizard, FinishAppliesTheChosenStyleAndClearsTheUndo) {
  ScriptedWizard wizard(presentation, nullptr);
  wizard.body = [&](ScriptedWizard& d) {
    ClickListEntry(d.m_hWnd, bxCAnimationWizardDlg::kStyles, 1);
    ClickOn(d.m_hWnd, bxCAnimationWizardDlg::kSegmentPauses);
    // Read after the click on the check box, so it also shows that changing an option does not
    // move the chosen style.
    EXPECT_EQ(::SendDlgItemMessageA(d.m_hWnd, bxCAnimationWizardDlg::kStyles, LB_GETCURSEL, 0, 0), 1);
    ClickOn(d.m_hWnd, IDOK);
  };
  EXPECT_EQ(wizard.DoModal(), IDOK);
  EXPECT_EQ(UndoKind(), 1);
}

// Finish with no style chosen changes nothing, the undo history included,
// and the wizard stays open.
TEST_F(AnimationWizard, FinishWithoutAStyleKeepsTheUndoAndStaysOpen) {
  ScriptedWizard wizard(presentation, nullptr);
  // Taken inside the body, since the window no longer exists when DoModal has returned.
  BOOL stayed = FALSE;
  wizard.body = [&](ScriptedWizard& d) {
    ::SendDlgItemMessageA(d.m_hWnd, bxCAnimationWizardDlg::kStyles, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ClickOn(d.m_hWnd, IDOK);
    stayed = ::IsWindowVisible(d.m_hWnd);
    // The refused Finish left the dialog running, so the body has to end it; Escape makes DoModal
    // answer IDCANCEL.
    PressKey(VK_ESCAPE);
  };
  EXPECT_EQ(wizard.DoModal(), IDCANCEL);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(UndoKind(), 2);
}

// The sheet's writes, recorded; a write fails when told to.
struct RecordedWrites {
  // Holds one entry per call in both lists, failed calls included, so records[i] was written to
  // targets[i].
  std::vector<qxActorProps> records;
  std::vector<qxObject*> targets;
  LONG answer = qxOK;
  qxObject* made = nullptr;
  // The returned function keeps a pointer to this object and reads its answer at each call. The
  // object must therefore outlive the sheet, and a test may set the answer before or after handing
  // the writer over.
  bxCTransformActorSheet::Writer Writer() {
    return [this](qxObject* actor, qxActorProps* record) {
      targets.push_back(actor);
      // A non-zero previewState asks for a new actor, which is handed out only when the write
      // succeeds. It is filled in before the record is copied, so the recorded copy carries it
      // too.
      if (answer == qxOK && record->previewState != 0) record->newActor = made;
      records.push_back(*record);
      return answer;
    };
  }
};

// The sheet works on one real actor, and a second one is ready for the recorder to hand out as the
// new actor. Comparing a handle with these two tells whether the sheet replaced it.
class TransformActor : public testing::Test {
 protected:
  void SetUp() override {
    // The window class must exist before a dialog that uses it can be created.
    ASSERT_NE(RegisterFormattedEditClass(), nullptr);
    ASSERT_EQ(qxCreateObject(qxTypeActor, &actor, nullptr), qxOK);
    ASSERT_EQ(qxCreateObject(qxTypeActor, &copy, nullptr), qxOK);
    writes.made = copy;
    // The record of message boxes is not part of the fixture, so boxes from an earlier test would
    // otherwise be counted here.
    platform::user::ClearMessageBoxRecord();
  }
  void TearDown() override {
    qxDisposeObject(actor);
    qxDisposeObject(copy);
  }
  qxObject* actor = nullptr;
  qxObject* copy = nullptr;
  RecordedWrites writes;
};

using ScriptedSheet = qndtest::ScriptedDialog<bxCTransformActorSheet>;

// The sheet's switch to the slot's page, as a click on its tab makes it.
void ShowPage(ScriptedSheet& sheet, int slot) {
  // Slot 0 is the Size page, 1 Rotate and 2 Flip. A failed check below leaves only this helper,
  // and the calling test goes on.
  sheet.SetActivePage(slot);
  qndtest::PumpMessages();
  ASSERT_EQ(sheet.m_nCurrent, slot);
}

// The Rotate page shown, set to turn the whole actor by `angle`; the page.
HWND RotateWholeActor(ScriptedSheet& sheet, const char* angle) {
  // A property sheet creates a page's window when the page is first shown, so the handle must not
  // be read before this.
  ShowPage(sheet, 1);
  const HWND page = sheet.GetRotatePage()->m_hWnd;
  ClickOn(page, bxCRotateActorPage::kModeActor);
  TypeInto(page, bxCRotateActorPage::kStartAngle, angle);
  return page;
}

TEST_F(TransformActor, OpensOnSizeAndOkWithNothingSetWritesNothing) {
  // The sheet is given the address of this local and may put another actor in it, so the fixture's
  // own pointer stays good for comparing and disposing.
  qxObject* handle = actor;
  ScriptedSheet sheet(&handle, nullptr);
  sheet.SetWriter(writes.Writer());
  sheet.body = [&](ScriptedSheet& d) {
    EXPECT_EQ(WindowText(d.m_hWnd), "Transform Actor");
    EXPECT_EQ(d.GetActivePage(), d.GetSizePage());
    EXPECT_EQ(Snapshot(d.m_hWnd, "transform_actor.png"), "0");
    // Visiting the other pages creates them, so OK has all three to ask and must still find
    // nothing to write.
    ShowPage(d, 1);
    ShowPage(d, 2);
    ClickOn(d.m_hWnd, IDOK);
  };
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(writes.records.empty());
  EXPECT_EQ(handle, actor);
}

TEST_F(TransformActor, AWholeActorRotationWritesItsStartAngleTwice) {
  qxObject* handle = actor;
  ScriptedSheet sheet(&handle, nullptr);
  sheet.SetWriter(writes.Writer());
  sheet.body = [&](ScriptedSheet& d) {
    const HWND page = RotateWholeActor(d, "45");
    // The focus leaves the edit, so that no caret shows in the picture.
    ClickOn(page, bxCRotateActorPage::kClockwise);
    EXPECT_EQ(Snapshot(d.m_hWnd, "transform_actor_rotate.png"), "0");
    ClickOn(d.m_hWnd, IDOK);
  };
  EXPECT_EQ(sheet.DoModal(), IDOK);
  ASSERT_EQ(writes.records.size(), 1u);
  const qxActorProps written = writes.records[0];
  // The unary plus passes the promoted value of the field instead of a reference to the field
  // itself.
  EXPECT_EQ(+written.startAngle, 45);
  EXPECT_EQ(+written.endAngle, 45);
  EXPECT_EQ(+written.previewState, 0);
  EXPECT_EQ(writes.targets[0], actor);
}

TEST_F(TransformActor, ANewActorIsMadeOnceAndTheRotationGoesToIt) {
  qxObject* handle = actor;
  ScriptedSheet sheet(&handle, nullptr);
  sheet.SetWriter(writes.Writer());
  sheet.body = [&](ScriptedSheet& d) {
    // Two changes with one new actor: the flip goes first, to the original actor with previewState
    // 1, and the recorder answers with the copy. The rotation then goes to that copy with
    // previewState 0, so no second actor is made.
    ClickOn(d.m_hWnd, bxCTransformActorSheet::kCreateNew);
    ShowPage(d, 2);
    ClickOn(d.GetFlipPage()->m_hWnd, kFlipHorizontalButton);
    ShowPage(d, 1);
    // Choosing the mode is enough for a rotation record; no angle is typed here.
    ClickOn(d.GetRotatePage()->m_hWnd, bxCRotateActorPage::kModeActor);
    ClickOn(d.m_hWnd, IDOK);
  };
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(sheet.MadeNewActor());
  // The caller's handle now names the new actor.
  EXPECT_EQ(handle, copy);
  ASSERT_EQ(writes.records.size(), 2u);
  const qxActorProps flip = writes.records[0];
  EXPECT_EQ(+flip.previewState, 1);
  EXPECT_EQ(+flip.startScale[0], -100);
  EXPECT_EQ(+flip.startScale[1], 100);
  EXPECT_EQ(writes.targets, (std::vector<qxObject*>{actor, copy}));
  EXPECT_EQ(+writes.records[1].previewState, 0);
}

// A failing write is reported and the sheet stays open for another try or
// Cancel; a new actor half made is not handed back.
TEST_F(TransformActor, AFailingWriteShowsTheMessageAndKeepsTheSheetOpen) {
  qxObject* handle = actor;
  ScriptedSheet sheet(&handle, nullptr);
  // The failure is answered on the first write, so the sheet has one error to report.
  writes.answer = qxOutOfMemory;
  sheet.SetWriter(writes.Writer());
  BOOL stayed = FALSE;
  sheet.body = [&](ScriptedSheet& d) {
    ShowPage(d, 1);
    ClickOn(d.GetRotatePage()->m_hWnd, bxCRotateActorPage::kModeActor);
    ClickOn(d.m_hWnd, IDOK);
    stayed = ::IsWindowVisible(d.m_hWnd);
    ClickOn(d.m_hWnd, IDCANCEL);
  };
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(stayed);
  const auto boxes = platform::user::RecordedMessageBoxes();
  // Guards the access to boxes[0] below.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "An error occurred applying Animation transformation");
  EXPECT_EQ(handle, actor);
  EXPECT_FALSE(sheet.MadeNewActor());
}

// An actor without cels starts the cel counts at one, which the pages take.
TEST_F(TransformActor, AnActorWithoutCelsStartsTheCountsAtOne) {
  qxObject* handle = actor;
  ScriptedSheet sheet(&handle, nullptr);
  sheet.SetWriter(writes.Writer());
  sheet.body = [&](ScriptedSheet& d) {
    // The actor was created without any cels, yet the edit shows 1 and not 0.
    EXPECT_EQ(WindowText(::GetDlgItem(d.GetSizePage()->m_hWnd, bxCSizeActorPage::kCels)), "1");
    ShowPage(d, 1);
    // Cel by cel takes its count from that starting value, so OK must accept it without a message
    // and write a frame count of 1.
    ClickOn(d.GetRotatePage()->m_hWnd, bxCRotateActorPage::kModeCels);
    ClickOn(d.m_hWnd, IDOK);
  };
  EXPECT_EQ(sheet.DoModal(), IDOK);
  ASSERT_EQ(writes.records.size(), 1u);
  EXPECT_EQ(+writes.records[0].frameCount, 1);
  EXPECT_TRUE(platform::user::RecordedMessageBoxes().empty());
}

TEST_F(TransformActor, ARefusedAngleKeepsTheSheetOpenAndWritesNothing) {
  qxObject* handle = actor;
  ScriptedSheet sheet(&handle, nullptr);
  sheet.SetWriter(writes.Writer());
  sheet.body = [&](ScriptedSheet& d) {
    // The angle 400 is refused at OK with one message box, before anything reaches the writer.
    RotateWholeActor(d, "400");
    ClickOn(d.m_hWnd, IDOK);
    EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
    // Ends the dialog directly, without going through its Cancel button.
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(writes.records.empty());
  EXPECT_EQ(platform::user::RecordedMessageBoxes().size(), 1u);
}

}  // namespace
