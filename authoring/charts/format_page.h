// The Format page (680) of Chart Properties: the chart type, and for one
// data series at a time its fill, border, plot axis and, in combination
// charts, the type it is drawn as; "&QuickFormat..." opens QuickFormat.
#pragma once

#include <platform/afx/image_list.h>
#include <qndul50/imagecombo.h>

#include "charts/chart_page.h"
#include "objdlg/color_button.h"
#include "objdlg/style_attrs.h"

class bxCChartFormatPage : public bxCChartPage {
 public:
  static constexpr UINT kTemplateId = 680;
  static constexpr UINT kTypeId = 28110;
  static constexpr UINT kShowFillId = 28080;
  static constexpr UINT kFillColorId = 28081;
  static constexpr UINT kTransparentId = 28088;
  static constexpr UINT kShowBorderId = 28082;
  static constexpr UINT kBorderColorId = 28083;
  static constexpr UINT kY1Id = 28117;
  static constexpr UINT kY2Id = 28118;
  static constexpr UINT kPlotAsId = 28119;
  static constexpr UINT kQuickFormatId = 28111;

  bxCChartFormatPage();

  BOOL InitControls() override;
  BOOL ReadFromChart(qxObject* chart) override;
  void UpdateControls() override;
  BOOL ApplyToChart(qxObject* chart) override;

  int GetSelectedSeries() const { return m_nSeries; }

 protected:
  // QuickFormat on the chart: TRUE when a format was applied.
  virtual BOOL RunQuickFormat();

  afx_msg void OnTypeChange();
  afx_msg void OnSeriesChange();
  afx_msg void OnShowFill();
  afx_msg void OnTransparent();
  afx_msg void OnShowBorder();
  afx_msg void OnFillColor();
  afx_msg void OnBorderColor();
  afx_msg void OnPlotAs();
  afx_msg void OnAxis();
  afx_msg void OnQuickFormat();
  DECLARE_MESSAGE_MAP()

 private:
  BOOL ReadSelectedSeries(qxObject* chart);
  int SelectedType();
  // The chart's type as it stands; -1 when it cannot be read.
  int ChartTypeNow();

  CImageList m_images;
  bxCImageComboBox m_types;
  bxCImageComboBox m_plotAs;
  bxCQndColorButton m_fillColor;
  bxCQndColorButton m_borderColor;
  bxCStyleAttrs m_style;
  qxChartSeriesAttrs m_seriesAttrs{};
  BOOL m_bSeriesAvailable = FALSE;
  int m_nSeries = -1;
};
