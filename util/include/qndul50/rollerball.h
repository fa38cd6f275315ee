// bxCRollerBall: a button drawn as a ball with four arrows and a ring, with
// which the user sets three rotation angles: dragging the ball turns X and
// Y, dragging the ring turns Z, the arrows and keys step by 5 degrees.
// Each change is sent to the parent as "bxROLLM_ROTX", "bxROLLM_ROTY" or
// "bxROLLM_ROTZ" (wParam: the angle; lParam: the control).
#pragma once

#include <platform/afx/controls.h>
#include <qndul50/export.h>

// What lies under a point of the control.
enum bxRollerHit { BX_ROLL_NONE = 0, BX_ROLL_BALL = 1, BX_ROLL_RING = 2, BX_ROLL_UP, BX_ROLL_DOWN, BX_ROLL_LEFT,
                   BX_ROLL_RIGHT };

class QNDUL_API bxCRollerBall : public CButton {
  DECLARE_DYNAMIC(bxCRollerBall)
 public:
  // Images of the arrow list: pressed left, right, up, down; the same
  // released; the Z marker.
  enum Arrow { kLeft = 0, kRight = 1, kUp = 2, kDown = 3 };
  static constexpr int kReleased = 4;
  static constexpr int kZMarker = 8;
  static constexpr int kStep = 5;
  static constexpr UINT kFlashMilliseconds = 50;
  static constexpr UINT kRepeatMilliseconds = 150;

  bxCRollerBall();
  ~bxCRollerBall() override;

  // The angle is taken modulo 360; with `notify` the parent is told and
  // its answer returned. Z also repaints.
  LRESULT SetRotX(int angle, BOOL notify);
  LRESULT SetRotY(int angle, BOOL notify);
  LRESULT SetRotZ(int angle, BOOL notify);
  int GetRotX() const { return m_nRotX; }
  int GetRotY() const { return m_nRotY; }
  int GetRotZ() const { return m_nRotZ; }
  // Adds a delta to one angle, with notification.
  LRESULT AddRotX(int delta) { return SetRotX(m_nRotX + delta, TRUE); }
  LRESULT AddRotY(int delta) { return SetRotY(m_nRotY + delta, TRUE); }
  LRESULT AddRotZ(int delta) { return SetRotZ(m_nRotZ + delta, TRUE); }
  void SetZMarker(BOOL show);
  BOOL GetZMarker() const { return m_bZMarker; }

  static LPCSTR GetRotXMessageName() { return "bxROLLM_ROTX"; }
  static LPCSTR GetRotYMessageName() { return "bxROLLM_ROTY"; }
  static LPCSTR GetRotZMessageName() { return "bxROLLM_ROTZ"; }
  // Registered on first use.
  static UINT GetRotXMessage();
  static UINT GetRotYMessage();
  static UINT GetRotZMessage();

  // A client point: one of bxRollerHit.
  int HitTest(POINT point) const;
  // An arrow's 9 x 9 square in client coordinates.
  RECT ArrowRect(Arrow arrow) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int m_nRotX = 0;
  int m_nRotY = 0;
  int m_nRotZ = 0;
  BOOL m_bZMarker = TRUE;
  HIMAGELIST m_hBall = 0;
  HIMAGELIST m_hArrows = 0;

 private:
  POINT Centre() const;
  void LoadImages();
  void Paint(HDC dc);
  void DrawArrow(Arrow arrow, BOOL pressed);
  // Shows the pressed arrow for 50 ms on a timer of the clock.
  void FlashArrow(Arrow arrow);
  void Step(Arrow arrow);
  void DragXY(POINT start);
  void DragZ(POINT start);
  void AutoRepeat(Arrow arrow);
  BOOL OnKey(UINT key);
  void ResetAll();
};
