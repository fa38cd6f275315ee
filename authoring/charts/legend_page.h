// The Legend page (676) of Chart Properties: the legend shown or hidden,
// its place among eight, its number of rows or columns, and its box with
// fill, border and shadow colours and the shadow's offsets.
#pragma once

#include "charts/chart_page.h"
#include "objdlg/color_button.h"
#include "objdlg/style_attrs.h"

class bxCChartLegendPage : public bxCChartPage {
 public:
  static constexpr UINT kTemplateId = 676;
  static constexpr UINT kShowId = 28070;
  static constexpr UINT kPositionId = 28071;
  static constexpr UINT kLinesId = 28072;
  static constexpr UINT kFrameId = 28073;
  static constexpr UINT kSquaredId = 28074;
  static constexpr UINT kRoundedId = 28075;
  static constexpr UINT kLinesLabelId = 28076;
  static constexpr UINT kRowsTextId = 28077;
  static constexpr UINT kColumnsTextId = 28078;
  static constexpr UINT kFillId = 28080;
  static constexpr UINT kFillColorId = 28081;
  static constexpr UINT kBorderId = 28082;
  static constexpr UINT kBorderColorId = 28083;
  static constexpr UINT kShadowId = 28084;
  static constexpr UINT kShadowColorId = 28085;
  static constexpr UINT kShadowXId = 28086;
  static constexpr UINT kShadowYId = 28087;

  bxCChartLegendPage();

  BOOL InitControls() override;
  BOOL ReadFromChart(qxObject* chart) override;
  void UpdateControls() override;
  BOOL ApplyToChart(qxObject* chart) override;

 protected:
  afx_msg void OnShow();
  afx_msg void OnFrame();
  afx_msg void OnCorners();
  afx_msg void OnPosition();
  afx_msg void OnLines();
  afx_msg void OnFill();
  afx_msg void OnBorder();
  afx_msg void OnShadow();
  afx_msg void OnFillColor();
  afx_msg void OnBorderColor();
  afx_msg void OnShadowColor();
  afx_msg void OnShadowOffsetDone();
  DECLARE_MESSAGE_MAP()

 private:
  bool Ticked(UINT id);
  // The box's value; its state goes to the legend field.
  LONG ReadCheck(UINT id, int field);
  LONG ReadStyleCheck(UINT id, WORD* state);
  void UpdateFrameControls();

  qxChartLegendAttrs m_legend{};
  bxCStyleAttrs m_style;
  bxCQndColorButton m_fillColor;
  bxCQndColorButton m_borderColor;
  bxCQndColorButton m_shadowColor;
};
