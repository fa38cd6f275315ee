#include "frame/startup_dlg.h"

#include <platform/clock.h>
#include <platform/gdi.h>
#include <platform/modules.h>
#include <platform/res.h>
#include <platform/user.h>
#include <platform/user/richedit.h>
#include <qndul50/drawutils.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr UINT kRowPlaceholder = 1653;
constexpr UINT kLogoFrame = 1654;
constexpr UINT kRowId = 1656;
constexpr UINT kLogoBitmap = 268;
constexpr UINT kButtonsBitmap = 269;
constexpr UINT kCreditsResource = 336;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 124;
constexpr DWORD kStepPeriod = 200;
// Step numbers at which the credits switch between pausing and scrolling;
// after the last the text starts again from the top. Matched to its lines.
constexpr int kSegments[18] = {10, 14, 22, 26, 34, 38, 46, 50, 58, 62, 70, 74, 82, 86, 94, 98, 120, 135};

RECT ChildRect(CWnd* dialog, UINT id) {
  RECT r{};
  if (CWnd* child = dialog->GetDlgItem(static_cast<int>(id))) {
    child->GetWindowRect(&r);
    dialog->ScreenToClient(&r);
  }
  return r;
}

}  // namespace

bxCStartupDlg::bxCStartupDlg(CWnd* parent) : bxCDialog(kStartupTemplate, parent) {}

bxCStartupDlg::~bxCStartupDlg() {
  if (m_hLogo != 0) GlobalFree(m_hLogo);
  if (m_hRichText != 0) FreeLibrary(m_hRichText);
}

BOOL bxCStartupDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  m_hLogo = bxLoadDibResource(MAKEINTRESOURCEA(kLogoBitmap));
  BITMAPINFOHEADER info{};
  if (m_hLogo != 0 && bxDibInfo(GlobalLock(m_hLogo), &info)) {
    m_nLogoWidth = info.biWidth;
    m_nLogoHeight = std::abs(info.biHeight);
  } else if (m_hLogo != 0) {
    GlobalFree(m_hLogo);
    m_hLogo = 0;
  }
  const RECT placeholder = ChildRect(this, kRowPlaceholder);
  const DWORD style = WS_CHILD | WS_VISIBLE | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE | TBSTYLE_FLAT;
  BOOL built = m_row.Create(TOOLBARCLASSNAMEA, nullptr, style, placeholder, this, kRowId);
  if (built) {
    m_row.SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    built = m_row.SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(kButtonWidth, kButtonHeight)) != 0 &&
            m_row.SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(kButtonWidth + 7, kButtonHeight + 6)) != 0;
  }
  if (built) {
    TBADDBITMAP add{AfxGetResourceHandle(), kButtonsBitmap};
    built = m_row.SendMessage(TB_ADDBITMAP, 5, reinterpret_cast<LPARAM>(&add)) >= 0;
  }
  if (built) {
    TBBUTTON buttons[9]{};
    for (int i = 0, slot = 0; i < 5; ++i) {
      if (i > 0) buttons[slot++].fsStyle = TBSTYLE_SEP;
      TBBUTTON& b = buttons[slot++];
      b.iBitmap = i;
      b.idCommand = static_cast<int>(kStartupFirstCommand) + i;
      b.fsState = (i == 0 && m_bNoRecentFile) ? 0 : TBSTATE_ENABLED;
      b.fsStyle = TBSTYLE_BUTTON;
    }
    built = m_row.AddButtons(9, buttons);
  }
  if (!built) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  m_row.SendMessage(TB_SETPARENT, static_cast<WPARAM>(m_hWnd), 0);
  if (CWnd* old = GetDlgItem(kRowPlaceholder)) old->DestroyWindow();
  LayOut();
  return TRUE;
}

void bxCStartupDlg::LayOut() {
  const RECT frame = ChildRect(this, kLogoFrame);
  RECT row{};
  m_row.GetWindowRect(&row);
  ScreenToClient(&row);
  RECT first{};
  RECT last{};
  const int count = m_row.GetButtonCount();
  m_row.SendMessage(TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  m_row.SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&last));
  const int rowWidth = first.left + last.right;
  const int buttonHeight = first.bottom - first.top;
  const int width = std::max(m_nLogoWidth + 8 + 2 * static_cast<int>(frame.left), rowWidth + 3 * static_cast<int>(row.left));
  RECT window{};
  GetWindowRect(&window);
  RECT client{};
  GetClientRect(&client);
  const int chromeX = (window.right - window.left) - (client.right - client.left);
  const int height = (window.bottom - window.top) - (frame.bottom - frame.top) - (row.bottom - row.top) +
                     buttonHeight + m_nLogoHeight + 10;
  const int newWidth = width + chromeX;
  const int centreX = (window.left + window.right) / 2;
  const int centreY = (window.top + window.bottom) / 2;
  SetWindowPos(nullptr, centreX - newWidth / 2, centreY - height / 2, newWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
  const int frameWidth = m_nLogoWidth + 8;
  const int frameHeight = m_nLogoHeight + 8;
  const int grown = frameHeight - (frame.bottom - frame.top);
  if (CWnd* logo = GetDlgItem(kLogoFrame))
    logo->SetWindowPos(nullptr, (width - frameWidth) / 2 - 2, frame.top, frameWidth, frameHeight, SWP_NOZORDER);
  m_row.SetWindowPos(nullptr, (width - rowWidth) / 2 - 2, row.top + grown, rowWidth, buttonHeight + 2, SWP_NOZORDER);
  CenterWindow();
}

BOOL bxCStartupDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id >= kStartupFirstCommand && id <= kStartupLastCommand) {
    if (id == kStartupFirstCommand && m_bNoRecentFile) return TRUE;
    EndDialog(static_cast<int>(id));
    return TRUE;
  }
  if (id >= kCreditsFirstButton && id <= kCreditsLastButton) {
    CreditsPress(static_cast<int>(id - kCreditsFirstButton));
    return TRUE;
  }
  return bxCDialog::OnCommand(wParam, lParam);
}

void bxCStartupDlg::CreditsPress(int offset) {
  if (m_nPresses < static_cast<int>(kCreditsSequence.size()) && kCreditsSequence[m_nPresses] == offset) {
    if (++m_nPresses == static_cast<int>(kCreditsSequence.size())) OpenCredits();
    return;
  }
  const bool shown = m_nPresses == static_cast<int>(kCreditsSequence.size());
  m_nPresses = 0;
  if (shown) CloseCredits();
}

void bxCStartupDlg::OpenCredits() {
  if (m_creditsText.empty()) {
    HRSRC found = FindResourceA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kCreditsResource), "RTF");
    HGLOBAL loaded = found != 0 ? LoadResource(AfxGetResourceHandle(), found) : 0;
    const auto* bytes = static_cast<const unsigned char*>(loaded != 0 ? LockResource(loaded) : nullptr);
    if (bytes == nullptr) return;
    const DWORD size = SizeofResource(AfxGetResourceHandle(), found);
    m_creditsText.reserve(size);
    for (DWORD i = 0; i < size; ++i) m_creditsText.push_back(static_cast<char>(UnscrambleCreditsByte(bytes[i])));
  }
  if (m_hRichText == 0) m_hRichText = LoadLibraryA("RICHED32.DLL");
  if (m_hRichText == 0) return;
  RECT area = ChildRect(this, kLogoFrame);
  InflateRect(&area, -3, -3);
  if (!m_credits.CreateEx(0, RICHEDIT_CLASSA, "", WS_CHILD | WS_DISABLED | ES_AUTOVSCROLL | ES_MULTILINE, area, this,
                          kCreditsWindowId))
    return;
  m_credits.SendMessage(EM_SETBKGNDCOLOR, 0, 0);
  m_credits.SetRedraw(FALSE);
  m_nReadPosition = 0;
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(this), 0, &StreamCredits};
  m_credits.SendMessage(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  m_credits.SetRedraw(TRUE);
  m_credits.ShowWindow(SW_SHOW);
  CClientDC screen(nullptr);
  const int column = 11 * GetDeviceCaps(screen.GetSafeHdc(), LOGPIXELSX) / 4;
  RECT client{};
  m_credits.GetClientRect(&client);
  const int left = std::max(0, (static_cast<int>(client.right) - column) / 2);
  RECT format{left, 10, std::min(static_cast<int>(client.right), left + column), client.bottom - 10};
  m_credits.SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
  m_nSteps = 0;
  m_dwLastStep = timeGetTime();
  SetTimer(kCreditsTimer, 1, nullptr);
}

DWORD CALLBACK bxCStartupDlg::StreamCredits(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
  auto* self = reinterpret_cast<bxCStartupDlg*>(cookie);
  const size_t left = self->m_creditsText.size() - self->m_nReadPosition;
  const size_t count = std::min(left, static_cast<size_t>(std::max<LONG>(wanted, 0)));
  std::copy_n(self->m_creditsText.data() + self->m_nReadPosition, count, buffer);
  self->m_nReadPosition += count;
  *given = static_cast<LONG>(count);
  return 0;
}

void bxCStartupDlg::CloseCredits() {
  KillTimer(kCreditsTimer);
  if (m_credits.m_hWnd != 0) m_credits.DestroyWindow();
  if (CWnd* logo = GetDlgItem(kLogoFrame)) logo->Invalidate();
}

void bxCStartupDlg::ScrollStep() {
  const DWORD now = timeGetTime();
  if (now - m_dwLastStep < kStepPeriod || m_credits.m_hWnd == 0) return;
  m_dwLastStep = now;
  const auto segment = static_cast<int>(std::count_if(std::begin(kSegments), std::end(kSegments),
                                                      [this](int step) { return step <= m_nSteps; }));
  if (segment == 18) {
    m_credits.SendMessage(EM_LINESCROLL, 0, -m_credits.SendMessage(EM_GETFIRSTVISIBLELINE));
    m_nSteps = 0;
    return;
  }
  if (segment % 2 == 1) m_credits.SendMessage(EM_LINESCROLL, 0, 1);
  ++m_nSteps;
}

HBRUSH bxCStartupDlg::PaintLogo(HDC dc, HWND control) {
  RECT r{};
  ::GetClientRect(control, &r);
  DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
  bxBltParams blt{};
  blt.flags = 0x2040;
  blt.dc = dc;
  blt.x = r.left + 4;
  blt.y = r.top + 4;
  blt.width = m_nLogoWidth;
  blt.height = m_nLogoHeight;
  blt.dib = GlobalLock(m_hLogo);
  bxBltDIB(&blt);
  return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
}

LRESULT bxCStartupDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CTLCOLORSTATIC && m_hLogo != 0 &&
      static_cast<HWND>(lParam) == ::GetDlgItem(m_hWnd, static_cast<int>(kLogoFrame)))
    return static_cast<LRESULT>(PaintLogo(static_cast<HDC>(wParam), static_cast<HWND>(lParam)));
  if (message == WM_TIMER && wParam == kCreditsTimer) {
    ScrollStep();
    return 0;
  }
  return bxCDialog::WindowProc(message, wParam, lParam);
}
