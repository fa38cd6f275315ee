#include "shell/placement/persistent_frame.h"

#include <platform/afx/profile.h>
#include <platform/gdi.h>

#include <string_view>

#include "shell/placement/frame_placement.h"
#include "shell/placement/placement_text.h"

IMPLEMENT_DYNAMIC(CPersistentFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CPersistentFrame, CFrameWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The bars may sit in dock bars, so the search goes down the whole tree.
HWND FindDescendant(HWND parent, int id) {
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (::GetDlgCtrlID(child) == id) return child;
    if (HWND deeper = FindDescendant(child, id)) return deeper;
  }
  return 0;
}

void ShowBar(LPCSTR section, HWND frame, int id, LPCSTR key) {
  if (HWND bar = FindDescendant(frame, id))
    ::ShowWindow(bar, AfxGetProfileInt(section, key, 1) != 0 ? SW_SHOWNORMAL : SW_HIDE);
}

void SaveBar(LPCSTR section, HWND frame, int id, LPCSTR key) {
  if (HWND bar = FindDescendant(frame, id))
    AfxWriteProfileInt(section, key, (::GetWindowLongA(bar, GWL_STYLE) & WS_VISIBLE) ? 1 : 0);
}

}  // namespace

void CPersistentFrame::ActivateFrame(int cmdShow) {
  if (firstActivation_ != 0) {
    firstActivation_ = 0;
    RestorePlacement(cmdShow);
  }
  CFrameWnd::ActivateFrame(cmdShow);
}

void CPersistentFrame::RestorePlacement(int& cmdShow) {
  const LPCSTR section = section_;
  const CString rect = AfxGetProfileString(section, kRectKey);
  if (rect.IsEmpty() && keepCreatedPlace_) return;
  const FrameShow show =
      FrameShowFor(std::string_view(rect, static_cast<size_t>(rect.GetLength())),
                   static_cast<int>(AfxGetProfileInt(section, kIconicKey, 0)),
                   static_cast<int>(AfxGetProfileInt(section, kMaximizedKey, 0)),
                   POINT{-::GetSystemMetrics(SM_CXBORDER), -::GetSystemMetrics(SM_CYBORDER)});
  ShowBar(section, m_hWnd, kStandardToolBarId, kToolBarKey);
  ShowBar(section, m_hWnd, kStatusBarId, kStatusBarKey);
  ::SetWindowPlacement(m_hWnd, &show.placement);

  HDC screen = ::GetDC(0);
  const int width = ::GetDeviceCaps(screen, HORZRES);
  const int height = ::GetDeviceCaps(screen, VERTRES);
  ::ReleaseDC(0, screen);
  RECT window{};
  GetWindowRect(&window);
  const POINT corner = KeptOnScreen(window, width, height);
  if (corner.x != window.left || corner.y != window.top)
    SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  cmdShow = show.showCommand;
}

void CPersistentFrame::SavePlacement() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!::GetWindowPlacement(m_hWnd, &placement)) return;
  const LPCSTR section = section_;
  const FrameState state = FrameStateOf(placement);
  const RECT& r = placement.rcNormalPosition;
  AfxWriteProfileString(section, kRectKey, FormatCoordinates({r.left, r.top, r.right, r.bottom}).c_str());
  AfxWriteProfileInt(section, kIconicKey, state.iconic);
  AfxWriteProfileInt(section, kMaximizedKey, state.maximized);
  SaveBar(section, m_hWnd, kStandardToolBarId, kToolBarKey);
  SaveBar(section, m_hWnd, kStatusBarId, kStatusBarKey);
}

void CPersistentFrame::OnDestroy() {
  SavePlacement();
  CFrameWnd::OnDestroy();
}
