// The bars' layout kept in the application's registry: which bars are
// shown, the side each is docked to or the place it floats at.
#include <platform/afx/control_bars.h>
#include <platform/afx/profile.h>
#include <platform/user.h>

#include <string>
#include <vector>

namespace {

// Index 0 under the profile name "Main" gives "Main-Bar0".
std::string BarSection(LPCSTR profileName, int index) {
  return std::string(profileName) + "-Bar" + std::to_string(index);
}

std::string SummarySection(LPCSTR profileName) { return std::string(profileName) + "-Summary"; }

UINT DockBarIdOfStyle(DWORD style) {
  // Floating is tested first because a floating bar's style can carry an alignment bit as well. A
  // style with neither gives 0, which LoadBarState treats as no place to restore.
  if (style & CBRS_FLOATING) return AFX_IDW_DOCKBAR_FLOAT;
  switch (style & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_TOP: return AFX_IDW_DOCKBAR_TOP;
    case CBRS_ALIGN_LEFT: return AFX_IDW_DOCKBAR_LEFT;
    case CBRS_ALIGN_RIGHT: return AFX_IDW_DOCKBAR_RIGHT;
    case CBRS_ALIGN_BOTTOM: return AFX_IDW_DOCKBAR_BOTTOM;
    default: return 0;
  }
}

// Carries the frame to match and the list to fill through the enumeration's single LPARAM.
struct OwnedFloats {
  HWND frame;
  std::vector<CControlBar*> bars;
};

BOOL CALLBACK CollectFloat(HWND hwnd, LPARAM data) {
  auto* floats = reinterpret_cast<OwnedFloats*>(data);
  // Returning TRUE keeps the enumeration going; FALSE would end it before the remaining windows
  // were seen.
  if (::GetWindow(hwnd, GW_OWNER) != floats->frame) return TRUE;
  if (auto* mini = dynamic_cast<CMiniDockFrameWnd*>(CWnd::FromHandlePermanent(hwnd)))
    if (CControlBar* bar = mini->GetBar(); bar && bar->m_hWnd && ::GetParent(bar->m_hWnd) == hwnd)
      floats->bars.push_back(bar);
  return TRUE;
}

}  // namespace

// Bars inside the frame are found among its direct children. Floating ones sit in top-level
// windows that the frame merely owns, so a second search over the desktop's windows adds them.
std::vector<CControlBar*> CFrameWnd::AllControlBars() const {
  std::vector<CControlBar*> bars;
  if (!m_hWnd) return bars;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(child))) bars.push_back(bar);
  OwnedFloats floats{m_hWnd, {}};
  ::EnumWindows(&CollectFloat, reinterpret_cast<LPARAM>(&floats));
  bars.insert(bars.end(), floats.bars.begin(), floats.bars.end());
  return bars;
}

void CFrameWnd::SaveBarState(LPCSTR profileName) const {
  if (!profileName) return;
  int count = 0;
  for (CControlBar* bar : AllControlBars()) {
    const int id = ::GetDlgCtrlID(bar->m_hWnd);
    // A bar without an id could not be found again on loading. Skipping it before count advances
    // keeps the section numbers free of gaps.
    if (id == 0) continue;
    const std::string section = BarSection(profileName, count++);
    const DWORD style = bar->GetBarStyle();
    const UINT side = DockBarIdOfStyle(style);
    // The point's meaning depends on the side: screen coordinates of the floating window's client
    // corner, or the kept docking point, which loading takes as relative to the frame's client
    // area. Otherwise it stays 0,0.
    POINT at{};
    if (side == AFX_IDW_DOCKBAR_FLOAT) {
      ::ClientToScreen(::GetParent(bar->m_hWnd), &at);
    } else if (bar->m_bDockedAt) {
      at = bar->m_ptDockedAt;
    }
    AfxWriteProfileInt(section.c_str(), "BarID", id);
    AfxWriteProfileInt(section.c_str(), "Visible", bar->IsVisible() ? 1 : 0);
    AfxWriteProfileInt(section.c_str(), "DockSide", static_cast<int>(side));
    AfxWriteProfileInt(section.c_str(), "DockedAt", bar->m_bDockedAt ? 1 : 0);
    AfxWriteProfileInt(section.c_str(), "Horz", (style & CBRS_ORIENT_HORZ) ? 1 : 0);
    AfxWriteProfileInt(section.c_str(), "X", at.x);
    AfxWriteProfileInt(section.c_str(), "Y", at.y);
  }
  // The count limits what loading reads, so sections left from an earlier save with more bars are
  // ignored.
  AfxWriteProfileInt(SummarySection(profileName).c_str(), "Bars", count);
}

void CFrameWnd::LoadBarState(LPCSTR profileName) {
  if (!profileName || !m_hWnd) return;
  // With no saved summary the count is 0 and the bars stay as they are.
  const int count = static_cast<int>(AfxGetProfileInt(SummarySection(profileName).c_str(), "Bars", 0));
  // The list is taken once before the loop, since docking and floating move bars between windows.
  const std::vector<CControlBar*> bars = AllControlBars();
  for (int i = 0; i < count; ++i) {
    const std::string section = BarSection(profileName, i);
    const UINT id = AfxGetProfileInt(section.c_str(), "BarID", 0);
    CControlBar* bar = nullptr;
    for (CControlBar* candidate : bars)
      if (id != 0 && static_cast<UINT>(::GetDlgCtrlID(candidate->m_hWnd)) == id) bar = candidate;
    if (!bar) continue;
    const UINT side = AfxGetProfileInt(section.c_str(), "DockSide", 0);
    // The profile returns unsigned values; the cast brings back negative positions, as on a
    // monitor left of the primary one.
    const POINT at{static_cast<int>(AfxGetProfileInt(section.c_str(), "X", 0)),
                   static_cast<int>(AfxGetProfileInt(section.c_str(), "Y", 0))};
    if (side == AFX_IDW_DOCKBAR_FLOAT) {
      const bool horz = AfxGetProfileInt(section.c_str(), "Horz", 1) != 0;
      // The saved orientation is passed as an alignment: top for a horizontal bar, left for a
      // vertical one.
      FloatControlBar(bar, CPoint(at), horz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
    } else if (side >= AFX_IDW_DOCKBAR_TOP && side <= AFX_IDW_DOCKBAR_BOTTOM) {
      if (AfxGetProfileInt(section.c_str(), "DockedAt", 0) != 0) {
        POINT corner = at;
        ::ClientToScreen(m_hWnd, &corner);
        // An empty rectangle is enough, as only the corner was saved; it is in screen coordinates
        // by now.
        const RECT beside{corner.x, corner.y, corner.x, corner.y};
        DockControlBar(bar, side, &beside);
      } else {
        DockControlBar(bar, side);
      }
    } else {
      // An unknown side leaves the bar untouched, its visibility included.
      continue;
    }
    // Visibility comes after the placing, and a missing value counts as visible.
    ShowControlBar(bar, AfxGetProfileInt(section.c_str(), "Visible", 1) != 0, FALSE);
  }
}
