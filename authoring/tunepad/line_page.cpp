/*
 * Shows the selection's line weight as a checked preset button or a custom length, and writes a
 * clicked or typed weight back. UpdateFromAttrs reads the weight, converts it to inches and lets
 * LineWeightButton match it against m_presets; OnPreset and OnWeightTyped both write through
 * ApplyWeight. Weights are compared with the presets as the engine gives them back, but written as
 * nominal n / 72 inch.
 */
#include "tunepad/line_page.h"

#include "controls/mixed_state.h"
#include "controls/unit_edit.h"
#include "editor/slide_edit_view.h"
#include "objdlg/style_attrs.h"

#include <platform/user.h>

#include <array>
#include <cstdlib>

namespace {

constexpr LONG kInch = 0x10000;
// Small beside the gap between presets: the nominal weights lie at least 910 units apart, so a
// weight can match only one of them.
constexpr LONG kTolerance = 5;

struct Preset {
  UINT id;
  LONG points;
};
// The order here fixes the index in bxLineWeightPresets: entry i of such an array is the weight of
// button kPresets[i].
constexpr std::array<Preset, 4> kPresets = {{{bxCTunepadLinePage::kOnePoint, 1},
                                             {bxCTunepadLinePage::kTwoPoint, 2},
                                             {bxCTunepadLinePage::kFourPoint, 4},
                                             {bxCTunepadLinePage::kEightPoint, 8}}};

qxMeasure InInches(const qxMeasure& measure) {
  qxMeasure out{qxUnitInches, 0};
  qxConvertMeasure(&measure, qxUnitInches, 0, &out);
  return out;
}

}  // namespace

bxLineWeightPresets NominalLineWeights() {
  bxLineWeightPresets weights{};
  for (size_t i = 0; i < kPresets.size(); ++i) weights[i] = PresetLineWeight(kPresets[i].id);
  return weights;
}

// Writes each nominal weight to a scratch line and reads it back. A weight that cannot be written
// or read keeps its nominal value, and without a scratch line all four do.
bxLineWeightPresets StoredLineWeights() {
  bxLineWeightPresets weights = NominalLineWeights();
  qxObject* line = nullptr;
  if (qxCreateObject(qxItemType(qxKindLine), &line, nullptr) != qxOK || line == nullptr) return weights;
  for (LONG& weight : weights) {
    bxCStyleAttrs style;
    style.lineKindState = style.lineMeasureStates[0] = bxStateValue;
    style.lineKind = 1;
    style.lineMeasures[0] = {qxUnitInches, weight};
    bxCStyleAttrs back;
    // Marks the one field to be read back; the same state afterwards shows that a single value was
    // returned.
    back.lineMeasureStates[0] = bxStateValue;
    if (qxSetObjectStyle(line, &style) == qxOK && qxGetObjectStyle(line, &back) == qxOK &&
        back.lineMeasureStates[0] == bxStateValue)
      weight = InInches(back.lineMeasures[0]).value;
  }
  qxDisposeObject(line);
  return weights;
}

UINT LineWeightButton(LONG inches, const bxLineWeightPresets& presets) {
  // With the nominal presets, 912 is 2 away from 910 and checks 1 Point, while 916 is 6 away and
  // checks Custom.
  for (size_t i = 0; i < kPresets.size(); ++i)
    if (std::labs(inches - presets[i]) <= kTolerance) return kPresets[i].id;
  return bxCTunepadLinePage::kCustom;
}

LONG PresetLineWeight(UINT id) {
  // Multiplying before dividing keeps the fraction: 8 Point is 524288 / 72 = 7281, while 65536 /
  // 72 = 910 times 8 would give 7280.
  for (const Preset& p : kPresets)
    if (p.id == id) return kInch * p.points / 72;
  return kInch / 72;
}

bxCTunepadLinePage::bxCTunepadLinePage(WORD kind, int index, bxCTunepadHost* view, UINT templateId,
                                       bxCTunepadStyleSelector* selector)
    : bxCTunepadStylePage(kind, index, view, templateId, selector), m_presets(StoredLineWeights()) {
  // A weight never switches the line kind, save turning an absent line on.
  m_bAppliesKind = FALSE;
}

void bxCTunepadLinePage::InitAttrRequest(qxStyleAttrs* attrs) {
  bxCTunepadStylePage::InitAttrRequest(attrs);
  if (m_nKind == bxStyleKindLine) attrs->lineMeasureStates[0] = bxStateValue;
}

void bxCTunepadLinePage::UpdateFromAttrs() {
  // While a typed weight is being applied the page's own controls are left alone, but the base
  // class still updates.
  if (m_bRefreshAllowed && m_hWnd) {
    bxCStyleAttrs request, change;
    if (QueryParentAttrs(&request, &change) == qxOK) {
      // 0 is no button's id, so a selection of differing weights leaves all five buttons unchecked
      // and the edit empty and disabled.
      UINT checked = 0;
      qxMeasure weight{};
      if (request.lineMeasureStates[0] == bxStateValue) {
        weight = InInches(request.lineMeasures[0]);
        checked = LineWeightButton(weight.value, m_presets);
      }
      // The buttons are set before the edit's text: blanking the edit sends EN_CHANGE, which
      // OnWeightTyped ignores once Custom is unchecked.
      for (UINT id : {kOnePoint, kTwoPoint, kFourPoint, kEightPoint, kCustom})
        CheckDlgButton(id, id == checked ? BST_CHECKED : BST_UNCHECKED);
      const BOOL custom = checked == kCustom;
      if (CWnd* edit = GetDlgItem(kWeight)) edit->EnableWindow(custom);
      if (custom)
        SetEditValuePairState(this, kWeight, bxStateValue, &weight);
      else
        SetDlgItemText(kWeight, "");
    }
  }
  bxCTunepadStylePage::UpdateFromAttrs();
}

LONG bxCTunepadLinePage::ApplyWeight(const qxMeasure& weight) {
  bxCStyleAttrs request, change;
  const LONG status = QueryParentAttrs(&request, &change);
  if (status != qxOK) return status;
  // Only a line known to be absent is turned on; with mixed line kinds just the weight is written
  // and each item keeps its own kind.
  if (request.lineKindState == bxStateValue && request.lineKind == 0) {
    change.lineKindState = bxStateValue;
    change.lineKind = 1;
  }
  change.lineMeasureStates[0] = bxStateValue;
  change.lineMeasures[0] = weight;
  return ApplyParentAttrs(&change);
}

void bxCTunepadLinePage::OnPreset(UINT id) {
  if (CWnd* edit = GetDlgItem(kWeight)) edit->EnableWindow(FALSE);
  ApplyWeight({qxUnitInches, PresetLineWeight(id)});
  RestoreActiveSlideEditTool();
}

// Writes nothing to the selection: it opens the edit with the current weight, and a weight is
// applied only when the text changes.
void bxCTunepadLinePage::OnCustom() {
  CWnd* edit = GetDlgItem(kWeight);
  if (edit == nullptr) return;
  edit->EnableWindow(TRUE);
  edit->SetFocus();
  bxCStyleAttrs request, change;
  if (QueryParentAttrs(&request, &change) == qxOK)
    SetEditValuePairState(this, kWeight, request.lineMeasureStates[0], &request.lineMeasures[0]);
}

void bxCTunepadLinePage::OnWeightTyped() {
  auto* edit = dynamic_cast<bxCUnitEdit*>(GetDlgItem(kWeight));
  if (edit == nullptr || !m_bRefreshAllowed || !IsDlgButtonChecked(kCustom)) return;
  CString text;
  edit->GetWindowText(text);
  // Text that is not a valid length, as may occur halfway through typing, is left in the edit
  // without being applied.
  if (!edit->IsValidText(text)) return;
  m_bRefreshAllowed = FALSE;
  // The caret is saved because applying the weight and restoring the slide tool can move the
  // focus; putting both back lets the user type on.
  DWORD start = 0, end = 0;
  edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  ApplyWeight(edit->GetValue());
  RestoreActiveSlideEditTool();
  edit->SetFocus();
  edit->SendMessage(EM_SETSEL, start, end);
  edit->SendMessage(EM_SCROLLCARET, 0, 0);
  // Every path that clears the flag reaches this line; if it stayed FALSE, the page would no
  // longer follow the selection.
  m_bRefreshAllowed = TRUE;
}

LRESULT bxCTunepadLinePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED && (id == kOnePoint || id == kTwoPoint || id == kFourPoint || id == kEightPoint)) {
      OnPreset(id);
      return 0;
    }
    if (code == BN_CLICKED && id == kCustom) {
      OnCustom();
      return 0;
    }
    if (code == EN_CHANGE && id == kWeight) {
      OnWeightTyped();
      return 0;
    }
  }
  return bxCTunepadStylePage::WindowProc(message, wParam, lParam);
}
