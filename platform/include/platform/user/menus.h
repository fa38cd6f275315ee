// Menus: menu bars and popup menus as handles, built item by item or
// loaded from menu templates, drawn in the classic look (a window's menu
// bar in its non-client area, popups in windows of their own) and tracked
// in a modal loop fed by the message queue.
//
// Tracking sends its owner WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP
// for each popup it opens, WM_MENUSELECT as the selection moves,
// WM_MEASUREITEM and WM_DRAWITEM (ODT_MENU) for owner-drawn items,
// WM_MENUCHAR for a key that no item takes, and WM_EXITMENULOOP; a choice
// is posted as WM_COMMAND, or WM_SYSCOMMAND from a window's system menu.
#pragma once

#include <platform/user/messages.h>

#include <optional>
#include <string>
#include <vector>

// Flags of AppendMenuA, InsertMenuA, ModifyMenuA and the item state.
#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_USECHECKBITMAPS 0x00000200L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_UNHILITE 0x00000000L
#define MF_HILITE 0x00000080L
#define MF_DEFAULT 0x00001000L
#define MF_SYSMENU 0x00002000L
#define MF_HELP 0x00004000L
#define MF_RIGHTJUSTIFY 0x00004000L
#define MF_MOUSESELECT 0x00008000L
#define MF_END 0x00000080L

#define MFT_STRING MF_STRING
#define MFT_BITMAP MF_BITMAP
#define MFT_MENUBARBREAK MF_MENUBARBREAK
#define MFT_MENUBREAK MF_MENUBREAK
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RADIOCHECK 0x00000200L
#define MFT_SEPARATOR MF_SEPARATOR
#define MFT_RIGHTORDER 0x00002000L
#define MFT_RIGHTJUSTIFY MF_RIGHTJUSTIFY

#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_UNHILITE MF_UNHILITE
#define MFS_DEFAULT MF_DEFAULT

// What of a MENUITEMINFOA a get fills in or a set changes.
#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_CHECKMARKS 0x00000008
#define MIIM_TYPE 0x00000010
#define MIIM_DATA 0x00000020
#define MIIM_STRING 0x00000040
#define MIIM_BITMAP 0x00000080
#define MIIM_FTYPE 0x00000100

// GetMenuDefaultItem flags.
#define GMDI_USEDISABLED 0x0001L
#define GMDI_GOINTOPOPUPS 0x0002L

// TrackPopupMenu flags.
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_HORIZONTAL 0x0000L
#define TPM_VERTICAL 0x0040L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L
#define TPM_RECURSE 0x0001L

#define ERROR_CHILD_WINDOW_MENU 1436L
#define ERROR_POPUP_ALREADY_ACTIVE 1446L
#define ERROR_MENU_ITEM_NOT_FOUND 1456L

// WM_MENUCHAR answers, in the high word.
#define MNC_IGNORE 0
#define MNC_CLOSE 1
#define MNC_EXECUTE 2
#define MNC_SELECT 3

// WM_SIZING edges.
#define WMSZ_LEFT 1
#define WMSZ_RIGHT 2
#define WMSZ_TOP 3
#define WMSZ_TOPLEFT 4
#define WMSZ_TOPRIGHT 5
#define WMSZ_BOTTOM 6
#define WMSZ_BOTTOMLEFT 7
#define WMSZ_BOTTOMRIGHT 8

struct MENUITEMINFOA {
  UINT cbSize;
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  HBITMAP hbmpChecked;
  HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPSTR dwTypeData;
  UINT cch;
  HBITMAP hbmpItem;
};
typedef MENUITEMINFOA* LPMENUITEMINFOA;
typedef const MENUITEMINFOA* LPCMENUITEMINFOA;

struct TPMPARAMS {
  UINT cbSize;
  RECT rcExclude;
};
typedef TPMPARAMS* LPTPMPARAMS;

// A menu template in memory (the RT_MENU layout).
typedef void MENUTEMPLATEA;

extern "C" {

PLATFORM_API HMENU CreateMenu();
PLATFORM_API HMENU CreatePopupMenu();
// Destroys the menu and every submenu it holds.
PLATFORM_API BOOL DestroyMenu(HMENU menu);
PLATFORM_API BOOL IsMenu(HMENU menu);

// With MF_POPUP, `item` is the submenu; with MF_BITMAP, `text` is the
// bitmap; with MF_OWNERDRAW, `text` is the item data. A submenu that
// already holds `menu` is refused (menus never form a loop).
PLATFORM_API BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text);
PLATFORM_API BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text);
PLATFORM_API BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info);
// Replaces an item; a submenu that the new item does not keep is destroyed.
PLATFORM_API BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text);
// DeleteMenu destroys the item's submenu, RemoveMenu keeps it.
PLATFORM_API BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
PLATFORM_API BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);

// Each returns the previous state (MF_ENABLED/MF_GRAYED/MF_DISABLED, or
// MF_CHECKED/MF_UNCHECKED), -1 when there is no such item. By command,
// the search goes into submenus.
PLATFORM_API BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
PLATFORM_API DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// Checks one item of a range with a radio mark and unchecks the others.
PLATFORM_API BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
PLATFORM_API BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT flags);

PLATFORM_API int GetMenuItemCount(HMENU menu);
// -1 for a popup item or a position past the end.
PLATFORM_API UINT GetMenuItemID(HMENU menu, int position);
// The text's length without the terminating zero; with a null buffer, only
// the length.
PLATFORM_API int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int max, UINT flags);
// The item's MF_* flags; for a popup item, the submenu's item count in the
// high byte. -1 when there is no such item.
PLATFORM_API UINT GetMenuState(HMENU menu, UINT item, UINT flags);
PLATFORM_API HMENU GetSubMenu(HMENU menu, int position);
PLATFORM_API BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info);
PLATFORM_API BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info);
// item -1 clears the default.
PLATFORM_API BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
PLATFORM_API UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags);
PLATFORM_API BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked);
// MAKELONG(width, height) of the check-mark space.
PLATFORM_API LONG GetMenuCheckMarkDimensions();

// The menu bar of a top-level window; SetMenu does not destroy the old
// one, DestroyWindow destroys the one the window has.
PLATFORM_API BOOL SetMenu(HWND hwnd, HMENU menu);
PLATFORM_API HMENU GetMenu(HWND hwnd);
PLATFORM_API BOOL DrawMenuBar(HWND hwnd);
// The window's own copy of the system menu (revert TRUE: back to the
// standard one, returns 0).
PLATFORM_API HMENU GetSystemMenu(HWND hwnd, BOOL revert);
// Screen rectangle of a menu-bar item (menu = the window's bar) or of an
// item of a popup while it shows.
PLATFORM_API BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, LPRECT rect);
// The position of the item under a screen point, -1 for none.
PLATFORM_API int MenuItemFromPoint(HWND hwnd, HMENU menu, POINT screen);

// A module's RT_MENU resource, classic or extended.
PLATFORM_API HMENU LoadMenuA(HINSTANCE instance, LPCSTR name);
// The template is read up to its last item.
PLATFORM_API HMENU LoadMenuIndirectA(const MENUTEMPLATEA* menuTemplate);

// Shows the popup at a screen point and tracks it until a choice or a
// cancel. With TPM_RETURNCMD the chosen command (0 for none) is returned
// and nothing is posted; otherwise TRUE, and the choice is posted to the
// owner as WM_COMMAND unless TPM_NONOTIFY.
PLATFORM_API BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                                 const RECT* reservedRect);
// The popup avoids params->rcExclude when given.
PLATFORM_API BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);
PLATFORM_API BOOL EndMenu();

}  // extern "C"

namespace platform::user {

// Answers the next tracking loop without input (tests, headless runs): the
// loop opens the items at these positions one level after another (the
// first is a menu-bar item when the bar is tracked) and chooses the last
// one; an empty path cancels. The loop sends its messages as with input.
PLATFORM_API void SetMenuTrackScript(std::vector<int> positions);
// The same, naming the command to choose anywhere in the tracked menu (0
// cancels); a command that is not there cancels too.
PLATFORM_API void SetMenuTrackCommand(UINT command);

// A popup as a tracking loop showed it (after its owner's WM_INITMENUPOPUP):
// the owner, the flags and point asked for, and its items with their text,
// command (0 for a separator or a submenu), MF_GRAYED/MF_CHECKED state and
// whether they open a submenu.
struct TrackedMenuItem {
  std::string text;
  UINT id = 0;
  UINT state = 0;
  bool popup = false;
};
struct TrackedPopup {
  HWND owner = 0;
  UINT flags = 0;
  POINT at{};
  std::vector<TrackedMenuItem> items;
};
// The last popup tracked on this thread (not menu bars), taken away.
PLATFORM_API std::optional<TrackedPopup> TakeTrackedPopup();

}  // namespace platform::user

#define AppendMenu AppendMenuA
#define InsertMenu InsertMenuA
#define InsertMenuItem InsertMenuItemA
#define ModifyMenu ModifyMenuA
#define GetMenuString GetMenuStringA
#define GetMenuItemInfo GetMenuItemInfoA
#define SetMenuItemInfo SetMenuItemInfoA
#define LoadMenu LoadMenuA
#define LoadMenuIndirect LoadMenuIndirectA
#define MENUITEMINFO MENUITEMINFOA
#define LPMENUITEMINFO LPMENUITEMINFOA
