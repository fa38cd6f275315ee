/*
 * Edits four pens, each with a colour, a size and a style, on one dialog page. The current pen's
 * index picks the record that the handlers read and write, while the controls show just that pen.
 * Window messages and commands are routed to handlers that update the record, note whether
 * anything really changed, and refresh the other controls. The style radio buttons go through data
 * exchange instead, so they must be saved before the current pen changes and loaded afterwards.
 * Leaving the page reports a noted change through an optional flag pointer.
 */
#include "controls/notation_pens.h"

#include "controls/dlg_item.h"
#include "controls/formatted_edit.h"

#include <platform/afx/data_exchange.h>
#include <qndul50/dragbox.h>

#include <iterator>

namespace {

constexpr DWORD kDefaultPenColors[bxCNotationPensPage::kPenCount] = {0x0000FF, 0x00FF00, 0xFF0000, 0x000000};
constexpr LONG kProportion = 3;
constexpr WORD kSizeBase = 100;
constexpr int kBoxMargin = 2;

// The numerator of a size over base 100.
int PixelsOf(const qxMeasure& size) {
  // The result starts as 0 over 100, so a conversion that writes nothing yields 0 pixels.
  qxMeasure out{kProportion, static_cast<LONG>(kSizeBase) << 16};
  qxConvertMeasure(&size, kProportion, kSizeBase, &out);
  return static_cast<SHORT>(out.value & 0xFFFF);
}

// Packs the base into the high word and the pixels into the low word: 5 gives 0x00640005, from
// which PixelsOf reads back 5.
qxMeasure SizeOf(int pixels) {
  return {kProportion, static_cast<LONG>((static_cast<DWORD>(kSizeBase) << 16) | (static_cast<DWORD>(pixels) & 0xFFFF))};
}

}  // namespace

// The index is the cell number in the 4 by 4 colour grid. OnColorChosen looks colours up here by
// cell, so the order must match what the grid was loaded with.
const DWORD bxCNotationPensPage::kWellColors[16] = {
    0xFFFFFF, 0xFFFF00, 0xFF00FF, 0xFF0000, 0x00FFFF, 0x00FF00, 0x0000FF, 0x808080,
    0xC0C0C0, 0x808000, 0x800080, 0x800000, 0x008080, 0x008000, 0x000080, 0x000000,
};

UINT bxCNotationPensPage::PixelSizeMessage() {
  static const UINT message = RegisterWindowMessageA("WM_NotifyPixelSizeChanged");
  return message;
}

bxCNotationPensPage::bxCNotationPensPage(CWnd* parent) : bxCTabPage(QND_IDD_NOTATION_PENS, parent) {
  for (int i = 0; i < kPenCount; ++i) m_pens[i] = {kDefaultPenColors[i], SizeOf(1), 0};
}

BOOL bxCNotationPensPage::OnInitDialog() {
  const BOOL result = bxCTabPage::OnInitDialog();
  bxCDlgItem<bxCColorWell> pens(this, QND_IDC_PEN_WELL, TRUE);
  if (bxCColorWell* well = pens.Get()) {
    well->ModifyStyle(0, BX_CWS_NODRAG);
    well->SetGridSize(4, 1);
    for (int i = 0; i < kPenCount; ++i) well->SetCellColor(i, m_pens[i].color);
    well->SetCurSel(m_nCurrentPen);
  }
  bxCDlgItem<bxCColorWell> colors(this, QND_IDC_PEN_COLORS, TRUE);
  if (bxCColorWell* well = colors.Get()) {
    well->SetGridSize(4, 4);
    well->SetColors(kWellColors, static_cast<int>(std::size(kWellColors)), 0);
  }
  bxCDlgItem<bxCFormattedEdit> size(this, QND_IDC_PEN_SIZE, TRUE);
  if (bxCFormattedEdit* edit = size.Get()) {
    edit->SetRange(1, kLargestSize);
    edit->SetStep(1);
  }
  bxCDlgItem<bxCDragBox> box(this, QND_IDC_PEN_SIZE_BOX, TRUE);
  if (bxCDragBox* drag = box.Get()) {
    drag->SetNotifyMessage(PixelSizeMessage());
    drag->SetMaxSize(kLargestSize);
    RECT rect{};
    drag->GetWindowRect(&rect);
    ScreenToClient(&rect);
    // The box is resized to hold the largest size plus a margin on both sides, keeping its top
    // edge and horizontal centre. With edges at 10 and 50 and a side of 36, the new left edge is
    // 30 - 18 = 12.
    const int side = kLargestSize + 2 * kBoxMargin;
    const int centre = (rect.left + rect.right) / 2;
    drag->MoveWindow(centre - side / 2, rect.top, side, side, TRUE);
  }
  ShowCurrentPen();
  // Set last, because filling the size field can raise EN_CHANGE, which OnCommand ignores until
  // this is TRUE. Otherwise a half-prepared field could overwrite the pen's size.
  m_bPenShown = TRUE;
  return result;
}

// Leaves the style radio buttons alone; a caller that switches pens must also call
// UpdateData(FALSE).
void bxCNotationPensPage::ShowCurrentPen() {
  const bxPenRecord& pen = m_pens[m_nCurrentPen];
  const int pixels = PixelsOf(pen.size);
  bxCDlgItem<bxCDragBox> box(this, QND_IDC_PEN_SIZE_BOX, TRUE);
  if (bxCDragBox* drag = box.Get()) {
    drag->SetColor(pen.color);
    drag->SetSize(pixels);
  }
  bxCDlgItem<bxCColorWell> colors(this, QND_IDC_PEN_COLORS, TRUE);
  if (bxCColorWell* well = colors.Get()) {
    // A colour outside the grid selects cell 0, but the pen keeps its own colour.
    const int cell = well->FindColor(pen.color);
    well->SetCurSel(cell >= 0 ? cell : 0);
  }
  bxCDlgItem<bxCFormattedEdit> size(this, QND_IDC_PEN_SIZE, TRUE);
  if (bxCFormattedEdit* edit = size.Get()) edit->SetValue(pixels);
}

void bxCNotationPensPage::DoDataExchange(CDataExchange* dx) {
  bxCTabPage::DoDataExchange(dx);
  LONG& style = m_pens[m_nCurrentPen].style;
  if (!dx->m_bSaveAndValidate) m_nStyle = style != 0 ? 1 : 0;
  DDX_Radio(dx, QND_IDC_PEN_NORMAL, m_nStyle);
  if (dx->m_bSaveAndValidate) {
    // Anything but the second button, including -1 for no choice, is stored as style 0.
    const LONG chosen = m_nStyle == 1 ? 1 : 0;
    if (chosen != style) m_bChanged = TRUE;
    style = chosen;
  }
}

BOOL bxCNotationPensPage::OnKillActive() {
  if (!UpdateData(TRUE)) return FALSE;
  if (m_bChanged && m_pShowPens) *m_pShowPens = TRUE;
  // Cleared once reported, so a later visit without edits does not raise the flag again.
  m_bChanged = FALSE;
  return bxCTabPage::OnKillActive();
}

BOOL bxCNotationPensPage::OnSetActive() {
  const BOOL result = bxCTabPage::OnSetActive();
  UpdateData(FALSE);
  return result;
}

void bxCNotationPensPage::OnPenChosen() {
  // Stores the radio choice under the old pen; after the index moves it would land in the new
  // pen's record.
  UpdateData(TRUE);
  bxCDlgItem<bxCColorWell> pens(this, QND_IDC_PEN_WELL, TRUE);
  if (bxCColorWell* well = pens.Get()) {
    const int cell = well->GetCurSel();
    if (cell >= 0 && cell < kPenCount) m_nCurrentPen = cell;
  }
  ShowCurrentPen();
  UpdateData(FALSE);
}

void bxCNotationPensPage::OnColorChosen() {
  UpdateData(TRUE);
  bxCDlgItem<bxCColorWell> colors(this, QND_IDC_PEN_COLORS, TRUE);
  bxCColorWell* well = colors.Get();
  const int cell = well ? well->GetCurSel() : -1;
  if (cell < 0 || cell >= static_cast<int>(std::size(kWellColors))) return;
  const DWORD color = kWellColors[cell];
  bxPenRecord& pen = m_pens[m_nCurrentPen];
  if (color != pen.color) m_bChanged = TRUE;
  pen.color = color;
  bxCDlgItem<bxCColorWell> pens(this, QND_IDC_PEN_WELL, TRUE);
  if (bxCColorWell* penWell = pens.Get()) penWell->SetCellColor(m_nCurrentPen, color);
  ShowCurrentPen();
}

// Does not limit the value itself. Sizes are compared in pixels, so a size held in another unit
// that converts to the same count is not a change, though it is rewritten over base 100.
void bxCNotationPensPage::SetPenSize(int pixels) {
  bxPenRecord& pen = m_pens[m_nCurrentPen];
  if (PixelsOf(pen.size) != pixels) m_bChanged = TRUE;
  pen.size = SizeOf(pixels);
}

void bxCNotationPensPage::OnSizeTyped() {
  bxCDlgItem<bxCFormattedEdit> size(this, QND_IDC_PEN_SIZE, TRUE);
  bxCFormattedEdit* edit = size.Get();
  if (!edit) return;
  const double typed = edit->GetValue();
  // Limits to 1..kLargestSize and drops fractions: 2.7 becomes 2, which differs from what was
  // typed and is written back to the field; 0 becomes 1.
  const int pixels = typed < 1 ? 1 : typed > kLargestSize ? kLargestSize : static_cast<int>(typed);
  if (pixels != typed) edit->SetValue(pixels);
  // Must be worked out before SetPenSize, which makes both sides equal. Stopping on no difference
  // also keeps a field refresh from ShowCurrentPen from setting the drag box again.
  const bool differs = PixelsOf(m_pens[m_nCurrentPen].size) != pixels;
  SetPenSize(pixels);
  if (!differs) return;
  bxCDlgItem<bxCDragBox> box(this, QND_IDC_PEN_SIZE_BOX, TRUE);
  if (bxCDragBox* drag = box.Get()) drag->SetSize(pixels);
}

void bxCNotationPensPage::OnSizeDragged() {
  bxCDlgItem<bxCDragBox> box(this, QND_IDC_PEN_SIZE_BOX, TRUE);
  if (bxCDragBox* drag = box.Get()) SetPenSize(drag->GetSize());
  ShowCurrentPen();
}

LRESULT bxCNotationPensPage::OnColorDrop(WPARAM kind, const bxColorDropQuery* query) {
  if (kind != BX_CWD_QUERY || !query) return 0;
  const HWND colors = ::GetDlgItem(m_hWnd, QND_IDC_PEN_COLORS);
  const HWND pens = ::GetDlgItem(m_hWnd, QND_IDC_PEN_WELL);
  // Accepts only drags from the colour grid to the pen well, with a real cell at both ends.
  if (!colors || query->source != colors || query->target != pens || query->sourceIndex < 0 || query->targetIndex < 0)
    return 0;
  // A query that is not yet a drop is accepted without changing anything. On a drop the pen goes
  // first, since OnPenChosen moves the grid selection to that pen's own colour. With the default
  // colours, dropping cell 3 on pen 1 first selects cell 5, then cell 3 again, and pen 1 becomes
  // 0xFF0000.
  if (query->kind == BX_CWD_DROP) {
    ::SendMessageA(pens, BX_CWM_SETCURSEL, static_cast<WPARAM>(query->targetIndex), 0);
    OnPenChosen();
    ::SendMessageA(colors, BX_CWM_SETCURSEL, static_cast<WPARAM>(query->sourceIndex), 0);
    OnColorChosen();
  }
  return 1;
}

BOOL bxCNotationPensPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == QND_IDC_PEN_WELL && code == BX_CWN_SELCHANGE) {
    OnPenChosen();
    return TRUE;
  }
  // A colour is applied on a double click; other notifications from the grid go to the base class.
  if (id == QND_IDC_PEN_COLORS && code == BX_CWN_DBLCLK) {
    OnColorChosen();
    return TRUE;
  }
  if (id == QND_IDC_PEN_SIZE && code == EN_CHANGE) {
    if (m_bPenShown) OnSizeTyped();
    return TRUE;
  }
  return bxCTabPage::OnCommand(wParam, lParam);
}

LRESULT bxCNotationPensPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == PixelSizeMessage()) {
    OnSizeDragged();
    return 0;
  }
  // An id of 0 is excluded because it would match WM_NULL and treat its parameters as a drop
  // query.
  if (message == bxCColorWell::DropMessage() && message != 0)
    return OnColorDrop(wParam, reinterpret_cast<const bxColorDropQuery*>(lParam));
  return bxCTabPage::WindowProc(message, wParam, lParam);
}
