// Combo box items: where sorted and inserted items go, data that follows
// its item, searches from -1 that wrap round, and the drop-down width.
#include "lists_fixture.h"

#include <string>
#include <vector>

namespace liststest {
namespace {

class ComboItemsTest : public ControlTest {
 protected:
  // The result is the index where the item landed, which depends on the order when the list is
  // sorted.
  LRESULT Add(HWND combo, const char* text) { return SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
  // Reads the items back in list order through messages, as a program would.
  static std::vector<std::string> Items(HWND combo) {
    std::vector<std::string> out;
    for (LRESULT i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
      // CB_GETLBTEXT takes no buffer size, so an item used with this helper must fit in 32 bytes
      // with its terminator.
      char text[32] = {};
      SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      out.push_back(text);
    }
    return out;
  }
};

// The order ignores case: after pear, Apple, plum and banana the list is Apple, banana, pear,
// plum, and apricot goes to index 1 because "app" sorts before "apr". The two inserts then land at
// 1 and, with six items present, at 6.
TEST_F(ComboItemsTest, SortedAddsGoInOrderAndInsertsWhereAsked) {
  for (const DWORD kind : {DWORD{CBS_SIMPLE}, DWORD{CBS_DROPDOWN}, DWORD{CBS_DROPDOWNLIST}}) {
    HWND combo = Make(WC_COMBOBOXA, kind | CBS_SORT, 10, 10, 150, 120);
    struct Step {
      const char* text;
      LRESULT index;
    };
    for (const Step s : {Step{"pear", 0}, Step{"Apple", 0}, Step{"plum", 2}, Step{"banana", 1}, Step{"apricot", 1}})
      EXPECT_EQ(Add(combo, s.text), s.index) << s.text << " kind " << kind;
    // CB_INSERTSTRING never sorts; -1 is the end.
    EXPECT_EQ(SendMessageA(combo, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("zz")), 1);
    EXPECT_EQ(SendMessageA(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("aa")), 6);
    EXPECT_EQ(Items(combo), (std::vector<std::string>{"Apple", "zz", "apricot", "banana", "pear", "plum", "aa"}));
    DestroyWindow(combo);
  }
}

TEST_F(ComboItemsTest, ItemDataFollowsItsItem) {
  HWND combo = Make(WC_COMBOBOXA, CBS_DROPDOWNLIST | CBS_SORT, 10, 10, 150, 120);
  // The index returned by Add is used at once, since a later sorted add may move the item.
  SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(Add(combo, "m")), 13);
  SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(Add(combo, "z")), 26);
  Add(combo, "a");  // goes before both
  // "a" has pushed "m" from 0 to 1 and "z" from 1 to 2, and their data must have moved along.
  // Deleting "m" then brings "z" and its 26 back to index 1.
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 1, 0), 13);
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 2, 0), 26);
  SendMessageA(combo, CB_DELETESTRING, 1, 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 1, 0), 26);
  // Two items are left, so index 5 is out of range for reading and for writing.
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 5, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(combo, CB_SETITEMDATA, 5, 1), CB_ERR);
}

// A search begins with the item after the given index and goes on from the top when it reaches the
// end. Case is ignored, so "two" from 1 finds "Two" at 3, and from 3 it passes 4 and 0 to find
// "two" at 1. A start past the end, such as 99, searches from the top.
TEST_F(ComboItemsTest, SearchesStartAfterTheIndexAndWrap) {
  HWND combo = Make(WC_COMBOBOXA, CBS_DROPDOWN, 10, 10, 150, 120);
  for (const char* t : {"one", "two", "three", "Two", "twelve"}) Add(combo, t);
  struct Case {
    UINT message;
    int start;
    const char* text;
    LRESULT found;
  };
  const Case cases[] = {
      {CB_FINDSTRINGEXACT, -1, "two", 1},  {CB_FINDSTRINGEXACT, 1, "two", 3},
      {CB_FINDSTRINGEXACT, 3, "two", 1},   {CB_FINDSTRINGEXACT, -1, "tw", CB_ERR},
      {CB_FINDSTRING, -1, "tw", 1},        {CB_FINDSTRING, 3, "tw", 4},
      {CB_FINDSTRING, 4, "tw", 1},         {CB_FINDSTRING, 99, "th", 2},
      {CB_FINDSTRINGEXACT, -1, "", CB_ERR},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SendMessageA(combo, c.message, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)), c.found)
        << c.text << " from " << c.start;
  // The search starts at index 2, so "three" is chosen although "two" at 1 also begins with "t".
  // The field takes the text, and the parent hears nothing.
  EXPECT_EQ(SendMessageA(combo, CB_SELECTSTRING, 1, reinterpret_cast<LPARAM>("t")), 2);
  char text[16] = {};
  GetWindowTextA(combo, text, sizeof text);
  EXPECT_STREQ(text, "three");
  EXPECT_TRUE(Commands().empty());
}

TEST_F(ComboItemsTest, DroppedWidthIsNeverNarrowerThanTheCombo) {
  HWND combo = Make(WC_COMBOBOXA, CBS_DROPDOWNLIST, 10, 10, 150, 120);
  Add(combo, "x");
  EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDWIDTH, 0, 0), 150);
  // The result is the width now in force, not the one asked for: 90 is raised to the combo's 150,
  // and 240 is kept.
  EXPECT_EQ(SendMessageA(combo, CB_SETDROPPEDWIDTH, 90, 0), 150);
  EXPECT_EQ(SendMessageA(combo, CB_SETDROPPEDWIDTH, 240, 0), 240);
  RECT dropped{};
  // The rectangle already has the new width while the list is still closed; the window opened
  // below must agree with it.
  SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_EQ(dropped.right - dropped.left, 240);
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  RECT list{};
  GetWindowRect(FindWindowA("ComboLBox", nullptr), &list);
  EXPECT_EQ(list.right - list.left, 240);
  SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(ComboItemsTest, EditPartIsTheFirstChildAndTakesEditMessages) {
  HWND combo = Make(WC_COMBOBOXA, CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_DISABLENOSCROLL, 10, 10, 150, 200);
  // Programs reach the edit field as the first child, so its place in the window order and its id
  // are part of what the combo promises.
  const HWND edit = GetWindow(combo, GW_CHILD);
  ASSERT_NE(edit, 0u);
  EXPECT_EQ(GetDlgCtrlID(edit), 1001);
  char cls[16] = {};
  GetClassNameA(edit, cls, sizeof cls);
  EXPECT_STREQ(cls, WC_EDITA);
  SendMessageA(edit, EM_LIMITTEXT, 4, 0);
  // The limit of 4 cuts the six letters to "abcd", and the single replacement gives one update and
  // one change code.
  SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("abcdef"));
  char text[16] = {};
  GetWindowTextA(combo, text, sizeof text);
  EXPECT_STREQ(text, "abcd");
  // Changes by message still reach the dialog as the combo's own codes.
  EXPECT_EQ(Commands(), (std::vector<int>{CBN_EDITUPDATE, CBN_EDITCHANGE}));
}

}  // namespace
}  // namespace liststest
