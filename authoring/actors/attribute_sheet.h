// bxCAttributeSheet: a view for tabbed attribute editors. Each tab of its
// tab control (id 4001) shows a page dialog, or a tool bar whose buttons
// (commands 100-109) choose among several page dialogs; an optional row of
// up to four push buttons runs along the bottom. A derived view gives the
// button table before the sheet is created and adds the pages once it is;
// the sheet lays them out when it is shown and sizes its frame to fit the
// first page.
//
// bxCStyleDlg: a page dialog of the sheet, created modeless inside the
// sheet's page rectangle the first time it is shown and kept afterwards.
#pragma once

#include <platform/afx/controls.h>
#include <qndul50/uidialog.h>

#include <memory>
#include <span>
#include <vector>

#include "actors/sheet_entries.h"
#include "shell/qnd_view.h"

class bxCAttributeSheet;

class bxCStyleDlg : public bxCDialog {
  DECLARE_DYNAMIC(bxCStyleDlg)
 public:
  bxCStyleDlg(UINT templateId, bxCAttributeSheet* sheet);

  // Stores the flag; with `act` also hides the page, or shows it (created
  // at the sheet's page rectangle, on top, without activation, the first
  // time). The flag as it was.
  LONG Show(BOOL show, BOOL act);
  // Whether the sheet's push buttons are enabled while this page shows.
  virtual BOOL EnablesSheetButtons();

  bxCAttributeSheet* GetSheet() const { return m_pSheet; }

  LONG m_bShown = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bxCAttributeSheet* m_pSheet;
};

// One push button of the sheet's row: its control id and text.
struct bxSheetButton {
  LONG id;
  LPCSTR text;
};

class bxCAttributeSheet : public bxCQndView {
  DECLARE_DYNCREATE(bxCAttributeSheet)
 public:
  bxCAttributeSheet();
  ~bxCAttributeSheet() override;

  // A tab showing one page; null before the sheet's window exists.
  bxSheetPageNode* AddPage(LPCSTR title, std::unique_ptr<bxCStyleDlg> page);
  // A tab whose tool bar chooses among `pages`: the first is the default,
  // each next one the page of the next button (ten at most). `images` holds
  // one picture of `imageSize` per button and stays the caller's. Null
  // before the sheet's window exists, when the pages are none or too many,
  // or when the tool bar cannot be made.
  bxSheetPageNode* AddToolPage(LPCSTR title, std::vector<std::unique_ptr<bxCStyleDlg>> pages, HBITMAP images,
                               SIZE imageSize);
  // The push buttons, made when the sheet is created; the table stays the
  // caller's and its count is set by SetIntMember.
  void SetButtonTable(std::span<const bxSheetButton> table);

  // Makes each push button of the table: hidden, in the default GUI font;
  // FALSE at the first failure.
  virtual BOOL CreateButtons();
  // Where the page dialogs are placed, in client pixels; TRUE.
  BOOL GetPageRect(RECT* rect) override;
  // Sizes the frame to the first page and places the tabs, the tool bars,
  // the current page and the push buttons.
  void LayOut();
  // Shows sub-page `number` of the current tab (FALSE when it has none so
  // numbered); with `updateToolBar`, checks the button that chooses it.
  BOOL ShowSubPage(LONG number, BOOL updateToolBar);

  CTabCtrl& GetTabCtrl() { return m_tab; }
  CButton& GetButton(int index) { return m_buttons[index]; }
  int GetButtonCount() const { return m_nButtons; }
  const bxSheetPageList& GetPageNodes() const { return m_nodes; }
  // The node of the current tab; null without tabs.
  bxSheetPageNode* GetCurrentNode();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDraw(CDC* dc) override;

 private:
  friend void SetIntMember(bxCAttributeSheet* sheet, LONG value);

  // The node's tab at the end of the tab control; the node joins the list.
  bxSheetPageNode* AppendNode(std::unique_ptr<bxSheetPageNode> node, LPCSTR title);
  // The page a tab shows: its own, else its visible sub-page, else the one
  // its checked command chooses, else its default.
  bxCStyleDlg* PageToShow(bxSheetPageNode& node);
  void ShowNode(bxSheetPageNode& node);
  void HideNode(bxSheetPageNode& node);
  void OnToolCommand(LONG command);

  bxSheetPageList m_nodes;
  CTabCtrl m_tab;
  CButton m_buttons[4];
  LONG m_nButtons = 0;
  std::span<const bxSheetButton> m_buttonTable;
  bxSheetPageNode* m_pPreviousNode = nullptr;
  RECT m_pageRect{0, 0, 0, 0};
};
