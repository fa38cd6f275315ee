/*
 * Two pending records carry the edits: m_text for type styling and m_axis for titles and label
 * placement, both aimed at the elements that were selected when ReadFromChart last ran. An edit
 * handler stores its value, marks that field's state and calls OnChanged; ApplyToChart hands both
 * records to the engine and clears the marks. A pie's inside-label flag is the exception, since it
 * lives in the chart record shared through m_pShared. The element and placement lists depend on
 * the chart type, so they are rebuilt when the page becomes active.
 */
#include "charts/labels_page.h"

#include <qnden50/text.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "controls/mixed_state.h"

namespace {

constexpr int kTitleLength = 48;
constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 128;
// Index into the states and values of the shared chart record, not into m_axis.
constexpr int kPieInsideField = 31;
// Notification code of the colour button, routed to OnColor by the message map.
constexpr UINT kLabelColorPicked = 407;
// Only suggestions: any whole size from kSmallestSize to kLargestSize can be typed as well.
constexpr const char* kSizes[] = {"6", "8", "9", "10", "11", "12", "14", "18", "24", "30", "36", "48", "60", "72"};
// The text record's fields by state slot.
enum TextField : int { kSize = 0, kBold = 1, kItalic = 2, kUnderline = 3, kFace = 4, kColor = 5 };
// The axis record's title and label fields by state slot.
enum AxisTextField : int { kTitleShown = 17, kTitle = 18, kLabelsShown = 19, kPerpendicular = 20 };
// String id and item data. Bit 0 of the data says the labels show, bit 1 picks the second
// placement, so 0 is hidden, 1 is shown and 3 is shown in the second placement. ReadFromChart and
// OnLabel both rely on this coding.
constexpr UINT kPieLabels[][2] = {{50222, 0}, {50216, 3}, {50217, 1}};
constexpr UINT kAxisLabels[][2] = {{50222, 0}, {50220, 1}, {50221, 3}};

// An empty mask fails, so with nothing chosen neither the title controls nor the label controls
// apply.
bool Within(DWORD mask, DWORD bits) { return mask != 0 && (mask & ~bits) == 0; }

}  // namespace

// Keeps the chosen bits and adds a companion bit for each of the low four; 0x8000 shares the
// companion of 0x2. For example 0x8001 becomes 0x8031: 0x1 adds 0x10 and 0x8000 adds 0x20.
DWORD LabelsAxisMask(DWORD elements) {
  DWORD mask = elements;
  if ((elements & 0x1) != 0) mask |= 0x10;
  if ((elements & (0x2 | 0x8000)) != 0) mask |= 0x20;
  if ((elements & 0x4) != 0) mask |= 0x40;
  if ((elements & 0x8) != 0) mask |= 0x80;
  return mask;
}

BEGIN_MESSAGE_MAP(bxCChartLabelsPage, bxCChartPage)
  ON_CONTROL(LBN_SELCHANGE, kApplyToId, OnApplyTo)
  ON_BN_CLICKED(kShowTextId, OnShowText)
  ON_CONTROL(CBN_SELCHANGE, kLabelId, OnLabel)
  ON_CONTROL(CBN_SELCHANGE, kFontId, OnFont)
  ON_CONTROL(CBN_SELCHANGE, kSizeId, OnSizeChoice)
  ON_CONTROL(CBN_KILLFOCUS, kSizeId, OnSizeDone)
  ON_BN_CLICKED(kBoldId, OnStyle)
  ON_BN_CLICKED(kItalicId, OnStyle)
  ON_BN_CLICKED(kUnderlineId, OnStyle)
  ON_CONTROL(kLabelColorPicked, kColorId, OnColor)
  ON_CONTROL(EN_KILLFOCUS, kTextId, OnTextDone)
END_MESSAGE_MAP()

bxCChartLabelsPage::bxCChartLabelsPage() : bxCChartPage(kTemplateId) {}

// Compares the low byte alone, so pie variants that differ in the high byte count too. Without a
// sheet the answer is false and the axis placements are used.
bool bxCChartLabelsPage::IsPie() {
  bxCChartPropertiesSheet* sheet = GetSheet();
  return sheet != nullptr && chart_type::LowByte(sheet->GetChartType()) == chart_type::kPie;
}

// Each item carries its element bit as item data, which ChosenMask later combines. Refilling drops
// the user's selection.
void bxCChartLabelsPage::FillElements() {
  CWnd* list = GetDlgItem(kApplyToId);
  list->SendMessage(LB_RESETCONTENT);
  bxCChartPropertiesSheet* sheet = GetSheet();
  for (const auto& [nameId, bit] : LabelsPageElementsFor(sheet != nullptr ? sheet->GetChartType() : chart_type::kColumn)) {
    CString name;
    name.LoadString(nameId);
    AddListBoxItem(list, name, bit);
  }
  // Start with the first element chosen, so the mask is not empty after a refill.
  list->SendMessage(LB_SETSEL, TRUE, 0);
}

void bxCChartLabelsPage::FillLabels() {
  GetDlgItem(kLabelId)->SendMessage(CB_RESETCONTENT);
  if (IsPie()) FillComboFromTable(kLabelId, kPieLabels, 3);
  else FillComboFromTable(kLabelId, kAxisLabels, 3);
}

BOOL bxCChartLabelsPage::InitControls() {
  if (!BindSwatchButtons(this, {{&m_color, kColorId}})) return FALSE;
  SendDlgItemMessage(kTextId, EM_LIMITTEXT, kTitleLength);
  SendDlgItemMessage(kSizeId, CB_LIMITTEXT, 3);
  CWnd* fonts = GetDlgItem(kFontId);
  // Fonts are numbered from 1; the first number the engine does not answer for ends the list.
  for (LONG font = 1; m_pShared != nullptr; ++font) {
    qxFontInfo info{};
    info.font = font;
    info.nameState = qxStateValid;
    if (qxGetFontInfo(m_pShared->presentation, &info) != qxOK) break;
    AddComboItem(fonts, info.name, static_cast<DWORD>(font));
  }
  fonts->SendMessage(CB_SETCURSEL, 0);
  for (const char* size : kSizes) GetDlgItem(kSizeId)->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
  FillElements();
  FillLabels();
  return TRUE;
}

// The chart type may have changed while another page was showing. The lists are refilled before
// the base class activates the page, so what follows sees the choices of the present type.
BOOL bxCChartLabelsPage::OnSetActive() {
  if (GetSafeHwnd() != 0) {
    FillElements();
    FillLabels();
  }
  return bxCChartPage::OnSetActive();
}

// LB_GETSEL returns a positive value only for a selected item; zero and LB_ERR are both passed
// over. No selection gives 0.
DWORD bxCChartLabelsPage::ChosenMask() {
  CWnd* list = GetDlgItem(kApplyToId);
  DWORD mask = 0;
  const int count = static_cast<int>(list->SendMessage(LB_GETCOUNT));
  for (int i = 0; i < count; ++i)
    if (list->SendMessage(LB_GETSEL, static_cast<WPARAM>(i)) > 0)
      mask |= static_cast<DWORD>(list->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(i)));
  return mask;
}

// Replaces both records, so edits not yet applied are lost; OnApplyTo therefore applies first. A
// state of 2 after the read means there is no single value to show, and the control is left blank.
BOOL bxCChartLabelsPage::ReadFromChart(qxObject* chart) {
  m_text = qxChartTextAttrs{};
  m_axis = qxChartAxisAttrs{};
  if (chart == nullptr || m_pShared == nullptr) return FALSE;
  const DWORD mask = ChosenMask();
  m_text.mask = mask;
  m_axis.mask = LabelsAxisMask(mask);
  m_text.all = 1;
  if (qxGetChartTextAttrs(chart, &m_text) != qxOK) return FALSE;
  CWnd* fonts = GetDlgItem(kFontId);
  fonts->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
  if (m_text.states[kFace] != 2)
    fonts->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCSTR>(m_text.face)));
  char size[16] = {};
  if (m_text.states[kSize] != 2) std::snprintf(size, sizeof size, "%d", static_cast<int>(m_text.size));
  SetDlgItemText(kSizeId, size);
  SetCheckState(kBoldId, m_text.bold, m_text.states[kBold]);
  SetCheckState(kItalicId, m_text.italic, m_text.states[kItalic]);
  SetCheckState(kUnderlineId, m_text.underline, m_text.states[kUnderline]);
  SetColorButtonValue(&m_color, qxStateValid, m_text.color);
  // The read marked fields that nobody has edited. With the marks cleared, only what a handler
  // marks from here on counts as a change.
  m_text.all = 0;
  for (WORD& state : m_text.states) state = 0;
  for (int field : {kTitleShown, kTitle, kLabelsShown, kPerpendicular}) m_axis.states[field] = qxStateValid;
  if (qxGetChartAxisAttrs(chart, &m_axis) != qxOK) return FALSE;
  CWnd* label = GetDlgItem(kLabelId);
  label->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
  // A placement is shown only when every chosen element is a label and both fields have one value;
  // otherwise the combo stays without a selection.
  if (Within(mask, kLabelBits) && m_axis.states[kLabelsShown] != 2 && m_axis.states[kPerpendicular] != 2) {
    LONG placement = 0;
    if (m_axis.labelsShown) {
      bool second = m_axis.labelsPerpendicular != 0;
      // For a pie the second placement comes from the chart record, so that one field is asked for
      // and its mark is cleared again after the read.
      if (IsPie()) {
        qxChartAttrs& attrs = m_pShared->attrs;
        ClearChartAttrStates(attrs);
        attrs.states[kPieInsideField] = qxStateValid;
        if (qxGetChartAttrs(chart, &attrs) != qxOK) return FALSE;
        second = attrs.values[kPieInsideField] != 0;
        ClearChartAttrStates(attrs);
      }
      placement = second ? 3 : 1;
    }
    // Look the placement up by item data, because the order differs by table: 3 is the second
    // entry for a pie but the third for an axis.
    const int count = static_cast<int>(label->SendMessage(CB_GETCOUNT));
    for (int i = 0; i < count; ++i)
      if (static_cast<LONG>(label->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i))) == placement)
        label->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i));
  }
  if (IsFieldEditable(kTextId))
    SetDlgItemText(kTextId, Within(mask, kTitleBits) && m_axis.states[kTitle] != 2 ? m_axis.title : CString());
  SetCheckState(kShowTextId, m_axis.titleShown, m_axis.states[kTitleShown]);
  m_axis.all = 0;
  for (WORD& state : m_axis.states) state = 0;
  return TRUE;
}

void bxCChartLabelsPage::UpdateControls() {
  const DWORD mask = ChosenMask();
  GetDlgItem(kShowTextId)->EnableWindow(Within(mask, kTitleBits));
  EnableControlRun(kLabelId, -2, Within(mask, kLabelBits));
  // Depends on the check box's enabled state, so this must come after the line that sets it.
  GetDlgItem(kTextId)->EnableWindow(GetDlgItem(kShowTextId)->IsWindowEnabled() &&
                                    IsDlgButtonChecked(kShowTextId) == BST_CHECKED);
}

// Each record's marks are cleared only once its own write has succeeded. If the axis write fails,
// the text marks are already gone but the axis marks remain.
BOOL bxCChartLabelsPage::ApplyToChart(qxObject* chart) {
  if (!bxCChartPage::ApplyToChart(chart)) return FALSE;
  if (qxSetChartTextAttrs(chart, &m_text) != qxOK) return FALSE;
  for (WORD& state : m_text.states) state = 0;
  if (qxSetChartAxisAttrs(chart, &m_axis) != qxOK) return FALSE;
  for (WORD& state : m_axis.states) state = 0;
  return TRUE;
}

// The order matters: the records still hold the mask of the previous choice, so pending edits go
// to those elements before the read takes up the new mask.
void bxCChartLabelsPage::OnApplyTo() {
  ApplyToChart(m_pShared->chart);
  ReadFromChart(m_pShared->chart);
  UpdateControls();
}

void bxCChartLabelsPage::OnShowText() {
  if ((ChosenMask() & kTitleBits) == 0) return;
  LONG value = 0;
  WORD state = 0;
  GetCheckState(kShowTextId, &value, &state);
  m_axis.titleShown = value;
  m_axis.states[kTitleShown] = state;
  // Lets the title box follow the check box at once.
  UpdateControls();
  OnChanged(TRUE);
}

void bxCChartLabelsPage::OnLabel() {
  CWnd* label = GetDlgItem(kLabelId);
  const int selected = static_cast<int>(label->SendMessage(CB_GETCURSEL));
  if (selected < 0) {
    OnChanged(FALSE);
    return;
  }
  const auto data = static_cast<LONG>(label->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(selected)));
  // Unpacks the item data: 3 gives shown and second placement, 1 gives shown and first, 0 clears
  // both. The second bit goes to the shared chart record for a pie and to m_axis otherwise.
  m_axis.labelsShown = data & 1;
  m_axis.states[kLabelsShown] = qxStateValid;
  if (IsPie()) {
    m_pShared->attrs.values[kPieInsideField] = (data >> 1) & 1;
    m_pShared->attrs.states[kPieInsideField] = qxStateValid;
  } else {
    m_axis.labelsPerpendicular = (data >> 1) & 1;
    m_axis.states[kPerpendicular] = qxStateValid;
  }
  OnChanged(TRUE);
}

void bxCChartLabelsPage::OnFont() {
  CWnd* fonts = GetDlgItem(kFontId);
  const int selected = static_cast<int>(fonts->SendMessage(CB_GETCURSEL));
  if (selected < 0) {
    OnChanged(FALSE);
    return;
  }
  const int length = static_cast<int>(fonts->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(selected)));
  // CB_GETLBTEXTLEN does not count the terminating null that CB_GETLBTEXT writes, hence the extra
  // character.
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  fonts->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
  m_text.face = text.c_str();
  m_text.states[kFace] = qxStateValid;
  OnChanged(TRUE);
}

void bxCChartLabelsPage::TakeSize(const CString& text) {
  char* end = nullptr;
  // The end pointer exposes trailing characters: "12" is taken, while "12a" stops at the "a" and
  // is refused. A number too large for a long is held at the type's limit and fails the range
  // test.
  const long size = std::strtol(text, &end, 10);
  // A size outside 6 to 128 is refused: the update shows the chart's again.
  if (text.IsEmpty() || *end != '\0' || size < kSmallestSize || size > kLargestSize) {
    OnChanged(FALSE);
    return;
  }
  m_text.size = size;
  m_text.states[kSize] = qxStateValid;
  OnChanged(TRUE);
}

void bxCChartLabelsPage::OnSizeChoice() {
  CWnd* sizes = GetDlgItem(kSizeId);
  const int selected = static_cast<int>(sizes->SendMessage(CB_GETCURSEL));
  if (selected < 0) return;
  // During CBN_SELCHANGE the edit field still has the old text, so the new size is read from the
  // list. The entries of kSizes have at most two digits and fit this buffer.
  char text[8] = {};
  sizes->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text));
  TakeSize(text);
}

void bxCChartLabelsPage::OnSizeDone() {
  CString text;
  GetDlgItemText(kSizeId, text);
  TakeSize(text);
}

void bxCChartLabelsPage::OnStyle() {
  const MSG* message = GetCurrentMessage();
  // Three buttons share this handler; the low word of WM_COMMAND's wParam tells which one was
  // clicked.
  const UINT id = message != nullptr ? LOWORD(message->wParam) : 0;
  const LONG checked = IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED ? 1 : 0;
  // A click leaves the mixed look.
  CheckDlgButton(static_cast<int>(id), checked ? BST_CHECKED : BST_UNCHECKED);
  switch (id) {
    case kBoldId: m_text.bold = checked; m_text.states[kBold] = qxStateValid; break;
    case kItalicId: m_text.italic = checked; m_text.states[kItalic] = qxStateValid; break;
    default: m_text.underline = checked; m_text.states[kUnderline] = qxStateValid; break;
  }
  OnChanged(TRUE);
}

void bxCChartLabelsPage::OnColor() {
  // PickedColor returns the colour and sets the field's state through the pointer.
  m_text.color = PickedColor(&m_color, &m_text.states[kColor]);
  OnChanged(TRUE);
}

// Runs when the box loses the focus, so a title is taken as a whole and not at each keystroke.
void bxCChartLabelsPage::OnTextDone() {
  CString text;
  GetDlgItemText(kTextId, text);
  m_axis.title = text;
  m_axis.states[kTitle] = qxStateValid;
  OnChanged(TRUE);
}
