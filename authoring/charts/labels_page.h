// The Labels page (674) of Chart Properties: for the text elements chosen
// together, their font, size, bold, italic, underline and colour; for
// titles whether they show and their text; for axis and pie labels their
// placement.
#pragma once

#include <qnden50/charts.h>

#include "charts/chart_page.h"
#include "objdlg/color_button.h"

class bxCChartLabelsPage : public bxCChartPage {
 public:
  static constexpr UINT kTemplateId = 674;
  static constexpr UINT kApplyToId = 28030;
  static constexpr UINT kShowTextId = 28031;
  static constexpr UINT kTextId = 28032;
  static constexpr UINT kLabelId = 28033;
  static constexpr UINT kFontId = 28034;
  static constexpr UINT kSizeId = 28035;
  static constexpr UINT kColorId = 28037;
  static constexpr UINT kBoldId = 28038;
  static constexpr UINT kItalicId = 28039;
  static constexpr UINT kUnderlineId = 28040;
  // Every chosen bit among the titles; every one among the labels.
  static constexpr DWORD kTitleBits = 0x70F0;
  static constexpr DWORD kLabelBits = 0x800F;

  bxCChartLabelsPage();

  BOOL InitControls() override;
  BOOL ReadFromChart(qxObject* chart) override;
  void UpdateControls() override;
  BOOL ApplyToChart(qxObject* chart) override;
  BOOL OnSetActive() override;

  const qxChartTextAttrs& Text() const { return m_text; }
  DWORD ChosenMask();

 protected:
  afx_msg void OnApplyTo();
  afx_msg void OnShowText();
  afx_msg void OnLabel();
  afx_msg void OnFont();
  afx_msg void OnSizeChoice();
  afx_msg void OnSizeDone();
  afx_msg void OnStyle();
  afx_msg void OnColor();
  afx_msg void OnTextDone();
  DECLARE_MESSAGE_MAP()

 private:
  void FillElements();
  void FillLabels();
  void TakeSize(const CString& text);
  bool IsPie();

  qxChartTextAttrs m_text{};
  qxChartAxisAttrs m_axis{};
  bxCQndColorButton m_color;
};

// The axis record's mask for a choice of text elements.
DWORD LabelsAxisMask(DWORD elements);
