// The colour flyout: a 4 by 4 colour well above a strip of three tools
// (eyedropper, mixer, spectrum), tracked like a menu by the popup dialog.
#include <qndul50/colorbutton.h>
#include <qndul50/libresources.h>

#include <platform/gdi.h>
#include <platform/mm.h>
#include <platform/user.h>

// Runs a popup with a colour grid and a toolbar, and turns mouse positions into a cell index or a
// tool command. OnInitDialog sets up the grid and builds the toolbar in the place of a template
// control. While the mouse moves, OnItemHover marks the cell or presses the button under it; a
// choice ends up in m_nChoice and, for a cell, in m_chosen. Points are in the flyout's client
// coordinates, and CellAt and ToolAt map them to the child window.
IMPLEMENT_DYNAMIC(bxCColorFlyout, bxCDialog)

namespace {

constexpr int kToolWidth = 23;
constexpr int kToolHeight = 21;
// Both arrays follow the order of the images in the strip's bitmap: entry i is the command and the
// tip of image i.
constexpr int kTools[] = {BX_CB_EYEDROPPER, BX_CB_MIXER, BX_CB_SPECTRUM};
constexpr UINT kTips[] = {BX_IDS_EYEDROPPER, BX_IDS_MIXER, BX_IDS_SPECTRUM};

}  // namespace

bxCColorFlyout::bxCColorFlyout(CWnd* parent) : bxCPopupDialog("IDDLG_COMMON_COLOR_FLYOUT", parent) {
  bxCColorWell::RegisterClass();
}

bxCColorFlyout::~bxCColorFlyout() {
  // The toolbar was given only the handle, so the bitmap is freed here, also when CreateTools
  // failed halfway.
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
}

void bxCColorFlyout::FillColors() {}

BOOL bxCColorFlyout::OnInitDialog() {
  const BOOL result = bxCPopupDialog::OnInitDialog();
  if (m_well.SubclassDlgItem(BX_IDC_COLOR_WELL, this)) {
    // The size has to come first, because setting it blanks every cell.
    m_well.SetGridSize(4, 4);
    FillColors();
  }
  if (!CreateTools()) {
    EndDialog(0);
    return result;
  }
  ::PlaySoundA("MenuPopup", 0, SND_ALIAS | SND_ASYNC | SND_NODEFAULT);
  return result;
}

BOOL bxCColorFlyout::CreateTools() {
  // The template's placeholder gives the strip its position and its ID; it is destroyed so that
  // the ID stays unique.
  const HWND place = ::GetDlgItem(m_hWnd, BX_IDC_COLOR_TOOLS);
  if (!place) return FALSE;
  RECT where{};
  ::GetWindowRect(place, &where);
  ScreenToClient(&where);
  ::DestroyWindow(place);

  m_hBitmap = ::LoadBitmapA(bxLibraryInstance(), "IDBM_COMMON_COLORPICK");
  if (!m_hBitmap) return FALSE;
  TBBUTTON buttons[3]{};
  for (int i = 0; i < 3; ++i) {
    buttons[i].iBitmap = i;
    buttons[i].idCommand = kTools[i];
    buttons[i].fsState = TBSTATE_ENABLED;
    buttons[i].fsStyle = TBSTYLE_BUTTON;
  }
  // The last two styles stop the toolbar from docking to the parent's top edge and choosing its
  // own size.
  const DWORD style = WS_CHILD | WS_VISIBLE | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN;
  // With a zero instance, the bitmap argument is taken as a handle and not as a resource ID.
  const HWND strip = ::CreateToolbarEx(m_hWnd, style, BX_IDC_COLOR_TOOLS, 3, 0, static_cast<UINT_PTR>(m_hBitmap),
                                       buttons, 3, kToolWidth, kToolHeight, kToolWidth, kToolHeight, sizeof(TBBUTTON));
  if (!strip || !m_tools.SubclassWindow(strip)) return FALSE;
  m_tools.SetWindowPos(nullptr, where.left, where.top, where.right - where.left, where.bottom - where.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);

  if (m_tips.Create(this, TTS_ALWAYSTIP)) {
    for (int i = 0; i < 3; ++i) {
      char text[64]{};
      ::LoadStringA(bxLibraryInstance(), kTips[i], text, sizeof(text));
      RECT button{};
      m_tools.SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
      m_tips.AddTool(&m_tools, text, &button, static_cast<UINT_PTR>(kTools[i]));
    }
    m_tools.SendMessage(TB_SETTOOLTIPS, static_cast<WPARAM>(m_tips.m_hWnd));
  }
  return TRUE;
}

int bxCColorFlyout::CellAt(POINT client) const {
  if (!m_well.m_hWnd) return -1;
  ::MapWindowPoints(m_hWnd, m_well.m_hWnd, &client, 1);
  return m_well.HitTest(client.x, client.y);
}

int bxCColorFlyout::ToolAt(POINT client) const {
  if (!m_tools.m_hWnd) return 0;
  ::MapWindowPoints(m_hWnd, m_tools.m_hWnd, &client, 1);
  const int index = static_cast<int>(m_tools.SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&client)));
  // TB_HITTEST gives a negative number off the buttons. Index 1 becomes BX_CB_MIXER, and 0 stands
  // for no tool.
  return index >= 0 && index < 3 ? kTools[index] : 0;
}

// Keeps at most one button down: the old one is let up before the new one goes down, and 0 leaves
// none pressed.
void bxCColorFlyout::PressTool(int command) {
  if (command == m_nPressed) return;
  if (m_nPressed) m_tools.SendMessage(TB_PRESSBUTTON, static_cast<WPARAM>(m_nPressed), FALSE);
  m_nPressed = command;
  if (m_nPressed) m_tools.SendMessage(TB_PRESSBUTTON, static_cast<WPARAM>(m_nPressed), TRUE);
}

void bxCColorFlyout::OnItemHover(UINT id, int x, int y) {
  const POINT point{x, y};
  if (id == BX_IDC_COLOR_WELL) {
    const int cell = CellAt(point);
    if (cell != m_nHot) {
      m_nHot = cell;
      m_well.SetCurSel(cell);
    }
    PressTool(0);
  } else if (id == BX_IDC_COLOR_TOOLS) {
    PressTool(ToolAt(point));
  }
}

void bxCColorFlyout::OnItemChosen(UINT id, const POINT* point) {
  POINT at{};
  if (point) {
    at = *point;
  } else {
    ::GetCursorPos(&at);
    ScreenToClient(&at);
  }
  if (id == BX_IDC_COLOR_WELL) {
    const int cell = CellAt(at);
    // A miss also gives choice 0, the same as the first cell; m_chosen being BX_COLOR_EMPTY tells
    // the two apart.
    m_nChoice = cell >= 0 ? static_cast<UINT>(cell) : 0;
    if (cell < 0 || !m_well.GetCellColor(cell, &m_chosen)) m_chosen = BX_COLOR_EMPTY;
  } else if (id == BX_IDC_COLOR_TOOLS) {
    m_nChoice = static_cast<UINT>(ToolAt(at));
  }
}

void bxCColorFlyout::OnItemClick(UINT id, POINT point) {
  if (id == BX_IDC_COLOR_TOOLS) m_nChoice = static_cast<UINT>(ToolAt(point));
}
