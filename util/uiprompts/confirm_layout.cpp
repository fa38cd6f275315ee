// The confirmation dialog's layout: the button set and default button of
// the style, the window sized to the message, an optional system icon, and
// the button row and check box centred at the bottom.
#include <qndul50/prompts.h>

#include <algorithm>
#include <array>

namespace {

// Turns the style bits and the message into the dialog's final layout, in three passes that depend
// on their order. SetupButtons removes the buttons outside the style's set and stores the
// remaining handles, their count and the control sizes. SizeToText uses those sizes to choose the
// window's width and height, and LayoutButtons then places the row and the check box against the
// resulting client area. In the style, the lowest hex digit picks the button set, the second the
// icon and the third the default button.
struct ButtonSet {
  std::array<int, 3> kept;  // left to right, 0 where the set has fewer
};

// Sets 0 to 5 of the message box; undefined sets show OK alone.
constexpr std::array<ButtonSet, 6> kButtonSets{{
    {{IDOK, 0, 0}},
    {{IDOK, IDCANCEL, 0}},
    {{IDABORT, IDRETRY, IDIGNORE}},
    {{IDYES, IDNO, IDCANCEL}},
    {{IDYES, IDNO, 0}},
    {{IDRETRY, IDCANCEL, 0}},
}};

constexpr int kAllButtons[] = {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO};

// Style 0x123 gives set 3, Yes, No and Cancel; a low digit of 6 or more falls back to set 0.
const ButtonSet& SetOfStyle(UINT style) {
  const UINT set = style & 0x0F;
  return set < kButtonSets.size() ? kButtonSets[set] : kButtonSets[0];
}

// Style 0x123 gives 0x20, the question icon. Null means no icon, and every value above 0x30 gets
// the asterisk.
LPCSTR IconOfStyle(UINT style) {
  switch (style & 0xF0) {
    case 0: return nullptr;
    case 0x10: return IDI_HAND;
    case 0x20: return IDI_QUESTION;
    case 0x30: return IDI_EXCLAMATION;
    default: return IDI_ASTERISK;
  }
}

// True only when the top hex digit is exactly 1: 0x10000001 qualifies, 0x30000001 does not.
bool LeftAligned(UINT style) { return style >= 0x10000000 && style <= 0x1FFFFFFF; }

SIZE WindowSize(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// The rectangle of a child in its parent's client coordinates.
RECT ChildRect(HWND parent, HWND child) {
  // Taken in screen coordinates first; then both corners are mapped as two points.
  RECT rect{};
  ::GetWindowRect(child, &rect);
  ::MapWindowPoints(0, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace

// Left and right borders together: a window 300 wide with a client area of 294 gives 6.
int bxCConfirmDlg::FrameWidth() const {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  return WindowSize(m_hWnd).cx - client.right;
}

void bxCConfirmDlg::SetupButtons() {
  const HWND check = ::GetDlgItem(m_hWnd, BX_IDC_CONFIRM_DONTSHOW);
  // A missing check box counts as size zero, so the later sums need no special case.
  const SIZE checkSize = check ? WindowSize(check) : SIZE{};
  m_nCheckWidth = checkSize.cx;
  m_nCheckHeight = checkSize.cy;

  const ButtonSet& set = SetOfStyle(m_nStyle);
  for (int id : kAllButtons) {
    if (std::find(set.kept.begin(), set.kept.end(), id) == set.kept.end()) {
      // Destroyed and not just hidden, so that GetDlgItem finds only the set's buttons from here
      // on.
      if (HWND button = ::GetDlgItem(m_hWnd, id)) ::DestroyWindow(button);
    }
  }
  if (LeftAligned(m_nStyle)) {
    if (HWND message = ::GetDlgItem(m_hWnd, BX_IDC_CONFIRM_MESSAGE)) {
      ::SetWindowLongA(message, GWL_STYLE, ::GetWindowLongA(message, GWL_STYLE) & ~SS_CENTER);
    }
  }

  m_nButtonCount = 0;
  for (size_t i = 0; i < set.kept.size(); ++i) {
    // Handles keep the set's order from left to right; unused places hold 0, which LayoutButtons
    // skips.
    m_hButtons[i] = set.kept[i] ? ::GetDlgItem(m_hWnd, set.kept[i]) : 0;
    if (m_hButtons[i]) ++m_nButtonCount;
  }
  if (m_nButtonCount == 0) return;
  const SIZE buttonSize = WindowSize(m_hButtons[0]);
  m_nButtonWidth = buttonSize.cx;
  m_nButtonHeight = buttonSize.cy;
  // Three buttons 75 wide with gaps of 6 make 3 * 75 + 2 * 6 = 237.
  m_nRowWidth = m_nButtonCount * m_nButtonWidth + (m_nButtonCount - 1) * s_nButtonGap;

  // The second or third button when the style names it and the set has it.
  int chosen = 0;
  // Style 0x123 picks the second button, No. Style 0x204 asks for a third button that Yes/No
  // lacks, so its handle is 0 and the first button is used.
  if ((m_nStyle & 0xF00) == 0x100) chosen = 1;
  if ((m_nStyle & 0xF00) == 0x200) chosen = 2;
  if (!m_hButtons[chosen]) chosen = 0;
  // OnInitDialog reads this id back to decide which button gets the focus.
  SetDefID(static_cast<UINT>(::GetDlgCtrlID(m_hButtons[chosen])));
}

void bxCConfirmDlg::SizeToText() {
  const HWND message = ::GetDlgItem(m_hWnd, BX_IDC_CONFIRM_MESSAGE);
  if (!message) return;
  const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  const int iconWidth = IconOfStyle(m_nStyle) ? ::GetSystemMetrics(SM_CXICON) : 0;
  // Counted on both sides so that the message stays centred beside the icon: a 32 pixel icon adds
  // 2 * 52 = 104.
  const int iconExtra = iconWidth ? 2 * (iconWidth + 20) : 0;

  // Wrapped to what the screen can show once frame, margins and icon are
  // added, so that the dialog never grows wider than the screen.
  const int overhead = FrameWidth() + 2 * s_nButtonGap + 4 + iconExtra;
  // The lower bound of 1 keeps the wrapping width positive even if the overhead exceeds the
  // screen.
  RECT text{0, 0, std::max(screenWidth - overhead, 1), screenHeight};
  const HDC dc = ::GetDC(m_hWnd);
  // A fresh device context has the system font, so the dialog's own font must be selected or the
  // measured size would not fit the drawn text.
  const HGDIOBJ previous = ::SelectObject(dc, static_cast<HGDIOBJ>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
  ::DrawTextA(dc, m_strMessage, -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  ::SelectObject(dc, previous);
  ::ReleaseDC(m_hWnd, dc);
  const int textWidth = text.right - text.left;
  const int textHeight = text.bottom - text.top;

  // The widest of the three decides. The 4 makes room for the 2 pixels that InflateRect adds on
  // each side below.
  const int content = std::max({textWidth + 4, m_nRowWidth, m_nCheckWidth});
  int windowWidth = content + 2 * s_nButtonGap + FrameWidth();
  const RECT old = ChildRect(m_hWnd, message);
  RECT placed{(windowWidth - textWidth) / 2, old.top, 0, 0};
  placed.right = placed.left + textWidth;
  placed.bottom = placed.top + textHeight;
  ::InflateRect(&placed, 2, 2);

  RECT window{};
  RECT client{};
  ::GetWindowRect(m_hWnd, &window);
  ::GetClientRect(m_hWnd, &client);
  const int frameHeight = (window.bottom - window.top) - client.bottom;
  // The space above the message is repeated below it. With top 10, message height 20, check box 16
  // and buttons 23 this gives 10 + 20 + 10 + 16 + 8 + 23 = 87.
  const int clientHeight = placed.top + (placed.bottom - placed.top) + placed.top + m_nCheckHeight + 2 * s_nMargin +
                           m_nButtonHeight;

  if (const LPCSTR icon = IconOfStyle(m_nStyle)) {
    m_hIcon = ::LoadIconA(0, icon);
    if (m_hIcon) {
      const int iconHeight = ::GetSystemMetrics(SM_CYICON);
      const RECT iconRect{10, 10, 10 + iconWidth, 10 + iconHeight};
      if (m_icon.Create(nullptr, WS_CHILD | WS_VISIBLE | SS_ICON | SS_CENTERIMAGE, iconRect, this, 0xFFFF)) {
        m_icon.SetIcon(m_hIcon);
      }
      ::OffsetRect(&placed, iconWidth + 20, 0);
      // Widened only once the icon has loaded; otherwise the message keeps its centred place
      // without a gap.
      windowWidth += iconExtra;
    }
  }
  ::MoveWindow(message, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top, TRUE);
  ::SetWindowPos(m_hWnd, 0, 0, 0, windowWidth, clientHeight + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Comes after the resize, since centring depends on the final size.
  CenterWindow();
}

void bxCConfirmDlg::LayoutButtons() {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // Measured up from the bottom edge: a client height of 87 with 23 pixel buttons puts the row at
  // 60 and a 16 pixel check box at 40.
  const int rowTop = client.bottom - s_nMargin - m_nButtonHeight;
  int x = (client.right - m_nRowWidth) / 2;
  for (HWND button : m_hButtons) {
    if (!button) continue;
    ::SetWindowPos(button, 0, x, rowTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    x += m_nButtonWidth + s_nButtonGap;
  }
  if (HWND check = ::GetDlgItem(m_hWnd, BX_IDC_CONFIRM_DONTSHOW)) {
    ::SetWindowPos(check, 0, (client.right - m_nCheckWidth) / 2, rowTop - s_nMargin - m_nCheckHeight, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}
