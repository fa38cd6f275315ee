// bxCPictographEditWindow: one of a pictograph's two drawings, scaled into
// the window, where the user selects, moves, sizes and crops its items with
// the mouse and the arrow keys, and an indicator strip whose marker sets the
// drawing's level. The engine does every edit (qxPictographEditCommand); the
// window maps pixels to page coordinates and tracks the mouse. Dialog
// templates place it by the class name "bxCPictographEditWindow".
#pragma once

#include <platform/afx/dc.h>
#include <platform/afx/gdi_objects.h>
#include <qndul50/ctlclass.h>
#include <qnden50/pictograph_edit.h>

struct qxPictograph;

class bxCPictographEditWindow : public bxTRegisteredControl<bxCPictographEditWindow> {
 public:
  static const bxControlClassInfo kClassInfo;

  // What a drag is doing.
  enum Tracking { kNone = 0, kLevel = 1, kRubberBand = 2, kMove = 3, kCrop = 4, kResize = 5 };

  bxCPictographEditWindow();

  // Edits the page of the pictograph (one of its two), starting with no
  // selection; null for none.
  void SetPictograph(qxPictograph* pictograph, qxPage* page);
  void SetLevel(LONG level);
  LONG GetLevel() const { return m_nLevel; }
  void SetVertical(BOOL vertical);
  BOOL IsVertical() const { return m_bVertical; }
  BOOL IsTracking() const { return m_nTracking != kNone; }
  // Ends a drag without applying it.
  void CancelTracking();

  // The drawing's rectangle and the engine's view of the selection, for
  // those who drive the window.
  const RECT& GetInnerRect() const { return m_inner; }
  const qxPictographEdit& GetEditState() const { return m_edit; }

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg UINT OnGetDlgCode();
  DECLARE_MESSAGE_MAP()

 private:
  void LayOut();
  void Redraw();
  void Run(LONG command);
  void ButtonDown(UINT flags, POINT point);
  void ButtonUp(UINT flags, POINT point);
  void Track(UINT flags, POINT point);
  bool StartCrop(int handle);
  void SetLevelFrom(POINT point);
  void DrawDragged();
  RECT SelectionBounds() const;
  void RenderPicture(CDC& dc, const RECT& client);

  qxPictograph* m_pPictograph = nullptr;
  qxPictographEdit m_edit;
  LONG m_nLevel = 0;
  BOOL m_bVertical = TRUE;
  RECT m_strip{};
  RECT m_inner{};
  Tracking m_nTracking = kNone;
  int m_nHandle = 0;
  POINT m_press{};
  RECT m_dragged{};
  RECT m_start{};
  RECT m_limits{};
  BOOL m_bDrawn = FALSE;  // the dragged rectangle shows on screen
  CDC m_picture;
  CBitmap m_bitmap;
  SIZE m_bitmapSize{};
  BOOL m_bPictureValid = FALSE;
};

// Registers "bxCPictographEditWindow" once; the class name.
LPCSTR RegisterPictographEditClass();
