/*
 * Edits a chart's type and the look of one series at a time. Reading fills m_style and
 * m_seriesAttrs from the chart and clears their state marks; each handler then changes a value,
 * marks it and reports the change, and ApplyToChart sends the structures and clears the marks
 * again. The chart type travels separately, through the attributes shared by the pages. Handlers
 * that switch series, change the type or open the quick formats apply waiting edits first, so that
 * these reach the series they were made for.
 */
#include "charts/format_page.h"

#include <qnden50/charts.h>

#include <iterator>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "charts/quick_format_dlg.h"
#include "controls/mixed_state.h"

namespace {

constexpr UINT kTypeImages = 271;
constexpr int kImageWidth = 24;
constexpr COLORREF kImageMask = RGB(255, 255, 255);
constexpr DWORD kSeriesElementStyle = 0x2000000;
constexpr LONG kSolidFill = 2;
constexpr LONG kSolidBorder = 1;
// The colour button's notice after the user picked a colour.
constexpr UINT kColorPicked = 407;
// The types the bitmap's images show, in its order.
constexpr int kImageTypes[] = {0x0001, 0x4001, 0x0002, 0x4002, 0x0004, 0x0006, 0x0007, 0x0005, 0x0008, 0x0003, 0x4003,
                               0x000A, 0x0406, 0x8001, 0xA001, 0xC001, 0x8002, 0xA002, 0xC002, 0x8004, 0x9004, 0x8006,
                               0x8007, 0x8003, 0xC003, 0x800A, 0x000B, 0x0201, 0x0202, 0x000C, 0x0800};
// Each of these also stands in kImageTypes, so each has an image.
constexpr int kPlotAsTypes[] = {0x0001, 0x0004, 0x0005, 0x0008, 0x0003, 0x0201};

// The position in kImageTypes is the image number, so the table and the bitmap must keep the same
// order: 0x0005 gives 7. A type without an image gives -1.
int ImageOf(int type) {
  for (int i = 0; i < static_cast<int>(std::size(kImageTypes)); ++i)
    if (kImageTypes[i] == type) return i;
  return -1;
}

// Adds the types to the box with their first name lines and images, the
// field and the items as tall as the images.
BOOL FillTypes(bxCImageComboBox& box, const int* types, int count) {
  int width = 0;
  int height = 0;
  // The box needs its image list before this call, since the heights come from the images.
  if (box.GetImageList() == nullptr || !box.GetImageList()->GetIconSize(&width, &height)) return FALSE;
  box.SetItemHeight(-1, static_cast<UINT>(height));
  box.SetItemHeight(0, static_cast<UINT>(height));
  for (int i = 0; i < count; ++i) {
    CString name;
    // A type without a name is left out, so positions in the box can differ from those in the
    // table. The type is therefore stored with the item and read back by value.
    if (!LoadChartTypeName(name, types[i])) continue;
    const int index = box.AddString(FirstLine(name));
    if (index < 0) return FALSE;
    box.SetItemValue(index, types[i]);
    box.SetItemImage(index, ImageOf(types[i]));
  }
  return TRUE;
}

}  // namespace

BEGIN_MESSAGE_MAP(bxCChartFormatPage, bxCChartPage)
  ON_CONTROL(CBN_SELCHANGE, kTypeId, OnTypeChange)
  ON_CONTROL(CBN_SELCHANGE, kSeriesComboId, OnSeriesChange)
  ON_BN_CLICKED(kShowFillId, OnShowFill)
  ON_BN_CLICKED(kTransparentId, OnTransparent)
  ON_BN_CLICKED(kShowBorderId, OnShowBorder)
  ON_CONTROL(kColorPicked, kFillColorId, OnFillColor)
  ON_CONTROL(kColorPicked, kBorderColorId, OnBorderColor)
  ON_CONTROL(CBN_SELCHANGE, kPlotAsId, OnPlotAs)
  ON_BN_CLICKED(kY1Id, OnAxis)
  ON_BN_CLICKED(kY2Id, OnAxis)
  ON_BN_CLICKED(kQuickFormatId, OnQuickFormat)
END_MESSAGE_MAP()

bxCChartFormatPage::bxCChartFormatPage() : bxCChartPage(kTemplateId) {}

BOOL bxCChartFormatPage::InitControls() {
  // The order matters: images first, then the subclassed boxes, then their image lists, and only
  // then the entries.
  if (!m_images.Create(kTypeImages, kImageWidth, 0, kImageMask)) return FALSE;
  if (!m_types.SubclassDlgItem(kTypeId, this) || !m_plotAs.SubclassDlgItem(kPlotAsId, this) ||
      !BindSwatchButtons(this, {{&m_fillColor, kFillColorId}, {&m_borderColor, kBorderColorId}}))
    return FALSE;
  m_types.SetImageList(&m_images);
  m_plotAs.SetImageList(&m_images);
  if (!FillTypes(m_types, kImageTypes, static_cast<int>(std::size(kImageTypes)))) return FALSE;
  m_bSeriesAvailable = FillSeriesCombo();
  // FillTypes also succeeds when no type had a name, so the count is checked separately before the
  // first entry is selected.
  if (!FillTypes(m_plotAs, kPlotAsTypes, static_cast<int>(std::size(kPlotAsTypes))) || m_plotAs.GetCount() == 0)
    return FALSE;
  m_plotAs.SetCurSel(0);
  return TRUE;
}

// Borrows the shared attributes to ask for the type alone, so marks set in them before the call
// are gone afterwards. Only the low 16 bits are the type; -1 means the engine did not answer.
int bxCChartFormatPage::ChartTypeNow() {
  qxChartAttrs& attrs = m_pShared->attrs;
  ClearChartAttrStates(attrs);
  attrs.states[0] = qxStateValid;
  const int type = qxGetChartAttrs(m_pShared->chart, &attrs) == qxOK ? static_cast<int>(attrs.values[0] & 0xFFFF) : -1;
  ClearChartAttrStates(attrs);
  return type;
}

BOOL bxCChartFormatPage::ReadFromChart(qxObject* chart) {
  if (m_pShared == nullptr || chart == nullptr) return FALSE;
  // Edits not yet applied are dropped here; the page starts again from what the chart holds.
  m_style = bxCStyleAttrs();
  m_seriesAttrs = qxChartSeriesAttrs{};
  const int type = ChartTypeNow();
  if (type < 0) return FALSE;
  SelectComboItemValue(&m_types, type);
  m_bSeriesAvailable = FillSeriesCombo();
  if (!m_bSeriesAvailable) return FALSE;
  return ReadSelectedSeries(chart);
}

BOOL bxCChartFormatPage::ReadSelectedSeries(qxObject* chart) {
  if (m_pSeries == nullptr) return FALSE;
  int selected = m_pSeries->GetCurSel();
  // With no series selected the first is taken; an empty list fails.
  if (selected < 0 && m_pSeries->SetCurSel(0) < 0) return FALSE;
  selected = m_pSeries->GetCurSel();
  m_seriesAttrs = qxChartSeriesAttrs{};
  m_style = bxCStyleAttrs();
  m_seriesAttrs.series = selected;
  // Remembers which series the controls show. When the box reports a new choice its selection has
  // already moved, so ApplyToChart needs this number to write to the earlier series.
  m_nSeries = selected;
  // Mark 0 belongs to plotAs and mark 1 to axis, as in OnPlotAs and OnAxis.
  m_seriesAttrs.states[0] = m_seriesAttrs.states[1] = qxStateValid;
  if (qxGetChartSeriesAttrs(chart, &m_seriesAttrs) != qxOK) return FALSE;
  for (WORD& state : m_seriesAttrs.states) state = 0;
  m_style.fillKindState = m_style.fillColor1State = m_style.fillSwitchState = qxStateValid;
  m_style.lineKindState = m_style.lineColor1State = qxStateValid;
  if (qxGetChartElementStyle(chart, kSeriesElementStyle, selected, &m_style) != qxOK) return FALSE;
  CheckDlgButton(kShowFillId, m_style.fillKind != qxFillNone ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kTransparentId, m_style.fillSwitch != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kShowBorderId, m_style.lineKind != 0 ? BST_CHECKED : BST_UNCHECKED);
  SetColorButtonValue(&m_fillColor, qxStateValid, m_style.fillColor1);
  SetColorButtonValue(&m_borderColor, qxStateValid, m_style.lineColor1);
  // The marks served the read. Left set, they would make the next ApplyToChart treat untouched
  // values as edits.
  m_style.fillKindState = m_style.fillColor1State = m_style.fillSwitchState = 0;
  m_style.lineKindState = m_style.lineColor1State = 0;
  SelectComboItemValue(&m_plotAs, m_seriesAttrs.plotAs);
  // Only the value 2 selects the second axis; other values show the first.
  CheckRadioButton(kY1Id, kY2Id, m_seriesAttrs.axis == 2 ? kY2Id : kY1Id);
  return TRUE;
}

// A box without a selection is treated as a column chart, so UpdateControls has a type to work
// with.
int bxCChartFormatPage::SelectedType() {
  const int type = GetComboItemValue(&m_types);
  return type < 0 ? chart_type::kColumn : type;
}

// Works from the type in the box, which may not have reached the chart yet.
void bxCChartFormatPage::UpdateControls() {
  const FormatPageOffers offers = FormatPageOffersFor(SelectedType(), m_bSeriesAvailable != FALSE);
  GetDlgItem(kShowFillId)->EnableWindow(offers.fillAndBorder);
  GetDlgItem(kShowBorderId)->EnableWindow(offers.fillAndBorder);
  if (m_pSeries != nullptr) m_pSeries->SetShowSwatches(offers.fillAndBorder);
  // A box counts as ticked only while enabled, so the two EnableWindow calls above must come
  // first. When the type offers no fill, a tick left in the disabled box no longer keeps the
  // fill's dependent controls enabled.
  const auto ticked = [this](UINT id) {
    return GetDlgItem(static_cast<int>(id))->IsWindowEnabled() && IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED;
  };
  EnableControlRun(kTransparentId, -3, ticked(kShowFillId));
  EnableControlRun(kBorderColorId, -2, ticked(kShowBorderId));
  GetDlgItem(kSeriesComboId)->EnableWindow(offers.series);
  EnableControlRun(kY2Id, -3, offers.axis);
  EnableControlRun(kPlotAsId, -2, offers.plotAs);
}

BOOL bxCChartFormatPage::ApplyToChart(qxObject* chart) {
  // Before a first successful choice of series there is nothing to write to.
  if (chart == nullptr || m_nSeries < 0) return FALSE;
  if (!bxCChartPage::ApplyToChart(chart)) return FALSE;
  if (qxSetChartElementStyle(chart, kSeriesElementStyle, m_nSeries, &m_style) != qxOK) return FALSE;
  // Marks are cleared only after the engine took the values. If the style is refused its marks
  // stay for the next attempt; if only the series attributes are refused, the style is already
  // stored and just theirs remain.
  m_style.fillKindState = m_style.fillColor1State = m_style.fillSwitchState = 0;
  m_style.lineKindState = m_style.lineColor1State = 0;
  m_seriesAttrs.series = m_nSeries;
  if (qxSetChartSeriesAttrs(chart, &m_seriesAttrs) != qxOK) return FALSE;
  for (WORD& state : m_seriesAttrs.states) state = 0;
  return TRUE;
}

void bxCChartFormatPage::OnTypeChange() {
  // Waiting edits are written while the chart still has its old type.
  ApplyToChart(m_pShared->chart);
  const int type = GetComboItemValue(&m_types);
  if (type >= 0) {
    m_pShared->attrs.states[0] = qxStateValid;
    m_pShared->attrs.values[0] = type;
  }
  OnChanged(FALSE);
  // The sheet's other pages depend on the type as well and are brought in line after the change is
  // reported.
  if (type >= 0)
    if (bxCChartPropertiesSheet* sheet = GetSheet()) sheet->EnablePagesForChartType(TRUE);
}

void bxCChartFormatPage::OnSeriesChange() {
  // Writes to the series in m_nSeries, the one shown until now; ReadSelectedSeries then moves that
  // number to the new choice.
  ApplyToChart(m_pShared->chart);
  if (ReadSelectedSeries(m_pShared->chart)) UpdateControls();
}

void bxCChartFormatPage::OnShowFill() {
  LONG ticked = 0;
  // Fills in the tick and the mark for fillKind together. The tick decides between a solid fill
  // and none, and UpdateControls follows because other controls depend on it.
  GetCheckState(kShowFillId, &ticked, &m_style.fillKindState);
  m_style.fillKind = ticked ? kSolidFill : qxFillNone;
  OnChanged(TRUE);
  UpdateControls();
}

void bxCChartFormatPage::OnTransparent() {
  LONG ticked = 0;
  GetCheckState(kTransparentId, &ticked, &m_style.fillSwitchState);
  m_style.fillSwitch = ticked;
  // No other control depends on this tick, so UpdateControls is not needed.
  OnChanged(TRUE);
}

void bxCChartFormatPage::OnShowBorder() {
  LONG ticked = 0;
  GetCheckState(kShowBorderId, &ticked, &m_style.lineKindState);
  m_style.lineKind = ticked ? kSolidBorder : 0;
  OnChanged(TRUE);
  UpdateControls();
}

void bxCChartFormatPage::OnFillColor() {
  // PickedColor returns the colour and sets its mark through the pointer.
  m_style.fillColor1 = PickedColor(&m_fillColor, &m_style.fillColor1State);
  OnChanged(TRUE);
}

void bxCChartFormatPage::OnBorderColor() {
  m_style.lineColor1 = PickedColor(&m_borderColor, &m_style.lineColor1State);
  OnChanged(TRUE);
}

void bxCChartFormatPage::OnPlotAs() {
  const int type = ChartTypeNow();
  // Plotting a series as another type applies to combination charts only. The type is asked from
  // the chart, not from the box.
  if (type < 0 || (type & chart_type::kCombination) == 0) return;
  const int plotAs = GetComboItemValue(&m_plotAs);
  if (plotAs < 0) return;
  m_seriesAttrs.plotAs = plotAs;
  m_seriesAttrs.states[0] = qxStateValid;
  OnChanged(FALSE);
}

void bxCChartFormatPage::OnAxis() {
  const int type = ChartTypeNow();
  // The series is taken as available, so the type alone decides whether an axis can be chosen.
  if (type < 0 || !FormatPageOffersFor(type, true).axis) return;
  m_seriesAttrs.axis = IsDlgButtonChecked(kY2Id) == BST_CHECKED ? 2 : 1;
  m_seriesAttrs.states[1] = qxStateValid;
  OnChanged(TRUE);
}

BOOL bxCChartFormatPage::RunQuickFormat() {
  bxCQuickFormatDlg dialog(m_pShared->presentation, m_pShared->chart, this);
  // A dialog that could not open gives -1. Otherwise WasApplied decides and not the closing
  // button.
  return dialog.DoModal() != -1 && dialog.WasApplied();
}

void bxCChartFormatPage::OnQuickFormat() {
  // The dialog works on the chart itself, so the page's waiting edits have to be there before it
  // opens.
  ApplyToChart(m_pShared->chart);
  if (RunQuickFormat()) OnChanged(FALSE);
}
