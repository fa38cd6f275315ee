// CMenu over the menu calls, command updates of popup items, and CWnd
// creation seen from its first message.
#include <platform/afx/cmd_ui.h>
#include <platform/afx/menu.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/temp_maps.h>
#include <platform/afx/wnd.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kOpen = 100, kSave = 101, kClose = 102, kLeft = 103, kHide = 104, kShow = 105;

TEST(MenuTest, AttachedMenuIsFoundAndTemporariesGoWhenIdle) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  // The object already holds a menu, so a second create is refused and the first handle is not
  // lost.
  EXPECT_FALSE(menu.CreatePopupMenu());
  EXPECT_EQ(CMenu::FromHandle(menu.m_hMenu), &menu);
  HMENU loose = ::CreatePopupMenu();
  CMenu* temporary = CMenu::FromHandle(loose);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(temporary->m_hMenu, loose);
  // Removes the wrapper made for loose, not the menu, which still has to be destroyed by hand.
  AfxDeleteTempMaps();
  EXPECT_TRUE(::IsMenu(loose));
  EXPECT_TRUE(::DestroyMenu(loose));
  // After Detach the handle belongs to the test. Looking it up gives a new temporary object
  // instead of menu, and the handle has to be destroyed explicitly.
  HMENU kept = menu.Detach();
  EXPECT_NE(CMenu::FromHandle(kept), &menu);
  AfxDeleteTempMaps();
  EXPECT_TRUE(::DestroyMenu(kept));
}

TEST(MenuTest, ItemsAreEditedAndRead) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  ASSERT_TRUE(menu.AppendMenu(MF_STRING, kOpen, "&Open"));
  ASSERT_TRUE(menu.AppendMenu(MF_SEPARATOR));
  // Inserting at position 0 moves Open to 1 and the separator to 2, the position deleted further
  // down.
  ASSERT_TRUE(menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, kSave, "Save"));
  EXPECT_EQ(menu.GetMenuItemCount(), 3u);
  EXPECT_EQ(menu.GetMenuItemID(0), kSave);
  CString text;
  // The result is the length of the text with its ampersand: "&Open" has 5 characters.
  EXPECT_EQ(menu.GetMenuString(kOpen, text, MF_BYCOMMAND), 5);
  EXPECT_STREQ(text, "&Open");
  ASSERT_TRUE(menu.ModifyMenu(kSave, MF_BYCOMMAND | MF_STRING, kSave, "Save As"));
  EXPECT_EQ(menu.GetMenuString(kSave, text, MF_BYCOMMAND), 7);
  menu.EnableMenuItem(kOpen, MF_BYCOMMAND | MF_GRAYED);
  menu.CheckMenuItem(kSave, MF_BYCOMMAND | MF_CHECKED);
  EXPECT_TRUE(menu.GetMenuState(kOpen, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(menu.GetMenuState(kSave, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(menu.DeleteMenu(2, MF_BYPOSITION));
  EXPECT_EQ(menu.GetMenuItemCount(), 2u);
  // Two items are left, so position 99 does not exist and the call must fail.
  EXPECT_FALSE(menu.RemoveMenu(99, MF_BYPOSITION));
}

// Host window whose handlers each change a menu item in a different way, so a test can tell from
// the item's state which handler ran. It also counts WM_CREATE and records the popup entries it
// was asked about.
class UpdatingWnd : public CWnd {
 public:
  int creates = 0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    ++creates;
    return CWnd::OnCreate(cs);
  }
  afx_msg void OnUpdateOpen(CCmdUI* ui) { ui->Enable(FALSE); }
  afx_msg void OnUpdateSave(CCmdUI* ui) { ui->SetCheck(1); }
  afx_msg void OnUpdateClose(CCmdUI* ui) { ui->SetText("Close All"); }
  afx_msg void OnUpdateLeft(CCmdUI* ui) { ui->SetRadio(TRUE); }
  // Serves its popup: greys the popup's entry by position, and the item.
  afx_msg void OnUpdateHide(CCmdUI* ui) {
    // A non-null m_pSubMenu means the question is about a popup entry, not a command. A popup
    // entry has no command id of its own, so it is greyed by its position in m_hMenu.
    if (ui->m_pSubMenu != nullptr) {
      popupQueries.push_back(ui->m_nIndex);
      ::EnableMenuItem(ui->m_hMenu, ui->m_nIndex, MF_BYPOSITION | MF_GRAYED);
      return;
    }
    ui->Enable(FALSE);
  }
  DECLARE_MESSAGE_MAP()

 public:
  std::vector<UINT> popupQueries;
};

// kShow has no handler here, so the "Show" item below gets no answer from this window.
BEGIN_MESSAGE_MAP(UpdatingWnd, CWnd)
  ON_WM_CREATE()
  ON_UPDATE_COMMAND_UI(kOpen, OnUpdateOpen)
  ON_UPDATE_COMMAND_UI(kSave, OnUpdateSave)
  ON_UPDATE_COMMAND_UI(kClose, OnUpdateClose)
  ON_UPDATE_COMMAND_UI(kLeft, OnUpdateLeft)
  ON_UPDATE_COMMAND_UI(kHide, OnUpdateHide)
END_MESSAGE_MAP()

TEST(MenuTest, InitMenuPopupRunsTheUpdateHandlersOfItsItems) {
  UpdatingWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, "BUTTON", "Host", WS_POPUP, 0, 0, 100, 60, 0, 0));
  CMenu popup;
  ASSERT_TRUE(popup.CreatePopupMenu());
  popup.AppendMenu(MF_STRING, kOpen, "Open");
  popup.AppendMenu(MF_SEPARATOR);
  popup.AppendMenu(MF_STRING, kSave, "Save");
  // This item starts out greyed and its handler sets nothing but the text. The checks below expect
  // the new text with the grey state kept.
  popup.AppendMenu(MF_STRING | MF_GRAYED, kClose, "Close");
  popup.AppendMenu(MF_STRING, kLeft, "Left");
  wnd.SendMessage(WM_INITMENUPOPUP, static_cast<WPARAM>(popup.m_hMenu), 0);
  EXPECT_TRUE(popup.GetMenuState(kOpen, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(popup.GetMenuState(kSave, MF_BYCOMMAND) & MF_CHECKED);
  CString text;
  popup.GetMenuString(kClose, text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "Close All");
  EXPECT_TRUE(popup.GetMenuState(kClose, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(popup.GetMenuState(kLeft, MF_BYCOMMAND) & MF_CHECKED);
  // The system menu's items are left alone.
  CMenu other;
  ASSERT_TRUE(other.CreatePopupMenu());
  other.AppendMenu(MF_STRING, kOpen, "Open");
  // The high word of lParam marks the system menu. With TRUE there the update pass is skipped, so
  // Open stays enabled although its handler would grey it.
  wnd.SendMessage(WM_INITMENUPOPUP, static_cast<WPARAM>(other.m_hMenu), MAKELONG(0, TRUE));
  EXPECT_FALSE(other.GetMenuState(kOpen, MF_BYCOMMAND) & MF_GRAYED);
  wnd.DestroyWindow();
}

// A submenu's entry is asked for by the submenu's first command: a handler
// that serves popups greys it by position, while answers meant for an item
// (here Open's Enable(FALSE)) leave a popup entry alone.
TEST(MenuTest, APopupEntryIsAskedForByItsFirstCommand) {
  UpdatingWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, "BUTTON", "Host", WS_POPUP, 0, 0, 100, 60, 0, 0));
  CMenu hiding, opening, menu;
  ASSERT_TRUE(hiding.CreatePopupMenu());
  hiding.AppendMenu(MF_STRING, kHide, "Hide");
  hiding.AppendMenu(MF_STRING, kShow, "Show");
  ASSERT_TRUE(opening.CreatePopupMenu());
  opening.AppendMenu(MF_STRING, kOpen, "Open");
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, kSave, "Save");
  // A menu takes over the submenus appended to it and destroys them with itself. Detach keeps the
  // CMenu object from destroying the same handle a second time.
  menu.AppendMenu(MF_POPUP, static_cast<UINT_PTR>(opening.Detach()), "Opening");
  menu.AppendMenu(MF_POPUP, static_cast<UINT_PTR>(hiding.Detach()), "Hiding");
  wnd.SendMessage(WM_INITMENUPOPUP, static_cast<WPARAM>(menu.m_hMenu), 0);
  // Save is at 0, Opening at 1 and Hiding at 2. Hiding's first command is kHide, whose handler
  // records the query, so a single entry of 2 is expected.
  EXPECT_EQ(wnd.popupQueries, std::vector<UINT>{2});
  EXPECT_TRUE(menu.GetMenuState(2, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_FALSE(menu.GetMenuState(1, MF_BYPOSITION) & MF_GRAYED);
  CString text;
  menu.GetMenuString(1, text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Opening");
  // Shows that the entry was not turned into a plain item by the answer meant for one.
  EXPECT_NE(menu.GetSubMenu(1), nullptr) << "still a popup";
  wnd.DestroyWindow();
}

TEST(MenuTest, TrackedPopupIsUpdatedBeforeItsChoiceReturns) {
  UpdatingWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, "BUTTON", "Host", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, 0, 0));
  CMenu popup;
  ASSERT_TRUE(popup.CreatePopupMenu());
  popup.AppendMenu(MF_STRING, kOpen, "Open");
  popup.AppendMenu(MF_STRING, kSave, "Save");
  // Sets the choice beforehand, so that tracking can return without anyone using the menu.
  platform::user::SetMenuTrackCommand(kSave);
  // With TPM_RETURNCMD the chosen command id is the return value. The window passed as owner gets
  // the update pass first, which is why Open is grey afterwards.
  EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &wnd), static_cast<BOOL>(kSave));
  EXPECT_TRUE(popup.GetMenuState(kOpen, MF_BYCOMMAND) & MF_GRAYED);
  wnd.DestroyWindow();
}

// Records the item ids it is asked to draw instead of painting them.
class DrawnMenu : public CMenu {
 public:
  std::vector<UINT> drawn;
  void DrawItem(LPDRAWITEMSTRUCT item) override { drawn.push_back(item->itemID); }
};

TEST(MenuTest, OwnerDrawnItemOfAnAttachedMenuIsDrawnByItsObject) {
  UpdatingWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, "BUTTON", "Host", WS_POPUP, 0, 0, 100, 60, 0, 0));
  DrawnMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_OWNERDRAW, kOpen, nullptr);
  EXPECT_EQ(CMenu::FromHandlePermanent(menu.m_hMenu), &menu);
  // For a menu item the hwndItem member carries the menu handle, not a window. That handle leads
  // the window's WM_DRAWITEM handling to the CMenu object.
  DRAWITEMSTRUCT item{ODT_MENU, 0, kOpen, ODA_DRAWENTIRE, 0, static_cast<HWND>(menu.m_hMenu), 0, RECT{}, 0};
  wnd.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(menu.drawn, std::vector<UINT>{kOpen});
  // A menu nobody attached has no object to draw it.
  HMENU loose = ::CreatePopupMenu();
  EXPECT_EQ(CMenu::FromHandlePermanent(loose), nullptr);
  item.hwndItem = static_cast<HWND>(loose);
  wnd.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
  // The count stays at 1: the second message named a menu without a permanent object, so nothing
  // was drawn through menu.
  EXPECT_EQ(menu.drawn.size(), 1u);
  ::DestroyMenu(loose);
  wnd.DestroyWindow();
}

TEST(MenuTest, WindowMadeOnAControlClassSeesItsCreateMessage) {
  UpdatingWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, "BUTTON", "Push", WS_POPUP, 0, 0, 80, 30, 0, 0));
  // WM_CREATE is sent while CreateEx is still running, so the object must be tied to the handle
  // before that call returns, even on a class with its own procedure.
  EXPECT_EQ(wnd.creates, 1);
  EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
  wnd.DestroyWindow();
}

}  // namespace
