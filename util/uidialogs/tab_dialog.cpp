// bxCTabDialog: a paged dialog switched by the tab control 185, with
// disabled tabs drawn greyed and skipped by the mouse and Ctrl+Tab.
#include <qndul50/pagedialog.h>

#include <algorithm>
#include <cstring>

// Keeps a tab control and the pages of the dialog in step, using the tab index as the page slot. A
// user's change of tab comes in two steps: OnTabSelChanging may refuse it and notes the old tab,
// then OnTabSelChange switches the page or restores that tab. Ctrl+Tab takes its own path through
// PreTranslateMessage, with the same OnKillActive check. Adding or switching a page ends in
// FitDisplayAreaToPage, which can enlarge the dialog but not shrink it. OnDrawItem paints the tabs
// and looks up the enabled state as it does so.
IMPLEMENT_DYNAMIC(bxCTabDialog, bxCPagedDialog)

BEGIN_MESSAGE_MAP(bxCTabDialog, bxCPagedDialog)
  ON_WM_DRAWITEM()
  ON_NOTIFY(TCN_SELCHANGING, BX_IDC_TABCTRL, OnTabSelChanging)
  ON_NOTIFY(TCN_SELCHANGE, BX_IDC_TABCTRL, OnTabSelChange)
  ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

// Owner drawing makes the control send WM_DRAWITEM, which the greyed text of disabled tabs depends
// on; TCS_FOCUSNEVER keeps the focus off the tabs when they are clicked.
constexpr DWORD kTabStyles = TCS_MULTILINE | TCS_OWNERDRAWFIXED | TCS_FOCUSNEVER;
// Counts the terminator, so a tab text read back holds at most 49 characters.
constexpr int kTabTextSize = 50;

// Gives a window's rectangle in the client coordinates of parent, so that siblings can be compared
// and moved in one system.
RECT WindowRectIn(HWND window, HWND parent) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<LPPOINT>(&rect), 2);
  return rect;
}

}  // namespace

bxCTabDialog::bxCTabDialog(UINT templateId, CWnd* parent) : bxCPagedDialog(templateId, parent) {}

CWnd* bxCTabDialog::GetSwitchControl() { return GetDlgItem(BX_IDC_TABCTRL); }

void bxCTabDialog::SetPageEnabled(int slot, BOOL enable) {
  bxCPagedDialog::SetPageEnabled(slot, enable);
  HWND tabs = ::GetDlgItem(m_hWnd, BX_IDC_TABCTRL);
  if (!tabs) return;
  RECT rect{};
  // The new state is already recorded, so the forced repaint of this one tab lets OnDrawItem pick
  // it up. A slot without a tab has no rectangle and nothing is repainted.
  if (::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(slot), reinterpret_cast<LPARAM>(&rect))) {
    ::InvalidateRect(tabs, &rect, TRUE);
    ::UpdateWindow(tabs);
  }
}

void bxCTabDialog::OnPageAdded(bxCTabPage* page) {
  HWND tabs = ::GetDlgItem(m_hWnd, BX_IDC_TABCTRL);
  if (!tabs) return;
  CString title = page->m_strTitle;
  // A title set beforehand wins; the template's caption fills in for an empty one, in the local
  // copy and not in the page.
  if (title.IsEmpty()) page->GetTemplateCaption(title);
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(title));
  // Inserting at the current count appends the tab, which keeps tab index and page slot equal;
  // GetPage(tab) and IsPageEnabled(tab) rely on that.
  const auto count = ::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0);
  ::SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&item));
  // One more tab may start a new row and shrink the display area under the active page.
  FitDisplayAreaToPage();
}

// Tabs measured in a font wider than the template's can wrap into another
// row, leaving a display area smaller than the page: the tab control and the
// dialog grow until the page fits it, and the controls reaching past the
// display area (the buttons along the bottom or the right) move with its edge.
void bxCTabDialog::FitDisplayAreaToPage() {
  bxCTabPage* page = GetActivePage();
  HWND tabs = ::GetDlgItem(m_hWnd, BX_IDC_TABCTRL);
  if (!tabs || !page || !page->m_hWnd) return;
  RECT area{};
  GetPageRect(area);
  const RECT shown = WindowRectIn(page->m_hWnd, m_hWnd);
  const RECT control = WindowRectIn(tabs, m_hWnd);
  // The edges the page would have with its corner at the display area's corner, whatever its
  // present position.
  const LONG right = area.left + shown.right - shown.left, bottom = area.top + shown.bottom - shown.top;
  // A page running into the margin and the frame, which the tab control
  // draws over it, stays; one reaching past the tab control does not.
  if (right <= control.right && bottom <= control.bottom) return;
  // With area.left 10, area.right 200 and a page 230 wide, right is 240 and dx is 40. A direction
  // in which the page fits gives 0.
  const int dx = std::max(0, static_cast<int>(right - area.right));
  const int dy = std::max(0, static_cast<int>(bottom - area.bottom));
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (child == tabs || child == page->m_hWnd) continue;
    const RECT rect = WindowRectIn(child, m_hWnd);
    // The axes are judged apart: a button below the display area but within its right edge moves
    // down by dy and keeps its x. The comparison uses the area as it was before the tab control
    // grows.
    const int x = rect.right > area.right ? dx : 0, y = rect.bottom > area.bottom ? dy : 0;
    if (x != 0 || y != 0)
      ::SetWindowPos(child, 0, rect.left + x, rect.top + y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ::SetWindowPos(tabs, 0, 0, 0, control.right - control.left + dx, control.bottom - control.top + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT frame{};
  ::GetWindowRect(m_hWnd, &frame);
  ::SetWindowPos(m_hWnd, 0, 0, 0, frame.right - frame.left + dx, frame.bottom - frame.top + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL bxCTabDialog::SwitchPage(int slot, BOOL validate) {
  if (!bxCPagedDialog::SwitchPage(slot, validate)) return FALSE;
  // Must follow the base switch, since it measures the page that is active now, and pages may
  // differ in size.
  FitDisplayAreaToPage();
  return TRUE;
}

void bxCTabDialog::GetPageRect(RECT& rect) {
  HWND tabs = ::GetDlgItem(m_hWnd, BX_IDC_TABCTRL);
  // Callers get an empty rectangle when there is no tab control. Otherwise the control's client
  // area is cut down to its display area and then mapped to dialog coordinates.
  rect = RECT{};
  if (!tabs) return;
  ::GetClientRect(tabs, &rect);
  ::SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
  ::MapWindowPoints(tabs, m_hWnd, reinterpret_cast<LPPOINT>(&rect), 2);
}

void bxCTabDialog::SelectSwitch(int slot) { SendDlgItemMessage(BX_IDC_TABCTRL, TCM_SETCURSEL, static_cast<WPARAM>(slot)); }

// Compares whole texts with case and returns the first match, or -1 for no match, a null text or
// no tab control.
int bxCTabDialog::FindTab(LPCSTR text) {
  HWND tabs = ::GetDlgItem(m_hWnd, BX_IDC_TABCTRL);
  if (!tabs || !text) return -1;
  const int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char buffer[kTabTextSize] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = kTabTextSize;
    if (::SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)) &&
        std::strcmp(buffer, text) == 0)
      return i;
  }
  return -1;
}

void bxCTabDialog::UpdatePageTitle(bxCTabPage* page) {
  HWND tabs = ::GetDlgItem(m_hWnd, BX_IDC_TABCTRL);
  if (!tabs || !page) return;
  // The page's position in the list is also the index of its tab; a page not in the list changes
  // nothing.
  for (int slot = 0; slot < GetPageCount(); ++slot) {
    if (GetPage(slot) != page) continue;
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(page->m_strTitle));
    ::SendMessageA(tabs, TCM_SETITEMA, static_cast<WPARAM>(slot), reinterpret_cast<LPARAM>(&item));
    ::UpdateWindow(tabs);
    return;
  }
}

BOOL bxCTabDialog::OnInitDialog() {
  CWnd* tabs = GetDlgItem(BX_IDC_TABCTRL);
  if (!tabs) {
    // Nothing can be switched without the tab control, so the dialog ends with -1 before the base
    // class initialises.
    EndDialog(-1);
    return FALSE;
  }
  // The styles are set before the base initialisation and before the first page is activated.
  // WS_CLIPSIBLINGS keeps the control from painting over sibling windows that lie above it.
  tabs->ModifyStyle(0, WS_CLIPSIBLINGS | kTabStyles);
  bxCPagedDialog::OnInitDialog();
  ActivateFirstEnabledPage();
  return TRUE;
}

void bxCTabDialog::OnTabSelChanging(NMHDR*, LRESULT* result) {
  HWND tabs = ::GetDlgItem(m_hWnd, BX_IDC_TABCTRL);
  // GetAsyncKeyState reports physical buttons, so with swapped buttons the primary one is
  // VK_RBUTTON.
  const int button = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  if (GetAsyncKeyState(button) < 0) {
    TCHITTESTINFO hit{};
    ::GetCursorPos(&hit.pt);
    ::ScreenToClient(tabs, &hit.pt);
    // The notification does not name the tab being chosen, so the cursor position has to tell. A
    // change made by keyboard skips this test and is checked in OnTabSelChange.
    const int tab = static_cast<int>(::SendMessageA(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (tab >= 0 && !IsPageEnabled(tab)) {
      *result = TRUE;
      return;
    }
  }
  // The control still reports the old tab here; OnTabSelChange needs it to undo a move to a
  // disabled tab.
  m_nPrevTab = static_cast<int>(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
  // A result of TRUE stops the change, so a page whose OnKillActive fails keeps its tab selected.
  bxCTabPage* page = GetPage(m_nPrevTab);
  *result = page && !page->OnKillActive();
}

void bxCTabDialog::OnTabSelChange(NMHDR*, LRESULT* result) {
  const int tab = static_cast<int>(SendDlgItemMessage(BX_IDC_TABCTRL, TCM_GETCURSEL));
  // Arrow keys can land on a disabled tab, and the selection then returns to the noted one. The
  // old page has already agreed to leave, hence FALSE for validate.
  if (IsPageEnabled(tab))
    SwitchPage(tab, FALSE);
  else
    SelectSwitch(m_nPrevTab);
  m_nPrevTab = -1;
  *result = 0;
}

void bxCTabDialog::OnContextMenu(CWnd*, POINT) { Default(); }

BOOL bxCTabDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
    HWND focus = ::GetFocus();
    const LRESULT code = focus ? ::SendMessageA(focus, WM_GETDLGCODE, 0, 0) : 0;
    // A focused control that asks for Tab or for all keys keeps Ctrl+Tab to itself.
    if (!(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))) {
      const int count = static_cast<int>(SendDlgItemMessage(BX_IDC_TABCTRL, TCM_GETITEMCOUNT));
      const int current = static_cast<int>(SendDlgItemMessage(BX_IDC_TABCTRL, TCM_GETCURSEL));
      bxCTabPage* page = GetPage(current);
      if ((!page || page->OnKillActive()) && count >= 2) {
        // Adding count - 1 modulo count steps back by one: with 4 tabs, Shift from tab 1 gives (1
        // + 3) % 4 = 0. Disabled tabs are passed over, and coming round to the current tab ends
        // the search without a switch.
        const int step = GetKeyState(VK_SHIFT) < 0 ? count - 1 : 1;
        for (int tab = (current + step) % count; tab != current; tab = (tab + step) % count) {
          if (IsPageEnabled(tab)) {
            // Setting the selection by message sends no TCN_SELCHANGE, so the page has to be
            // switched explicitly.
            SelectSwitch(tab);
            SwitchPage(tab, FALSE);
            break;
          }
        }
      }
      // The key is used up even when the page refuses to leave or no other tab is enabled.
      return TRUE;
    }
  }
  return bxCPagedDialog::PreTranslateMessage(msg);
}

void bxCTabDialog::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
  if (id != BX_IDC_TABCTRL) {
    Default();
    return;
  }
  HDC dc = item->hDC;
  RECT rect = item->rcItem;
  FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
  const int tab = static_cast<int>(item->itemID);
  char text[kTabTextSize] = {};
  TCITEMA tabItem{};
  tabItem.mask = TCIF_TEXT;
  tabItem.pszText = text;
  tabItem.cchTextMax = kTabTextSize;
  SendDlgItemMessage(BX_IDC_TABCTRL, TCM_GETITEMA, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&tabItem));

  // DT_CALCRECT measures the text without drawing it; the size then centres the text by hand, so a
  // 40 wide text in a 100 wide tab starts 30 from its left edge.
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_CALCRECT;
  if (!(GetDlgItem(BX_IDC_TABCTRL)->GetStyle() & TCS_FORCELABELLEFT)) format |= DT_CENTER;
  RECT measure = rect;
  DrawTextA(dc, text, -1, &measure, format);
  const int width = measure.right - measure.left;
  const int height = measure.bottom - measure.top;
  int x = rect.left + ((rect.right - rect.left) - width) / 2;
  const int y = rect.top + ((rect.bottom - rect.top) - height) / 2;
  if (item->itemState & ODS_SELECTED) x = std::max(0, x - 1);
  // DSS_DISABLED gives the greyed look, read afresh at each paint.
  const UINT state = DST_TEXT | (IsPageEnabled(tab) ? DSS_NORMAL : DSS_DISABLED);
  SetBkMode(dc, TRANSPARENT);
  DrawStateA(dc, 0, nullptr, reinterpret_cast<LPARAM>(text), 0, x, y, width, height, state);
  if (item->itemAction & ODA_FOCUS) DrawFocusRect(dc, &rect);
}
