/*
 * Keeps one current colour, either a selected cell of the well or a custom colour, and moves it
 * between the selection's style record and the controls. A refresh reloads the scheme cells,
 * queries the parent's attributes and passes the result to SetColor. A pick from the eyedropper or
 * a dialog goes through SetColor and then ApplyColor; a click in the well needs only ApplyColor,
 * because the control already holds the new selection. ApplyColor writes whatever GetColor
 * returns, so the page state must be up to date before it runs.
 */
#include "tunepad/color_page.h"

#include "controls/mixed_state.h"
#include "controls/swatches.h"
#include "objdlg/color_tools.h"
#include "objdlg/style_attrs.h"
#include "tunepad/style_selectors.h"

#include <platform/afx/message_box.h>
#include <qndul50/colorbutton.h>
#include <qndul50/ctlclass.h>
#include <qndul50/ulstrings.h>

#include <cstdlib>
#include <memory>

namespace {

// Posted by OnInitDialog to the page itself, so the scheme is read only once messages are
// dispatched again.
constexpr UINT kFillWellMessage = 0x0680;
constexpr int kToolButtonWidth = 27;
constexpr int kToolButtonHeight = 25;
constexpr COLORREF kWhite = RGB(255, 255, 255);

void CALLBACK PaintCell(HDC dc, const RECT* rect, bxColor* color, LONG, DWORD) {
  if (color) DrawShapePreview(dc, rect, *color);
}

}  // namespace

// The base runs first, so the handle is tested again afterwards. Focus is given back only if the
// well still has it; otherwise losing the capture would pull focus from another window.
LRESULT bxCTunepadWell::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = bxCColorWell::WindowProc(message, wParam, lParam);
  if (message == WM_CAPTURECHANGED && m_hWnd && ::GetFocus() == m_hWnd) m_page.ReturnFocusToSlide();
  return result;
}

UINT bxCTunepadColorPage::EyedropMessage() { return EyedropNotifyMessage(); }

// The well's window class has to be registered before a dialog is created from a template that
// contains it.
bxCTunepadColorPage::bxCTunepadColorPage(WORD kind, int index, bxCTunepadHost* view, UINT templateId,
                                         bxCTunepadStyleSelector* parent)
    : bxCTunepadStylePage(kind, index, view, templateId, parent) {
  m_nFillKind = bxFillSolid;
  m_nLineKind = 1;
  m_nShadowKind = 1;
  m_cells.fill(BX_COLOR_EMPTY);
  EyedropMessage();
  bxCColorWell::RegisterClass();
}

bxCTunepadColorPage::~bxCTunepadColorPage() {
  if (m_hToolBitmap) ::DeleteObject(m_hToolBitmap);
}

// A custom colour takes precedence over the well's selection. Without a well window, or with no
// valid cell selected, the answer is white.
COLORREF bxCTunepadColorPage::GetColor() {
  if (m_bCustom) return m_customColor;
  const int cell = m_well.m_hWnd ? m_well.GetCurSel() : -1;
  return cell >= 0 && cell < kCells ? m_cells[static_cast<size_t>(cell)] : kWhite;
}

void bxCTunepadColorPage::SetColor(COLORREF color, BOOL mixed) {
  BOOL custom = FALSE;
  const int cell = CellForColor(m_cells, color, mixed, &custom);
  // Compared before the members are overwritten. Going from one custom colour to another repaints
  // the swatch; going from one cell to another does not, since the swatch stays blank.
  const bool swatchChanged = custom != static_cast<BOOL>(m_bCustom) || (custom && color != m_customColor);
  m_bCustom = custom;
  if (custom) m_customColor = color;
  // Each change of selection or swatch repaints; the same colour again does not.
  if (m_well.m_hWnd && m_well.GetCurSel() != cell) m_well.SetCurSel(cell);
  if (swatchChanged && m_hWnd)
    if (CWnd* swatch = GetDlgItem(kCustomSwatch)) swatch->Invalidate(FALSE);
}

void bxCTunepadColorPage::InitAttrRequest(qxStyleAttrs* attrs) {
  bxCTunepadStylePage::InitAttrRequest(attrs);
  WORD* first = ColorEntryState(attrs, m_nKind);
  // A kind without a colour entry requests nothing beyond what the base asked for.
  if (!first) return;
  // Each kind's second colour follows its first in the record.
  first[0] = bxStateValue;
  first[1] = bxStateValue;
}

void bxCTunepadColorPage::FillWell() {
  qxObject* page = m_pView ? m_pView->GetCurrentPage() : nullptr;
  if (!page) return;
  qxSchemeAttrs scheme{};
  scheme.colorsState = bxStateValue;
  const LONG status = qxGetColorScheme(page, &scheme);
  // Takes ownership before the status is checked, so the array is freed on the early return too.
  std::unique_ptr<DWORD, decltype(&std::free)> colors(scheme.colors, &std::free);
  if (status != qxOK || !colors) return;
  ShowCells(WellCellsFromScheme(colors.get()));
}

void bxCTunepadColorPage::ShowCells(const bxWellCells& cells) {
  // The old cells are copied because m_cells is overwritten before the comparison. OnInitDialog
  // passes m_cells itself, so nothing differs there and only the cleared m_bWellFilled makes all
  // 16 cells get sent.
  const bxWellCells shown = m_cells;
  m_cells = cells;
  if (!m_well.m_hWnd) return;
  // Only the cells that change are repainted.
  for (int cell = 0; cell < kCells; ++cell) {
    const size_t i = static_cast<size_t>(cell);
    if (!m_bWellFilled || shown[i] != cells[i]) m_well.SetCellColor(cell, cells[i]);
  }
  m_bWellFilled = TRUE;
}

void bxCTunepadColorPage::UpdateFromAttrs() {
  // The cells must be current first, because SetColor looks the colour up among them.
  FillWell();
  bxCStyleAttrs request, change;
  if (QueryParentAttrs(&request, &change) != qxOK) return;
  if (MatchesAttrs(&request)) {
    const WORD state = *ColorEntryState(&request, m_nKind);
    // A state other than bxStateValue means there is no single colour to show, so it is passed on
    // as mixed.
    SetColor(*ColorEntryValue(&request, m_nKind), state != bxStateValue);
  } else {
    SetColor(0, TRUE);
  }
  bxCTunepadStylePage::UpdateFromAttrs();
}

void bxCTunepadColorPage::ApplyColor() {
  bxCStyleAttrs request, change;
  if (QueryParentAttrs(&request, &change) != qxOK) return;
  *ColorEntryState(&change, m_nKind) = bxStateValue;
  *ColorEntryValue(&change, m_nKind) = GetColor();
  ApplyParentAttrs(&change);
}

BOOL bxCTunepadColorPage::OnInitDialog() {
  if (m_well.SubclassDlgItem(kWell, this)) {
    m_well.SetGridSize(4, 4);
    m_well.SetDrawCallback(&PaintCell);
    // A newly created well window has been given no cells yet, whatever an earlier window showed.
    m_bWellFilled = FALSE;
    ShowCells(m_cells);
  }
  CreateToolBar();
  PostMessage(kFillWellMessage);
  return bxCTunepadStylePage::OnInitDialog();
}

void bxCTunepadColorPage::CreateToolBar() {
  CreateColorToolBar(this, kToolBarPlace, SIZE{kToolButtonWidth, kToolButtonHeight}, m_hToolBitmap, m_toolBar,
                     m_toolTip, m_tips);
}

void bxCTunepadColorPage::StartEyedropper() {
  // The frame deletes itself as its window goes.
  if (const HWND frame = ::StartEyedropper(m_hWnd)) m_hEyedropper = frame;
}

void bxCTunepadColorPage::PickWithDialog(UINT command) {
  COLORREF chosen = 0;
  // A dialog that yields no colour leaves both the page and the selection untouched.
  if (!PickColorWithDialog(command, GetColor(), this, chosen)) return;
  SetColor(chosen, FALSE);
  ApplyColor();
}

void bxCTunepadColorPage::DrawCustomSwatch(const DRAWITEMSTRUCT* item) {
  const HDC dc = item->hDC;
  RECT box = item->rcItem;
  if (!m_bCustom) {
    ::FillRect(dc, &box, ::GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  ::DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  // The edge has already shrunk the box by its own width. With a 24-pixel item and a 2-pixel edge,
  // 20 pixels remain; the black, white and black frames then take one pixel per side each, leaving
  // 14 of plain colour.
  DrawShapePreview(dc, &box, m_customColor);
  const HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  const HBRUSH white = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  ::FrameRect(dc, &box, black);
  RECT inner = box;
  ::InflateRect(&inner, -1, -1);
  ::FrameRect(dc, &inner, white);
  ::InflateRect(&inner, -1, -1);
  ::FrameRect(dc, &inner, black);
}

DWORD bxCTunepadColorPage::GetHelpContextId(HWND& control, int topic) {
  if (m_toolBar.m_hWnd && control == m_toolBar.m_hWnd) {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_toolBar.m_hWnd, &cursor);
    // The hit test returns a negative index when the cursor is not on a button, and separators
    // count as no button.
    const int index = static_cast<int>(m_toolBar.SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&cursor)));
    TBBUTTON button{};
    if (index < 0 || !m_toolBar.GetButton(index, &button) || button.idCommand == 0) return 0;
    // Topic in the high word, command in the low word: topic 5 over the eyedropper (257) gives
    // 0x00050101.
    return (static_cast<DWORD>(topic) << 16) | static_cast<DWORD>(button.idCommand);
  }
  return bxCTunepadStylePage::GetHelpContextId(control, topic);
}

LRESULT bxCTunepadColorPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A registered message number is known only at run time, so it cannot be a case label below. A
  // wParam of 1 carries a colour in lParam, and 0 says the eyedropper has ended.
  if (message == EyedropMessage()) {
    if (wParam == 1) {
      SetColor(static_cast<COLORREF>(lParam), FALSE);
      ApplyColor();
    } else if (wParam == 0) {
      m_hEyedropper = 0;
    }
    return 0;
  }
  switch (message) {
    case kFillWellMessage:
      FillWell();
      return 0;
    case WM_DRAWITEM:
      if (wParam == kCustomSwatch && lParam) {
        DrawCustomSwatch(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      }
      break;
    case WM_COMMAND: {
      const UINT id = LOWORD(wParam);
      if (id == kWell && HIWORD(wParam) == BX_CWN_SELCHANGE) {
        // Must be cleared before ApplyColor, or GetColor would return the old custom colour
        // instead of the clicked cell.
        if (m_bCustom) {
          m_bCustom = FALSE;
          if (CWnd* swatch = GetDlgItem(kCustomSwatch)) swatch->Invalidate(FALSE);
        }
        ApplyColor();
        return 0;
      }
      if (id == kEyedropper) {
        StartEyedropper();
        return 0;
      }
      if (id == kMixer || id == kSpectrum) {
        PickWithDialog(id);
        return 0;
      }
      break;
    }
    // Child windows still exist at this point, so the wrappers can let go of them here. The break
    // lets the base see the message as well.
    case WM_DESTROY:
      if (m_hEyedropper && ::IsWindow(m_hEyedropper)) ::DestroyWindow(m_hEyedropper);
      m_hEyedropper = 0;
      if (m_well.m_hWnd) m_well.UnsubclassWindow();
      if (m_toolTip.m_hWnd) m_toolTip.DestroyWindow();
      if (m_toolBar.m_hWnd) {
        const HWND strip = m_toolBar.Detach();
        ::DestroyWindow(strip);
      }
      break;
    default:
      break;
  }
  return bxCTunepadStylePage::WindowProc(message, wParam, lParam);
}
