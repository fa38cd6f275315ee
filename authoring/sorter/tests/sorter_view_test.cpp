// The slide sorter driven as a person drives it, on the real engine: its
// cells and thumbnails, layout and scrolling, notices, commands, in-place
// editing, and the mouse and keyboard.
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>
#include <qnden50/views.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "controls/transitions.h"
#include "shell/hub_library.h"
#include "sorter_fixture.h"

namespace qndtest_sorter {
namespace {

using platform::display::Button;

// Slide numbers count from 1 and cell indexes from 0, so cell 2 is "S3".
std::vector<std::string> Names(std::initializer_list<int> numbers) {
  std::vector<std::string> out;
  for (int n : numbers) out.push_back("S" + std::to_string(n));
  return out;
}

// The kind starts at -1, which is what comes back if the engine leaves it untouched.
LONG UndoKind(qxObject* presentation) {
  LONG kind = -1;
  LONG undone = 0;
  qxGetUndoState(presentation, &kind, &undone);
  return kind;
}

// The engine keeps durations in milliseconds and the cell shows seconds, hence the division by
// 1000. Switching the layer replaces the slide cells with those of the masters in the same view.
TEST_F(SorterTest, OneCellPerSlideWithItsNameAndDuration) {
  ShowSorter();
  ASSERT_EQ(sorter->GetCellCount(), 10);
  EXPECT_EQ(sorter->GetCell(0)->m_name, "S1");
  EXPECT_EQ(sorter->GetCell(9)->m_name, "S10");
  EXPECT_EQ(sorter->GetCell(0)->FormatDuration(), CString(std::to_string(DurationOfSlide(0) / 1000).c_str()) + "s");
  EXPECT_EQ(sorter->GetPageKind(), qndPageSlides);
  EXPECT_EQ(sorter->GetControlBarMask(), 81);
  // The master on the Template layer.
  ASSERT_TRUE(tab->SwitchView(BX_MODE_SORTER, BX_LAYER_TEMPLATE));
  EXPECT_EQ(sorter->GetPageKind(), qndPageMasters);
  EXPECT_EQ(sorter->GetCellCount(), 1);
}

// Zoom is in thousandths of a cell width of 120, so 900 gives 108. Values from 10 to 499 are
// raised to 500, while 0 and 9 end at 1000.
TEST_F(SorterTest, ZoomSetsTheCellScale) {
  ShowSorter();
  const struct {
    WORD perMille;
    WORD zoom;
    int width;
  } cases[] = {{0, 1000, 120}, {9, 1000, 120}, {10, 500, 60}, {499, 500, 60}, {1250, 1250, 150}, {900, 900, 108}};
  for (const auto& c : cases) {
    sorter->SetZoom(c.perMille);
    EXPECT_EQ(sorter->GetZoom(), c.zoom) << c.perMille;
    EXPECT_EQ(sorter->GetGrid().cellWidth, c.width) << c.perMille;
  }
}

// At 90 % the duration row is too narrow for icons: a cell with a
// transition draws no icon but its name and duration; at 100 % it does.
TEST_F(SorterTest, IconsNeedAWideEnoughRow) {
  qxTransitionAttrs transition{};
  SetTransitionAttributes(5, &transition);
  ASSERT_EQ(qxSetTransition(slides[0], &transition), qxOK);
  ShowSorter();
  for (const auto& [zoom, icons] : {std::pair<WORD, bool>{900, false}, {1000, true}}) {
    sorter->SetZoom(zoom);
    // Sends a pending paint at once, so that the icon rectangle is read after the cell was drawn
    // at this zoom.
    sorter->UpdateWindow();
    const bxCSorterCell* cell = sorter->GetCell(0);
    // The transition is known at both zooms, so a missing icon can only come from the layout.
    EXPECT_NE(cell->m_nTransition, 0);
    EXPECT_EQ(IsKnownRect(cell->m_rcTransitionIcon), icons) << zoom;
    EXPECT_TRUE(IsKnownRect(cell->m_rects.name));
    EXPECT_TRUE(IsKnownRect(cell->m_rects.duration));
  }
}

// Showing the sorter renders nothing by itself; each call then fills one more cell, in cell order.
TEST_F(SorterTest, ThumbnailsRenderOnePerTickAtTheirShownSize) {
  ShowSorter();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(sorter->GetCell(i)->GetThumbnail(), nullptr);
  sorter->RenderNextThumbnail();
  sorter->RenderNextThumbnail();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(sorter->GetCell(i)->GetThumbnail() != nullptr, i < 2) << i;
  BITMAPINFOHEADER info{};
  ASSERT_TRUE(bxDibInfo(sorter->GetCell(0)->GetThumbnail(), &info));
  const RECT& area = sorter->GetCell(0)->m_rects.thumbnail;
  // The picture must leave at least 12 pixels of the thumbnail area free in each direction.
  EXPECT_LE(info.biWidth, area.right - area.left - 12);
  // A DIB stored top-down has a negative height, so only its magnitude is compared.
  EXPECT_LE(std::abs(info.biHeight), area.bottom - area.top - 12);
  EXPECT_GT(info.biWidth, 0);
}

// Ten cells in four columns need three rows and two are shown, so there is one row to scroll.
// scrollMaximum counts rows but firstVisible is a cell index: one row down is cell 4.
TEST_F(SorterTest, TenCellsInFourColumnsOnTwoRowsScrollOneRow) {
  ShowSorter();
  const qndSorterGrid& grid = sorter->GetGrid();
  ASSERT_EQ(grid.columns, 4);
  ASSERT_EQ(grid.rows, 2);
  EXPECT_EQ(grid.scrollMaximum, 1);
  sorter->ScrollToCell(9);
  EXPECT_EQ(sorter->GetGrid().firstVisible, 4);
  // Two slides fewer: nothing to scroll, back at cell 0.
  qxDeleteObject(Presentation(), slides[9]);
  qxDeleteObject(Presentation(), slides[8]);
  // The slides were deleted straight through the engine. The cells are rebuilt first, so that the
  // layout counts eight of them, which fill exactly two rows.
  sorter->RebuildCells();
  sorter->LayoutCells();
  EXPECT_EQ(sorter->GetGrid().scrollMaximum, 0);
  EXPECT_EQ(sorter->GetGrid().firstVisible, 0);
}

TEST_F(SorterTest, NoticesOfOthersStaleTheCellAndOneWithAFirstArgumentDoesNot) {
  ShowSorter();
  bxCSorterCell* cell = sorter->GetCell(3);
  // Cleared first, because a cell not yet rendered is already stale and the checks below would
  // prove nothing.
  cell->m_dwStale = 0;
  qxChangeNotice notice{};
  notice.target = slides[3];
  notice.argument1 = 1;
  sorter->OnObjectChanged(&notice);
  EXPECT_EQ(cell->m_dwStale, 0u);
  notice.argument1 = 0;
  sorter->OnObjectChanged(&notice);
  EXPECT_NE(cell->m_dwStale & qndStaleThumbnail, 0u);
  // A rename through the engine reaches the cell on the next tick.
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  name.name = "Renamed";
  ASSERT_EQ(qxSetObjectName(slides[3], &name), qxOK);
  qndtest::PumpMessages();
  sorter->RequestUpdate(0);
  EXPECT_EQ(sorter->GetCell(3)->m_name, "Renamed");
}

// One selected page of ten leaves the three commands enabled; with all ten selected they are
// disabled, as no page would remain. Command 57634 stays enabled, so the full selection does not
// disable everything.
TEST_F(SorterTest, DeletingIsForSomeButNotAllPages) {
  ShowSorter();
  Click(CentreOf(1));
  for (UINT id : {57632u, 40304u, 57635u}) EXPECT_EQ(Enabled(id), 1) << id;
  sorter->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
  EXPECT_EQ(Selected().size(), 10u);
  for (UINT id : {57632u, 40304u, 57635u}) EXPECT_EQ(Enabled(id), 0) << id;
  EXPECT_EQ(Enabled(57634), 1);
  EXPECT_EQ(Enabled(40603), 0);
}

// Both counts are checked: GetCellCount for what the view shows and Order for what the
// presentation holds.
TEST_F(SorterTest, CopiedSlidesComeBackFromTheClipboard) {
  ShowSorter();
  Click(CentreOf(1));
  EXPECT_NE(bxCSorterView::GetSlideClipboardFormat(), 0u);
  sorter->SendMessage(WM_COMMAND, ID_EDIT_COPY);
  EXPECT_EQ(Enabled(ID_EDIT_PASTE), 1);
  sorter->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
  qndtest::PumpMessages();
  sorter->RequestUpdate(0);
  EXPECT_EQ(sorter->GetCellCount(), 11);
  EXPECT_EQ(Order().size(), 11u);
}

TEST_F(SorterTest, UnlinkMasterAsksThenUnlinksTheSelectedSlides) {
  qxIterator walk{};
  walk.kind = qxWalkMasters;
  qxObject* first = nullptr;
  ASSERT_EQ(qxGetFirst(Presentation(), &walk, &first), qxOK);
  // Links the slide to the first master before the sorter is shown, so that there is surely a link
  // to remove.
  ASSERT_EQ(qxSetLinkedObject(slides[2], first, nullptr), qxOK);
  ShowSorter();
  Click(CentreOf(2));
  qxObject* master = nullptr;
  ASSERT_EQ(qxGetLinkedObject(slides[2], kSorterMasterRelation, &master), qxOK);
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(Enabled(40330), 1);
  // The question takes its default answer, Yes.
  setenv("QND_UNATTENDED", "1", 1);
  // SendMessage returns only after the command has run, question included, so the variable is
  // needed just around this call.
  sorter->SendMessage(WM_COMMAND, 40330);
  unsetenv("QND_UNATTENDED");
  master = nullptr;
  // Either outcome counts as unlinked: the engine reports an error, or it succeeds with no object.
  EXPECT_FALSE(qxGetLinkedObject(slides[2], kSorterMasterRelation, &master) == qxOK && master != nullptr);
  EXPECT_EQ(Enabled(40330), 0);
  ASSERT_TRUE(tab->SwitchView(BX_MODE_SORTER, BX_LAYER_TEMPLATE));
  EXPECT_EQ(Enabled(40330), 0);
}

// Slide three is cell 2. The drop point lies 5 pixels inside the left edge of cell 0, which means
// before it, so S3 comes first and the current cell follows it to 0.
TEST_F(SorterTest, DraggingSlideThreeBeforeSlideOneMovesItWithUndo) {
  ShowSorter();
  Click(CentreOf(2));
  ASSERT_EQ(Selected(), std::vector<int>{2});
  Press(CentreOf(2));
  const RECT first = sorter->GetGrid().CellRect(0);
  const POINT before{first.left + 5, (first.top + first.bottom) / 2};
  // The pointer passes over another cell before it reaches the drop point, as in a real drag,
  // instead of jumping there in one move.
  MoveTo(CentreOf(1));
  MoveTo(before);
  ReleaseAt(before);
  EXPECT_EQ(Order(), Names({3, 1, 2, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(UndoKind(Presentation()), 6);
  EXPECT_EQ(sorter->GetCurrentCell(), 0);
  EXPECT_EQ(sorter->GetCell(0)->m_name, "S3");
}

// Either side of the dragged cell itself is its present place, so the order stays and the last
// undo kind must be the one read before the loop. The later drop before cell 0 shows that
// MoveSelectedTo does move the same selection, S6, when the place differs.
TEST_F(SorterTest, DroppingACellOnItselfChangesNothingAndRecordsNoUndo) {
  ShowSorter();
  Click(CentreOf(5));
  const LONG before = UndoKind(Presentation());
  for (const DWORD side : {DWORD{qndHitAfter}, DWORD{qndHitBefore}}) {
    qndSorterHit drop;
    drop.index = 5;
    drop.flags = side | qndHitOnCell;
    sorter->MoveSelectedTo(drop);
  }
  EXPECT_EQ(Order(), Names({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(UndoKind(Presentation()), before);
  // Before cell 0: to the very beginning.
  qndSorterHit start;
  start.index = 0;
  start.flags = qndHitBefore;
  sorter->MoveSelectedTo(start);
  EXPECT_EQ(Order(), Names({6, 1, 2, 3, 4, 5, 7, 8, 9, 10}));
}

// Cells 1 and 3 are copied while cell 6 is current. The copies must land after the current cell,
// at 7 and 8, and not after the selected ones, with 2000 ms before 4000 ms as in the originals.
TEST_F(SorterTest, DuplicatesFollowTheCurrentPageInOrderAndAreSelected) {
  // The copies are told apart by their durations (the engine names them).
  for (const auto& [index, ms] : {std::pair<int, LONG>{1, 2000}, {3, 4000}}) {
    qxTimingAttrs timing{};
    timing.durationState = qxStateValid;
    timing.duration = ms;
    ASSERT_EQ(qxSetObjectTiming(slides[index], &timing), qxOK);
  }
  ShowSorter();
  Click(CentreOf(1));
  KeyDown(VK_CONTROL);
  Click(CentreOf(3));
  // Two Ctrl clicks select cell 6 and deselect it again, which leaves it current but outside the
  // selection.
  Click(CentreOf(6));
  Click(CentreOf(6));
  KeyUp(VK_CONTROL);
  ASSERT_EQ(Selected(), (std::vector<int>{1, 3}));
  ASSERT_EQ(sorter->GetCurrentCell(), 6);
  sorter->SendMessage(WM_COMMAND, 40100);
  const std::vector<std::string> order = Order();
  ASSERT_EQ(order.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 7), Names({1, 2, 3, 4, 5, 6, 7}));
  // Positions 7 and 8 are skipped here because they hold the copies, whose names the test does not
  // know.
  EXPECT_EQ(std::vector<std::string>(order.begin() + 9, order.end()), Names({8, 9, 10}));
  EXPECT_EQ(sorter->GetCell(7)->m_dwDuration, 2000u);
  EXPECT_EQ(sorter->GetCell(8)->m_dwDuration, 4000u);
  EXPECT_EQ(Selected(), (std::vector<int>{7, 8}));
  EXPECT_EQ(sorter->GetCurrentCell(), 7);
}

TEST_F(SorterTest, ATypedDurationIsSecondsAndAnythingElseIsRefused) {
  ShowSorter();
  Click(CentreOf(1));
  const DWORD original = DurationOfSlide(1);
  // The rows build on each other: the first stores 2350, and each refused or cancelled entry must
  // leave that value until "4s" stores 4000.
  const struct {
    const char* typed;
    UINT end;
    DWORD stored;
  } cases[] = {{"2.35", VK_RETURN, 2350}, {"abc", VK_RETURN, 2350}, {"-1", VK_RETURN, 2350},
               {"7", VK_ESCAPE, 2350},    {"", VK_RETURN, 2350},    {"4s", VK_RETURN, 4000}};
  // If the slide already lasted 2350 ms, the first row would pass without anything being stored.
  ASSERT_NE(original, 2350u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    DoubleClick(DurationOf(1));
    CEdit* edit = sorter->GetEditBox();
    ASSERT_NE(edit, nullptr);
    // Selects and removes the old text, so that the typed characters are the whole entry.
    edit->SetSel(0, -1);
    edit->ReplaceSel("");
    Type(c.typed);
    Key(c.end);
    // The edit box closes after Return as well as Escape, even when the text is refused.
    EXPECT_EQ(sorter->GetEditBox(), nullptr);
    EXPECT_EQ(DurationOfSlide(1), c.stored);
  }
  EXPECT_EQ(sorter->GetCell(1)->m_dwDuration, 4000u);
  EXPECT_EQ(sorter->GetCell(1)->FormatDuration(), "4s");
}

// The box must open with the present name, S5 for cell 4. The result is read through Order, from
// the presentation and not from the cell.
TEST_F(SorterTest, ANameTypedInPlaceRenamesTheSlide) {
  ShowSorter();
  Click(CentreOf(4));
  DoubleClick(NameOf(4));
  CEdit* edit = sorter->GetEditBox();
  ASSERT_NE(edit, nullptr);
  CString shown;
  edit->GetWindowText(shown);
  EXPECT_EQ(shown, "S5");
  edit->SetSel(0, -1);
  edit->ReplaceSel("");
  Type("Finale");
  Key(VK_RETURN);
  EXPECT_EQ(Order()[4], "Finale");
}

// The same walk as in the selection's own tests, now through real key messages with Shift and Ctrl
// held down. Down from cell 2 reaches 6, one row of four columns further.
TEST_F(SorterTest, ShiftArrowsExtendAndAPlainArrowSelectsAlone) {
  ShowSorter();
  Click(CentreOf(2));
  KeyDown(VK_SHIFT);
  Key(VK_RIGHT);
  EXPECT_EQ(Selected(), (std::vector<int>{2, 3}));
  Key(VK_LEFT);
  Key(VK_LEFT);
  KeyUp(VK_SHIFT);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
  Key(VK_RIGHT);
  EXPECT_EQ(Selected(), std::vector<int>{2});
  Key(VK_DOWN);
  EXPECT_EQ(sorter->GetCurrentCell(), 6);
  KeyDown(VK_CONTROL);
  Key(VK_END);
  KeyUp(VK_CONTROL);
  EXPECT_EQ(Selected(), std::vector<int>{9});
}

// Pressing one of several selected cells may begin a drag of them all, so the selection must
// survive the press. Only a release without a move reduces it to the pressed cell and returns the
// mouse mode from 4 to 0.
TEST_F(SorterTest, APressOnASelectedCellWaitsForTheRelease) {
  ShowSorter();
  Click(CentreOf(1));
  KeyDown(VK_CONTROL);
  Click(CentreOf(2));
  KeyUp(VK_CONTROL);
  ASSERT_EQ(Selected(), (std::vector<int>{1, 2}));
  MoveTo(CentreOf(2));
  Press(CentreOf(2));
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
  EXPECT_EQ(sorter->GetMouseMode(), 4);
  ReleaseAt(CentreOf(2));
  EXPECT_EQ(Selected(), std::vector<int>{2});
  EXPECT_EQ(sorter->GetMouseMode(), 0);
}

TEST_F(SorterTest, AFirstRightClickSelectsAndASecondOpensTheClickMenu) {
  ShowSorter();
  Click(CentreOf(0));
  // Takes away any menu recorded earlier, so that the checks below see only menus opened by this
  // test.
  platform::user::TakeTrackedPopup();
  Click(CentreOf(5), Button::Right);
  EXPECT_EQ(Selected(), std::vector<int>{5});
  EXPECT_FALSE(platform::user::TakeTrackedPopup().has_value());
  Click(CentreOf(5), Button::Right);
  const std::optional<platform::user::TrackedPopup> shown = platform::user::TakeTrackedPopup();
  ASSERT_TRUE(shown.has_value());
  ASSERT_FALSE(shown->items.empty());
  EXPECT_EQ(shown->items.front().id, 57635u);
  EXPECT_EQ(sorter->GetMouseMode(), 0);
}

// The release over cell 5 opens the menu and leaves that cell in the hit record. A command sent
// afterwards finds its target there, while its source is the selected cell 1.
TEST_F(SorterTest, ARightDragOpensTheDragMenuWithTheDropPlace) {
  ShowSorter();
  Click(CentreOf(1));
  platform::user::TakeTrackedPopup();
  MoveTo(CentreOf(1));
  Press(CentreOf(1), Button::Right);
  MoveTo(CentreOf(5));
  ReleaseAt(CentreOf(5), Button::Right);
  const std::optional<platform::user::TrackedPopup> shown = platform::user::TakeTrackedPopup();
  ASSERT_TRUE(shown.has_value());
  ASSERT_FALSE(shown->items.empty());
  EXPECT_EQ(shown->items.front().id, 42110u);
  EXPECT_EQ(sorter->GetHitRecord().index, 5);
  // Copy Transition from the drop menu reaches the drop page.
  qxTransitionAttrs transition{};
  SetTransitionAttributes(5, &transition);
  ASSERT_EQ(qxSetTransition(slides[1], &transition), qxOK);
  sorter->SendMessage(WM_COMMAND, 42115);
  qxTransitionAttrs copied{};
  copied.all = 1;
  ASSERT_EQ(qxGetTransition(slides[5], &copied), qxOK);
  EXPECT_EQ(GetTransitionIndex(&copied), 5);
}

}  // namespace
}  // namespace qndtest_sorter

namespace qndtest_sorter {
namespace {

// With a hub to drag out to: the press on a selected cell starts the hub
// client's drag watch, whose timer runs on the sorter's window.
class SorterHubTest : public SorterTest {
 protected:
  void SetUp() override {
    SorterTest::SetUp();
    ASSERT_TRUE(bxBindHubLibrary(FAKE_HUB_LIBRARY));
  }
  // The base fixture is taken down before the library binding changes, the reverse of the order in
  // SetUp.
  void TearDown() override {
    SorterTest::TearDown();
    bxBindHubLibrary("");
  }
  // TRUE when the drag watch's timer was still running (and stops it).
  bool WatchRunning() { return ::KillTimer(sorter->m_hWnd, kHubDragTimer) != FALSE; }
};

TEST_F(SorterHubTest, ARightDragIntoTheMenuLeavesNoDragPending) {
  ShowSorter();
  // Without a registered client no watch would start, and the checks for a stopped one would pass
  // for nothing.
  ASSERT_TRUE(sorter->GetHubClient()->IsRegistered());
  Click(CentreOf(1));
  MoveTo(CentreOf(1));
  Press(CentreOf(1), Button::Right);
  MoveTo(CentreOf(4));
  ReleaseAt(CentreOf(4), Button::Right);
  ASSERT_TRUE(platform::user::TakeTrackedPopup().has_value());
  // WatchRunning also kills the timer it finds, so the left drag below starts without one left
  // over from the right drag.
  EXPECT_FALSE(WatchRunning());
  // A left drag ends its watch as it always did.
  Press(CentreOf(1));
  MoveTo(CentreOf(4));
  ReleaseAt(CentreOf(4));
  EXPECT_FALSE(WatchRunning());
}

}  // namespace
}  // namespace qndtest_sorter
