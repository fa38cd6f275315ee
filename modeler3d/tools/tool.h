// The interface every modelling tool of the model view shares: the view it
// works in, the modifier keys and buttons of the last mouse message, the last
// pointer position, its named numeric fields, and the defaults that give
// every tool the selection handles, the context menu, the Delete key and the
// status texts. Tools are static objects, one per tool kind; exactly one is
// current at a time.
#pragma once

#include <platform/afx.h>
#include <platform/user/input.h>

#include "geometry/vector3.h"
#include "images/value_list.h"

class ZTModelView;

class Tool {
 public:
  Tool() = default;
  Tool(const Tool&) = delete;
  Tool& operator=(const Tool&) = delete;

  // The virtual operations, in slot order.
  virtual ~Tool();
  virtual void SetCursorState(int state);
  // A window DC of the view handed to DrawFeedback.
  virtual void DrawFeedbackInView();
  virtual void DrawFeedback(CDC* dc);
  virtual void ApplyFields();
  // Called after each new drag point, before the feedback is drawn.
  virtual void UpdateDrag();
  virtual void Activate(ZTModelView* view);
  virtual void Deactivate();
  virtual void Cancel();
  virtual void Restart();
  virtual double GetFieldFloat(int index);
  virtual void SetFieldFloat(int index, float value);
  virtual int GetFieldInt(int index);
  virtual void SetFieldInt(int index, int value);
  // The selection handles round the selection's bounding rectangle.
  virtual void ShowFeedback();
  virtual void PaintFeedback(CDC* dc);
  virtual void HideFeedback();
  virtual void PaintDragFeedback(CDC* dc);
  // 0 when the press or release starts or ends an action; 1 when nothing
  // is left to act on.
  virtual int OnLButtonDown(CPoint* point);
  virtual int OnLButtonUp(CPoint* point);
  virtual int OnLButtonDblClk(CPoint* point);
  virtual void OnRButtonDown(CPoint* point);
  virtual void OnRButtonUp(CPoint* point);
  virtual void OnMouseMove(CPoint* point);
  virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  // The Delete key deletes the selection.
  virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  // x and y in screen coordinates.
  virtual void OnContextMenu(CWnd* wnd, int x, int y);
  // 1 when deleting the selection would leave the scene without a light.
  virtual int IsDeletingLastLight();
  virtual HCURSOR GetCursor();
  virtual UINT GetPromptId();
  virtual void GetStatusText(CString& text);
  // The popup of menu 4082 for a client point; -1 for none.
  virtual int GetContextMenuIndex(CPoint* point);

  // The screen area a change of the selection touches.
  void GetChangeRect(RECT* out);
  // The Delete key: the selection goes, after asking when it holds the
  // scene's last lights.
  void DeleteSelection();

  ZTModelView* view = nullptr;
  // The signed 16-bit asynchronous key states (negative while down).
  int shiftState = 0;
  int altState = 0;
  int ctrlState = 0;
  int leftButton = 0;
  int rightButton = 0;
  int cursorState = 0;
  CPoint lastPoint{0, 0};
  int feedbackShown = 0;
  ValueList fields;
};

// The tool the model view hands its input to; null until the first tool is
// chosen.
inline Tool* CurrentTool = nullptr;

// The centre of the selection in camera coordinates, set when a drag saves
// the selection state; the move and rotate tools turn and move about it.
inline Vector3 DragPivot{0, 0, 0};

// Stores the asynchronous Shift, Ctrl and Alt states and the mouse message's
// MK_LBUTTON and MK_RBUTTON bits into the tool. Inline, like CurrentTool, so
// that the model view hands its input over without linking the tools.
inline void RecordMouseKeyState(Tool* tool, UINT keyFlags) {
  tool->shiftState = GetAsyncKeyState(VK_SHIFT);
  tool->ctrlState = GetAsyncKeyState(VK_CONTROL);
  tool->altState = GetAsyncKeyState(VK_MENU);
  tool->leftButton = (keyFlags & MK_LBUTTON) != 0 ? 1 : 0;
  tool->rightButton = (keyFlags & MK_RBUTTON) != 0 ? 1 : 0;
}

// The pointer's scene point as the drag tools' status text: each axis times
// 2.47, truncated toward zero.
void FormatPointerCoordinates(CString& text, const float scene[3]);

// The rectangle with those corners, left <= right and top <= bottom.
void MakeNormalizedRect(RECT* out, int x1, int y1, int x2, int y2);
