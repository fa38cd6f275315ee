#include "charts/view3d_page.h"

#include <qnden50/charts.h>

#include <iterator>
#include <map>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "controls/dlg_item.h"
#include "controls/preview_ctrl.h"

namespace {

constexpr int kObliqueField = 18;
constexpr int kRotationXField = 37;
constexpr int kRotationYField = 38;
constexpr int kRotationZField = 39;
constexpr int kPerspectiveField = 40;
constexpr int kObliqueSecondField = 41;
constexpr int kObliqueFirstField = 42;
constexpr LONG kWeakest = 0x40000;     // 4.0, shown as 0
constexpr LONG kPerspectiveSpan = -0x1F0000;  // 31.0 further, to -35.0
constexpr int kPreviewInset = 3;
// A dragged thumb tells of each move with this code; only its release counts.
constexpr WORD kThumbTracking = 5;

// The page whose preview draws each chart: the preview control knows only
// the chart.
std::map<qxObject*, bxCChart3DPage*>& PreviewPages() {
  static std::map<qxObject*, bxCChart3DPage*> pages;
  return pages;
}

LONG DrawPagePreview(HDC dc, const RECT* rect, qxObject* chart) {
  const auto found = PreviewPages().find(chart);
  if (found != PreviewPages().end() && rect != nullptr) found->second->DrawPreview(dc, *rect);
  return qxOK;
}

int Turn(int angle) { return ((angle % 360) + 360) % 360; }

}  // namespace

LONG ViewPercentFromAngle(int angle) {
  const int a = Turn(angle);
  return a <= 180 ? MulDiv(a, 100, 180) : -MulDiv(360 - a, 100, 180);
}

int ViewAngleFromPercent(LONG percent) {
  const int angle = MulDiv(percent, 180, 100);
  return percent < 0 ? angle + 360 : angle;
}

int ViewSliderFromPerspective(LONG perspective) { return MulDiv(perspective + kWeakest, 100, kPerspectiveSpan); }

LONG ViewPerspectiveFromSlider(int position) { return MulDiv(kPerspectiveSpan, position, 100) - kWeakest; }

BEGIN_MESSAGE_MAP(bxCChart3DPage, bxCChartPage)
  ON_BN_CLICKED(bxCChart3DPage::kPerspectiveId, OnPerspective)
END_MESSAGE_MAP()

bxCChart3DPage::bxCChart3DPage() : bxCChartPage(kTemplateId) {}

bxCChart3DPage::~bxCChart3DPage() {
  for (auto it = PreviewPages().begin(); it != PreviewPages().end();) it = it->second == this ? PreviewPages().erase(it) : std::next(it);
}

BOOL bxCChart3DPage::InitControls() {
  if (!m_roller.SubclassDlgItem(kRollerId, this) || !m_slider.SubclassDlgItem(kSliderId, this)) return FALSE;
  if (m_pShared != nullptr && m_pShared->chart != nullptr) PreviewPages()[m_pShared->chart] = this;
  bxCDlgItem<bxCPreviewCtrl> preview(this, kPreviewId, TRUE);
  if (preview.Get() != nullptr && m_pShared != nullptr) preview.Get()->SetObject(&DrawPagePreview, m_pShared->chart);
  return TRUE;
}

BOOL bxCChart3DPage::OnSetActive() {
  bxCChartPropertiesSheet* sheet = GetSheet();
  const int type = sheet != nullptr ? sheet->GetChartType() : 0;
  EnableAllControls((type & chart_type::k3D) != 0 && chart_type::LowByte(type) != chart_type::kPie);
  return bxCChartPage::OnSetActive();
}

void bxCChart3DPage::ReplayPreview() {
  bxCDlgItem<bxCPreviewCtrl> preview(this, kPreviewId, TRUE);
  if (preview.Get() != nullptr) preview.Get()->Replay();
}

BOOL bxCChart3DPage::ReadFromChart(qxObject* chart) {
  if (m_pShared == nullptr) return FALSE;
  qxChartAttrs& attrs = m_pShared->attrs;
  ClearChartAttrStates(attrs);
  attrs.states[kObliqueField] = qxStateValid;
  for (int field = kRotationXField; field <= kObliqueFirstField; ++field) attrs.states[field] = qxStateValid;
  if (qxGetChartAttrs(chart, &attrs) != qxOK) return FALSE;
  SetCheckState(kPerspectiveId, attrs.values[kObliqueField] == 0, attrs.states[kObliqueField]);
  m_bOblique = attrs.values[kObliqueField] != 0;
  if (m_bOblique) {
    m_roller.SetRotX(ViewAngleFromPercent(attrs.values[kObliqueFirstField]), FALSE);
    m_roller.SetRotY(ViewAngleFromPercent(attrs.values[kObliqueSecondField]), FALSE);
    m_roller.SetRotZ(0, FALSE);
  } else {
    m_roller.SetRotX(-attrs.values[kRotationXField], FALSE);
    m_roller.SetRotY(attrs.values[kRotationYField], FALSE);
    m_roller.SetRotZ(attrs.values[kRotationZField], FALSE);
    m_slider.SetPos(ViewSliderFromPerspective(attrs.values[kPerspectiveField]));
  }
  m_roller.SetZMarker(!m_bOblique);
  m_roller.Invalidate();
  ClearChartAttrStates(attrs);
  ReplayPreview();
  return TRUE;
}

void bxCChart3DPage::UpdateControls() { m_slider.EnableWindow(!m_bOblique); }

BOOL bxCChart3DPage::ApplyToChart(qxObject* chart) { return chart != nullptr && bxCChartPage::ApplyToChart(chart); }

void bxCChart3DPage::OnChanged(BOOL delayed) {
  bxCChartPage::OnChanged(delayed);
  // The chart draws its own view: the change goes to it before the redraw.
  if (m_pShared != nullptr) ApplyToChart(m_pShared->chart);
  ReplayPreview();
}

void bxCChart3DPage::DrawPreview(HDC dc, const RECT& rect) {
  if (m_pShared == nullptr || m_pShared->chart == nullptr) return;
  RECT inner = rect;
  InflateRect(&inner, -kPreviewInset, -kPreviewInset);
  const qxChartAttrs& attrs = m_pShared->attrs;
  const LONG view[3] = {attrs.values[m_bOblique ? kObliqueSecondField : kRotationXField],
                        attrs.values[m_bOblique ? kObliqueFirstField : kRotationYField],
                        m_bOblique ? 0 : attrs.values[kRotationZField]};
  qxDrawChart(m_pShared->chart, dc, &inner, view, attrs.states[kPerspectiveField] == qxStateValid, m_bOblique);
}

LRESULT bxCChart3DPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == bxCRollerBall::GetRotXMessage() || message == bxCRollerBall::GetRotYMessage() ||
      message == bxCRollerBall::GetRotZMessage()) {
    OnTurned(message);
    return 0;
  }
  if (message == bxCSliderButton::GetMessageId()) {
    OnSliderMoved(wParam);
    return 0;
  }
  return bxCChartPage::WindowProc(message, wParam, lParam);
}

void bxCChart3DPage::OnTurned(UINT message) {
  if (m_pShared == nullptr) return;
  qxChartAttrs& attrs = m_pShared->attrs;
  const auto set = [&attrs](int field, LONG value) {
    attrs.values[field] = value;
    attrs.states[field] = qxStateValid;
  };
  if (message == bxCRollerBall::GetRotXMessage()) {
    if (m_bOblique) set(kObliqueFirstField, ViewPercentFromAngle(m_roller.GetRotX()));
    else set(kRotationXField, -Turn(m_roller.GetRotX()));
  } else if (message == bxCRollerBall::GetRotYMessage()) {
    if (m_bOblique) set(kObliqueSecondField, ViewPercentFromAngle(m_roller.GetRotY()));
    else set(kRotationYField, Turn(m_roller.GetRotY()));
  } else if (!m_bOblique) {
    set(kRotationZField, Turn(m_roller.GetRotZ()));
  } else {
    return;
  }
  OnChanged(TRUE);
}

void bxCChart3DPage::OnSliderMoved(WPARAM code) {
  if (m_bOblique || LOWORD(code) == kThumbTracking || m_pShared == nullptr) return;
  m_pShared->attrs.values[kPerspectiveField] = ViewPerspectiveFromSlider(m_slider.GetPos());
  m_pShared->attrs.states[kPerspectiveField] = qxStateValid;
  OnChanged(TRUE);
}

void bxCChart3DPage::OnPerspective() {
  if (m_pShared == nullptr) return;
  LONG checked = 0;
  GetCheckState(kPerspectiveId, &checked, &m_pShared->attrs.states[kObliqueField]);
  m_pShared->attrs.values[kObliqueField] = checked ? 0 : 1;
  m_slider.EnableWindow(checked != 0);
  m_roller.SetZMarker(checked != 0);
  m_roller.Invalidate();
  OnChanged(FALSE);
}
