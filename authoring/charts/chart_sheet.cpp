#include "charts/chart_sheet.h"

#include <qnden50/objects.h>
#include <qnden50/editing.h>

#include "charts/animate_page.h"
#include "charts/axes_page.h"
#include "charts/data_page.h"
#include "charts/format_page.h"
#include "charts/labels_page.h"
#include "charts/layout_page.h"
#include "charts/legend_page.h"
#include "charts/panels_page.h"
#include "charts/pictograph_layout_page.h"
#include "charts/pie_layout_page.h"
#include "charts/table_layout_page.h"
#include "charts/view3d_page.h"
#include "charts/select_pictograph_dlg.h"
#include "objects/walk_helpers.h"

namespace {

// The templates of the fourteen pages in the order the sheet makes them:
// Format, Axes, Labels, Data, Legend, Panels, the generic Layout, 3D,
// Animate, then the Layout alternatives for spider plots, pies, histograms,
// pictographs and tables.
constexpr UINT kPageTemplates[bxCChartPropertiesSheet::kPageCount] = {680, 673, 674, 675, 676, 812, 677,
                                                                     678, 679, 698, 696, 697, 682, 801};
constexpr int kGenericLayoutIndex = 6;
constexpr int kTabPages = chart_slot::kCount;
// The slots whose enabling follows the chart type.
constexpr int kTypedSlots[] = {chart_slot::kAxes,   chart_slot::kLegend, chart_slot::kPanels,
                               chart_slot::kLayout, chart_slot::k3D,     chart_slot::kAnimate};

bool IsPictographChoice(int type) {
  return type == (chart_type::kPictograph | chart_type::kColumn) ||
         type == (chart_type::kPictograph | chart_type::kBar) || type == chart_type::kCombination;
}

}  // namespace

int LayoutPageIndex(LayoutPageKind kind) {
  switch (kind) {
    case LayoutPageKind::kGeneric: return kGenericLayoutIndex;
    case LayoutPageKind::kPlotFill: return 9;
    case LayoutPageKind::kPie: return 10;
    case LayoutPageKind::kHistogram: return 11;
    case LayoutPageKind::kPictograph: return 12;
    case LayoutPageKind::kTable: return 13;
  }
  return kGenericLayoutIndex;
}

BEGIN_MESSAGE_MAP(bxCChartPropertiesSheet, bxCTabDialog)
  ON_BN_CLICKED(kUpdateNowId, OnUpdateNow)
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDBLCLK()
END_MESSAGE_MAP()

bxCChartPropertiesSheet::bxCChartPropertiesSheet(qxObject* presentation, qxObject* chart, CWnd* parent)
    : bxCTabDialog(kTemplateId, parent) {
  m_data.presentation = presentation;
  m_data.chart = chart;
}

// The pages go with their owner; the paged dialog only lists them.
bxCChartPropertiesSheet::~bxCChartPropertiesSheet() = default;

std::unique_ptr<bxCChartPage> bxCChartPropertiesSheet::MakePage(int index, UINT) {
  if (index == chart_slot::kFormat) return std::make_unique<bxCChartFormatPage>();
  if (index == chart_slot::kAxes) return std::make_unique<bxCChartAxesPage>();
  if (index == chart_slot::kLabels) return std::make_unique<bxCChartLabelsPage>();
  if (index == chart_slot::kData) return std::make_unique<bxCChartDataPage>();
  if (index == chart_slot::kLegend) return std::make_unique<bxCChartLegendPage>();
  if (index == chart_slot::kPanels) return std::make_unique<bxCChartPanelsPage>();
  if (index == chart_slot::k3D) return std::make_unique<bxCChart3DPage>();
  if (index == chart_slot::kAnimate) return std::make_unique<bxCChartAnimatePage>();
  if (index == LayoutPageIndex(LayoutPageKind::kGeneric)) return std::make_unique<bxCChartLayoutPage>();
  if (index == LayoutPageIndex(LayoutPageKind::kPlotFill)) return std::make_unique<bxCChartPlotFillPage>();
  if (index == LayoutPageIndex(LayoutPageKind::kPie)) return std::make_unique<bxCChartPieLayoutPage>();
  if (index == LayoutPageIndex(LayoutPageKind::kHistogram)) return std::make_unique<bxCChartHistogramLayoutPage>();
  if (index == LayoutPageIndex(LayoutPageKind::kPictograph)) return std::make_unique<bxCChartPictographLayoutPage>();
  if (index == LayoutPageIndex(LayoutPageKind::kTable)) return std::make_unique<bxCChartTableLayoutPage>();
  return nullptr;
}

INT_PTR bxCChartPropertiesSheet::RunSelectPictograph() {
  bxCSelectPictographDlg dialog(m_data.presentation, m_data.chart, m_nChartType, this);
  return dialog.DoModal();
}

BOOL bxCChartPropertiesSheet::CreatePages() {
  for (int i = 0; i < kPageCount; ++i) {
    m_pages[i] = MakePage(i, kPageTemplates[i]);
    if (m_pages[i] == nullptr) return FALSE;
    m_pages[i]->m_pShared = &m_data;
  }
  for (int i = 0; i < kTabPages; ++i) {
    const int slot = AddPage(m_pages[i].get(), BX_NEWSLOT);
    if (slot == -1) return FALSE;
    if (i != kGenericLayoutIndex) continue;
    m_nLayoutSlot = slot;
    for (int alternative = kTabPages; alternative < kPageCount; ++alternative)
      if (AddPage(m_pages[alternative].get(), m_nLayoutSlot) == -1) return FALSE;
  }
  return TRUE;
}

bxCChartPage* bxCChartPropertiesSheet::GetLayoutPage(LayoutPageKind kind) const {
  return m_pages[LayoutPageIndex(kind)].get();
}

bool bxCChartPropertiesSheet::IsLayoutAlternative(const bxCChartPage* page) const {
  if (page == nullptr) return false;
  if (page == m_pages[kGenericLayoutIndex].get()) return true;
  for (int i = kTabPages; i < kPageCount; ++i)
    if (page == m_pages[i].get()) return true;
  return false;
}

void bxCChartPropertiesSheet::ReadChartType() {
  qxChartAttrs& attrs = m_data.attrs;
  ClearChartAttrStates(attrs);
  attrs.states[0] = qxStateValid;
  // Unreadable, the chart is taken as a column chart.
  m_nChartType = qxGetChartAttrs(m_data.chart, &attrs) == qxOK ? static_cast<int>(attrs.values[0] & 0xFFFF)
                                                               : chart_type::kColumn;
  ClearChartAttrStates(attrs);
}

void bxCChartPropertiesSheet::EnablePagesForChartType(BOOL askForPictograph) {
  ReadChartType();
  for (int slot : kTypedSlots) SetPageEnabled(slot, ChartSlotEnabled(slot, m_nChartType));
  if (!askForPictograph || !IsPictographChoice(m_nChartType)) return;
  const INT_PTR answer = RunSelectPictograph();
  if (answer == kPictographGoToLayout) {
    SetActivePage(m_nLayoutSlot, GetLayoutPage(LayoutPageFor(m_nChartType)), TRUE);
  } else if (answer == kPictographDefault) {
    RequestPreviewUpdate(FALSE);
  }
}

BOOL bxCChartPropertiesSheet::SwitchPage(int slot, BOOL validate) {
  // The Layout slot shows the alternative of the chart type.
  if (slot == m_nLayoutSlot && slot != m_nCurrent) PutPageInSlot(slot, GetLayoutPage(LayoutPageFor(m_nChartType)));
  return bxCTabDialog::SwitchPage(slot, validate);
}

BOOL bxCChartPropertiesSheet::OnInitDialog() {
  if (TypeCodeOf(m_data.chart) != kChartItemType || qxConvertMacChart(m_data.chart, 0) != qxOK) {
    EndDialog(-1);
    return FALSE;
  }
  m_preview.Attach(kPreviewId, TRUE);
  EnablePagesForChartType(FALSE);
  bxCTabDialog::OnInitDialog();
  UpdatePreviewNow();
  return TRUE;
}

void bxCChartPropertiesSheet::OnPageActivated(bxCChartPage* page) {
  page->m_bLoading = TRUE;
  page->ReadFromChart(m_data.chart);
  page->UpdateControls();
  page->m_bLoading = FALSE;
  ReadChartType();
  if (IsLayoutAlternative(page)) {
    bxCChartPage* chosen = GetLayoutPage(LayoutPageFor(m_nChartType));
    if (chosen != page) SetActivePage(m_nLayoutSlot, chosen, TRUE);
  }
  page->CheckDlgButton(static_cast<int>(kShowPreviewId), m_bShowPreview ? BST_CHECKED : BST_UNCHECKED);
}

void bxCChartPropertiesSheet::OnPageLeft(bxCChartPage* page) { page->ApplyToChart(m_data.chart); }

void bxCChartPropertiesSheet::UpdatePreviewNow() {
  auto* page = dynamic_cast<bxCChartPage*>(GetActivePage());
  if (page != nullptr && page->m_bShown) {
    page->ApplyToChart(m_data.chart);
    qxRefreshObject(m_data.chart);
    page->ReadFromChart(m_data.chart);
    page->UpdateControls();
  }
  if (m_preview.Get() != nullptr) m_preview.Get()->Restart(m_bShowPreview ? m_data.chart : nullptr);
  if (m_nPreviewTimer != 0) KillTimer(kPreviewTimer);
  m_nPreviewTimer = 0;
}

void bxCChartPropertiesSheet::RequestPreviewUpdate(BOOL delayed) {
  if (!delayed) {
    UpdatePreviewNow();
    return;
  }
  if (m_nPreviewTimer == 0 && GetSafeHwnd() != 0) m_nPreviewTimer = SetTimer(kPreviewTimer, kPreviewDelay, nullptr);
}

void bxCChartPropertiesSheet::PlayPreview(BOOL play) {
  bxCPreviewCtrl* preview = m_preview.Get();
  if (preview == nullptr) return;
  if (play) preview->Play(m_data.chart);
  else preview->Stop();
}

BOOL bxCChartPropertiesSheet::IsPreviewPlaying() {
  return m_preview.Get() != nullptr && m_preview.Get()->IsPlaying();
}

void bxCChartPropertiesSheet::OnShowPreview() {
  CWnd* page = GetActivePage();
  if (page == nullptr) return;
  m_bShowPreview = page->IsDlgButtonChecked(static_cast<int>(kShowPreviewId)) == BST_CHECKED;
  bxCPreviewCtrl* preview = m_preview.Get();
  if (m_bShowPreview) {
    RequestPreviewUpdate(TRUE);
    if (preview != nullptr) preview->Restart(m_data.chart);
  } else if (preview != nullptr) {
    preview->Restart(nullptr);
  }
}

void bxCChartPropertiesSheet::OnClickAt(POINT point) {
  bxCPreviewCtrl* preview = m_preview.Get();
  if (preview == nullptr) return;
  RECT rect{};
  preview->GetWindowRect(&rect);
  ::MapWindowPoints(0, GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
  if (!PtInRect(&rect, point)) return;
  const HWND focus = ::GetFocus();
  SetFocus();
  UpdatePreviewNow();
  if (focus != 0) ::SetFocus(focus);
}

void bxCChartPropertiesSheet::OnOK() {
  // The focus leaves the edit in progress first, so its value is applied.
  SetFocus();
  UpdatePreviewNow();
  bxCPagedDialog::OnOK();
}

void bxCChartPropertiesSheet::OnUpdateNow() { UpdatePreviewNow(); }

void bxCChartPropertiesSheet::OnTimer(UINT_PTR id) {
  if (id == kPreviewTimer) UpdatePreviewNow();
}

void bxCChartPropertiesSheet::OnDestroy() {
  if (m_nPreviewTimer != 0) KillTimer(kPreviewTimer);
  m_nPreviewTimer = 0;
  // The control goes with the window; the binding must not outlive it.
  m_preview.Detach();
  bxCTabDialog::OnDestroy();
}

void bxCChartPropertiesSheet::OnLButtonDown(UINT, POINT point) { OnClickAt(point); }
void bxCChartPropertiesSheet::OnRButtonDown(UINT, POINT point) { OnClickAt(point); }
void bxCChartPropertiesSheet::OnLButtonDblClk(UINT, POINT point) { OnClickAt(point); }
void bxCChartPropertiesSheet::OnRButtonDblClk(UINT, POINT point) { OnClickAt(point); }
