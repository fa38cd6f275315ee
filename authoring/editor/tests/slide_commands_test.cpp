// Duplicate Slide and Delete Slide of the slide editor on the real engine:
// the copy goes after the current slide and is selected; a deleted slide
// hands the selection to the slide before it, or after it for the first,
// only once the user says Yes.
#include <qndul50/prompts.h>
#include <qndul50/settings.h>

#include "commands_fixture.h"
#include "editor/editor_ids.h"

namespace qndtest_editor {
namespace {

class SlideCommandsTest : public CommandsTest {
 protected:
  void ShowSlide(qxObject* slide) {
    ASSERT_EQ(qxSelect(view->GetPort(), Presentation(), slide, 0), qxOK);
    qndtest::PumpMessages();
    ASSERT_EQ(SelectedPage(), slide);
  }
  // The confirmation answers Yes without showing, as once switched off.
  static void SkipDeleteQuestion() {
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
  for (const Case& c : {Case{"the second slide", 1, 0}, Case{"the first slide", 0, 1}}) {
    SCOPED_TRACE(c.name);
    qxObject* extra = AddPage(qxTypeSlide);
    const std::vector<qxObject*> before = Slides();
    ASSERT_EQ(before.size(), 3u);
    ShowSlide(before[c.deleted]);
    ASSERT_TRUE(Command(ID_SLIDE_DELETE));
    qndtest::PumpMessages();
    std::vector<qxObject*> expected = before;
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
  DialogScript answer("Quendar", [&](HWND dialog) {
    char text[512] = {};
    ::GetDlgItemTextA(dialog, BX_IDC_CONFIRM_MESSAGE, text, sizeof text);
    question = text;
    ::PostMessageA(dialog, WM_COMMAND, IDNO, 0);
  });
  ASSERT_TRUE(Command(ID_SLIDE_DELETE));
  EXPECT_TRUE(answer.ran);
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
  ASSERT_TRUE(Command(ID_SLIDE_DELETE));
  EXPECT_EQ(Slides(), std::vector<qxObject*>{slide1});
}

TEST_F(SlideCommandsTest, DuplicateSlidePutsTheSelectedCopyAfterTheCurrentSlide) {
  AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(255, 0, 0));
  ShowSlide(slide1);
  ASSERT_TRUE(Command(ID_SLIDE_DUPLICATE));
  qndtest::PumpMessages();
  const std::vector<qxObject*> slides = Slides();
  ASSERT_EQ(slides.size(), 3u);
  EXPECT_EQ(slides[0], slide1);
  EXPECT_EQ(slides[2], slide2);
  EXPECT_EQ(SelectedPage(), slides[1]);
  EXPECT_EQ(TopItems(slides[1]).size(), TopItems(slide1).size());
}

}  // namespace
}  // namespace qndtest_editor
