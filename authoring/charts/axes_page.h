// The Axes page (673) of Chart Properties: for one axis or all of them, the
// major and minor grid lines with their colours and widths, the scale
// limits, the goal range and the tick marks; for the chart, the tick length
// and whether grid lines extend over the 3D walls.
#pragma once

#include <qnden50/charts.h>

#include "charts/chart_page.h"
#include "objdlg/color_button.h"
#include "objdlg/style_attrs.h"

class bxCChartAxesPage : public bxCChartPage {
 public:
  static constexpr UINT kTemplateId = 673;
  static constexpr UINT kAxisId = 28002;
  static constexpr UINT kMajorShowId = 28003;
  static constexpr UINT kMajorUserId = 28004;
  static constexpr UINT kMajorCountId = 28005;
  static constexpr UINT kMajorColorId = 28006;
  static constexpr UINT kMajorWidthId = 28007;
  static constexpr UINT kMinorShowId = 28008;
  static constexpr UINT kMinorUserId = 28009;
  static constexpr UINT kMinorCountId = 28010;
  static constexpr UINT kMinorColorId = 28011;
  static constexpr UINT kMinorWidthId = 28012;
  static constexpr UINT kGoalShowId = 28013;
  static constexpr UINT kGoalMinimumId = 28014;
  static constexpr UINT kGoalMaximumId = 28015;
  static constexpr UINT kGoalColorId = 28016;
  static constexpr UINT kMinimumUserId = 28017;
  static constexpr UINT kMinimumId = 28018;
  static constexpr UINT kMaximumUserId = 28019;
  static constexpr UINT kMaximumId = 28020;
  static constexpr UINT kInsideTicksId = 28021;
  static constexpr UINT kOutsideTicksId = 28022;
  static constexpr UINT kTickLengthId = 28023;
  static constexpr UINT kExtendId = 28148;

  bxCChartAxesPage();

  BOOL InitControls() override;
  BOOL ReadFromChart(qxObject* chart) override;
  void UpdateControls() override;
  BOOL ApplyToChart(qxObject* chart) override;
  BOOL OnSetActive() override;

  const qxChartAxisAttrs& Axis() const { return m_axis; }

 protected:
  afx_msg void OnAxisChange();
  afx_msg void OnCheck();
  afx_msg void OnCountDone();
  afx_msg void OnLimitDone();
  afx_msg void OnColor();
  afx_msg void OnWidthDone();
  afx_msg void OnTickLengthDone();
  DECLARE_MESSAGE_MAP()

 private:
  void FillAxes();
  DWORD Mask();
  int Type();
  bool Ticked(UINT id);
  void ClearStyles();

  qxChartAxisAttrs m_axis{};
  bxCStyleAttrs m_major;
  bxCStyleAttrs m_minor;
  bxCStyleAttrs m_goal;
  bxCQndColorButton m_majorColor;
  bxCQndColorButton m_minorColor;
  bxCQndColorButton m_goalColor;
};

// The chart elements of an axis mask's major grid, minor grid and goal range.
struct AxisElements {
  DWORD major;
  DWORD minor;
  DWORD goal;
};
AxisElements AxisElementsOf(DWORD mask);
