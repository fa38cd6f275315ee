// The list view by its messages: insertion and sorting, item data and
// texts, search, states with the parent's veto, deletion, owner-supplied
// texts, columns and geometry.
#include "list_view_fixture.h"

#include <algorithm>

namespace listviewtest {
namespace {

TEST_F(ListViewTest, InsertionFollowsTheSortStyle) {
  // The sort ignores case, so "Apple" and "apple" are equal and keep the order they were inserted
  // in. That holds for the descending list too: there "Apple" still comes before "apple", so
  // descending is not simply the ascending list reversed.
  struct Case {
    DWORD style;
    std::vector<std::string> expected;
  } cases[] = {
      {0, {"pear", "Apple", "fig", "apple"}},
      {LVS_SORTASCENDING, {"Apple", "apple", "fig", "pear"}},
      {LVS_SORTDESCENDING, {"pear", "fig", "Apple", "apple"}},
  };
  for (const Case& c : cases) {
    HWND list = List(LVS_REPORT | c.style);
    for (const char* text : {"pear", "Apple", "fig", "apple"}) Add(list, text);
    EXPECT_EQ(Texts(list), c.expected) << "style " << c.style;
    // Each style gets a fresh list; the old one goes first, as they share place and id.
    DestroyWindow(list);
  }
}

TEST_F(ListViewTest, InsertAnswersTheIndexAndTellsTheParent) {
  HWND list = List(LVS_REPORT | LVS_SORTASCENDING);
  Add(list, "b", 20);
  EXPECT_EQ(Add(list, "a", 10, 7), 0);  // sorted place wins over the index asked for
  // One note for each of the two insertions; the second carries the index 0 where the item ended
  // up, not the 7 that was asked for.
  ASSERT_EQ(records_.size(), 2u);
  EXPECT_EQ(records_[1].code, LVN_INSERTITEM);
  EXPECT_EQ(records_[1].item, 0);
  EXPECT_EQ(records_[1].param, 10);
  LVITEMA bad{};
  bad.mask = LVIF_TEXT;
  // A negative index is refused, and so is a null item; the count below shows that neither left
  // anything behind.
  bad.iItem = -1;
  EXPECT_EQ(ListView_InsertItem(list, &bad), -1);
  EXPECT_EQ(ListView_InsertItem(list, nullptr), -1);
  EXPECT_EQ(ListView_GetItemCount(list), 2);
}

TEST_F(ListViewTest, ItemsKeepDataImagesSubitemsAndIndent) {
  HWND list = List(LVS_REPORT);
  AddColumn(list, 0, "Name", 100);
  AddColumn(list, 1, "Size", 60);
  Add(list, "one", 111);
  // The zeroed index and subitem make this a change of item 0 itself.
  LVITEMA change{};
  change.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_INDENT;
  change.iImage = 4;
  change.lParam = 222;
  change.iIndent = 2;
  EXPECT_TRUE(ListView_SetItem(list, &change));
  EXPECT_TRUE(ListView_SetItemText(list, 0, 1, "12 KB"));
  LVITEMA out{};
  out.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_INDENT;
  EXPECT_TRUE(ListView_GetItem(list, &out));
  EXPECT_EQ(out.iImage, 4);
  EXPECT_EQ(out.lParam, 222);
  EXPECT_EQ(out.iIndent, 2);
  EXPECT_EQ(TextOf(list, 0, 1), "12 KB");
  // A subitem that was never set, even one without a column, reads as an empty text.
  EXPECT_EQ(TextOf(list, 0, 5), "");
  // The text is cut to the buffer; the answer is what was copied.
  char small[3] = {};
  EXPECT_EQ(ListView_GetItemText(list, 0, 1, small, sizeof small), 2);
  EXPECT_STREQ(small, "12");
  // There is only item 0, so reading item 9 must fail and not answer with old data.
  out.iItem = 9;
  EXPECT_FALSE(ListView_GetItem(list, &out));
  // Changes of the main item are told like state changes.
  const auto changed = std::find_if(records_.begin(), records_.end(), [](const Note& n) { return n.code == LVN_ITEMCHANGED; });
  ASSERT_NE(changed, records_.end());
  // The indent was changed in the same call but is not named in the note; only the image and the
  // data are.
  EXPECT_EQ(changed->changed, static_cast<UINT>(LVIF_IMAGE | LVIF_PARAM));
}

TEST_F(ListViewTest, FindItemSearchesFromAfterTheStartAndWraps) {
  HWND list = List(LVS_LIST);
  // The data is the length of the text: 5, 4, 6 and 5. The searches by LVFI_PARAM below look for
  // these numbers.
  for (const char* text : {"Alpha", "beta", "Alpine", "gamma"}) Add(list, text, static_cast<LPARAM>(lstrlenA(text)));
  // The search starts after the given index, so -1 takes in the whole list and -2 is refused.
  // "alp" from 0 finds "Alpine" at 2, from 2 finds nothing, and with LVFI_WRAP comes round to 0.
  // The wrapped search ends with the start item itself: "gamma" from 3 finds 3. Case is ignored,
  // and without LVFI_PARTIAL the whole text must match, so "Alp" finds nothing.
  struct Case {
    UINT flags;
    const char* text;
    LPARAM param;
    int start, expected;
  } cases[] = {
      {LVFI_STRING, "BETA", 0, -1, 1},
      {LVFI_STRING, "Alp", 0, -1, -1},
      {LVFI_PARTIAL | LVFI_STRING, "alp", 0, -1, 0},
      {LVFI_PARTIAL | LVFI_STRING, "alp", 0, 0, 2},
      {LVFI_PARTIAL | LVFI_STRING, "alp", 0, 2, -1},
      {LVFI_PARTIAL | LVFI_STRING | LVFI_WRAP, "alp", 0, 2, 0},
      {LVFI_STRING | LVFI_WRAP, "gamma", 0, 3, 3},
      {LVFI_PARAM, nullptr, 6, -1, 2},
      {LVFI_PARAM | LVFI_WRAP, nullptr, 5, 3, 0},
      {LVFI_STRING, "beta", 0, -2, -1},
      {LVFI_STRING, nullptr, 0, -1, -1},
  };
  for (const Case& c : cases) {
    LVFINDINFOA info{};
    info.flags = c.flags;
    info.psz = c.text;
    info.lParam = c.param;
    EXPECT_EQ(ListView_FindItem(list, c.start, &info), c.expected)
        << "flags " << c.flags << " text " << (c.text ? c.text : "-") << " start " << c.start;
  }
}

TEST_F(ListViewTest, StateChangesAreAskedAndTold) {
  HWND list = List(LVS_REPORT);
  // The first letter serves as the item's data, so the notes can be told apart by it.
  for (const char* text : {"a", "b", "c"}) Add(list, text, text[0]);
  Forget();
  ListView_SetItemState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // The parent is asked first and told afterwards. Both bits change in one step, so there is one
  // pair of notes and not one for each bit.
  ASSERT_EQ(Codes(), (std::vector<UINT>{LVN_ITEMCHANGING, LVN_ITEMCHANGED}));
  EXPECT_EQ(records_[1].item, 1);
  EXPECT_EQ(records_[1].param, 'b');
  EXPECT_EQ(records_[1].changed, static_cast<UINT>(LVIF_STATE));
  // The old and new states differ in exactly the bits that changed, both of them here.
  EXPECT_EQ(records_[1].old_state, 0u);
  EXPECT_EQ(records_[1].new_state, static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
  // The same state again changes nothing and says nothing.
  Forget();
  ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_TRUE(Codes().empty());
  // Focus moves: the old holder loses it.
  ListView_SetItemState(list, 2, LVIS_FOCUSED, LVIS_FOCUSED);
  EXPECT_EQ(WithState(list, LVIS_FOCUSED), std::vector<int>{2});
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 2);
  // Every item at once.
  ListView_SetItemState(list, -1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(ListView_GetSelectedCount(list), 3u);
  // The search begins after the given item, so from 0 the next selected one is 1.
  EXPECT_EQ(ListView_GetNextItem(list, 0, LVNI_SELECTED), 1);
  EXPECT_FALSE(ListView_SetItemState(list, -1, LVIS_FOCUSED, LVIS_FOCUSED));
  // A state of 0 under the selected mask clears that bit alone; the focus is not touched.
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
  EXPECT_EQ(ListView_GetSelectedCount(list), 0u);
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), -1);
}

TEST_F(ListViewTest, ParentRefusesAChangeWithItsAnswer) {
  HWND list = List(LVS_REPORT);
  Add(list, "a");
  Forget();
  // A nonzero answer to LVN_ITEMCHANGING refuses the change. The setter then fails and no
  // LVN_ITEMCHANGED follows.
  Answer(LVN_ITEMCHANGING, 1);
  EXPECT_FALSE(ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_EQ(ListView_GetItemState(list, 0, LVIS_SELECTED), 0u);
  EXPECT_EQ(Codes(), std::vector<UINT>{LVN_ITEMCHANGING});
  LVITEMA change{};
  change.mask = LVIF_PARAM;
  change.lParam = 5;
  // The veto covers changes of an item's data as well as of its state.
  EXPECT_FALSE(ListView_SetItem(list, &change));
  change.lParam = 0;
  ListView_GetItem(list, &change);
  EXPECT_EQ(change.lParam, 0);
}

TEST_F(ListViewTest, SingleSelectionKeepsOneItemSelected) {
  HWND list = List(LVS_REPORT | LVS_SINGLESEL);
  for (const char* text : {"a", "b", "c"}) Add(list, text);
  ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
  // Selecting item 2 takes the selection from item 0, without the caller clearing it first.
  ListView_SetItemState(list, 2, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(WithState(list, LVIS_SELECTED), std::vector<int>{2});
}

TEST_F(ListViewTest, DeleteAllAnswerSparesThePerItemNotes) {
  // The answer to LVN_DELETEALLITEMS decides whether the items are told one by one: 1 spares the
  // notes, 0 asks for them. The items are deleted either way.
  for (LRESULT answer : {0, 1}) {
    HWND list = List(LVS_REPORT);
    for (const char* text : {"a", "b", "c"}) Add(list, text, text[0]);
    Forget();
    Answer(LVN_DELETEALLITEMS, answer);
    EXPECT_TRUE(ListView_DeleteAllItems(list));
    EXPECT_EQ(ListView_GetItemCount(list), 0);
    if (answer) {
      EXPECT_EQ(Codes(), std::vector<UINT>{LVN_DELETEALLITEMS});
    } else {
      ASSERT_EQ(Codes(), (std::vector<UINT>{LVN_DELETEALLITEMS, LVN_DELETEITEM, LVN_DELETEITEM, LVN_DELETEITEM}));
      // The first note is about the whole list and so names no item. The others come from the last
      // item to the first: 'c' is told first and 'a' at the end.
      EXPECT_EQ(records_[0].item, -1);
      EXPECT_EQ(records_[1].param, 'c');
      EXPECT_EQ(records_[3].param, 'a');
    }
    // The prepared answer would otherwise still hold while this list is destroyed and the next one
    // is filled.
    answers_.clear();
    DestroyWindow(list);
  }
}

TEST_F(ListViewTest, DeleteItemTellsFirstAndMovesTheFocus) {
  HWND list = List(LVS_REPORT);
  for (const char* text : {"a", "b", "c"}) Add(list, text, text[0]);
  // The focus is put on the item about to go, so that the list has to find it a new holder.
  ListView_SetItemState(list, 1, LVIS_FOCUSED, LVIS_FOCUSED);
  Forget();
  EXPECT_TRUE(ListView_DeleteItem(list, 1));
  ASSERT_EQ(Codes(), std::vector<UINT>{LVN_DELETEITEM});
  // The data is still in the note, so an owner that keeps a pointer there can free it at this
  // moment.
  EXPECT_EQ(records_[0].param, 'b');
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "c"}));
  // Item "c" moved from 2 to 1, into the place of the deleted item, and took over the focus.
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 1);
  EXPECT_FALSE(ListView_DeleteItem(list, 5));
}

TEST_F(ListViewTest, ParentMayDeleteAnItemWhileItIsInserted) {
  // A folder filter drops some items as soon as they arrive.
  HWND list = List(LVS_REPORT);
  // The reaction runs inside the insertion, so the item vanishes before ListView_InsertItem
  // returns. Deleting it sends a note of its own through the same hook; the check of the code
  // keeps that one from deleting again.
  react_ = [list](const NMLISTVIEW& note) {
    if (note.hdr.code == LVN_INSERTITEM && note.lParam == 1) ListView_DeleteItem(list, note.iItem);
  };
  Add(list, "file", 0);
  // The item to drop comes between two others, so a wrong index after the nested delete would show
  // in the texts.
  Add(list, "folder", 1);
  Add(list, "other", 0);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"file", "other"}));
}

TEST_F(ListViewTest, DestroyingTheWindowDeletesEveryItem) {
  HWND list = List(LVS_REPORT);
  for (const char* text : {"a", "b"}) Add(list, text);
  Forget();
  DestroyWindow(list);
  // Destroying the window goes the same way as deleting all items: first the question, then one
  // note for each item. An owner can rely on these notes to free what its items point to.
  EXPECT_EQ(Codes(), (std::vector<UINT>{LVN_DELETEALLITEMS, LVN_DELETEITEM, LVN_DELETEITEM}));
}

TEST_F(ListViewTest, CallbackTextsComeFromTheOwner) {
  HWND list = List(LVS_REPORT);
  AddColumn(list, 0, "Name", 100);
  AddColumn(list, 1, "Kind", 100);
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
  // The marker stands in for a text: the list stores none and asks the parent with
  // LVN_GETDISPINFOA when the text is needed. I_IMAGECALLBACK does the same for the image.
  item.pszText = LPSTR_TEXTCALLBACKA;
  item.iImage = I_IMAGECALLBACK;
  item.lParam = 42;
  ListView_InsertItem(list, &item);
  ListView_SetItemText(list, 0, 1, LPSTR_TEXTCALLBACKA);
  // Static, because the list gets a pointer to this text and reads it after the callback has
  // returned.
  static const char kKind[] = "Folder";
  int asked = 0;
  dispinfo_ = [&](NMLVDISPINFOA* info) {
    ++asked;
    // The item's data comes along with each request, so the owner can find its own object without
    // looking at the index.
    EXPECT_EQ(info->item.lParam, 42);
    // The mask says what is being asked for; the owner fills in just that.
    if (info->item.mask & LVIF_IMAGE) info->item.iImage = 3;
    if (!(info->item.mask & LVIF_TEXT)) return;
    if (info->item.iSubItem == 0) {
      // The text may be copied into the buffer that the list provides, up to cchTextMax
      // characters, or the pointer may be replaced as in the other branch.
      lstrcpynA(info->item.pszText, "item42", info->item.cchTextMax);
      info->item.mask |= LVIF_DI_SETITEM;  // keep it
    } else {
      info->item.pszText = const_cast<LPSTR>(kKind);  // the owner's own text
    }
  };
  EXPECT_EQ(TextOf(list, 0), "item42");
  EXPECT_EQ(TextOf(list, 0), "item42");
  // Two reads led to one request: LVIF_DI_SETITEM made the list store "item42", so the second read
  // had no need of the owner.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(TextOf(list, 0, 1), "Folder");
  LVITEMA out{};
  out.mask = LVIF_IMAGE;
  ListView_GetItem(list, &out);
  // The image is asked for separately and comes from the callback, not from the stored marker.
  EXPECT_EQ(out.iImage, 3);
}

// A positive result puts b before a. With sign 1, a = 1 and b = 4 give 3, so 4 comes first; a sign
// of -1 would turn the order round.
int CALLBACK ByParamDescending(LPARAM a, LPARAM b, LPARAM sign) { return static_cast<int>((b - a) * sign); }

TEST_F(ListViewTest, SortItemsOrdersByTheCallersCompare) {
  HWND list = List(LVS_REPORT);
  for (int i = 1; i <= 4; ++i) Add(list, std::to_string(i).c_str(), i);
  ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);  // "1"
  // The compare gets the items' data and not their indexes, and the last argument is handed to it
  // unchanged as the sign.
  EXPECT_TRUE(ListView_SortItems(list, ByParamDescending, 1));
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"4", "3", "2", "1"}));
  EXPECT_EQ(WithState(list, LVIS_SELECTED), std::vector<int>{3});  // the state went with the item
  // Without a compare function the sort is refused.
  EXPECT_FALSE(ListView_SortItems(list, nullptr, 0));
}

TEST_F(ListViewTest, ColumnsLiveInTheHeader) {
  HWND list = List(LVS_REPORT);
  AddColumn(list, 0, "Name", 120);
  AddColumn(list, 1, "Size", 50, LVCFMT_RIGHT);
  // An index past the last column appends, so "Type" becomes column 2 and the header counts three.
  AddColumn(list, 9, "Type", 70);
  const HWND header = ListView_GetHeader(list);
  ASSERT_TRUE(IsWindow(header));
  EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 3);
  char text[16] = {};
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
  column.pszText = text;
  // The caller provides the text buffer and must give its size; the list copies the title into it.
  column.cchTextMax = sizeof text;
  ASSERT_TRUE(ListView_GetColumn(list, 1, &column));
  EXPECT_STREQ(text, "Size");
  EXPECT_EQ(column.cx, 50);
  EXPECT_EQ(column.fmt, LVCFMT_RIGHT);
  // A column inserted without a subitem of its own gets its index as the subitem.
  EXPECT_EQ(column.iSubItem, 1);
  EXPECT_FALSE(ListView_GetColumn(list, 3, &column));

  Add(list, "a.txt");
  ListView_SetItemText(list, 0, 1, "1 KB");
  ListView_SetItemText(list, 0, 2, "Text");
  // Deleting a column also removes its texts from each item. "1 KB" goes with column 1, and "Text"
  // moves from subitem 2 to 1.
  EXPECT_TRUE(ListView_DeleteColumn(list, 1));
  EXPECT_EQ(TextOf(list, 0, 1), "Text");  // later subitems moved down
  EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 2);

  Add(list, "a much longer file name.txt");
  EXPECT_TRUE(ListView_SetColumnWidth(list, 0, LVSCW_AUTOSIZE));
  // At least the width of the longest text; the margin added to it is left open.
  EXPECT_GE(ListView_GetColumnWidth(list, 0), ListView_GetStringWidth(list, "a much longer file name.txt"));
  // The last column filled with the header's width reaches the right edge.
  EXPECT_TRUE(ListView_SetColumnWidth(list, 1, LVSCW_AUTOSIZE_USEHEADER));
  RECT client;
  GetClientRect(list, &client);
  EXPECT_EQ(ListView_GetColumnWidth(list, 0) + ListView_GetColumnWidth(list, 1), client.right);
  HDITEMA item{};
  item.mask = HDI_WIDTH;
  // The header and the list must agree on the width, since the header draws the title and the list
  // the cells.
  SendMessageA(header, HDM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(item.cxy, ListView_GetColumnWidth(list, 1));
}

TEST_F(ListViewTest, ReportRectanglesAndHitTestsAgree) {
  HWND list = List(LVS_REPORT);
  AddColumn(list, 0, "Name", 100);
  AddColumn(list, 1, "Size", 80);
  // More rows than fit on one page, so that the scrolling below has somewhere to go.
  for (int i = 0; i < 30; ++i) Add(list, ("item " + std::to_string(i)).c_str());
  RECT header;
  GetWindowRect(ListView_GetHeader(list), &header);
  RECT first{}, second{};
  ASSERT_TRUE(ListView_GetItemRect(list, 0, &first, LVIR_BOUNDS));
  ListView_GetItemRect(list, 1, &second, LVIR_BOUNDS);
  // The header lies over the top of the client area, so the first row starts at the header's
  // height and not at 0.
  EXPECT_EQ(first.top, header.bottom - header.top);
  // The bounds span both columns: 100 + 80.
  EXPECT_EQ(first.right - first.left, 180);
  EXPECT_EQ(second.top, first.bottom);
  RECT sub{};
  ASSERT_TRUE(ListView_GetSubItemRect(list, 1, 1, LVIR_BOUNDS, &sub));
  EXPECT_EQ(sub.left, 100);
  EXPECT_EQ(sub.top, second.top);
  LVHITTESTINFO hit{};
  // The point is inside the first column, over the label and 2 pixels into the second row.
  hit.pt = POINT{10 + 20, second.top + 2};
  EXPECT_EQ(ListView_SubItemHitTest(list, &hit), 1);
  EXPECT_EQ(hit.flags & LVHT_ONITEMLABEL, static_cast<UINT>(LVHT_ONITEMLABEL));
  hit.pt = POINT{130, second.top + 2};  // a subitem is not the item without full-row select
  EXPECT_EQ(ListView_SubItemHitTest(list, &hit), -1);
  // The answer is -1, yet the column under the point is still filled in.
  EXPECT_EQ(hit.iSubItem, 1);
  // The same point is tested again; with full-row select a hit in any column counts as the item.
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
  EXPECT_EQ(ListView_SubItemHitTest(list, &hit), 1);
  // A negative y lies above the client area, so there is no item and the flags say where the point
  // went.
  hit.pt = POINT{10, -5};
  EXPECT_EQ(ListView_HitTest(list, &hit), -1);
  EXPECT_EQ(hit.flags, static_cast<UINT>(LVHT_ABOVE));

  // Scrolling down by whole rows.
  const int page = ListView_GetCountPerPage(list);
  EXPECT_GT(page, 3);
  EXPECT_EQ(ListView_GetTopIndex(list), 0);
  // FALSE asks for the whole item to be visible, so item 29 becomes the bottom row and the top
  // index is 30 less one page.
  EXPECT_TRUE(ListView_EnsureVisible(list, 29, FALSE));
  EXPECT_EQ(ListView_GetTopIndex(list), 30 - page);
  RECT last{};
  ListView_GetItemRect(list, 29, &last, LVIR_BOUNDS);
  RECT client;
  GetClientRect(list, &client);
  EXPECT_LE(last.bottom, client.bottom);
  // Far more than there is to scroll; the list stops at the first row.
  ListView_Scroll(list, 0, -1000);
  EXPECT_EQ(ListView_GetTopIndex(list), 0);
}

TEST_F(ListViewTest, ListViewRunsItemsDownColumns) {
  // At 100 pixels high the 20 items need more than one column.
  HWND list = List(LVS_LIST, 300, 100);
  for (int i = 0; i < 20; ++i) Add(list, ("n" + std::to_string(i)).c_str());
  RECT r0{}, r1{};
  ListView_GetItemRect(list, 0, &r0, LVIR_BOUNDS);
  ListView_GetItemRect(list, 1, &r1, LVIR_BOUNDS);
  EXPECT_EQ(r1.left, r0.left);
  EXPECT_EQ(r1.top, r0.bottom);
  // The first item of the second column sits right of the first.
  int rows = 1;
  while (ListView_GetNextItem(list, rows - 1, LVNI_BELOW) == rows) ++rows;
  // The count above ends with the number of rows in a column: it grows while the item below the
  // last one counted is the next in order. That number is then also the index of the item at the
  // top of the second column.
  RECT next{};
  ListView_GetItemRect(list, rows, &next, LVIR_BOUNDS);
  EXPECT_EQ(next.top, r0.top);
  EXPECT_GT(next.left, r0.left);
  // Right and left jump by a whole column and keep the row, so they lead from 0 to that item and
  // back.
  EXPECT_EQ(ListView_GetNextItem(list, 0, LVNI_TORIGHT), rows);
  EXPECT_EQ(ListView_GetNextItem(list, rows, LVNI_TOLEFT), 0);
  // Nothing lies above the top row, and the search does not wrap.
  EXPECT_EQ(ListView_GetNextItem(list, 0, LVNI_ABOVE), -1);
  // In this view the width of column 0 is the distance between neighbouring columns of items.
  EXPECT_EQ(ListView_GetColumnWidth(list, 0), next.left - r0.left);
  POINT origin{};
  EXPECT_FALSE(ListView_GetOrigin(list, &origin));  // only the icon views have one
}

TEST_F(ListViewTest, IconViewsPlaceItemsOnAGridOrWhereTold) {
  HWND list = List(LVS_ICON, 300, 200);
  for (int i = 0; i < 6; ++i) Add(list, ("icon " + std::to_string(i)).c_str());
  POINT p0{}, p1{};
  ListView_GetItemPosition(list, 0, &p0);
  ListView_GetItemPosition(list, 1, &p1);
  // The icon view fills rows from left to right: items 0 and 1 share a line, unlike in the list
  // view above.
  EXPECT_EQ(p1.y, p0.y);
  EXPECT_GT(p1.x, p0.x);
  EXPECT_EQ(ListView_GetNextItem(list, 0, LVNI_TORIGHT), 1);
  // A position given by the caller is kept as it is and not moved to the grid.
  EXPECT_TRUE(ListView_SetItemPosition(list, 5, 200, 150));
  POINT moved{};
  ListView_GetItemPosition(list, 5, &moved);
  EXPECT_EQ(moved.x, 200);
  EXPECT_EQ(moved.y, 150);
  LVHITTESTINFO hit{};
  RECT icon{};
  ListView_GetItemRect(list, 5, &icon, LVIR_ICON);
  // One pixel below the icon's top edge, to show that hit tests follow the item to its new place.
  hit.pt = POINT{(icon.left + icon.right) / 2, icon.top + 1};
  EXPECT_EQ(ListView_HitTest(list, &hit), 5);
  EXPECT_TRUE(ListView_Arrange(list, LVA_DEFAULT));
  ListView_GetItemPosition(list, 5, &moved);
  // Arranging puts the item back on the grid, so the position set by hand is gone.
  EXPECT_NE(moved.x, 200);
  RECT view{};
  EXPECT_TRUE(ListView_GetViewRect(list, &view));
  EXPECT_FALSE(IsRectEmpty(&view));
}

TEST_F(ListViewTest, CheckBoxesAreStateImages) {
  HWND list = List(LVS_REPORT);
  AddColumn(list, 0, "Name", 100);
  Add(list, "a");
  // The style arrives after the first item, and "b" is added after the style. Both must start
  // unchecked, so the list has to give a box to old and new items alike.
  ListView_SetExtendedListViewStyleEx(list, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  EXPECT_EQ(ListView_GetExtendedListViewStyle(list), static_cast<DWORD>(LVS_EX_CHECKBOXES));
  // The list makes the pictures of the box itself; the test supplies no state images.
  EXPECT_NE(ListView_GetImageList(list, LVSIL_STATE), 0u);
  Add(list, "b");
  EXPECT_EQ(ListView_GetCheckState(list, 0), 0u);
  EXPECT_EQ(ListView_GetCheckState(list, 1), 0u);
  ListView_SetCheckState(list, 1, TRUE);
  EXPECT_EQ(ListView_GetCheckState(list, 1), 1u);
  // A click on the box flips it.
  RECT icon{};
  ListView_GetItemRect(list, 0, &icon, LVIR_ICON);
  // The box is drawn to the left of the icon, so 4 pixels before the icon's edge is on it.
  Click(list, icon.left - 4, (icon.top + icon.bottom) / 2);
  EXPECT_EQ(ListView_GetCheckState(list, 0), 1u);
}

TEST_F(ListViewTest, ViewFollowsTheStyleBits) {
  HWND list = List(LVS_REPORT);
  AddColumn(list, 0, "Name", 100);
  Add(list, "a");
  const HWND header = ListView_GetHeader(list);
  EXPECT_TRUE(IsWindowVisible(header));
  // A file dialog switches its view by changing the style bits.
  SetWindowLongA(list, GWL_STYLE, (GetWindowLongA(list, GWL_STYLE) & ~LVS_TYPEMASK) | LVS_ICON);
  EXPECT_FALSE(IsWindowVisible(header));
  POINT origin{};
  // The origin is refused outside the icon views, so this success shows that the view did change
  // and not just the header's visibility.
  EXPECT_TRUE(ListView_GetOrigin(list, &origin));
}

TEST_F(ListViewTest, ColoursAndExtendedStylesAreKept) {
  HWND list = List(LVS_REPORT);
  // Until a colour is set, the background is the system's window colour.
  EXPECT_EQ(ListView_GetBkColor(list), GetSysColor(COLOR_WINDOW));
  EXPECT_TRUE(ListView_SetBkColor(list, RGB(1, 2, 3)));
  EXPECT_TRUE(ListView_SetTextColor(list, RGB(4, 5, 6)));
  // CLR_NONE is kept and read back as it is, not turned into a real colour.
  EXPECT_TRUE(ListView_SetTextBkColor(list, CLR_NONE));
  EXPECT_EQ(ListView_GetBkColor(list), RGB(1, 2, 3));
  EXPECT_EQ(ListView_GetTextColor(list), RGB(4, 5, 6));
  EXPECT_EQ(ListView_GetTextBkColor(list), CLR_NONE);
  // The answer is the style before the call, 0 for a new list.
  EXPECT_EQ(ListView_SetExtendedListViewStyle(list, LVS_EX_GRIDLINES), 0u);
  // The mask limits the change to full-row select, so the grid lines set before survive and both
  // bits are read back below.
  EXPECT_EQ(ListView_SetExtendedListViewStyleEx(list, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT),
            static_cast<DWORD>(LVS_EX_GRIDLINES));
  EXPECT_EQ(ListView_GetExtendedListViewStyle(list), static_cast<DWORD>(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));
}

}  // namespace
}  // namespace listviewtest
