// bxCTabbedFileDialog: tabs over the file dialog. Tab 0 is the file chooser
// itself; the other tabs show bxCCommonPropPage pages. While a page shows,
// the file page's controls are hidden and disabled, and come back exactly
// as they were.
#include <qndul50/filedialog.h>
#include <qndul50/libresources.h>

#include "child_rect.h"

#include <algorithm>

namespace {

constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonStep = 78;
// Two steps of 78, so the second button ends 3 pixels short of the client's right edge (-156 + 78
// + 75).
constexpr int kButtonRowLeft = 156;
constexpr int kButtonRowTop = 28;
constexpr int kButtonRowGap = 4;
constexpr int kOffScreen = -5000;

// The text of a library string up to its first line break.
CString LibraryButtonText(UINT id) {
  CString text;
  {
    bxCLibraryResources library;
    text.LoadString(id);
  }
  // "OK\r\nmore" gives "OK"; a string without a line break is returned whole.
  const int end = text.FindOneOf("\r\n");
  return end < 0 ? text : text.Left(end);
}

}  // namespace

BEGIN_MESSAGE_MAP(bxCTabbedFileDialog, bxCOldFileDialog)
  ON_NOTIFY(TCN_SELCHANGING, BX_IDC_FILETABS, OnTabSelChanging)
  ON_NOTIFY(TCN_SELCHANGE, BX_IDC_FILETABS, OnTabSelChange)
  ON_MESSAGE(BX_WM_SHOWSTARTTAB, OnShowStartTab)
END_MESSAGE_MAP()

bxCTabbedFileDialog::bxCTabbedFileDialog(LPCSTR fileTabCaption, BOOL openFileDialog, LPCSTR defaultExt,
                                         LPCSTR fileName, DWORD flags, LPCSTR filter, CWnd* parent)
    : bxCOldFileDialog(openFileDialog, defaultExt, fileName, flags, filter, parent) {
  Reset(fileTabCaption);
}

// Puts the tab state back to a dialog with no pages and no merged template. It touches no windows,
// so it is not a way to remove tabs that are already on screen.
void bxCTabbedFileDialog::Reset(LPCSTR fileTabCaption) {
  m_strFileTab = fileTabCaption ? fileTabCaption : "";
  m_nCurTab = 0;
  m_nStartTab = 0;
  m_savedControls.clear();
  m_nMergeKind = BX_MERGE_NONE;
  m_nMergeTemplate = 0;
  m_pages.clear();
  m_tabFocus.clear();
}

bxCCommonPropPage* bxCTabbedFileDialog::GetCurrentPage() const {
  // Tab n shows m_pages[n - 1]. Null therefore stands for the file page, and the callers rely on
  // that.
  if (m_nCurTab <= 0 || m_nCurTab > static_cast<int>(m_pages.size())) return nullptr;
  return m_pages[static_cast<size_t>(m_nCurTab - 1)];
}

// The order matters: the template is merged first, then the base class initialises, and the tabs
// come last because CreateTabs moves the child controls it finds at that moment. If merging or
// building the tabs fails, the dialog ends as cancelled.
BOOL bxCTabbedFileDialog::OnInitDialog() {
  BOOL built = TRUE;
  if (m_nMergeTemplate) built = MergeTemplate();
  bxCOldFileDialog::OnInitDialog();
  if (built && !m_pages.empty()) built = CreateTabs();
  if (!built) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  if (m_nStartTab != 0) {
    // Shown directly on the start tab: the dialog waits off-screen until
    // the tab is up.
    GetWindowRect(&m_rcSaved);
    SetWindowPos(nullptr, kOffScreen, kOffScreen, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    // Posted, not called, so the tab is switched only after this initialisation has returned.
    // OnShowStartTab then uses m_rcSaved to bring back both the position and the size, which was
    // set to zero above.
    PostMessage(BX_WM_SHOWSTARTTAB);
  }
  return FALSE;
}

LRESULT bxCTabbedFileDialog::OnShowStartTab(WPARAM, LPARAM) {
  // ShowTab returns the tab that is really showing, so the strip stays on the old tab if the start
  // page could not be created.
  const int shown = ShowTab(m_nStartTab);
  if (m_tabCtrl.m_hWnd) m_tabCtrl.SetCurSel(shown);
  MoveWindow(&m_rcSaved);
  return 0;
}

BOOL bxCTabbedFileDialog::CreateTabs() {
  const int frameX = ::GetSystemMetrics(SM_CXDLGFRAME);
  RECT client{};
  GetClientRect(&client);

  // The tab control is a sibling of the file controls and covers the same area, so it goes to the
  // bottom of the z-order to keep them in front of it.
  if (!m_tabCtrl.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client, this, BX_IDC_FILETABS)) return FALSE;
  m_tabCtrl.SetFont(GetFont(), FALSE);
  ::SetWindowPos(m_tabCtrl.m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  m_tabCtrl.InsertItem(0, m_strFileTab);
  m_nCurTab = 0;
  for (size_t i = 0; i < m_pages.size(); ++i) {
    CString title;
    m_pages[i]->GetTitle(title);
    if (m_tabCtrl.InsertItem(static_cast<int>(i) + 1, title) < 0) break;
  }

  // The tab control's display area takes the file page as it is, one frame
  // width in from the dialog's edges.
  RECT display = client;
  // With TRUE the message turns a wanted display area into the control rectangle around it, so
  // left and top become negative. If they are -4 and -24 and the frame is 3 wide, the offset is
  // {7, 27}. MoveFileControls later shifts the file controls by the same offset, which keeps them
  // inside the display area.
  m_tabCtrl.SendMessage(TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&display));
  const POINT offset{frameX - display.left, frameX - display.top};
  ::OffsetRect(&display, offset.x, offset.y);
  m_tabCtrl.MoveWindow(&display, FALSE);

  RECT window{};
  GetWindowRect(&window);
  // SetWindowPos takes the outer size, so the share of borders and caption is measured here and
  // added to the wanted client size.
  const int extraX = (window.right - window.left) - client.right;
  const int extraY = (window.bottom - window.top) - client.bottom;
  const int width = display.right + frameX;
  // Below the tabs, the row of the dialog's own buttons.
  const int height = display.bottom + kButtonRowTop + kButtonRowGap;
  SetWindowPos(nullptr, 0, 0, width + extraX, height + extraY, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  // The file controls move before the dialog's own buttons exist, otherwise those would be saved
  // and hidden as part of the file page. The layout comes last because MoveFileControls may still
  // make the window taller.
  MoveFileControls(offset);
  CreateButtons();
  LayoutButtons();
  // One slot for each tab, the file page included; 0 means no focus is remembered yet.
  m_tabFocus.assign(m_pages.size() + 1, 0);
  return TRUE;
}

// Shifts the file page into the tab's display area and records its controls in m_savedControls,
// the list that SaveFileControls and RestoreFileControls work on.
void bxCTabbedFileDialog::MoveFileControls(POINT offset) {
  int overhang = 0;
  const RECT tab = bx_filedlg::ChildRect(m_tabCtrl.m_hWnd);
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (child == m_tabCtrl.m_hWnd) continue;
    const int id = ::GetDlgCtrlID(child);
    if ((id == IDOK || id == IDCANCEL) && bx_filedlg::HasClass(child, "Button")) {
      // The common dialog's own buttons stay working but out of sight; the
      // tabbed dialog shows its own below the tabs.
      ::SetWindowPos(child, 0, kOffScreen, kOffScreen, 1, 1, SWP_NOZORDER | SWP_NOACTIVATE);
      continue;
    }
    m_savedControls.push_back({child, ::IsWindowEnabled(child), ::IsWindowVisible(child)});
    RECT rect = bx_filedlg::ChildRect(child);
    ::SetWindowPos(child, 0, rect.left + offset.x, rect.top + offset.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The style bit tells whether the control itself is meant to show; IsWindowVisible would also
    // depend on whether the dialog is on screen yet.
    if (::GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) overhang = std::max<int>(overhang, rect.bottom + offset.y - tab.bottom);
  }
  if (overhang > 0) {
    // The tab control and the window grow by the same amount, so the button row keeps its distance
    // below the tabs. A control reaching 12 pixels below the tab control makes both 22 taller.
    const int grow = overhang + 10;
    m_tabCtrl.SetWindowPos(nullptr, 0, 0, tab.right - tab.left, tab.bottom - tab.top + grow,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT window{};
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.right - window.left, window.bottom - window.top + grow,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void bxCTabbedFileDialog::CreateButtons() {
  // The new buttons carry the ids IDOK and IDCANCEL like the ones moved off-screen, so a click
  // arrives as the dialog's ordinary OK or Cancel command.
  const UINT texts[2] = {BX_IDS_BUTTON_OK, BX_IDS_BUTTON_CANCEL};
  for (int k = 0; k < 2; ++k) {
    m_ownButtons[k] = ::CreateWindowExA(0, "Button", LibraryButtonText(texts[k]),
                                        WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | (k == 0 ? BS_DEFPUSHBUTTON : 0),
                                        0, 0, kButtonWidth, kButtonHeight, m_hWnd,
                                        static_cast<HMENU>(k == 0 ? IDOK : IDCANCEL),
                                        AfxGetInstanceHandle(), nullptr);
    if (m_ownButtons[k]) ::SendMessageA(m_ownButtons[k], WM_SETFONT, static_cast<WPARAM>(GetFont()), FALSE);
  }
  // Apply and Help are optional: either may be absent from the dialog. Apply starts disabled, and
  // Help follows the flag in the record.
  if (HWND apply = ::GetDlgItem(m_hWnd, BX_IDC_APPLY)) ::EnableWindow(apply, FALSE);
  if (HWND help = ::GetDlgItem(m_hWnd, ID_HELP)) ::EnableWindow(help, (m_ofn.Flags & OFN_SHOWHELP) != 0);
}

void bxCTabbedFileDialog::LayoutButtons() {
  RECT client{};
  GetClientRect(&client);
  // In a client area of 500 by 400 the buttons stand at x = 344 and 422, both at y = 372. The loop
  // stops at a button that could not be created.
  for (int k = 0; k < 2 && m_ownButtons[k]; ++k)
    ::SetWindowPos(m_ownButtons[k], 0, client.right - kButtonRowLeft + kButtonStep * k, client.bottom - kButtonRowTop,
                   kButtonWidth, kButtonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool bxCTabbedFileDialog::IsOwnButton(HWND window) const {
  // The null test comes first because the slot of a button that could not be created is null too
  // and would match.
  return window && (window == m_ownButtons[0] || window == m_ownButtons[1]);
}

// Takes a fresh snapshot each time the file page is left, since the common dialog may have
// enabled, disabled, shown or hidden controls since the last one.
void bxCTabbedFileDialog::SaveFileControls() {
  for (SavedControl& saved : m_savedControls) {
    saved.enabled = ::IsWindowEnabled(saved.window);
    saved.visible = (::GetWindowLongA(saved.window, GWL_STYLE) & WS_VISIBLE) != 0;
    ::EnableWindow(saved.window, FALSE);
    ::ShowWindow(saved.window, SW_HIDE);
  }
  // Controls the common dialog made after the tabs were built.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    // Controls saved by the loop above have just lost WS_VISIBLE, so this test also keeps them
    // from being added twice.
    if (child == m_tabCtrl.m_hWnd || IsOwnButton(child) || !(::GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE)) continue;
    // Pages are children of the dialog as well, but ShowTab shows and hides them itself.
    if (dynamic_cast<bxCCommonPropPage*>(CWnd::FromHandlePermanent(child))) continue;
    m_savedControls.push_back({child, ::IsWindowEnabled(child), TRUE});
    ::EnableWindow(child, FALSE);
    ::ShowWindow(child, SW_HIDE);
  }
}

void bxCTabbedFileDialog::RestoreFileControls() {
  for (const SavedControl& saved : m_savedControls) {
    // The common dialog may have destroyed a control in the meantime; its entry is passed over.
    if (!::IsWindow(saved.window)) continue;
    ::ShowWindow(saved.window, saved.visible ? SW_SHOWNA : SW_HIDE);
    ::EnableWindow(saved.window, saved.enabled);
  }
}

// Returns the tab that is showing afterwards. The current tab or one out of range changes nothing.
int bxCTabbedFileDialog::ShowTab(int tab) {
  if (tab == m_nCurTab || tab < 0 || tab > static_cast<int>(m_pages.size())) return m_nCurTab;
  // The focus is taken first: a new page moves it to its first control.
  HWND focus = ::GetFocus();
  bxCCommonPropPage* next = tab > 0 ? m_pages[static_cast<size_t>(tab - 1)] : nullptr;
  // A page's window is made on its first visit. This comes before anything is hidden, so a failure
  // leaves the old tab intact.
  if (next && !next->m_hWnd && !CreatePage(tab)) {
    ::MessageBeep(MB_ICONERROR);
    // The strip has already moved to the new tab and must be set back. TCM_SETCURSEL sends no
    // change notification, so this does not lead back into ShowTab.
    if (m_tabCtrl.m_hWnd) m_tabCtrl.SetCurSel(m_nCurTab);
    if (focus && ::IsWindow(focus)) ::SetFocus(focus);
    return m_nCurTab;
  }
  // Pages added after the list was last sized get empty slots.
  if (m_tabFocus.size() < m_pages.size() + 1) m_tabFocus.resize(m_pages.size() + 1, 0);
  m_tabFocus[static_cast<size_t>(m_nCurTab)] = focus;

  // GetCurrentPage still means the page being left, because m_nCurTab changes only at the end.
  // Setting it earlier would hide the wrong page.
  if (bxCCommonPropPage* current = GetCurrentPage()) {
    current->ModifyStyle(0, WS_DISABLED);
    current->ShowWindow(SW_HIDE);
  } else {
    SaveFileControls();
  }
  if (next) {
    // Called while the page is still hidden and disabled.
    next->OnPageShown();
    next->ModifyStyle(WS_DISABLED, 0);
    next->ShowWindow(SW_SHOW);
  } else {
    RestoreFileControls();
  }
  // This has to follow the showing and enabling, as a hidden or disabled window cannot take the
  // focus. On a first visit the slot is 0 and the focus stays where the new page put it.
  if (HWND restored = m_tabFocus[static_cast<size_t>(tab)]; restored && ::IsWindow(restored)) ::SetFocus(restored);
  m_nCurTab = tab;
  return tab;
}

// Creates the page's window and fits it inside the tab control's border, below the row of tabs. In
// a 400 by 300 tab control whose tabs end at y = 20, the page is 398 by 276, placed at (1, 21)
// from the control's corner.
BOOL bxCTabbedFileDialog::CreatePage(int tab) {
  bxCCommonPropPage* page = m_pages[static_cast<size_t>(tab - 1)];
  page->SetSheet(this);
  if (!page->Create()) return FALSE;
  RECT item{};
  if (!m_tabCtrl.GetItemRect(tab, &item)) return FALSE;
  const RECT tabs = bx_filedlg::ChildRect(m_tabCtrl.m_hWnd);
  RECT tabClient{};
  m_tabCtrl.GetClientRect(&tabClient);
  // The page goes on top of the z-order, over the file controls, but stays hidden until ShowTab
  // has hidden the old page.
  return ::SetWindowPos(page->m_hWnd, HWND_TOP, tabs.left + 1, tabs.top + item.bottom + 1, tabClient.right - 2,
                        tabClient.bottom - item.bottom - 4, SWP_HIDEWINDOW | SWP_NOACTIVATE);
}

// A TRUE result refuses the change, so the user stays on a page whose data does not pass
// OnOK(TRUE). The file page and a page without a window never refuse.
void bxCTabbedFileDialog::OnTabSelChanging(NMHDR*, LRESULT* result) {
  bxCCommonPropPage* page = GetCurrentPage();
  *result = (page && page->m_hWnd && !page->OnOK(TRUE)) ? TRUE : FALSE;
}

void bxCTabbedFileDialog::OnTabSelChange(NMHDR*, LRESULT* result) {
  ShowTab(m_tabCtrl.GetCurSel());
  *result = 0;
}

// Checks the page on show and then runs its OK. With runOk FALSE the dialog stays open; with TRUE
// the file dialog's own OK follows. A page that fails its check stops both. On the file page there
// is nothing to check.
BOOL bxCTabbedFileDialog::ApplyCurrentPage(BOOL runOk) {
  if (bxCCommonPropPage* page = GetCurrentPage()) {
    if (!page->OnOK(TRUE)) return FALSE;
    // OnOK(TRUE) above was only the check; the cast selects the OnOK without arguments, which does
    // the page's real OK work.
    static_cast<CDialog*>(page)->OnOK();
  }
  if (runOk) bxCOldFileDialog::OnOK();
  return TRUE;
}

void bxCTabbedFileDialog::OnOK() { ApplyCurrentPage(TRUE); }

void bxCTabbedFileDialog::OnCancel() {
  // The page on show hears of the cancel first, while the dialog is still there.
  if (bxCCommonPropPage* page = GetCurrentPage()) static_cast<CDialog*>(page)->OnCancel();
  bxCOldFileDialog::OnCancel();
}
