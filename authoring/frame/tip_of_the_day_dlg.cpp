#include "frame/tip_of_the_day_dlg.h"

#include <platform/afx/file.h>
#include <platform/afx/profile.h>
#include <platform/files.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

#include "frame/tips_reader.h"

namespace {

constexpr char kSection[] = "TipOfTheDay";
constexpr UINT kCannotFind = 50751;
constexpr UINT kCannotRead = 50752;
constexpr UINT kPictureBitmap = 314;

CString Loaded(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

bxCTipOfTheDayDlg::bxCTipOfTheDayDlg(CWnd* parent, const CString& folder, BOOL showOnStartUp)
    : bxCDialog(kTipTemplate, parent), m_bShowOnStartUp(showOnStartUp), m_folder(folder) {}

bxCTipOfTheDayDlg::~bxCTipOfTheDayDlg() {
  if (m_bOpen) AfxWriteProfileInt(kSection, "FilePos", static_cast<int>(m_nPosition));
}

CString bxCTipOfTheDayDlg::FileStamp(LPCSTR path) {
  CFileStatus status{};
  if (!CFile::GetStatus(path, status)) return {};
  // 100-nanosecond ticks since 1601 to seconds since 1970.
  const unsigned long long ticks =
      (static_cast<unsigned long long>(status.m_ctime.dwHighDateTime) << 32) | status.m_ctime.dwLowDateTime;
  const std::time_t seconds = static_cast<std::time_t>((ticks - 116444736000000000ull) / 10000000ull);
  CString stamp = std::ctime(&seconds);
  stamp.TrimRight();
  return stamp;
}

BOOL bxCTipOfTheDayDlg::OnInitDialog() {
  CString path = m_folder;
  if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\' && path[path.GetLength() - 1] != '/') path += '\\';
  path += kTipsFileName;
  CFile file;
  if (file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
    const auto length = static_cast<std::size_t>(file.GetLength());
    m_file.resize(length);
    if (length > 0) m_file.resize(file.Read(m_file.data(), static_cast<UINT>(length)));
    file.Close();
    m_bOpen = TRUE;
    int position = static_cast<int>(AfxGetProfileInt(kSection, "FilePos", 0));
    const CString stamp = FileStamp(path);
    if (stamp != AfxGetProfileString(kSection, "TimeStamp", "")) {
      position = 0;
      AfxWriteProfileString(kSection, "TimeStamp", stamp);
    }
    if (position < 0) {
      m_bOpen = FALSE;
      AfxMessageBox(kCannotRead, MB_OK);
      EndDialog(-1);
      return TRUE;
    }
    m_nPosition = static_cast<std::size_t>(position);
    ReadNextTip();
  } else {
    m_tip = Loaded(kCannotFind);
    if (CWnd* next = GetDlgItem(kTipNext)) next->EnableWindow(FALSE);
  }
  CClientDC screen(nullptr);
  const int dpi = GetDeviceCaps(screen.GetSafeHdc(), LOGPIXELSY);
  if (m_headingFont.CreateFont(-MulDiv(16, dpi, 72), 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial")) {
    if (CWnd* heading = GetDlgItem(kTipHeading)) heading->SetFont(static_cast<HFONT>(m_headingFont.GetSafeHandle()));
  }
  m_tipFont.CreateFont(-MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  m_picture.LoadBitmap(kPictureBitmap);
  CheckDlgButton(static_cast<int>(kTipShowOnStartUp), m_bShowOnStartUp ? BST_CHECKED : BST_UNCHECKED);
  return bxCDialog::OnInitDialog();
}

void bxCTipOfTheDayDlg::ReadNextTip() {
  std::string tip;
  if (!::ReadNextTip(m_file, m_nPosition, tip)) {
    // A file without one tip line: nothing to go round.
    m_bOpen = FALSE;
    m_tip = Loaded(kCannotFind);
    if (CWnd* next = GetDlgItem(kTipNext)) next->EnableWindow(FALSE);
    return;
  }
  m_tip = tip.c_str();
}

BOOL bxCTipOfTheDayDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kTipNext) {
    ReadNextTip();
    if (CWnd* text = GetDlgItem(kTipText)) text->Invalidate();
    return TRUE;
  }
  return bxCDialog::OnCommand(wParam, lParam);
}

void bxCTipOfTheDayDlg::OnOK() {
  m_bShowOnStartUp = IsDlgButtonChecked(static_cast<int>(kTipShowOnStartUp)) == BST_CHECKED;
  bxCDialog::OnOK();
}

HBRUSH bxCTipOfTheDayDlg::PaintControl(HDC dc, UINT id) {
  HWND control = ::GetDlgItem(m_hWnd, static_cast<int>(id));
  RECT r{};
  ::GetClientRect(control, &r);
  if (id == kTipFrame) {
    DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
  } else if (id == kTipPicture) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    if (m_picture.GetSafeHandle() != 0) {
      HDC memory = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(memory, m_picture.GetSafeHandle());
      BitBlt(dc, (r.right - 36) / 2, (r.bottom - 48) / 2, 36, 48, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteDC(memory);
    }
  } else {
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
    RECT inside = r;
    InflateRect(&inside, -2, -2);
    FillRect(dc, &inside, GetSysColorBrush(COLOR_WINDOW));
    InflateRect(&r, -6, -6);
    HGDIOBJ old = m_tipFont.GetSafeHandle() != 0 ? SelectObject(dc, m_tipFont.GetSafeHandle()) : 0;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextA(dc, m_tip, m_tip.GetLength(), &r, DT_WORDBREAK | DT_NOPREFIX);
    if (old != 0) SelectObject(dc, old);
  }
  return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

LRESULT bxCTipOfTheDayDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
    const UINT id = static_cast<UINT>(::GetDlgCtrlID(static_cast<HWND>(lParam)));
    if (id == kTipFrame || id == kTipPicture || id == kTipText)
      return static_cast<LRESULT>(PaintControl(static_cast<HDC>(wParam), id));
  }
  return bxCDialog::WindowProc(message, wParam, lParam);
}
