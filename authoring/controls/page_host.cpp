#include "controls/page_host.h"

#include <algorithm>
#include <iterator>

namespace {

// The controls a transition dialog keeps usable while its options are off.
constexpr int kAlwaysEnabled[] = {1, 2, 1111, 1112, 1136, 1529, 1545, 1548, 1562, 1563, 1575, 1576, 1577};

}  // namespace

void bxCPageHost::AddPage(LONG index, bxCEffectOptionPage* page) {
  if (!page) return;
  page->SetId(index);
  m_pageMap[static_cast<WORD>(index)] = page;
}

bxCEffectOptionPage* bxCPageHost::FindPage(LONG index) const {
  const auto found = m_pageMap.find(static_cast<WORD>(index));
  return found == m_pageMap.end() ? nullptr : found->second;
}

BOOL bxCPageHost::ShowPage(LONG index) {
  bxCEffectOptionPage* page = FindPage(index);
  if (!page) return FALSE;
  if (!page->m_hWnd && !page->Create()) return FALSE;
  if (m_pCurrent && m_pCurrent != page && m_pCurrent->m_hWnd) m_pCurrent->ShowWindow(SW_HIDE);
  m_pCurrent = page;
  page->MoveWindow(&m_rcHost, TRUE);
  page->ShowWindow(SW_SHOW);
  ::SetWindowPos(page->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return TRUE;
}

BOOL bxCPageHost::EnableAll(CWnd* dialog, BOOL enable) {
  const BOOL previous = m_bEnabled;
  m_bEnabled = enable;
  for (HWND child = ::GetWindow(dialog->GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const int id = ::GetDlgCtrlID(child);
    if (std::find(std::begin(kAlwaysEnabled), std::end(kAlwaysEnabled), id) != std::end(kAlwaysEnabled)) continue;
    ::EnableWindow(child, enable);
    ::EnableScrollBar(child, SB_BOTH, enable ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
  }
  return previous;
}
