// The Layout pages of Chart Properties built on the spacing sliders: the
// generic page (677) whose up to four sliders set gaps, depths and sizes
// with labels that follow the chart type, the histogram's page (697) that
// adds its bin rules, and the spider plot's fill page (698).
#pragma once

#include "charts/chart_page.h"
#include "charts/layout_sliders.h"

class bxCChartLayoutPage : public bxCChartPage {
 public:
  static constexpr UINT kTemplateId = 677;
  static constexpr UINT kFirstSliderId = 28140;
  static constexpr int kSliderCount = 4;

  explicit bxCChartLayoutPage(UINT templateId = kTemplateId);

  // Fills the slots from the sheet's chart type, then shows and labels the
  // sliders that have a field and hides the others with their labels.
  void SetUpSliders();
  const LayoutSliders& Sliders() const { return m_slots; }

  BOOL InitControls() override;
  BOOL OnSetActive() override;
  BOOL ReadFromChart(qxObject* chart) override;
  // A slider's help names its current label.
  DWORD GetHelpContextId(HWND& control, int topic) override;

 protected:
  // The sliders' positions from the chart, for the pages built on this one.
  BOOL ReadSliders(qxObject* chart);
  afx_msg void OnSlider(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  LayoutSliders m_slots{};
};

class bxCChartHistogramLayoutPage : public bxCChartLayoutPage {
 public:
  static constexpr UINT kTemplateId = 697;
  static constexpr UINT kRoundId = 28180;
  static constexpr UINT kBelowId = 28181;
  static constexpr UINT kAboveId = 28182;

  bxCChartHistogramLayoutPage();

  BOOL ReadFromChart(qxObject* chart) override;

 protected:
  afx_msg void OnBinRule(UINT id);
  DECLARE_MESSAGE_MAP()
};

class bxCChartPlotFillPage : public bxCChartPage {
 public:
  static constexpr UINT kTemplateId = 698;
  static constexpr UINT kNoFillId = 28190;
  static constexpr UINT kToCentreId = 28191;
  static constexpr UINT kToZeroId = 28192;
  static constexpr UINT kGridOnTopId = 28193;

  bxCChartPlotFillPage();

  BOOL ReadFromChart(qxObject* chart) override;

 protected:
  afx_msg void OnFillKind(UINT id);
  afx_msg void OnGridOnTop();
  DECLARE_MESSAGE_MAP()
};
