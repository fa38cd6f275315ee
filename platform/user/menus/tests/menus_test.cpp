// Menus: construction tables, item info round trips, templates, scripted
// and injected tracking, owner drawing, the menu bar and its pixels.
#include "data/menu_test_ids.h"
#include "user/tests/recorder.h"

#include <platform/core.h>
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace usertest {
namespace {

using platform::display::Button;
using platform::display::InjectKey;
using platform::display::InjectMouse;

// Zeroing the struct leaves each field outside the mask at 0. cbSize has to be exact:
// ItemInfoRoundTrip shows that a size 4 bytes larger is refused.
MENUITEMINFOA Info(UINT mask) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = mask;
  return info;
}

// The buffer holds 63 characters and the terminator. It starts zeroed, so an item that isn't found
// reads as an empty string and the comparison fails cleanly.
std::string TextOf(HMENU menu, UINT item, UINT flags) {
  char text[64] = {};
  GetMenuStringA(menu, item, text, sizeof text, flags);
  return text;
}

// A pixel of a PNG file as ImageMagick reads it: "srgb(r,g,b)".
std::string PngPixel(const std::string& path, int x, int y) {
  // `info:-` makes ImageMagick write the formatted pixel to standard output, which is the end the
  // pipe reads.
  const std::string command = "convert '" + path + "' -format '%[pixel:p{" + std::to_string(x) + "," +
                              std::to_string(y) + "}]' info:-";
  std::string out;
  // pclose as the deleter ends the process on each return path. If the pipe can't be opened the
  // result is empty, which equals no Srgb() text, so the test fails instead of crashing.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[128];
  while (fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

// Spells a colour the way PngPixel() returns it, since the two are compared as text: RGB(0, 0,
// 128) becomes "srgb(0,0,128)".
std::string Srgb(COLORREF c) {
  return "srgb(" + std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
         std::to_string(GetBValue(c)) + ")";
}

class MenuTest : public UserTest {
 protected:
  void TearDown() override {
    // A test that stops between a press and its release would otherwise leave Alt or F held down
    // for the next one.
    for (UINT vk : {UINT{VK_MENU}, UINT{'F'}}) InjectKey(vk, false);
    UserTest::TearDown();
  }
  // File (New, Open, separator, Exit) and View (Grid, Ruler) on a bar.
  static HMENU MakeBar() {
    // The tests count on these positions: New 0, Open 1, separator 2, Exit 3. Exit is greyed so
    // that tests can try to choose an item that must not be chosen.
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, ID_NEW, "&New\tCtrl+N");
    AppendMenuA(file, MF_STRING, ID_OPEN, "&Open...");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file, MF_STRING | MF_GRAYED, ID_EXIT, "E&xit");
    HMENU view = CreatePopupMenu();
    AppendMenuA(view, MF_STRING, ID_GRID, "&Grid");
    AppendMenuA(view, MF_STRING, ID_RULER, "&Ruler");
    HMENU bar = CreateMenu();
    // From here the bar owns the popup: destroying the bar, or deleting this item, destroys it
    // too. Callers therefore free only the bar.
    AppendMenuA(bar, MF_POPUP, static_cast<UINT_PTR>(file), "&File");
    AppendMenuA(bar, MF_POPUP, static_cast<UINT_PTR>(view), "&View");
    return bar;
  }
  // Returns copies in the order of arrival, so a result stays valid after Log().clear().
  static std::vector<Entry> Of(HWND hwnd, UINT message) {
    std::vector<Entry> out;
    for (const Entry& e : Log())
      if (e.hwnd == hwnd && e.message == message) out.push_back(e);
    return out;
  }
  // The WM_COMMAND ids that reached the window.
  static std::vector<UINT> Commands(HWND hwnd) {
    // A menu choice is posted, not sent, so callers have to Pump() before they read this list.
    std::vector<UINT> out;
    for (const Entry& e : Of(hwnd, WM_COMMAND)) out.push_back(LOWORD(e.wParam));
    return out;
  }
};

TEST_F(MenuTest, InsertByPositionAndByCommand) {
  HMENU menu = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 1, "one"));
  ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 3, "three"));
  // The ids go from 1,3 to 1,2,3, then 0,1,2,3, then 0,1,2,3,4. Each id ends up equal to its
  // position, which is what the loop below checks.
  ASSERT_TRUE(InsertMenuA(menu, 3, MF_BYCOMMAND, 2, "two"));      // before command 3
  ASSERT_TRUE(InsertMenuA(menu, 0, MF_BYPOSITION, 0, "zero"));    // at the front
  ASSERT_TRUE(InsertMenuA(menu, 99, MF_BYPOSITION, 4, "four"));   // past the end: appended
  ASSERT_EQ(GetMenuItemCount(menu), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GetMenuItemID(menu, i), static_cast<UINT>(i)) << i;
  EXPECT_EQ(TextOf(menu, 2, MF_BYCOMMAND), "two");
  // Position 5 is one past the last item, and -1 is the answer for "no such item".
  EXPECT_EQ(GetMenuItemID(menu, 5), static_cast<UINT>(-1));
  DestroyMenu(menu);
}

TEST_F(MenuTest, ModifyDeleteAndRemove) {
  HMENU bar = MakeBar();
  HMENU file = GetSubMenu(bar, 0);
  // The bar itself has no item ID_OPEN. A lookup by command descends into the popups, so the
  // change made through the bar shows up in the File menu.
  ASSERT_TRUE(ModifyMenuA(bar, ID_OPEN, MF_BYCOMMAND | MF_STRING, ID_OPEN, "&Open File"));
  EXPECT_EQ(TextOf(file, 1, MF_BYPOSITION), "&Open File");
  // Remove keeps the submenu alive, Delete destroys it.
  HMENU view = GetSubMenu(bar, 1);
  ASSERT_TRUE(RemoveMenu(bar, 1, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(view));
  ASSERT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(file));
  EXPECT_EQ(GetMenuItemCount(bar), 0);
  // The bar is empty by now, so even position 0 is out of range.
  EXPECT_FALSE(DeleteMenu(bar, 0, MF_BYPOSITION));
  // RemoveMenu detached View from the bar, so destroying the bar would no longer free it.
  DestroyMenu(view);
  DestroyMenu(bar);
}

TEST_F(MenuTest, StatesByCommandReachIntoSubmenus) {
  HMENU bar = MakeBar();
  struct Case {
    UINT id;
    UINT expected;
  } cases[] = {{ID_NEW, MF_ENABLED}, {ID_EXIT, MF_GRAYED}};
  // MF_ENABLED is 0, so the first case also demands that no other state bit is set on New.
  for (const Case& c : cases) EXPECT_EQ(GetMenuState(bar, c.id, MF_BYCOMMAND), c.expected) << c.id;
  // EnableMenuItem and CheckMenuItem return the state from before the call, hence MF_GRAYED while
  // enabling and MF_UNCHECKED while checking.
  EXPECT_EQ(EnableMenuItem(bar, ID_EXIT, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(CheckMenuItem(bar, ID_GRID, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  EXPECT_EQ(GetMenuState(bar, ID_GRID, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  // -1 marks an unknown id; 0 would be mistaken for a previous state of MF_ENABLED.
  EXPECT_EQ(EnableMenuItem(bar, 9999, MF_BYCOMMAND), -1);
  // A popup item reports its submenu's item count in the high byte.
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), (4u << 8) | MF_POPUP);
  // An item that opens a popup has no command id of its own.
  EXPECT_EQ(GetMenuItemID(bar, 0), static_cast<UINT>(-1));
  DestroyMenu(bar);
}

TEST_F(MenuTest, RadioChecksOneOfARange) {
  HMENU menu = CreatePopupMenu();
  // All four items start checked, so the test sees the call clear marks as well as set one: 10 and
  // 12 lose theirs, 11 keeps its mark and 13 is left alone.
  for (UINT id = 10; id < 14; ++id) AppendMenuA(menu, MF_STRING | MF_CHECKED, id, "x");
  ASSERT_TRUE(CheckMenuRadioItem(menu, 10, 12, 11, MF_BYCOMMAND));
  const UINT expected[] = {0, MF_CHECKED, 0, MF_CHECKED};  // 13 lies outside the range
  for (UINT i = 0; i < 4; ++i) EXPECT_EQ(GetMenuState(menu, i, MF_BYPOSITION) & MF_CHECKED, expected[i]) << i;
  MENUITEMINFOA info = Info(MIIM_FTYPE);
  GetMenuItemInfoA(menu, 11, FALSE, &info);
  EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
  // The item to check, 13, lies outside the range 10 to 11, so the call is refused.
  EXPECT_FALSE(CheckMenuRadioItem(menu, 10, 11, 13, MF_BYCOMMAND));
  DestroyMenu(menu);
}

TEST_F(MenuTest, ItemInfoRoundTrip) {
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  char text[] = "&Paste\tCtrl+V";
  MENUITEMINFOA in = Info(0);
  in.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_DATA | MIIM_FTYPE;
  in.fType = MFT_STRING;
  in.fState = MFS_CHECKED | MFS_DEFAULT;
  in.wID = 77;
  in.dwItemData = 0xABCDEF;
  in.dwTypeData = text;
  // TRUE makes the second argument a position; with FALSE it would be a command id.
  ASSERT_TRUE(InsertMenuItemA(menu, 0, TRUE, &in));
  MENUITEMINFOA owner = Info(MIIM_FTYPE | MIIM_ID | MIIM_DATA | MIIM_SUBMENU);
  owner.fType = MFT_OWNERDRAW;
  owner.wID = 78;
  owner.dwItemData = 42;
  owner.hSubMenu = sub;
  ASSERT_TRUE(InsertMenuItemA(menu, 1, TRUE, &owner));

  // Deliberately too short for the 13 characters of the text: it takes 7 and the terminator.
  char buffer[8];
  MENUITEMINFOA out = Info(MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_DATA | MIIM_FTYPE);
  out.dwTypeData = nullptr;
  // Id 77 with FALSE and position 0 with TRUE, further down, name the same item, so both ways of
  // addressing it are covered.
  ASSERT_TRUE(GetMenuItemInfoA(menu, 77, FALSE, &out));
  EXPECT_EQ(out.cch, 13u);  // the length alone without a buffer
  out.dwTypeData = buffer;
  // On input cch is the size of the buffer, on output the number of characters copied. It has to
  // be set again because the call above left the full length, 13, in it.
  out.cch = sizeof buffer;
  ASSERT_TRUE(GetMenuItemInfoA(menu, 0, TRUE, &out));
  EXPECT_STREQ(buffer, "&Paste\t");
  EXPECT_EQ(out.cch, 7u);
  EXPECT_EQ(out.wID, 77u);
  EXPECT_EQ(out.fState, static_cast<UINT>(MFS_CHECKED | MFS_DEFAULT));
  EXPECT_EQ(out.dwItemData, 0xABCDEFu);
  // MFS_DEFAULT set through the item info is what makes this item the default one. FALSE asks for
  // its id, not its position.
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), 77u);

  MENUITEMINFOA back = Info(MIIM_FTYPE | MIIM_DATA | MIIM_SUBMENU);
  ASSERT_TRUE(GetMenuItemInfoA(menu, 1, TRUE, &back));
  EXPECT_EQ(back.fType, static_cast<UINT>(MFT_OWNERDRAW));
  EXPECT_EQ(back.dwItemData, 42u);
  EXPECT_EQ(back.hSubMenu, sub);

  MENUITEMINFOA bad = Info(MIIM_ID);
  bad.cbSize += 4;
  EXPECT_FALSE(GetMenuItemInfoA(menu, 0, TRUE, &bad));
  // The submenu was attached through hSubMenu and not MF_POPUP, yet the menu owns it just the
  // same.
  DestroyMenu(menu);
  EXPECT_FALSE(IsMenu(sub));
}

TEST_F(MenuTest, LoopsAndStaleHandlesAreRefused) {
  HMENU outer = CreatePopupMenu();
  HMENU inner = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(outer, MF_POPUP, static_cast<UINT_PTR>(inner), "inner"));
  // Outer already contains inner, so this would close a ring of two menus. Walks that descend into
  // submenus, such as destroying a menu, would never end on a ring.
  EXPECT_FALSE(AppendMenuA(inner, MF_POPUP, static_cast<UINT_PTR>(outer), "loop"));
  EXPECT_FALSE(AppendMenuA(outer, MF_POPUP, static_cast<UINT_PTR>(outer), "self"));
  DestroyMenu(outer);
  EXPECT_FALSE(IsMenu(inner));
  EXPECT_EQ(GetMenuItemCount(outer), -1);
  // Read straight after the failed call, before another call can replace the error. The handle
  // still has its old value but no longer names a menu.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
  EXPECT_FALSE(AppendMenuA(outer, MF_STRING, 1, "x"));
}

TEST_F(MenuTest, LoadsClassicAndExtendedTemplates) {
  HMENU app = LoadMenuA(0, MAKEINTRESOURCE(IDR_APP));
  ASSERT_TRUE(app);
  ASSERT_EQ(GetMenuItemCount(app), 3);
  EXPECT_EQ(TextOf(app, 0, MF_BYPOSITION), "&File");
  HMENU file = GetSubMenu(app, 0);
  ASSERT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(TextOf(file, ID_NEW, MF_BYCOMMAND), "&New\tCtrl+N");
  EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(GetMenuState(app, ID_EXIT, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(GetMenuState(app, ID_GRID, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(GetMenuState(app, ID_ABOUT, MF_BYCOMMAND), static_cast<UINT>(MF_HELP));
  DestroyMenu(app);

  // The extended template stores type and state separately, so it can express a radio mark and a
  // default item.
  HMENU ex = LoadMenuA(0, MAKEINTRESOURCE(IDR_APPEX));
  ASSERT_TRUE(ex);
  HMENU view = GetSubMenu(ex, 0);
  ASSERT_EQ(GetMenuItemCount(view), 3);
  MENUITEMINFOA grid = Info(MIIM_FTYPE | MIIM_STATE);
  GetMenuItemInfoA(view, ID_GRID, FALSE, &grid);
  EXPECT_EQ(grid.fType, static_cast<UINT>(MFT_RADIOCHECK));
  EXPECT_EQ(grid.fState, static_cast<UINT>(MFS_CHECKED));
  // GetMenuState folds the state bits into one value, so greyed and default come back together.
  EXPECT_EQ(GetMenuState(view, ID_RULER, MF_BYCOMMAND), static_cast<UINT>(MFS_GRAYED | MFS_DEFAULT));
  DestroyMenu(ex);

  // No menu resource has this id, and the result is a null handle.
  EXPECT_FALSE(LoadMenuA(0, MAKEINTRESOURCE(999)));
}

TEST_F(MenuTest, ScriptedPopupReturnsTheCommandAndSendsItsMessages) {
  HWND top = Top();
  HMENU bar = MakeBar();
  HMENU file = GetSubMenu(bar, 0);
  // Handles the messages from creating the window first, so that the trace below holds only those
  // of the tracking.
  Pump();
  Log().clear();
  // Each number is the position to take at one menu level, so {1} picks Open. It must be set
  // beforehand, because TrackPopupMenu returns only when the tracking is over.
  platform::user::SetMenuTrackScript({1});
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 50, 50, 0, top, nullptr), ID_OPEN);
  Pump();
  EXPECT_TRUE(Commands(top).empty());  // TPM_RETURNCMD posts nothing
  const auto trace = MessagesOf(top, {WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_EXITMENULOOP});
  // WM_MENUSELECT comes twice: once for the chosen item and once, with 0xFFFF in the high word,
  // when the menu closes.
  const std::vector<UINT> expected{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_MENUSELECT,
                                   WM_EXITMENULOOP};
  EXPECT_EQ(trace, expected);
  const auto selects = Of(top, WM_MENUSELECT);
  EXPECT_EQ(LOWORD(selects[0].wParam), ID_OPEN);
  EXPECT_EQ(static_cast<HMENU>(selects[0].lParam), file);
  EXPECT_EQ(HIWORD(selects[1].wParam), 0xFFFF);  // the close

  // Without TPM_RETURNCMD the choice is posted as WM_COMMAND.
  Log().clear();
  // Picks by command id instead of by position. Without TPM_RETURNCMD the call returns just
  // success, and the id arrives with the next Pump().
  platform::user::SetMenuTrackCommand(ID_NEW);
  EXPECT_TRUE(TrackPopupMenu(file, 0, 50, 50, 0, top, nullptr));
  Pump();
  EXPECT_EQ(Commands(top), std::vector<UINT>{ID_NEW});
  // A cancel, a greyed item and TPM_NONOTIFY choose or post nothing.
  Log().clear();
  // An empty script stands for the user closing the menu without a choice.
  platform::user::SetMenuTrackScript({});
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 50, 50, 0, top, nullptr), 0);
  platform::user::SetMenuTrackCommand(ID_EXIT);
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 50, 50, 0, top, nullptr), 0);
  platform::user::SetMenuTrackCommand(ID_NEW);
  EXPECT_TRUE(TrackPopupMenu(file, TPM_NONOTIFY, 50, 50, 0, top, nullptr));
  Pump();
  EXPECT_TRUE(Commands(top).empty());
  // Three trackings ran since the log was cleared. The cancelled one and the greyed one announced
  // their popup; the one with TPM_NONOTIFY did not.
  EXPECT_TRUE(Of(top, WM_INITMENUPOPUP).size() == 2u);
  // The last popup shown is kept for tests, with its items, once.
  const std::optional<platform::user::TrackedPopup> shown = platform::user::TakeTrackedPopup();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->owner, top);
  EXPECT_EQ(shown->flags, static_cast<UINT>(TPM_NONOTIFY));
  EXPECT_EQ(shown->at.x, 50);
  EXPECT_EQ(shown->at.y, 50);
  // The separator counts as an item too, so positions in the record match positions in the menu.
  ASSERT_EQ(shown->items.size(), static_cast<size_t>(GetMenuItemCount(file)));
  EXPECT_EQ(shown->items[1].id, static_cast<UINT>(ID_OPEN));
  EXPECT_EQ(shown->items[1].text, "&Open...");
  EXPECT_EQ(shown->items[2].id, 0u) << "a separator";
  EXPECT_TRUE(shown->items[3].state & MF_GRAYED);
  EXPECT_FALSE(platform::user::TakeTrackedPopup().has_value());
  DestroyMenu(bar);
}

TEST_F(MenuTest, KeyboardTracksAPopup) {
  HWND top = Top();
  HMENU bar = MakeBar();
  HMENU file = GetSubMenu(bar, 0);
  Pump();
  // The popup opens with nothing selected, so the first Down lands on New. The first Up wraps to
  // Exit and the second passes the separator to Open. A mnemonic chooses at once, without Enter.
  // In the last case Enter on the greyed Exit does nothing, and Escape is needed to end the loop.
  struct Case {
    std::vector<UINT> keys;
    UINT expected;
  } cases[] = {
      {{VK_DOWN, VK_RETURN}, ID_NEW},
      {{VK_DOWN, VK_DOWN, VK_RETURN}, ID_OPEN},
      {{VK_UP, VK_UP, VK_RETURN}, ID_OPEN},     // wraps and skips the separator
      {{'O'}, ID_OPEN},                          // mnemonic
      {{VK_DOWN, VK_ESCAPE}, 0},
      {{VK_UP, VK_RETURN, VK_ESCAPE}, 0},       // a greyed item is not chosen
  };
  for (const Case& c : cases) {
    // All keys are queued before the call, because the tracking loop reads them itself and doesn't
    // return until it ends.
    for (UINT vk : c.keys) {
      InjectKey(vk, true);
      InjectKey(vk, false);
    }
    EXPECT_EQ(static_cast<UINT>(TrackPopupMenu(file, TPM_RETURNCMD, 20, 20, 0, top, nullptr)), c.expected)
        << "case " << (&c - cases);
    // Clears what the tracking left in the queue, so that the next case starts afresh.
    Pump();
  }
  DestroyMenu(bar);
}

TEST_F(MenuTest, MenuCharAnswersAnUnknownKey) {
  HWND top = Top();
  HMENU bar = MakeBar();
  HMENU file = GetSubMenu(bar, 0);
  Handlers()[top] = [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
    // Returning false leaves a message to its normal handling; only WM_MENUCHAR is answered here.
    if (message != WM_MENUCHAR) return false;
    *result = LOWORD(wParam) == 'z' ? MAKELONG(1, MNC_EXECUTE) : MAKELONG(0, MNC_CLOSE);
    return true;
  };
  Pump();
  // No item has Z as its mnemonic, so the loop asks the owner. The answer holds an action in its
  // high word and a position in its low word: position 1 with MNC_EXECUTE chooses Open.
  InjectKey('Z', true);
  InjectKey('Z', false);
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 20, 20, 0, top, nullptr), ID_OPEN);
  Pump();
  const auto chars = Of(top, WM_MENUCHAR);
  ASSERT_EQ(chars.size(), 1u);
  // MF_POPUP says that the key was typed in a popup, and lParam names which one.
  EXPECT_EQ(HIWORD(chars[0].wParam), MF_POPUP);
  EXPECT_EQ(static_cast<HMENU>(chars[0].lParam), file);
  DestroyMenu(bar);
}

TEST_F(MenuTest, MouseChoosesFromAPopup) {
  HWND top = Top(0, 0, 300, 200);
  HMENU bar = MakeBar();
  HMENU file = GetSubMenu(bar, 0);
  Pump();
  // The popup opens at (40, 40); its second item lies one row below the
  // first, inside the frame.
  const int row = GetSystemMetrics(SM_CYMENU);
  // 3 is the popup's frame, then one whole row and half of the next. With rows of 20 pixels y is
  // 40 + 3 + 20 + 10 = 73, the middle of the second row, which spans 63 to 83.
  const int x = 40 + 20, y = 40 + 3 + row + row / 2;
  InjectMouse(x, y);
  InjectMouse(x, y, Button::Left, true);
  InjectMouse(x, y, Button::Left, false);
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 40, 40, 0, top, nullptr), ID_OPEN);
  Pump();
  // A press outside cancels.
  InjectMouse(250, 180, Button::Left, true);
  InjectMouse(250, 180, Button::Left, false);
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 40, 40, 0, top, nullptr), 0);
  DestroyMenu(bar);
}

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner) {
  HWND top = Top();
  HMENU menu = CreatePopupMenu();
  // For an owner-drawn item the last argument is not text but a value of the caller's, which comes
  // back as itemData in both messages.
  AppendMenuA(menu, MF_OWNERDRAW, 5, reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(0x1234)));
  std::vector<DRAWITEMSTRUCT> drawn;
  Handlers()[top] = [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message == WM_MEASUREITEM) {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      EXPECT_EQ(m->CtlType, static_cast<UINT>(ODT_MENU));
      EXPECT_EQ(m->itemData, 0x1234u);
      // The height set here is the one the item must get: the drawing rectangle is checked for 25
      // further down.
      m->itemWidth = 40;
      m->itemHeight = 25;
      *result = TRUE;
      return true;
    }
    if (message == WM_DRAWITEM) {
      // Keeps a copy, because the struct behind lParam is only good while the message is being
      // handled.
      drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      *result = TRUE;
      return true;
    }
    return false;
  };
  Pump();
  platform::user::SetMenuTrackScript({0});
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, top, nullptr), 5);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0].CtlType, static_cast<UINT>(ODT_MENU));
  EXPECT_EQ(drawn[0].itemID, 5u);
  EXPECT_EQ(drawn[0].itemData, 0x1234u);
  EXPECT_EQ(drawn[0].rcItem.bottom - drawn[0].rcItem.top, 25);
  // For menus hwndItem carries the menu handle, not a window.
  EXPECT_EQ(static_cast<HMENU>(drawn[0].hwndItem), menu);
  // The item may be drawn several times, so it is enough that one of the calls reports the change
  // to selected.
  const bool selected_drawn = std::any_of(drawn.begin(), drawn.end(), [](const DRAWITEMSTRUCT& d) {
    return d.itemAction == ODA_SELECT && (d.itemState & ODS_SELECTED);
  });
  EXPECT_TRUE(selected_drawn);
  DestroyMenu(menu);
}

TEST_F(MenuTest, MenuBarTakesRoomHitsAndTracks) {
  HWND top = Top(20, 20, 300, 200);
  // The client area is measured with and without the bar: the bar sits outside it and takes
  // exactly one menu row from its height.
  RECT before;
  GetClientRect(top, &before);
  HMENU bar = MakeBar();
  ASSERT_TRUE(SetMenu(top, bar));
  EXPECT_EQ(GetMenu(top), bar);
  RECT after;
  GetClientRect(top, &after);
  EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU));
  Pump();

  RECT file_rect, view_rect;
  ASSERT_TRUE(GetMenuItemRect(top, bar, 0, &file_rect));
  ASSERT_TRUE(GetMenuItemRect(top, bar, 1, &view_rect));
  EXPECT_EQ(file_rect.right, view_rect.left);
  // Item rectangles are in screen coordinates, so this point can serve the hit test and the
  // injected mouse without conversion.
  const POINT in_view{(view_rect.left + view_rect.right) / 2, (view_rect.top + view_rect.bottom) / 2};
  EXPECT_EQ(MenuItemFromPoint(top, bar, in_view), 1);
  EXPECT_EQ(SendMessageA(top, WM_NCHITTEST, 0, MAKELONG(in_view.x, in_view.y)), HTMENU);

  // Alt+F opens File; Down and Enter choose New: posted as WM_COMMAND.
  Log().clear();
  InjectKey(VK_MENU, true);
  InjectKey('F', true);
  InjectKey('F', false);
  InjectKey(VK_MENU, false);
  // Unlike a popup from TrackPopupMenu, one opened from the bar by keyboard starts with its first
  // item selected, so a single Down moves from New to Open.
  InjectKey(VK_DOWN, true);
  InjectKey(VK_DOWN, false);
  InjectKey(VK_RETURN, true);
  InjectKey(VK_RETURN, false);
  Pump();
  EXPECT_EQ(Commands(top), std::vector<UINT>{ID_OPEN});  // New was selected on opening; Down moved to Open
  // Opening, moving and choosing all belong to one run of the menu loop.
  EXPECT_EQ(MessagesOf(top, {WM_ENTERMENULOOP}).size(), 1u);
  EXPECT_EQ(Of(top, WM_INITMENU)[0].wParam, static_cast<WPARAM>(bar));

  // A click on View opens it; a click on Ruler chooses it.
  Log().clear();
  InjectMouse(in_view.x, in_view.y, Button::Left, true);
  InjectMouse(in_view.x, in_view.y, Button::Left, false);
  const int row = GetSystemMetrics(SM_CYMENU);
  // The popup hangs from the lower edge of the bar. From there it is the frame of 3, one row for
  // Grid and half a row into Ruler.
  const int ruler_y = view_rect.bottom + 3 + row + row / 2;
  InjectMouse(view_rect.left + 20, ruler_y);
  InjectMouse(view_rect.left + 20, ruler_y, Button::Left, true);
  InjectMouse(view_rect.left + 20, ruler_y, Button::Left, false);
  Pump();
  EXPECT_EQ(Commands(top), std::vector<UINT>{ID_RULER});

  DestroyWindow(top);
  EXPECT_FALSE(IsMenu(bar));  // the window took its menu with it
}

// However Alt and the letter overlap, and while Alt held down repeats, File
// opens and stays open: Down and Enter then choose Open. Alt pressed anew
// closes it.
TEST_F(MenuTest, AltAndALetterOpenTheMenuHoweverTheKeysOverlap) {
  // Each case lists its key events in order, true for down. The commands are what must arrive
  // after Down and Enter follow; an empty list means that the menu had closed again and both keys
  // chose nothing.
  struct Case {
    const char* name;
    std::vector<std::pair<UINT, bool>> keys;
    std::vector<UINT> commands;
  };
  const UINT alt = VK_MENU, f = 'F';
  const Case cases[] = {
      {"letter released first", {{alt, true}, {f, true}, {f, false}, {alt, false}}, {ID_OPEN}},
      {"Alt released first", {{alt, true}, {f, true}, {alt, false}, {f, false}}, {ID_OPEN}},
      {"Alt repeating while held",
       {{alt, true}, {alt, true}, {f, true}, {alt, true}, {alt, true}, {f, false}, {alt, false}},
       {ID_OPEN}},
      {"Alt pressed again", {{alt, true}, {f, true}, {f, false}, {alt, false}, {alt, true}, {alt, false}}, {}},
  };
  HWND top = Top(20, 20, 300, 200);
  // The bar's handle isn't kept, as the window destroys its menu along with itself.
  SetMenu(top, MakeBar());
  Pump();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log().clear();
    for (const auto& [vk, down] : c.keys) InjectKey(vk, down);
    for (UINT vk : {UINT{VK_DOWN}, UINT{VK_RETURN}}) {
      InjectKey(vk, true);
      InjectKey(vk, false);
    }
    Pump();
    EXPECT_EQ(Commands(top), c.commands);
    // Closes a menu that a failed case may have left open, which would otherwise swallow the keys
    // of the next case.
    InjectKey(VK_ESCAPE, true);
    InjectKey(VK_ESCAPE, false);
    Pump();
  }
  DestroyWindow(top);
}

TEST_F(MenuTest, F10AndArrowsWalkTheBar) {
  HWND top = Top(20, 20, 300, 200);
  HMENU bar = MakeBar();
  SetMenu(top, bar);
  Pump();
  Log().clear();
  // F10 selects File without opening it, Right moves on to View, Down opens that with Grid
  // selected, and Enter chooses Grid. Hence just one WM_INITMENUPOPUP below.
  for (UINT vk : {UINT{VK_F10}, UINT{VK_RIGHT}, UINT{VK_DOWN}, UINT{VK_RETURN}}) {
    InjectKey(vk, true);
    InjectKey(vk, false);
  }
  Pump();
  EXPECT_EQ(Commands(top), std::vector<UINT>{ID_GRID});
  // The View popup was announced with its position on the bar.
  const auto popups = Of(top, WM_INITMENUPOPUP);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(static_cast<HMENU>(popups[0].wParam), GetSubMenu(bar, 1));
  EXPECT_EQ(LOWORD(popups[0].lParam), 1);
}

TEST_F(MenuTest, ScriptedBarAndSystemMenu) {
  HWND top = Top(20, 20, 300, 200);
  HMENU bar = MakeBar();
  SetMenu(top, bar);
  Pump();
  Log().clear();
  // One number per level: the first 1 takes View on the bar, the second takes Ruler in its popup.
  platform::user::SetMenuTrackScript({1, 1});
  // With 0 as lParam SC_KEYMENU goes to the menu bar; with a space, as below, it goes to the
  // system menu.
  SendMessageA(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
  Pump();
  EXPECT_EQ(Commands(top), std::vector<UINT>{ID_RULER});

  // Alt+Space opens the system menu; its choices come as WM_SYSCOMMAND.
  HMENU system = GetSystemMenu(top, FALSE);
  ASSERT_TRUE(system);
  EXPECT_EQ(GetMenuDefaultItem(system, FALSE, 0), static_cast<UINT>(SC_CLOSE));
  platform::user::SetMenuTrackCommand(SC_CLOSE);
  SendMessageA(top, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  Pump();
  // SC_CLOSE took effect as a system command: the window is gone, and its system menu with it.
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsMenu(system));
}

TEST_F(MenuTest, MenuBarPixels) {
  // The window sits at the screen origin, so the screen coordinates of the item rectangles are
  // also valid inside the PNG and the window's DC.
  HWND top = Top(0, 0, 240, 120);
  HMENU bar = MakeBar();
  SetMenu(top, bar);
  Pump();
  RECT file_rect;
  ASSERT_TRUE(GetMenuItemRect(top, bar, 0, &file_rect));
  // Highlights View without starting a tracking loop, so the bar can be captured in that state.
  HiliteMenuItem(top, bar, 1, MF_BYPOSITION | MF_HILITE);
  RECT view_rect;
  GetMenuItemRect(top, bar, 1, &view_rect);
  const std::string path = std::string(std::getenv("QND_TEST_TMP") ? std::getenv("QND_TEST_TMP") : "/tmp") +
                           "/menu_bar.png";
  ASSERT_TRUE(platform::display::SaveWindowPng(top, path));
  // ImageMagick reads the bar's background and the highlighted item back.
  EXPECT_EQ(PngPixel(path, file_rect.left + 1, file_rect.top + 1), Srgb(GetSysColor(COLOR_MENU)));
  EXPECT_EQ(PngPixel(path, view_rect.left + 1, view_rect.top + 1), Srgb(GetSysColor(COLOR_HIGHLIGHT)));
  // The bar lies outside the client area, so this has to be the DC of the whole window.
  HDC screen = GetWindowDC(top);
  // The bar's background and the highlighted item, away from the text.
  EXPECT_EQ(GetPixel(screen, file_rect.left + 1, file_rect.top + 1), GetSysColor(COLOR_MENU));
  EXPECT_EQ(GetPixel(screen, view_rect.left + 1, view_rect.top + 1), GetSysColor(COLOR_HIGHLIGHT));
  // Some of the text is drawn in the menu text colour.
  bool ink = false;
  // One pixel of the exact text colour is enough, and the search stops there; glyph shapes depend
  // on the font and aren't compared.
  for (int x = file_rect.left; x < file_rect.right && !ink; ++x)
    for (int y = file_rect.top; y < file_rect.bottom && !ink; ++y)
      ink = GetPixel(screen, x, y) == GetSysColor(COLOR_MENUTEXT);
  EXPECT_TRUE(ink);
  ReleaseDC(top, screen);
}

}  // namespace
}  // namespace usertest
