// The Panels page (812) of Chart Properties: the back, floor and side
// panels of 3D charts (one or all three), the back panel of 2D charts and
// the cell panel of tables, each shown or hidden with its thickness (3D
// only), its fill in an embedded fill panel, its border and its shadow.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "charts/chart_page.h"
#include "objdlg/color_button.h"
#include "objdlg/style_attrs.h"
#include "tunepad/style_selectors.h"
#include "tunepad/tunepad_host.h"

// The panels a chart type offers: (name string, panel element bits), the
// first entry for a table being its cell panel.
std::vector<std::pair<UINT, DWORD>> PanelEntriesFor(int type);

// The Fill selector on the Panels page: it edits only its own record and
// passes no slide selection; each change sends its template id to its owner.
class bxCPanelFillPage : public bxCFillPage {
 public:
  static constexpr UINT kTemplateId = 829;
  static constexpr UINT kSubPagesId = 830;

  bxCPanelFillPage(bxCTunepadHost* host, CWnd* owner);

  qxObject* CollectObjects(WORD kind) override;
  LONG ApplyToObjects(WORD kind, LONG fillKind, LONG lineKind, LONG shadowKind, qxObject* list) override;
};

class bxCChartPanelsPage : public bxCChartPage, public bxCTunepadHost {
 public:
  static constexpr UINT kTemplateId = 812;
  static constexpr UINT kPanelId = 28145;
  static constexpr UINT kShowId = 28146;
  static constexpr UINT kThicknessId = 28147;
  static constexpr UINT kFillPlaceId = 1738;
  static constexpr UINT kBorderId = 28082;
  static constexpr UINT kBorderColorId = 28083;
  static constexpr UINT kBorderWidthId = 28212;
  static constexpr UINT kShadowId = 28084;
  static constexpr UINT kShadowColorId = 28085;
  static constexpr UINT kShadowXId = 28086;
  static constexpr UINT kShadowYId = 28087;

  bxCChartPanelsPage();
  ~bxCChartPanelsPage() override;

  DWORD GetPanel() const { return m_nPanel; }
  bxCPanelFillPage* GetFillPanel() const { return m_pFill.get(); }

  BOOL InitControls() override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL ReadFromChart(qxObject* chart) override;
  void UpdateControls() override;
  BOOL ApplyToChart(qxObject* chart) override;

  // What the fill panel asks of its host: the sheet's presentation, the
  // chart's slide for the scheme colours, and nothing selected.
  qxObject* GetPresentation() override;
  qxObject* GetSelectionList() override { return nullptr; }
  qxObject* GetCurrentPage() override;
  qxObject* GetViewPort() override { return nullptr; }
  qxObject* GetTextEditObject() override { return nullptr; }
  qxStyleAttrs* GetDefaultStyle() override { return nullptr; }
  void NotifyStyleChanged(qxObject*) override {}
  void ReturnFocusToSlide() override {}

 protected:
  afx_msg void OnPanelChosen();
  afx_msg void OnShow();
  afx_msg void OnThickness();
  afx_msg void OnBorder();
  afx_msg void OnShadow();
  afx_msg void OnBorderColor();
  afx_msg void OnShadowColor();
  afx_msg void OnBorderWidthDone();
  afx_msg void OnShadowOffsetDone(UINT id);
  afx_msg void OnFillChanged();
  DECLARE_MESSAGE_MAP()

 private:
  void SetUpPanelCombo();
  int ChartType();
  bool Ticked(UINT id);
  // An indeterminate box becomes unticked before it is read.
  LONG ReadBox(UINT id, WORD* state);
  void EnableBorder();
  void EnableShadow();

  DWORD m_nPanel = 0x7000;
  bxCStyleAttrs m_style;
  qxChartGridAttrs m_grid{};
  bxCQndColorButton m_borderColor;
  bxCQndColorButton m_shadowColor;
  std::unique_ptr<bxCPanelFillPage> m_pFill;
  BOOL m_bFillGuard = FALSE;
};
