// The toolbar: its button table and states, check groups, geometry and hit
// testing, clicks, drop-down buttons and tooltip text from the owner.
#include "common_fixture.h"

#include <cstring>

namespace commontest {
namespace {

// The arguments run style before state, the reverse of the record's own field order, so the fields
// are set by name. The text is a string index or a pointer, as TBBUTTON allows.
TBBUTTON Btn(int image, int command, BYTE style = TBSTYLE_BUTTON, BYTE state = TBSTATE_ENABLED, INT_PTR text = 0) {
  TBBUTTON b{};
  b.iBitmap = image;
  b.idCommand = command;
  b.fsState = state;
  b.fsStyle = style;
  b.iString = text;
  return b;
}

// An image of 0 leaves the separator its standard width, 8 pixels in the geometry tests. Its
// command id is 0, which is what the table reports for it.
TBBUTTON Sep() { return Btn(0, 0, TBSTYLE_SEP, 0); }

// Bar builds a toolbar with a clean log, ItemRect and ClickItem turn button indexes into places
// and mouse clicks, and Clicked reads the resulting commands from the parent's log. Indexes count
// separators and hidden buttons too, so they are not command ids.
class ToolbarTest : public CommonTest {
 protected:
  // The window is created without a size, which leaves the bar to size itself unless the style
  // holds CCS_NORESIZE. An empty list is fine and adds nothing.
  HWND Bar(DWORD style, std::vector<TBBUTTON> buttons) {
    HWND bar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent_,
                               static_cast<HMENU>(7), 0, nullptr);
    // This has to come before any button is added, as it tells the bar how large the caller's
    // button records are.
    SendMessageA(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(bar, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    Pump();
    Clear();
    return bar;
  }
  // The answer is dropped here, so tests that expect a refusal send TB_GETITEMRECT themselves.
  static RECT ItemRect(HWND bar, int index) {
    RECT r{};
    SendMessageA(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // The middle of the button is clicked, so this works for any size. On a button with a drop-down
  // arrow the tests give their own x instead.
  void ClickItem(HWND bar, int index) {
    const RECT r = ItemRect(bar, index);
    Click(bar, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // Command ids of WM_COMMAND the parent got from the bar.
  std::vector<int> Clicked(HWND bar) const {
    // Commands are matched by the bar's handle in lParam, so those of another control do not
    // count. The ids keep the order in which they came.
    std::vector<int> ids;
    for (const Entry& e : Log())
      if (e.hwnd == parent_ && e.message == WM_COMMAND && e.lParam == static_cast<LPARAM>(bar))
        ids.push_back(LOWORD(e.wParam));
    return ids;
  }
  static LRESULT Send(HWND bar, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(bar, message, wParam, lParam);
  }
};

TEST_F(ToolbarTest, ButtonTableKeepsItsRecordsInOrder) {
  HWND bar = Bar(0, {Btn(0, 100), Sep(), Btn(1, 101)});
  EXPECT_EQ(Send(bar, TB_BUTTONCOUNT), 3);
  TBBUTTON extra = Btn(5, 150, TBSTYLE_CHECK);
  extra.dwData = 0xBEEF;
  // Inserting at 1 moves the separator and button 101 one place on, which gives the order below
  // with 0 for the separator.
  EXPECT_TRUE(Send(bar, TB_INSERTBUTTONA, 1, reinterpret_cast<LPARAM>(&extra)));
  const int order[] = {100, 150, 0, 101};
  for (int i = 0; i < 4; ++i) {
    TBBUTTON got{};
    ASSERT_TRUE(Send(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&got)));
    EXPECT_EQ(got.idCommand, order[i]) << i;
  }
  TBBUTTON got{};
  Send(bar, TB_GETBUTTON, 1, reinterpret_cast<LPARAM>(&got));
  EXPECT_EQ(got.iBitmap, 5);
  EXPECT_EQ(got.fsStyle, TBSTYLE_CHECK);
  EXPECT_EQ(got.dwData, 0xBEEFu);
  EXPECT_EQ(Send(bar, TB_COMMANDTOINDEX, 101), 3);
  EXPECT_EQ(Send(bar, TB_COMMANDTOINDEX, 999), -1);
  // The rest moves down: 150, the separator and 101 now hold indexes 0 to 2, so index 3 is refused
  // below.
  EXPECT_TRUE(Send(bar, TB_DELETEBUTTON, 0));
  EXPECT_EQ(Send(bar, TB_COMMANDTOINDEX, 150), 0);
  EXPECT_FALSE(Send(bar, TB_DELETEBUTTON, 3));
  EXPECT_FALSE(Send(bar, TB_GETBUTTON, 3, reinterpret_cast<LPARAM>(&got)));
  EXPECT_FALSE(Send(bar, TB_INSERTBUTTONA, 0, 0));
  // Past the end appends.
  EXPECT_TRUE(Send(bar, TB_INSERTBUTTONA, 40, reinterpret_cast<LPARAM>(&extra)));
  // Command 150 now stands at index 0 and at index 3; the search answers the first.
  EXPECT_EQ(Send(bar, TB_COMMANDTOINDEX, 150), 0);
  EXPECT_EQ(Send(bar, TB_BUTTONCOUNT), 4);
}

TEST_F(ToolbarTest, StateMessagesSetAndReadTheirBits) {
  HWND bar = Bar(0, {Btn(0, 100), Btn(1, 101)});
  // Each row pairs a setting message with its query and the one state bit both work on.
  struct Case {
    UINT set, is;
    BYTE bit;
  } cases[] = {
      {TB_CHECKBUTTON, TB_ISBUTTONCHECKED, TBSTATE_CHECKED},
      {TB_PRESSBUTTON, TB_ISBUTTONPRESSED, TBSTATE_PRESSED},
      {TB_HIDEBUTTON, TB_ISBUTTONHIDDEN, TBSTATE_HIDDEN},
      {TB_INDETERMINATE, TB_ISBUTTONINDETERMINATE, TBSTATE_INDETERMINATE},
  };
  for (const Case& c : cases) {
    // All cases use the same button, so each must find it with only TBSTATE_ENABLED and leave it
    // so for the next.
    EXPECT_FALSE(Send(bar, c.is, 101)) << c.set;
    EXPECT_TRUE(Send(bar, c.set, 101, MAKELONG(TRUE, 0)));
    EXPECT_TRUE(Send(bar, c.is, 101));
    // Reading the whole state shows that the message changed its own bit and no other.
    EXPECT_EQ(Send(bar, TB_GETSTATE, 101), TBSTATE_ENABLED | c.bit);
    EXPECT_TRUE(Send(bar, c.set, 101, MAKELONG(FALSE, 0)));
    EXPECT_EQ(Send(bar, TB_GETSTATE, 101), TBSTATE_ENABLED);
    EXPECT_FALSE(Send(bar, c.set, 999, MAKELONG(TRUE, 0))) << "unknown command";
    EXPECT_FALSE(Send(bar, c.is, 999));
  }
  EXPECT_TRUE(Send(bar, TB_ISBUTTONENABLED, 100));
  Send(bar, TB_PRESSBUTTON, 100, TRUE);
  // The button was enabled and pressed; a state of 0 afterwards means both bits went, not just the
  // enabled one.
  EXPECT_TRUE(Send(bar, TB_ENABLEBUTTON, 100, FALSE));
  EXPECT_EQ(Send(bar, TB_GETSTATE, 100), 0) << "disabling lets the button go";
  EXPECT_TRUE(Send(bar, TB_SETSTATE, 100, MAKELONG(TBSTATE_ENABLED | TBSTATE_CHECKED, 0)));
  EXPECT_EQ(Send(bar, TB_GETSTATE, 100), TBSTATE_ENABLED | TBSTATE_CHECKED);
  // 0 is a valid state, that of a disabled button, so an unknown command has to answer -1.
  EXPECT_EQ(Send(bar, TB_GETSTATE, 999), -1);
}

TEST_F(ToolbarTest, ItemRectanglesFollowSizesSeparatorsAndHiddenButtons) {
  HWND bar = Bar(0, {Btn(0, 100), Sep(), Btn(1, 101), Btn(2, 102)});
  // The standard picture is 16 by 15 and the button adds 7 each way, which gives 23 by 22.
  EXPECT_EQ(Send(bar, TB_GETBUTTONSIZE), MAKELONG(23, 22));
  const RECT first = ItemRect(bar, 0), sep = ItemRect(bar, 1), third = ItemRect(bar, 2);
  EXPECT_EQ(first.left, 0);
  EXPECT_EQ(first.top, 2) << "below the divider";
  EXPECT_EQ(first.right, 23);
  EXPECT_EQ(first.bottom, 24);
  EXPECT_EQ(sep.right - sep.left, 8);
  // The first button's 23 and the separator's 8 put the third item at 31.
  EXPECT_EQ(third.left, 31);
  RECT by_id{};
  EXPECT_TRUE(Send(bar, TB_GETRECT, 101, reinterpret_cast<LPARAM>(&by_id)));
  EXPECT_TRUE(EqualRect(&by_id, &third));

  // Command 101 is index 2. Hiding it does not renumber the table, so button 102 is still index 3
  // and moves into the free place at 31.
  Send(bar, TB_HIDEBUTTON, 101, TRUE);
  RECT hidden{};
  EXPECT_FALSE(Send(bar, TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&hidden)));
  EXPECT_EQ(ItemRect(bar, 3).left, 31) << "a hidden button takes no room";

  EXPECT_TRUE(Send(bar, TB_SETBUTTONSIZE, 0, MAKELONG(40, 30)));
  // One button of 40 and the separator of 8 come before it; the bottom is the 2 of the divider
  // plus 30.
  EXPECT_EQ(ItemRect(bar, 3).left, 48);
  EXPECT_EQ(ItemRect(bar, 3).bottom, 32);
  EXPECT_TRUE(Send(bar, TB_SETBITMAPSIZE, 0, MAKELONG(48, 40)));
  // The same 7 on each side of the sum again: 48 + 7 and 40 + 7.
  EXPECT_EQ(Send(bar, TB_GETBUTTONSIZE), MAKELONG(55, 47)) << "buttons grow to hold the pictures";
  RECT client;
  GetClientRect(bar, &client);
  EXPECT_EQ(client.right, 400) << "as wide as the parent";
}

TEST_F(ToolbarTest, HitTestFindsButtonsAndTellsSeparatorsApart) {
  // Without the divider the buttons start at y 0, so a row covers y 0 to 21.
  HWND bar = Bar(CCS_NODIVIDER, {Btn(0, 100), Sep(), Btn(1, 101)});
  // A button answers its index and a separator at index i answers -1 - i, so the one at 1 gives
  // -2. Right and bottom edges are outside: (22, 21) is the last pixel of button 0 and x 31 the
  // first of button 2. Points off the buttons are negative too: -3 to the right of the last one,
  // -1 to the left or below.
  struct Case {
    POINT p;
    int want;
  } cases[] = {
      {{5, 5}, 0},     {{22, 21}, 0},  {{26, 5}, -2},  {{31, 5}, 2},
      {{200, 5}, -3},  {{-5, 5}, -1},  {{10, 40}, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Send(bar, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&c.p)), c.want) << c.p.x << "," << c.p.y;
}

TEST_F(ToolbarTest, ASeparatorEndingARowLiesAcrossTheBarAsTheGapBetweenRows) {
  // A column as a bar docked on a side wraps it: every button ends its row,
  // and so do the separators, one after a button (index 2) and one alone (5).
  constexpr BYTE kWrap = TBSTATE_ENABLED | TBSTATE_WRAP;
  // Lying across the bar, this width of 12 becomes the height of the gap, 96 to 108 in the table
  // below.
  TBBUTTON wide = Btn(12, 0, TBSTYLE_SEP, TBSTATE_WRAP);  // a separator's image is its width
  HWND bar = Bar(TBSTYLE_FLAT | CCS_NORESIZE | CCS_NODIVIDER,
                 {Btn(0, 1, TBSTYLE_BUTTON, kWrap), Btn(1, 2), Btn(0, 0, TBSTYLE_SEP, TBSTATE_WRAP),
                  Btn(2, 3, TBSTYLE_BUTTON, kWrap), Btn(3, 4, TBSTYLE_BUTTON, kWrap), wide,
                  Btn(4, 5, TBSTYLE_BUTTON, kWrap), Btn(5, 6)});
  // Buttons add 22 and a plain separator 8 to the height. Button 1 has no wrap bit of its own; the
  // separator after it ends the row and lies below it at 44 to 52 instead of standing beside it.
  struct Case {
    int index;
    RECT rect;
  } cases[] = {
      {0, {0, 0, 23, 22}},   {1, {0, 22, 23, 44}},   {2, {0, 44, 23, 52}},    {3, {0, 52, 23, 74}},
      {4, {0, 74, 23, 96}},  {5, {0, 96, 23, 108}},  {6, {0, 108, 23, 130}},  {7, {0, 130, 23, 152}},
  };
  for (const Case& c : cases) {
    const RECT r = ItemRect(bar, c.index);
    EXPECT_TRUE(EqualRect(&r, &c.rect)) << c.index << ": " << r.left << "," << r.top << " " << r.right << ","
                                        << r.bottom;
  }
  // Six buttons one below the other make six rows, and the two gaps add none.
  EXPECT_EQ(Send(bar, TB_GETROWS), 6) << "the gaps are no rows of buttons";
  // The point lies between 44 and 52, the gap of index 2, hence -1 - 2.
  POINT inGap{10, 48};
  EXPECT_EQ(Send(bar, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&inGap)), -3) << "the separator is hit in its gap";

  // The same separator in a row of its own bar stands upright between the buttons.
  HWND row = Bar(TBSTYLE_FLAT | CCS_NORESIZE | CCS_NODIVIDER, {Btn(0, 1), Sep(), Btn(1, 2)});
  const RECT upright = ItemRect(row, 1);
  EXPECT_EQ(upright.left, 23);
  EXPECT_EQ(upright.right, 31);
  EXPECT_EQ(upright.bottom - upright.top, 22);
}

TEST_F(ToolbarTest, WrapableBarAndSetRowsBreakIntoRows) {
  HWND bar = Bar(TBSTYLE_WRAPABLE | CCS_NORESIZE | CCS_NODIVIDER, {Btn(0, 1), Btn(1, 2), Btn(2, 3), Btn(3, 4)});
  // Two buttons of 23 fit into 50 and a third would reach 69, so four buttons make two rows.
  SetWindowPos(bar, 0, 0, 0, 50, 100, SWP_NOZORDER);
  EXPECT_EQ(Send(bar, TB_GETROWS), 2);
  EXPECT_EQ(ItemRect(bar, 2).left, 0);
  EXPECT_EQ(ItemRect(bar, 2).top, 22);

  // The one-row case below is 92 wide in a bar of 50, which a wrapping bar would break up again.
  SetWindowLongA(bar, GWL_STYLE, GetWindowLongA(bar, GWL_STYLE) & ~TBSTYLE_WRAPABLE);
  RECT bounds{};
  // The low word is the number of rows wanted, the high word whether more are allowed. The
  // rectangle receives the size of the result: 23 wide and 4 times 22 high.
  Send(bar, TB_SETROWS, static_cast<WPARAM>(MAKELONG(4, TRUE)), reinterpret_cast<LPARAM>(&bounds));
  EXPECT_EQ(Send(bar, TB_GETROWS), 4);
  EXPECT_EQ(bounds.right, 23);
  EXPECT_EQ(bounds.bottom, 88);
  // The wrap bit marks the end of a row that has another below it, so the last button does not
  // carry it.
  EXPECT_TRUE(Send(bar, TB_GETSTATE, 1) & TBSTATE_WRAP);
  EXPECT_FALSE(Send(bar, TB_GETSTATE, 4) & TBSTATE_WRAP);
  Send(bar, TB_SETROWS, static_cast<WPARAM>(MAKELONG(1, FALSE)), reinterpret_cast<LPARAM>(&bounds));
  EXPECT_EQ(Send(bar, TB_GETROWS), 1);
  EXPECT_EQ(bounds.right, 92);
}

TEST_F(ToolbarTest, ClickSendsTheCommandOnlyWhenReleasedOverTheButton) {
  // The second button has no state bits, so it is disabled.
  HWND bar = Bar(0, {Btn(0, 100), Btn(1, 101, TBSTYLE_BUTTON, 0)});
  ClickItem(bar, 0);
  EXPECT_EQ(Clicked(bar), std::vector<int>{100});
  EXPECT_EQ(Send(bar, TB_GETSTATE, 100), TBSTATE_ENABLED);

  Clear();
  // The last argument leaves the mouse button down. The capture keeps the moves coming to the bar
  // even when the pointer leaves its button.
  Click(bar, 10, 10, false);
  EXPECT_EQ(GetCapture(), bar);
  EXPECT_TRUE(Send(bar, TB_ISBUTTONPRESSED, 100));
  // The two buttons end at 46, so x 200 is over none of them.
  MoveTo(bar, 200, 10);
  EXPECT_FALSE(Send(bar, TB_ISBUTTONPRESSED, 100)) << "shown up while the mouse is away";
  MoveTo(bar, 12, 10);
  EXPECT_TRUE(Send(bar, TB_ISBUTTONPRESSED, 100));
  MoveTo(bar, 200, 10);
  Release(bar, 200, 10);
  EXPECT_TRUE(Clicked(bar).empty());
  // A release away from the button sends no command but still has to give the capture back.
  EXPECT_NE(GetCapture(), bar);

  ClickItem(bar, 1);
  EXPECT_TRUE(Clicked(bar).empty()) << "a disabled button does nothing";
}

TEST_F(ToolbarTest, CheckButtonsToggleAndGroupsKeepOneChecked) {
  HWND bar = Bar(0, {Btn(0, 1, TBSTYLE_CHECK), Sep(), Btn(1, 2, TBSTYLE_CHECKGROUP), Btn(2, 3, TBSTYLE_CHECKGROUP),
                     Btn(3, 4, TBSTYLE_CHECKGROUP)});
  bool checked_when_told = false;
  // The state is read while the parent handles WM_COMMAND; a look after the click could not tell
  // which of the two came first.
  usertest::Handlers()[parent_] = [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
    if (message == WM_COMMAND && LOWORD(wParam) == 1) checked_when_told = Send(bar, TB_ISBUTTONCHECKED, 1) != 0;
    return false;
  };
  ClickItem(bar, 0);
  EXPECT_TRUE(checked_when_told) << "the state changes before the command";
  // A check button outside a group goes off again with the second click.
  ClickItem(bar, 0);
  EXPECT_FALSE(Send(bar, TB_ISBUTTONCHECKED, 1));

  // The steps build on each other on the same bar. Clicking index 3 twice leaves it checked, as a
  // click never empties a group.
  struct Step {
    int click;                 // index clicked, or -1 for TB_CHECKBUTTON on command 4
    std::vector<bool> checked;  // commands 2, 3, 4
  } steps[] = {{2, {true, false, false}},
               {3, {false, true, false}},
               {3, {false, true, false}},
               {-1, {false, false, true}}};
  for (const Step& step : steps) {
    if (step.click >= 0) {
      ClickItem(bar, step.click);
    } else {
      // The message has to clear the other buttons of the group just as a click does.
      Send(bar, TB_CHECKBUTTON, 4, TRUE);
    }
    // Ids start at 2, so checked[0] belongs to command 2.
    for (int id = 2; id <= 4; ++id)
      EXPECT_EQ(Send(bar, TB_ISBUTTONCHECKED, static_cast<WPARAM>(id)) != 0, step.checked[static_cast<size_t>(id - 2)])
          << "click " << step.click << " id " << id;
  }
}

TEST_F(ToolbarTest, ASeparatorOfTheGroupStyleKeepsTheGroupAndAPlainOneEndsIt) {
  // TBSTYLE_GROUP on the separator joins the check buttons on its two sides. Indexes 0 and 2,
  // commands 1 and 2, form one group, and index 4, command 3, stands alone behind the plain
  // separator.
  const TBBUTTON groupSeparator = Btn(0, 0, TBSTYLE_SEP | TBSTYLE_GROUP, 0);
  HWND bar = Bar(0, {Btn(0, 1, TBSTYLE_CHECKGROUP), groupSeparator, Btn(1, 2, TBSTYLE_CHECKGROUP), Sep(),
                     Btn(2, 3, TBSTYLE_CHECKGROUP)});
  ClickItem(bar, 0);
  ClickItem(bar, 4);
  EXPECT_TRUE(Send(bar, TB_ISBUTTONCHECKED, 1)) << "3 lies beyond a plain separator";
  ClickItem(bar, 2);
  EXPECT_FALSE(Send(bar, TB_ISBUTTONCHECKED, 1)) << "2 shares 1's group across its separator";
  EXPECT_TRUE(Send(bar, TB_ISBUTTONCHECKED, 2));
  EXPECT_TRUE(Send(bar, TB_ISBUTTONCHECKED, 3));
  // Setting the check by message reaches across the group's separator too.
  Send(bar, TB_CHECKBUTTON, 1, TRUE);
  EXPECT_FALSE(Send(bar, TB_ISBUTTONCHECKED, 2));
}

TEST_F(ToolbarTest, DropDownButtonsAskTheOwnerForTheirMenu) {
  HWND bar = Bar(0, {Btn(0, 100, TBSTYLE_DROPDOWN), Btn(1, 101)});
  int item = 0;
  RECT button{};
  // The details are taken while the notification runs, as the button is pressed only until the
  // owner returns. Other codes return first, since only TBN_DROPDOWN is read as an NMTOOLBARA
  // here. The locals are held by reference and must outlive the clicks.
  inspect_ = [&](const NMHDR* header) {
    if (header->code != TBN_DROPDOWN) return;
    const auto* note = reinterpret_cast<const NMTOOLBARA*>(header);
    item = note->iItem;
    button = note->rcButton;
    EXPECT_EQ(header->hwndFrom, bar);
    EXPECT_TRUE(Send(bar, TB_ISBUTTONPRESSED, 100)) << "pressed while the menu shows";
  };
  ClickItem(bar, 0);
  // Without drawn arrows the whole button drops down: the owner gets this notification in place of
  // a command.
  EXPECT_EQ(Notes(), std::vector<UINT>{TBN_DROPDOWN});
  EXPECT_EQ(item, 100);
  EXPECT_EQ(button.right, 23);
  EXPECT_TRUE(Clicked(bar).empty());
  EXPECT_FALSE(Send(bar, TB_ISBUTTONPRESSED, 100));

  // With arrows drawn, the face is an ordinary button and only the arrow drops down.
  EXPECT_EQ(Send(bar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS), 0);
  const RECT r = ItemRect(bar, 0);
  // The arrow adds 14 to the button, so it takes x 23 to 37; the click at r.right - 4 is at 33,
  // inside it.
  EXPECT_EQ(r.right - r.left, 23 + 14);
  Clear();
  Click(bar, 5, 10);
  EXPECT_EQ(Clicked(bar), std::vector<int>{100});
  EXPECT_TRUE(Notes().empty());
  Clear();
  Click(bar, r.right - 4, 10);
  EXPECT_EQ(Notes(), std::vector<UINT>{TBN_DROPDOWN});
  EXPECT_TRUE(Clicked(bar).empty());

  // With this answer the owner shows no menu of its own, and the bar goes on to send the ordinary
  // command.
  Answer(TBN_DROPDOWN, TBDDRET_TREATPRESSED);
  Clear();
  Click(bar, r.right - 4, 10);
  EXPECT_EQ(Clicked(bar), std::vector<int>{100}) << "treated as a press of the button";
}

TEST_F(ToolbarTest, OwnerMayDestroyTheBarFromItsDropDownHandler) {
  HWND bar = Bar(0, {Btn(0, 100, TBSTYLE_DROPDOWN)});
  // The bar dies inside its own mouse handling. The answer set below asks it to go on with a
  // press, so it must notice that its window is gone before it touches its state or the capture.
  inspect_ = [&](const NMHDR* header) {
    if (header->code == TBN_DROPDOWN) DestroyWindow(bar);
  };
  Answer(TBN_DROPDOWN, TBDDRET_TREATPRESSED);
  // Only the press is sent, as the bar no longer exists when the release would come.
  Click(bar, 5, 10, false);
  EXPECT_FALSE(IsWindow(bar));
  EXPECT_EQ(GetCapture(), HWND{0});
  // The mouse button is still held, so it is let go over the parent.
  Release(parent_, 5, 10);
}

TEST_F(ToolbarTest, ButtonInfoAndStringsByCommandOrIndex) {
  HWND bar = Bar(0, {});
  // A list of strings ends with two NULs; the second is the one the literal brings along. The
  // answer is the index of the first string added, so after "Open" and "Save" the next call
  // answers 2.
  EXPECT_EQ(Send(bar, TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>("Open\0Save\0")), 0);
  EXPECT_EQ(Send(bar, TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>("Print\0")), 2);
  // The last arguments are string indexes: 1 is "Save" and 2 is "Print".
  std::vector<TBBUTTON> buttons{Btn(0, 100, TBSTYLE_BUTTON, TBSTATE_ENABLED, 1),
                                Btn(1, 101, TBSTYLE_BUTTON, TBSTATE_ENABLED, 2)};
  Send(bar, TB_ADDBUTTONSA, 2, reinterpret_cast<LPARAM>(buttons.data()));
  char text[16] = {};
  TBBUTTONINFOA info{sizeof info, TBIF_TEXT | TBIF_IMAGE | TBIF_COMMAND, 0, 0, 0, 0, 0, 0, text, sizeof text};
  EXPECT_EQ(Send(bar, TB_GETBUTTONINFOA, 100, reinterpret_cast<LPARAM>(&info)), 0);
  EXPECT_STREQ(text, "Save");
  // With TBIF_BYINDEX the number sent is an index, not a command. Either way the answer is the
  // button's index, or -1 when there is none.
  info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
  EXPECT_EQ(Send(bar, TB_GETBUTTONINFOA, 1, reinterpret_cast<LPARAM>(&info)), 1);
  EXPECT_STREQ(text, "Print");
  EXPECT_EQ(Send(bar, TB_GETBUTTONINFOA, 999, reinterpret_cast<LPARAM>(&info)), -1);

  // Only the masked fields are taken. The zeros for command and state are not in the mask, so the
  // button is still found as 100 afterwards.
  TBBUTTONINFOA set{sizeof set, TBIF_IMAGE | TBIF_SIZE | TBIF_LPARAM | TBIF_TEXT, 0, 7, 0, 0, 50, 42,
                    const_cast<LPSTR>("Quit"), 0};
  EXPECT_TRUE(Send(bar, TB_SETBUTTONINFOA, 100, reinterpret_cast<LPARAM>(&set)));
  TBBUTTON got{};
  Send(bar, TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&got));
  EXPECT_EQ(got.iBitmap, 7);
  EXPECT_EQ(got.dwData, 42u);
  // The width of 50 holds for the first button alone and moves the second to 50.
  EXPECT_EQ(ItemRect(bar, 1).left, 50);
  info.dwMask = TBIF_TEXT;
  Send(bar, TB_GETBUTTONINFOA, 100, reinterpret_cast<LPARAM>(&info));
  EXPECT_STREQ(text, "Quit");
  // A record size of 8 is too small for the structure, so the call is refused.
  TBBUTTONINFOA small{8, TBIF_IMAGE, 0, 0, 0, 0, 0, 0, nullptr, 0};
  EXPECT_FALSE(Send(bar, TB_SETBUTTONINFOA, 100, reinterpret_cast<LPARAM>(&small)));
}

TEST_F(ToolbarTest, TooltipsAskTheOwnerForTheButtonsText) {
  HWND bar = Bar(TBSTYLE_TOOLTIPS, {Btn(0, 100), Btn(1, 101)});
  HWND tips = static_cast<HWND>(Send(bar, TB_GETTOOLTIPS));
  ASSERT_TRUE(IsWindow(tips));
  // The bar registers one tool for each button.
  EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 2);
  std::vector<UINT_PTR> asked;
  // The owner answers by writing into the notification itself, hence the const_cast. The copy is
  // limited to the size of szText, its closing NUL included. idFrom carries the command id of the
  // button under the mouse.
  inspect_ = [&](const NMHDR* header) {
    if (header->code != TTN_GETDISPINFOA) return;
    asked.push_back(header->idFrom);
    auto* info = const_cast<NMTTDISPINFOA*>(reinterpret_cast<const NMTTDISPINFOA*>(header));
    lstrcpynA(info->szText, "Open a file", sizeof info->szText);
  };
  const RECT r = ItemRect(bar, 1);
  MoveTo(bar, r.left + 5, r.top + 5);
  // The tip appears only after a delay, so the fixture's clock is moved in steps of 50 and the
  // messages are pumped after each. The loop ends once the tip shows, or after 20 steps.
  for (int done = 0; done < 1000 && !IsWindowVisible(tips); done += 50) {
    clock_->advance(50);
    Pump();
  }
  EXPECT_TRUE(IsWindowVisible(tips));
  // front() on an empty vector is undefined, so the test must stop here if nothing was asked.
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front(), 101u);
  DestroyWindow(bar);
  EXPECT_FALSE(IsWindow(tips)) << "the bar's own tooltips go with it";
}

TEST_F(ToolbarTest, CreateToolbarExBuildsBarWithImagesAndButtons) {
  const HDC screen = GetDC(0);
  // 32 by 15 is room for two 16 pixel pictures. They are only counted, so nothing is drawn into
  // them.
  const HBITMAP strip = CreateCompatibleBitmap(screen, 32, 15);
  ReleaseDC(0, screen);
  TBBUTTON buttons[] = {Btn(0, 100), Btn(1, 101)};
  // With an instance of 0 the next argument is a bitmap handle instead of a resource id. Button
  // sizes of 0 leave the standard 23 by 22.
  HWND bar = CreateToolbarEx(parent_, WS_CHILD | WS_VISIBLE, 9, 2, 0, static_cast<UINT_PTR>(strip), buttons, 2, 0,
                             0, 16, 15, sizeof(TBBUTTON));
  ASSERT_TRUE(bar);
  EXPECT_EQ(GetDlgCtrlID(bar), 9);
  EXPECT_EQ(Send(bar, TB_BUTTONCOUNT), 2);
  const auto list = static_cast<HIMAGELIST>(Send(bar, TB_GETIMAGELIST));
  ASSERT_TRUE(list);
  EXPECT_EQ(ImageList_GetImageCount(list), 2);
  RECT window;
  GetWindowRect(bar, &window);
  EXPECT_EQ(window.right - window.left, 400);
  // The divider's 2, the button's 22 and 2 more below make 28.
  EXPECT_EQ(window.bottom - window.top, 2 + 22 + 2);
  // With no instance the id is taken as a bitmap handle, and 0 is none, so nothing is added.
  TBADDBITMAP none{0, 0};
  EXPECT_EQ(Send(bar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&none)), -1);
  // The strip stays the caller's, also after the bar has made its image list from it.
  DeleteObject(strip);
}

}  // namespace
}  // namespace commontest
