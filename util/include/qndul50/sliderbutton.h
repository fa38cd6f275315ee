// bxCSliderButton: a button holding a vertical track bar with a wedge
// beside it that shows the level. Keys and the track bar move the level;
// each change is sent to the parent as the registered message
// "bxPRSPM_VSCROLL" (wParam: scroll code, position in the high word;
// lParam: the button).
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/slider_ctrl.h>
#include <qndul50/export.h>

class QNDUL_API bxCSliderButton : public CButton {
  DECLARE_DYNAMIC(bxCSliderButton)
 public:
  static constexpr UINT kTrackBarId = 1;

  bxCSliderButton();
  ~bxCSliderButton() override;

  // Holds the value to minimum..maximum and repaints; sends nothing.
  void SetPos(int position);
  int GetPos() const { return m_nPos; }
  int GetMax() const { return m_nMax; }
  int GetMin() const { return m_nMin; }
  // A position beyond the new end moves to it.
  void SetMax(int maximum);
  void SetMin(int minimum);

  static LPCSTR GetMessageName() { return "bxPRSPM_VSCROLL"; }
  // Registered on first use.
  static UINT GetMessageId();

  CSliderCtrl& GetTrackBar() { return m_trackBar; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int m_nMax = 100;
  int m_nMin = 0;
  int m_nPos = 50;
  CSliderCtrl m_trackBar;

 private:
  void EnsureTrackBar();
  void Paint(HDC dc);
  void DrawWedge(HDC dc);
  void RangeChanged();
  // Sends the message unless one is being handled already.
  LRESULT Notify(int code);
  BOOL OnKey(UINT key);
};
