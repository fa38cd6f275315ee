// bxCSelectTool: the tool in use whenever no other is current. It selects
// items by click, Shift-click, Tab and marquee; moves them (onto an item of
// the same kind to link to it); resizes them by their eight handles;
// drags, inserts and deletes the vertices of polygon-like items in its
// path mode; and opens an item for editing on a double click.
#pragma once

#include "editor/edit_tool.h"

// Lock bits of GetLockFlags.
constexpr LONG kLockLeft = 4;
constexpr LONG kLockTop = 8;
constexpr LONG kLockWidth = 16;
constexpr LONG kLockHeight = 32;
constexpr LONG kLockPlacement = 60;
constexpr LONG kLockEditing = 64;

class bxCSelectTool : public bxCEditTool {
 public:
  explicit bxCSelectTool(bxCSlideEditView* view);
  ~bxCSelectTool() override;

  void OnButtonDown(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  void OnButtonDblClk(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  void OnMouseMove(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  void OnButtonUp(bxCToolHost* host, UINT flags, LONG x, LONG y) override;
  // Always the arrow.
  BOOL OnSetCursor(bxCToolHost* host, LONG x, LONG y) override;
  void Cancel(bxCToolHost* host) override;
  BOOL OnKeyDown(bxCToolHost* host, UINT key) override;
  void OnScroll(bxCToolHost* host, LONG dx, LONG dy, BOOL before) override;

  // Tracks the view's selection again (kNoPoint for no point) and paints
  // its handles; the engine's status.
  LONG Refresh(LONG x, LONG y);
  // The handle under the point; -1 when none.
  LONG ResizeHandleAt(POINT point);
  LONG VertexHandleAt(POINT point);

  BOOL IsPathMode() const { return m_bPathMode; }
  void SetPathMode(BOOL on) { m_bPathMode = on; }

  // The cursor of a resize handle by its index.
  static LPCSTR HandleCursor(LONG index);
  // The lock mask that refuses a resize handle.
  static LONG HandleLockMask(LONG index);

 private:
  // An MCI item's double click: its script in the MCI Script dialog once
  // the user agreed that all items using it change.
  void EditMciItemScript(qxObject* item);
  // Resize handles, else the vertex handles of the current path mode.
  void FetchHandles();
  void DisposePressedList();
  void BeginMarquee(bxCToolHost* host, POINT point, BOOL shift);
  // Step 10 of a press: adjust the item's vertex or add points.
  void Adjust(bxCToolHost* host, qxObject* item);
  // The Ctrl-click on a Bezier curve away from its handles.
  void DuplicateNearestVertex(bxCToolHost* host, qxObject* item, POINT point);
  // The undo record of a vertex edit and the repaint of the item.
  void VertexEdited(qxObject* item);
  // The item under the point of a drag, when the pressed item may link to it.
  qxObject* FindDropTarget(POINT point);
  void FinishMove(bxCToolHost* host, UINT flags);
  // Writes the rectangle of a resize or vertex drag as the pressed list's
  // bounds, scaling its further placement values unless keep.
  void ApplyRectangle(const RECT& rect, BOOL keepPlacement, LONG undoKind);
  void EndMarquee(POINT point, UINT flags);
  // Selects the next (or previous) top-level item of the page.
  void TabToItem(BOOL backwards);
  // Ctrl+B: the selection takes its own size.
  void RestoreOwnSize();

  BOOL m_bPathMode = FALSE;
  bxCRubberBand m_rubberBand;
  POINT m_ptDown{kNoPoint, kNoPoint};
  POINT m_ptLast{kNoPoint, kNoPoint};
  qxObject* m_pPressedList = nullptr;
  bxHandleArray m_resizeHandles;
  LONG m_nResizeHandle = -1;
  LONG m_nLockBits = 0;
  BOOL m_bSeveral = FALSE;
  qxObject* m_pFirstPressed = nullptr;
  BOOL m_bFirstLinked = FALSE;
  bxHandleArray m_vertexHandles;
  LONG m_nVertex = -1;
  BOOL m_bDragOut = FALSE;
};
