/*
 * Keeps a tab control and a parallel list of nodes, where a node holds either one page dialog or a
 * tool bar with numbered sub-pages. Window creation makes the tabs and push buttons, pages are
 * added after that, and showing the view runs LayOut, which sizes the frame and brings up the
 * current page. Tab changes arrive as notifications that hide the old node and show the new one,
 * while tool bar clicks arrive as commands that swap sub-pages. Page dialogs get their windows on
 * first showing and take their position from the rectangle LayOut stores.
 */
#include "actors/attribute_sheet.h"

#include <platform/afx/frame_wnd.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>

#include "actors/sheet_layout.h"
#include "shell/button_bar.h"

IMPLEMENT_DYNAMIC(bxCStyleDlg, bxCDialog)
IMPLEMENT_DYNCREATE(bxCAttributeSheet, bxCQndView)

namespace {

HFONT GuiFont() { return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); }

// Without WS_VISIBLE a bar stays hidden until ShowNode. The CCS flags stop it from aligning and
// sizing itself, so LayOut's placement holds.
constexpr DWORD kToolBarStyle =
    WS_CHILD | WS_CLIPSIBLINGS | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE;

// The command of the tool bar's button at `index`; 0 when there is none.
LONG CommandAt(const CToolBarCtrl& bar, int index) {
  TBBUTTON button{};
  if (index < 0 || !bar.GetButton(index, &button)) return 0;
  return button.idCommand;
}

// Gives -1 for a command the bar lacks, 0 included; PageToShow relies on this to reach its
// default.
int IndexOf(const CToolBarCtrl& bar, LONG command) {
  return static_cast<int>(bar.SendMessage(TB_COMMANDTOINDEX, static_cast<WPARAM>(command)));
}

}  // namespace

bxCStyleDlg::bxCStyleDlg(UINT templateId, bxCAttributeSheet* sheet) : bxCDialog(templateId, sheet), m_pSheet(sheet) {}

// With `act` FALSE only the flag changes and no window is touched. The flag is set before the
// window is shown, and the return value is the flag from before the call, even when creation
// fails.
LONG bxCStyleDlg::Show(BOOL show, BOOL act) {
  const LONG previous = m_bShown;
  m_bShown = show ? 1 : 0;
  if (!act) return previous;
  if (!show) {
    if (m_hWnd) ShowWindow(SW_HIDE);
    return previous;
  }
  if (!m_pSheet || (!m_hWnd && !Create(nullptr, m_pSheet))) {
    // A page that cannot be made is not the one showing.
    m_bShown = 0;
    return previous;
  }
  RECT page{};
  m_pSheet->GetPageRect(&page);
  // No SWP_NOZORDER here: the null window means the top of the order, which puts the page above
  // the tab control it overlaps.
  SetWindowPos(nullptr, page.left, page.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(SW_SHOWNA);
  return previous;
}

// A page that must block the sheet's push buttons while it shows overrides this.
BOOL bxCStyleDlg::EnablesSheetButtons() { return TRUE; }

LRESULT bxCStyleDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = bxCDialog::WindowProc(message, wParam, lParam);
  if (message == WM_SHOWWINDOW && wParam && m_pSheet) {
    // Asked again at each showing, so the buttons follow the page that appeared last. Buttons
    // without a window yet are skipped.
    const BOOL enable = EnablesSheetButtons();
    for (int i = 0; i < m_pSheet->GetButtonCount(); ++i)
      if (m_pSheet->GetButton(i).m_hWnd) m_pSheet->GetButton(i).EnableWindow(enable);
  }
  return result;
}

bxCAttributeSheet::bxCAttributeSheet() = default;
bxCAttributeSheet::~bxCAttributeSheet() = default;

// The tab goes in first and the node only after that succeeds, so tab index and list index stay
// equal, as GetCurrentNode needs. On failure the node and its pages are destroyed here. The
// returned pointer stays owned by the list.
bxSheetPageNode* bxCAttributeSheet::AppendNode(std::unique_ptr<bxSheetPageNode> node, LPCSTR title) {
  if (m_tab.InsertItem(m_tab.GetItemCount(), title != nullptr ? title : "") < 0) return nullptr;
  m_nodes.push_back(std::move(node));
  return m_nodes.back().get();
}

bxSheetPageNode* bxCAttributeSheet::AddPage(LPCSTR title, std::unique_ptr<bxCStyleDlg> page) {
  if (!m_tab.m_hWnd || !page) return nullptr;
  auto node = std::make_unique<bxSheetPageNode>();
  node->page = std::move(page);
  return AppendNode(std::move(node), title);
}

bxSheetPageNode* bxCAttributeSheet::AddToolPage(LPCSTR title, std::vector<std::unique_ptr<bxCStyleDlg>> pages,
                                                HBITMAP images, SIZE imageSize) {
  // The first page has no button: 2 pages make 1 button, 11 pages make the full 10, and an empty
  // list gives -1 and is refused.
  const int buttons = static_cast<int>(pages.size()) - 1;
  if (!m_tab.m_hWnd || buttons < 1 || buttons > static_cast<int>(kSheetLastToolCommand - kSheetFirstToolCommand + 1))
    return nullptr;
  auto node = std::make_unique<bxSheetPageNode>();
  std::vector<UINT> commands(static_cast<size_t>(buttons));
  // Button 0 sends command 100, button 1 sends 101, and so on.
  for (int i = 0; i < buttons; ++i) commands[static_cast<size_t>(i)] = kSheetFirstToolCommand + static_cast<UINT>(i);
  // Buttons of the usual size round the pictures.
  const SIZE button{imageSize.cx + 7, imageSize.cy + 7};
  if (!bxMakeButtonBar(node->toolBar, this, 0, kToolBarStyle, images, imageSize, button, commands.data(), buttons))
    return nullptr;
  for (size_t i = 0; i < pages.size(); ++i) {
    // One null page rejects the whole tab; nothing has been added to the tab control yet.
    if (!pages[i]) return nullptr;
    auto sub = std::make_unique<bxSheetPageNode>();
    // Sub-page 0 is the default and sub-page n belongs to the button at index n - 1. The lookups
    // below depend on this offset.
    sub->number = static_cast<LONG>(i);
    sub->page = std::move(pages[i]);
    node->subPages.push_back(std::move(sub));
  }
  return AppendNode(std::move(node), title);
}

// The span refers to the caller's entries, which must live until CreateButtons has read them. The
// count is only ever lowered here: 4 buttons with a table of 3 become 3.
void bxCAttributeSheet::SetButtonTable(std::span<const bxSheetButton> table) {
  m_buttonTable = table;
  m_nButtons = std::min<LONG>(m_nButtons, static_cast<LONG>(table.size()));
}

BOOL bxCAttributeSheet::CreateButtons() {
  for (LONG i = 0; i < m_nButtons; ++i) {
    const bxSheetButton& entry = m_buttonTable[static_cast<size_t>(i)];
    // Made hidden at a token size; LayOut gives the real place and shows them.
    if (!m_buttons[i].Create(entry.text, WS_CHILD | BS_PUSHBUTTON, RECT{0, 0, 1, 1}, this,
                             static_cast<UINT>(entry.id)))
      return FALSE;
    m_buttons[i].SetFont(GuiFont());
  }
  return TRUE;
}

BOOL bxCAttributeSheet::GetPageRect(RECT* rect) {
  *rect = m_pageRect;
  return TRUE;
}

bxSheetPageNode* bxCAttributeSheet::GetCurrentNode() {
  const int current = m_tab.m_hWnd ? m_tab.GetCurSel() : -1;
  if (current < 0 || current >= static_cast<int>(m_nodes.size())) return nullptr;
  return m_nodes[static_cast<size_t>(current)].get();
}

bxCStyleDlg* bxCAttributeSheet::PageToShow(bxSheetPageNode& node) {
  if (node.page) return node.page.get();
  bxSheetPageNode* sub = FindActiveEntry(node.subPages);
  // Command 102 sits at index 2 and so picks sub-page 3. With no current command the index is -1,
  // which asks for sub-page 0.
  if (!sub) sub = FindEntryById(node.subPages, IndexOf(node.toolBar, node.currentCommand) + 1);
  if (!sub) sub = FindEntryById(node.subPages, 0);
  return sub ? sub->page.get() : nullptr;
}

void bxCAttributeSheet::ShowNode(bxSheetPageNode& node) {
  if (bxCStyleDlg* page = PageToShow(node)) page->Show(TRUE, TRUE);
  if (node.toolBar.m_hWnd) node.toolBar.ShowWindow(SW_SHOWNA);
}

// The node's current command is left alone, so PageToShow can find the same sub-page through it
// when the tab comes back.
void bxCAttributeSheet::HideNode(bxSheetPageNode& node) {
  if (node.page) node.page->Show(FALSE, TRUE);
  if (bxSheetPageNode* sub = FindActiveEntry(node.subPages); sub && sub->page) sub->page->Show(FALSE, TRUE);
  if (node.toolBar.m_hWnd) node.toolBar.ShowWindow(SW_HIDE);
}

void bxCAttributeSheet::LayOut() {
  if (!m_hWnd || m_nodes.empty()) return;
  bxSheetPageNode& first = *m_nodes.front();
  const bxCStyleDlg* measured = first.page ? first.page.get()
                                : first.subPages.empty() ? nullptr
                                                         : first.subPages.front()->page.get();
  if (!measured) return;
  // The pages' size from a copy of the first page, so that no page loses
  // what it shows.
  CRect size;
  {
    bxCDialog probe(measured->m_lpszTemplateName, this);
    if (!probe.Create(nullptr, this)) return;
    probe.GetWindowRect(&size);
    probe.DestroyWindow();
  }
  // Decided by the first tab for the whole sheet: the band is either reserved above the pages of
  // all tabs or of none.
  const bool toolBand = first.page == nullptr;
  CRect display(0, 0, size.Width(), size.Height() + (toolBand ? kSheetToolBarBand : 0));
  CRect tab = display;
  // With TRUE the rectangle grows from the display area to the full tab control, headers and
  // borders included.
  m_tab.AdjustRect(TRUE, &tab);
  // Moves both so that the control starts at 1, 1. If the grown rectangle began at -4, -24, the
  // shift is 5, 25 and the display area starts at 5, 25.
  const CPoint shift(1 - tab.left, 1 - tab.top);
  tab.OffsetRect(shift);
  display.OffsetRect(shift);

  if (CFrameWnd* frame = GetParentFrame()) {
    CRect outer = tab;
    outer.InflateRect(1, 1);
    // Room for the buttons' row: 3 below the tabs and 20 high (the 1 of the
    // grown rectangle included), so that the last row of a button shows.
    if (m_nButtons > 0) outer.bottom += 22;
    ::AdjustWindowRectEx(&outer, frame->GetStyle(), FALSE, frame->GetExStyle());
    // The frame is resized before the button row is laid out, because that row is computed from
    // the client width.
    frame->SetWindowPos(nullptr, 0, 0, outer.Width(), outer.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  m_tab.MoveWindow(&tab);

  // Must be set before ShowNode below, since a page reads it to place itself.
  m_pageRect = display;
  if (toolBand) m_pageRect.top += kSheetToolBarBand;

  for (auto& node : m_nodes) {
    if (node->page) continue;
    // The bar fills the band above the pages.
    node->toolBar.SetWindowPos(nullptr, display.left + kSheetToolBarMargin, display.top + kSheetToolBarMargin,
                               display.Width() - 2 * kSheetToolBarMargin, kSheetToolBarHeight, SWP_NOACTIVATE);
    if (node->currentCommand) node->toolBar.CheckButton(static_cast<int>(node->currentCommand), FALSE);
    node->toolBar.CheckButton(static_cast<int>(kSheetFirstToolCommand));
    // On a first layout no sub-page is showing yet, so command 100 at index 0 leads PageToShow to
    // sub-page 1.
    node->currentCommand = static_cast<LONG>(kSheetFirstToolCommand);
  }
  if (bxSheetPageNode* current = GetCurrentNode()) ShowNode(*current);

  if (m_nButtons > 0) {
    CRect client;
    GetClientRect(&client);
    CRect placed;
    m_tab.GetWindowRect(&placed);
    ScreenToClient(&placed);
    const std::vector<RECT> row = bxSheetButtonRow(client.Width(), placed.bottom, m_nButtons);
    for (LONG i = 0; i < m_nButtons; ++i) {
      m_buttons[i].MoveWindow(&row[static_cast<size_t>(i)]);
      m_buttons[i].ShowWindow(SW_SHOWNA);
    }
  }
}

BOOL bxCAttributeSheet::ShowSubPage(LONG number, BOOL updateToolBar) {
  bxSheetPageNode* node = GetCurrentNode();
  if (!node) return FALSE;
  bxSheetPageNode* wanted = FindEntryById(node->subPages, number);
  if (!wanted || !wanted->page) return FALSE;
  // Looked up before the wanted page is shown, while the old one is still the only candidate. The
  // new page then appears before the old one is hidden, so the tab is not left empty in between.
  bxSheetPageNode* shown = FindActiveEntry(node->subPages);
  if (shown != wanted) {
    wanted->page->Show(TRUE, TRUE);
    if (shown && shown->page) shown->page->Show(FALSE, TRUE);
  }
  if (updateToolBar && !node->page) {
    if (node->currentCommand) node->toolBar.CheckButton(static_cast<int>(node->currentCommand), FALSE);
    // Sub-page 3 gives index 2, command 102. Sub-page 0 gives index -1, hence command 0, and
    // leaves no button checked.
    node->currentCommand = CommandAt(node->toolBar, static_cast<int>(number) - 1);
    if (node->currentCommand) node->toolBar.CheckButton(static_cast<int>(node->currentCommand));
  }
  return TRUE;
}

void bxCAttributeSheet::OnToolCommand(LONG command) {
  bxSheetPageNode* node = GetCurrentNode();
  if (!node || node->page) return;
  // The choice needs the previous command as well as the clicked one, so it is made before
  // currentCommand changes.
  const bxSubPageChoice choice = bxChooseSubPage(node->currentCommand, command, IndexOf(node->toolBar, command));
  if (node->currentCommand) node->toolBar.CheckButton(static_cast<int>(node->currentCommand), FALSE);
  node->currentCommand = choice.current;
  if (choice.current) node->toolBar.CheckButton(static_cast<int>(choice.current));
  // The button checks were settled just above, so the tool bar is not updated again.
  ShowSubPage(choice.subPage, FALSE);
}

BOOL bxCAttributeSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id >= kSheetFirstToolCommand && id <= kSheetLastToolCommand && HIWORD(wParam) == BN_CLICKED) {
    OnToolCommand(static_cast<LONG>(id));
    return TRUE;
  }
  return bxCQndView::OnCommand(wParam, lParam);
}

BOOL bxCAttributeSheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header->idFrom == kSheetTabId && header->code == TCN_SELCHANGING) {
    // Sent while the old tab is still selected, so this is the moment to remember its node; the
    // FALSE result lets the change proceed.
    m_pPreviousNode = GetCurrentNode();
    *result = FALSE;
    return TRUE;
  }
  if (header->idFrom == kSheetTabId && header->code == TCN_SELCHANGE) {
    if (m_pPreviousNode) HideNode(*m_pPreviousNode);
    m_pPreviousNode = nullptr;
    if (bxSheetPageNode* current = GetCurrentNode()) ShowNode(*current);
    return TRUE;
  }
  return bxCQndView::OnNotify(wParam, lParam, result);
}

void bxCAttributeSheet::OnDraw(CDC*) {}

LRESULT bxCAttributeSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (bxCQndView::WindowProc(message, wParam, lParam) == -1) return -1;
      // The pages lie over the tab control: it must not paint over them.
      if (!m_tab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FOCUSNEVER, RECT{0, 0, 1, 1}, this, kSheetTabId))
        return -1;
      m_tab.SetFont(GuiFont());
      // Returning -1 makes the window's creation fail.
      return CreateButtons() ? 0 : -1;
    }
    case WM_SHOWWINDOW: {
      const LRESULT result = bxCQndView::WindowProc(message, wParam, lParam);
      // Runs at each showing of the sheet, after the base class has handled the message.
      if (wParam) LayOut();
      return result;
    }
    case WM_ERASEBKGND: {
      // The layer draws the newer shell look, whose sheets are button face.
      RECT client{};
      GetClientRect(&client);
      ::FillRect(static_cast<HDC>(wParam), &client, ::GetSysColorBrush(COLOR_BTNFACE));
      return TRUE;
    }
    case WM_DESTROY:
      // This pointer refers into the node list, so it is dropped before the list. The pages go
      // while the sheet's own window still exists, as WM_DESTROY reaches a parent before its
      // children are destroyed.
      m_pPreviousNode = nullptr;
      m_nodes.clear();
      break;
    default: break;
  }
  return bxCQndView::WindowProc(message, wParam, lParam);
}
