// The property sheet's behaviour: pages shown on demand and asked before
// they are left, the OK, Cancel, Apply and wizard buttons, and the PSM_
// messages programs send it.
#include "user/propsheet/sheet.h"

#include "user/propsheet/sheet_page.h"

#include <platform/core.h>
#include <platform/user.h>

#include <algorithm>
#include <utility>

namespace platform::user::propsheet {
namespace {

// Runs the sheet as an index into a list of page handles, where current_ is the page shown and -1
// means none. Buttons, tab clicks, page keys and PSM_ messages arrive through HandleMessage or
// HandlePageKey and end in a few operations: ChangePage, WizardMove, Apply, Cancel and Finish.
// These ask the pages through Notify before they act, and a page can refuse. Outside a wizard, tab
// positions and list positions must stay equal, so the two are changed together. changed_ holds
// the windows of pages with unsaved edits and drives the Apply button.
bool CtrlDown() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }
bool ShiftDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

// Missing items are skipped, because Initialize destroys the buttons that this kind of sheet does
// not use.
void ShowItem(HWND sheet, int id, bool show, bool enable) {
  const HWND item = GetDlgItem(sheet, id);
  if (!item) return;
  EnableWindow(item, enable);
  ShowWindow(item, show ? SW_SHOWNA : SW_HIDE);
}

// IsWindowVisible looks at the parents too, so no button is usable while the sheet itself is
// hidden.
bool Usable(HWND sheet, int id) {
  const HWND item = GetDlgItem(sheet, id);
  return item && IsWindowVisible(item) && IsWindowEnabled(item);
}

}  // namespace

Sheet::Sheet(const PROPSHEETHEADERA& header, std::vector<HPROPSHEETPAGE> pages)
    : header_(header), pages_(std::move(pages)) {}

// Gives null for -1 as well, so callers may pass current_ or a failed lookup without testing it
// first.
SheetPage* Sheet::PageAt(int index) const {
  if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
  return FindPage(pages_[index]);
}

// Pages not yet shown have no window. The test of page keeps a null argument from matching one of
// them.
int Sheet::IndexOfWindow(HWND page) const {
  for (size_t i = 0; i < pages_.size(); ++i)
    if (const SheetPage* p = FindPage(pages_[i]); p && page && p->hwnd == page) return static_cast<int>(i);
  return -1;
}

int Sheet::IndexOfHandle(HPROPSHEETPAGE page) const {
  const auto at = std::find(pages_.begin(), pages_.end(), page);
  return at == pages_.end() ? -1 : static_cast<int>(at - pages_.begin());
}

// Accepts 16-bit template ids. Zero and negative answers from a page are thus not taken for an id,
// and the first page with a matching id wins.
int Sheet::IndexOfId(LRESULT id) const {
  if (id <= 0 || id > 0xFFFF) return -1;
  for (size_t i = 0; i < pages_.size(); ++i)
    if (const SheetPage* p = FindPage(pages_[i]); p && p->templateId == id) return static_cast<int>(i);
  return -1;
}

// A page without a window gives 0, which the callers read as consent, so pages that were never
// opened do not hold up Apply or Cancel.
LRESULT Sheet::Notify(int index, UINT code, LPARAM lParam) {
  const SheetPage* page = PageAt(index);
  if (!page || !page->hwnd || !IsWindow(page->hwnd)) return 0;
  PSHNOTIFY notify{{hwnd_, 0, code}, lParam};
  return SendMessageA(page->hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

void Sheet::SetTitle(DWORD flags, LPCSTR caption) {
  std::string text;
  // The caption may be a string resource number instead of a pointer, so it has to be tested
  // before it is read as text.
  if (caption && IS_INTRESOURCE(caption)) {
    char buffer[256] = {};
    LoadStringA(header_.hInstance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(caption)), buffer, sizeof buffer);
    text = buffer;
  } else if (caption) {
    text = caption;
  }
  // A wizard's caption names the task, so it stays as given.
  if ((flags & PSH_PROPTITLE) && !wizard()) text = "Properties for " + text;
  SetWindowTextA(hwnd_, text.c_str());
}

// Order matters: surplus controls go before the layout, and the start page is shown after the
// callback has seen the finished window. FALSE tells the dialog manager that the focus has already
// been set.
BOOL Sheet::Initialize(HWND hwnd) {
  hwnd_ = hwnd;
  tab_ = GetDlgItem(hwnd, IDC_PROPSHEET_TAB);
  SetTitle(header_.dwFlags, header_.pszCaption);
  const auto drop = [hwnd](int id) {
    if (HWND item = GetDlgItem(hwnd, id)) DestroyWindow(item);
  };
  if (wizard()) {
    drop(IDOK);
    drop(IDC_PROPSHEET_APPLY);
    ShowWindow(tab_, SW_HIDE);
  } else {
    for (int id : {IDC_PROPSHEET_BACK, IDC_PROPSHEET_NEXT, IDC_PROPSHEET_FINISH, IDC_PROPSHEET_LINE}) drop(id);
    if (header_.dwFlags & PSH_NOAPPLYNOW) drop(IDC_PROPSHEET_APPLY);
    for (size_t i = 0; i < pages_.size(); ++i) {
      const SheetPage* page = FindPage(pages_[i]);
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      // A page that cannot be found still gets an empty tab, which keeps the tab positions equal
      // to the list positions.
      item.pszText = const_cast<LPSTR>(page ? page->title.c_str() : "");
      SendMessageA(tab_, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
  }
  if (!(header_.dwFlags & PSH_HASHELP)) drop(IDHELP);
  Layout();
  // Set before the callback and the first PSN_SETACTIVE, so that the buttons they choose are not
  // overwritten.
  if (wizard()) SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  if ((header_.dwFlags & PSH_USECALLBACK) && header_.pfnCallback) header_.pfnCallback(hwnd, PSCB_INITIALIZED, 0);

  // Page 0 is the fallback when the title is not found or the number is past the end. Titles are
  // compared without regard to case, and the last match wins.
  int start = 0;
  if (header_.dwFlags & PSH_USEPSTARTPAGE) {
    for (size_t i = 0; header_.pStartPage && i < pages_.size(); ++i)
      if (const SheetPage* p = FindPage(pages_[i]); p && lstrcmpiA(p->title.c_str(), header_.pStartPage) == 0)
        start = static_cast<int>(i);
  } else if (header_.nStartPage < pages_.size()) {
    start = static_cast<int>(header_.nStartPage);
  }
  // Pages may refuse to be shown. With three pages and start 1, pages 1 and 2 are tried, then 1
  // again and 0.
  if (!ShowPage(start, 1)) ShowPage(start, -1);

  const SheetPage* page = PageAt(current_);
  const HWND first = page && page->hwnd ? GetNextDlgTabItem(page->hwnd, 0, FALSE) : 0;
  // The page's first tab stop gets the focus. IsChild rejects a result that is not inside the
  // page.
  if (first && IsChild(page->hwnd, first)) {
    SetFocus(first);
  } else {
    SetFocus(wizard() ? GetDlgItem(hwnd, IDC_PROPSHEET_NEXT) : tab_);
  }
  return FALSE;
}

// Tries to show a page, creating its window when needed. step says where to go when a page
// refuses: 1 or -1 goes on to the neighbour, 0 gives up. On failure current_ keeps its value.
bool Sheet::ShowPage(int index, int step) {
  const int count = static_cast<int>(pages_.size());
  // Pages can send the sheet to one another in a circle, so the number of tries is limited: three
  // pages allow hops 0 to 6, seven tries.
  for (int hops = 0; index >= 0 && index < count && hops <= 2 * count && IsWindow(hwnd_); ++hops) {
    SheetPage* page = PageAt(index);
    const bool fresh = page && !(page->hwnd && IsWindow(page->hwnd));
    if (page && CreatePageWindow(*page, hwnd_)) {
      if (fresh) {
        // Pages lie above the tab control, which clips them out of its
        // display area.
        SetWindowPos(page->hwnd, HWND_TOP, pageRect_.left, pageRect_.top,
                     pageRect_.right - pageRect_.left, pageRect_.bottom - pageRect_.top, SWP_NOACTIVATE);
      }
      const LRESULT answer = Notify(index, PSN_SETACTIVE);
      // A positive answer names another page by template id, and -1 refuses. An id that no page
      // has leaves jump at -1, and the page asked is shown.
      const int jump = answer > 0 ? IndexOfId(answer) : -1;
      if (jump >= 0 && jump != index) {
        index = jump;
        // The page that was named is tried alone, without going on to its neighbours.
        step = 0;
        continue;
      }
      if (answer != -1) {
        ShowPageWindow(index);
        return true;
      }
    }
    if (step == 0) return false;
    index += step;
  }
  return false;
}

// The new page appears before the old one is hidden, so the area is not bare in between. SW_SHOWNA
// leaves the activation as it is.
void Sheet::ShowPageWindow(int index) {
  const SheetPage* old = PageAt(current_);
  const SheetPage* page = PageAt(index);
  current_ = index;
  if (page && page->hwnd) ShowWindow(page->hwnd, SW_SHOWNA);
  if (old && old != page && old->hwnd) ShowWindow(old->hwnd, SW_HIDE);
  if (!wizard()) SendMessageA(tab_, TCM_SETCURSEL, index, 0);
  UpdateHelpButton();
}

// The page shown must agree to leave before the new one is asked, and a nonzero answer keeps it. A
// request for the page already shown succeeds without asking.
bool Sheet::ChangePage(int index) {
  if (!PageAt(index)) return false;
  if (index == current_) return true;
  if (current_ >= 0 && Notify(current_, PSN_KILLACTIVE) != 0) return false;
  return ShowPage(index, 0);
}

// On success the sheet owns the handle; on failure it stays with the caller. A handle already in
// the list is refused, as it would otherwise be destroyed twice.
bool Sheet::AddPage(HPROPSHEETPAGE handle) {
  const SheetPage* page = FindPage(handle);
  if (!page || IndexOfHandle(handle) >= 0) return false;
  pages_.push_back(handle);
  if (!wizard()) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPSTR>(page->title.c_str());
    SendMessageA(tab_, TCM_INSERTITEMA, pages_.size() - 1, reinterpret_cast<LPARAM>(&item));
  }
  // The first page added to an empty sheet is shown at once.
  if (current_ < 0) ShowPage(static_cast<int>(pages_.size()) - 1, 0);
  return true;
}

bool Sheet::RemovePage(int index) {
  if (index < 0 || index >= static_cast<int>(pages_.size())) return false;
  // The page shown gives way to its neighbour before it goes.
  if (index == current_ && pages_.size() > 1 && !ShowPage(index + 1 < static_cast<int>(pages_.size()) ? index + 1 : index - 1, 0))
    current_ = -1;
  // Kept because the list entry goes before the page itself is destroyed.
  const HPROPSHEETPAGE handle = pages_[index];
  pages_.erase(pages_.begin() + index);
  if (!wizard()) SendMessageA(tab_, TCM_DELETEITEM, index, 0);
  // Pages behind the removed one move up: with page 3 shown, removing page 1 makes current_ 2.
  if (current_ == index) current_ = -1;
  else if (current_ > index) --current_;
  // Must come before the page is destroyed, since its record supplies the window to look for.
  if (const SheetPage* page = FindPage(handle)) changed_.erase(page->hwnd);
  DestroyPropertySheetPage(handle);
  if (!wizard() && current_ >= 0) SendMessageA(tab_, TCM_SETCURSEL, current_, 0);
  UpdateApplyButton();
  return true;
}

void Sheet::ReleasePages() {
  current_ = -1;
  // The list is emptied before the first handle is destroyed, so a call back into the sheet finds
  // no half-destroyed pages and a second release does nothing.
  for (HPROPSHEETPAGE handle : std::exchange(pages_, {})) DestroyPropertySheetPage(handle);
}

// A modeless sheet keeps its window and just records the result for PSM_GETRESULT.
void Sheet::End(INT_PTR result) {
  ended_ = true;
  result_ = result;
  if (!modeless()) EndDialog(hwnd_, result);
}

// Asks the current page to validate, then tells the pages in list order to save. ok reaches them
// in PSN_APPLY, so they can tell OK from Apply. Pages before one that refuses have already had
// their turn.
bool Sheet::Apply(bool ok) {
  if (current_ >= 0 && Notify(current_, PSN_KILLACTIVE) != 0) return false;
  for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
    const LRESULT answer = Notify(i, PSN_APPLY, ok ? TRUE : FALSE);
    if (answer == PSNRET_INVALID) {
      // Brings the page that refused to the front so that the user can correct it.
      ChangePage(i);
      return false;
    }
    if (answer == PSNRET_INVALID_NOCHANGEPAGE) return false;
  }
  // A later Cancel then returns 1, because changes were saved.
  applied_ = true;
  changed_.clear();
  UpdateApplyButton();
  return true;
}

void Sheet::Cancel() {
  if (ended_) return;
  // WM_CLOSE comes through here too, so a disabled Cancel button also blocks closing.
  if (const HWND cancel = GetDlgItem(hwnd_, IDCANCEL); cancel && !IsWindowEnabled(cancel)) return;
  // The current page alone can veto. After that the pages are told to reset without being asked.
  if (current_ >= 0 && Notify(current_, PSN_QUERYCANCEL) != 0) return;
  for (int i = 0; i < static_cast<int>(pages_.size()); ++i) Notify(i, PSN_RESET);
  End(applied_ ? 1 : 0);
}

// The page's answer picks the target: 0 means the neighbour, -1 stay, another value the template
// id of a page.
void Sheet::WizardMove(bool forward) {
  if (current_ < 0) return;
  const LRESULT answer = Notify(current_, forward ? PSN_WIZNEXT : PSN_WIZBACK);
  if (answer == -1) return;
  const int step = forward ? 1 : -1;
  const int target = answer ? IndexOfId(answer) : current_ + step;
  // The page is asked to let go even when there is nowhere to go (Next on
  // the last page still validates it).
  if (Notify(current_, PSN_KILLACTIVE) != 0 || !PageAt(target)) return;
  // On the way to a neighbour, pages that refuse are skipped in the same direction. A page named
  // by id is tried alone.
  ShowPage(target, answer ? 0 : step);
}

void Sheet::Finish() {
  if (current_ >= 0 && Notify(current_, PSN_WIZFINISH) != 0) return;
  End(1);
}

void Sheet::PressButton(int button) {
  // A modeless sheet outlives its end, and later presses must not notify the pages again.
  if (ended_) return;
  switch (button) {
    case PSBTN_BACK: WizardMove(false); break;
    case PSBTN_NEXT: WizardMove(true); break;
    case PSBTN_FINISH: Finish(); break;
    case PSBTN_OK:
      // A wizard has no OK button, so OK stands for Finish when that can be pressed and for Next
      // otherwise.
      if (wizard()) {
        PressButton(Usable(hwnd_, IDC_PROPSHEET_FINISH) ? PSBTN_FINISH : PSBTN_NEXT);
      } else if (Apply(true)) {
        End(1);
      }
      break;
    case PSBTN_APPLYNOW: Apply(false); break;
    case PSBTN_CANCEL: Cancel(); break;
    case PSBTN_HELP: Notify(current_, PSN_HELP); break;
  }
}

void Sheet::SetWizardButtons(DWORD flags) {
  // PSWIZB_DISABLEDFINISH also puts Finish in place of Next, but greyed.
  const bool finish = (flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
  ShowItem(hwnd_, IDC_PROPSHEET_BACK, true, (flags & PSWIZB_BACK) != 0);
  ShowItem(hwnd_, IDC_PROPSHEET_NEXT, !finish, (flags & PSWIZB_NEXT) != 0);
  ShowItem(hwnd_, IDC_PROPSHEET_FINISH, finish, (flags & PSWIZB_FINISH) != 0);
  const int preferred = finish ? IDC_PROPSHEET_FINISH : IDC_PROPSHEET_NEXT;
  SendMessageA(hwnd_, DM_SETDEFID, preferred, 0);
  // The focus leaves a button that was just hidden or disabled.
  const HWND focus = GetFocus();
  // The parent test limits this to the sheet's own buttons, so focus inside a page is left alone.
  if (focus && GetParent(focus) == hwnd_ && (!IsWindowVisible(focus) || !IsWindowEnabled(focus))) {
    const HWND next = GetDlgItem(hwnd_, Usable(hwnd_, preferred) ? preferred : IDCANCEL);
    if (next) SetFocus(next);
  }
}

// Apply is live while at least one page has unsaved edits. Wizards and sheets without Apply have
// no such button.
void Sheet::UpdateApplyButton() {
  if (const HWND apply = GetDlgItem(hwnd_, IDC_PROPSHEET_APPLY)) EnableWindow(apply, !changed_.empty());
}

void Sheet::UpdateHelpButton() {
  const SheetPage* page = PageAt(current_);
  if (const HWND help = GetDlgItem(hwnd_, IDHELP)) EnableWindow(help, page && (page->psp.dwFlags & PSP_HASHELP));
}

bool Sheet::HandlePageKey(const MSG& msg) {
  if (wizard() || msg.message != WM_KEYDOWN || !CtrlDown()) return false;
  // The message must belong to this sheet, since PSM_ISDIALOGMESSAGE passes on whatever the
  // program received.
  if (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd)) return false;
  int step = 0;
  if (msg.wParam == VK_TAB) step = ShiftDown() ? -1 : 1;
  else if (msg.wParam == VK_NEXT) step = 1;
  else if (msg.wParam == VK_PRIOR) step = -1;
  if (!step) return false;
  const int count = static_cast<int>(pages_.size());
  // Adding count keeps the sum from going negative: with three pages, a step back from page 0
  // gives (0 - 1 + 3) % 3 = 2.
  if (count > 0) ChangePage(((current_ < 0 ? 0 : current_) + step + count) % count);
  // The key counts as used even if a page refused the change, so the focused control does not get
  // it.
  return true;
}

// Returns whether the message was handled, with the result in answer. The caller sets answer to 0
// beforehand, and the cases that leave it alone rely on that.
bool Sheet::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) return false;
      switch (LOWORD(wParam)) {
        case IDOK: PressButton(PSBTN_OK); return true;
        case IDCANCEL: PressButton(PSBTN_CANCEL); return true;
        case IDC_PROPSHEET_APPLY: PressButton(PSBTN_APPLYNOW); return true;
        case IDHELP: PressButton(PSBTN_HELP); return true;
        case IDC_PROPSHEET_BACK: PressButton(PSBTN_BACK); return true;
        case IDC_PROPSHEET_NEXT: PressButton(PSBTN_NEXT); return true;
        case IDC_PROPSHEET_FINISH: PressButton(PSBTN_FINISH); return true;
      }
      return false;
    case WM_CLOSE:
      Cancel();
      return true;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // Notifications from other controls are left alone.
      if (!header || header->hwndFrom != tab_) return false;
      if (header->code == TCN_SELCHANGING) {
        // A nonzero answer makes the tab control keep its old selection.
        answer = current_ >= 0 && Notify(current_, PSN_KILLACTIVE) != 0;
        return true;
      }
      if (header->code == TCN_SELCHANGE) {
        const int chosen = static_cast<int>(SendMessageA(tab_, TCM_GETCURSEL, 0, 0));
        // The tab control has already moved its selection, so it is set back when the page refuses
        // to be shown.
        if (!ShowPage(chosen, 0)) SendMessageA(tab_, TCM_SETCURSEL, current_, 0);
        return true;
      }
      return false;
    }
    case PSM_SETCURSEL:
      // A handle takes precedence over the index. An unknown handle becomes -1, which ChangePage
      // turns down.
      answer = ChangePage(lParam ? IndexOfHandle(static_cast<HPROPSHEETPAGE>(lParam)) : static_cast<int>(wParam));
      return true;
    case PSM_SETCURSELID:
      answer = ChangePage(IndexOfId(lParam));
      return true;
    case PSM_REMOVEPAGE:
      answer = RemovePage(lParam ? IndexOfHandle(static_cast<HPROPSHEETPAGE>(lParam)) : static_cast<int>(wParam));
      return true;
    case PSM_ADDPAGE:
      answer = AddPage(static_cast<HPROPSHEETPAGE>(lParam));
      return true;
    case PSM_CHANGED:
      // Windows that are no page of this sheet are ignored, as they would keep Apply enabled.
      if (IndexOfWindow(static_cast<HWND>(wParam)) >= 0) changed_.insert(static_cast<HWND>(wParam));
      UpdateApplyButton();
      return true;
    case PSM_UNCHANGED:
      changed_.erase(static_cast<HWND>(wParam));
      UpdateApplyButton();
      return true;
    case PSM_APPLY:
      answer = Apply(false);
      return true;
    case PSM_CANCELTOCLOSE:
      if (const HWND cancel = GetDlgItem(hwnd_, IDCANCEL)) EnableWindow(cancel, FALSE);
      SetDlgItemTextA(hwnd_, IDOK, "Close");
      return true;
    case PSM_QUERYSIBLINGS:
      // Pages are asked in list order until one gives a nonzero answer.
      for (size_t i = 0; i < pages_.size() && !answer; ++i)
        if (const SheetPage* page = FindPage(pages_[i]); page && page->hwnd && IsWindow(page->hwnd))
          answer = SendMessageA(page->hwnd, PSM_QUERYSIBLINGS, wParam, lParam);
      return true;
    case PSM_SETTITLEA:
      SetTitle(static_cast<DWORD>(wParam), reinterpret_cast<LPCSTR>(lParam));
      return true;
    case PSM_SETWIZBUTTONS:
      if (wizard()) SetWizardButtons(static_cast<DWORD>(lParam));
      return true;
    case PSM_PRESSBUTTON:
      PressButton(static_cast<int>(wParam));
      return true;
    case PSM_SETFINISHTEXTA:
      if (!wizard()) return true;
      SetDlgItemTextA(hwnd_, IDC_PROPSHEET_FINISH, reinterpret_cast<LPCSTR>(lParam));
      // Setting the finish text leaves Finish as the single way forward, with Back and Next
      // hidden.
      ShowItem(hwnd_, IDC_PROPSHEET_BACK, false, false);
      ShowItem(hwnd_, IDC_PROPSHEET_NEXT, false, false);
      ShowItem(hwnd_, IDC_PROPSHEET_FINISH, true, true);
      SendMessageA(hwnd_, DM_SETDEFID, IDC_PROPSHEET_FINISH, 0);
      return true;
    case PSM_GETTABCONTROL:
      answer = static_cast<LRESULT>(tab_);
      return true;
    case PSM_GETCURRENTPAGEHWND: {
      // After the end this gives 0, by which a modeless program learns that it is time to destroy
      // the sheet.
      const SheetPage* page = ended_ ? nullptr : PageAt(current_);
      answer = page ? static_cast<LRESULT>(page->hwnd) : 0;
      return true;
    }
    case PSM_ISDIALOGMESSAGE: {
      auto* msg = reinterpret_cast<LPMSG>(lParam);
      // The page keys are tried first, before IsDialogMessageA can use Tab to move the focus.
      answer = msg && (HandlePageKey(*msg) || IsDialogMessageA(hwnd_, msg));
      return true;
    }
    case PSM_HWNDTOINDEX:
      answer = IndexOfWindow(static_cast<HWND>(wParam));
      return true;
    case PSM_INDEXTOHWND: {
      const SheetPage* page = PageAt(static_cast<int>(wParam));
      answer = page ? static_cast<LRESULT>(page->hwnd) : 0;
      return true;
    }
    case PSM_PAGETOINDEX:
      answer = IndexOfHandle(static_cast<HPROPSHEETPAGE>(lParam));
      return true;
    case PSM_INDEXTOPAGE:
      answer = wParam < pages_.size() ? static_cast<LRESULT>(pages_[wParam]) : 0;
      return true;
    case PSM_GETRESULT:
      // A result exists just for a modeless sheet that has ended; otherwise the answer is -1.
      answer = modeless() && ended_ ? result_ : -1;
      return true;
  }
  return false;
}

}  // namespace platform::user::propsheet
