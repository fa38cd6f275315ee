/*
 * Lets the user choose a pictograph for a chart's series, set how its images stack, and load or
 * remove pictographs. m_series is the working record of the current series: control handlers store
 * a value, mark its state and call OnChanged, and ApplyToChart sends the record and clears the
 * marks. ReadSeries goes the other way, filling the record and controls from the chart and leaving
 * no field marked. The pictograph combo carries the object pointers as item data, so it must be
 * refilled whenever a pictograph is loaded or deleted.
 */
#include "charts/pictograph_layout_page.h"

#include <qnden50/charts.h>
#include <qnden50/files.h>

#include "app/qndapp.h"
#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "controls/dlg_item.h"
#include "controls/formatted_edit.h"
#include "controls/preview_ctrl.h"
#include "objects/walk_helpers.h"

namespace {

constexpr UINT kNotLoadedString = 49021;
constexpr LONG kPlottedAsLine = 4;
// A combination chart's series drawn by a pictograph carries this bit.
constexpr LONG kPlottedAsPictograph = 0x200;
constexpr double kMostUnits = 999999999;
// Positions in the series record's states array; each must match the value it is set with, such as
// kUnitsField with units.
constexpr int kPlotKindField = 0;
constexpr int kStackedField = 2;
constexpr int kCropField = 3;
constexpr int kUnitsField = 4;
constexpr int kPictographField = 5;
constexpr UINT kLineSliderId = bxCChartLayoutPage::kFirstSliderId + 2;

}  // namespace

// Collects pointers with their names and owns none of the objects; an entry is invalid once its
// pictograph is deleted. One whose name cannot be read is left out.
std::vector<bxNamedPictograph> ListPictographs(qxObject* presentation, bool horizontal) {
  std::vector<bxNamedPictograph> out;
  qxIterator walk{};
  walk.kind = qxWalkPictographs;
  walk.container = presentation;
  walk.pictographFilter = horizontal ? 1 : 0;
  qxObject* pictograph = nullptr;
  // Both the end of the walk and an error stop the loop, so a failure part way returns what was
  // found so far.
  for (LONG status = qxGetFirst(presentation, &walk, &pictograph); status == qxOK && pictograph != nullptr;
       status = qxGetNext(&walk, &pictograph)) {
    qxNameAttrs name{};
    name.nameState = qxStateValid;
    if (qxGetObjectName(pictograph, &name) == qxOK) out.push_back({pictograph, name.name});
  }
  return out;
}

qxObject* LoadPictograph(qxObject* presentation, LPCSTR path) {
  LPCSTR source = path;
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  // The request takes the address of the path pointer, so the local variable has to live until the
  // load returns.
  load.source = &source;
  load.operation = qx_operation::kCustomRecord;
  load.target = presentation;
  load.callerReports = 1;
  // A load can succeed and still yield another kind of object; that counts as a failure too.
  if (qxLoadPresentation(&load) != qxOK || load.result == nullptr || TypeCodeOf(load.result) != qxTypePictograph)
    return nullptr;
  return load.result;
}

qxObject* LoadPictographFile(qxObject* presentation, LPCSTR path) {
  if (qxObject* pictograph = LoadPictograph(presentation, path)) return pictograph;
  CString text = qndLoadString(kNotLoadedString);
  // Replace puts the path in as it stands, so a percent sign in a file name is not taken for a
  // format.
  text.Replace("%s", path);
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
  return nullptr;
}

// TRUE means *out holds a loaded pictograph. Cancelling the dialog returns FALSE silently, whereas
// a file that fails to load has already been reported by LoadPictographFile.
BOOL ImportPictographFile(CWnd* owner, qxObject* presentation, qxObject** out) {
  if (owner == nullptr || presentation == nullptr || out == nullptr) return FALSE;
  *out = nullptr;
  bxCQndApp* app = qndGetApp();
  CString path;
  if (app == nullptr || app->m_neighbours.pickers == nullptr ||
      app->m_neighbours.pickers->RunImportFileDialog(0, qndLoadString(kPictographFilterString), 1, nullptr,
                                                     qndLoadString(kPictographFolderKeyString), path) != IDOK)
    return FALSE;
  *out = LoadPictographFile(presentation, path);
  return *out != nullptr;
}

BEGIN_MESSAGE_MAP(bxCChartPictographLayoutPage, bxCChartLayoutPage)
  ON_CONTROL(CBN_SELCHANGE, kSeriesComboId, OnSeriesChosen)
  ON_CONTROL(CBN_SELCHANGE, bxCChartPictographLayoutPage::kPictographsId, OnPictographChosen)
  ON_BN_CLICKED(bxCChartPictographLayoutPage::kLoadId, OnLoad)
  ON_BN_CLICKED(bxCChartPictographLayoutPage::kRemoveId, OnRemove)
  ON_BN_CLICKED(bxCChartPictographLayoutPage::kApplyId, OnApply)
  ON_BN_CLICKED(bxCChartPictographLayoutPage::kApplyAllId, OnApplyAll)
  ON_BN_CLICKED(bxCChartPictographLayoutPage::kStackedId, OnStacked)
  ON_CONTROL(EN_KILLFOCUS, bxCChartPictographLayoutPage::kUnitsId, OnUnitsDone)
  ON_CONTROL_RANGE(BN_CLICKED, bxCChartPictographLayoutPage::kCropId, bxCChartPictographLayoutPage::kScaleId,
                   OnLastImage)
END_MESSAGE_MAP()

bxCChartPictographLayoutPage::bxCChartPictographLayoutPage() : bxCChartLayoutPage(kTemplateId) {}

int bxCChartPictographLayoutPage::Type() {
  bxCChartPropertiesSheet* sheet = GetSheet();
  // Without a sheet the page acts as if for an upright pictograph column chart.
  return sheet != nullptr ? sheet->GetChartType() : chart_type::kPictograph | chart_type::kColumn;
}

BOOL bxCChartPictographLayoutPage::InitControls() {
  // A false result from FillSeriesCombo is tolerated as long as the series combo exists.
  if (!FillSeriesCombo() && m_pSeries == nullptr) return FALSE;
  m_pSeries->SetShowSwatches(FALSE);
  FillPictographCombo();
  bxCDlgItem<bxCFormattedEdit> units(this, kUnitsId, TRUE);
  if (units.Get() != nullptr) units.Get()->SetRange(-kMostUnits, kMostUnits);
  return bxCChartLayoutPage::InitControls();
}

BOOL bxCChartPictographLayoutPage::OnSetActive() {
  FillSeriesCombo();
  return bxCChartLayoutPage::OnSetActive();
}

void bxCChartPictographLayoutPage::FillPictographCombo() {
  CWnd* combo = GetDlgItem(kPictographsId);
  if (combo == nullptr || m_pShared == nullptr) return;
  combo->SendMessage(CB_RESETCONTENT);
  // Bars lie: their pictographs are the horizontal ones.
  const bool lying = Type() == (chart_type::kPictograph | chart_type::kBar);
  for (const bxNamedPictograph& p : ListPictographs(m_pShared->presentation, lying)) {
    // The entry carries the whole pointer, wider than a DWORD.
    const int entry = AddComboItem(combo, p.name, 0);
    // Uses the index the combo returned, which stays right even if the list is sorted.
    if (entry >= 0) combo->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(p.pictograph));
  }
}

// Compares pointers, not names, so two pictographs of the same name stay distinct. The -1 for no
// match can go straight to CB_SETCURSEL, which then clears the selection.
int bxCChartPictographLayoutPage::FindPictograph(qxObject* pictograph) {
  CWnd* combo = GetDlgItem(kPictographsId);
  const int count = combo != nullptr ? static_cast<int>(combo->SendMessage(CB_GETCOUNT)) : 0;
  for (int i = 0; i < count; ++i)
    if (reinterpret_cast<qxObject*>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i))) == pictograph) return i;
  return -1;
}

qxObject* bxCChartPictographLayoutPage::GetSelectedPictograph() {
  CWnd* combo = GetDlgItem(kPictographsId);
  const int selected = combo != nullptr ? static_cast<int>(combo->SendMessage(CB_GETCURSEL)) : -1;
  if (selected < 0) return nullptr;
  return reinterpret_cast<qxObject*>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(selected)));
}

void bxCChartPictographLayoutPage::ShowInPreview(qxObject* pictograph) {
  bxCDlgItem<bxCPreviewCtrl> preview(this, kPreviewId, TRUE);
  if (preview.Get() != nullptr) preview.Get()->Restart(pictograph);
}

BOOL bxCChartPictographLayoutPage::ReadFromChart(qxObject* chart) {
  // The list has to be filled before ReadSeries, which looks up the series' pictograph in it.
  if (m_bLoading) FillPictographCombo();
  return ReadSeries(chart) && ReadSliders(chart);
}

BOOL bxCChartPictographLayoutPage::ReadSeries(qxObject* chart) {
  m_series = qxChartSeriesAttrs{};
  m_series.series = m_nSeries;
  for (int field : {kPlotKindField, kStackedField, kCropField, kUnitsField, kPictographField})
    m_series.states[field] = qxStateValid;
  if (qxGetChartSeriesAttrs(chart, &m_series) != qxOK) return FALSE;
  SetCheckState(kStackedId, m_series.stacked, m_series.states[kStackedField]);
  // A cropped value of 0 selects the scale button, any other value the crop button.
  CheckRadioButton(kCropId, kScaleId, m_series.cropped == 0 ? kScaleId : kCropId);
  bxCDlgItem<bxCFormattedEdit> units(this, kUnitsId, TRUE);
  if (units.Get() != nullptr) units.Get()->SetValue(m_series.units);
  qxObject* pictograph = reinterpret_cast<qxObject*>(m_series.pictograph);
  if (CWnd* combo = GetDlgItem(kPictographsId))
    combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(FindPictograph(pictograph)));
  ShowInPreview(pictograph);
  // The values stay for later use (units in OnUnitsDone, plotAs in UpdateControls), but the marks
  // go. Left set, they would make the next apply write back fields the user never touched.
  m_series.all = 0;
  for (WORD& state : m_series.states) state = 0;
  return TRUE;
}

// A failed query counts as in use, so a pictograph of unknown status is not offered for removal.
bool bxCChartPictographLayoutPage::InUse(qxObject* pictograph) {
  qxUsageAttrs usage{};
  usage.inUseState = qxStateValid;
  return qxGetResourceUsage(pictograph, &usage) != qxOK || usage.inUse != 0;
}

void bxCChartPictographLayoutPage::UpdateControls() {
  const int type = Type();
  bool pictographs = (type & chart_type::kPictograph) != 0;
  bool anyLine = false;
  if (type == chart_type::kCombination && m_pShared != nullptr) {
    // Reads the series loaded last, so ReadSeries has to run before this when the series changes.
    pictographs = (m_series.plotAs & kPlottedAsPictograph) != 0;
    for (int i = 0; m_pSeries != nullptr && i < m_pSeries->GetCount() && !anyLine; ++i) {
      qxChartSeriesAttrs series{};
      series.series = i;
      series.states[kPlotKindField] = qxStateValid;
      // Compares the whole value: 4 counts as a line, while 0x204, which has the pictograph bit as
      // well, does not.
      anyLine = qxGetChartSeriesAttrs(m_pShared->chart, &series) == qxOK && series.plotAs == kPlottedAsLine;
    }
  }
  EnableControlRun(kLineSliderId, -2, anyLine);
  GetDlgItem(kPictographsId)->EnableWindow(pictographs);
  GetDlgItem(kLoadId)->EnableWindow(pictographs);
  // Where pictographs do not apply, this null also disables Remove, Apply and the stacking
  // controls below.
  qxObject* selected = pictographs ? GetSelectedPictograph() : nullptr;
  GetDlgItem(kRemoveId)->EnableWindow(selected != nullptr && !InUse(selected));
  // Apply, Apply All, the preview and the stacked images' box.
  EnableControlRun(kApplyId, 4, selected != nullptr);
  // Must follow the call above, which enables or disables this very box; read earlier,
  // IsWindowEnabled would give the previous state.
  CWnd* stacked = GetDlgItem(kStackedId);
  const bool stacking = stacked->IsWindowEnabled() && IsDlgButtonChecked(kStackedId) == BST_CHECKED;
  // The units with their label, "Last Image:" and its two choices.
  EnableControlRun(kScaleId, -5, stacking);
}

BOOL bxCChartPictographLayoutPage::ApplyToChart(qxObject* chart) {
  if (chart == nullptr) return FALSE;
  m_series.series = m_nSeries;
  if (qxSetChartSeriesAttrs(chart, &m_series) != qxOK) return FALSE;
  // Reached only on success, so after a failure the marked fields wait for the next apply.
  for (WORD& state : m_series.states) state = 0;
  return bxCChartLayoutPage::ApplyToChart(chart);
}

BOOL bxCChartPictographLayoutPage::ImportPictograph(qxObject** out) {
  return ImportPictographFile(this, m_pShared != nullptr ? m_pShared->presentation : nullptr, out);
}

void bxCChartPictographLayoutPage::OnSeriesChosen() {
  // Pending edits belong to the series still in m_nSeries. They are written before the index
  // changes, since ReadSeries then overwrites the record.
  ApplyToChart(m_pShared->chart);
  const int selected = m_pSeries != nullptr ? m_pSeries->GetCurSel() : -1;
  if (selected < 0) {
    OnChanged(FALSE);
    return;
  }
  m_nSeries = selected;
  ReadSeries(m_pShared->chart);
  UpdateControls();
}

// Choosing an entry only previews it; m_series takes the pictograph in OnApply.
void bxCChartPictographLayoutPage::OnPictographChosen() {
  UpdateControls();
  qxObject* pictograph = GetSelectedPictograph();
  if (pictograph == nullptr) {
    OnChanged(FALSE);
    return;
  }
  ShowInPreview(pictograph);
}

void bxCChartPictographLayoutPage::OnLoad() {
  qxObject* pictograph = nullptr;
  if (!ImportPictograph(&pictograph) || pictograph == nullptr) return;
  FillPictographCombo();
  // The new pictograph may have the other orientation and be missing from the list. The lookup
  // then gives -1 and nothing is selected.
  GetDlgItem(kPictographsId)->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(FindPictograph(pictograph)));
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the handler is called directly.
  OnPictographChosen();
}

void bxCChartPictographLayoutPage::OnRemove() {
  qxObject* pictograph = GetSelectedPictograph();
  // Checks the use again at the moment of deletion rather than relying on the button's state.
  if (pictograph == nullptr || InUse(pictograph)) return;
  qxDeleteObject(m_pShared->presentation, pictograph);
  // Refilled at once, because the old entry still carries the deleted object's pointer. If the
  // list is now empty, selecting entry 0 fails and leaves no selection.
  FillPictographCombo();
  GetDlgItem(kPictographsId)->SendMessage(CB_SETCURSEL, 0);
  OnPictographChosen();
}

void bxCChartPictographLayoutPage::OnApply() {
  m_series.pictograph = reinterpret_cast<qxPictograph*>(GetSelectedPictograph());
  m_series.states[kPictographField] = qxStateValid;
  OnChanged(TRUE);
  UpdateControls();
}

void bxCChartPictographLayoutPage::OnApplyAll() {
  // Writes the current series' pending edits first, so the loop's pictograph is the last one set.
  ApplyToChart(m_pShared->chart);
  auto* pictograph = reinterpret_cast<qxPictograph*>(GetSelectedPictograph());
  for (int i = 0; m_pSeries != nullptr && i < m_pSeries->GetCount(); ++i) {
    // A fresh record with a single field marked leaves each series' stacking, units and cropping
    // alone. A failure ends the loop, but series already written keep the new pictograph.
    qxChartSeriesAttrs series{};
    series.series = i;
    series.pictograph = pictograph;
    series.states[kPictographField] = qxStateValid;
    if (qxSetChartSeriesAttrs(m_pShared->chart, &series) != qxOK) break;
  }
  OnChanged(FALSE);
}

void bxCChartPictographLayoutPage::OnStacked() {
  // The series record is packed: the box is read into an aligned word first.
  LONG stacked = 0;
  GetCheckState(kStackedId, &stacked, &m_series.states[kStackedField]);
  m_series.stacked = stacked;
  // Updates the units and last-image controls at once, without the full UpdateControls pass.
  EnableControlRun(kScaleId, -5, IsDlgButtonChecked(kStackedId) == BST_CHECKED);
  OnChanged(TRUE);
}

void bxCChartPictographLayoutPage::OnUnitsDone() {
  double units = m_series.units;
  // A failed read leaves the stored units as they were and reports no change. The local copy also
  // gives the call an aligned double, as in OnStacked.
  if (!ReadNumberEdit(kUnitsId, &units, &m_series.states[kUnitsField], -kMostUnits, kMostUnits)) return;
  m_series.units = units;
  OnChanged(TRUE);
}

void bxCChartPictographLayoutPage::OnLastImage(UINT id) {
  // Both radio buttons arrive here through the message map's id range, so the id alone tells which
  // was clicked.
  m_series.cropped = id == kCropId ? 1 : 0;
  m_series.states[kCropField] = qxStateValid;
  OnChanged(TRUE);
}
