// The assistant in the tabbed view on the real engine, with an extension
// library of the test's own: topics by master name, by the master's first
// placeholder item and by the kind of items selected; none outside the
// slide view; a topic without text leaves the pane empty but for its icon.
#include "shell/assistant_view.h"

#include <platform/modules.h>
#include <platform/user/richedit.h>
#include <qndul50/rollup.h>
#include <qnden50/editing.h>

#include <platform/display.h>
#include <qndtest/outside_tools.h>

#include <string>

#include "tabview_fixture.h"

namespace qndtest_tabview {
namespace {

// Drives the assistant through a real presentation: a test adds masters, slides and items, builds
// the tabbed view, then changes the selection and reads the topic from the view and its pane.
// SetUp puts the assistant's class and the test library in place before MakeTabView creates the
// views. Show and Select work on the slide view's port and pump messages before they return, so
// the checks that follow see the settled topic. Snapshot moves the assistant onto a window of its
// own, and TearDown destroys that window and undoes the shared settings.
class AssistantTest : public TabViewTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base SetUp leaves just that function; the macro makes this one stop
    // too.
    ASSERT_NO_FATAL_FAILURE(TabViewTest::SetUp());
    library = ::LoadLibraryA(ASSISTANT_LIBRARY);
    ASSERT_NE(library, HMODULE{});
    app->m_hExtensionLibrary = library;
    bxUseAssistantView();
    paneHost.ShowWindow(SW_SHOWNA);
  }
  void TearDown() override {
    TabViewTest::TearDown();
    if (shown.m_hWnd) shown.DestroyWindow();
    // The class table is static and outlives the test, so without this a later test in the same
    // process would still get the assistant's class. The library is freed after it, as the last
    // step.
    bxSetPaneViewClass(QND_PANE_ASSISTANT, nullptr);
    ::FreeLibrary(library);
  }
  qxObject* Master(const char* name) {
    qxObject* master = AddPage(qxTypeMaster);
    qxNameAttrs named{};
    named.nameState = qxStateValid;
    named.name = name;
    // EXPECT, since gtest's ASSERT macros return without a value and cannot stand in a function
    // that returns one. The same holds in Slide and Item.
    EXPECT_EQ(qxSetObjectName(master, &named), qxOK);
    return master;
  }
  qxObject* Slide(qxObject* master) {
    qxObject* slide = AddPage(qxTypeSlide);
    // A null master leaves the slide unlinked, which is how the tests get a slide for the
    // empty-slide topic.
    if (master != nullptr) {
      EXPECT_EQ(qxSetLinkedObject(slide, master, nullptr), qxOK);
    }
    return slide;
  }
  qxObject* Item(qxObject* page, qxItemKind kind) {
    // Starts as null, so a failed call that leaves it alone returns null to the test.
    qxObject* item = nullptr;
    EXPECT_EQ(qxAddNewObject(page, nullptr, qxItemType(kind), &item), qxOK);
    return item;
  }
  // The assistant's window against the reviewed picture of that name.
  std::string Snapshot(const char* name) {
    bxCAssistantView* assistant = Assistant();
    // Shown on a window of its own, as its floating pane shows it.
    if (!shown.m_hWnd)
      shown.CreateEx(0, PlainClass(), "Assistant", WS_POPUP | WS_VISIBLE, RECT{600, 100, 900, 300}, nullptr, 0);
    ::SetParent(assistant->m_hWnd, shown.m_hWnd);
    // Fills the 300 by 200 popup made above, so that the picture keeps the same size from run to
    // run.
    assistant->MoveWindow(0, 0, 300, 200);
    assistant->ShowWindow(SW_SHOWNA);
    // Painting and the waiting messages are dealt with before the capture, or the picture could
    // show a half-drawn pane.
    shown.UpdateWindow();
    qndtest::PumpMessages();
    // The fresh picture goes to the test's folder under the same name as the reviewed one, which
    // is not overwritten. The tests expect the text "0" for a match.
    const std::string snapshot = (folder / name).string();
    if (!platform::display::SaveWindowPng(assistant->m_hWnd, snapshot)) return "not saved";
    return qndtest::GoldenDifference(snapshot, std::string(GOLDEN_DIR) + "/" + name);
  }
  // Call it after MakeTabView, since back() needs a non-empty list. It relies on the assistant
  // being the last pane view; with another class there the cast gives null.
  bxCAssistantView* Assistant() { return dynamic_cast<bxCAssistantView*>(paneViews.back().get()); }
  // This is the slide view's port even after a switch to the outline or the sorter.
  qxObject* Port() { return tab->GetQndViewAt(BX_VIEW_SLIDE)->GetPort(); }
  void Show(qxObject* slide) {
    ASSERT_EQ(qxSelect(Port(), Presentation(), slide, 0), qxOK);
    qndtest::PumpMessages();
  }
  // As the tests use it, mode 0 replaces the selection, 1 adds the item to it, and 3 with a null
  // item clears it.
  void Select(qxObject* slide, qxObject* item, LONG mode) {
    ASSERT_EQ(qxSelect(Port(), slide, item, mode), qxOK);
    qndtest::PumpMessages();
  }

  HMODULE library = 0;
  CWnd shown;
};

TEST_F(AssistantTest, MasterNamesAndTheirFirstPlaceholdersChooseTheTopic) {
  EXPECT_EQ(bxAssistantTopicOfMaster("Bullet & Movie"), kAssistantMoviePlaceholder);
  EXPECT_EQ(bxAssistantTopicOfMaster("2 Pictures"), kAssistantPicturePlaceholder);
  EXPECT_EQ(bxAssistantTopicOfMaster("bullet & movie"), kAssistantNoTopic);  // names compare exactly
  EXPECT_EQ(bxAssistantTopicOfMaster("Basic"), kAssistantNoTopic);

  // This master holds no items, so its name alone must yield the text topic.
  qxObject* titled = Slide(Master("Title"));
  qxObject* basic = Master("Basic");
  Item(basic, qxKindRectangle);  // no placeholder: passed over
  Item(basic, qxKindPicture);
  qxObject* onBasic = Slide(basic);
  qxObject* empty = Slide(nullptr);
  ASSERT_NO_FATAL_FAILURE(MakeTabView());
  bxCAssistantView* assistant = Assistant();
  ASSERT_NE(assistant, nullptr);
  ASSERT_NE(assistant->GetPane(), nullptr);

  struct Case {
    qxObject* slide;
    LONG topic;
  } const cases[] = {{titled, kAssistantTextPlaceholder},
                     {onBasic, kAssistantPicturePlaceholder},
                     {empty, kAssistantEmptySlide}};
  // The view and its pane each keep a topic; both are checked, so a change that never reached the
  // pane would show.
  for (const Case& c : cases) {
    Show(c.slide);
    EXPECT_EQ(assistant->GetTopic(), c.topic);
    EXPECT_EQ(assistant->GetPane()->GetTopic(), c.topic);
    EXPECT_TRUE(assistant->IsPageTopic());
  }

  // An item on the empty slide, then another page and back: no topic.
  Item(empty, qxKindRectangle);
  // Visiting another slide first makes the return a real page change, at which the topic is chosen
  // afresh.
  Show(titled);
  Show(empty);
  EXPECT_EQ(assistant->GetTopic(), kAssistantNoTopic);
}

TEST_F(AssistantTest, SelectionsOfOneKindChooseTheirTopicAndAClearedOneGoesBackToTheSlides) {
  qxObject* slide = Slide(Master("Title"));
  qxObject* picture = Item(slide, qxKindPicture);
  qxObject* text = Item(slide, qxKindText);
  ASSERT_NO_FATAL_FAILURE(MakeTabView());
  bxCAssistantView* assistant = Assistant();
  ASSERT_NE(assistant, nullptr);
  Show(slide);
  EXPECT_EQ(assistant->GetTopic(), kAssistantTextPlaceholder);

  Select(slide, picture, 0);
  EXPECT_EQ(assistant->GetTopic(), kAssistantPictures);
  EXPECT_FALSE(assistant->IsPageTopic());
  Select(slide, text, 1);  // a picture and a text: no one kind
  EXPECT_EQ(assistant->GetTopic(), kAssistantNoTopic);
  // Mode 0 drops the mixed pair and leaves the text alone, so a single kind is selected again.
  Select(slide, text, 0);
  EXPECT_EQ(assistant->GetTopic(), kAssistantTexts);
  // With nothing selected the topic comes from the slide's master again, and IsPageTopic turns
  // true with it.
  Select(slide, nullptr, 3);
  EXPECT_EQ(assistant->GetTopic(), kAssistantTextPlaceholder);
  EXPECT_TRUE(assistant->IsPageTopic());
  // The same pair in the other order: the first item picked must not decide the topic.
  Select(slide, text, 0);
  Select(slide, picture, 1);
  EXPECT_EQ(assistant->GetTopic(), kAssistantNoTopic);
}

TEST_F(AssistantTest, TheOutlineAndTheSorterShowNoTopic) {
  qxObject* slide = Slide(Master("Title"));
  ASSERT_NO_FATAL_FAILURE(MakeTabView());
  bxCAssistantView* assistant = Assistant();
  Show(slide);
  ASSERT_EQ(assistant->GetTopic(), kAssistantTextPlaceholder);
  // Fixed view 1 is the outline and 2 the sorter. The slide is selected again in each, so the
  // missing topic comes from the mode and not from a missing slide.
  for (int mode : {1, 2}) {
    ASSERT_TRUE(tab->SwitchView(mode, 0));
    Show(slide);
    EXPECT_EQ(assistant->GetTopic(), kAssistantNoTopic) << mode;
  }
}

TEST_F(AssistantTest, ATopicWithoutTextLeavesThePaneEmptyButForItsIcon) {
  qxObject* empty = Slide(nullptr);
  ASSERT_NO_FATAL_FAILURE(MakeTabView());
  bxCAssistantView* assistant = Assistant();
  Show(empty);
  bxCAssistantPane* pane = assistant->GetPane();
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->GetTopic(), kAssistantEmptySlide);
  EXPECT_EQ(pane->GetTextLength(), 0);
  EXPECT_FALSE(pane->IsLoaded());
  EXPECT_NE(pane->GetIcon(), HICON{});
  // Asks the window itself as well, since GetTextLength is the pane's own answer.
  EXPECT_EQ(pane->SendMessage(WM_GETTEXTLENGTH), 0);
  EXPECT_EQ(Snapshot("assistant_without_text.png"), "0");  // the pale box with the icon, nothing else
}

TEST_F(AssistantTest, ItsPaneTakesNoInputAndItsFrameGetsThePreferredSize) {
  qxObject* slide = Slide(Master("Title"));
  ASSERT_NO_FATAL_FAILURE(MakeTabView());
  bxCAssistantView* assistant = Assistant();
  Show(slide);
  bxCAssistantPane* pane = assistant->GetPane();
  ASSERT_NE(pane, nullptr);
  EXPECT_GT(pane->SendMessage(WM_GETTEXTLENGTH), 0);
  EXPECT_EQ(Snapshot("assistant_topic.png"), "0");
  // This answer keeps the window from being activated and discards the click.
  EXPECT_EQ(pane->SendMessage(WM_MOUSEACTIVATE), MA_NOACTIVATEANDEAT);
  // A drag from x 100 to 140 would select text in an ordinary rich edit control; equal ends of the
  // range mean that nothing was selected.
  pane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(100, 10));
  pane->SendMessage(WM_LBUTTONUP, 0, MAKELONG(140, 10));
  CHARRANGE selected{};
  pane->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selected));
  EXPECT_EQ(selected.cpMax, selected.cpMin);

  POINT preferred{};
  EXPECT_EQ(assistant->SendMessage(BX_ROLLM_MINSIZE, 0, reinterpret_cast<LPARAM>(&preferred)), 1);
  HDC screen = ::GetDC(0);
  // Three inches of screen plus 24 pixels: at 96 dots per inch, 3 * 96 + 24 = 312.
  EXPECT_EQ(preferred.x, 3 * ::GetDeviceCaps(screen, LOGPIXELSX) + 24);
  ::ReleaseDC(0, screen);
  EXPECT_EQ(preferred.y, 100);
  // Starts at 1 so that the 0 expected below proves the call wrote it.
  int restore = 1;
  LPCSTR key = nullptr;
  EXPECT_TRUE(assistant->GetFloatPosKey(&restore, &key));
  EXPECT_EQ(restore, 0);
  EXPECT_STREQ(key, "AssistantPos");
}

}  // namespace
}  // namespace qndtest_tabview
