/*
 * Settles what to do when a chart's series lack a pictograph: give them a default, or send the
 * user to the Layout page. Opening first lets the chart try without one, then follows a remembered
 * answer, and shows the dialog when neither decides. Each button stores its answer in m_nResult
 * before ending the dialog, because OnDestroy saves that value if the user asked to remember it.
 */
#include "charts/select_pictograph_dlg.h"

#include <qndul50/settings.h>
#include <qnden50/charts.h>

#include "charts/chart_types.h"
#include "charts/pictograph_layout_page.h"

namespace {

constexpr char kConfirmations[] = "Confirmations";
constexpr char kRememberedChoice[] = "Need Select Pictograph";
constexpr char kPreferences[] = "Preferences";
constexpr int kBarPictograph = chart_type::kPictograph | chart_type::kBar;

}  // namespace

BEGIN_MESSAGE_MAP(bxCSelectPictographDlg, bxCDialog)
  ON_BN_CLICKED(kDefaultId, OnDefaultPictograph)
  ON_BN_CLICKED(kGoToLayoutId, OnGoToLayout)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

bxCSelectPictographDlg::bxCSelectPictographDlg(qxObject* presentation, qxObject* chart, int chartType, CWnd* parent)
    : bxCDialog(kTemplateId, parent), m_pPresentation(presentation), m_pChart(chart), m_nChartType(chartType) {}

BOOL bxCSelectPictographDlg::OnInitDialog() {
  // Every series has its pictograph, or the chart takes none.
  if (m_pChart == nullptr || qxSetChartPictograph(m_pChart, nullptr) == qxOK) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  LONG remembered = 0;
  // The default of 0 stands for no remembered answer and matches none of the cases below.
  bxCUserRegSettings().GetInt(kConfirmations, kRememberedChoice, 0, &remembered);
  if (remembered == IDCANCEL) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  if (remembered == kGoToLayoutId) {
    OnGoToLayout();
    return FALSE;
  }
  CString path;
  bxCMachineRegSettings().GetString(
      kPreferences, m_nChartType == kBarPictograph ? "DefaultBarPictograph" : "DefaultColumnPictograph", "", path);
  // Must come before GiveDefaultPictograph, which reads the path back from this control.
  SetDlgItemText(kFileNameId, path);
  // Remembered "&Default Pictograph" with none to give ends as an empty
  // default path does.
  if ((remembered == kDefaultId && !GiveDefaultPictograph()) || (remembered != kDefaultId && path.IsEmpty())) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  // The remembered default has been given and the dialog already ended, so the normal setup is
  // skipped.
  if (remembered == kDefaultId) return FALSE;
  return bxCDialog::OnInitDialog();
}

// Prefers the presentation's first pictograph of the right orientation, filter 1 for bars and 0
// otherwise. The default file is loaded only when there is none, and FALSE means that it gave
// nothing and the dialog is still open.
BOOL bxCSelectPictographDlg::GiveDefaultPictograph() {
  qxIterator walk{};
  walk.kind = qxWalkPictographs;
  walk.container = m_pPresentation;
  walk.pictographFilter = m_nChartType == kBarPictograph ? 1 : 0;
  qxObject* pictograph = nullptr;
  if (qxGetFirst(m_pPresentation, &walk, &pictograph) != qxOK) pictograph = nullptr;
  if (pictograph == nullptr) {
    CString path;
    GetDlgItemText(kFileNameId, path);
    if (path.IsEmpty()) return FALSE;
    pictograph = LoadPictograph(m_pPresentation, path);
    if (pictograph == nullptr) return FALSE;
  }
  qxSetChartPictograph(m_pChart, reinterpret_cast<qxPictograph*>(pictograph));
  m_nResult = kDefaultId;
  EndDialog(static_cast<int>(kDefaultId));
  return TRUE;
}

void bxCSelectPictographDlg::OnDefaultPictograph() { GiveDefaultPictograph(); }

void bxCSelectPictographDlg::OnGoToLayout() {
  m_nResult = kGoToLayoutId;
  EndDialog(static_cast<int>(kGoToLayoutId));
}

void bxCSelectPictographDlg::OnDestroy() {
  if (IsDlgButtonChecked(kRememberId) == BST_CHECKED)
    bxCUserRegSettings().WriteInt(kConfirmations, kRememberedChoice, static_cast<LONG>(m_nResult));
  bxCDialog::OnDestroy();
}
