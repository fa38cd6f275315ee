// Small utilities the programs call while building windows and dialogs:
// window placements kept in the settings, list and combo boxes filled from
// string tables, strings loaded and composed from resources, placeholder
// controls taken over.
#pragma once

#include <platform/afx/slider_ctrl.h>
#include <platform/afx/string.h>
#include <platform/afx/toolbar_ctrl.h>
#include <platform/afx/wnd.h>
#include <qndul50/drawobjects.h>
#include <qndul50/export.h>

// A list or combo box entry of a string table: the string's id and the
// item's data.
struct bxStringTableEntry {
  DWORD stringId;
  DWORD itemData;
};

// A button of a toolbar table: its style (the low byte is the toolbar
// button style, bit 0 a separator), image index and command id.
struct bxToolButtonEntry {
  DWORD style;
  LONG image;
  DWORD command;
};

// A toolbar control made in one call from a button table.
class QNDUL_API bxCToolBarCtrl : public CToolBarCtrl {
 public:
  // Creates the control in one row, writing its bounds back into `rect`,
  // with the table's buttons enabled and the pictures of `bitmap`: an
  // integer id added as it is, a name loaded in the system colours and kept
  // by the control. Sizes of 0 keep the control's own.
  BOOL CreateWithButtons(RECT* rect, CWnd* parent, UINT id, const bxToolButtonEntry* buttons, int count,
                         LPCSTR bitmap, int images, SIZE imageSize, SIZE buttonSize, DWORD style);

 private:
  bxCSysColorBitmap m_bitmap;
};

// The trackbar with its range set together with ticks or a position.
class QNDUL_API bxCSliderCtrl : public CSliderCtrl {
 public:
  // The range without redraw and a tick every (maximum - minimum) /
  // `intervals`; no ticks between the ends for fewer than one interval.
  void SetRangeAndTicks(int minimum, int maximum, int intervals);
  // The range without redraw, then the position with redraw.
  void SetRangeAndPos(int minimum, int maximum, int position);
};

// Called for index `index` of `count`; a result of 0 or below stops the walk.
typedef int(CALLBACK* bxIndexCallback)(LONG_PTR* out, int index, int count, LONG_PTR context, LONG_PTR user);

extern "C" {

// The placement stored under `name` in the section "Settings" of the
// program's user key: TRUE when the value has 44 bytes and its length word
// is 44 (the record is copied out); FALSE otherwise, `placement` untouched.
QNDUL_API BOOL bxLoadWindowSettings(LPCSTR name, WINDOWPLACEMENT* placement);
// Stores the placement under `name` in the section "Settings" of the program's user key; FALSE when it cannot
// be written.
QNDUL_API BOOL bxSaveWindowSettings(LPCSTR name, const WINDOWPLACEMENT* placement);

// Calls `callback` for 0, 1, ... below `count` (below 40,000,000 for a
// negative count) until it answers 0 or less. FALSE only when a negative
// answer stopped a walk with a non-negative count.
QNDUL_API BOOL bxForEachIndex(LONG_PTR context, bxIndexCallback callback, LONG_PTR user, int count);
// Callbacks adding entry `index` of the string table `user` to the combo box
// or list box `context` (a window handle): 1 added, 0 past the end or
// refused by the control, -1 when the string does not exist.
QNDUL_API int CALLBACK bxFillControlCallback(LONG_PTR* out, int index, int count, LONG_PTR context, LONG_PTR user);
// bxFillControlCallback for list boxes.
QNDUL_API int CALLBACK bxFillListCallback(LONG_PTR* out, int index, int count, LONG_PTR context, LONG_PTR user);
// Entry `index` of a table of `count`: 0 past the end, -1 when its string
// cannot be loaded, else 1 with its text and data.
QNDUL_API int bxGetTableString(LONG_PTR unused, int index, int count, const bxStringTableEntry* table, CString* text,
                               DWORD* itemData);
// Loads the strings of the zero-terminated id list into the CString
// pointers that follow, one per id; TRUE when all were found.
QNDUL_API BOOL bxLoadStrings(const UINT* ids, ...);
// Copies `format` into `out`: "%%" is "%", "%s" the string whose id is the
// next argument (a UINT), "%z" the next argument's text. Another character
// after "%", or a string that does not exist, gives FALSE.
QNDUL_API BOOL bxFormatResString(CString* out, LPCSTR format, ...);
// The control's rectangle in the window's client coordinates; the control
// is destroyed. FALSE when there is no such control.
QNDUL_API BOOL bxTakeControlRect(CWnd* window, UINT id, RECT* rect);
// `window` takes the placeholder's parent, rectangle and place in the
// z-order; the placeholder is destroyed.
QNDUL_API BOOL bxReplaceWithControl(CWnd* placeholder, CWnd* window);
// Registers the classes of the colour well, drag box, colour button, check
// list box and multi-slider, in that order; FALSE at the first failure.
QNDUL_API BOOL bxRegisterControlClasses();
// The name of the transition new slides get.
QNDUL_API LPCSTR bxDefaultTransitionName();
// TRUE for a backslash.
QNDUL_API BOOL bxIsPathSeparator(char c);
// TRUE for a text that starts with a backslash.
QNDUL_API BOOL bxStartsWithSeparator(LPCSTR text);

}  // extern "C"
