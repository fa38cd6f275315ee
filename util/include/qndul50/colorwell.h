// The colour well: a grid of colour cells in a window of class "CLRWELL",
// driven by window messages so that dialog templates can hold wells. The
// user selects a cell and can drag its colour onto any window of the same
// process that answers the registered message "WM_REG_BX_COLORWELL".
#pragma once

#include <platform/afx/wnd.h>
#include <qndul50/export.h>

// A colour: red, green, blue and a fourth byte (low byte first). All four
// bytes 0xFF mean an empty cell; a cell whose fourth byte is 0xFF is not
// painted.
typedef DWORD bxColor;
#define BX_COLOR_EMPTY 0xFFFFFFFFu

// Window messages of a well.
#define BX_CWM_SETGRIDSIZE 0x6410
#define BX_CWM_GETGRIDSIZE 0x6411
#define BX_CWM_SETCELLCOLOR 0x6412
#define BX_CWM_GETCELLCOLOR 0x6413
#define BX_CWM_SETCURSEL 0x6414
#define BX_CWM_GETCURSEL 0x6415
#define BX_CWM_FINDCOLOR 0x6416
#define BX_CWM_SETDRAWCALLBACK 0x6417
#define BX_CWM_HITTEST 0x6418
#define BX_CWM_SETITEMDATA 0x6419
#define BX_CWM_GETITEMDATA 0x641A
#define BX_CWM_REDRAW 0x641B

// WM_COMMAND codes to the parent: before and after a click changes the
// selection, and a double click on a cell.
#define BX_CWN_SELCHANGE 0x64
#define BX_CWN_SELCHANGING 0x65
#define BX_CWN_DBLCLK 0x66

// Style: colours cannot be dragged out of this well.
#define BX_CWS_NODRAG 0x0001

// Kinds of the drop message's wParam: over, leave, drop; 4 is the query a
// target well sends its parent.
#define BX_CWD_OVER 1
#define BX_CWD_LEAVE 2
#define BX_CWD_DROP 3
#define BX_CWD_QUERY 4

// Sent to drop targets (lParam of the drop message).
struct bxColorDrag {
  LONG x;  // the target's client coordinates
  LONG y;
  HWND source;
  LONG sourceIndex;
  bxColor sourceColor;
};

// Sent by a well that is a drop target to its parent (wParam 4).
struct bxColorDropQuery {
  LONG kind;
  HWND source;
  LONG sourceIndex;
  bxColor sourceColor;
  HWND target;
  LONG targetIndex;
  bxColor targetColor;
};

// Fills `rect` for a cell instead of a solid brush.
typedef void(CALLBACK* bxColorWellDrawProc)(HDC dc, const RECT* rect, bxColor* color, LONG index, DWORD itemData);

class QNDUL_API bxCColorWell : public CWnd {
  DECLARE_DYNAMIC(bxCColorWell)
 public:
  bxCColorWell() = default;
  ~bxCColorWell() override;

  // Registers the class "CLRWELL" and the drop message.
  static BOOL RegisterClass();
  // The id of "WM_REG_BX_COLORWELL".
  static UINT DropMessage();

  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void SetGridSize(int rows, int columns);
  BOOL GetGridSize(int* columns, int* rows) const;
  BOOL SetCellColor(int index, bxColor color);
  // From cell `start` on, while cells remain; how many were set.
  int SetColors(const bxColor* colors, int count, int start);
  BOOL GetCellColor(int index, bxColor* color) const;
  void SetCurSel(int index);
  int GetCurSel() const;
  int FindColor(bxColor color) const;
  void SetDrawCallback(bxColorWellDrawProc callback);
  int HitTest(int x, int y) const;
  BOOL SetItemData(int index, DWORD data);
  DWORD GetItemData(int index) const;
  void Redraw();
};
