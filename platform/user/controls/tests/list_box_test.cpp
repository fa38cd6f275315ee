// The list box: contents and sorting, the three selection models, owner
// drawing callbacks, notifications, keys and the mouse, scrolling.
#include "lists_fixture.h"

#include <algorithm>
#include <string>

namespace liststest {
namespace {

// Tests the list box from outside, as a program and a user would: messages and injected clicks and
// keys go in, and message answers, painted items and the parent's recorded notifications come out.
// The small helpers wrap the messages used to fill a list and read it back. Most lists carry the
// fixture's default id, which Commands() filters on, and making a window clears the log, so a test
// creates its windows before the input it wants recorded. A second fixture installs a parent
// handler that plays the owner of owner-drawn lists and records what it is asked. Time stands
// still unless a test advances the clock, which decides between double clicks, joined typing and
// separate keys.
class ListBoxTest : public ControlTest {
 protected:
  HWND List(DWORD style, int cy = 100) { return Make(WC_LISTBOXA, style, 10, 10, 120, cy); }
  static void Add(HWND list, std::initializer_list<const char*> texts) {
    for (const char* t : texts) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  }
  static std::string Text(HWND list, int index) {
    const LRESULT n = SendMessageA(list, LB_GETTEXTLEN, index, 0);
    if (n < 0) return "<err>";
    // LB_GETTEXTLEN leaves out the terminating null that LB_GETTEXT writes, so the buffer has one
    // byte more, cut off again below.
    std::string s(static_cast<size_t>(n) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<size_t>(n));
    return s;
  }
  static std::vector<std::string> Texts(HWND list) {
    std::vector<std::string> out;
    for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) out.push_back(Text(list, i));
    return out;
  }
  static std::vector<int> Selected(HWND list) {
    std::vector<int> items(static_cast<size_t>(SendMessageA(list, LB_GETCOUNT, 0, 0)));
    const LRESULT n = SendMessageA(list, LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data()));
    // A single-selection list answers LB_GETSELITEMS with LB_ERR, which becomes an empty result
    // here instead of a huge size.
    items.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return items;
  }
  int ItemHeight(HWND list) { return static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0)); }
  // The point is right only while the list is scrolled to its top and all items have the height of
  // item 0.
  void ClickItem(HWND list, int index) { Click(list, 20, index * ItemHeight(list) + 2); }
};

using Strings = std::vector<std::string>;

TEST_F(ListBoxTest, SortedListPlacesItemsCaseInsensitively) {
  HWND list = List(LBS_SORT);
  Add(list, {"pear", "Apple", "banana", "apple", "Zebra"});
  // A new item goes before the items equal to it.
  EXPECT_EQ(Texts(list), (Strings{"apple", "Apple", "banana", "pear", "Zebra"}));
  // LB_INSERTSTRING puts the text at the index given even in a sorted list, and -1 appends. With
  // "zz" in, six items are held, so the next one lands at 6.
  EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("zz")), 1);
  EXPECT_EQ(Text(list, 1), "zz");
  EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, -1, reinterpret_cast<LPARAM>("last")), 6);
}

TEST_F(ListBoxTest, MessagesAnswerErrorsForBadIndexes) {
  HWND list = List(0);
  Add(list, {"one", "two", "three"});
  struct Case {
    UINT message;
    WPARAM wParam;
    LRESULT want;
  } cases[] = {
      {LB_GETTEXTLEN, 3, LB_ERR},  {LB_GETTEXTLEN, 2, 5},        {LB_DELETESTRING, 9, LB_ERR},
      {LB_GETITEMDATA, 5, LB_ERR}, {LB_SETCURSEL, 7, LB_ERR},     {LB_GETCURSEL, 0, LB_ERR},
      {LB_SETSEL, TRUE, LB_ERR},   {LB_GETSELCOUNT, 0, LB_ERR},  {LB_SETTOPINDEX, 3, LB_ERR},
      {LB_SETCARETINDEX, 4, LB_ERR}, {LB_GETSEL, 3, LB_ERR},     {LB_DELETESTRING, 1, 2},
  };
  // The cases share one list and run in order. The delete that succeeds stands last because the
  // others count on three items; it answers the number left, 2. LB_SETSEL and LB_GETSELCOUNT fail
  // because this is a single-selection list.
  for (const Case& c : cases) EXPECT_EQ(SendMessageA(list, c.message, c.wParam, 0), c.want) << std::hex << c.message;
  // An item height must fit in a byte, so 256 is the first value refused.
  EXPECT_EQ(SendMessageA(list, LB_SETITEMHEIGHT, 0, 256), LB_ERR);
  EXPECT_EQ(Texts(list), (Strings{"one", "three"}));
}

TEST_F(ListBoxTest, FindSearchesPrefixesOrWholeTextsWrappingRound) {
  HWND list = List(0);
  // A search begins after the start index and wraps, looking at the start item last. From 2, "alp"
  // therefore finds 4, and from 4 it wraps to 0; -1 searches from the first item.
  Add(list, {"Alpha", "beta", "alphabet", "Gamma", "alp"});
  struct Case {
    UINT message;
    int start;
    const char* text;
    LRESULT want;
  } cases[] = {
      {LB_FINDSTRING, -1, "ALP", 0},         {LB_FINDSTRING, 0, "alp", 2},  {LB_FINDSTRING, 2, "alp", 4},
      {LB_FINDSTRING, 4, "alp", 0},          {LB_FINDSTRING, -1, "x", LB_ERR},
      {LB_FINDSTRINGEXACT, -1, "ALP", 4},    {LB_FINDSTRINGEXACT, 4, "alpha", 0},
      {LB_FINDSTRINGEXACT, -1, "gam", LB_ERR},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SendMessageA(list, c.message, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)), c.want)
        << c.text << " from " << c.start;
  EXPECT_EQ(SendMessageA(list, LB_SELECTSTRING, -1, reinterpret_cast<LPARAM>("g")), 3);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
}

TEST_F(ListBoxTest, ItemDataFollowsItsItem) {
  HWND list = List(LBS_SORT);
  Add(list, {"b"});
  SendMessageA(list, LB_SETITEMDATA, 0, 0xB0B);
  // "a" sorts in front and pushes "b" from index 0 to 1. The value must move along with "b", and
  // the new item starts with 0.
  Add(list, {"a"});
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 1, 0), 0xB0B);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 0, 0), 0);
}

TEST_F(ListBoxTest, MultipleSelectionTogglesByClickAndSpace) {
  HWND list = List(LBS_MULTIPLESEL | LBS_NOTIFY);
  Add(list, {"a", "b", "c", "d"});
  ClickItem(list, 1);
  ClickItem(list, 3);
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 3}));
  ClickItem(list, 1);
  EXPECT_EQ(Selected(list), (std::vector<int>{3}));
  // The caret goes from 1 to 0 here, which is why the space key then toggles item 0.
  Key(VK_UP);  // from the last click, the caret moves without selecting
  EXPECT_EQ(Selected(list), (std::vector<int>{3}));
  Key(VK_SPACE);
  EXPECT_EQ(Selected(list), (std::vector<int>{0, 3}));
  // An index of -1 applies the change to every item.
  EXPECT_EQ(SendMessageA(list, LB_SETSEL, FALSE, -1), LB_OKAY);
  EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), 0);
  // The four changes are the three clicks and the space key. Neither the caret move nor the
  // clearing by message notifies the parent.
  EXPECT_EQ(Commands(), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
}

TEST_F(ListBoxTest, ExtendedSelectionUsesShiftAndCtrl) {
  HWND list = List(LBS_EXTENDEDSEL);
  Add(list, {"a", "b", "c", "d", "e"});
  ClickItem(list, 1);
  InjectKey(VK_SHIFT, true);
  // Shift selects from the anchor, item 1, to the item clicked. The key stays down in the injected
  // key state until it is released, so each press needs its release before the next plain click.
  ClickItem(list, 3);
  InjectKey(VK_SHIFT, false);
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 2, 3}));
  InjectKey(VK_CONTROL, true);
  ClickItem(list, 2);
  InjectKey(VK_CONTROL, false);
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 3}));
  // A plain click drops the other items and sets a new anchor at 4, from which the two shifted up
  // keys reach back to 2.
  ClickItem(list, 4);
  EXPECT_EQ(Selected(list), (std::vector<int>{4}));
  InjectKey(VK_SHIFT, true);
  Key(VK_UP);
  Key(VK_UP);
  InjectKey(VK_SHIFT, false);
  EXPECT_EQ(Selected(list), (std::vector<int>{2, 3, 4}));
  Key(VK_HOME);
  EXPECT_EQ(Selected(list), (std::vector<int>{0}));
}

// One run on a fresh list: the keys are pressed in order and want is the index selected after the
// last.
struct KeyCase {
  std::vector<UINT> keys;
  int want;
};

TEST_F(ListBoxTest, KeysMoveTheSingleSelection) {
  // 100 pixels show whole items only; the page is one less than shown.
  const KeyCase cases[] = {
      {{VK_DOWN}, 0},           {{VK_DOWN, VK_DOWN}, 1},  {{VK_END}, 19},     {{VK_END, VK_UP}, 18},
      {{VK_HOME, VK_UP}, 0},    {{VK_END, VK_DOWN}, 19},  {{'D'}, 3},         {{'D', 'D'}, 13},
  };
  for (const KeyCase& c : cases) {
    HWND list = List(LBS_NOTIFY | WS_VSCROLL);
    for (int i = 0; i < 20; ++i) {
      // The letters A to J repeat, so "D" begins items 3 and 13 and a second D has somewhere
      // further to go.
      const std::string t = std::string(1, static_cast<char>('A' + i % 10)) + std::to_string(i);
      SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
    }
    SetFocus(list);
    for (UINT vk : c.keys) {
      Key(vk);
      // The pause ends the typed search, so a second D starts a new search after item 3 and finds
      // 13. Without it the two letters would join as in the quick typing test, and no item starts
      // with "DD".
      clock_->advance(2000);
    }
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), c.want) << c.keys.size() << " keys, first " << c.keys[0];
    DestroyWindow(list);
  }
}

TEST_F(ListBoxTest, TypedLettersSearchOnWhileQuick) {
  HWND list = List(0);
  Add(list, {"cab", "car", "cat", "dog"});
  SetFocus(list);
  for (char ch : {'c', 'a', 't'}) {
    // The virtual-key code of a letter is its uppercase ASCII code, hence the shift from 'a' to
    // 'A'.
    InjectKey(static_cast<UINT>(ch - 'a' + 'A'), true);
    InjectKey(static_cast<UINT>(ch - 'a' + 'A'), false);
  }
  // The clock has not moved between the letters, so they add up to "cat" and reach item 2. Taken
  // singly they could not, as no item starts with "a" or "t".
  Pump();
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
}

TEST_F(ListBoxTest, PageKeysAndScrollingKeepTheCaretInView) {
  HWND list = List(WS_VSCROLL, 100);
  for (int i = 0; i < 30; ++i) Add(list, {"item"});
  const int h = ItemHeight(list);
  // Only whole items count. With 16-pixel items, for example, 100 / 16 gives 6 shown, so page down
  // from the top reaches 5 and the end key leaves item 24 on top.
  const int shown = 100 / h;
  SetFocus(list);
  Key(VK_NEXT);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), shown - 1);
  Key(VK_END);
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 30 - shown);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 30 - shown);
  SendMessageA(list, LB_SETTOPINDEX, 2, 0);
  RECT r;
  SendMessageA(list, LB_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.top, 3 * h);
  // With item 2 on top, the second row is item 3. The high word is 0 because the point lies inside
  // the client area.
  EXPECT_EQ(SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELONG(5, h + 1)), MAKELONG(3, 0));
  // The list's own bar scrolls it.
  SendMessageA(list, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 3);
}

TEST_F(ListBoxTest, BarHidesWhenAllFitsUnlessDisableNoScroll) {
  HWND plain = List(WS_VSCROLL);
  HWND keep = Make(WC_LISTBOXA, WS_VSCROLL | LBS_DISABLENOSCROLL, 150, 10, 120, 100, 8);
  Add(plain, {"a"});
  Add(keep, {"a"});
  // The style bit follows the bar's visibility, so it is gone from this list although the list was
  // created with it.
  EXPECT_FALSE(GetWindowLongA(plain, GWL_STYLE) & WS_VSCROLL);
  EXPECT_TRUE(GetWindowLongA(keep, GWL_STYLE) & WS_VSCROLL);
  for (int i = 0; i < 20; ++i) Add(plain, {"more"});
  EXPECT_TRUE(GetWindowLongA(plain, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ListBoxTest, HeightShowsWholeItemsUnlessNoIntegralHeight) {
  HWND whole = List(0, 100);
  HWND loose = Make(WC_LISTBOXA, LBS_NOINTEGRALHEIGHT, 150, 10, 120, 100, 8);
  const int h = ItemHeight(whole);
  RECT r;
  GetClientRect(whole, &r);
  // The integer division drops the part of an item that would not fit, so the client height is a
  // multiple of h.
  EXPECT_EQ(r.bottom, 100 / h * h);
  GetClientRect(loose, &r);
  EXPECT_EQ(r.bottom, 100);
}

TEST_F(ListBoxTest, WantKeyboardInputAsksTheParentFirst) {
  HWND list = List(LBS_WANTKEYBOARDINPUT);
  Add(list, {"a", "b", "c", "d"});
  // An answer of 0 or more names the item to select, while -2 tells the list to do nothing more.
  // Down would otherwise pick item 0 from no selection, so getting 3 shows that the answer was
  // used.
  usertest::Handlers()[parent_] = [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
    if (message == WM_VKEYTOITEM) {
      *result = LOWORD(wParam) == VK_DOWN ? 3 : -2;
      return true;
    }
    return false;
  };
  SetFocus(list);
  Key(VK_DOWN);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
  Key(VK_HOME);  // -2: handled by the parent
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
}

TEST_F(ListBoxTest, DoubleClickAndFocusNotify) {
  HWND list = Make(WC_LISTBOXA, LBS_NOTIFY, 10, 10, 120, 100);
  HWND quiet = Make(WC_LISTBOXA, 0, 150, 10, 120, 100, 8);
  Add(list, {"a", "b"});
  Add(quiet, {"a", "b"});
  ClickItem(list, 1);
  // The clock stands still and the point is the same, so this second click counts as a double
  // click and sends LBN_DBLCLK instead of another selection change.
  ClickItem(list, 1);
  // This click takes the focus from the first list, which reports LBN_KILLFOCUS. The quiet list
  // has no LBS_NOTIFY, so nothing arrives under its id, 8.
  ClickItem(quiet, 0);
  EXPECT_EQ(Commands(), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK, LBN_KILLFOCUS}));
  EXPECT_TRUE(Commands(8).empty());
}

// The owner draws: heights, drawing, comparing and deleting through it.
class OwnerDrawListTest : public ListBoxTest {
 protected:
  // The base runs first because it creates parent_, the key the handler is stored under. The
  // handler must be in place before a list is made, since a fixed-height list asks for its measure
  // during creation.
  void SetUp() override {
    ListBoxTest::SetUp();
    usertest::Handlers()[parent_] = [this](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
      switch (message) {
        case WM_MEASUREITEM: {
          auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
          // The height depends on the item's data, so each item can be told by its size: data 20
          // gives 30 pixels.
          m->itemHeight = 10 + static_cast<UINT>(m->itemData);
          measured.push_back(static_cast<int>(m->itemID));
          *result = TRUE;
          return true;
        }
        case WM_DRAWITEM: {
          const auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
          // The values are copied out because the structure behind lParam is only good while the
          // message is being handled.
          drawn.push_back({static_cast<int>(d->itemID), d->itemState, d->rcItem, d->itemData});
          *result = TRUE;
          return true;
        }
        case WM_COMPAREITEM: {
          // Returns the order as -1, 0 or 1, which makes the list sort by item data in ascending
          // order.
          const auto* c = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
          *result = c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
          return true;
        }
        case WM_DELETEITEM: {
          const auto* d = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
          deleted.push_back(d->itemData);
          told.push_back(*d);
          *result = TRUE;
          return true;
        }
      }
      return false;
    };
  }
  struct Drawn {
    int item;
    UINT state;
    RECT rect;
    ULONG_PTR data;
  };
  std::vector<int> measured;
  std::vector<Drawn> drawn;
  std::vector<ULONG_PTR> deleted;
  std::vector<DELETEITEMSTRUCT> told;
};

TEST_F(OwnerDrawListTest, VariableItemsAreMeasuredSortedByTheOwnerAndDrawn) {
  HWND list = List(LBS_OWNERDRAWVARIABLE | LBS_SORT, 200);
  // Without LBS_HASSTRINGS the value passed is not a text pointer but the item's data itself,
  // which the owner is then asked to measure and compare.
  for (LPARAM v : {30, 10, 20}) SendMessageA(list, LB_ADDSTRING, 0, v);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 0, 0), 10);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 2, 0), 30);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 1, 0), 30);
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, -1, 20), 1);
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  // Earlier drawing is forgotten so that the indexes below refer to this one paint. The sorted
  // items are 20, 30 and 40 pixels high, so item 1 spans 20 to 50 and all three fit in 200.
  drawn.clear();
  UpdateWindow(list);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1].item, 1);
  EXPECT_EQ(drawn[1].data, 20u);
  EXPECT_EQ(drawn[1].rect.top, 20);
  EXPECT_EQ(drawn[1].rect.bottom, 50);
  EXPECT_TRUE(drawn[1].state & ODS_SELECTED);
  EXPECT_FALSE(drawn[0].state & ODS_SELECTED);
  SendMessageA(list, LB_DELETESTRING, 0, 0);
  // Destroying the list reports the two items still in it, 20 and then 30, after the 10 deleted by
  // message.
  DestroyWindow(list);
  EXPECT_EQ(deleted, (std::vector<ULONG_PTR>{10, 20, 30}));
}

TEST_F(OwnerDrawListTest, ResetTellsTheOwnerOfEachItemThatNeedsIt) {
  // An owner-drawn list tells of every item, a plain one of those with data.
  struct Case {
    DWORD style;
    int id;
    std::vector<UINT> items;
  } cases[] = {{LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 21, {0, 1, 2}}, {0, 22, {0, 2}}};
  const ULONG_PTR data[] = {40, 0, 60};
  for (const Case& c : cases) {
    HWND list = Make(WC_LISTBOXA, c.style, 10, 10, 120, 100, c.id);
    for (const ULONG_PTR value : data) {
      const LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
      SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(value));
    }
    // Cleared just before the reset, so only the messages it causes are counted. In the plain list
    // item 1 has data 0 and must be missing from them.
    told.clear();
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    std::vector<UINT> items;
    for (const DELETEITEMSTRUCT& d : told) {
      items.push_back(d.itemID);
      EXPECT_EQ(d.CtlType, static_cast<UINT>(ODT_LISTBOX));
      EXPECT_EQ(d.CtlID, static_cast<UINT>(c.id));
      EXPECT_EQ(d.hwndItem, list);
      // Stops the test before an index out of range is used to read data on the next line.
      ASSERT_LT(d.itemID, std::size(data));
      EXPECT_EQ(d.itemData, data[d.itemID]);
    }
    EXPECT_EQ(items, c.items) << "style " << c.style;
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
    DestroyWindow(list);
  }
}

TEST_F(OwnerDrawListTest, FixedItemsAreMeasuredOnceAndKeepStringsWhenAsked) {
  HWND list = List(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT);
  // A fixed-height list asks once, for item 0, before it holds any items. The data is 0 then, so
  // the handler answers 10 for the whole list, and adding items must not ask again.
  EXPECT_EQ(measured, (std::vector<int>{0}));
  EXPECT_EQ(ItemHeight(list), 10);
  Add(list, {"b", "a"});
  EXPECT_EQ(Text(list, 0), "a");
  EXPECT_EQ(measured.size(), 1u);
}

TEST_F(OwnerDrawListTest, FillWithRedrawOffPaintsOnceWhenRedrawIsOn) {
  HWND list = List(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL);
  drawn.clear();
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  for (int i = 0; i < 30; ++i) {
    Add(list, {"item"});
    // UpdateWindow paints at once if anything is invalid, so an item added with redraw off that
    // still invalidated the list would show up in drawn.
    UpdateWindow(list);
  }
  // With no rectangle to fill, the call only tells whether an update region exists.
  EXPECT_FALSE(GetUpdateRect(list, nullptr, FALSE));
  EXPECT_FALSE(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL);
  EXPECT_TRUE(drawn.empty());
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  // The bar comes with the redraw, for all the items at once.
  EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL);
  UpdateWindow(list);
  // Item 0 is on top and is drawn in each full paint, so counting it counts the paints: one for
  // all 30 items.
  const auto firsts = std::count_if(drawn.begin(), drawn.end(), [](const Drawn& d) { return d.item == 0; });
  EXPECT_EQ(firsts, 1);
  // Redraw on again with nothing held back asks for no paint.
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  EXPECT_FALSE(GetUpdateRect(list, nullptr, FALSE));
}

}  // namespace
}  // namespace liststest
