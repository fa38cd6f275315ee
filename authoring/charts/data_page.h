// The Data page (675) of Chart Properties: how the chart reads its data
// (transposed, cumulative, as 100 % shares), how the numbers of the chosen
// axis or value labels are written, and the chart's datasheet editor.
#pragma once

#include <qnden50/charts.h>

#include "charts/chart_page.h"

class bxCChartDataPage : public bxCChartPage {
 public:
  static constexpr UINT kTemplateId = 675;
  static constexpr UINT kSelectedId = 28002;
  static constexpr UINT kShowAsId = 28054;
  static constexpr UINT kLeadingZeroId = 28052;
  static constexpr UINT kDecimalSymbolId = 28050;
  static constexpr UINT kGroupingId = 28051;
  static constexpr UINT kCurrencySymbolId = 28057;
  static constexpr UINT kDecimalsId = 28056;
  static constexpr UINT kNegativeId = 28055;
  static constexpr UINT kCurrencyPlaceId = 28058;
  static constexpr UINT kNegativeCurrencyId = 28059;
  static constexpr UINT kTransposeId = 28060;
  static constexpr UINT kCumulativeId = 28061;
  static constexpr UINT kPercentId = 28062;
  static constexpr UINT kDatasheetId = 28063;

  bxCChartDataPage();

  BOOL InitControls() override;
  BOOL ReadFromChart(qxObject* chart) override;
  void UpdateControls() override;
  BOOL ApplyToChart(qxObject* chart) override;
  BOOL OnSetActive() override;

  // The number format the page holds for the selected element.
  const qxChartNumberFormat& Format() const { return m_format; }

 protected:
  afx_msg void OnSelected();
  afx_msg void OnShowAs();
  afx_msg void OnListChoice();
  afx_msg void OnSymbolDone();
  afx_msg void OnDecimalsDone();
  afx_msg void OnCheck();
  afx_msg void OnTranspose();
  afx_msg void OnDatasheet();
  DECLARE_MESSAGE_MAP()

 private:
  void FillElements();
  BOOL IsCurrency();
  void ClearFormatStates();

  qxChartNumberFormat m_format{};
  LONG m_nValues = -1;
};
