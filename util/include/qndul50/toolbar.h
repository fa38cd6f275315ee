// bxCToolBar: the programs' toolbar. Flat, with buttons that report a long
// press (style bit BX_TBS_HOLD) or a double click (BX_TBS_DBLCLK), a
// right-click menu shared by all bars, checked commands shown pressed, and
// 3 pixels more height for each wrapped separator.
// bxCDropButton: one toolbar button that stands for one of several
// commands; its face shows the current one and a popup of images offers
// the others.
#pragma once

#include <platform/afx/control_bars.h>
#include <platform/afx/gdi_objects.h>
#include <qndul50/export.h>

#include <vector>

// Button style bits of the low byte, besides the toolbar's own.
#define BX_TBS_DBLCLK 0x40
#define BX_TBS_HOLD 0x80

// How long a press must last to be a hold, in milliseconds.
#define BX_TOOLBAR_HOLD_TIME 500

// The update object of the programs' toolbar: a checked command shows as a
// pressed button, state 2 as an indeterminate one.
class QNDUL_API bxCToolCmdUI : public CToolCmdUI {
 public:
  void Enable(BOOL on = TRUE) override;
  void SetCheck(int check = 1) override;
};

class QNDUL_API bxCToolBar : public CToolBar {
  DECLARE_DYNAMIC(bxCToolBar)
 public:
  bxCToolBar();
  ~bxCToolBar() override;

  // The framework's toolbar with the flat style added.
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);

  // Runs the update handlers of the buttons from the first command's to
  // the last's (one command when the last is 0, all when both are 0), when
  // the bar is visible or its bar style has bit 0x2.
  void InvalidateButtons(UINT firstCommand = 0, UINT lastCommand = 0);
  // The update of one button: the bar's own handlers, then `target`'s.
  void UpdateButton(int index, CCmdTarget* target, BOOL disableIfNoHandler);
  // The same for the buttons first..last.
  void UpdateButtons(int first, int last, CCmdTarget* target, BOOL disableIfNoHandler);
  void AddButtonStyle(int index, UINT bits);
  // The context menu of every bar: a submenu of a menu resource (0: none).
  static void SetGlobalOptions(UINT menuId, int submenuPosition);

  virtual void OnButtonDblClk(int index);
  virtual void OnButtonHold(int index);

  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  CSize CalcDynamicLayout(int length, DWORD mode) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int m_nPressed = -1;
  int m_nHoldIndex = -1;
  UINT_PTR m_nHoldTimer = 0;
  int m_nLayoutDepth = 0;

 private:
  // The enabled button under a client point, -1 for none.
  int ButtonAt(POINT point) const;
  void EndPress();
  void RefreshAtCursor();
  CSize WithWrappedSeparators(CSize size) const;
  void OnLeftDown(POINT point);
  void OnHoldTimer();
  void OnDoubleClick(POINT point);
  void OnRightUp(POINT point);
};

// What the drop button's popup is given: its cells and where it opens.
struct bxDropMenuRequest {
  CBitmap* bitmap;    // the alternatives, cells side by side
  int cellWidth;      // 16
  int columns;        // the popup's number of columns
  const int* cells;   // cell indices, ended by -1
  POINT at;           // screen point: the button's right and top edges
};

// Shows the drop button's popup of cells: the bitmap menu of the library.
class QNDUL_API bxCDropMenuTracker {
 public:
  virtual ~bxCDropMenuTracker() = default;
  // FALSE when no popup can be made; otherwise `chosen` is the position
  // picked, -1 for none.
  virtual BOOL Track(const bxDropMenuRequest& request, int& chosen) = 0;
};

// The popup of the running library: a bitmap menu of the cells, tracked
// with the left button through the main window's hidden owner.
class QNDUL_API bxCBitmapMenuTracker : public bxCDropMenuTracker {
 public:
  BOOL Track(const bxDropMenuRequest& request, int& chosen) override;
};

class QNDUL_API bxCDropButton {
 public:
  static constexpr int kCellWidth = 16;
  static constexpr int kCellHeight = 15;

  bxCDropButton() = default;

  // `cells` may end early with -1; `commands` and `cells` are copied.
  void Init(UINT command, CBitmap* bitmap, const UINT* commands, const int* cells, int count);
  void SetToolBar(bxCToolBar* bar) { m_pToolBar = bar; }
  void SetMenuStyle(int columns) { m_nColumns = columns; }
  // Nothing when no alternative has the command.
  void SelectCommand(UINT command);
  // Makes an alternative current and puts its cell on the button's face.
  void SelectIndex(int index);
  UINT GetCurCommand() const;
  int GetCurSel() const { return m_nCurrent; }
  // Offers the alternatives; TRUE when one was chosen. The owner gets the
  // button's command either way.
  BOOL ShowMenu();

  // A bitmap resource with system colours; FALSE when it cannot be loaded.
  static BOOL LoadBitmap(CBitmap& bitmap, LPCSTR name);
  // The popup every drop button uses (not owned); null: none can be made.
  // The library starts with its bitmap menu tracker; the previous one is
  // returned.
  static bxCDropMenuTracker* SetMenuTracker(bxCDropMenuTracker* tracker);

 private:
  UINT m_nCommand = 0;
  CBitmap* m_pBitmap = nullptr;
  int m_nCurrent = 0;
  std::vector<UINT> m_commands;
  std::vector<int> m_cells;  // with the -1 at the end
  int m_nCount = 0;
  bxCToolBar* m_pToolBar = nullptr;
  int m_nColumns = 4;
};
