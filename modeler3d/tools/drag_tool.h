// A press-drag-release interaction: mouse capture, the click threshold, the
// Shift constraint, grid snapping, moving the whole drag with the right
// button, Esc to cancel, and a saved copy of the selected objects' matrices
// so that a live drag can be undone.
#pragma once

#include <cstdint>
#include <memory>

#include "geometry/matrix4.h"
#include "tools/preview_tool.h"

class RenderDevice;
struct ObjectRecord;

// The active camera's view: scene to camera coordinates, in which the
// drag pivot and the turning axes are given.
Matrix4 ActiveCameraView();

// Construction flags of a drag tool.
inline constexpr int kDragShiftConstrains = 0x1;
inline constexpr int kDragAlwaysActs = 0x2;

class DragTool : public PreviewTool {
 public:
  DragTool();
  explicit DragTool(int flags);
  ~DragTool() override;

  void PaintDragFeedback(CDC* dc) override;
  int OnLButtonDown(CPoint* point) override;
  int OnLButtonUp(CPoint* point) override;
  void OnRButtonDown(CPoint* point) override;
  void OnRButtonUp(CPoint* point) override;
  void OnMouseMove(CPoint* point) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnContextMenu(CWnd* wnd, int x, int y) override;
  void GetStatusText(CString& text) override;
  int GetContextMenuIndex(CPoint* point) override;
  void ActivateHosted(ZTModelView* view, int blink) override;

  // The virtual operations this class adds, in slot order.
  // The point on the nearest diagonal of the square spanned by the larger
  // of the two distances from the anchor.
  virtual CPoint* ConstrainPoint(CPoint* out, CPoint* anchor, CPoint* point);
  virtual CPoint* SnapPoint(CPoint* out, CPoint* point);
  // 1 when current lies within 4 pixels of anchor on both axes.
  virtual int IsClick();
  virtual void EraseDragFeedback();
  virtual void EraseBeforeMove();
  virtual void ShowDragFeedback();
  virtual void HideDragFeedback();
  // Esc: the feedback removed, the saved matrices put back when the device
  // showed the drag live.
  virtual void CancelDrag();
  virtual int SaveSelectionState();
  virtual int RestoreSelectionState();
  virtual void FreeSelectionState();

  // The keyboard repeat speed is 0 from a press until the release, or
  // until the view loses the capture or goes.
  void LowerKeyboardSpeed();
  void RestoreKeyboardSpeed();

  int dragState = 0;
  int shiftConstrains = 0;
  int constraining = 0;
  int alwaysActs = 0;
  int cancelled = 0;
  int panning = 0;
  int noPan = 0;
  CPoint panPoint{0, 0};
  CPoint pressPoint{0, 0};
  DWORD savedKeyboardSpeed = 0;
  int nudgeStep = 1;
  RenderDevice* renderDevice = nullptr;
  std::unique_ptr<Matrix4[]> savedMatrices;
  std::unique_ptr<ObjectRecord*[]> savedObjects;
  int savedCount = 0;
  int liveDevice = 0;
  std::uint8_t buttonFlags = 0;
  CPoint anchor{0, 0};
  CPoint current{0, 0};

 protected:
  // current: the point, constrained against anchor while Shift constrains,
  // then snapped.
  void TrackPoint(CPoint* point);
  // While panning (view set): the pointer's offset from the pan point,
  // snapped about the view's centre, moves the drag's points.
  void PanTo(const CPoint& point);
  // The arrow keys' one-shot step timer on the view.
  void StartNudgeTimer();
  void StopNudgeTimer();
};
