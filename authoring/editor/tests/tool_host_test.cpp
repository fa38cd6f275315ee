// The tool host and the selection tool by injected mouse and keys: the
// dispatch to the selection tool, Scroll Lock, nudging, Escape, the
// accelerator switch, Page Up and Page Down, moving, selecting, linking, Tab, vertices, locks and
// the own size.
#include "app/qndapp.h"
#include "objects/measures.h"
#include "resources/quendar_ids.h"
#include "tools_fixture.h"

#include <platform/afx/controls.h>
#include <platform/afx/frame_wnd.h>
#include <qnden50/editing.h>

#include <cstdlib>
#include <vector>

namespace qndtest_editor {
namespace {

using ToolHostTest = ToolsTest;

TEST_F(ToolHostTest, AClickThatEndsTheTextToolAlsoReachesTheSelectionTool) {
  qxObject* rect = AddRectangle(slide1, 6 * kInch, 4 * kInch, kInch, kInch, RGB(255, 0, 0));
  view->OnToolCommand(BX_ID_TOOL_FIRST + bxToolText);
  ASSERT_NE(dynamic_cast<bxCTextTool*>(host->GetCurrentTool()), nullptr);
  // A new box is open for typing.
  Click(ClientAt(kInch, kInch));
  // Both asserts make sure that a text box is really open; otherwise the later press would have no
  // editing to end.
  ASSERT_EQ(host->GetState(), bxStateEditing);
  ASSERT_NE(host->GetEditedObject(), nullptr);
  // The press on the rectangle ends the editing and selects it.
  const POINT onRect = ClientAt(6 * kInch + kInch / 2, 4 * kInch + kInch / 2);
  MoveTo(onRect);
  // The button stays down for the next two checks. They show that the one press did both jobs: the
  // text tool is already gone, and the selection tool has taken the same press into
  // bxStatePressed.
  Press(onRect);
  EXPECT_EQ(host->GetCurrentTool(), nullptr);
  EXPECT_EQ(host->GetState(), bxStatePressed);
  ReleaseAt(onRect);
  // The new text box is not part of the selection any more; only the pressed rectangle is.
  EXPECT_EQ(Selected(), std::vector<qxObject*>{rect});
  EXPECT_EQ(view->GetCurrentTool(), bxToolSelect);
}

TEST_F(ToolHostTest, ScrollLockKeepsTheToolAfterAnOperation) {
  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "Scroll Lock on" : "Scroll Lock off");
    SetScrollLock(locked);
    view->OnToolCommand(BX_ID_TOOL_FIRST + bxToolText);
    Click(ClientAt(kInch, kInch));
    ASSERT_EQ(host->GetState(), bxStateEditing);
    // bxStateFinish is passed in as the end of the operation, and the host settles in bxStateIdle
    // in both rounds. Only what happens to the tool depends on Scroll Lock.
    host->SetState(bxStateFinish, nullptr, kStateKindPlain);
    EXPECT_EQ(host->GetState(), bxStateIdle);
    // Comparing with locked covers both rounds in one line: without the lock the host drops its
    // tool, with it the tool object stays. The view's own tool number has to agree.
    EXPECT_EQ(host->GetCurrentTool() != nullptr, locked);
    EXPECT_EQ(view->GetCurrentTool(), locked ? bxToolText : bxToolSelect);
    // Puts the selection tool back, since the locked round leaves the text tool current.
    view->OnToolCommand(BX_ID_TOOL_FIRST + bxToolSelect);
  }
}

TEST_F(ToolHostTest, AnArrowNudgesBySingleScreenPixelAtEveryZoom) {
  // The uneven offsets keep the corner off a whole inch, so converting between item units and
  // pixels has something to round at each zoom.
  qxObject* rect = AddRectangle(slide1, 3 * kInch + 1234, 2 * kInch + 567, kInch, kInch, RGB(0, 0, 255));
  for (WORD zoom : {330, 1000, 4000}) {
    SCOPED_TRACE(zoom);
    ASSERT_EQ(view->SetZoom(zoom), 1);
    Select(rect);
    // Taken anew at each zoom, because the same item position falls on another pixel there.
    const POINT start = TopLeft(rect);
    Key(VK_RIGHT);
    EXPECT_EQ(TopLeft(rect).x, start.x + 1);
    EXPECT_EQ(TopLeft(rect).y, start.y);
    Key(VK_DOWN);
    EXPECT_EQ(TopLeft(rect).y, start.y + 1);
    // Left and Up undo the two steps. Ending exactly on start shows that the steps in opposite
    // directions match and leave no rounding error behind.
    Key(VK_LEFT);
    Key(VK_UP);
    EXPECT_EQ(TopLeft(rect).x, start.x);
    EXPECT_EQ(TopLeft(rect).y, start.y);
  }
}

TEST_F(ToolHostTest, AnArrowDoesNothingToALockedItem) {
  qxObject* rect = AddRectangle(slide1, 3 * kInch, 2 * kInch, kInch, kInch, RGB(0, 0, 255));
  Lock(rect);
  Select(rect);
  const auto before = Frame(rect);
  for (UINT key : {VK_RIGHT, VK_LEFT, VK_DOWN, VK_UP}) Key(key);
  EXPECT_EQ(Frame(rect), before);
}

TEST_F(ToolHostTest, WithNothingSelectedArrowsWithShiftOrCtrlAndHomeAndEndScroll) {
  // The large zoom makes the canvas exceed the window, which gives both axes room to scroll.
  ASSERT_EQ(view->SetZoom(4000), 1);
  CRect client;
  view->GetClientRect(&client);
  Key(VK_HOME);
  EXPECT_EQ(view->GetScrollX(), 0);
  EXPECT_EQ(view->GetScrollY(), 0);
  // A plain arrow scrolls nothing; Shift steps an eighth of the window, Ctrl a window.
  Key(VK_RIGHT);
  EXPECT_EQ(view->GetScrollX(), 0);
  KeyDown(VK_SHIFT);
  Key(VK_RIGHT);
  KeyUp(VK_SHIFT);
  // Scroll positions start at 0 and go negative as the contents move left or up. In a window 800
  // pixels wide, Shift with Right gives -100.
  EXPECT_EQ(view->GetScrollX(), -(client.Width() / 8));
  KeyDown(VK_CONTROL);
  Key(VK_DOWN);
  KeyUp(VK_CONTROL);
  EXPECT_EQ(view->GetScrollY(), -client.Height());
  // End goes to the far corner on both axes, where the window's edge meets the canvas's: a canvas
  // 3000 wide in a window 800 wide ends at -2200.
  Key(VK_END);
  EXPECT_EQ(view->GetScrollX(), -(view->GetCanvasWidth() - client.Width()));
  EXPECT_EQ(view->GetScrollY(), -(view->GetCanvasHeight() - client.Height()));
}

TEST_F(ToolHostTest, DeleteClearsTheClickedItemAndUndoBringsItBack) {
  AddRectangle(slide1, 1 * kInch, 1 * kInch, kInch, kInch, RGB(255, 0, 0));
  qxObject* kept = AddRectangle(slide1, 5 * kInch, 1 * kInch, kInch, kInch, RGB(0, 0, 255));
  // The first rectangle spans 1 to 2 inches each way, so a click at 1.5 inches hits its middle and
  // selects it.
  Click(ClientAt(kInch + kInch / 2, kInch + kInch / 2));
  ASSERT_EQ(Selected().size(), 1u);
  Key(VK_DELETE);
  EXPECT_EQ(TopItems(slide1), std::vector<qxObject*>{kept});
  EXPECT_TRUE(Selected().empty());
  // Undo goes through the view's command routing, as a menu choice would. Afterwards only the
  // number of items is compared, so the test does not depend on getting the same object pointer
  // back.
  ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_UNDO, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(TopItems(slide1).size(), 2u);
}

TEST_F(ToolHostTest, DeleteClearsNothingWhenClearIsNotEnabledOrWithShiftOrCtrl) {
  qxObject* rect = AddRectangle(slide1, 2 * kInch, 2 * kInch, kInch, kInch, RGB(0, 255, 0));
  struct Case {
    const char* name;
    bool locked;
    bool selected;
    UINT modifier;
  };
  // The order of the rows matters. Nothing clears the selection or unlocks the item between
  // rounds, so the row without a selection must come first and the locked one last.
  for (const Case& c : {Case{"nothing selected", false, false, 0}, Case{"with Shift", false, true, VK_SHIFT},
                        Case{"with Ctrl", false, true, VK_CONTROL}, Case{"a locked item", true, true, 0}}) {
    SCOPED_TRACE(c.name);
    if (c.locked) Lock(rect);
    if (c.selected) Select(rect);
    if (c.modifier != 0) KeyDown(c.modifier);
    Key(VK_DELETE);
    if (c.modifier != 0) KeyUp(c.modifier);
    // The item has to survive each row, as the next one uses it again.
    EXPECT_EQ(TopItems(slide1), std::vector<qxObject*>{rect});
  }
}

// A main window that keeps the commands sent to it.
class CommandRecorder : public CFrameWnd {
 public:
  // Command ids in the order they arrived, which lets the test check the sequence as well as the
  // set.
  std::vector<UINT> commands;

 protected:
  // The low word of wParam is the command id. Returning TRUE reports the command as handled, and
  // the base class is not called, so nothing acts on it.
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.push_back(LOWORD(wParam));
    return TRUE;
  }
};

TEST_F(ToolHostTest, PageUpAndPageDownSendTheMainWindowItsSlideNavigation) {
  CommandRecorder main;
  ASSERT_TRUE(main.Create(nullptr, "commands", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
  CWnd* own = app->m_pMainWnd;
  // The navigation commands go to the application's main window, so the recorder takes that place
  // while the keys are sent. The swap comes after the assert on Create, so a failed creation
  // leaves the application's own window set.
  app->m_pMainWnd = &main;
  Key(VK_NEXT);
  Key(VK_PRIOR);
  KeyDown(VK_CONTROL);
  Key(VK_NEXT);
  Key(VK_PRIOR);
  KeyUp(VK_CONTROL);
  // The application gets its own window back before the recorder, a local object, goes away.
  app->m_pMainWnd = own;
  main.DestroyWindow();
  // In each pair Page Down comes before Page Up. Without Ctrl they mean next and previous, with
  // Ctrl last and first.
  EXPECT_EQ(main.commands,
            (std::vector<UINT>{BX_ID_NEXT_SLIDE, BX_ID_PREVIOUS_SLIDE, BX_ID_LAST_SLIDE, BX_ID_FIRST_SLIDE}));
}

TEST_F(ToolHostTest, EscapeDuringAMoveCancelsToStateZero) {
  qxObject* rect = AddRectangle(slide1, 3 * kInch, 2 * kInch, kInch, kInch, RGB(0, 255, 0));
  const auto before = Frame(rect);
  const POINT on = ClientAt(3 * kInch + kInch / 2, 2 * kInch + kInch / 2);
  MoveTo(on);
  Press(on);
  MoveTo(POINT{on.x + 20, on.y + 10});
  // Proves that the move was under way; without it Escape would have nothing to cancel and the
  // frame check would pass for the wrong reason.
  ASSERT_EQ(host->GetState(), bxStateMoving);
  Key(VK_ESCAPE);
  EXPECT_EQ(host->GetState(), bxStateIdle);
  // The button was still down when Escape came. This late release must not complete the cancelled
  // move.
  ReleaseAt(POINT{on.x + 20, on.y + 10});
  EXPECT_EQ(Frame(rect), before);
  // The cancel also has to give back the accelerators, which are off while a press is held.
  EXPECT_EQ(g_qndPreTranslate, TRUE);
}

TEST_F(ToolHostTest, AcceleratorsAreOffWhileAToolHoldsTheMouse) {
  AddRectangle(slide1, 3 * kInch, 2 * kInch, kInch, kInch, RGB(0, 255, 0));
  const POINT on = ClientAt(3 * kInch + kInch / 2, 2 * kInch + kInch / 2);
  ASSERT_EQ(g_qndPreTranslate, TRUE);
  MoveTo(on);
  Press(on);
  // The press saves the switch and turns it off, so keys reach the tool and not the accelerator
  // table while the view has the mouse capture.
  EXPECT_EQ(g_qndPreTranslate, FALSE);
  EXPECT_EQ(::GetCapture(), view->GetSafeHwnd());
  ReleaseAt(on);
  EXPECT_EQ(g_qndPreTranslate, TRUE);
  // Each saved value must be taken back by its release. A depth left above 0 would mean that
  // presses and releases do not pair up.
  EXPECT_EQ(host->GetSavedTranslationDepth(), 0u);
  // A release with nothing saved turns them on again, as at start.
  g_qndPreTranslate = FALSE;
  host->Release();
  EXPECT_EQ(g_qndPreTranslate, TRUE);
}

TEST_F(ToolHostTest, AMovedItemLeavesNoTraceWhereItWas) {
  AddRectangle(slide1, 2 * kInch, 2 * kInch, kInch, kInch, RGB(255, 0, 0));
  const POINT old = ClientAt(2 * kInch + kInch / 2, 2 * kInch + kInch / 2);
  // Paints at once, so that the colour read next is the item's and not that of an update still
  // pending.
  view->UpdateWindow();
  ASSERT_EQ(ColourAt(old), RGB(255, 0, 0));
  // The item is held at its middle, so it ends up covering 5.5 to 6.5 by 4.5 to 5.5 inches, clear
  // of its old place. The old point must therefore show the white page again.
  Drag(old, ClientAt(6 * kInch, 5 * kInch));
  EXPECT_EQ(ColourAt(old), RGB(255, 255, 255));
  EXPECT_EQ(ColourAt(ClientAt(6 * kInch, 5 * kInch)), RGB(255, 0, 0));
}

TEST_F(ToolHostTest, AOnePixelWobbleMovesNothingTwoPixelsMove) {
  qxObject* rect = AddRectangle(slide1, 3 * kInch, 2 * kInch, kInch, kInch, RGB(0, 255, 0));
  ASSERT_EQ(view->SetZoom(1000), 1);
  const POINT on = ClientAt(3 * kInch + kInch / 2, 2 * kInch + kInch / 2);
  const auto before = Frame(rect);
  Drag(on, POINT{on.x + 1, on.y + 1});
  EXPECT_EQ(Frame(rect), before);
  const POINT start = TopLeft(rect);
  // Once the drag counts as a move, the item follows by the full two pixels, not just by the part
  // beyond the tolerance.
  Drag(on, POINT{on.x + 2, on.y});
  EXPECT_EQ(TopLeft(rect).x, start.x + 2);
  EXPECT_EQ(TopLeft(rect).y, start.y);
}

TEST_F(ToolHostTest, ACtrlDragLeavesTheItemInPlace) {
  qxObject* rect = AddRectangle(slide1, 3 * kInch, 2 * kInch, kInch, kInch, RGB(0, 255, 0));
  const auto before = Frame(rect);
  KeyDown(VK_CONTROL);
  // From 3.5, 2.5 to 6, 5 inches: without Ctrl this would carry the item 2.5 inches each way.
  Drag(ClientAt(3 * kInch + kInch / 2, 2 * kInch + kInch / 2), ClientAt(6 * kInch, 5 * kInch));
  KeyUp(VK_CONTROL);
  EXPECT_EQ(Frame(rect), before);
  EXPECT_EQ(host->GetState(), bxStateIdle);
}

TEST_F(ToolHostTest, ShiftClickTogglesAnItem) {
  {
    // The slide must start empty, or the selection counts below would be off. The walk has its own
    // block, so the iterator is gone before items are added.
    bxCIterator walk;
    qxObject* item = nullptr;
    FindFirstObject(slide1, qxWalkTopItems, &walk, &item);
    ASSERT_EQ(item, nullptr);
  }
  qxObject* a = AddRectangle(slide1, 1 * kInch, 1 * kInch, kInch, kInch, RGB(255, 0, 0));
  qxObject* b = AddRectangle(slide1, 4 * kInch, 1 * kInch, kInch, kInch, RGB(0, 0, 255));
  const POINT onA = ClientAt(kInch + kInch / 2, kInch + kInch / 2);
  const POINT onB = ClientAt(4 * kInch + kInch / 2, kInch + kInch / 2);
  Click(onA);
  EXPECT_EQ(Selected(), std::vector<qxObject*>{a});
  KeyDown(VK_SHIFT);
  Click(onB);
  EXPECT_EQ(Selected().size(), 2u);
  // The second click with Shift on an item already selected takes it out again and leaves the
  // other alone.
  Click(onA);
  KeyUp(VK_SHIFT);
  EXPECT_EQ(Selected(), std::vector<qxObject*>{b});
  // A plain click on empty space clears the selection.
  const POINT empty = ClientAt(8 * kInch, 6 * kInch);
  MoveTo(empty);
  // The selection is cleared by the press itself, which also starts a marquee; both are checked
  // before the release.
  Press(empty);
  EXPECT_EQ(host->GetState(), bxStateMarquee);
  EXPECT_TRUE(Selected().empty()) << Selected().size() << " " << (GetKeyState(VK_SHIFT) < 0);
  ReleaseAt(empty);
  EXPECT_TRUE(Selected().empty());
}

TEST_F(ToolHostTest, EscapeTakesTheHandlesOffTheScreenWithTheSelection) {
  qxObject* rect = AddRectangle(slide1, 2 * kInch, 2 * kInch, kInch, kInch, RGB(255, 0, 0));
  const POINT corner = ClientAt(2 * kInch, 2 * kInch);
  // Just outside the item's top-left corner, inside its handle.
  const POINT onHandle{corner.x - 2, corner.y - 2};
  // This point lies outside the red item, so the page shows white here at first and any other
  // colour after the click can only come from the handle.
  ASSERT_EQ(ColourAt(onHandle), RGB(255, 255, 255));
  Click(ClientAt(2 * kInch + kInch / 2, 2 * kInch + kInch / 2));
  ASSERT_EQ(Selected(), std::vector<qxObject*>{rect});
  ASSERT_NE(ColourAt(onHandle), RGB(255, 255, 255)) << "the selected item shows no handle there";
  view->SendMessage(WM_COMMAND, BX_ID_ESCAPE, 0);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(ColourAt(onHandle), RGB(255, 255, 255)) << "the handle stayed on the screen";
}

TEST_F(ToolHostTest, AMarqueeSelectsOnlyWhollyEnclosedItems) {
  qxObject* inside = AddRectangle(slide1, 1 * kInch, 1 * kInch, kInch, kInch, RGB(255, 0, 0));
  AddRectangle(slide1, 2 * kInch + kInch / 2, 1 * kInch, 2 * kInch, kInch, RGB(0, 0, 255));
  // The marquee covers 0.5 to 3 by 0.5 to 2.5 inches. The first item, 1 to 2 each way, is inside;
  // the second reaches from 2.5 to 4.5 across and sticks out, so touching it is not enough.
  Drag(ClientAt(kInch / 2, kInch / 2), ClientAt(3 * kInch, 5 * kInch / 2));
  EXPECT_EQ(Selected(), std::vector<qxObject*>{inside});
  EXPECT_EQ(host->GetState(), bxStateIdle);
}

TEST_F(ToolHostTest, AMarqueeThatScrollsLeavesNoLinesBehind) {
  ASSERT_EQ(view->SetZoom(1000), 1);
  view->UpdateWindow();
  const POINT from = ClientAt(3 * kInch, 2 * kInch);
  const POINT to{from.x + 150, from.y + 100};
  MoveTo(from);
  Press(from);
  MoveTo(to);
  ASSERT_EQ(host->GetState(), bxStateMarquee);
  // Index 0 is the horizontal axis, as in bars below. It gets one line step, which shifts the
  // contents under the open marquee.
  const int codes[2] = {SB_LINEDOWN, -1};
  const int positions[2] = {0, 0};
  CScrollBar* const bars[2] = {view->GetScrollBarCtrl(SB_HORZ), view->GetScrollBarCtrl(SB_VERT)};
  const LONG before = view->GetScrollX();
  view->ScrollAxes(codes, positions, bars);
  ASSERT_LT(view->GetScrollX(), before);
  // Repeats the pointer position after the scroll, so the marquee is drawn again against the
  // shifted contents before it ends.
  MoveTo(to);
  ReleaseAt(to);
  view->UpdateWindow();
  HDC dc = ::GetDC(view->GetSafeHwnd());
  // Counts the pixels that are not white along the two rows where the marquee's top and bottom
  // edges ran. The count starts 200 pixels left of the start point, as the scroll carried the
  // lines left: 351 pixels in each row.
  int dark = 0;
  for (LONG x = from.x - 200; x <= to.x; ++x)
    for (LONG y : {from.y, to.y}) dark += ::GetPixel(dc, x, y) != RGB(255, 255, 255);
  ::ReleaseDC(view->GetSafeHwnd(), dc);
  EXPECT_EQ(dark, 0);
}

TEST_F(ToolHostTest, APictureDroppedOnAnotherPictureLinksToItInsteadOfMoving) {
  qxObject* dragged = AddPicture(slide1, 1 * kInch, 1 * kInch, kInch, kInch);
  qxObject* target = AddPicture(slide1, 5 * kInch, 3 * kInch, 2 * kInch, kInch);
  const auto before = Frame(dragged);
  // Held at its middle and released on the middle of the target, which spans 5 to 7 by 3 to 4
  // inches.
  Drag(ClientAt(kInch + kInch / 2, kInch + kInch / 2), ClientAt(6 * kInch, 3 * kInch + kInch / 2));
  qxObject* linked = nullptr;
  EXPECT_EQ(qxGetLinkedObject(dragged, 256, &linked), qxOK);
  EXPECT_EQ(linked, target);
  // It was fitted onto the target, not moved by the drag.
  const auto after = Frame(dragged);
  const auto onto = Frame(target);
  // The centres are compared, with two units allowed for the halving. A plain move to this point
  // would put the centre there too, so this alone does not show that the picture was fitted.
  EXPECT_NEAR(after[0] + after[2] / 2, onto[0] + onto[2] / 2, 2);
  EXPECT_NEAR(after[1] + after[3] / 2, onto[1] + onto[3] / 2, 2);
  // This tells a fit from a move: the pointer went from 1.5 to 6 inches across, so a moved picture
  // would have its left edge exactly 4.5 inches further on.
  EXPECT_NE(after[0], before[0] + 9 * kInch / 2);
}

TEST_F(ToolHostTest, ADoubleClickOnEmptySpaceSelectsEveryItem) {
  AddRectangle(slide1, 1 * kInch, 1 * kInch, kInch, kInch, RGB(255, 0, 0));
  AddRectangle(slide1, 4 * kInch, 1 * kInch, kInch, kInch, RGB(0, 0, 255));
  DoubleClick(ClientAt(8 * kInch, 6 * kInch));
  EXPECT_EQ(Selected().size(), 2u);
}

TEST_F(ToolHostTest, ThePathModeKeepsOnlyTheFirstOfSeveralSelected) {
  qxObject* a = AddRectangle(slide1, 1 * kInch, 1 * kInch, kInch, kInch, RGB(255, 0, 0));
  qxObject* b = AddRectangle(slide1, 4 * kInch, 1 * kInch, kInch, kInch, RGB(0, 0, 255));
  view->OnToolCommand(BX_ID_TOOL_FIRST + bxToolPath);
  ASSERT_TRUE(host->GetSelectTool()->IsPathMode());
  // Selects through the engine and not by clicks, the second call adding to the first. The assert
  // below then confirms that both are selected, so the drop to one item is the work of Refresh.
  ASSERT_EQ(qxSelect(view->GetPort(), slide1, a, 0), qxOK);
  ASSERT_EQ(qxSelect(view->GetPort(), slide1, b, 1), qxOK);
  qndtest::PumpMessages();
  ASSERT_EQ(Selected().size(), 2u);
  host->GetSelectTool()->Refresh(kNoPoint, kNoPoint);
  qndtest::PumpMessages();
  EXPECT_EQ(Selected().size(), 1u);
}

TEST_F(ToolHostTest, TabAndShiftTabWrapAroundThePage) {
  // Three items are needed: with two, a step forward and a step back would land on the same one.
  // The last item is selected first, so Tab has to wrap to the first and Shift+Tab has to wrap
  // back.
  qxObject* a = AddRectangle(slide1, 1 * kInch, 1 * kInch, kInch, kInch, RGB(255, 0, 0));
  AddRectangle(slide1, 3 * kInch, 1 * kInch, kInch, kInch, RGB(0, 255, 0));
  qxObject* c = AddRectangle(slide1, 5 * kInch, 1 * kInch, kInch, kInch, RGB(0, 0, 255));
  Select(c);
  Key(VK_TAB);
  EXPECT_EQ(Selected(), std::vector<qxObject*>{a});
  KeyDown(VK_SHIFT);
  Key(VK_TAB);
  KeyUp(VK_SHIFT);
  EXPECT_EQ(Selected(), std::vector<qxObject*>{c});
}

TEST_F(ToolHostTest, LockedItemsNeitherMoveNorResize) {
  qxObject* rect = AddRectangle(slide1, 3 * kInch, 2 * kInch, kInch, kInch, RGB(0, 255, 0));
  Lock(rect);
  const auto before = Frame(rect);
  Drag(ClientAt(3 * kInch + kInch / 2, 2 * kInch + kInch / 2), ClientAt(5 * kInch, 4 * kInch));
  EXPECT_EQ(Frame(rect), before);
  // Handles belong to a selected item, so the item is selected before its corner is dragged; the
  // drag before this one tried to move it by its middle.
  Select(rect);
  // The bottom-right handle.
  Drag(ClientAt(4 * kInch, 3 * kInch), ClientAt(5 * kInch, 4 * kInch));
  EXPECT_EQ(Frame(rect), before);
}

TEST_F(ToolHostTest, TheBottomRightHandleResizes) {
  qxObject* rect = AddRectangle(slide1, 3 * kInch, 2 * kInch, kInch, kInch, RGB(0, 255, 0));
  ASSERT_EQ(view->SetZoom(1000), 1);
  Select(rect);
  // The corner goes from 4, 3 to 5, 3.5 inches, so the width grows from 1 to 2 and the height from
  // 1 to 1.5. The left edge must stay exact; the sizes get a small tolerance because the pointer
  // moves in whole pixels.
  Drag(ClientAt(4 * kInch, 3 * kInch), ClientAt(5 * kInch, 7 * kInch / 2));
  const auto after = Frame(rect);
  EXPECT_EQ(after[0], 3 * kInch);
  EXPECT_NEAR(after[2], 2 * kInch, kInch / 50);
  EXPECT_NEAR(after[3], 3 * kInch / 2, kInch / 50);
}

// The number of points of the item's motion path.
LONG PathPoints(qxObject* item) {
  qxPointsAttrs get{};
  get.all = 1;
  EXPECT_EQ(qxGetObjectPoints(item, &get), qxOK);
  // The engine hands out the point buffer and the caller frees it. The count is in the structure
  // itself and stays readable afterwards.
  std::free(get.points);
  return get.count;
}

TEST_F(ToolHostTest, VertexClicksWithCtrlShiftAndNoneDuplicateDeleteAndPick) {
  qxObject* rect = AddRectangle(slide1, 4 * kInch, 3 * kInch, kInch, kInch, RGB(0, 255, 0));
  // A path of three points across the page.
  POINT given[3] = {{10, 10}, {50, 30}, {90, 80}};
  qxPointsAttrs set{};
  // The points are measured in a reference area of 100 by 100, so 50, 30 means halfway across and
  // three tenths down.
  set.referenceRight = set.referenceBottom = 100;
  set.pointsState = qxStateValid;
  set.points = given;
  set.count = 3;
  ASSERT_EQ(qxSetObjectPoints(rect, &set), qxOK);
  Select(rect);
  view->OnToolCommand(BX_ID_TOOL_FIRST + bxToolPath);
  bxCSelectTool* select = host->GetSelectTool();
  ASSERT_TRUE(select->IsPathMode());
  // Handles come relative to the page's corner, so the page's origin is added to get client
  // pixels. They are fetched on each call, because inserting, deleting or dragging a point changes
  // them.
  auto vertex = [&](int index) {
    bxHandleArray handles;
    EXPECT_EQ(select->GetVertexHandles(handles, TRUE), qxOK);
    EXPECT_GT(handles.size(), static_cast<size_t>(index));
    RECT page{};
    view->GetPageRect(&page);
    return handles.size() > static_cast<size_t>(index)
               ? POINT{handles[index].x + page.left, handles[index].y + page.top}
               : POINT{0, 0};
  };
  struct Case {
    UINT key;   // held during the click, 0 for none
    // Used only to name the row in a failure; the effect is judged by the number of points.
    LONG op;    // the tracker's operation
    LONG after; // points afterwards
  };
  // The rows build on one another: the path starts with 3 points, Ctrl makes it 4, Shift brings it
  // back to 3, and a plain click leaves it at 3.
  for (const Case& c : {Case{VK_CONTROL, qxTrackInsertPoint, 4}, Case{VK_SHIFT, qxTrackDeletePoint, 3},
                        Case{0, qxTrackCurrentCurvePoint, 3}}) {
    SCOPED_TRACE(c.op);
    const POINT at = vertex(1);
    // Index 1 is an inner point of the path. The assert makes sure that the click below lands on
    // that point and not on some other handle.
    ASSERT_EQ(select->VertexHandleAt(at), 1);
    if (c.key != 0) KeyDown(c.key);
    MoveTo(at);
    Press(at);
    EXPECT_EQ(host->GetState(), bxStateVertexPressed);
    ReleaseAt(at);
    if (c.key != 0) KeyUp(c.key);
    EXPECT_EQ(PathPoints(rect), c.after);
    EXPECT_EQ(host->GetState(), bxStateIdle);
  }
  // Dragging a point moves it, not the item.
  const auto frame = Frame(rect);
  qxPointsAttrs before{};
  before.all = 1;
  ASSERT_EQ(qxGetObjectPoints(rect, &before), qxOK);
  // Copied out before the buffer is freed, for the comparison after the drag.
  const POINT first = before.points[1];
  std::free(before.points);
  const POINT at = vertex(1);
  Drag(at, POINT{at.x + 20, at.y + 10});
  qxPointsAttrs after{};
  after.all = 1;
  ASSERT_EQ(qxGetObjectPoints(rect, &after), qxOK);
  EXPECT_NE(after.points[1].x, first.x);
  std::free(after.points);
  EXPECT_EQ(Frame(rect), frame);
}

TEST_F(ToolHostTest, CtrlBGivesAPictureItsOwnSize) {
  // A picture of 48 by 48 pixels shown an inch each way.
  qxObject* picture = AddPicture(slide1, 2 * kInch, 2 * kInch, kInch, kInch);
  qxMeasure ownWidth{}, ownHeight{};
  view->GetDefaultMediaSize(picture, &ownWidth, &ownHeight);
  // The expected frame keeps the item's corner and replaces only its size: 48 pixels come to half
  // an inch.
  const std::array<LONG, 4> own{2 * kInch, 2 * kInch, MeasureToFixedInches(ownWidth), MeasureToFixedInches(ownHeight)};
  ASSERT_EQ(own[2], kInch / 2);
  // The item is shown at a full inch, so the command has a real change to make.
  ASSERT_NE(Frame(picture), own);
  Select(picture);
  KeyDown(VK_CONTROL);
  Key('B');
  KeyUp(VK_CONTROL);
  EXPECT_EQ(Frame(picture), own);
}

}  // namespace
}  // namespace qndtest_editor
