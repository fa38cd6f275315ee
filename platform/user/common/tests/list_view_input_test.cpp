// The list view under the mouse and the keyboard: selection by clicks and
// keys, activation, drags, type-ahead and header clicks.
#include "list_view_fixture.h"

namespace listviewtest {
namespace {

using liststest::Button;
using liststest::InjectKey;
using liststest::InjectMouse;

class ListViewInputTest : public ListViewTest {
 protected:
  // A report view of `n` items "item 0"... with one column.
  HWND Report(int n, DWORD style = 0) {
    HWND list = List(LVS_REPORT | style);
    AddColumn(list, 0, "Name", 150);
    AddColumn(list, 1, "Size", 80);
    // Item i carries 100 + i as its data, so a note's param shows which item it was about,
    // whatever its index.
    for (int i = 0; i < n; ++i) Add(list, ("item " + std::to_string(i)).c_str(), 100 + i);
    // The notes of the insertions are dropped; otherwise they would stand before those of the
    // test.
    Forget();
    return list;
  }
  // The key stays down for the whole action, so the clicks or keys inside it are handled with the
  // modifier held. It must come up again or it would colour the next step.
  void WithKey(UINT vk, const std::function<void()>& action) {
    InjectKey(vk, true);
    action();
    InjectKey(vk, false);
    Pump();
  }
  std::vector<Note> Of(UINT code) const {
    std::vector<Note> out;
    for (const Note& n : records_)
      if (n.code == code) out.push_back(n);
    return out;
  }
};

TEST_F(ListViewInputTest, ClicksSelectLikeAFileList) {
  HWND list = Report(6);
  ClickItem(list, 1);
  EXPECT_EQ(GetFocus(), list);
  EXPECT_EQ(WithState(list, LVIS_SELECTED), std::vector<int>{1});
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 1);
  ASSERT_EQ(Of(NM_CLICK).size(), 1u);
  EXPECT_EQ(Of(NM_CLICK)[0].item, 1);
  // 101 is 100 + 1, the data given to item 1 by Report.
  EXPECT_EQ(Of(NM_CLICK)[0].param, 101);

  // Ctrl+click adds item 3 and also makes it the anchor. The Shift+click on 5 then selects 3 to 5
  // and drops item 1, which lies outside the range.
  WithKey(VK_CONTROL, [&] { ClickItem(list, 3); });
  EXPECT_EQ(WithState(list, LVIS_SELECTED), (std::vector<int>{1, 3}));
  WithKey(VK_SHIFT, [&] { ClickItem(list, 5); });
  EXPECT_EQ(WithState(list, LVIS_SELECTED), (std::vector<int>{3, 4, 5}));
  // A second Ctrl+click takes a selected item out and leaves its neighbours selected.
  WithKey(VK_CONTROL, [&] { ClickItem(list, 4); });
  EXPECT_EQ(WithState(list, LVIS_SELECTED), (std::vector<int>{3, 5}));

  // A plain click on one of several selected items leaves it alone.
  ClickItem(list, 5);
  EXPECT_EQ(WithState(list, LVIS_SELECTED), std::vector<int>{5});
  // The empty area below the items clears the selection.
  RECT client;
  GetClientRect(list, &client);
  Forget();
  // Six rows do not reach the bottom of the client area, so 3 pixels above it there is no item.
  // The click is still told, with item -1.
  Click(list, 20, client.bottom - 3);
  EXPECT_EQ(ListView_GetSelectedCount(list), 0u);
  ASSERT_EQ(Of(NM_CLICK).size(), 1u);
  EXPECT_EQ(Of(NM_CLICK)[0].item, -1);
}

TEST_F(ListViewInputTest, SingleSelectionIgnoresRangesAndToggles) {
  HWND list = Report(4, LVS_SINGLESEL);
  ClickItem(list, 0);
  // With several selections allowed this would give 0 to 2; here the clicked item alone is left.
  WithKey(VK_SHIFT, [&] { ClickItem(list, 2); });
  EXPECT_EQ(WithState(list, LVIS_SELECTED), std::vector<int>{2});
  WithKey(VK_CONTROL, [&] { ClickItem(list, 3); });
  // Only the number is fixed here, not which item holds the selection.
  EXPECT_EQ(WithState(list, LVIS_SELECTED).size(), 1u);
}

TEST_F(ListViewInputTest, DoubleClickActivatesAndRightClickAsks) {
  HWND list = Report(3);
  const POINT p = Centre(list, 2);
  // Two plain Clicks at one point, without ClickItem: that one moves the clock on by 1000 before
  // each click, and the pair would no longer count as a double click.
  Click(list, p.x, p.y);
  Click(list, p.x, p.y);
  ASSERT_EQ(Of(NM_DBLCLK).size(), 1u);
  EXPECT_EQ(Of(NM_DBLCLK)[0].item, 2);
  ASSERT_EQ(Of(LVN_ITEMACTIVATE).size(), 1u);
  EXPECT_EQ(Of(LVN_ITEMACTIVATE)[0].item, 2);

  Forget();
  const POINT q = Centre(list, 0);
  POINT screen = q;
  // InjectMouse takes screen coordinates, while Centre answers in the list's own.
  ClientToScreen(list, &screen);
  InjectMouse(screen.x, screen.y, Button::Right, true);
  InjectMouse(screen.x, screen.y, Button::Right, false);
  Pump();
  ASSERT_EQ(Of(NM_RCLICK).size(), 1u);
  EXPECT_EQ(Of(NM_RCLICK)[0].item, 0);
  // The right click selects the item under it as well, so a menu opened by the parent would act on
  // that item.
  EXPECT_EQ(WithState(list, LVIS_SELECTED), std::vector<int>{0});
}

TEST_F(ListViewInputTest, DraggingAnItemStartsADrag) {
  HWND list = Report(3);
  const POINT p = Centre(list, 1);
  // The last argument leaves the button down. The move of 20 pixels each way then passes the drag
  // distance, and the press turns into a drag.
  Click(list, p.x, p.y, false);
  MoveTo(list, p.x + 20, p.y + 20);
  Release(list, p.x + 20, p.y + 20);
  ASSERT_EQ(Of(LVN_BEGINDRAG).size(), 1u);
  EXPECT_EQ(Of(LVN_BEGINDRAG)[0].item, 1);
  // A press that became a drag is not told as a click when the button comes up.
  EXPECT_TRUE(Of(NM_CLICK).empty());
}

TEST_F(ListViewInputTest, DraggingWithTheRightButtonStartsARightDragAndAsksForNoMenu) {
  HWND list = Report(3);
  const POINT p = Centre(list, 2);
  POINT screen = p;
  ClientToScreen(list, &screen);
  // The pointer is brought to the item first, so that the press itself brings no movement.
  InjectMouse(screen.x, screen.y);
  InjectMouse(screen.x, screen.y, Button::Right, true);
  // The press has to be handled on its own here; the check below looks at the state between press
  // and move.
  Pump();
  EXPECT_TRUE(Of(NM_RCLICK).empty()) << "the press waits to see whether it drags";
  InjectMouse(screen.x + 20, screen.y + 20);
  InjectMouse(screen.x + 20, screen.y + 20, Button::Right, false);
  Pump();
  ASSERT_EQ(Of(LVN_BEGINRDRAG).size(), 1u);
  EXPECT_EQ(Of(LVN_BEGINRDRAG)[0].item, 2);
  EXPECT_TRUE(Of(LVN_BEGINDRAG).empty());
  EXPECT_TRUE(Of(NM_RCLICK).empty());
  // The dragged item is selected although no click was told, so the parent can drag the selection.
  EXPECT_EQ(WithState(list, LVIS_SELECTED), std::vector<int>{2});
  // The mouse is let go after the drag; a capture left behind would take the clicks meant for
  // other windows.
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(ListViewInputTest, ArrowsHomeEndAndShiftMoveTheSelection) {
  // Thirty rows are more than one page holds, so End has to scroll and Page Down stops before the
  // last item.
  HWND list = Report(30);
  SetFocus(list);
  ClickItem(list, 0);
  Forget();
  Key(VK_DOWN);
  EXPECT_EQ(WithState(list, LVIS_SELECTED), std::vector<int>{1});
  // The key is told to the parent before the list acts on it, so its note stands ahead of the item
  // changes.
  EXPECT_EQ(Codes().front(), LVN_KEYDOWN);
  // Item 1 is the anchor from the plain arrow before, so two steps down give 1 to 3.
  WithKey(VK_SHIFT, [&] { Key(VK_DOWN); Key(VK_DOWN); });
  EXPECT_EQ(WithState(list, LVIS_SELECTED), (std::vector<int>{1, 2, 3}));
  WithKey(VK_CONTROL, [&] { Key(VK_DOWN); });  // the focus moves alone
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 4);
  EXPECT_EQ(WithState(list, LVIS_SELECTED).size(), 3u);
  // Ctrl+Space toggles the focused item 4, which the step before reached without selecting it.
  WithKey(VK_CONTROL, [&] { Key(VK_SPACE); });
  EXPECT_EQ(WithState(list, LVIS_SELECTED), (std::vector<int>{1, 2, 3, 4}));
  Key(VK_END);
  EXPECT_EQ(WithState(list, LVIS_SELECTED), std::vector<int>{29});
  // The last item sits on the bottom row: with a page of 10, for instance, the top index would be
  // 20.
  EXPECT_EQ(ListView_GetTopIndex(list), 30 - ListView_GetCountPerPage(list));
  Key(VK_HOME);
  EXPECT_EQ(WithState(list, LVIS_SELECTED), std::vector<int>{0});
  EXPECT_EQ(ListView_GetTopIndex(list), 0);
  // From item 0 at the top, Page Down goes to the last row of the same page and not a full page
  // further, hence the count less one.
  Key(VK_NEXT);
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), ListView_GetCountPerPage(list) - 1);
  Key(VK_UP);
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), ListView_GetCountPerPage(list) - 2);
}

TEST_F(ListViewInputTest, ListViewArrowsCrossColumns) {
  // At this height 20 items do not fit in one column, so there is a second one to cross into.
  HWND list = List(LVS_LIST, 300, 100);
  for (int i = 0; i < 20; ++i) Add(list, ("n" + std::to_string(i)).c_str());
  SetFocus(list);
  ClickItem(list, 0);
  // The item to the right of item 0 is the first of the second column, so its index equals the
  // number of rows in a column.
  const int right = ListView_GetNextItem(list, 0, LVNI_TORIGHT);
  ASSERT_GT(right, 0);
  Key(VK_RIGHT);
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), right);
  // Up from the top of the second column goes to the bottom of the first: the order of the items
  // counts, not their place on screen.
  Key(VK_UP);
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), right - 1);
}

TEST_F(ListViewInputTest, EnterActivatesTheFocusedItem) {
  HWND list = Report(3);
  SetFocus(list);
  ClickItem(list, 2);
  Forget();
  Key(VK_RETURN);
  // NM_RETURN is outside the codes that the fixture's hook keeps, so it is looked up in notes_ and
  // not through Of.
  EXPECT_EQ(std::count(notes_.begin(), notes_.end(), NM_RETURN), 1);
  ASSERT_EQ(Of(LVN_ITEMACTIVATE).size(), 1u);
  EXPECT_EQ(Of(LVN_ITEMACTIVATE)[0].item, 2);
}

TEST_F(ListViewInputTest, TypingFindsItemsByTheirFirstLetters) {
  HWND list = List(LVS_REPORT);
  AddColumn(list, 0, "Name", 150);
  for (const char* text : {"apple", "banana", "blueberry", "cherry", "bean"}) Add(list, text);
  SetFocus(list);
  // No item has the focus yet, so the search starts at the top and finds "banana". The L that
  // follows at once extends the prefix to "bl" and leads to "blueberry".
  Key('B');
  EXPECT_EQ(WithState(list, LVIS_SELECTED), std::vector<int>{1});
  Key('L');
  EXPECT_EQ(WithState(list, LVIS_SELECTED), std::vector<int>{2});
  // The pause ends the typed prefix. The next B is a new search that starts after item 2, passes
  // "cherry" and finds "bean".
  clock_->advance(2000);
  Key('B');  // a fresh search looks past the focus
  EXPECT_EQ(WithState(list, LVIS_SELECTED), std::vector<int>{4});
}

TEST_F(ListViewInputTest, FocusIsToldAndTheDialogLetsArrowsThrough) {
  HWND list = Report(2);
  // A second window is needed to take the focus away from the list.
  HWND other = Make("BUTTON", 0, 300, 250, 40, 20, 9);
  SetFocus(list);
  SetFocus(other);
  EXPECT_NE(std::find(notes_.begin(), notes_.end(), NM_SETFOCUS), notes_.end());
  EXPECT_NE(std::find(notes_.begin(), notes_.end(), NM_KILLFOCUS), notes_.end());
  const LRESULT code = SendMessageA(list, WM_GETDLGCODE, 0, 0);
  EXPECT_TRUE(code & DLGC_WANTARROWS);
  EXPECT_TRUE(code & DLGC_WANTCHARS);
}

TEST_F(ListViewInputTest, HeaderClicksBecomeColumnClicks) {
  HWND list = Report(2);
  const HWND header = ListView_GetHeader(list);
  RECT item{};
  SendMessageA(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
  // Column 1 runs from 150 to 230 in the header, so the click lands at 190, well away from the
  // dividers.
  Click(header, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
  ASSERT_EQ(Of(LVN_COLUMNCLICK).size(), 1u);
  // A column click belongs to no item; the column's number comes in the subitem.
  EXPECT_EQ(Of(LVN_COLUMNCLICK)[0].item, -1);
  EXPECT_EQ(Of(LVN_COLUMNCLICK)[0].sub, 1);
  // The parent also hears the header itself.
  EXPECT_NE(std::find(notes_.begin(), notes_.end(), HDN_ITEMCLICKA), notes_.end());

  // Without sort headers the titles are not buttons.
  DestroyWindow(list);
  HWND plain = Report(1, LVS_NOSORTHEADER);
  Forget();
  const HWND plain_header = ListView_GetHeader(plain);
  SendMessageA(plain_header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  Click(plain_header, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
  EXPECT_TRUE(Of(LVN_COLUMNCLICK).empty());
}

TEST_F(ListViewInputTest, DraggingAHeaderDividerResizesTheColumn) {
  HWND list = Report(2);
  const HWND header = ListView_GetHeader(list);
  // 150 is the width of the first column and so the place of its divider. Dragging from there to
  // 190 adds 40 pixels.
  Click(header, 150, 5, false);
  MoveTo(header, 190, 5);
  Release(header, 190, 5);
  EXPECT_EQ(ListView_GetColumnWidth(list, 0), 190);
  RECT sub{};
  ListView_GetSubItemRect(list, 0, 1, LVIR_BOUNDS, &sub);
  // The cells below follow the header: the second column now starts where the first one ends.
  EXPECT_EQ(sub.left, 190);
}

TEST_F(ListViewInputTest, LabelEditEndsWithTheParentsAnswer) {
  HWND list = Report(3, LVS_EDITLABELS);
  // In the first two rows Enter offers "x" and the parent's answer decides: TRUE keeps it, FALSE
  // leaves "item 1". Escape offers no text, so even a TRUE answer changes nothing.
  struct Case {
    UINT key;
    LRESULT answer;
    const char* expected_text;
    const char* told;
  } cases[] = {
      {VK_RETURN, TRUE, "x", "x"},
      {VK_RETURN, FALSE, "item 1", "x"},
      {VK_ESCAPE, TRUE, "item 1", "<cancelled>"},
  };
  for (const Case& c : cases) {
    // The first case leaves "x" in the item, so each round sets the text back.
    ListView_SetItemText(list, 1, 0, "item 1");
    edited_.clear();
    Answer(LVN_ENDLABELEDITA, c.answer);
    const HWND edit = ListView_EditLabel(list, 1);
    ASSERT_TRUE(IsWindow(edit));
    EXPECT_EQ(ListView_GetEditControl(list), edit);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Text(edit), "item 1");
    SendMessageA(edit, WM_CHAR, 'x', 0);  // replaces the selected text
    // The edit has the focus, so the key goes to it and not to the list.
    Key(c.key);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(TextOf(list, 1), c.expected_text);
    EXPECT_EQ(edited_, std::vector<std::string>{c.told});
  }
  // The parent may refuse to start, and a plain list never edits.
  Answer(LVN_BEGINLABELEDITA, TRUE);
  EXPECT_EQ(ListView_EditLabel(list, 0), 0u);
  HWND plain = Report(1);
  // With the refusal gone, it is the lack of LVS_EDITLABELS alone that stops the edit.
  answers_.clear();
  EXPECT_EQ(ListView_EditLabel(plain, 0), 0u);
}

}  // namespace
}  // namespace listviewtest
