// bxCEditTool: the base of the slide editor's editing tools. A tool turns
// the mouse and keys that its tool host hands it into gestures and drives
// the engine's tracker through the tracking record it embeds; the base
// gives every tool the tracker operations and the conversion of client
// points into page geometry. bxCRubberBand is the XOR rectangle dragged out
// for a marquee or a new box.
#pragma once

#include <platform/types.h>
#include <platform/user/image_list.h>
#include <qnden50/objects.h>
#include <qnden50/views.h>

#include <vector>

class bxCSlideEditView;
class bxCToolHost;

// The "no point" value of the tools' remembered points.
constexpr LONG kNoPoint = -32767;
// The size of an item placed with a click instead of a drag: 1 inch.
constexpr qxMeasure kDefaultItemSize{qxUnitInches, 65536};

// Modifier bits of GetModifiers and the tracking record.
constexpr LONG kModShift = 1;
constexpr LONG kModCtrl = 2;
constexpr LONG kModAlt = 4;

// No handle for Press.
constexpr LONG kNoHandle = -1;
// A resize handle that does not exist has this x.
constexpr LONG kMissingHandle = 0x7FFFFFFF;

// Handle points of the tracker in page-relative pixels (eight per tracked
// item for resize handles; x kMissingHandle for one that does not exist).
using bxHandleArray = std::vector<POINT>;

// TRUE when the item has a path of points (qxGetObjectPoints).
BOOL HasVertexList(qxObject* item);

class bxCRubberBand {
 public:
  explicit bxCRubberBand(bxCSlideEditView* view) : m_pView(view) {}
  // The anchor and the corner at the point; nothing shown.
  void Anchor(LONG x, LONG y);
  // Erases the shown rectangle and draws the one from the anchor to (x, y).
  void Track(LONG x, LONG y);
  // Removes the shown rectangle; both points become no point.
  void Erase();
  // After a scroll the rectangle moves with the page.
  void OnScroll(LONG dx, LONG dy, BOOL before);
  BOOL IsShown() const { return m_bShown; }

 private:
  void Draw();
  bxCSlideEditView* m_pView;
  BOOL m_bShown = FALSE;
  POINT m_ptAnchor{kNoPoint, kNoPoint};
  POINT m_ptCorner{kNoPoint, kNoPoint};
};

class bxCEditTool {
 public:
  explicit bxCEditTool(bxCSlideEditView* view);
  // Ends the tracking.
  virtual ~bxCEditTool();
  bxCEditTool(const bxCEditTool&) = delete;
  bxCEditTool& operator=(const bxCEditTool&) = delete;

  // The tool interface. Flags are the MK_ bits of the event, (x, y) the
  // point in client pixels.
  virtual void OnButtonDown(bxCToolHost* host, UINT flags, LONG x, LONG y);
  virtual void OnButtonDblClk(bxCToolHost* host, UINT flags, LONG x, LONG y);
  virtual void OnMouseMove(bxCToolHost* host, UINT flags, LONG x, LONG y);
  virtual void OnButtonUp(bxCToolHost* host, UINT flags, LONG x, LONG y);
  // TRUE when the tool set the cursor; the base sets the cross.
  virtual BOOL OnSetCursor(bxCToolHost* host, LONG x, LONG y);
  // Starts editing the item the host names; TRUE when editing began.
  virtual BOOL BeginEdit(qxObject** object, LONG kind);
  virtual void EndEdit();
  // Escape during an operation.
  virtual void Cancel(bxCToolHost* host);
  // The window that holds the keyboard focus while the tool edits.
  virtual HWND GetEditWindow();
  // TRUE when the tool consumed the key.
  virtual BOOL OnKeyDown(bxCToolHost* host, UINT key);
  // The view is about to scroll (before) or has scrolled by (dx, dy).
  virtual void OnScroll(bxCToolHost* host, LONG dx, LONG dy, BOOL before);

  // Tracker services; each returns the engine's status.
  static LONG GetModifiers();
  LONG StartTracking(LONG first, LONG second, qxObject* list);
  // Tracking for a new item of the type: left and top from origin, no extent.
  LONG StartCreation(LONG x, LONG y, DWORD type, const qxMeasure origin[2]);
  LONG EndTracking();
  LONG Press(LONG mode, POINT point, LONG handle);
  // op 3 drags the feedback to the point, op 4 redraws (hides) it.
  LONG Step(POINT point, UINT mouseFlags, LONG op);
  // The result rectangle in page-relative pixels.
  LONG Finish(RECT* out);
  // The points of a new path: started, then ended (closed when close is
  // set) with the outline the engine built handed to the caller.
  LONG BeginPoints();
  LONG EndPoints(BOOL close, qxShapeOutline** out);
  // The collected points follow a scroll.
  LONG ScrollPoints(LONG dx, LONG dy);
  LONG GetResizeHandles(bxHandleArray& out);
  LONG GetVertexHandles(bxHandleArray& out, LONG mode);
  // A vertex operation (10, 12, 13) on the tracked item's point.
  LONG PointOperation(LONG op, LONG index, BOOL pathMode);
  void PointToMeasures(LONG x, LONG y, qxMeasure out[2]);
  // Two client points into left, top, width, height; a default size
  // replaces an extent below 1/256 inch.
  void RectToGeometry(LONG x1, LONG y1, LONG x2, LONG y2, qxMeasure out[4], const qxMeasure* defaultWidth,
                      const qxMeasure* defaultHeight, BOOL normalise, BOOL* flippedX, BOOL* flippedY);

  // Repaints the object, or each member of a list, where it now is.
  void Repaint(qxObject* object);
  // Writes the geometry, repainting the object where it was and where it goes.
  LONG WriteGeometry(qxObject* object, qxGeometryAttrs* geometry);
  // The image that follows the pointer while a new or chosen item is
  // placed: the object (the first selected item without one) drawn as a
  // ghost, its hot spot at the centre or at (0, 0). With drop handling the
  // item of the drop kind under the pointer is highlighted and kept as the
  // drop target. The view holds the mouse while the image is shown.
  void ShowDragImage(qxObject* object, BOOL centred, BOOL dropHandling, DWORD dropKind);
  void MoveDragImage(POINT point);
  void HideDragImage();
  BOOL IsDragImageShown() const { return m_hDragImage != 0; }
  POINT GetDragImagePosition() const { return m_ptDragImage; }
  qxObject* GetDropTarget() const { return m_pDropTarget; }

  // An undo record of the kind for the target in the view's presentation.
  void RecordUndo(qxObject* target, LONG kind);
  // The view's current page and its page rectangle in client pixels.
  qxObject* CurrentPage(RECT* pageRect);

  qxTrackRecord& GetTrackRecord() { return m_track; }

 protected:
  // Runs the record's operation on the view port; feedback operations
  // hold a device context of the view's window for the call.
  LONG Track(LONG operation, BOOL feedback);

  bxCSlideEditView* m_pView;
  qxTrackRecord m_track{};
  BOOL m_bDropHandling = FALSE;
  DWORD m_dwDropKind = 0;
  qxObject* m_pDropTarget = nullptr;
  HIMAGELIST m_hDragImage = 0;
  POINT m_ptDragImage{};
};
