// The table's Layout page (801) of Chart Properties: the major and minor
// row and column lines shown or hidden, the width and colour of each kind
// of line, and the two margins of the cells. Built on the generic Layout
// page, whose template here carries no slider.
#pragma once

#include <array>

#include "charts/layout_page.h"
#include "objdlg/color_button.h"
#include "objdlg/style_attrs.h"

// A margin typed in any unit as the table keeps it: 1/65536 inch.
LONG TableMarginValue(const qxMeasure& typed);

class bxCChartTableLayoutPage : public bxCChartLayoutPage {
 public:
  static constexpr UINT kTemplateId = 801;
  static constexpr UINT kRowMajorId = 28200;
  static constexpr UINT kRowMinorId = 28203;
  static constexpr UINT kColumnMajorId = 28206;
  static constexpr UINT kColumnMinorId = 28209;
  static constexpr UINT kBorderMarginId = 28213;
  static constexpr UINT kCellMarginId = 28214;

  bxCChartTableLayoutPage();

  BOOL InitControls() override;
  BOOL ReadFromChart(qxObject* chart) override;
  void UpdateControls() override;
  BOOL ApplyToChart(qxObject* chart) override;

 protected:
  afx_msg void OnShowLines(UINT id);
  afx_msg void OnWidthDone(UINT id);
  afx_msg void OnColorPicked(UINT id);
  afx_msg void OnMarginDone(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  // One kind of line: its show box is at showId, its width edit and its
  // colour button the next ids.
  struct Line {
    DWORD element = 0;
    UINT showId = 0;
    qxMeasure width{};
    WORD widthState = 0;
    DWORD color = 0;
    WORD colorState = 0;
    bxCQndColorButton button;
  };
  Line* LineOf(UINT id);
  void EnableLine(const Line& line);

  std::array<Line, 4> m_lines;
  qxChartGridAttrs m_grid{};
  bxCStyleAttrs m_style;
};
