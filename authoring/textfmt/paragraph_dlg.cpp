/*
 * Shows the alignment, percentages and indents of a qxTextFormat in a page's controls and carries
 * edits straight back into that format. WriteControls fills the controls; the change handlers
 * store the edited field, mark it as given where they set the state themselves, and call
 * OnFormatChanged. Two tables pair control ids with format fields, so the same loops serve reading
 * and writing. The panel only points to its format; bxCParagraphDlg points it at a member of its
 * own and lets OK through once ValidateControls agrees.
 */
#include "textfmt/paragraph_dlg.h"

#include "app/qndapp.h"
#include "controls/formatted_edit.h"
#include "controls/mixed_state.h"
#include "controls/unit_edit.h"
#include "textfmt/textfmt_ids.h"

namespace {

constexpr UINT kAlignmentList = 1449;
constexpr UINT kCharSpacingEdit = 1539;
// The message map handles 1451 to 1453 as one range and 1455 to 1457 as another, so an id moved
// out of its run no longer reaches its handler.
constexpr UINT kLineSpacingEdit = 1451;
constexpr UINT kSpaceBeforeEdit = 1452;
constexpr UINT kSpaceAfterEdit = 1453;
constexpr UINT kLeftMargin = 1455;
constexpr UINT kRightMargin = 1456;
constexpr UINT kIndent = 1457;

struct PercentControl {
  UINT id;
  bxParagraphPercent field;
};
constexpr PercentControl kPercents[] = {
    {kCharSpacingEdit, kCharSpacing},
    {kLineSpacingEdit, kLineSpacing},
    {kSpaceBeforeEdit, kSpaceBefore},
    {kSpaceAfterEdit, kSpaceAfter}};

struct MarginControl {
  UINT id;
  qxTextFormatField field;
  qxMeasure qxTextFormat::*value;
};
constexpr MarginControl kMargins[] = {{kLeftMargin, qxTfLeftIndent, &qxTextFormat::leftIndent},
                                      {kRightMargin, qxTfRightIndent, &qxTextFormat::rightIndent},
                                      {kIndent, qxTfFirstIndent, &qxTextFormat::firstIndent}};

}  // namespace

BEGIN_MESSAGE_MAP(bxCParagraphPanel, bxCTabPage)
  ON_CBN_SELCHANGE(kAlignmentList, OnAlignmentSelect)
  ON_CONTROL_RANGE(EN_CHANGE, kLineSpacingEdit, kSpaceAfterEdit, OnPercentChange)
  ON_CONTROL_RANGE(EN_CHANGE, kCharSpacingEdit, kCharSpacingEdit, OnPercentChange)
  ON_CONTROL_RANGE(EN_CHANGE, kLeftMargin, kIndent, OnMarginChange)
END_MESSAGE_MAP()

bxCParagraphPanel::bxCParagraphPanel(UINT templateId, qxTextFormat* format, CWnd* parent)
    : bxCTabPage(templateId, parent), m_pFormat(format) {}

BOOL bxCParagraphPanel::OnInitDialog() {
  for (LONG alignment = 0; alignment < 4; ++alignment) {
    // The box returns the position it gave the string, and the alignment is attached there as item
    // data. The value read back later therefore does not depend on the order of the list.
    const auto at = SendDlgItemMessage(kAlignmentList, CB_ADDSTRING, 0,
                                       reinterpret_cast<LPARAM>(static_cast<LPCSTR>(
                                           qndLoadString(IDS_ALIGNMENT_FIRST + alignment))));
    SendDlgItemMessage(kAlignmentList, CB_SETITEMDATA, static_cast<WPARAM>(at), alignment);
  }
  bxCTabPage::OnInitDialog();
  // Comes after the strings are added, since an alignment can only be selected once it is in the
  // box.
  WriteControls();
  return TRUE;
}

// A field whose state is not bxStateValue is shown as empty text instead of the number stored in
// it.
void bxCParagraphPanel::WriteControls() {
  qxTextFormat& f = *m_pFormat;
  SetComboState(this, kAlignmentList, f.states[qxTfAlignment], static_cast<DWORD>(f.alignment));
  for (const PercentControl& percent : kPercents) {
    WORD state = 0;
    const LONG value = PercentOf(f, percent.field, &state);
    if (auto* edit = dynamic_cast<bxCFormattedEdit*>(GetDlgItem(percent.id)))
      state == bxStateValue ? edit->SetValue(value) : edit->SetTextQuiet("");
  }
  for (const MarginControl& margin : kMargins)
    if (auto* edit = dynamic_cast<bxCUnitEdit*>(GetDlgItem(margin.id))) {
      if (f.states[margin.field] == bxStateValue)
        edit->SetText(f.*margin.value);
      else
        edit->SetWindowText("");
    }
}

void bxCParagraphPanel::OnAlignmentSelect() {
  const auto at = SendDlgItemMessage(kAlignmentList, CB_GETCURSEL, 0, 0);
  // CB_ERR is -1: with nothing selected the format stays as it is.
  if (at < 0) return;
  m_pFormat->alignment = static_cast<LONG>(SendDlgItemMessage(kAlignmentList, CB_GETITEMDATA, at, 0));
  m_pFormat->states[qxTfAlignment] = bxStateValue;
  OnFormatChanged();
}

void bxCParagraphPanel::OnPercentChange(UINT id) {
  CString text;
  GetDlgItemText(id, text);
  for (const PercentControl& percent : kPercents)
    if (percent.id == id) SetPercent(*m_pFormat, percent.field, text);
  OnFormatChanged();
}

void bxCParagraphPanel::OnMarginChange(UINT id) {
  auto* edit = dynamic_cast<bxCUnitEdit*>(GetDlgItem(id));
  CString text;
  GetDlgItemText(id, text);
  // Text that is not valid, as may happen halfway through typing, leaves the previous value and
  // state in the format and reports no change.
  if (edit == nullptr || !edit->IsValidText(text)) return;
  for (const MarginControl& margin : kMargins)
    if (margin.id == id) {
      m_pFormat->*margin.value = edit->GetValue();
      m_pFormat->states[margin.field] = bxStateValue;
    }
  OnFormatChanged();
}

BOOL bxCParagraphPanel::ValidateControls() {
  for (const PercentControl& percent : kPercents) {
    WORD state = 0;
    PercentOf(*m_pFormat, percent.field, &state);
    CString text;
    GetDlgItemText(percent.id, text);
    // SetPercent writes into this scratch format, so the check leaves the real one alone. A field
    // without a given value passes whatever its text, which lets an empty one through.
    qxTextFormat probe{};
    if (state == bxStateValue && !SetPercent(probe, percent.field, text)) {
      if (CWnd* control = GetDlgItem(percent.id)) control->SetFocus();
      return FALSE;
    }
  }
  return TRUE;
}

// The base is constructed before m_format, so it gets null first and the address once the member
// exists.
bxCParagraphDlg::bxCParagraphDlg(CWnd* parent) : bxCParagraphPanel(IDD_PARAGRAPH_DLG, nullptr, parent) {
  m_pFormat = &m_format;
}

void bxCParagraphDlg::OnOK() {
  if (!ValidateControls()) return;
  bxCParagraphPanel::OnOK();
}
