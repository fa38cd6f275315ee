/*
 * Provides the common base of the chart property pages: it carries values between dialog controls
 * and the chart attributes shared through m_pShared. Initialisation runs InitControls,
 * ReadFromChart and UpdateControls in that order, and ApplyToChart later sends the marked
 * attributes to the chart. Each value is paired with a state that says whether it counts. Page
 * changes, activation and clicks are passed to the property sheet, and do nothing under any other
 * parent. The series box keeps one swatch record per list item, matched by index.
 */
#include "charts/chart_page.h"

#include <platform/afx/dc.h>
#include <qndul50/imagecombo.h>
#include <qnden50/drawing.h>

#include <cstdio>
#include <new>

#include "charts/chart_sheet.h"
#include "controls/dlg_item.h"
#include "controls/formatted_edit.h"
#include "controls/mixed_state.h"
#include "controls/unit_edit.h"
#include "controls/units.h"
#include "objdlg/color_button.h"
#include "objdlg/style_attrs.h"

namespace {

// The series' own element of the chart's element styles.
constexpr DWORD kSeriesElement = 0x2000000;
constexpr int kSeriesItemHeight = 25;
constexpr LONG kRectangleShape = 1;
constexpr UINT kStateSelectedOrFocused = ODS_SELECTED | ODS_FOCUS;
// The chart sliders that act like buttons once released.
constexpr UINT kChartSliders[] = {28140, 28141, 28142, 28143, 28147, 28170, 28171, 28172, 28175};

void FillWithSysColor(const RECT& rect, CDC* dc, int index) {
  // Without a device context nothing is drawn.
  if (dc != nullptr) dc->FillSolidRect(&rect, GetSysColor(index));
}

}  // namespace

void ClearChartAttrStates(qxChartAttrs& attrs) {
  // The values stay; only their marks go, so the next request starts with nothing selected.
  attrs.all = 0;
  for (WORD& state : attrs.states) state = 0;
}

// ---- series box ----

bxCSeriesComboBox::~bxCSeriesComboBox() = default;

std::unique_ptr<SeriesSwatch> bxCSeriesComboBox::NewRecord(const SeriesSwatch& swatch) {
  // The record is a copy, so the caller's swatch may be a local, as in FillSeriesCombo.
  return std::make_unique<SeriesSwatch>(swatch);
}

int bxCSeriesComboBox::AddSeriesItem(const SeriesSwatch& swatch) {
  std::unique_ptr<SeriesSwatch> record;
  try {
    record = NewRecord(swatch);
    // Room is made before the item is added, so the insert below cannot run out of memory and
    // leave an item without its record.
    m_records.reserve(m_records.size() + 1);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  if (record == nullptr) return -1;
  const int index = AddString(reinterpret_cast<LPCSTR>(record.get()));
  if (index < 0) return -1;
  SetItemData(index, reinterpret_cast<DWORD_PTR>(record.get()));
  // The record goes in at the index the box reported, which need not be the end, so record i
  // always describes item i. The item's data points to the heap object, which stays put when the
  // vector moves its pointers.
  m_records.insert(m_records.begin() + index, std::move(record));
  return index;
}

void bxCSeriesComboBox::DeleteSeriesItem(int index) {
  if (index < 0 || index >= static_cast<int>(m_records.size())) return;
  // The item goes before its record, so it never points to freed memory. Later items and records
  // both move down by one.
  DeleteString(index);
  m_records.erase(m_records.begin() + index);
}

void bxCSeriesComboBox::ClearSeriesItems() {
  while (!m_records.empty()) DeleteSeriesItem(0);
  // Also removes items that have no record. The window may already be gone, hence the test.
  if (GetSafeHwnd() != 0) ResetContent();
}

void bxCSeriesComboBox::SetShowSwatches(BOOL show) {
  m_bShowSwatches = show;
  if (GetSafeHwnd() != 0) Invalidate();
}

const SeriesSwatch* bxCSeriesComboBox::GetSwatch(int index) const {
  return index >= 0 && index < static_cast<int>(m_records.size()) ? m_records[index].get() : nullptr;
}

int bxCSeriesComboBox::GetSeriesCount() const { return static_cast<int>(m_records.size()); }

void bxCSeriesComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC* dc = CDC::FromHandle(item->hDC);
  const BOOL enabled = IsWindowEnabled();
  RECT rect = item->rcItem;
  if (!enabled) FillRectSysColor(rect, dc);
  else if ((item->itemState & kStateSelectedOrFocused) != 0) FillRectHighlight(rect, dc);
  else FillRectWindow(rect, dc);
  // An item number of -1 means an empty box, which gets its background and focus frame only.
  if (item->itemID == static_cast<UINT>(-1)) {
    dc->DrawFocusRect(&rect);
    return;
  }
  const SeriesSwatch* swatch = GetSwatch(static_cast<int>(item->itemID));
  RECT inner = rect;
  InflateRect(&inner, -4, -4);
  // A disabled box shows bare grey numbers without swatches.
  if (m_bShowSwatches && enabled && swatch != nullptr) {
    qxPrinterDC target{nullptr, item->hDC};
    const qxShapePreviewTarget where{&target, inner, nullptr};
    qxShapePreviewStyle style{};
    if (swatch->fillShown) {
      style.fill.kind = 1;
      style.fill.colors[0] = swatch->fillColor;
    }
    if (swatch->outlineShown) {
      style.line.kind = 1;
      style.line.colors[0] = swatch->outlineColor;
    }
    style.noShadow = 1;
    qxDrawShapePreview(kRectangleShape, &where, &style);
  }
  // The number is inverted when it would vanish into a fill of the same colour: black text on a
  // black fill becomes ~0 & 0xFFFFFF, which is white. The mask keeps the top byte out of the
  // comparison and the result.
  COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  if (!enabled || swatch == nullptr) text = GetSysColor(COLOR_GRAYTEXT);
  else if (m_bShowSwatches && swatch->fillShown && (swatch->fillColor & 0xFFFFFF) == (text & 0xFFFFFF))
    text = ~text & 0xFFFFFF;
  char number[16];
  // Items count from 0, the shown series numbers from 1.
  std::snprintf(number, sizeof number, "%d", static_cast<int>(item->itemID) + 1);
  dc->SetBkMode(TRANSPARENT);
  const COLORREF old = dc->SetTextColor(text);
  dc->DrawText(number, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc->SetTextColor(old);
  if ((item->itemState & ODS_FOCUS) != 0) dc->DrawFocusRect(&rect);
}

void bxCSeriesComboBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
  // Without a window both sizes come out as 0; FillSeriesCombo sets the item heights explicitly.
  RECT client{};
  if (GetSafeHwnd() != 0) GetClientRect(&client);
  item->itemWidth = static_cast<UINT>(client.right - client.left);
  item->itemHeight = static_cast<UINT>(client.bottom - client.top);
}

LRESULT bxCSeriesComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The records go while the window still exists, since DeleteSeriesItem also removes the list
  // items.
  if (message == WM_DESTROY) {
    while (!m_records.empty()) DeleteSeriesItem(0);
  }
  return CComboBox::WindowProc(message, wParam, lParam);
}

// ---- page base ----

IMPLEMENT_DYNAMIC(bxCChartPage, bxCTabPage)

BEGIN_MESSAGE_MAP(bxCChartPage, bxCTabPage)
  ON_BN_CLICKED(kShowPreviewId, OnShowPreview)
  ON_WM_HSCROLL()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDBLCLK()
END_MESSAGE_MAP()

bxCChartPage::bxCChartPage(UINT templateId) : bxCTabPage(templateId, nullptr) {}

bxCChartPage::~bxCChartPage() = default;

BOOL bxCChartPage::ApplyToChart(qxObject* chart) {
  if (chart == nullptr || m_pShared == nullptr) return FALSE;
  // When the chart refuses the attributes, their marks stay set. After a success they are cleared,
  // so the same changes are not sent twice.
  if (qxSetChartAttrs(chart, &m_pShared->attrs) != qxOK) return FALSE;
  ClearChartAttrStates(m_pShared->attrs);
  return TRUE;
}

// An override must cope with a null chart, which OnInitDialog passes when there is no shared data.
BOOL bxCChartPage::ReadFromChart(qxObject*) { return TRUE; }
void bxCChartPage::UpdateControls() {}
BOOL bxCChartPage::InitControls() { return TRUE; }

void bxCChartPage::OnChanged(BOOL delayed) {
  if (bxCChartPropertiesSheet* sheet = GetSheet()) sheet->RequestPreviewUpdate(delayed);
}

BOOL bxCChartPage::OnInitDialog() {
  WaitCursorGuard wait;
  // The controls must be set up before the chart is read into the page and shown. If that fails,
  // the chart is not read at all.
  if (!InitControls()) return FALSE;
  bxCDialog::OnInitDialog();
  ReadFromChart(m_pShared != nullptr ? m_pShared->chart : nullptr);
  UpdateControls();
  return TRUE;
}

BOOL bxCChartPage::OnSetActive() {
  bxCTabPage::OnSetActive();
  if (bxCChartPropertiesSheet* sheet = GetSheet()) sheet->OnPageActivated(this);
  return TRUE;
}

BOOL bxCChartPage::OnKillActive() {
  // The focus leaves an edit in progress, which ends it.
  SetFocus();
  // The focus has moved by now, so the handlers that end an edit have run before the sheet hears
  // that the page is left.
  bxCTabPage::OnKillActive();
  if (bxCChartPropertiesSheet* sheet = GetSheet()) sheet->OnPageLeft(this);
  return TRUE;
}

// Null when the parent is missing or is another kind of window; callers must test for it.
bxCChartPropertiesSheet* bxCChartPage::GetSheet() { return dynamic_cast<bxCChartPropertiesSheet*>(GetParentWnd(this)); }

CWnd* bxCChartPage::GetParentWnd(CWnd* window) {
  if (window == nullptr || window->GetSafeHwnd() == 0) return nullptr;
  const HWND parent = ::GetParent(window->GetSafeHwnd());
  return parent != 0 ? CWnd::FromHandle(parent) : nullptr;
}

void bxCChartPage::GetCheckState(UINT id, LONG* value, WORD* state) {
  const UINT checked = IsDlgButtonChecked(static_cast<int>(id));
  // A mixed check box gives state 0, so its value does not count as set.
  if (checked == BST_INDETERMINATE) {
    *value = 0;
    *state = 0;
    return;
  }
  *value = checked == BST_CHECKED ? 1 : 0;
  *state = qxStateValid;
}

void bxCChartPage::SetCheckState(UINT id, LONG value, WORD state) {
  UINT check = BST_UNCHECKED;
  // The value matters only in the valid state. State 2 shows the box as mixed, and any other state
  // shows it unchecked.
  if (state == qxStateValid) check = value != 0 ? BST_CHECKED : BST_UNCHECKED;
  else if (state == 2) check = BST_INDETERMINATE;
  CheckDlgButton(static_cast<int>(id), check);
}

int bxCChartPage::GetComboItemValue(bxCImageComboBox* combo) {
  // The result -1 stands both for no box and for no selection.
  if (combo == nullptr) return -1;
  const int selected = combo->GetCurSel();
  return selected < 0 ? -1 : static_cast<int>(combo->GetItemValue(selected));
}

int bxCChartPage::SelectComboItemValue(bxCImageComboBox* combo, LONG value) {
  if (combo == nullptr) return -1;
  for (int i = 0; i < combo->GetCount(); ++i) {
    if (combo->GetItemValue(i) == value) {
      combo->SetCurSel(i);
      return i;
    }
  }
  // Without a match the present selection stays.
  return -1;
}

BOOL bxCChartPage::FillComboFromTable(UINT id, const UINT (*table)[2], int count) {
  CWnd* combo = GetDlgItem(static_cast<int>(id));
  if (combo == nullptr) return FALSE;
  // Each row holds a string id and the value stored with the item. A failure stops at that row and
  // leaves the items added so far.
  for (int i = 0; i < count; ++i) {
    CString text;
    if (!text.LoadString(table[i][0])) return FALSE;
    if (AddComboItem(combo, text, table[i][1]) < 0) return FALSE;
  }
  combo->SendMessage(CB_SETCURSEL, 0);
  return TRUE;
}

BOOL bxCChartPage::ReadNumberEdit(UINT id, double* value, WORD* state, double lo, double hi) {
  bxCDlgItem<bxCFormattedEdit> edit(this, id, TRUE);
  if (edit.Get() == nullptr) return FALSE;
  CString text;
  edit.Get()->GetWindowText(text);
  double typed = 0;
  double low = 0;
  double high = 0;
  // Two ranges apply. Input that does not parse or lies outside the edit's own range leaves the
  // value unchanged; input inside it but outside lo to hi is moved to the nearer bound. With an
  // edit range of 0 to 100 and limits 1 to 50, typing 80 gives 50 and typing 200 restores the old
  // value. Both return FALSE without touching the state.
  edit.Get()->GetRange(low, high);
  if (edit.Get()->ParseText(typed, text) && typed >= low && typed <= high) {
    *value = typed;
    if (typed >= lo && typed <= hi) {
      *state = qxStateValid;
      return TRUE;
    }
    *value = typed < lo ? lo : hi;
  }
  // Shows the value that now holds and returns the focus to the field, so the user sees what
  // became of the input.
  edit.Get()->SetValue(*value);
  MessageBeep(MB_OK);
  edit.Get()->SetFocus();
  return FALSE;
}

BOOL bxCChartPage::ReadNumberEdit(UINT id, LONG* value, WORD* state, double lo, double hi) {
  // The number passes through a double and is cut toward zero, so 2.7 becomes 2. A value moved to
  // a bound is handed back even when the result is FALSE.
  double number = *value;
  const BOOL read = ReadNumberEdit(id, &number, state, lo, hi);
  *value = static_cast<LONG>(number);
  return read;
}

bxCUnitEdit* bxCChartPage::UnitEdit(UINT id) {
  CWnd* control = GetDlgItem(static_cast<int>(id));
  // Only a control with its own permanent window object can be a unit edit; a plain edit gives
  // null.
  return control != nullptr ? dynamic_cast<bxCUnitEdit*>(CWnd::FromHandlePermanent(control->GetSafeHwnd())) : nullptr;
}

void bxCChartPage::SetMeasureText(UINT id, const qxMeasure& measure) {
  bxCUnitEdit* edit = UnitEdit(id);
  if (edit == nullptr) {
    // A control that is no unit edit is emptied here, whereas ShowMeasure leaves it alone.
    SetDlgItemText(static_cast<int>(id), "");
    return;
  }
  CString text;
  // The text is formatted in points first; if that fails, the edit formats the measure itself.
  if (FormatMeasurement(bxUnitPoints, &measure, text, 0)) edit->SetWindowText(text);
  else edit->SetText(measure);
}

void bxCChartPage::ShowMeasure(UINT id, const qxMeasure& measure) {
  if (bxCUnitEdit* edit = UnitEdit(id)) edit->SetText(measure);
}

BOOL bxCChartPage::ReadMeasureEdit(UINT id, qxMeasure* measure) {
  bxCUnitEdit* edit = UnitEdit(id);
  // On failure the caller's measure keeps its value.
  if (edit == nullptr || !edit->Validate(FALSE)) return FALSE;
  *measure = edit->GetValue();
  return TRUE;
}

BOOL bxCChartPage::IsFieldEditable(UINT id) {
  // The field with the focus answers FALSE, so a caller can leave text being typed alone;
  // m_bLoading lifts this. A missing control answers TRUE.
  if (m_bLoading) return TRUE;
  CWnd* control = GetDlgItem(static_cast<int>(id));
  return control == nullptr || ::GetFocus() != control->GetSafeHwnd();
}

BOOL bxCChartPage::FillSeriesCombo() {
  if (m_pShared == nullptr) return FALSE;
  CWnd* control = GetDlgItem(static_cast<int>(kSeriesComboId));
  if (control == nullptr) return FALSE;
  // The control is subclassed once; later calls refill the same box.
  if (m_pSeries == nullptr) {
    m_pSeries = std::make_unique<bxCSeriesComboBox>();
    if (!m_pSeries->SubclassDlgItem(kSeriesComboId, this)) return FALSE;
  }
  // Read before the items are cleared, which loses the selection.
  const int selected = m_pSeries->GetCurSel();
  m_pSeries->ClearSeriesItems();
  // Index -1 sets the height of the closed box's field, index 0 that of the list items.
  m_pSeries->SetItemHeight(-1, kSeriesItemHeight);
  m_pSeries->SetItemHeight(0, kSeriesItemHeight);
  qxChartAttrs& attrs = m_pShared->attrs;
  ClearChartAttrStates(attrs);
  // Slot 1 returns the number of series. The shared attributes serve as the request, and the mark
  // is cleared after the loop so that ApplyToChart does not send the count back.
  attrs.states[1] = qxStateValid;
  if (qxGetChartAttrs(m_pShared->chart, &attrs) != qxOK) return FALSE;
  const LONG count = attrs.values[1];
  for (LONG i = 0; i < count; ++i) {
    bxCStyleAttrs style;
    // Only the four style values a swatch needs are marked for reading.
    style.fillKindState = qxStateValid;
    style.fillColor1State = qxStateValid;
    style.lineKindState = qxStateValid;
    style.lineColor1State = qxStateValid;
    if (qxGetChartElementStyle(m_pShared->chart, kSeriesElement, i, &style) != qxOK) continue;
    SeriesSwatch swatch;
    swatch.fillShown = style.fillKind != qxFillNone;
    swatch.outlineShown = style.lineKind != 0;
    swatch.outlineColor = style.lineColor1;
    swatch.fillColor = style.fillColor1;
    m_pSeries->AddSeriesItem(swatch);
  }
  ClearChartAttrStates(attrs);
  const int count2 = m_pSeries->GetCount();
  // The former selection is kept if it still exists: with item 5 selected before and 3 series now,
  // the first is chosen.
  m_pSeries->SetCurSel(selected >= 0 && selected < count2 ? selected : 0);
  return count2 > 0;
}

void bxCChartPage::OnShowPreview() {
  if (bxCChartPropertiesSheet* sheet = GetSheet()) sheet->OnShowPreview();
}

void bxCChartPage::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  // A track bar is no scroll bar: the framework hands it over as none, so
  // the control comes from the message itself.
  const MSG* message = GetCurrentMessage();
  HWND control = bar != nullptr ? bar->GetSafeHwnd() : 0;
  if (control == 0 && message != nullptr) control = static_cast<HWND>(message->lParam);
  const UINT id = control != 0 ? static_cast<UINT>(::GetDlgCtrlID(control)) : 0;
  bool slider = false;
  for (UINT chartSlider : kChartSliders) slider = slider || chartSlider == id;
  if (!slider) {
    bxCTabPage::OnHScroll(code, position, bar);
    return;
  }
  // Dragging the thumb changes nothing until it is released.
  if (code == TB_THUMBTRACK) return;
  // The slider's move arrives as a command with code 0, the same as a button click, so a page can
  // handle it with ON_BN_CLICKED.
  SendNotifyMessage(GetSafeHwnd(), WM_COMMAND, MAKELONG(id, 0), static_cast<LPARAM>(control));
}

void bxCChartPage::ForwardClick(POINT point) {
  bxCChartPropertiesSheet* sheet = GetSheet();
  if (sheet == nullptr) return;
  ::MapWindowPoints(GetSafeHwnd(), sheet->GetSafeHwnd(), &point, 1);
  // The point was converted above from the page's client coordinates to the sheet's, which this
  // call works with.
  sheet->OnClickAt(point);
}

void bxCChartPage::OnLButtonDown(UINT, POINT point) { ForwardClick(point); }
void bxCChartPage::OnRButtonDown(UINT, POINT point) { ForwardClick(point); }
void bxCChartPage::OnLButtonDblClk(UINT, POINT point) { ForwardClick(point); }
void bxCChartPage::OnRButtonDblClk(UINT, POINT point) { ForwardClick(point); }

// ---- shared window helpers ----

void GetControlRect(RECT& rect, CWnd* parent, UINT id, DWORD* style) {
  // Cleared first, so a missing control yields an empty rectangle and style 0.
  rect = RECT{};
  if (style != nullptr) *style = 0;
  CWnd* control = parent != nullptr ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
  if (control == nullptr) return;
  WINDOWPLACEMENT placement{};
  // Windows requires the length to be filled in before the call.
  placement.length = sizeof placement;
  if (!::GetWindowPlacement(control->GetSafeHwnd(), &placement)) return;
  // For a child window this is in the parent's client coordinates, so no conversion follows.
  rect = placement.rcNormalPosition;
  if (style != nullptr) *style = static_cast<DWORD>(::GetWindowLongA(control->GetSafeHwnd(), GWL_STYLE));
}

void FillRectHighlight(const RECT& rect, CDC* dc) { FillWithSysColor(rect, dc, COLOR_HIGHLIGHT); }
void FillRectWindow(const RECT& rect, CDC* dc) { FillWithSysColor(rect, dc, COLOR_WINDOW); }
// The button face colour, which the series box uses as its background when disabled.
void FillRectSysColor(const RECT& rect, CDC* dc) { FillWithSysColor(rect, dc, COLOR_BTNFACE); }

DWORD PickedColor(bxCColorButton* button, WORD* state) {
  // Black is the result if the call below writes no colour; the state tells whether it counts.
  DWORD color = 0;
  GetColorButtonValue(button, state, &color);
  return color;
}

BOOL BindSwatchButtons(CWnd* page, std::initializer_list<std::pair<bxCColorButton*, UINT>> buttons) {
  for (const auto& [button, id] : buttons) {
    // Stops at the first button that cannot be bound; those before it stay bound.
    if (!button->SubclassDlgItem(id, page)) return FALSE;
    button->SetDrawCallback(&DrawColorButtonSwatch);
  }
  return TRUE;
}
