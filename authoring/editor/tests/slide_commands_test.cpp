// Duplicate Slide and Delete Slide of the slide editor on the real engine:
// the copy goes after the current slide and is selected; a deleted slide
// hands the selection to the slide before it, or after it for the first,
// only once the user says Yes.
#include <platform/user/message_box.h>
#include <qnden50/editing.h>
#include <qndul50/prompts.h>
#include <qndul50/settings.h>

#include "commands_fixture.h"
#include "app/qndapp.h"
#include "controls/unit_edit.h"
#include "editor/editor_ids.h"
#include "shell/standin_views.h"
#include "controls/preview_ctrl.h"

namespace qndtest_editor {
namespace {

// Sends slide editor commands by their ids and compares the slide list, the selected page and the
// commands' enabled state before and after. ShowSlide makes a slide current first, because the
// commands act on the current slide, and messages are pumped after a selection or a change of view
// so that the editor has caught up before it is read. Questions are answered by a dialog script or
// a replaced message box handler, which has to be in place before the command, since the command
// returns only after the answer. Whether deleting asks at all hangs on a user setting that the
// deleting cases write themselves.
class SlideCommandsTest : public CommandsTest {
 protected:
  void ShowSlide(qxObject* slide) {
    // The selection is made in the engine, on the view's port. The editor follows through
    // messages, so the pump has to come before the check.
    ASSERT_EQ(qxSelect(view->GetPort(), Presentation(), slide, 0), qxOK);
    qndtest::PumpMessages();
    ASSERT_EQ(SelectedPage(), slide);
  }
  // The confirmation answers Yes without showing, as once switched off.
  static void SkipDeleteQuestion() {
    // 0 switches the question off and 1 switches it on. A case that needs the question writes 1
    // itself and so does not depend on what an earlier case left.
    bxCUserRegSettings().WriteInt(BX_CONFIRMATIONS_SECTION, "SlideDelete", 0);
  }
};

TEST_F(SlideCommandsTest, DeletingASlideSelectsThePreviousOneOrTheNextForTheFirst) {
  SkipDeleteQuestion();
  struct Case {
    const char* name;
    int deleted;   // index into the slides
    int selected;  // index into the slides before the deletion
  };
  // Of three slides, deleting index 1 selects index 0. Deleting index 0 leaves no slide before it,
  // so the one that was at index 1 is selected.
  for (const Case& c : {Case{"the second slide", 1, 0}, Case{"the first slide", 0, 1}}) {
    SCOPED_TRACE(c.name);
    qxObject* extra = AddPage(qxTypeSlide);
    const std::vector<qxObject*> before = Slides();
    ASSERT_EQ(before.size(), 3u);
    ShowSlide(before[c.deleted]);
    ASSERT_TRUE(Command(ID_SLIDE_DELETE));
    qndtest::PumpMessages();
    std::vector<qxObject*> expected = before;
    // The expected list is the old one less the deleted slide, so the comparison also checks that
    // the others keep their order.
    expected.erase(expected.begin() + c.deleted);
    EXPECT_EQ(Slides(), expected);
    EXPECT_EQ(SelectedPage(), before[c.selected]);
    // Back to two slides for the next case.
    for (qxObject* slide : Slides())
      if (slide != extra && Slides().size() > 2) qxDeleteObject(Presentation(), slide);
  }
}

TEST_F(SlideCommandsTest, NoToTheQuestionKeepsTheSlide) {
  bxCUserRegSettings().WriteInt(BX_CONFIRMATIONS_SECTION, "SlideDelete", 1);
  ShowSlide(slide2);
  std::string question;
  // The command below runs a modal dialog and does not return until it closes, so the script that
  // answers it must exist first. The answer is posted, not sent, and is handled after the script
  // has returned.
  DialogScript answer("Quendar", [&](HWND dialog) {
    char text[512] = {};
    ::GetDlgItemTextA(dialog, BX_IDC_CONFIRM_MESSAGE, text, sizeof text);
    question = text;
    ::PostMessageA(dialog, WM_COMMAND, IDNO, 0);
  });
  ASSERT_TRUE(Command(ID_SLIDE_DELETE));
  EXPECT_TRUE(answer.ran);
  // The text is compared to the letter, including the two blanks before "slide(s)".
  EXPECT_EQ(question,
            "Are you sure you wish to delete the selected  slide(s)?\n\nThis operation cannot be undone.  Delete anyway?");
  EXPECT_EQ(Slides(), (std::vector<qxObject*>{slide1, slide2}));
  EXPECT_EQ(SelectedPage(), slide2);
}

TEST_F(SlideCommandsTest, TheLastSlideCannotBeDeleted) {
  EXPECT_EQ(Update(ID_SLIDE_DELETE).enabled, TRUE);
  SkipDeleteQuestion();
  ShowSlide(slide2);
  ASSERT_TRUE(Command(ID_SLIDE_DELETE));
  qndtest::PumpMessages();
  EXPECT_EQ(Slides(), std::vector<qxObject*>{slide1});
  EXPECT_EQ(Update(ID_SLIDE_DELETE).enabled, FALSE);
  // Sent although its entry is disabled: the handler has to keep the last slide by itself, and it
  // still counts the command as handled.
  ASSERT_TRUE(Command(ID_SLIDE_DELETE));
  EXPECT_EQ(Slides(), std::vector<qxObject*>{slide1});
}

TEST_F(SlideCommandsTest, DuplicateSlidePutsTheSelectedCopyAfterTheCurrentSlide) {
  // Gives the source slide an item, so that a copy without its contents would show in the last
  // comparison.
  AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(255, 0, 0));
  ShowSlide(slide1);
  ASSERT_TRUE(Command(ID_SLIDE_DUPLICATE));
  qndtest::PumpMessages();
  const std::vector<qxObject*> slides = Slides();
  ASSERT_EQ(slides.size(), 3u);
  // The two old slides are found at 0 and 2, which leaves index 1, right after the current slide,
  // for the copy.
  EXPECT_EQ(slides[0], slide1);
  EXPECT_EQ(slides[2], slide2);
  EXPECT_EQ(SelectedPage(), slides[1]);
  EXPECT_EQ(TopItems(slides[1]).size(), TopItems(slide1).size());
}

TEST_F(SlideCommandsTest, PlaceholdersGoOnMastersAndPrintMastersOnly) {
  struct Entry {
    UINT id;
    DWORD type;
    // The placeholder number tells apart entries of one item type: the three text entries have 2,
    // 4 and 3.
    LONG number;
  };
  const std::vector<Entry> entries = {
      {40305, qxItemType(qxKindText), 2},         {40306, qxItemType(qxKindText), 4},
      {40307, qxItemType(qxKindText), 3},         {40308, qxItemType(qxKindActor), 1},
      {40309, qxItemType(qxKindChart), 1},        {40310, qxItemType(qxKindMovie), 1},
      {40311, qxItemType(qxKindPicture), 1},      {40312, qxItemType(qxKindSound), 1},
      {40313, qxItemType(qxKindPrintedSlide), 1}, {40314, qxItemType(qxKindHandoutRules), 1},
      {40315, qxItemType(qxKindSpeakerNotes), 1},
  };
  for (const Entry& e : entries) EXPECT_EQ(Update(e.id).enabled, FALSE) << "slide view, " << e.id;

  struct Layer {
    const char* name;
    int index;
    int layer;
    // The ids of a layer lie side by side, so two bounds are enough: 40305 to 40312 for the
    // masters and 40313 to 40315 for the print masters.
    UINT first;  // the entries this layer offers
    UINT last;
  };
  for (const Layer& layer : {Layer{"masters", BX_VIEW_MASTER, BX_LAYER_TEMPLATE, 40305, 40312},
                             Layer{"print masters", BX_VIEW_PRINT_MASTER, BX_LAYER_PRINT_MASTERS, 40313, 40315}}) {
    SCOPED_TRACE(layer.name);
    ASSERT_TRUE(tab->SwitchView(BX_MODE_SLIDE, layer.layer));
    qndtest::PumpMessages();
    bxCSlideEditView* editor = Editor(layer.index);
    ASSERT_NE(editor, nullptr);
    qxObject* page = editor->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    for (const Entry& e : entries) {
      SCOPED_TRACE(e.id);
      const bool offered = e.id >= layer.first && e.id <= layer.last;
      RecordingCmdUI ui(e.id);
      // Asked of this layer's editor directly. FALSE means that a command without a handler is not
      // disabled automatically, so a disabled entry is the handler's own decision.
      ui.DoUpdate(editor, FALSE);
      EXPECT_EQ(ui.enabled, offered ? TRUE : FALSE);
      if (!offered) continue;
      const size_t before = TopItems(page).size();
      ASSERT_TRUE(editor->OnCmdMsg(e.id, CN_COMMAND, nullptr, nullptr));
      const std::vector<qxObject*> items = TopItems(page);
      ASSERT_EQ(items.size(), before + 1);
      // A new item goes to the end of the page's list, so the last one is the placeholder just
      // made.
      EXPECT_EQ(TypeCodeOf(items.back()), e.type);
      LONG number = 0;
      ASSERT_EQ(qxGetPlaceholderKind(items.back(), &number), qxOK);
      EXPECT_EQ(number, e.number);
    }
  }
}

TEST_F(SlideCommandsTest, UnlinkMasterAsksFirstAndIsOnlyForASlideWithAMaster) {
  ShowSlide(slide1);
  qxObject* own = nullptr;
  // The command is enabled only with a master linked, so one is linked here if the slide has none
  // yet.
  if (qxGetLinkedObject(slide1, 769, &own) != qxOK || own == nullptr) {
    ASSERT_EQ(qxSetLinkedObject(slide1, master, view->GetPort()), qxOK);
  }
  EXPECT_EQ(Update(ID_UNLINK_MASTER).enabled, TRUE);

  std::vector<platform::user::MessageBoxRequest> asked;
  // The handler writes into a local vector, so the previous one is put back as soon as the command
  // returns.
  const platform::user::MessageBoxHandler previous =
      platform::user::SetMessageBoxHandler([&](const platform::user::MessageBoxRequest& box) {
        asked.push_back(box);
        return IDNO;
      });
  ASSERT_TRUE(Command(ID_UNLINK_MASTER));
  platform::user::SetMessageBoxHandler(previous);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "Unlinking the master from a slide cannot be undone.\nAre you sure you wish to continue?");
  // The low four bits of the type hold the button set and the next four the icon, so each is
  // masked out before it is compared.
  EXPECT_EQ(asked[0].type & 0x0F, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(asked[0].type & 0xF0, static_cast<UINT>(MB_ICONHAND));

  ASSERT_TRUE(tab->SwitchView(BX_MODE_SLIDE, BX_LAYER_TEMPLATE));
  qndtest::PumpMessages();
  RecordingCmdUI ui(ID_UNLINK_MASTER);
  ui.DoUpdate(Editor(BX_VIEW_MASTER), FALSE);
  EXPECT_EQ(ui.enabled, FALSE);
}

TEST_F(SlideCommandsTest, TheNextSlideAndSoundDialogsRunOverThePresentation) {
  // The control classes the sound dialog's panel is built of.
  RegisterUnitEditClass();
  RegisterPreviewCtrlClass();
  ShowSlide(slide2);
  EXPECT_EQ(Update(ID_SLIDE_PLAY_NEXT).enabled, TRUE);
  struct Case {
    UINT command;
    const char* caption;
  };
  for (const Case& c : {Case{ID_SLIDE_PLAY_NEXT, "Slide to Play Next"}, Case{ID_SOUND_ACROSS_SLIDES, "Sound Across Slides"}}) {
    SCOPED_TRACE(c.caption);
    // Cancel is enough here: the case shows that each dialog opens under its caption and closes
    // again.
    DialogScript cancel(c.caption, [](HWND dialog) { ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    ASSERT_TRUE(Command(c.command));
    EXPECT_TRUE(cancel.ran);
  }
  ASSERT_TRUE(tab->SwitchView(BX_MODE_SLIDE, BX_LAYER_TEMPLATE));
  qndtest::PumpMessages();
  RecordingCmdUI ui(ID_SLIDE_PLAY_NEXT);
  ui.DoUpdate(Editor(BX_VIEW_MASTER), FALSE);
  EXPECT_EQ(ui.enabled, FALSE);
}

TEST_F(SlideCommandsTest, TheCurrentSlidePlaysAlone) {
  ShowSlide(slide2);
  ASSERT_TRUE(Command(ID_PLAY_THIS_SLIDE));
  qndShowState& show = qndRunningShow();
  ASSERT_NE(show.presentation, nullptr);
  // The show is shared by the whole program. It is stopped, and the loop waits until the engine no
  // longer plays it, before the pointer is dropped; the next case then finds no show running.
  qxStop(show.presentation);
  while (qxIsPlaying(show.presentation) == qxOK) {
  }
  show.presentation = nullptr;
}

}  // namespace
}  // namespace qndtest_editor
