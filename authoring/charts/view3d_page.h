// The 3D page (678) of Chart Properties: the chart turned in space with a
// rollerball, perspective switched on and off and its strength set with a
// slider, the chart shown with the new view at once in a preview of its own.
#pragma once

#include <qndul50/rollerball.h>
#include <qndul50/sliderbutton.h>

#include "charts/chart_page.h"

// The oblique view keeps its angles as percentages of 180 degrees (-100 to
// 100); the perspective's strength runs from -4.0 to -35.0 in 16.16 fixed
// point, shown by the slider as 0 to 100.
LONG ViewPercentFromAngle(int angle);
int ViewAngleFromPercent(LONG percent);
int ViewSliderFromPerspective(LONG perspective);
LONG ViewPerspectiveFromSlider(int position);

class bxCChart3DPage : public bxCChartPage {
 public:
  static constexpr UINT kTemplateId = 678;
  static constexpr UINT kPreviewId = 28130;
  static constexpr UINT kSliderId = 28131;
  static constexpr UINT kRollerId = 28132;
  static constexpr UINT kPerspectiveId = 28133;

  bxCChart3DPage();
  ~bxCChart3DPage() override;

  bxCRollerBall& RollerBall() { return m_roller; }
  bxCSliderButton& SliderButton() { return m_slider; }
  BOOL IsOblique() const { return m_bOblique; }

  BOOL InitControls() override;
  BOOL OnSetActive() override;
  BOOL ReadFromChart(qxObject* chart) override;
  void UpdateControls() override;
  BOOL ApplyToChart(qxObject* chart) override;
  // The page's own preview shows the change at once.
  void OnChanged(BOOL delayed) override;

  // The preview's drawing: the chart inside the rectangle less 3 pixels.
  void DrawPreview(HDC dc, const RECT& rect);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnPerspective();
  DECLARE_MESSAGE_MAP()

 private:
  void OnTurned(UINT message);
  void OnSliderMoved(WPARAM code);
  void ReplayPreview();

  bxCRollerBall m_roller;
  bxCSliderButton m_slider;
  BOOL m_bOblique = FALSE;
};
