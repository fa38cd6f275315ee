// What a floating pane asks of the view it hosts. The program's views
// answer through these; the defaults are those of a view with no key, no
// toolbar and no mode it refuses.
#pragma once

#include <platform/afx/frame_wnd.h>
#include <platform/afx/wnd.h>

class CControlBar;

class bxCFloatingView {
 public:
  virtual ~bxCFloatingView() = default;

  // The view's window: WS_CHILD, not visible, over the parent's client
  // rectangle, id 0.
  virtual BOOL CreateInFrame(CWnd* parent, CCreateContext* context);
  virtual void SetToolBarOwner(CWnd*) {}
  // The pane's own toolbar, which follows the program's tool-tip setting;
  // null for none.
  virtual CControlBar* GetPaneToolBar() { return nullptr; }
  // TRUE with the restore-size flag and the name of the stored placement
  // when the pane keeps its place from one run to the next.
  virtual BOOL GetFloatPosKey(int* /*restoreSize*/, LPCSTR* /*key*/) { return FALSE; }
  // May the pane show while the tabbed view shows this mode and layer?
  virtual BOOL IsFreeOfInPlaceItem(int /*viewMode*/, int /*layer*/) { return TRUE; }
};
