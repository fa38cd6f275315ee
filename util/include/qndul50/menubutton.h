// The menu button: a push button that opens a popup of alternatives and
// shows the current one on its face, as text or as an image, beside a small
// arrow. In image mode its popup is an image menu: owner-drawn items with
// an image of an image list and a short text.
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/image_list.h>
#include <qndul50/bitmapmenu.h>

#include <cstdint>
#include <memory>
#include <vector>

// The button's style word.
#define BX_MBS_ARROWRIGHT 0x1  // the arrow points right (else down)
#define BX_MBS_MENUBELOW 0x2   // the menu opens below the button (else to its right)
#define BX_MBS_TEXT 0x4        // text mode (else image mode)
#define BX_MBS_NOSEPARATOR 0x8
#define BX_MBS_NOARROW 0x10

// Posted to the button to open its menu.
#define BX_MBM_OPENMENU 0x6420

// The longest text an image-menu item keeps.
#define BX_IMAGEMENU_TEXTMAX 24

// An image-menu item: its text, image index and command.
struct bxImageMenuItem {
  char text[28];
  int32_t image;
  int32_t value;
};
static_assert(sizeof(bxImageMenuItem) == 36);

class QNDUL_API bxCImageMenu : public bxCBitmapMenu {
 public:
  bxCImageMenu() = default;
  ~bxCImageMenu() override = default;

  // Appends an owner-drawn item with the command and the text cut to 24
  // characters; FALSE when the menu refuses it.
  BOOL AppendItem(UINT flags, UINT command, LPCSTR text);
  // The position of the item with the command, -1 for none.
  int FindCommand(UINT command) const;
  BOOL SetItemImage(int position, int image);
  // -1 for a position without an item.
  int GetItemImage(int position) const;
  // The list is not owned; returns the previous one.
  CImageList* SetImageList(CImageList* list);
  CImageList* GetImageList() const { return m_pImages; }

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  // Only with an image list: the image's height, and its width plus the
  // text's plus 10.
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;

 private:
  const bxImageMenuItem* Record(ULONG_PTR data) const;

  std::vector<std::unique_ptr<bxImageMenuItem>> m_items;
  CImageList* m_pImages = nullptr;
};

class QNDUL_API bxCMenuButton : public CButton {
  DECLARE_DYNAMIC(bxCMenuButton)
 public:
  // Throws CMemoryException when the popup cannot be made.
  explicit bxCMenuButton(DWORD style = 0);
  ~bxCMenuButton() override;

  using CButton::Create;
  // Adds BS_OWNERDRAW.
  BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Image mode: the button's list, loaded from a bitmap resource cut into
  // images `imageWidth` wide, `mask` transparent.
  BOOL CreateImageList(UINT bitmapId, int imageWidth, COLORREF mask);
  // FALSE when the string cannot be loaded.
  BOOL AddItem(UINT stringId, int image, UINT command);
  BOOL AddItemText(LPCSTR text, int image, UINT command);
  // FALSE, and the current item kept, when no item has the command.
  BOOL SetCurSel(UINT command);
  // The command of the current item.
  UINT GetCurSel() const;
  // The parent forwards WM_MEASUREITEM of the menu's items here.
  void MeasureItem(LPMEASUREITEMSTRUCT item);
  void SetStyle(DWORD style) { m_dwStyle = style; }
  DWORD GetStyle() const { return m_dwStyle; }
  CImageList* GetImageList() { return &m_images; }
  CMenu* GetMenu() { return m_menu.get(); }

 protected:
  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool ImageMode() const { return (m_dwStyle & BX_MBS_TEXT) == 0; }
  int FindCommand(UINT command) const;
  void OpenMenu();

  CImageList m_images;
  // The position of the current item, in both modes.
  int m_nCurrent = 0;
  std::unique_ptr<bxCBitmapMenu> m_menu;
  DWORD m_dwStyle;
};
