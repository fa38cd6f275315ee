// The framework's status bar over the layer's status bar control.
#include <platform/afx/status_bar.h>

#include <platform/afx/module_state.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

// Room around a pane's text: the part's edges and the text's inset.
constexpr int kPaneMargin = 8;

}  // namespace

// The window goes in the destructor's body, so messages sent while it is destroyed still find
// panes_ alive.
CStatusBar::~CStatusBar() { DestroyWindow(); }

// Splits style in two: the CBRS_ bits stay in m_dwStyle for the framework, the rest goes to the
// control. The CCS_ flags keep the control from sizing and aligning itself, so it starts as an
// empty rectangle and its place comes from outside.
BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  m_dwStyle = style & CBRS_ALL;
  const DWORD window = (style & ~CBRS_ALL) | WS_CHILD | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;
  if (!CWnd::Create(STATUSCLASSNAMEA, nullptr, window, RECT{0, 0, 0, 0}, parent, id)) return FALSE;
  // Stays null when the parent is not a frame window; the bar itself still works then.
  m_pDockSite = parent ? dynamic_cast<CFrameWnd*>(parent) : nullptr;
  return TRUE;
}

// Measures with the font the control draws in, or the default GUI font if it has none set. Returns
// 0 without a window, so the panes get real widths only if Create has run before SetIndicators.
int CStatusBar::TextWidth(LPCSTR text) const {
  if (!m_hWnd || !text || !*text) return 0;
  const HDC dc = ::GetDC(m_hWnd);
  HFONT font = static_cast<HFONT>(SendMessage(WM_GETFONT));
  if (!font) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  const HGDIOBJ old = ::SelectObject(dc, font);
  SIZE size{};
  ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  return size.cx;
}

// Replaces all panes. An id whose string fails to load still gets a pane, with no text and width
// 0, so indices keep matching ids; the FALSE result only reports it.
BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  if (count < 0 || (count > 0 && !ids)) return FALSE;
  panes_.clear();
  BOOL all = TRUE;
  for (int i = 0; i < count; ++i) {
    Pane pane{ids[i], SBPS_NORMAL, 0, CString(), 0, {}};
    if (pane.id != ID_SEPARATOR) {
      char text[256]{};
      if (AfxLoadString(pane.id, text, sizeof text) > 0) {
        pane.text = text;
        pane.width = TextWidth(text);
      } else {
        all = FALSE;
      }
    }
    panes_.push_back(pane);
  }
  // The first pane takes whatever width the others leave. This replaces the SBPS_NORMAL from the
  // loop, and its measured width is not used while it stretches.
  if (!panes_.empty()) panes_.front().style = SBPS_NOBORDERS | SBPS_STRETCH;
  UpdateParts();
  return all;
}

// Finds the first match only: several separators share ID_SEPARATOR, and the later ones can be
// reached by index alone.
int CStatusBar::CommandToIndex(UINT id) const {
  for (size_t i = 0; i < panes_.size(); ++i)
    if (panes_[i].id == id) return static_cast<int>(i);
  return -1;
}

UINT CStatusBar::GetItemID(int index) const {
  return index >= 0 && index < GetCount() ? panes_[static_cast<size_t>(index)].id : 0;
}

// A bad index or a bar without a window yields an empty rectangle, not the caller's old values.
void CStatusBar::GetItemRect(int index, LPRECT rect) const {
  if (!rect) return;
  *rect = RECT{};
  if (m_hWnd && index >= 0 && index < GetCount()) SendMessage(SB_GETRECT, index, reinterpret_cast<LPARAM>(rect));
}

// On a bad index the three outputs keep what the caller put in them.
void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  if (index < 0 || index >= GetCount()) return;
  const Pane& pane = panes_[static_cast<size_t>(index)];
  id = pane.id;
  style = pane.style;
  width = pane.width;
}

// Keeps the pane's text and lays out all parts again, since one new width moves the edges of the
// panes after it and the room for the stretching one.
void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  if (index < 0 || index >= GetCount()) return;
  Pane& pane = panes_[static_cast<size_t>(index)];
  pane.id = id;
  pane.style = style;
  pane.width = std::max(width, 0);
  UpdateParts();
}

UINT CStatusBar::GetPaneStyle(int index) const {
  return index >= 0 && index < GetCount() ? panes_[static_cast<size_t>(index)].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style) {
  if (index < 0 || index >= GetCount() || panes_[static_cast<size_t>(index)].style == style) return;
  // The XOR leaves just the bits that differ. Only a change of SBPS_STRETCH moves edges; for other
  // bits it is enough to send this one pane again.
  const bool layout = ((panes_[static_cast<size_t>(index)].style ^ style) & SBPS_STRETCH) != 0;
  panes_[static_cast<size_t>(index)].style = style;
  if (layout) UpdateParts();
  else ShowPaneText(index);
}

CString CStatusBar::GetPaneText(int index) const {
  return index >= 0 && index < GetCount() ? panes_[static_cast<size_t>(index)].text : CString();
}

BOOL CStatusBar::SetPaneText(int index, LPCSTR text, BOOL update) {
  if (index < 0 || index >= GetCount()) return FALSE;
  Pane& pane = panes_[static_cast<size_t>(index)];
  // The idle update sets the same text again and again: compared first,
  // copied only when it changed.
  const LPCSTR now = text ? text : "";
  if (pane.text == now) return TRUE;
  pane.text = now;
  ShowPaneText(index);
  if (update && m_hWnd) UpdateWindow();
  return TRUE;
}

void CStatusBar::ShowPaneText(int index) {
  if (!m_hWnd) return;
  const Pane& pane = panes_[static_cast<size_t>(index)];
  const LPCSTR text = (pane.style & SBPS_DISABLED) ? "" : static_cast<LPCSTR>(pane.text);
  // These SBPS_ bits have the same values as the control's SBT_ drawing flags, so they can be
  // combined with the part index in wParam unchanged.
  const UINT type = pane.style & (SBPS_NOBORDERS | SBPS_POPOUT | SBPS_OWNERDRAW);
  // The control's own WM_SETTEXT would reset the first part's borders.
  CWnd::DefWindowProc(SB_SETTEXTA, static_cast<WPARAM>(index) | type, reinterpret_cast<LPARAM>(text));
}

// Turns pane widths into the right edges SB_SETPARTS wants. With a client width of 400, side
// borders 0, gaps of 2 and panes of stretch, 40 and 30, fixed is 48 + 2 + 38 + 2 = 90, spare is
// 310 and the edges are 310, 360 and 400.
void CStatusBar::UpdateParts() {
  if (!m_hWnd || panes_.empty()) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  int borders[3]{};
  SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
  const int between = borders[2];
  int fixed = 0;
  // panes_.size() means that no stretching pane was found. Only the first one counts; a second
  // pane with the flag keeps its own width.
  size_t stretch = panes_.size();
  for (size_t i = 0; i < panes_.size(); ++i) {
    if ((panes_[i].style & SBPS_STRETCH) && stretch == panes_.size()) stretch = i;
    else fixed += panes_[i].width + kPaneMargin;
    if (i > 0) fixed += between;
  }
  // In a bar too narrow for its fixed panes the stretching pane shrinks to 0 and the last edges
  // lie beyond the client area.
  const int spare = std::max<int>(client.right - 2 * borders[0] - fixed, 0);
  std::vector<int> rights;
  int edge = borders[0];
  for (size_t i = 0; i < panes_.size(); ++i) {
    if (i > 0) edge += between;
    edge += i == stretch ? spare : panes_[i].width + kPaneMargin;
    rights.push_back(edge);
  }
  SendMessage(SB_SETPARTS, static_cast<WPARAM>(rights.size()), reinterpret_cast<LPARAM>(rights.data()));
  for (size_t i = 0; i < panes_.size(); ++i) ShowPaneText(static_cast<int>(i));
}

CSize CStatusBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
  if (!m_hWnd) return CSize(0, 0);
  const HDC dc = ::GetDC(m_hWnd);
  HFONT font = static_cast<HFONT>(SendMessage(WM_GETFONT));
  if (!font) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  const HGDIOBJ old = ::SelectObject(dc, font);
  TEXTMETRICA tm{};
  ::GetTextMetricsA(dc, &tm);
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  int borders[3]{};
  SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
  // With a text height of 13 and a vertical border of 2 this gives 13 + 2 + 4 + 2 = 21.
  const int height = static_cast<int>(tm.tmHeight) + 2 + 2 * borders[1] + 2;
  return CSize(stretch && horz ? 32767 : 0, height);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL) {
  CStatusCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = static_cast<UINT>(panes_.size());
  // Each pane remembers how its command was answered last time, so an idle pass need not search
  // the whole route again. The memory holds for one target and one route generation; a change of
  // either clears it for all panes.
  const UINT routes = AfxGetCommandRouteGeneration();
  if (routes != learntRoutes_ || target != learntTarget_) {
    for (Pane& pane : panes_) pane.route = {};
    learntRoutes_ = routes;
    learntTarget_ = target;
  }
  // A handler may change the panes: each is looked up afresh.
  for (size_t i = 0; i < panes_.size(); ++i) {
    const Pane& pane = panes_[i];
    if (pane.id == ID_SEPARATOR) continue;
    // SetPaneInfo can give a pane another id, and what was learnt for the old one must not be used
    // for it.
    const bool learnt = pane.routeId == pane.id;
    // Panes without a handler stay as they are.
    if (learnt && pane.route.settled) continue;
    state.m_nID = pane.id;
    state.m_nIndex = static_cast<UINT>(i);
    state.m_bHandlerAsked = FALSE;
    // Tries the remembered handler directly. If that fails, the flag is reset and the full search
    // below runs as if nothing had been tried.
    if (learnt && pane.route.entry) {
      if (state.DoUpdateThrough(pane.route, nullptr, FALSE)) continue;
      state.m_bHandlerAsked = FALSE;
    }
    const BOOL handled = state.DoUpdate(target, FALSE);
    // The handler may have changed the routes, removed this pane or given it another id. The
    // result then no longer belongs to this pane and is not stored.
    if (AfxGetCommandRouteGeneration() != learntRoutes_ || i >= panes_.size() || panes_[i].id != state.m_nID) continue;
    panes_[i].routeId = state.m_nID;
    panes_[i].route = state.LearntRoute(handled);
  }
}

// The window's text is pane 0's text. Setting and reading it both go through panes_, so the stored
// text and the shown one agree.
LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) {
    if (!panes_.empty()) SetPaneText(0, reinterpret_cast<LPCSTR>(lParam), FALSE);
    return TRUE;
  }
  if (message == WM_GETTEXT) {
    const CString text = GetPaneText(0);
    if (!lParam || wParam == 0) return 0;
    // Leaves room for the terminator: with wParam 5, "Ready" is cut to "Read" and 4 is returned.
    const int count = std::min<int>(text.GetLength(), static_cast<int>(wParam) - 1);
    std::memcpy(reinterpret_cast<char*>(lParam), static_cast<LPCSTR>(text), static_cast<size_t>(count));
    reinterpret_cast<char*>(lParam)[count] = '\0';
    return count;
  }
  if (message == WM_GETTEXTLENGTH) return GetPaneText(0).GetLength();
  const LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
  // Runs after the base class has handled the new size, because the spare width depends on the
  // client area.
  if (message == WM_SIZE) UpdateParts();
  return result;
}

// Clears the disabled bit first and adds it back only when off, so the other style bits survive.
// An unchanged style ends early in SetPaneStyle, which keeps repeated idle updates cheap.
void CStatusCmdUI::Enable(BOOL on) {
  m_bEnableChanged = TRUE;
  CStatusBar* bar = Bar();
  const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_DISABLED;
  bar->SetPaneStyle(static_cast<int>(m_nIndex), on ? style : style | SBPS_DISABLED);
}

// A pane has no check mark: any nonzero check shows it popped out instead.
void CStatusCmdUI::SetCheck(int check) {
  CStatusBar* bar = Bar();
  const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_POPOUT;
  bar->SetPaneStyle(static_cast<int>(m_nIndex), check ? style | SBPS_POPOUT : style);
}

void CStatusCmdUI::SetText(LPCSTR text) { Bar()->SetPaneText(static_cast<int>(m_nIndex), text); }
