// The base view on the real engine: its window class, its port and live
// selection lists, the engine's notices turned into notifications and its
// own operations, and the messages every view answers.
#include <platform/afx/controls.h>
#include <platform/user/classes.h>
#include <qndul50/colorbutton.h>

#include "view_fixture.h"

namespace {

using qndtest_view::TestView;
using qndtest_view::ViewTest;

TEST_F(ViewTest, EveryViewIsOfTheClassThatDoesNotRepaintOnResize) {
  char name[64] = {};
  ::GetClassNameA(view->m_hWnd, name, sizeof name);
  EXPECT_STREQ(name, "bxQndView32");
  // GCL_STYLE reads the style of the registered class, which every window of that class shares, so
  // the redraw bits are checked there and not in the window's own style.
  const DWORD style = ::GetClassLongA(view->m_hWnd, GCL_STYLE);
  EXPECT_EQ(style & (CS_HREDRAW | CS_VREDRAW), 0u);
  EXPECT_NE(style & CS_DBLCLKS, 0u);
  EXPECT_NE(::GetWindowLongA(view->m_hWnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0) << "views take dropped files";
}

TEST_F(ViewTest, TheBaseAnswersTheDefaultsOfAViewThatShowsNothing) {
  bxCQndView& base = *view;
  // The qualified calls go past virtual dispatch, so the base's own bodies answer even where a
  // derived view overrides them.
  EXPECT_EQ(base.bxCQndView::GetZoom(), 1000);
  EXPECT_EQ(base.bxCQndView::GetFitZoom(), 1000);
  EXPECT_EQ(base.bxCQndView::SetZoom(500), 0);
  EXPECT_EQ(base.bxCQndView::GetControlBarMask(), 0);
  EXPECT_EQ(base.bxCQndView::GetPageKind(), 0);
  EXPECT_EQ(base.bxCQndView::GetEditTools(), nullptr);
  EXPECT_EQ(base.bxCQndView::GetHubClient(), nullptr);
  // Both outputs start with recognisable values: the call has to answer FALSE and also leave them
  // as they were, so a caller can set its defaults beforehand.
  int restore = 7;
  LPCSTR key = "unchanged";
  EXPECT_FALSE(base.GetFloatPosKey(&restore, &key));
  EXPECT_EQ(restore, 7);
  EXPECT_STREQ(key, "unchanged");
  EXPECT_TRUE(base.IsFreeOfInPlaceItem(2, 2));
  RECT rect{};
  EXPECT_FALSE(base.bxCQndView::GetPageRect(&rect));
}

// Page kind → walk mode and page type, counted over the presentation.
TEST_F(ViewTest, ThePageKindChoosesTheWalkAndThePagesCounted) {
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(Presentation(), nullptr, qxTypeMaster, &master), qxOK);
  struct Case {
    int kind;
    LONG walk;
    DWORD type;
    LONG pages;
  };
  // One presentation gives three different counts, 5 for kind 0, none for kind 1 and 1 for kind 2,
  // so the count depends on pageKind and not on the presentation alone.
  for (const Case& c : {Case{0, 7, 0x0300, 5}, Case{1, 9, 0x0303, 0}, Case{2, 8, 0x0301, 1}}) {
    view->pageKind = c.kind;
    EXPECT_EQ(view->GetPageWalkMode(), c.walk) << c.kind;
    EXPECT_EQ(view->GetPageTypeCode(), c.type) << c.kind;
    EXPECT_EQ(view->CountPages(FALSE), c.pages) << c.kind;
  }
  // The kind goes back to 0 before a slide is selected. CountPages(TRUE) then counts selected
  // pages only, so one selected slide gives 1 and not the 5 of the whole walk.
  view->pageKind = 0;
  SelectPage(view, Slide(2));
  EXPECT_EQ(view->CountPages(TRUE), 1);
}

TEST_F(ViewTest, APortRegistersTheViewAndLinksItsSelectionToAnother) {
  TestView* other = MakeView(&frame, 0xFE04);
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(view->LinkPorts(other), qxOK);
  // A repeated link of the same pair has its own answer, different from qxOK. The test of the
  // closing presentation uses that difference to tell new ports from the old, linked ones.
  EXPECT_EQ(view->LinkPorts(other), qxAlreadyLinked);
  SelectPage(view, Slide(3));
  // The refresh makes the other view read its own port, so the check that follows sees what came
  // over the link and not what SelectPage told the first view.
  other->RefreshPageSelection();
  EXPECT_EQ(other->GetCurrentPage(), Slide(3)) << "the linked port follows";
  ASSERT_EQ(view->UnlinkPorts(other), qxOK);
  SelectPage(view, Slide(1));
  other->RefreshPageSelection();
  // Unlinking does not undo what the link brought: this port keeps Slide(3) while the first view
  // has moved on to Slide(1).
  EXPECT_EQ(other->GetCurrentPage(), Slide(3));
  // A port taken out of the presentation goes back in on the next EnsurePort.
  qxObject* port = view->GetPort();
  ASSERT_EQ(qxRemoveObject(Presentation(), port), qxOK);
  EXPECT_EQ(view->EnsurePort(0xFE02), qxOK);
  EXPECT_EQ(view->GetPort(), port);
  EXPECT_EQ(view->ReleasePort(), qxOK);
  EXPECT_EQ(view->GetPort(), nullptr);
  // A release with no port left still answers qxOK, so cleanup code may call it without asking
  // first whether there is a port.
  EXPECT_EQ(view->ReleasePort(), qxOK);
}

TEST_F(ViewTest, ASelectionNoticeRebuildsBothListsSendsCodes0And5AndQueues21) {
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(Slide(1), nullptr, qxItemType(qxKindRectangle), &item), qxOK);
  // Adding an object can itself send codes. Taking them here empties the record, so the next check
  // sees only what SelectPage causes.
  TakeCodes();
  SelectPage(view, Slide(1));
  EXPECT_EQ(TakeCodes(), (std::vector<LONG>{0, 5})) << "sent at once, during the engine's call";
  // A result of zero or more means that code 21 waits in the queue. It is absent from the codes
  // taken above because queued codes go out only with SendQueued.
  EXPECT_GE(app->m_notifier.FindQueued(21), 0);
  EXPECT_EQ(view->calls.back(), "OnPageChanged");
  EXPECT_EQ(view->GetCurrentPage(), Slide(1));
  // A page with nothing selected on it still has an item list, an empty one. A null list would
  // mean that the view has none at all.
  ASSERT_NE(view->GetItemSelection(), nullptr);
  EXPECT_EQ(CountMembers(view->GetItemSelection()), 0);
  // The lists are live: the item selected later shows without a rebuild of
  // the item list; the item notice sends code 5 alone.
  ASSERT_EQ(qxSelect(view->GetPort(), Slide(1), item, 0), qxOK);
  EXPECT_EQ(CountMembers(view->GetItemSelection()), 1);
  EXPECT_EQ(TakeCodes(), (std::vector<LONG>{5}));
  app->m_notifier.SendQueued();
  EXPECT_EQ(TakeCodes(), (std::vector<LONG>{21}));
  // The document keeps its per-page record for the current page.
  EXPECT_NE(view->GetPageRecord(Slide(1)), nullptr);
  // The record belongs to the current page alone: Slide(2) has not been selected in this test and
  // answers null.
  EXPECT_EQ(view->GetPageRecord(Slide(2)), nullptr);
}

// A rebuild over the same port and walk keeps the page list; a change of
// either makes another. At every notice both lists show the port's selection.
TEST_F(ViewTest, TheLiveListsShowThePortsSelectionThroughPageChangesAndAClearedPage) {
  qxObject* first = nullptr;
  qxObject* second = nullptr;
  qxObject* other = nullptr;
  ASSERT_EQ(qxAddNewObject(Slide(1), nullptr, qxItemType(qxKindRectangle), &first), qxOK);
  ASSERT_EQ(qxAddNewObject(Slide(1), nullptr, qxItemType(qxKindRectangle), &second), qxOK);
  ASSERT_EQ(qxAddNewObject(Slide(2), nullptr, qxItemType(qxKindRectangle), &other), qxOK);
  SelectPage(view, Slide(1));
  qxObject* pages = view->GetPageSelection();
  ASSERT_NE(pages, nullptr);
  // Gives null both for a missing list and for an empty one, so the checks that use it compare
  // with a particular item and leave the emptiness checks to CountMembers.
  const auto firstMember = [](qxObject* list) {
    bxCIterator walk;
    qxObject* member = nullptr;
    return list != nullptr && FindFirstMember(list, &walk, &member) == qxOK ? member : nullptr;
  };

  ASSERT_EQ(qxSelect(view->GetPort(), Slide(1), first, 0), qxOK);
  // A selection made with 0 replaces the one before it: after first and then second, the list
  // holds one member, second.
  ASSERT_EQ(qxSelect(view->GetPort(), Slide(1), second, 0), qxOK);
  EXPECT_EQ(CountMembers(view->GetItemSelection()), 1);
  EXPECT_EQ(firstMember(view->GetItemSelection()), second);
  EXPECT_EQ(view->GetPageSelection(), pages) << "the same live list";
  // With no item and 3 as the last argument, the call clears the items selected on the page. The
  // page itself stays selected, as the check of the current page shows.
  ASSERT_EQ(qxSelect(view->GetPort(), Slide(1), nullptr, 3), qxOK);
  EXPECT_EQ(CountMembers(view->GetItemSelection()), 0);
  EXPECT_EQ(view->GetCurrentPage(), Slide(1));

  TakeCodes();
  SelectPage(view, Slide(2));
  EXPECT_EQ(view->GetCurrentPage(), Slide(2));
  // The exact size is asserted before the elements are indexed. The first notice carries the page
  // list and the second the item list, and both must be the lists the view holds after the change,
  // not those it had before.
  ASSERT_EQ(recorder.codes.size(), 2u);
  EXPECT_EQ(recorder.data[0], reinterpret_cast<DWORD_PTR>(view->GetPageSelection()));
  EXPECT_EQ(recorder.data[1], reinterpret_cast<DWORD_PTR>(view->GetItemSelection()));
  ASSERT_EQ(qxSelect(view->GetPort(), Slide(2), other, 0), qxOK);
  EXPECT_EQ(firstMember(view->GetItemSelection()), other);
  SelectPage(view, Slide(1));
  EXPECT_EQ(CountMembers(view->GetItemSelection()), 0) << "the first slide's selection, still clear";

  // Another walk: the master editor's list of masters.
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(Presentation(), nullptr, qxTypeMaster, &master), qxOK);
  // The kind is changed before the selection, because the page list is made for the walk that the
  // kind chooses. In a walk over slides the master would not be found.
  view->pageKind = qndPageMasters;
  SelectPage(view, master);
  EXPECT_EQ(view->GetCurrentPage(), master);
  view->pageKind = qndPageSlides;
  // Only the kind was switched back, so the refresh has to build a list for the slides' walk
  // again. It finds Slide(1), which selecting a master has not disturbed.
  ASSERT_EQ(view->RefreshPageSelection(), qxOK);
  EXPECT_EQ(view->GetCurrentPage(), Slide(1));

  // Another port: its own selection, empty.
  ASSERT_EQ(view->ReleasePort(), qxOK);
  ASSERT_EQ(view->EnsurePort(0xFE02), qxOK);
  ASSERT_EQ(view->RefreshPageSelection(), qxOK);
  EXPECT_EQ(view->GetCurrentPage(), nullptr);
  SelectPage(view, Slide(2));
  EXPECT_EQ(view->GetCurrentPage(), Slide(2));
}

TEST_F(ViewTest, AViewThatIsNotActiveRebuildsItsListsButSendsNothing) {
  TestView* other = MakeView(&frame, 0xFE04);
  ASSERT_NE(other, nullptr);
  TakeCodes();
  SelectPage(other, Slide(2));
  EXPECT_EQ(other->GetCurrentPage(), Slide(2));
  // The view did rebuild its list, as the check before shows, so the missing codes come from its
  // not being active and not from a notice that failed to arrive.
  EXPECT_EQ(TakeCodes(), std::vector<LONG>{});
  // Code 21 waits in the queue although this view is not active, so a listener cannot conclude
  // from it that the active view has changed its page.
  EXPECT_GE(app->m_notifier.FindQueued(21), 0);
}

TEST_F(ViewTest, AFailedRebuildLeavesNoLists) {
  SelectPage(view, Slide(1));
  ASSERT_NE(view->GetPageSelection(), nullptr);
  ASSERT_NE(view->GetItemSelection(), nullptr);
  // Both records are emptied after the successful rebuild, so the two emptiness checks at the end
  // speak of the failed one alone.
  view->calls.clear();
  TakeCodes();
  // Without its port the view can make no selection list.
  view->ReleasePort();
  qxSelectionNotice notice{nullptr, Presentation(), 0x0300};
  // The notice is a local variable. That is enough, because SendMessage returns only after the
  // window has handled the message.
  EXPECT_EQ(view->SendMessage(kMsgSelectionChanged, 0, reinterpret_cast<LPARAM>(&notice)), 0);
  EXPECT_EQ(view->GetPageSelection(), nullptr);
  EXPECT_EQ(view->GetItemSelection(), nullptr);
  EXPECT_EQ(TakeCodes(), std::vector<LONG>{});
  EXPECT_EQ(view->calls, std::vector<std::string>{}) << "OnPageChanged is not reached";
}

// The engine tells a slide editor's port of slide changes only; the
// outline's and the master editor's ports hear of masters.
TEST_F(ViewTest, AMasterSlidesChangeSendsCode4AtOnce) {
  TestView* outline = MakeView(&frame, 0xFE04);
  ASSERT_NE(outline, nullptr);
  // Code 1 comes only from the active view, so the outline is made active before the master is
  // added. TakeCodes then drops whatever the switch itself has sent.
  frame.SetActiveView(outline, FALSE);
  TakeCodes();
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(Presentation(), nullptr, qxTypeMaster, &master), qxOK);
  // The comparison includes the order: code 4 goes out before code 1 within the same change.
  EXPECT_EQ(TakeCodes(), (std::vector<LONG>{4, 1})) << "both at once, during the engine's call";
  EXPECT_EQ(outline->calls.back(), "OnObjectChanged");
  // A slide's change sends no code 4; the active view announces itself with code 1.
  qxObject* slide = nullptr;
  ASSERT_EQ(qxAddNewObject(Presentation(), nullptr, qxTypeSlide, &slide), qxOK);
  EXPECT_EQ(TakeCodes(), std::vector<LONG>{1});
}

TEST_F(ViewTest, OnlyTheActiveViewOrAMasterViewTurnsChangeNoticesIntoCodes) {
  TestView* outline = MakeView(&frame, 0xFE04);
  TestView* masters = MakeView(&frame, 0xFE06);
  ASSERT_NE(outline, nullptr);
  ASSERT_NE(masters, nullptr);
  // No view is active from here on, so the two additions below differ only in the pageKind of
  // masters, and that alone decides whether code 4 is sent.
  frame.SetActiveView(nullptr, FALSE);
  TakeCodes();
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(Presentation(), nullptr, qxTypeMaster, &master), qxOK);
  EXPECT_EQ(TakeCodes(), std::vector<LONG>{}) << "the views show slides and none is active";
  masters->pageKind = qndPageMasters;
  // The pointer is overwritten on purpose: the test needs two additions, while the objects
  // themselves belong to the presentation.
  ASSERT_EQ(qxAddNewObject(Presentation(), nullptr, qxTypeMaster, &master), qxOK);
  EXPECT_EQ(TakeCodes(), std::vector<LONG>{4}) << "a masters view, though not active: code 4 but not 1";
}

// The engine frees a presentation's selections with it: the views let go
// of their lists and ports first and make new ones in the next presentation.
TEST_F(ViewTest, AClosingPresentationTakesTheViewsPortsAndListsWithIt) {
  TestView* outline = MakeView(&frame, 0xFE04);
  ASSERT_NE(outline, nullptr);
  ASSERT_EQ(view->LinkPorts(outline), qxOK);
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(Slide(1), nullptr, qxItemType(qxKindRectangle), &item), qxOK);
  SelectPage(view, Slide(1));
  ASSERT_EQ(qxSelect(view->GetPort(), Slide(1), item, 0), qxOK);
  outline->RefreshPageSelection();
  ASSERT_NE(view->GetItemSelection(), nullptr);
  doc->DeleteContents();
  for (TestView* v : {view, outline}) {
    EXPECT_EQ(v->GetPort(), nullptr);
    EXPECT_EQ(v->GetPageSelection(), nullptr);
    EXPECT_EQ(v->GetItemSelection(), nullptr);
    EXPECT_EQ(v->GetCurrentPage(), nullptr);
    // Without a port the count of selected pages is 0 and not an error, so it can be asked for
    // between two presentations.
    EXPECT_EQ(v->CountPages(TRUE), 0);
  }
  ASSERT_TRUE(doc->OnNewDocument());
  // The new presentation brings no ports with it. Each view must make its own before the two can
  // be linked or anything can be selected.
  ASSERT_EQ(view->EnsurePort(0xFE02), qxOK);
  ASSERT_EQ(outline->EnsurePort(0xFE04), qxOK);
  EXPECT_EQ(view->LinkPorts(outline), qxOK) << "new ports, not linked yet";
  SelectPage(view, Slide(0));
  EXPECT_EQ(view->GetCurrentPage(), Slide(0));
  outline->RefreshPageSelection();
  EXPECT_EQ(outline->GetCurrentPage(), Slide(0));
}

TEST_F(ViewTest, TheChangeNoticeAnswersWhatOnObjectChangedAnswers) {
  qxChangeNotice notice{};
  notice.container = Presentation();
  // The window message hands back the handler's own result, here 7, so an override decides what
  // the sender receives.
  EXPECT_EQ(view->SendMessage(kMsgObjectsChanged, 0, reinterpret_cast<LPARAM>(&notice)), 7);
  TakeCodes();
  qxUpdateNotice update{};
  // An update notice goes to OnSelectionChanged and not to OnObjectChanged. Its answer, 9, comes
  // back in the same way, and the call list shows one call of each.
  EXPECT_EQ(view->SendMessage(kMsgObjectUpdated, 0, reinterpret_cast<LPARAM>(&update)), 9);
  EXPECT_EQ(view->calls, (std::vector<std::string>{"OnObjectChanged", "OnSelectionChanged"}));
}

TEST_F(ViewTest, AFloatingViewFollowsTheSelectionOfTheViewNowShown) {
  TestView* pane = MakeView(&frame, 0xFE00);
  ASSERT_NE(pane, nullptr);
  SelectPage(view, Slide(3));
  TakeCodes();
  pane->calls.clear();
  // Nothing is selected on the pane's own port here. The view now shown is passed in, and the pane
  // ends with a page list and a single OnPageChanged.
  EXPECT_EQ(pane->OnPresentationNotice(view), 8);
  EXPECT_EQ(pane->calls, std::vector<std::string>{"OnPageChanged"});
  ASSERT_NE(pane->GetPageSelection(), nullptr);
  EXPECT_EQ(TakeCodes(), std::vector<LONG>{}) << "the pane is not the active view";
}

TEST_F(ViewTest, InitialUpdateSelectsTheFirstPageOfEachKindInTheShownTab) {
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(Presentation(), nullptr, qxTypeMaster, &master), qxOK);
  bxCTabView tabs;
  ASSERT_TRUE(tabs.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &frame, 0xE900));
  TestView* shown = MakeView(&tabs);
  TestView* hidden = MakeView(&tabs);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(hidden, nullptr);
  // The tab container only names the views it made; these take part through their parent.
  EXPECT_FALSE(shown->IsActiveTab());
  shown->OnInitialUpdate();
  // The condition keeps a null list away from CountMembers. No list would give -1, so the expected
  // 0 means that a list exists and is empty.
  EXPECT_EQ(shown->GetPageSelection() != nullptr ? CountMembers(shown->GetPageSelection()) : -1, 0);
  shown->DestroyWindow();
  hidden->DestroyWindow();
  tabs.DestroyWindow();

  // Views the container added itself.
  bxCTabView container;
  ASSERT_TRUE(container.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &frame, 0xE901));
  ASSERT_TRUE(container.SetViewIds(WS_HSCROLL | WS_VSCROLL, 300));
  // The container makes its views from their runtime class, so the document reaches them through
  // this context and not through a constructor argument.
  CCreateContext context{};
  context.m_pCurrentDoc = doc.get();
  // A null after the cast covers both a view that could not be made and one of another class, so
  // one assertion for each pointer is enough.
  auto* first = dynamic_cast<TestView*>(container.AddView(RUNTIME_CLASS(TestView), &context));
  auto* second = dynamic_cast<TestView*>(container.AddView(RUNTIME_CLASS(TestView), &context));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The tab has to be shown before OnInitialUpdate runs, because a hidden tab selects nothing. The
  // second view is updated while hidden to show that case.
  ASSERT_TRUE(container.ActivateView(first));
  ASSERT_EQ(first->EnsurePort(0xFE02), qxOK);
  ASSERT_EQ(second->EnsurePort(0xFE06), qxOK);
  EXPECT_TRUE(first->IsActiveTab());
  EXPECT_FALSE(second->IsActiveTab());
  first->OnInitialUpdate();
  EXPECT_EQ(first->GetCurrentPage(), Slide(0));
  // One update selects a page of more than one kind: the master is selected on this port although
  // the view itself walks the slides.
  EXPECT_EQ(qxIsSelected(first->GetPort(), Presentation(), master), qxOK);
  second->OnInitialUpdate();
  EXPECT_EQ(second->GetCurrentPage(), nullptr) << "only the shown tab selects";
  // The children use the container's scroll bars.
  EXPECT_EQ(first->GetScrollBarCtrl(SB_HORZ), container.GetScrollBar(FALSE));
  EXPECT_EQ(first->GetScrollBarCtrl(SB_VERT), container.GetScrollBar(TRUE));
  // This view has no tab container as its parent, so it has no shared scroll bar to offer and
  // answers null.
  EXPECT_EQ(view->GetScrollBarCtrl(SB_HORZ), nullptr);
  // Ports and lists are released while the views and the presentation still exist. Destroying the
  // container's window afterwards takes the child windows with it.
  for (TestView* v : {first, second}) {
    v->ReleasePort();
    v->ReleaseSelectionLists();
  }
  container.DestroyWindow();
}

TEST_F(ViewTest, AClickInAChildOfAnotherViewMakesItsParentActiveAndIsEaten) {
  bxCTabView tabs;
  ASSERT_TRUE(tabs.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &frame, 0xE900));
  TestView* child = MakeView(&tabs);
  ASSERT_NE(child, nullptr);
  // WM_MOUSEACTIVATE carries the hit-test code in the low word of lParam and the mouse message in
  // the high word, which is the order of MAKELONG's arguments.
  const LPARAM click = MAKELONG(HTCLIENT, WM_LBUTTONDOWN);
  EXPECT_EQ(child->SendMessage(WM_MOUSEACTIVATE, static_cast<WPARAM>(frame.m_hWnd), click), MA_ACTIVATEANDEAT);
  // The frame's active view and the window with the keyboard focus are different here: the
  // container is active while the child has the focus.
  EXPECT_EQ(frame.GetActiveView(), &tabs);
  EXPECT_EQ(CWnd::GetFocus(), child);
  // The parent is active by now, so the same click is no longer eaten and reaches the child as an
  // ordinary button press.
  EXPECT_EQ(child->SendMessage(WM_MOUSEACTIVATE, static_cast<WPARAM>(frame.m_hWnd), click), MA_ACTIVATE);
  // A view whose parent is no view becomes the active view itself.
  TestView* pane = MakeView(&frame, 0xFE00);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->SendMessage(WM_MOUSEACTIVATE, static_cast<WPARAM>(frame.m_hWnd), click), MA_ACTIVATEANDEAT);
  EXPECT_EQ(frame.GetActiveView(), pane);
  frame.SetActiveView(nullptr, FALSE);
  // With no active view there is none to switch from, so this click is not eaten, unlike the one
  // that took over from the container.
  EXPECT_EQ(pane->SendMessage(WM_MOUSEACTIVATE, static_cast<WPARAM>(frame.m_hWnd), click), MA_ACTIVATE);
  child->DestroyWindow();
  tabs.DestroyWindow();
}

TEST_F(ViewTest, TheActiveChildOfTheActiveTabbedViewCountsAsActive) {
  bxCTabView container;
  ASSERT_TRUE(container.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &frame, 0xE901));
  ASSERT_TRUE(container.SetViewIds(0, 300));
  CCreateContext context{};
  context.m_pCurrentDoc = doc.get();
  auto* shown = dynamic_cast<TestView*>(container.AddView(RUNTIME_CLASS(TestView), &context));
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(container.ActivateView(shown));
  // The frame knows only the container as its active view. The shown child counts as active
  // through it, so IsFrameActiveView cannot be a plain comparison with the frame's active view.
  frame.SetActiveView(&container, FALSE);
  EXPECT_TRUE(shown->IsFrameActiveView());
  EXPECT_FALSE(view->IsFrameActiveView());
  frame.SetActiveView(view, FALSE);
  EXPECT_FALSE(shown->IsFrameActiveView());
  container.DestroyWindow();
}

TEST_F(ViewTest, NotifierMessagesReachOnUpdateAndLeaveWithTheWindow) {
  app->m_notifier.Register(view, 19);
  // Code 20 is registered but not sent while the window exists. It is there to show below that the
  // end of the window removes every registration and not just the first.
  app->m_notifier.Register(view, 20);
  app->m_notifier.Notify(nullptr, 19, 0, bxNotifyAtOnce);
  EXPECT_EQ(view->calls, std::vector<std::string>{"OnUpdate 19"});
  // The view's call list is read after this, so the test relies on the object outliving its
  // window.
  view->DestroyWindow();
  view->calls.clear();
  app->m_notifier.Notify(nullptr, 19, 0, bxNotifyAtOnce);
  app->m_notifier.Notify(nullptr, 20, 0, bxNotifyAtOnce);
  EXPECT_EQ(view->calls, std::vector<std::string>{});
}

TEST_F(ViewTest, TimersWaitWhileTheApplicationOpensAFile) {
  view->SendMessage(WM_TIMER, 1, 0);
  EXPECT_EQ(view->timers, 1);
  app->m_bOpening = TRUE;
  EXPECT_EQ(view->SendMessage(WM_TIMER, 1, 0), 0);
  EXPECT_EQ(view->timers, 1);
  // The flag sits in the application object and not in the view, so it is set back here and does
  // not stay on for whatever uses the application next.
  app->m_bOpening = FALSE;
}

TEST_F(ViewTest, TheEyedropperMessageIsAnsweredWithItsValue) {
  const UINT message = bxCColorButton::EyedropMessage();
  // The view keeps the message number in a static of its own. It must equal the button's number,
  // or the echo would not be reached.
  EXPECT_EQ(bxCQndView::s_nEchoMessage, message);
  // The answer is lParam, 0x123456, and not the 1 passed as wParam.
  EXPECT_EQ(view->SendMessage(message, 1, 0x123456), 0x123456);
}

TEST_F(ViewTest, ActivationMessagesReachTheirOperations) {
  view->calls.clear();
  TakeCodes();
  EXPECT_EQ(view->SendMessage(QND_WM_ACTIVATE_IN_FRAME, 0, 0), TRUE);
  EXPECT_EQ(view->SendMessage(QND_WM_VIEW_ACTIVATED, 0, 0), 0);
  // Codes 3 then 1 are queued, not sent.
  EXPECT_EQ(TakeCodes(), std::vector<LONG>{});
  app->m_notifier.SendQueued();
  // The recorder is read directly, because the data beside the codes is checked too: both notices
  // carry the view itself.
  EXPECT_EQ(recorder.codes, (std::vector<LONG>{3, 1}));
  EXPECT_EQ(recorder.data, (std::vector<DWORD_PTR>{reinterpret_cast<DWORD_PTR>(view),
                                                    reinterpret_cast<DWORD_PTR>(view)}));
}

TEST_F(ViewTest, CreatedInAFrameAViewIsAHiddenChildOverTheClientArea) {
  // The view is a local variable, so the test destroys its window itself before the object goes
  // out of scope.
  TestView pane;
  CCreateContext context{};
  context.m_pCurrentDoc = doc.get();
  ASSERT_TRUE(pane.CreateInFrame(&frame, &context));
  EXPECT_FALSE(pane.IsWindowVisible());
  EXPECT_EQ(pane.GetDlgCtrlID(), 0);
  // A client rectangle starts at 0,0, so equal right and bottom values mean equal width and
  // height.
  RECT client{}, rect{};
  frame.GetClientRect(&client);
  pane.GetClientRect(&rect);
  EXPECT_EQ(rect.right, client.right);
  EXPECT_EQ(rect.bottom, client.bottom);
  pane.DestroyWindow();
}

}  // namespace
