// The Slide Properties sheet on real pages, run modally with scripted typing:
// a mixed name that stays each slide's own, a typed duration rounded to the
// millisecond, the pages a master gets, the summary of master, transition
// and the page to play next.
#include "dialogs/dialog_ids.h"
#include "dialogs/slide_properties.h"

#include "controls/formatted_edit.h"
#include "controls/transitions.h"

#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qndtest/framework_windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ScriptedSheet = qndtest::ScriptedDialog<bxCSlidePropertiesSheet>;

// Each test starts with two named slides, Opening and Closing, in a fresh presentation. Object
// lists made by a test are gathered in the fixture and released by TearDown.
class SlidePropertiesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The duration is a formatted edit, as the program registers it.
    ASSERT_NE(RegisterFormattedEditClass(), nullptr);
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    // A new presentation already has one slide; just the second has to be added.
    ASSERT_EQ(qxGetFirst(presentation, &walk, &first), qxOK);
    ASSERT_EQ(qxAddNewObject(presentation, nullptr, qxTypeSlide, &second), qxOK);
    Name(first, "Opening");
    Name(second, "Closing");
  }
  void TearDown() override {
    // The lists go before the presentation, while the pages they refer to still exist.
    for (qxObject* list : lists) qxDisposeObject(list);
    qxDisposeObject(presentation);
  }
  // An ASSERT in a helper leaves just the helper, so a failed naming is reported but the calling
  // test goes on.
  static void Name(qxObject* object, const char* text) {
    qxNameAttrs name{};
    name.nameState = qxStateValid;
    name.name = text;
    ASSERT_EQ(qxSetObjectName(object, &name), qxOK);
  }
  static std::string NameOf(qxObject* object) {
    qxNameAttrs name{};
    // The state is set before the call here as well, marking the name as the attribute to read.
    name.nameState = qxStateValid;
    EXPECT_EQ(qxGetObjectName(object, &name), qxOK);
    return static_cast<LPCSTR>(name.name);
  }
  // The answer is in milliseconds, while the sheet shows and takes seconds.
  static LONG DurationOf(qxObject* page) {
    qxTimingAttrs timing{};
    timing.durationState = qxStateValid;
    EXPECT_EQ(qxGetObjectTiming(page, &timing), qxOK);
    return timing.duration;
  }
  // Members are put at the end one after another, so the list keeps the order given. The fixture
  // holds the list until TearDown, so callers need not dispose of it.
  qxObject* ListOf(std::initializer_list<qxObject*> members) {
    qxObject* list = nullptr;
    EXPECT_EQ(qxCreateObject(qxTypeObjectList, &list, nullptr), qxOK);
    qxPlacement end{};
    end.kind = qxPlaceLast;
    for (qxObject* member : members) EXPECT_EQ(qxInsertObject(list, member, &end), qxOK);
    lists.push_back(list);
    return list;
  }
  static std::string Text(CWnd* page, UINT id) {
    char text[128] = {};
    ::GetDlgItemTextA(page->m_hWnd, id, text, sizeof text);
    return text;
  }
  // Replaces the edit's text key by key, then leaves it as the user does.
  static void Type(CWnd* page, UINT id, const char* text) {
    // Typing alone does not finish an entry: the focus then has to move to another field. It goes
    // to the name, or to the extension when the name itself was typed.
    qndtest::TypeInto(::GetDlgItem(page->m_hWnd, id), text);
    ::SetFocus(::GetDlgItem(page->m_hWnd, IDC_SLIDE_NAME == id ? IDC_SLIDE_EXTENSION : IDC_SLIDE_NAME));
  }

  qxObject* presentation = nullptr;
  qxObject* first = nullptr;
  qxObject* second = nullptr;
  std::vector<qxObject*> lists;
};

TEST_F(SlidePropertiesTest, ATypedDurationIsRoundedToTheMillisecond) {
  struct Case {
    double seconds;
    LONG milliseconds;
  };
  // 4.0006 seconds are 4000.6 milliseconds and have to give 4001, where cutting off would give
  // 4000. The others are whole milliseconds, from a single one up to an hour.
  for (const Case c : {Case{2.3, 2300}, Case{2.5, 2500}, Case{0.001, 1}, Case{4.0006, 4001}, Case{3600, 3600000}})
    EXPECT_EQ(bxSecondsToMilliseconds(c.seconds), c.milliseconds) << c.seconds;
}

TEST_F(SlidePropertiesTest, TwoSlidesShowAnEmptyNameKeepTheirNamesAndTakeTheTypedDuration) {
  // Both slides are edited at once through a list; the sheet takes a single object or a list in
  // the same argument.
  ScriptedSheet sheet(presentation, ListOf({first, second}), nullptr);
  EXPECT_TRUE(sheet.m_bSlide);
  // The name starts as "?" because the expected text is empty; otherwise a script that never ran
  // would pass.
  std::string nameShown = "?", durationShown, typeShown;
  int pages = 0;
  sheet.body = [&](ScriptedSheet& d) {
      qndtest::PumpMessages();
    pages = d.GetPageCount();
    CWnd* general = d.GetGeneralPage();
    nameShown = Text(general, IDC_SLIDE_NAME);
    durationShown = Text(general, IDC_SLIDE_DURATION);
    typeShown = Text(general, IDC_SLIDE_TYPE);
    // Only the duration is touched. The name field stays empty, and OK must not take that for a
    // new name.
    Type(general, IDC_SLIDE_DURATION, "2.3");
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDOK, 0);
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(nameShown, "");
  // Both slides have the same duration of 15000 milliseconds, so it is shown, whereas their
  // differing names leave the name field empty.
  EXPECT_EQ(durationShown, "15.00s");
  EXPECT_EQ(typeShown, "Slide");
  EXPECT_EQ(sheet.m_nWriteStatus, qxOK);
  EXPECT_EQ(NameOf(first), "Opening");
  EXPECT_EQ(NameOf(second), "Closing");
  // One typed value is written to both slides: 2.3 seconds become 2300 milliseconds.
  EXPECT_EQ(DurationOf(first), 2300);
  EXPECT_EQ(DurationOf(second), 2300);
}

TEST_F(SlidePropertiesTest, CancelWritesNothingAndARenameReachesTheSlide) {
  ScriptedSheet cancelled(presentation, first, nullptr);
  cancelled.body = [&](ScriptedSheet& d) {
      qndtest::PumpMessages();
    // The name is typed and left just as in the renaming below, so IDCANCEL alone accounts for the
    // name staying as it was.
    Type(d.GetGeneralPage(), IDC_SLIDE_NAME, "Changed");
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
  };
  ASSERT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(NameOf(first), "Opening");

  ScriptedSheet renamed(presentation, first, nullptr);
  renamed.body = [&](ScriptedSheet& d) {
      qndtest::PumpMessages();
    Type(d.GetGeneralPage(), IDC_SLIDE_NAME, "Welcome");
    Type(d.GetGeneralPage(), IDC_SLIDE_EXTENSION, "htm");
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDOK, 0);
  };
  ASSERT_EQ(renamed.DoModal(), IDOK);
  EXPECT_EQ(NameOf(first), "Welcome");
  // The duration was not touched, so OK must leave it at its 15 seconds.
  EXPECT_EQ(DurationOf(first), 15000);
  qxPageProps props{};
  props.extensionState = qxStateValid;
  ASSERT_EQ(qxGetObjectProperties(first, &props), qxOK);
  EXPECT_STREQ(props.extension, "htm");
}

TEST_F(SlidePropertiesTest, AMasterOrAMixedSelectionGetsOnlyTheGeneralPage) {
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, qxTypeMaster, &master), qxOK);
  // One slide among the objects is not enough: a list with a master in it is treated like the
  // master alone.
  for (qxObject* object : {master, ListOf({first, master})}) {
    bxCSlidePropertiesSheet sheet(presentation, object, nullptr);
    EXPECT_FALSE(sheet.m_bSlide);
    // The pages are chosen when the sheet is built, so they can be counted without showing it.
    EXPECT_EQ(sheet.GetPageCount(), 1);
    // Callers have to expect null for the page a sheet does not have.
    EXPECT_EQ(sheet.GetHtmlPage(), nullptr);
  }
}

TEST_F(SlidePropertiesTest, TheSummaryNamesTheMasterAndThePageToPlayNext) {
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, qxTypeMaster, &master), qxOK);
  Name(master, "Plain Master");
  ASSERT_EQ(qxSetLinkedObject(first, master, nullptr), qxOK);
  // The second slide's link to a master is cleared, to give the summary a slide without one.
  ASSERT_EQ(qxSetLinkedObject(second, kLinkClear, nullptr), qxOK);
  // The master plays catalogue entry 2; the slide plays its master's.
  qxTransitionAttrs own{};
  SetTransitionAttributes(2, &own);
  // Set on the master alone, so the name shown for the first slide can come only through its link.
  ASSERT_EQ(qxSetTransition(master, &own), qxOK);
  CString mastersTransition;
  // The expected name is loaded from the catalogue, so the test need not spell it out.
  ASSERT_TRUE(LoadTransitionName(2, mastersTransition));
  qxObject* marker = nullptr;
  // The marker lies on the second slide, so the first slide's next page is given by a marker
  // elsewhere in the presentation.
  ASSERT_EQ(qxAddNewObject(second, nullptr, qxTypeMarker, &marker), qxOK);
  Name(marker, "Intro");
  qxPageProps next{};
  next.nextMarkerState = qxStateValid;
  // The property holds the marker's handle as an integer.
  next.nextMarker = reinterpret_cast<LONG_PTR>(marker);
  ASSERT_EQ(qxSetObjectProperties(first, &next), qxOK);
  qxPageProps none{};
  none.nextSlideState = qxStateValid;
  // A next slide of -1 shows as "None" in the summary.
  none.nextSlide = -1;
  ASSERT_EQ(qxSetObjectProperties(second, &none), qxOK);

  struct Seen {
    std::string master, next, transition;
  };
  // Opens a sheet on one page, reads three summary texts and cancels, so that looking at a page
  // does not change it for the next call.
  const auto open = [&](qxObject* page) {
    Seen seen;
    ScriptedSheet sheet(presentation, page, nullptr);
    sheet.body = [&](ScriptedSheet& d) {
      qndtest::PumpMessages();
      seen.master = Text(d.GetGeneralPage(), IDC_SLIDE_MASTER);
      seen.next = Text(d.GetGeneralPage(), IDC_SLIDE_NEXT);
      seen.transition = Text(d.GetGeneralPage(), IDC_SLIDE_TRANSITION);
      ::SendMessageA(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    return seen;
  };
  const Seen linked = open(first);
  EXPECT_EQ(linked.master, "Plain Master");
  // A marker is shown by its name with its kind in brackets.
  EXPECT_EQ(linked.next, "Intro [Marker]");
  EXPECT_EQ(linked.transition, static_cast<LPCSTR>(mastersTransition));
  const Seen unlinked = open(second);
  EXPECT_EQ(unlinked.master, "[None]");
  // The next page reads "None" without brackets, while a missing master or transition reads
  // "[None]".
  EXPECT_EQ(unlinked.next, "None");
  EXPECT_EQ(unlinked.transition, "[None]");
}

}  // namespace
