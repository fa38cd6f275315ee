#include "tunepad/color_page.h"

#include "controls/mixed_state.h"
#include "controls/swatches.h"
#include "objdlg/style_attrs.h"
#include "tunepad/style_selectors.h"

#include <platform/afx/message_box.h>
#include <qndul50/colorbutton.h>
#include <qndul50/ctlclass.h>
#include <qndul50/eyedropper.h>
#include <qndul50/ulstrings.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr UINT kFillWellMessage = 0x0680;
constexpr LONG kPickerFlags = 1;
constexpr int kToolImageWidth = 23;
constexpr int kToolImageHeight = 21;
constexpr int kToolButtonWidth = 27;
constexpr int kToolButtonHeight = 25;
constexpr UINT kToolCommands[3] = {bxCTunepadColorPage::kEyedropper, bxCTunepadColorPage::kMixer,
                                   bxCTunepadColorPage::kSpectrum};
constexpr UINT kToolTips[3] = {BX_IDS_EYEDROPPER, BX_IDS_MIXER, BX_IDS_SPECTRUM};
constexpr COLORREF kWhite = RGB(255, 255, 255);

void CALLBACK PaintCell(HDC dc, const RECT* rect, bxColor* color, LONG, DWORD) {
  if (color) DrawShapePreview(dc, rect, *color);
}

CString LibraryString(UINT id) {
  char text[256]{};
  ::LoadStringA(bxLibraryInstance(), id, text, sizeof text);
  return CString(text);
}

}  // namespace

LRESULT bxCTunepadWell::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = bxCColorWell::WindowProc(message, wParam, lParam);
  if (message == WM_CAPTURECHANGED && m_hWnd && ::GetFocus() == m_hWnd) m_page.ReturnFocusToSlide();
  return result;
}

UINT bxCTunepadColorPage::EyedropMessage() {
  static const UINT message = ::RegisterWindowMessageA("eyedropNOTIFYMSG");
  return message;
}

bxCTunepadColorPage::bxCTunepadColorPage(WORD kind, int index, bxCTunepadHost* view, UINT templateId,
                                         bxCTunepadStyleSelector* parent)
    : bxCTunepadStylePage(kind, index, view, templateId, parent) {
  m_nFillKind = bxFillSolid;
  m_nLineKind = 1;
  m_nShadowKind = 1;
  m_cells.fill(BX_COLOR_EMPTY);
  EyedropMessage();
  bxCColorWell::RegisterClass();
  for (int i = 0; i < 3; ++i) m_tips[i] = LibraryString(kToolTips[i]);
}

bxCTunepadColorPage::~bxCTunepadColorPage() {
  if (m_hToolBitmap) ::DeleteObject(m_hToolBitmap);
}

COLORREF bxCTunepadColorPage::GetColor() {
  if (m_bCustom) return m_customColor;
  const int cell = m_well.m_hWnd ? m_well.GetCurSel() : -1;
  return cell >= 0 && cell < kCells ? m_cells[static_cast<size_t>(cell)] : kWhite;
}

void bxCTunepadColorPage::SetColor(COLORREF color, BOOL mixed) {
  BOOL custom = FALSE;
  const int cell = CellForColor(m_cells, color, mixed, &custom);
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
  std::unique_ptr<DWORD, decltype(&std::free)> colors(scheme.colors, &std::free);
  if (status != qxOK || !colors) return;
  ShowCells(WellCellsFromScheme(colors.get()));
}

void bxCTunepadColorPage::ShowCells(const bxWellCells& cells) {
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
  FillWell();
  bxCStyleAttrs request, change;
  if (QueryParentAttrs(&request, &change) != qxOK) return;
  if (MatchesAttrs(&request)) {
    const WORD state = *ColorEntryState(&request, m_nKind);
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
    m_bWellFilled = FALSE;
    ShowCells(m_cells);
  }
  CreateToolBar();
  PostMessage(kFillWellMessage);
  return bxCTunepadStylePage::OnInitDialog();
}

void bxCTunepadColorPage::CreateToolBar() {
  const HWND place = ::GetDlgItem(m_hWnd, kToolBarPlace);
  if (!place) return;
  RECT where{};
  ::GetWindowRect(place, &where);
  ScreenToClient(&where);
  ::DestroyWindow(place);
  if (!m_hToolBitmap) m_hToolBitmap = ::LoadBitmapA(bxLibraryInstance(), "IDBM_COMMON_COLORPICK");
  if (!m_hToolBitmap) return;
  TBBUTTON buttons[5]{};
  for (int i = 0; i < 5; ++i) {
    if (i % 2) {
      buttons[i].fsStyle = TBSTYLE_SEP;
      continue;
    }
    buttons[i].iBitmap = i / 2;
    buttons[i].idCommand = static_cast<int>(kToolCommands[i / 2]);
    buttons[i].fsState = TBSTATE_ENABLED;
    buttons[i].fsStyle = TBSTYLE_BUTTON;
  }
  const DWORD style = WS_CHILD | WS_VISIBLE | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN | TBSTYLE_FLAT;
  const HWND strip = ::CreateToolbarEx(m_hWnd, style, kToolBarPlace, 3, 0, static_cast<UINT_PTR>(m_hToolBitmap),
                                       buttons, 5, kToolButtonWidth, kToolButtonHeight, kToolImageWidth,
                                       kToolImageHeight, sizeof(TBBUTTON));
  if (!strip || !m_toolBar.Attach(strip)) return;
  m_toolBar.SetWindowPos(nullptr, where.left, where.top, where.right - where.left, where.bottom - where.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
  if (!m_toolTip.Create(this, TTS_ALWAYSTIP)) return;
  for (int i = 0; i < 3; ++i) {
    RECT button{};
    m_toolBar.SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(i * 2), reinterpret_cast<LPARAM>(&button));
    m_toolTip.AddTool(&m_toolBar, m_tips[i], &button, kToolCommands[i]);
  }
  m_toolBar.SendMessage(TB_SETTOOLTIPS, static_cast<WPARAM>(m_toolTip.m_hWnd));
}

void bxCTunepadColorPage::StartEyedropper() {
  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  const int height = ::GetSystemMetrics(SM_CYSCREEN);
  const RECT corner{width * 3 / 4, 0, width, height / 8};
  auto frame = std::make_unique<bxCEyedropWnd>(m_hWnd, EyedropMessage());
  if (!frame->Create(LibraryString(BX_IDS_EYEDROPPER), corner)) {
    AfxMessageBox(LibraryString(BX_IDS_EYEDROPPER_ERROR), MB_ICONERROR);
    return;
  }
  // The frame deletes itself as its window goes.
  m_hEyedropper = frame.release()->m_hWnd;
}

void bxCTunepadColorPage::PickWithDialog(UINT command) {
  COLORREF chosen = 0;
  if (command == kMixer) {
    bxCColorPickerDialog picker(GetColor(), kPickerFlags, this);
    if (picker.DoModal() != IDOK) return;
    chosen = picker.GetColor();
  } else {
    bxCSpectrumDialog spectrum(FALSE, this);
    if (spectrum.DoModal() != IDOK) return;
    chosen = *spectrum.GetChosenColor();
  }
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
    const int index = static_cast<int>(m_toolBar.SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&cursor)));
    TBBUTTON button{};
    if (index < 0 || !m_toolBar.GetButton(index, &button) || button.idCommand == 0) return 0;
    return (static_cast<DWORD>(topic) << 16) | static_cast<DWORD>(button.idCommand);
  }
  return bxCTunepadStylePage::GetHelpContextId(control, topic);
}

LRESULT bxCTunepadColorPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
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
