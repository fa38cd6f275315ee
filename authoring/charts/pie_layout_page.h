// The pie's Layout page (696) of Chart Properties: the ring and tilt of the
// pie, the angle of its first segment, and how its segments are pulled
// out: not at all, all by one amount, or each series by its own.
#pragma once

#include <optional>
#include <vector>

#include "charts/chart_page.h"

// How the segments are exploded; the values are the entries' data.
enum class PieExplodeMode : int { kNone = 0, kAll = 1, kEach = 3 };

// A typed start angle as the chart keeps it, 0 to 359 degrees; none for
// text that is no whole number.
std::optional<LONG> PieStartAngle(const char* typed);
// The mode the chart's explode switch and its series' amounts show.
PieExplodeMode PieExplodeModeOf(bool exploded, const std::vector<LONG>& amounts);

class bxCChartPieLayoutPage : public bxCChartPage {
 public:
  static constexpr UINT kTemplateId = 696;
  static constexpr UINT kThicknessId = 28170;
  static constexpr UINT kInnerRadiusId = 28171;
  static constexpr UINT kInclinationId = 28172;
  static constexpr UINT kStartAngleId = 28173;
  static constexpr UINT kModeId = 28174;
  static constexpr UINT kAmountId = 28175;

  bxCChartPieLayoutPage();

  PieExplodeMode GetMode() const { return m_mode; }

  BOOL InitControls() override;
  BOOL OnSetActive() override;
  BOOL ReadFromChart(qxObject* chart) override;
  void UpdateControls() override;
  BOOL ApplyToChart(qxObject* chart) override;

 protected:
  afx_msg void OnPieSlider(UINT id);
  afx_msg void OnAngleChosen();
  afx_msg void OnAngleTyped();
  afx_msg void OnAngleDone();
  afx_msg void OnModeChosen();
  afx_msg void OnSeriesChosen();
  afx_msg void OnAmount();
  DECLARE_MESSAGE_MAP()

 private:
  BOOL ReadAmount(qxObject* chart);
  void WorkOutMode(qxObject* chart);
  void EnableExplodeControls();
  int SeriesCount() const;

  PieExplodeMode m_mode = PieExplodeMode::kNone;
  qxChartSeriesAttrs m_series{};
  int m_nSeries = 0;
  BOOL m_bWorkOutMode = TRUE;
  BOOL m_bAngleTyped = FALSE;
};
