/*
 * Lets the user edit the bullet fields of a qxTextFormat in place through m_pFormat. WriteControls
 * carries the format into the controls, and each control's handler writes its own field back,
 * marks it as holding a value and calls OnFormatChanged. A field's state says whether its value
 * counts, so a mixed selection shows as blank controls. OnInitDialog must build the grid and read
 * the font table before FillFontList, which ends by calling WriteControls.
 */
#include "textfmt/bullet_dlg.h"

#include <platform/gdi.h>

#include "app/qndapp.h"
#include "controls/mixed_state.h"
#include "textfmt/textfmt_ids.h"

namespace {

constexpr UINT kUseBullet = 1652;
constexpr UINT kBulletFontList = 1440;
constexpr UINT kBulletSize = 1459;
constexpr UINT kBulletColor = 1439;
constexpr UINT kCharGrid = 1972;
// The grid holds one cell for each code from 32 to 255, 224 in all, and a cell's index is its code
// minus 32. Insertion, drawing and selection all rely on this.
constexpr int kFirstCode = 32;
constexpr int kLastCode = 255;

}  // namespace

bxCBulletCharList::bxCBulletCharList() {
  m_nColumns = 12;
  m_nVisibleRows = 6;
  m_bCaptions = FALSE;
  m_bCachePictures = FALSE;
}

// The old font is deleted first, because a CFont must not hold a handle when a new one is created.
// The height leaves 2 pixels of the cell free, or is 14 while the cell height is not yet known. It
// may be called before the window exists, hence the check before Invalidate.
void bxCBulletCharList::SetFace(LPCSTR face) {
  m_gridFont.DeleteObject();
  const int height = GetCellHeight() > 2 ? GetCellHeight() - 2 : 14;
  if (!m_gridFont.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face))
    m_gridFont.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  if (m_hWnd != 0) Invalidate();
}

BOOL bxCBulletCharList::DrawItem(CDC* dc, int index, const RECT& cell, const RECT&, const RECT&) {
  const HDC hdc = dc->GetSafeHdc();
  const BOOL selected = GetSel(index);
  const BOOL enabled = IsWindowEnabled();
  const int back = selected ? COLOR_HIGHLIGHT : enabled ? COLOR_WINDOW : COLOR_BTNFACE;
  ::FillRect(hdc, &cell, ::GetSysColorBrush(back));
  const COLORREF ink = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : enabled ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW);
  const HGDIOBJ oldFont = m_gridFont.GetSafeHandle() != 0 ? ::SelectObject(hdc, m_gridFont.GetSafeHandle()) : 0;
  const int mode = ::SetBkMode(hdc, TRANSPARENT);
  const COLORREF oldInk = ::SetTextColor(hdc, ink);
  // Index 33 gives code 65, "A".
  const char code = static_cast<char>(kFirstCode + index);
  // DrawTextA takes a rectangle it may change, so it gets a copy. DT_NOPREFIX matters for index 6,
  // the ampersand, which would otherwise be taken as an underline mark and not drawn.
  RECT box = cell;
  ::DrawTextA(hdc, &code, 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  ::SetTextColor(hdc, oldInk);
  ::SetBkMode(hdc, mode);
  if (oldFont != 0) ::SelectObject(hdc, oldFont);
  if (!selected) {
    // The grid lines along the cell's right and bottom edges.
    const HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWTEXT));
    // The old pen is kept because a pen must be selected out of the context before it is deleted.
    // LineTo leaves out its end point, so the bottom line runs to left - 1 to cover the cell's
    // first pixel.
    const HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    ::MoveToEx(hdc, cell.right - 1, cell.top, nullptr);
    ::LineTo(hdc, cell.right - 1, cell.bottom - 1);
    ::LineTo(hdc, cell.left - 1, cell.bottom - 1);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
  }
  return FALSE;
}

BEGIN_MESSAGE_MAP(bxCBulletPanel, bxCTabPage)
  ON_BN_CLICKED(kUseBullet, OnBulletClicked)
  ON_CBN_SELCHANGE(kBulletFontList, OnFontSelect)
  ON_EN_CHANGE(kBulletSize, OnSizeChange)
  ON_CONTROL(QND_COLOR_CHANGED, kBulletColor, OnColorChanged)
  ON_CONTROL(BX_LWN_SELCHANGE, kCharGrid, OnGridSelect)
END_MESSAGE_MAP()

bxCBulletPanel::bxCBulletPanel(UINT templateId, qxObject* presentation, qxTextFormat* format, CWnd* parent)
    : bxCTabPage(templateId, parent), m_pPresentation(presentation), m_pFormat(format) {}

// The template holds only a placeholder for the grid. Its rectangle and id pass to the real
// control, and it is destroyed first so that the id stays unique. If either control cannot be had,
// the dialog ends with -1.
BOOL bxCBulletPanel::OnInitDialog() {
  m_color.SubclassDlgItem(kBulletColor, this);
  CWnd* placeholder = GetDlgItem(kCharGrid);
  if (placeholder == nullptr) {
    EndDialog(-1);
    return TRUE;
  }
  RECT area{};
  placeholder->GetWindowRect(&area);
  ScreenToClient(&area);
  placeholder->DestroyWindow();
  if (!m_grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP, area, this, kCharGrid)) {
    EndDialog(-1);
    return TRUE;
  }
  m_grid.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
  for (int code = kFirstCode; code <= kLastCode; ++code) m_grid.InsertItem(-1, "", code);
  m_grid.SetSel(0, BX_LWS_ONLY);
  m_fonts = ReadFontTable(m_pPresentation);
  m_grid.SetFace("Arial");
  FillFontList();
  bxCTabPage::OnInitDialog();
  return TRUE;
}

// The index is matched against each entry's own index, not its position in m_fonts. An unchanged
// index returns early and spares making the font again.
void bxCBulletPanel::SetGridFont(LONG index) {
  if (index == m_nGridFont) return;
  for (const bxFontEntry& font : m_fonts)
    if (font.index == index) {
      m_grid.SetFace(font.name);
      m_nGridFont = index;
      return;
    }
  m_grid.SetFace("Arial");
}

void bxCBulletPanel::FillFontList() {
  SendDlgItemMessage(kBulletFontList, CB_RESETCONTENT, 0, 0);
  for (const bxListEntry& entry : BulletFontEntries(m_fonts, *m_pFormat, qndLoadString(IDS_DEFAULT_FONT))) {
    // The item data goes to the position the combo box returns, since a sorted list may not add at
    // the end. OnFontSelect reads the font index back from there.
    const auto at = SendDlgItemMessage(kBulletFontList, CB_ADDSTRING, 0,
                                       reinterpret_cast<LPARAM>(static_cast<LPCSTR>(entry.text)));
    SendDlgItemMessage(kBulletFontList, CB_SETITEMDATA, static_cast<WPARAM>(at), entry.data);
  }
  WriteControls();
}

void bxCBulletPanel::WriteControls() {
  qxTextFormat& f = *m_pFormat;
  SetCheckBoxState(this, kUseBullet, f.states[qxTfBulletOn], f.bulletOn);
  // Off only when the state is a definite value; a mixed bullet state keeps the other controls
  // enabled.
  const BOOL off = f.states[qxTfBulletOn] == bxStateValue && f.bulletOn == 0;
  // The grid shows the bullet's own font if it is definite, else the text's font, else table index
  // 1. With a mixed bullet font and text font 3, it shows font 3.
  const LONG gridFont = f.states[qxTfBulletFont] == bxStateValue ? LONG{f.bulletFont}
                        : f.states[qxTfFont] == bxStateValue      ? LONG{f.font}
                                                                   : 1;
  SetGridFont(gridFont);
  const UINT controls[] = {kBulletFontList, kBulletSize, kBulletColor, kCharGrid};
  for (UINT id : controls)
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(!off);
  if (off) {
    SendDlgItemMessage(kBulletFontList, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetDlgItemText(kBulletSize, "");
    SetColorButtonValue(&m_color, bxStateMixed, 0);
    m_grid.SetSel(-1, BX_LWS_ONLY);
    return;
  }
  SetComboState(this, kBulletFontList, f.states[qxTfBulletFont], static_cast<DWORD>(f.bulletFont & 0xFF));
  CString size;
  if (f.states[qxTfBulletSize] == bxStateValue) size.Format("%d", static_cast<int>(f.bulletSize));
  SetDlgItemText(kBulletSize, size);
  SetColorButtonValue(&m_color, f.states[qxTfBulletColor], f.bulletColor);
  // The cast to BYTE keeps codes above 127 positive: 149 selects cell 117, where a signed char
  // would be negative and select nothing. Empty text gives 0, below the first code, and so no
  // selection.
  const int code = !f.bulletText.IsEmpty() ? static_cast<BYTE>(f.bulletText[0]) : 0;
  m_grid.SetSel(f.states[qxTfBulletText] == bxStateValue && code >= kFirstCode ? code - kFirstCode : -1, BX_LWS_ONLY);
}

// The controls are rewritten because this flag decides whether the others are enabled and filled.
void bxCBulletPanel::OnBulletClicked() {
  SetBulletOn(*m_pFormat, IsDlgButtonChecked(kUseBullet) == BST_CHECKED);
  WriteControls();
  OnFormatChanged();
}

void bxCBulletPanel::OnFontSelect() {
  const auto at = SendDlgItemMessage(kBulletFontList, CB_GETCURSEL, 0, 0);
  if (at < 0) return;
  const auto font = static_cast<LONG>(SendDlgItemMessage(kBulletFontList, CB_GETITEMDATA, at, 0));
  SetGridFont(font);
  m_pFormat->bulletFont = font;
  m_pFormat->states[qxTfBulletFont] = bxStateValue;
  OnFormatChanged();
}

// An edit control sends EN_CHANGE for text set by the program too, so this also runs from within
// WriteControls.
void bxCBulletPanel::OnSizeChange() {
  CString text;
  GetDlgItemText(kBulletSize, text);
  SetBulletSize(*m_pFormat, text);
  OnFormatChanged();
}

void bxCBulletPanel::OnColorChanged() {
  WORD state = 0;
  DWORD color = 0;
  if (!GetColorButtonValue(&m_color, &state, &color)) return;
  m_pFormat->bulletColor = color;
  m_pFormat->states[qxTfBulletColor] = bxStateValue;
  OnFormatChanged();
}

// Cell 0 stores a space, code 32. With no cell selected the format keeps its character.
void bxCBulletPanel::OnGridSelect() {
  const int at = m_grid.GetFirstSel();
  if (at < 0) return;
  m_pFormat->bulletText = CString(static_cast<char>(kFirstCode + at), 1);
  m_pFormat->states[qxTfBulletText] = bxStateValue;
  OnFormatChanged();
}

bxCBulletDlg::bxCBulletDlg(qxObject* presentation, CWnd* parent)
    : bxCBulletPanel(IDD_BULLET_DLG, presentation, nullptr, parent) {
  // The base is constructed before m_format, so it gets a null pointer, which is replaced here
  // before any handler uses it.
  m_pFormat = &m_format;
}

void bxCBulletDlg::OnOK() {
  // A size given must be one the edit takes (6 to 120).
  CString size;
  GetDlgItemText(kBulletSize, size);
  qxTextFormat probe{};
  const BOOL off = m_format.states[qxTfBulletOn] == bxStateValue && m_format.bulletOn == 0;
  // The text is tried on a throwaway format, so the check leaves m_format alone. It is skipped
  // when the bullet is off or the size holds no definite value. A refused size gets the focus, and
  // the dialog stays open.
  if (!off && m_format.states[qxTfBulletSize] == bxStateValue && !SetBulletSize(probe, size)) {
    if (CWnd* control = GetDlgItem(kBulletSize)) control->SetFocus();
    return;
  }
  bxCBulletPanel::OnOK();
}
