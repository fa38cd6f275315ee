/*
 * Opens and closes engine contexts, then changes selections and objects on view ports and checks
 * which window hears of it. ContextsTest works on the engine's global start state and count of
 * contexts, so it calls RestoreLoadedEngine after every test. The ViewsTest cases take their
 * presentation from the shared fixture: a call changes something, the engine sends its messages to
 * the ports' windows, and the window procedure stores copies that the test reads back. That store
 * is shared by all ports, so several tests clear it just before the call whose notices they count.
 */
#include <platform/registry.h>
#include <qndul50/settings.h>
#include <qnden50/undo.h>

#include <memory>
#include <string>

#include "model/engine_state.h"
#include "objects/object_list.h"
#include "render/shared_objects.h"
#include "services/services.h"
#include "tests/loaded_engine.h"
#include "tests/views_fixture.h"
#include "views/change_notices.h"
#include "views/contexts.h"
#include "views/notice_sink.h"

namespace {

// Neither callback gives any layers; there are two so that the test can tell by the address which
// context's callback is in force.
const LONG* CALLBACK FirstLayers(LONG_PTR, qxObject*) { return nullptr; }
const LONG* CALLBACK SecondLayers(LONG_PTR, qxObject*) { return nullptr; }
// The odd result lets a test recognise that its call ended up here.
LONG CALLBACK Activate(void*, HWND, LONG, const RECT*) { return 7; }

// Start-up fails when the shared drawing objects cannot be made.
class FailingStart : public engine::SharedObjects {
 public:
  BOOL gfxCreateSharedObjects() override { return FALSE; }
};

class ContextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry key carries the name of the running test, so settings written by one test are
    // not read by another.
    const std::string key = std::string("Software\\Quendar\\ViewsTest\\") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    storeA = std::make_unique<bxCRegSettings>(HKEY_CURRENT_USER, (key + "\\A").c_str());
    storeB = std::make_unique<bxCRegSettings>(HKEY_CURRENT_USER, (key + "\\B").c_str());
    callbacks.activateItem = Activate;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "ContextsTestWindow";
    RegisterClassA(&windowClass);
  }
  // Closing the last context stops the engine, so it has to be brought back for whatever runs
  // next.
  void TearDown() override { RestoreLoadedEngine(); }
  // The setup points at the fixture's own stores and callback table, so a test that edits the
  // table afterwards edits what the host passed in.
  qxContextSetup Request(HWND window = 0, qxLayerCallback layers = nullptr) {
    return {storeA.get(), storeB.get(), window, &callbacks, layers, 5};
  }
  HWND Window() {
    return CreateWindowExA(0, "ContextsTestWindow", "view", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, 0, 0, 0, nullptr);
  }
  std::unique_ptr<bxCRegSettings> storeA;
  std::unique_ptr<bxCRegSettings> storeB;
  qxHostCallbacks callbacks{};
};

}  // namespace

TEST_F(ContextsTest, ClosingTheFirstOfTwoKeepsTheEngineAndTheSecondsLayers) {
  qxContext* first = nullptr;
  qxContext* second = nullptr;
  qxContextSetup a = Request(0, FirstLayers);
  qxContextSetup b = Request(0, SecondLayers);
  ASSERT_EQ(qxOpenContext(&a, &first), qxOK);
  ASSERT_EQ(qxOpenContext(&b, &second), qxOK);
  EXPECT_EQ(engContextCount(), 2);
  EXPECT_EQ(qxCloseContext(first), qxOK);
  // The engine stays started as long as one context is open, whichever was opened first. It stops
  // with the second close, when the count reaches 0.
  EXPECT_TRUE(engState().started);
  ASSERT_NE(engHostCallbacks(), nullptr);
  // The host's OLE verbs go through the kept copy of its table.
  callbacks.activateItem = nullptr;
  // The table's entry has just been set to null, so a 7 can only come through the copy the engine
  // took when the context was opened.
  EXPECT_EQ(engine::files().hostOleDoVerb(nullptr, 0, 0, nullptr), 7);
  // Closing a context does not bring back or clear the callback of one that is still open.
  EXPECT_EQ(vwLayerCallback().callback, SecondLayers);
  EXPECT_EQ(qxCloseContext(second), qxOK);
  EXPECT_FALSE(engState().started);
  EXPECT_EQ(engHostCallbacks(), nullptr);
  EXPECT_EQ(engContextCount(), 0);
}

TEST_F(ContextsTest, ArgumentsAreChecked) {
  qxContext* context = nullptr;
  qxContextSetup setup = Request();
  EXPECT_EQ(qxOpenContext(nullptr, &context), qxBadArgument);
  EXPECT_EQ(qxOpenContext(&setup, nullptr), qxBadArgument);
  // Each round breaks one member of an otherwise good setup, so a refusal can be put down to that
  // member.
  for (int field = 0; field < 3; ++field) {
    qxContextSetup broken = Request();
    if (field == 0) broken.settingsA = nullptr;
    if (field == 1) broken.settingsB = nullptr;
    if (field == 2) broken.callbacks = nullptr;
    EXPECT_EQ(qxOpenContext(&broken, &context), qxBadArgument) << field;
  }
  EXPECT_EQ(qxCloseContext(nullptr), qxBadArgument);
  // A record with another object's type code in front: the calls must look at the type before they
  // treat it as a context.
  qxContext notContext{type_code::kObjectList, 0, 0};
  EXPECT_EQ(qxCloseContext(&notContext), qxWrongType);
  EXPECT_EQ(qxSetContextWindow(&notContext, 0), qxWrongType);
  EXPECT_EQ(engContextCount(), 0);
}

TEST_F(ContextsTest, AFailedStartLeavesTheEngineStoppedAndUncounted) {
  FailingStart failing;
  engine::InstallSharedObjects(&failing);
  qxContext* context = nullptr;
  qxContextSetup setup = Request();
  EXPECT_EQ(qxOpenContext(&setup, &context), qxOutOfMemory);
  engine::InstallSharedObjects(nullptr);
  // The caller's pointer is left null on failure, so there is no half-opened context to close.
  EXPECT_EQ(context, nullptr);
  EXPECT_EQ(engContextCount(), 0);
  EXPECT_FALSE(engState().started);
  EXPECT_EQ(engHostCallbacks(), nullptr);
}

TEST_F(ContextsTest, WindowsAndTheirDCs) {
  qxContext* context = nullptr;
  qxContextSetup setup = Request();
  ASSERT_EQ(qxOpenContext(&setup, &context), qxOK);
  EXPECT_EQ(context->window, HWND{0});
  EXPECT_EQ(context->dc, HDC{0});
  const HWND window = Window();
  ASSERT_EQ(qxSetContextWindow(context, window), qxOK);
  EXPECT_EQ(context->window, window);
  EXPECT_NE(context->dc, HDC{0});
  // Kept so that the refused change below can be shown to leave the window and its DC as a pair.
  const HDC kept = context->dc;
  // A window that is gone has no DC: the context stays on its old one.
  const HWND gone = Window();
  DestroyWindow(gone);
  // The new DC has to be obtained before the old one is given up, or the context would end up with
  // neither.
  EXPECT_EQ(qxSetContextWindow(context, gone), qxNothingDone);
  EXPECT_EQ(context->window, window);
  EXPECT_EQ(context->dc, kept);
  EXPECT_EQ(qxCloseContext(context), qxOK);
  // Opening on a window without a DC fails before the engine starts.
  setup.window = gone;
  // The context from above is already closed, so a count of 0 shows that the failed opening was
  // not counted.
  EXPECT_EQ(qxOpenContext(&setup, &context), qxNoDC);
  EXPECT_EQ(engContextCount(), 0);
  // The window is destroyed after the context that used it has been closed.
  DestroyWindow(window);
}

TEST_F(ViewsTest, LinksAreCheckedAndWorkOneWay) {
  qxObject* a = Port(0xFE00);
  qxObject* b = Port(0xFE00);
  EXPECT_EQ(qxLinkViewPort(nullptr, b), qxBadArgument);
  EXPECT_EQ(qxUnlinkViewPort(a, b), qxNotLinked);
  ASSERT_EQ(qxLinkViewPort(a, b), qxOK);
  EXPECT_EQ(qxLinkViewPort(a, b), qxAlreadyLinked);
  qxObject* item = Add(slide, 0x0101);
  qxObject* other = Add(slide, 0x0101);
  // Port a leads and b follows: what is selected on a is selected on b as well, while the
  // selection made on b below stays there.
  ASSERT_EQ(qxSelect(a, slide, item, kSelectAdd), qxOK);
  EXPECT_EQ(qxIsSelected(b, slide, item), qxOK);
  ASSERT_EQ(qxSelect(b, slide, other, kSelectAdd), qxOK);
  EXPECT_EQ(qxIsSelected(a, slide, other), qxNo);
  // The follower's selection notice names the port that was changed first.
  const auto followed = NoticesOf(b, kMsgSelectionChanged);
  // Two notices reach b, one for each select call: the first came over the link and names a, the
  // second is b's own.
  ASSERT_EQ(followed.size(), 2u);
  EXPECT_EQ(followed[0].selection.sourcePort, a);
  EXPECT_EQ(followed[0].selection.container, slide);
  EXPECT_EQ(followed[1].selection.sourcePort, b);
  EXPECT_EQ(qxUnlinkViewPort(a, b), qxOK);
  EXPECT_EQ(qxUnlinkViewPort(a, b), qxNotLinked);
}

TEST_F(ViewsTest, SelectionModes) {
  qxObject* port = Port(0xFE00);
  qxObject* items[3] = {Add(slide, 0x0101), Add(slide, 0x0101), Add(slide, 0x0101)};
  qxSelectionList* list = vwGetSelectionList(port, slide, 0);
  ASSERT_NE(list, nullptr);
  // Asking again gives the same list, so the pointer can be kept through the changes below.
  EXPECT_EQ(vwGetSelectionList(port, slide, 0), list);
  EXPECT_EQ(vwGetSelectionList(nullptr, slide, 0), nullptr);
  ASSERT_TRUE(vwApplySelection(list, items[0], kSelectAdd, 0x0101));
  // Toggling a list whose first member is selected removes the selected and skips the rest.
  qxObjectList* both = objListNew();
  objListAddTail(both, items[0]);
  objListAddTail(both, items[1]);
  // The first member decides for the whole list. items[0] is selected, so the toggle removes;
  // items[1] is not selected and is skipped rather than added.
  ASSERT_TRUE(vwApplySelection(list, reinterpret_cast<qxObject*>(both), kSelectToggle, 0x0101));
  EXPECT_TRUE(list->entries.empty());
  // Select only puts a list's members at the head, so they end in reverse order.
  ASSERT_TRUE(vwApplySelection(list, reinterpret_cast<qxObject*>(both), kSelectOnly, 0x0101));
  // items[0] goes in at the head, then items[1] in front of it, which gives {1, 0}. Code that
  // needs the order of the list it passed in has to allow for this.
  EXPECT_EQ(list->entries, (std::vector<qxObject*>{items[1], items[0]}));
  objListDestroy(both);
  EXPECT_EQ(vwSelectionFirst(list), items[1]);
  EXPECT_EQ(vwSelectionNext(list, items[1]), items[0]);
  // Walking past the end gives null, and so does asking for the successor of an item that is not
  // in the selection.
  EXPECT_EQ(vwSelectionNext(list, items[0]), nullptr);
  EXPECT_EQ(vwSelectionNext(list, items[2]), nullptr);
  EXPECT_EQ(vwSelectionPrev(list, items[0]), items[1]);
  EXPECT_EQ(vwSelectionLast(list), items[0]);
  ASSERT_TRUE(vwApplySelection(list, nullptr, kSelectAll, 0x0101));
  // Select all also puts each item at the head, so the page's order 0, 1, 2 comes out as 2, 1, 0.
  EXPECT_EQ(list->entries, (std::vector<qxObject*>{items[2], items[1], items[0]}));
  EXPECT_EQ(vwChangeSelection(list, items[0], 9, list->port, list->port, 0x0101), qxNotFound);
  // Select-all of slides is refused and leaves the list empty.
  qxSelectionList* slides = vwGetSelectionList(port, nullptr, 1);
  ASSERT_TRUE(vwApplySelection(slides, slide, kSelectAdd, 0x0300));
  // The slide selected just before shows that a refusal does not mean nothing changed: the list is
  // emptied all the same.
  EXPECT_EQ(vwChangeSelection(slides, nullptr, kSelectAll, slides->port, slides->port, 0x0300), qxNotApplicable);
  EXPECT_TRUE(slides->entries.empty());
  // A removed item leaves every selection, and a freed one too.
  ASSERT_EQ(qxRemoveObject(nullptr, items[2]), qxOK);
  EXPECT_FALSE(vwIsInSelection(list, items[2]));
  ASSERT_EQ(qxDeleteObject(nullptr, items[1]), qxOK);
  EXPECT_EQ(list->entries, (std::vector<qxObject*>{items[0]}));
  // Removing an item leaves it alive without a container, so the test disposes of it. items[1] was
  // deleted outright and must not be touched again.
  qxDisposeObject(items[2]);
}

TEST_F(ViewsTest, EveryPageKeepsItsOwnListOnAPortUntilThePageGoes) {
  qxObject* port = Port(0xFE00);
  std::vector<qxObject*> pages{slide};
  std::vector<qxObject*> items;
  // With the first slide this makes 41 lists on one port, and all of them are filled before the
  // first is looked at again.
  for (int i = 0; i < 40; ++i) pages.push_back(Add(presentation, qxTypeSlide));
  for (qxObject* page : pages) {
    items.push_back(Add(page, 0x0101));
    ASSERT_EQ(qxSelect(port, page, items.back(), kSelectOnly), qxOK);
  }
  for (size_t i = 0; i < pages.size(); ++i) {
    qxSelectionList* list = vwGetSelectionList(port, pages[i], 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->container, pages[i]);
    EXPECT_EQ(list->entries, (std::vector<qxObject*>{items[i]}));
    // The list is found again, not made anew: the same pointer comes back after all the other
    // pages have had theirs.
    EXPECT_EQ(vwGetSelectionList(port, pages[i], 0), list);
  }
  // Another kind on the same page is another list.
  EXPECT_NE(vwGetSelectionList(port, pages[3], 2), vwGetSelectionList(port, pages[3], 0));

  // A deleted page's list is no longer its; the page made next starts empty.
  qxSelectionList* gone = vwGetSelectionList(port, pages[5], 0);
  ASSERT_EQ(qxDeleteObject(nullptr, pages[5]), qxOK);
  // The list object outlives its page with its container cleared. That matters because a new page
  // may be given the deleted page's address, and a list still tied to the address would hand it
  // the old selection.
  EXPECT_EQ(gone->container, nullptr);
  qxObject* fresh = Add(presentation, qxTypeSlide);
  qxSelectionList* list = vwGetSelectionList(port, fresh, 0);
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list, gone);
  EXPECT_TRUE(list->entries.empty());
  // The neighbour's selection is checked to show that dropping one list leaves the others alone.
  EXPECT_EQ(qxIsSelected(port, pages[6], items[6]), qxOK);

  // Cleared selections start again from nothing.
  vwClearSelections(port);
  // The list is fetched again after the clearing; the pointer from before is not relied on.
  list = vwGetSelectionList(port, pages[6], 0);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->entries.empty());
}

// A live list over a port's slides goes on showing the port's selection when
// the port leaves its presentation (its selections dropped) and comes back.
TEST_F(ViewsTest, ALiveListOverAPortStaysTrueWhenThePortLeavesAndComesBack) {
  qxObject* port = Port(0xFE02);
  qxObject* second = Add(presentation, qxTypeSlide);
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  // The list is defined by the port's selection and not by a set of slides, so it has no members
  // of its own to go stale.
  walk.useSelection = 1;
  walk.viewPort = port;
  qxObject* live = nullptr;
  ASSERT_EQ(qxCreateList(presentation, &walk, &live), qxOK);
  ASSERT_EQ(qxSelect(port, presentation, second, kSelectOnly), qxOK);
  qxIterator members{};
  members.kind = qxWalkList;
  qxObject* first = nullptr;
  ASSERT_EQ(qxGetFirst(live, &members, &first), qxOK);
  EXPECT_EQ(first, second);

  ASSERT_EQ(qxRemoveObject(presentation, port), qxOK);
  // Set to a slide beforehand, so that a null afterwards proves the call wrote its result. The
  // count starts at -1 for the same reason.
  first = slide;
  ASSERT_EQ(qxGetFirst(live, &members, &first), qxOK);
  EXPECT_EQ(first, nullptr);
  LONG count = -1;
  EXPECT_EQ(qxCountObjects(live, &members, &count), qxOK);
  EXPECT_EQ(count, 0);

  ASSERT_EQ(qxInsertObject(presentation, port, nullptr), qxOK);
  ASSERT_EQ(qxSelect(port, presentation, slide, kSelectOnly), qxOK);
  ASSERT_EQ(qxGetFirst(live, &members, &first), qxOK);
  // The same list object is read as before the port left; it was not created again.
  EXPECT_EQ(first, slide);
  // The list refers to the port, so it is disposed of while the port is still there.
  EXPECT_EQ(qxDisposeObject(live), qxOK);
}

TEST_F(ViewsTest, SelectingAListSelectsEveryMember) {
  qxObject* port = Port(0xFE00);
  qxObject* a = Add(slide, 0x0101);
  qxObject* b = Add(slide, 0x0101);
  qxObjectList* both = objListNew();
  objListAddTail(both, a);
  objListAddTail(both, b);
  // Making the port and the items may already have sent notices, and the count below is for one
  // select call.
  Received().clear();
  ASSERT_EQ(qxSelect(port, slide, reinterpret_cast<qxObject*>(both), kSelectOnly), qxOK);
  EXPECT_EQ(vwGetSelectionList(port, slide, 0)->entries, (std::vector<qxObject*>{b, a}));
  // A whole list makes one selection notice, not one for each member.
  EXPECT_EQ(NoticesOf(port, kMsgSelectionChanged).size(), 1u);
  ASSERT_EQ(qxSelect(port, slide, reinterpret_cast<qxObject*>(both), kSelectToggle), qxOK);
  EXPECT_TRUE(vwGetSelectionList(port, slide, 0)->entries.empty());
  // Selecting took over the members, not the list, which still belongs to the test.
  objListDestroy(both);
}

// Undoing an insertion takes the items off the page and out of every port's
// selection, so that no command reaches them there; redoing puts them back
// unselected.
TEST_F(ViewsTest, UndoingAnInsertionDropsTheItemsFromEverySelection) {
  qxObject* port = Port(0xFE00);
  // The second port has no window, which shows that dropping an item from the selections does not
  // depend on sending notices.
  qxObject* other = Port(0xFE00, false);
  qxObject* kept = Add(slide, 0x0101);
  qxObject* drawn = Add(slide, 0x0101);
  ASSERT_EQ(qxSelect(port, slide, drawn, kSelectOnly), qxOK);
  ASSERT_EQ(qxSelect(other, slide, drawn, kSelectOnly), qxOK);
  ASSERT_EQ(qxSelect(other, slide, kept, kSelectAdd), qxOK);
  ASSERT_EQ(qxRecordUndo(presentation, drawn, 5, nullptr), qxOK);
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_TRUE(vwGetSelectionList(port, slide, 0)->entries.empty());
  // Just the item that left the page is dropped; the other one stays selected on that port.
  EXPECT_EQ(vwGetSelectionList(other, slide, 0)->entries, (std::vector<qxObject*>{kept}));
  // The second call redoes what the first undid: the item is on the page again, but its place in
  // the selections is not restored.
  ASSERT_EQ(qxUndo(presentation), qxOK);
  EXPECT_EQ(qxIsSelected(port, slide, drawn), qxNo);
}

TEST_F(ViewsTest, SelectOnlySendsItsPortTheOldSelectionThenTheTarget) {
  qxObject* port = Port(0xFE00);
  qxObject* watcher = Port(0xFE00);
  qxObject* a = Add(slide, 0x0101);
  qxObject* b = Add(slide, 0x0101);
  ASSERT_EQ(qxSelect(port, slide, a, kSelectAdd), qxOK);
  Received().clear();
  ASSERT_EQ(qxSelect(port, slide, b, kSelectOnly), qxOK);
  // The watcher is neither the port whose selection changed nor linked to it, so it hears no
  // object changes from it.
  EXPECT_TRUE(NoticesOf(watcher, kMsgObjectsChanged).empty());
  const auto changes = NoticesOf(port, kMsgObjectsChanged);
  ASSERT_EQ(changes.size(), 2u);
  // The old selection comes first, as a list with argument2 at 0; the new target follows as the
  // object itself with argument2 at 1. A view can thus take off the old marks before it draws the
  // new ones.
  EXPECT_EQ(changes[0].targetType, type_code::kObjectList);
  EXPECT_EQ(changes[0].change.argument1, 1);
  EXPECT_EQ(changes[0].change.argument2, 0);
  EXPECT_EQ(changes[1].change.target, b);
  EXPECT_EQ(changes[1].change.argument2, 1);
  EXPECT_EQ(changes[1].change.argument1Again, 1);
  const auto selections = NoticesOf(port, kMsgSelectionChanged);
  ASSERT_EQ(selections.size(), 1u);
  EXPECT_EQ(selections[0].selection.type, 0x0101u);
}

// A window that reads the members of each selection-list notice it gets,
// and frees the first of them in the middle of the first notice.
struct NoticeReading {
  // One vector for each list notice, in the order they arrived.
  std::vector<std::vector<qxObject*>> seen;
  bool freeFirst = false;
  std::vector<qxObject*> afterFree;
};
// A window procedure gets no pointer to the test, so the two share this static. Tests reset it
// before the call they want to observe.
NoticeReading& Reading() {
  static NoticeReading reading;
  return reading;
}
// Starts a walk of its own each time, so the same list can be read again after a member has been
// freed. It ends at a null member as well as at a failing status.
std::vector<qxObject*> MembersOf(qxObject* list) {
  std::vector<qxObject*> members;
  qxIterator walk{};
  walk.kind = qxWalkList;
  qxObject* member = nullptr;
  for (LONG status = qxGetFirst(list, &walk, &member); status == qxOK && member != nullptr;
       status = qxGetNext(&walk, &member))
    members.push_back(member);
  return members;
}
LRESULT CALLBACK ReadingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMsgObjectsChanged) {
    qxObject* target = reinterpret_cast<const qxChangeNotice*>(lParam)->target;
    if (target == nullptr || (target->type & 0xFFFF) != type_code::kObjectList) return 1;
    // The members are read while the message is being handled, as the list may not be there
    // afterwards.
    Reading().seen.push_back(MembersOf(target));
    if (Reading().freeFirst) {
      // Switched off before the deletion, because the deletion can itself send notices to this
      // window, and those must not free another item.
      Reading().freeFirst = false;
      qxDeleteObject(nullptr, Reading().seen.back().front());
      Reading().afterFree = MembersOf(target);
    }
    return 1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The list a selection notice hands out holds the selection as it was, in
// its order, although the selection changes after; an item freed while the
// notice is read leaves it.
TEST_F(ViewsTest, ASelectionNoticesListHoldsTheOldSelectionAndLosesAFreedItem) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = ReadingProc;
  windowClass.lpszClassName = "NoticeReadingWindow";
  RegisterClassA(&windowClass);
  qxObject* port = Port(0xFE00, false);
  CWnd reader;
  reader.Attach(CreateWindowExA(0, "NoticeReadingWindow", "view", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, 0, 0, 0, nullptr));
  void* const value = &reader;
  ASSERT_EQ(qxSetClientData(port, &value), qxOK);
  qxObject* items[3] = {Add(slide, 0x0101), Add(slide, 0x0101), Add(slide, 0x0101)};
  for (qxObject* item : items) ASSERT_EQ(qxSelect(port, slide, item, kSelectAdd), qxOK);
  Reading() = {};
  ASSERT_EQ(qxSelect(port, slide, items[2], kSelectOnly), qxOK);
  ASSERT_EQ(Reading().seen.size(), 1u);
  // Items added one at a time go to the end, so the order is 0, 1, 2, unlike a list selected in
  // one call, which comes out reversed.
  EXPECT_EQ(Reading().seen[0], (std::vector<qxObject*>{items[0], items[1], items[2]}));
  EXPECT_EQ(qxIsSelected(port, slide, items[0]), qxNo);

  ASSERT_EQ(qxSelect(port, slide, items[0], kSelectAdd), qxOK);
  Reading() = {};
  Reading().freeFirst = true;
  ASSERT_EQ(qxSelect(port, slide, nullptr, kSelectClear), qxOK);
  ASSERT_FALSE(Reading().seen.empty());
  // After the select-only the selection was just items[2], and items[0] was added behind it. The
  // procedure frees the first member, items[2], and reads the same list again, which then holds
  // items[0] alone.
  EXPECT_EQ(Reading().seen[0], (std::vector<qxObject*>{items[2], items[0]}));
  EXPECT_EQ(Reading().afterFree, (std::vector<qxObject*>{items[0]}));
  EXPECT_EQ(qxIsSelected(port, slide, items[0]), qxNo);
  reader.DestroyWindow();
}

TEST_F(ViewsTest, ASlidePortHearsOfItsSlideItsMasterAndNewSlides) {
  qxObject* master = Add(presentation, type_code::kMaster);
  qxObject* slide2 = Add(presentation, type_code::kSlide);
  // Only the first slide is tied to this master, so a change on the master concerns the port that
  // shows that slide.
  reinterpret_cast<qxPage*>(slide)->master = reinterpret_cast<qxPage*>(master);
  qxObject* onSlide1 = Add(slide, 0x0101);
  qxObject* onSlide2 = Add(slide2, 0x0101);
  qxObject* onMaster = Add(master, 0x0101);
  qxObject* pagePort = Port(0xFE02);
  // A port without a window is skipped and the walk goes on.
  Port(0xFE00, false);
  qxObject* general = Port(0xFE00);
  ASSERT_EQ(qxSelect(pagePort, presentation, slide, kSelectOnly), qxOK);
  Received().clear();
  struct Case {
    qxObject* object;
    bool heard;
  };
  for (const Case& c : {Case{onSlide1, true}, Case{onSlide2, false}, Case{onMaster, true}}) {
    Received().clear();
    ASSERT_EQ(qxNotifyObjectChanged(nullptr, c.object), qxOK);
    EXPECT_EQ(NoticesOf(pagePort, kMsgObjectsChanged).size(), c.heard ? 1u : 0u);
    // The general port hears of all three changes, so a silent slide port means the notice was
    // filtered and not that none was sent.
    ASSERT_EQ(NoticesOf(general, kMsgObjectsChanged).size(), 1u);
    const qxChangeNotice n = NoticesOf(general, kMsgObjectsChanged)[0].change;
    EXPECT_EQ(n.target, c.object);
    // A plain change leaves the added, removed and moved members and both arguments at zero; added
    // becomes 1 for the new slide below.
    EXPECT_EQ(n.added + n.removed + n.moved + n.argument1 + n.argument2, 0);
  }
  Received().clear();
  qxObject* slide3 = Add(presentation, type_code::kSlide);
  const auto added = NoticesOf(pagePort, kMsgObjectsChanged);
  ASSERT_EQ(added.size(), 1u);
  // The port has the first slide selected, yet it hears of the new one: slides added to the
  // presentation are not filtered by the selected page.
  EXPECT_EQ(added[0].change.target, slide3);
  EXPECT_EQ(added[0].change.container, presentation);
  EXPECT_EQ(added[0].change.added, 1);
}

TEST_F(ViewsTest, NotifyObjectChangedChecksWhatItIsGiven) {
  qxObject* port = Port(0xFE00);
  qxObjectList* empty = objListNew();
  // An empty list is accepted, and nothing is sent for it.
  EXPECT_EQ(qxNotifyObjectChanged(port, reinterpret_cast<qxObject*>(empty)), qxOK);
  objListDestroy(empty);
  EXPECT_TRUE(Received().empty());
  EXPECT_EQ(qxNotifyObjectChanged(port, nullptr), qxBadArgument);
  qxObject* picture = Add(presentation, type_code::kPicture);
  EXPECT_EQ(qxNotifyObjectChanged(port, picture), qxWrongType);
  qxObject* loose = nullptr;
  ASSERT_EQ(qxCreateObject(0x0101, &loose, nullptr), qxOK);
  // The item has a type that could be notified but sits in no container, so there is no page to
  // report it on.
  EXPECT_EQ(qxNotifyObjectChanged(port, loose), qxNoContainer);
  qxDisposeObject(loose);
  Received().clear();
  EXPECT_EQ(qxNotifyObjectChanged(port, slide), qxOK);
  const auto changes = NoticesOf(port, kMsgObjectsChanged);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].change.sourcePort, port);
  // For a slide the container in the notice is the slide itself, whereas the notice for an added
  // slide names the presentation.
  EXPECT_EQ(changes[0].change.container, slide);
}

TEST_F(ViewsTest, UpdateNoticesFillTheirWordsInOrder) {
  qxObject* port = Port(0xFE00);
  qxObject* item = Add(slide, 0x0101);
  Received().clear();
  // With no flags set there is nothing to tell, and no message goes out.
  engine::notices().vwUpdateNotice(nullptr, item, 0);
  EXPECT_TRUE(Received().empty());
  struct Case {
    LONG flags;
    int word;
  };
  // The words do not follow the order of the bits: bits 8 and 9 fill words 4 and 5, bit 4 fills
  // word 6 and bit 5 word 9. A view that reads the words by bit number would pick the wrong ones.
  const Case cases[] = {{1 << 0, 0}, {1 << 1, 1}, {1 << 2, 2}, {1 << 3, 3}, {1 << 8, 4}, {1 << 9, 5},
                        {1 << 4, 6}, {1 << 6, 7}, {1 << 7, 8}, {1 << 5, 9}, {1 << 10, 10}};
  for (const Case& c : cases) {
    Received().clear();
    // 0x800 is bit 11, one above the last bit in the table; it rides along to show that it fills
    // no word.
    engine::notices().vwUpdateNotice(nullptr, item, c.flags | 0x800);
    const auto updates = NoticesOf(port, kMsgObjectUpdated);
    ASSERT_EQ(updates.size(), 1u);
    for (int w = 0; w < 11; ++w) EXPECT_EQ(updates[0].update.flags[w], w == c.word ? 1 : 0) << c.flags << " " << w;
  }
  Received().clear();
  // 0x7FF is bits 0 to 10 together, so one notice carries all eleven words set.
  engine::notices().vwUpdateNotice(nullptr, item, 0x7FF);
  const auto all = NoticesOf(port, kMsgObjectUpdated);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].update.sourcePort, nullptr);
  EXPECT_EQ(all[0].update.owner, slide);
  EXPECT_EQ(all[0].update.object, item);
  for (LONG word : all[0].update.flags) EXPECT_EQ(word, 1);
}

TEST_F(ViewsTest, APageFollowingPortHearsOnlyOfItsFirstSelectedPage) {
  qxObject* slide2 = Add(presentation, type_code::kSlide);
  qxObject* follower = Port(0xFE05);
  // What the port follows is its selected slide, so this call decides which of the two updates
  // below it hears.
  ASSERT_EQ(qxSelect(follower, presentation, slide2, kSelectOnly), qxOK);
  qxObject* onSlide1 = Add(slide, 0x0101);
  qxObject* onSlide2 = Add(slide2, 0x0101);
  Received().clear();
  engine::notices().vwUpdateNotice(nullptr, onSlide1, 1);
  EXPECT_TRUE(NoticesOf(follower, kMsgObjectUpdated).empty());
  engine::notices().vwUpdateNotice(nullptr, onSlide2, 1);
  EXPECT_EQ(NoticesOf(follower, kMsgObjectUpdated).size(), 1u);
}

TEST_F(ViewsTest, TheSenderCanPostOrWaitWithATimeOut) {
  qxObject* port = Port(0xFE00);
  qxSelectionNotice record{};
  const qxViewPort& target = *vwAsViewPort(port);
  EXPECT_EQ(vwSendToPort(target, kMsgSelectionChanged, reinterpret_cast<LPARAM>(&record), vwSendMode::kTimeout), 1);
  // The window procedure has run by the time the call returns, with no message loop in the test,
  // and the same holds for the notify mode. The record is a local, so it must stay alive until
  // then.
  EXPECT_EQ(NoticesOf(port, kMsgSelectionChanged).size(), 1u);
  EXPECT_EQ(vwSendToPort(target, kMsgSelectionChanged, reinterpret_cast<LPARAM>(&record), vwSendMode::kNotify), 1);
  EXPECT_EQ(NoticesOf(port, kMsgSelectionChanged).size(), 2u);
}

TEST_F(ViewsTest, ClientDataAndDisposal) {
  qxObject* port = Port(0xFE00, false);
  void* const none = nullptr;
  // The call looks at the value behind the address too: a pointer to null is refused just like a
  // null address.
  EXPECT_EQ(qxSetClientData(port, &none), qxBadArgument);
  EXPECT_EQ(qxSetClientData(port, nullptr), qxBadArgument);
  qxObject* loose = nullptr;
  ASSERT_EQ(qxCreateObject(0xFE03, &loose, nullptr), qxOK);
  EXPECT_EQ(vwDisposeViewPort(loose), qxOK);
  // The second disposal is refused because the port is no longer registered, and the lookup of a
  // selection list on it gives null for the same pointer.
  EXPECT_EQ(vwDisposeViewPort(loose), qxViewPortNotRegistered);
  EXPECT_EQ(vwGetSelectionList(loose, nullptr, 1), nullptr);
}
