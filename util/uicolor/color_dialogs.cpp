// The colour picker (the framework's colour dialog on the library's
// template) and the spectrum dialog of 128 fixed colours.
#include <qndul50/colorbutton.h>
#include <qndul50/libresources.h>

#include <platform/resources.h>
#include <platform/user.h>

// Puts two colour dialogs on the library's own resources: the system colour dialog run on a
// replacement template, and a grid of swatches read from a resource. The grid lives in a well
// control, which reports a double click to the dialog through WM_COMMAND. The dialog then copies
// the selected cell's colour into m_chosen and closes as if OK had been pressed.
IMPLEMENT_DYNAMIC(bxCColorPickerDialog, CColorDialog)
IMPLEMENT_DYNAMIC(bxCSpectrumDialog, bxCDialog)

namespace {

constexpr int kSpectrumRows = 16;
constexpr int kSpectrumColumns = 8;
constexpr int kSpectrumCells = kSpectrumRows * kSpectrumColumns;

// The spectrum's colours from the resource: blue, green, red, reserved each.
int LoadSpectrum(bxColor (&colors)[kSpectrumCells]) {
  const HMODULE module = bxLibraryInstance();
  const HRSRC found = ::FindResourceA(module, "IDR_COMMON_SPECTRUM", "COLOR");
  if (!found) return 0;
  const auto* bytes = static_cast<const BYTE*>(::LockResource(::LoadResource(module, found)));
  const DWORD size = ::SizeofResource(module, found);
  if (!bytes) return 0;
  // Takes whole records only, and no more than the grid holds: 10 bytes give 2 colours. RGB leaves
  // the top byte 0, so the well never paints one of them as a blank cell.
  const int count = static_cast<int>(std::min<DWORD>(size / 4, kSpectrumCells));
  for (int i = 0; i < count; ++i) colors[i] = RGB(bytes[4 * i + 2], bytes[4 * i + 1], bytes[4 * i]);
  return count;
}

}  // namespace

bxCColorPickerDialog::bxCColorPickerDialog(COLORREF color, DWORD flags, CWnd* parent)
    : CColorDialog(color, flags | CC_RGBINIT | CC_FULLOPEN | CC_ENABLETEMPLATE, parent) {
  m_cc.rgbResult = color;
  // CHOOSECOLOR declares this field as HWND, although with CC_ENABLETEMPLATE it names the module
  // that holds the template.
  m_cc.hInstance = static_cast<HWND>(bxLibraryInstance());
  m_cc.lpTemplateName = "IDDLG_COMMON_CHOOSECOLOR";
}

BOOL bxCColorPickerDialog::OnInitDialog() {
  const BOOL result = CColorDialog::OnInitDialog();
  CenterWindow();
  return result;
}

bxCSpectrumDialog::bxCSpectrumDialog(BOOL allowDrag, CWnd* parent)
    : bxCDialog("IDDLG_COMMON_COLOR_SPECTRUM", parent), m_bAllowDrag(allowDrag) {
  // The dialog template can only create the well once its window class exists.
  bxCColorWell::RegisterClass();
}

BOOL bxCSpectrumDialog::OnInitDialog() {
  const BOOL result = bxCDialog::OnInitDialog();
  if (m_well.SubclassDlgItem(BX_IDC_COLOR_WELL, this)) {
    m_well.SetGridSize(kSpectrumRows, kSpectrumColumns);
    if (!m_bAllowDrag) m_well.ModifyStyle(0, BX_CWS_NODRAG);
    bxColor colors[kSpectrumCells]{};
    // Setting the grid blanked every cell, so without the resource they stay empty.
    if (const int count = LoadSpectrum(colors)) m_well.SetColors(colors, count, 0);
    m_well.SetCurSel(0);
    m_well.GetCellColor(0, &m_chosen);
  }
  ::SetCursor(::LoadCursorA(0, IDC_ARROW));
  return result;
}

BOOL bxCSpectrumDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == BX_IDC_COLOR_WELL && HIWORD(wParam) == BX_CWN_DBLCLK) {
    OnOK();
    return TRUE;
  }
  return bxCDialog::OnCommand(wParam, lParam);
}

void bxCSpectrumDialog::OnOK() {
  // Read the well before the base closes the dialog; without a well, m_chosen stays as it was.
  const int selected = m_well.m_hWnd ? m_well.GetCurSel() : -1;
  if (selected >= 0) m_well.GetCellColor(selected, &m_chosen);
  bxCDialog::OnOK();
}
