/*
 * Edits how a chart reads its data and how the numbers of one chosen element are written.
 * ReadFromChart loads the shared attributes and m_format and clears the state marks; each handler
 * then stores a control's value and marks its field, and ApplyToChart hands the record back to the
 * chart. The marks therefore stand for what the user has changed since the last read or write.
 * Number fields live in m_format, while the cumulative, percent and transpose choices go into the
 * attribute record shared by the sheet's pages.
 */
#include "charts/data_page.h"

#include <qnden50/charts.h>

#include <iterator>
#include <utility>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "controls/dlg_item.h"

namespace {

// The number-format record's fields by state slot.
constexpr int kGeneralDecimals = 0;
// The slots run one behind the numbered members of the record: value3 goes with slot 2, value4
// with 3, and so on to value7 with 6. Marking the wrong slot would leave the edited value
// unmarked.
constexpr int kShowAs = 1;
constexpr int kCurrencyDecimals = 2;
constexpr int kCurrencyPlace = 3;
constexpr int kNegativeCurrency = 4;
constexpr int kNegative = 5;
constexpr int kLeadingZero = 6;
constexpr int kDecimalSymbol = 7;
constexpr int kGrouping = 8;
constexpr int kCurrencySymbol = 9;
constexpr LONG kCurrencyShow = 1;
// The chart-wide fields: values per series, cumulative, 100 %, transposed.
constexpr int kValuesField = 2;
// These numbers index both the values and the states array of the shared attributes.
constexpr int kCumulativeField = 16;
constexpr int kPercentField = 17;
constexpr int kTransposeField = 48;
// Pairs of string id and stored value. The values are not in list order, so the choice has to be
// matched by item data, not by position.
constexpr UINT kShowAsTable[][2] = {{50327, 0}, {50325, 2}, {50326, 1}};
// In this and the following text arrays the position is the value stored in the chart: "-1.1" in
// kNegatives is 1. Reordering or inserting entries would change the meaning of saved formats.
constexpr const char* kLeadingZeros[] = {".7", "0.7"};
constexpr const char* kNegatives[] = {"(1.1)", "-1.1", "- 1.1", "1.1-", "1.1 -"};
// The currency sign is code 164 (octal 244) of the ANSI code page.
constexpr const char* kCurrencyPlaces[] = {"\2441", "1\244", "\244 1", "1 \244"};
// An octal escape takes at most three digits, so "\2441" is the currency sign followed by the
// digit 1.
constexpr const char* kNegativeCurrencies[] = {"(\2441)", "-\2441", "\244-1", "\2441-", "(1\244)", "-1\244",
                                               "1-\244", "1\244-", "-1 \244", "-\244 1", "\244 1-"};

// Stores each text's index as item data, which SelectData and GetComboSelData later use as the
// format value.
template <size_t N>
void FillTexts(CWnd* page, UINT id, const char* const (&texts)[N]) {
  CWnd* combo = page->GetDlgItem(static_cast<int>(id));
  for (size_t i = 0; i < N; ++i) AddComboItem(combo, texts[i], static_cast<DWORD>(i));
  combo->SendMessage(CB_SETCURSEL, 0);
}

// A value that no entry carries leaves the current selection as it is. CB_SETCURSEL sends no
// CBN_SELCHANGE, so loading the page does not run the handlers and marks nothing as changed.
void SelectData(CWnd* page, UINT id, LONG value) {
  CWnd* combo = page->GetDlgItem(static_cast<int>(id));
  const int count = static_cast<int>(combo->SendMessage(CB_GETCOUNT));
  for (int i = 0; i < count; ++i)
    if (static_cast<LONG>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i))) == value)
      combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i));
}

}  // namespace

// Lists report at each new choice, but edits report when they lose the focus, so a half-typed
// number or symbol is not stored.
BEGIN_MESSAGE_MAP(bxCChartDataPage, bxCChartPage)
  ON_CONTROL(CBN_SELCHANGE, kSelectedId, OnSelected)
  ON_CONTROL(CBN_SELCHANGE, kShowAsId, OnShowAs)
  ON_CONTROL(CBN_SELCHANGE, kLeadingZeroId, OnListChoice)
  ON_CONTROL(CBN_SELCHANGE, kNegativeId, OnListChoice)
  ON_CONTROL(CBN_SELCHANGE, kCurrencyPlaceId, OnListChoice)
  ON_CONTROL(CBN_SELCHANGE, kNegativeCurrencyId, OnListChoice)
  ON_CONTROL(EN_KILLFOCUS, kDecimalSymbolId, OnSymbolDone)
  ON_CONTROL(EN_KILLFOCUS, kGroupingId, OnSymbolDone)
  ON_CONTROL(EN_KILLFOCUS, kCurrencySymbolId, OnSymbolDone)
  ON_CONTROL(EN_KILLFOCUS, kDecimalsId, OnDecimalsDone)
  ON_BN_CLICKED(kCumulativeId, OnCheck)
  ON_BN_CLICKED(kPercentId, OnCheck)
  ON_BN_CLICKED(kTransposeId, OnTranspose)
  ON_BN_CLICKED(kDatasheetId, OnDatasheet)
END_MESSAGE_MAP()

bxCChartDataPage::bxCChartDataPage() : bxCChartPage(kTemplateId) {}

// Rebuilds the list for the sheet's current chart type, or for a column chart when there is no
// sheet. The selection returns to the first element each time.
void bxCChartDataPage::FillElements() {
  CWnd* combo = GetDlgItem(kSelectedId);
  combo->SendMessage(CB_RESETCONTENT);
  bxCChartPropertiesSheet* sheet = GetSheet();
  for (const auto& [nameId, mask] : DataPageElementsFor(sheet != nullptr ? sheet->GetChartType() : chart_type::kColumn)) {
    CString name;
    name.LoadString(nameId);
    AddComboItem(combo, name, mask);
  }
  combo->SendMessage(CB_SETCURSEL, 0);
}

BOOL bxCChartDataPage::InitControls() {
  FillElements();
  if (!FillComboFromTable(kShowAsId, kShowAsTable, static_cast<int>(std::size(kShowAsTable)))) return FALSE;
  FillTexts(this, kLeadingZeroId, kLeadingZeros);
  FillTexts(this, kNegativeId, kNegatives);
  FillTexts(this, kCurrencyPlaceId, kCurrencyPlaces);
  FillTexts(this, kNegativeCurrencyId, kNegativeCurrencies);
  // The limits hold for typing: one character for each separator, seven for the currency symbol.
  // Text set by the program is not cut by EM_LIMITTEXT.
  SendDlgItemMessage(kDecimalSymbolId, EM_LIMITTEXT, 1);
  SendDlgItemMessage(kGroupingId, EM_LIMITTEXT, 1);
  SendDlgItemMessage(kCurrencySymbolId, EM_LIMITTEXT, 7);
  return TRUE;
}

BOOL bxCChartDataPage::OnSetActive() {
  // The chart type may differ from the last visit, so the elements are listed again before the
  // base class activates the page. Without a window there is no combo box to fill.
  if (GetSafeHwnd() != 0) FillElements();
  return bxCChartPage::OnSetActive();
}

// Drops the marks but keeps the values, which the controls still show.
void bxCChartDataPage::ClearFormatStates() {
  m_format.all = 0;
  for (WORD& state : m_format.states) state = 0;
}

// Works in two passes, first the chart-wide attributes and then the number format of the selected
// element. FALSE means that the shared record is missing or one of the queries failed.
BOOL bxCChartDataPage::ReadFromChart(qxObject* chart) {
  if (m_pShared == nullptr) return FALSE;
  qxChartAttrs& attrs = m_pShared->attrs;
  ClearChartAttrStates(attrs);
  m_format = qxChartNumberFormat{};
  // The mask picks the element whose format is read, so the element list has to be filled before
  // this runs.
  m_format.mask = static_cast<DWORD>(GetComboSelData(kSelectedId));
  // Marking a field before the call asks for it; afterwards the state tells whether its value can
  // be used.
  for (int field : {kTransposeField, kCumulativeField, kPercentField, kValuesField}) attrs.states[field] = qxStateValid;
  if (qxGetChartAttrs(chart, &attrs) != qxOK) return FALSE;
  SetCheckState(kCumulativeId, attrs.values[kCumulativeField], attrs.states[kCumulativeField]);
  SetCheckState(kPercentId, attrs.values[kPercentField], attrs.states[kPercentField]);
  SetCheckState(kTransposeId, attrs.values[kTransposeField], attrs.states[kTransposeField]);
  // -1 stands for an unknown number of values per series, which UpdateControls treats as no reason
  // to disable the cumulative box.
  m_nValues = attrs.states[kValuesField] == qxStateValid ? attrs.values[kValuesField] : -1;
  // The marks from the query must go, or a later write would take the fields just read for
  // changes.
  ClearChartAttrStates(attrs);
  m_format.all = 1;
  if (qxGetChartNumberFormat(chart, &m_format) != qxOK) return FALSE;
  SelectData(this, kShowAsId, m_format.kind);
  SelectData(this, kLeadingZeroId, m_format.value7);
  if (IsFieldEditable(kDecimalSymbolId)) SetDlgItemText(kDecimalSymbolId, m_format.decimalSymbol);
  if (IsFieldEditable(kGroupingId)) SetDlgItemText(kGroupingId, m_format.groupingSymbol);
  if (IsFieldEditable(kCurrencySymbolId)) SetDlgItemText(kCurrencySymbolId, m_format.currencySymbol);
  // Currency formats keep their decimals in value3, the others in decimals. OnDecimalsDone makes
  // the same split when it stores the number.
  if (IsFieldEditable(kDecimalsId))
    SetDlgItemInt(kDecimalsId, static_cast<UINT>(m_format.kind == kCurrencyShow ? m_format.value3 : m_format.decimals));
  SelectData(this, kNegativeId, m_format.value6);
  SelectData(this, kNegativeCurrencyId, m_format.value5);
  SelectData(this, kCurrencyPlaceId, m_format.value4);
  ClearFormatStates();
  return TRUE;
}

BOOL bxCChartDataPage::IsCurrency() { return static_cast<LONG>(GetComboSelData(kShowAsId)) == kCurrencyShow; }

// Shows either the currency controls or the plain negative format as usable, according to the
// list's choice. The percent box needs a stacked type.
void bxCChartDataPage::UpdateControls() {
  const BOOL currency = IsCurrency();
  EnableControlRun(kNegativeCurrencyId, -4, currency);
  EnableControlRun(kCurrencySymbolId, -2, currency);
  EnableControlRun(kNegativeId, -2, !currency);
  bxCChartPropertiesSheet* sheet = GetSheet();
  const int type = sheet != nullptr ? sheet->GetChartType() : chart_type::kColumn;
  GetDlgItem(kPercentId)->EnableWindow((type & chart_type::kStacked) != 0);
  // Running totals need at least two values: a count of 0 or 1 disables the box, an unknown count
  // (-1) does not.
  GetDlgItem(kCumulativeId)->EnableWindow(chart_type::LowByte(type) != chart_type::kPie &&
                                          (m_nValues < 0 || m_nValues >= 2));
}

// The base class goes first; if it fails, the number format is not written and its marks stay for
// another attempt.
BOOL bxCChartDataPage::ApplyToChart(qxObject* chart) {
  if (!bxCChartPage::ApplyToChart(chart)) return FALSE;
  if (qxSetChartNumberFormat(chart, &m_format) != qxOK) return FALSE;
  ClearFormatStates();
  return TRUE;
}

void bxCChartDataPage::OnSelected() { OnChanged(FALSE); }

void bxCChartDataPage::OnShowAs() {
  // Pending edits are written while the record still holds the old kind; the new kind is marked
  // only afterwards, because a successful write clears the marks.
  ApplyToChart(m_pShared->chart);
  m_format.kind = static_cast<LONG>(GetComboSelData(kShowAsId));
  m_format.states[kShowAs] = qxStateValid;
  OnChanged(FALSE);
}

// Serves four lists. The low word of WM_COMMAND's wParam is the control's id; without a current
// message the id is 0 and the default case leaves the format alone.
void bxCChartDataPage::OnListChoice() {
  const MSG* message = GetCurrentMessage();
  const UINT id = message != nullptr ? LOWORD(message->wParam) : 0;
  const LONG value = static_cast<LONG>(GetComboSelData(id));
  switch (id) {
    case kLeadingZeroId: m_format.value7 = value; m_format.states[kLeadingZero] = qxStateValid; break;
    case kNegativeId: m_format.value6 = value; m_format.states[kNegative] = qxStateValid; break;
    case kCurrencyPlaceId: m_format.value4 = value; m_format.states[kCurrencyPlace] = qxStateValid; break;
    case kNegativeCurrencyId: m_format.value5 = value; m_format.states[kNegativeCurrency] = qxStateValid; break;
    default: return;
  }
  OnChanged(TRUE);
}

void bxCChartDataPage::OnSymbolDone() {
  const MSG* message = GetCurrentMessage();
  const UINT id = message != nullptr ? LOWORD(message->wParam) : 0;
  CString text;
  GetDlgItemText(static_cast<int>(id), text);
  switch (id) {
    case kDecimalSymbolId: m_format.decimalSymbol = text; m_format.states[kDecimalSymbol] = qxStateValid; break;
    case kGroupingId: m_format.groupingSymbol = text; m_format.states[kGrouping] = qxStateValid; break;
    case kCurrencySymbolId: m_format.currencySymbol = text; m_format.states[kCurrencySymbol] = qxStateValid; break;
    default: return;
  }
  OnChanged(TRUE);
}

void bxCChartDataPage::OnDecimalsDone() {
  const bool currency = IsCurrency();
  LONG decimals = currency ? m_format.value3 : m_format.decimals;
  WORD state = 0;
  // Currency allows 0 to 8 decimals, other kinds 0 to 7. When the read fails, neither the value
  // nor its mark changes.
  if (!ReadNumberEdit(kDecimalsId, &decimals, &state, 0, currency ? 8 : 7)) return;
  if (currency) {
    m_format.value3 = decimals;
    m_format.states[kCurrencyDecimals] = state;
  } else {
    m_format.decimals = decimals;
    m_format.states[kGeneralDecimals] = state;
  }
  OnChanged(TRUE);
}

// A click on either box stores both of them, each with the state its control reports.
void bxCChartDataPage::OnCheck() {
  qxChartAttrs& attrs = m_pShared->attrs;
  for (auto [id, field] : {std::pair{kCumulativeId, kCumulativeField}, std::pair{kPercentId, kPercentField}}) {
    LONG value = 0;
    WORD state = 0;
    GetCheckState(id, &value, &state);
    attrs.values[field] = value;
    attrs.states[field] = state;
  }
  OnChanged(TRUE);
}

void bxCChartDataPage::OnTranspose() {
  LONG value = 0;
  WORD state = 0;
  GetCheckState(kTransposeId, &value, &state);
  m_pShared->attrs.values[kTransposeField] = value;
  m_pShared->attrs.states[kTransposeField] = state;
  OnChanged(FALSE);
}

void bxCChartDataPage::OnDatasheet() {
  qxObject* chart = m_pShared->chart;
  qxObject* page = nullptr;
  qxObject* presentation = nullptr;
  // The presentation is two levels above the chart: the first parent is the page, the second the
  // presentation. A failure at either step ends the command before the editor opens.
  if (chart == nullptr || qxGetParent(chart, &page) != qxOK || qxGetParent(page, &presentation) != qxOK) return;
  LONG changed = 0;
  qxEditDatasheet(presentation, chart, 0, GetSheet(), 1, &changed);
  OnChanged(FALSE);
}
