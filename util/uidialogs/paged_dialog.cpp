// bxCPagedDialog: slots of alternative pages, page switching with
// validation, and the derived dialog's list of page pointers.
#include <qndul50/pagedialog.h>

#include <algorithm>
#include <cstdarg>
#include <memory>

IMPLEMENT_DYNAMIC(bxCPagedDialog, bxCTabPage)

bxCPagedDialog::bxCPagedDialog(UINT templateId, CWnd* parent) : bxCTabPage(templateId, parent) {}

bxCPagedDialog::~bxCPagedDialog() = default;

int bxCPagedDialog::AddPage(bxCTabPage* page, int slot, LPCSTR title) {
  if (!page) {
    m_bCanRun = FALSE;
    return -1;
  }
  if (title) page->m_strTitle = title;
  if (slot != BX_NEWSLOT && (slot < 0 || slot >= GetPageCount())) return -1;
  try {
    if (slot == BX_NEWSLOT) {
      m_slots.emplace_back();
      slot = GetPageCount() - 1;
    }
    m_slots[static_cast<size_t>(slot)].push_back(page);
  } catch (const std::bad_alloc&) {
    m_bCanRun = FALSE;
    return -1;
  }
  if (m_hWnd) OnPageAdded(page);
  if (m_nCurrent < 0) SetActivePage(0, nullptr, TRUE);
  return slot;
}

int bxCPagedDialog::SetActivePage(int slot, bxCTabPage* page, BOOL validate) {
  if (page) PutPageInSlot(slot, page);
  const int previous = m_nCurrent;
  if (m_hWnd && SwitchPage(slot, validate)) SelectSwitch(slot);
  // Before the window exists this picks the page OnInitDialog shows.
  m_nCurrent = slot;
  return previous;
}

bxCTabPage* bxCPagedDialog::GetActivePage() { return GetPage(m_nCurrent); }

bxCTabPage* bxCPagedDialog::GetPage(int slot) {
  if (slot < 0 || slot >= GetPageCount()) return nullptr;
  const PageSlot& pages = m_slots[static_cast<size_t>(slot)];
  return pages.empty() ? nullptr : pages.front();
}

bxCTabPage* bxCPagedDialog::GetPageChecked(int slot) {
  if (slot < 0 || slot > GetPageCount()) return nullptr;
  return GetPage(slot);
}

int bxCPagedDialog::FindPageSlot(const bxCTabPage* page) const {
  for (size_t i = 0; i < m_slots.size(); ++i)
    if (std::find(m_slots[i].begin(), m_slots[i].end(), page) != m_slots[i].end()) return static_cast<int>(i);
  return -1;
}

BOOL bxCPagedDialog::PutPageInSlot(int slot, bxCTabPage* page) {
  if (slot < 0 || slot >= GetPageCount()) return FALSE;
  PageSlot& pages = m_slots[static_cast<size_t>(slot)];
  if (!pages.empty() && pages.front() == page) return TRUE;
  if (!pages.empty() && pages.front()->m_hWnd) pages.front()->DestroyWindow();
  auto found = std::find(pages.begin(), pages.end(), page);
  if (found == pages.end()) return FALSE;
  std::rotate(pages.begin(), found, found + 1);
  return TRUE;
}

BOOL bxCPagedDialog::IsPageEnabled(int slot) const {
  auto found = m_disabled.find(slot);
  return found == m_disabled.end() || found->second;
}

void bxCPagedDialog::SetPageEnabled(int slot, BOOL enable) { m_disabled[slot] = enable; }

void bxCPagedDialog::EnableOnlyPage(int slot) {
  if (slot < 0 || slot >= GetPageCount()) return;
  for (int i = 0; i < GetPageCount(); ++i) SetPageEnabled(i, i == slot);
}

void bxCPagedDialog::ActivateFirstEnabledPage() {
  const int count = GetPageCount();
  if (m_nCurrent < 0 || IsPageEnabled(m_nCurrent)) return;
  for (int step = 1; step < count; ++step) {
    const int slot = (m_nCurrent + step) % count;
    if (IsPageEnabled(slot)) {
      SetActivePage(slot, nullptr, TRUE);
      return;
    }
  }
}

// A position is the index of the next alternative plus one.
POSITION bxCPagedDialog::GetFirstAlternative(int slot) {
  if (slot < 0 || slot >= GetPageCount() || m_slots[static_cast<size_t>(slot)].empty()) {
    m_pEnumSlot = nullptr;
    return nullptr;
  }
  m_pEnumSlot = &m_slots[static_cast<size_t>(slot)];
  return reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
}

bxCTabPage* bxCPagedDialog::GetNextAlternative(POSITION& position) {
  if (!m_pEnumSlot || !position) return nullptr;
  const size_t index = reinterpret_cast<uintptr_t>(position) - 1;
  bxCTabPage* page = index < m_pEnumSlot->size() ? (*m_pEnumSlot)[index] : nullptr;
  const bool more = index + 1 < m_pEnumSlot->size();
  position = more ? reinterpret_cast<POSITION>(static_cast<uintptr_t>(index + 2)) : nullptr;
  if (!page || !more) m_pEnumSlot = nullptr;
  return page;
}

void bxCPagedDialog::SetPageList(bxCPagedDialog* dialog, PagePointer* list, ...) {
  // The dialog's own list keeps at most ten addresses and the terminating null.
  const bool own = list == nullptr;
  if (own) {
    if (!dialog) return;
    list = dialog->m_pageList;
  }
  va_list args;
  va_start(args, list);
  size_t count = 0;
  for (PagePointer address = va_arg(args, PagePointer); address; address = va_arg(args, PagePointer)) {
    if (own && count == kOwnListSize) break;
    list[count++] = address;
  }
  va_end(args);
  list[count] = nullptr;
}

void bxCPagedDialog::ClearPageList(PagePointer* list) {
  for (PagePointer* entry = ListOrOwn(list); *entry; ++entry) **entry = nullptr;
}

void bxCPagedDialog::AddPages(PagePointer* list) {
  for (PagePointer* entry = ListOrOwn(list); *entry; ++entry) AddPage(**entry, BX_NEWSLOT, nullptr);
}

void bxCPagedDialog::DeletePages(PagePointer* list) {
  for (PagePointer* entry = ListOrOwn(list); *entry; ++entry) {
    std::unique_ptr<bxCTabPage> page(**entry);
    **entry = nullptr;
  }
}

INT_PTR bxCPagedDialog::DoModal() { return m_bCanRun ? bxCTabPage::DoModal() : -1; }

BOOL bxCPagedDialog::SwitchPage(int slot, BOOL validate) {
  bxCTabPage* hidden = nullptr;
  if (m_nCurrent >= 0 && m_nCurrent != slot) {
    bxCTabPage* current = GetPage(m_nCurrent);
    if (!current) return FALSE;
    if (validate && !current->UpdateData(TRUE)) return FALSE;
    if (current->m_hWnd) {
      current->EnableWindow(FALSE);
      current->ShowWindow(SW_HIDE);
      hidden = current;
    }
  }
  bxCTabPage* page = GetPage(slot);
  if (!page || (!page->m_hWnd && !CreatePageWindow(page))) {
    m_bCanRun = FALSE;
    return FALSE;
  }
  if (!page->OnSetActive()) {
    if (hidden) {
      hidden->EnableWindow(TRUE);
      hidden->ShowWindow(SW_SHOWNOACTIVATE);
    }
    return FALSE;
  }
  page->EnableWindow(TRUE);
  page->ShowWindow(SW_SHOWNOACTIVATE);
  CWnd* top = GetTopLevelParent();
  if (top && top->m_hWnd == ::GetActiveWindow()) {
    page->SetFocus();
    page->Invalidate(FALSE);
  }
  m_nCurrent = slot;
  return TRUE;
}

BOOL bxCPagedDialog::CreatePageWindow(bxCTabPage* page) {
  if (!page->bxCDialog::Create(page->m_lpszTemplateName, this)) return FALSE;
  if (::GetParent(page->m_hWnd) != m_hWnd) page->SetParent(this);
  RECT area{};
  GetPageRect(area);
  page->SetWindowPos(GetSwitchControl(), area.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}

BOOL bxCPagedDialog::OnInitDialog() {
  const BOOL result = bxCTabPage::OnInitDialog();
  for (int slot = 0; slot < GetPageCount(); ++slot)
    if (bxCTabPage* page = GetPage(slot)) OnPageAdded(page);
  if (m_nCurrent >= 0) SetActivePage(m_nCurrent, nullptr, FALSE);
  return result;
}

void bxCPagedDialog::OnOK() {
  bxCTabPage* current = GetActivePage();
  if (current && !current->UpdateData(TRUE)) return;
  // A paged dialog nested in a page ends nothing.
  const bool nested = (GetStyle() & WS_CHILD) && GetParent() && (GetParent()->GetStyle() & WS_CHILD);
  if (!nested) bxCDialog::OnOK();
}

LRESULT bxCPagedDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Commands of controls owned by another window go to their owner.
  if (message == WM_COMMAND && lParam != 0) {
    const HWND control = static_cast<HWND>(lParam);
    if (CWnd* object = CWnd::FromHandlePermanent(control)) {
      CWnd* owner = object->GetOwner();
      if (owner && owner->m_hWnd != ::GetParent(control)) return owner->SendMessage(message, wParam, lParam);
    }
  }
  return bxCTabPage::WindowProc(message, wParam, lParam);
}

void bxCPagedDialog::PageFrameRect(RECT& rect) const {
  rect = RECT{};
  HWND frame = ::GetDlgItem(m_hWnd, BX_IDC_PAGEFRAME);
  if (!frame) return;
  ::GetWindowRect(frame, &rect);
  ::MapWindowPoints(HWND_DESKTOP, m_hWnd, reinterpret_cast<LPPOINT>(&rect), 2);
}
