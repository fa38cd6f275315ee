// PropertySheetA: the sheet window from its template, run modally through
// the dialog manager's loop or left modeless, and the live sheets of the
// thread.
#include "user/propsheet/sheet.h"

#include "user/dialogs/dialog_create.h"
#include "user/propsheet/sheet_page.h"

#include <platform/core.h>
#include <platform/modules.h>
#include <platform/sync.h>
#include <platform/user.h>

#include <algorithm>
#include <utility>

namespace platform::user::propsheet {
namespace {

// Sheets whose windows live on this thread.
std::vector<std::shared_ptr<Sheet>>& LiveSheets() {
  thread_local std::vector<std::shared_ptr<Sheet>> sheets;
  return sheets;
}

void Forget(const Sheet* sheet) {
  std::erase_if(LiveSheets(), [sheet](const auto& live) { return live.get() == sheet; });
}

INT_PTR CALLBACK SheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return reinterpret_cast<Sheet*>(lParam)->Initialize(hwnd);
  const std::shared_ptr<Sheet> sheet = FindSheet(hwnd);
  if (!sheet) return FALSE;
  if (message == WM_DESTROY) {
    sheet->ReleasePages();
    Forget(sheet.get());
    return FALSE;
  }
  LRESULT answer = 0;
  if (!sheet->HandleMessage(message, wParam, lParam, answer)) return FALSE;
  if (IsWindow(hwnd)) SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, answer);
  return TRUE;
}

// The modal loop hands every message to WH_MSGFILTER first: the page keys
// (Ctrl+Tab and friends) belong to the sheet, not to the focused control.
struct KeyFilter {
  HHOOK hook = 0;
  int users = 0;
};

KeyFilter& ThreadKeyFilter() {
  thread_local KeyFilter filter;
  return filter;
}

LRESULT CALLBACK FilterPageKeys(int code, WPARAM wParam, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  if (code == MSGF_DIALOGBOX && msg && msg->hwnd)
    if (const std::shared_ptr<Sheet> sheet = FindSheet(GetAncestor(msg->hwnd, GA_ROOT)); sheet && sheet->HandlePageKey(*msg))
      return TRUE;
  return CallNextHookEx(ThreadKeyFilter().hook, code, wParam, lParam);
}

class KeyFilterScope {
 public:
  KeyFilterScope() {
    KeyFilter& filter = ThreadKeyFilter();
    if (filter.users++ == 0) filter.hook = SetWindowsHookExA(WH_MSGFILTER, &FilterPageKeys, 0, GetCurrentThreadId());
  }
  ~KeyFilterScope() {
    KeyFilter& filter = ThreadKeyFilter();
    if (--filter.users == 0 && filter.hook) UnhookWindowsHookEx(std::exchange(filter.hook, 0));
  }
  KeyFilterScope(const KeyFilterScope&) = delete;
  KeyFilterScope& operator=(const KeyFilterScope&) = delete;
};

HMODULE OwnModule() { return platform::ModuleForAddress(reinterpret_cast<const void*>(&SheetProc)); }

// The page handles the sheet will own: made from the header's records, or
// the caller's handles. False (and every handle destroyed) when one fails.
bool CollectPages(const PROPSHEETHEADERA& header, std::vector<HPROPSHEETPAGE>& pages) {
  const bool records = (header.dwFlags & PSH_PROPSHEETPAGE) != 0;
  bool ok = header.nPages == 0 || (records ? header.ppsp != nullptr : header.phpage != nullptr);
  for (UINT i = 0; ok && i < header.nPages; ++i) {
    const HPROPSHEETPAGE page = records ? CreatePropertySheetPageA(&header.ppsp[i]) : header.phpage[i];
    if (page && FindPage(page)) pages.push_back(page);
    else ok = false;
  }
  if (!records && header.phpage)
    for (UINT i = 0; !ok && i < header.nPages; ++i)
      if (FindPage(header.phpage[i]) && std::find(pages.begin(), pages.end(), header.phpage[i]) == pages.end())
        pages.push_back(header.phpage[i]);
  if (!ok) {
    for (HPROPSHEETPAGE page : pages) DestroyPropertySheetPage(page);
    pages.clear();
  }
  return ok;
}

}  // namespace

std::shared_ptr<Sheet> FindSheet(HWND hwnd) {
  if (!hwnd) return nullptr;
  for (const auto& sheet : LiveSheets())
    if (sheet->hwnd() == hwnd) return sheet;
  return nullptr;
}

}  // namespace platform::user::propsheet

using namespace platform::user::propsheet;

extern "C" INT_PTR PropertySheetA(LPCPROPSHEETHEADERA header) {
  if (!header || header->dwSize != sizeof(PROPSHEETHEADERA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  std::vector<HPROPSHEETPAGE> pages;
  if (!CollectPages(*header, pages)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  const HMODULE module = OwnModule();
  const std::span<const BYTE> frame = platform::user::dialogs::TemplateResource(module, "PROPERTYSHEET");
  if (frame.size() < sizeof(DLGTEMPLATE)) {
    for (HPROPSHEETPAGE page : pages) DestroyPropertySheetPage(page);
    return -1;
  }
  // A writable copy: the sheet callback may change its styles before use.
  std::vector<BYTE> bytes(frame.begin(), frame.end());
  if (header->dwFlags & PSH_WIZARD) {
    const DWORD style = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<DWORD>(bytes[3]) << 24;
    const DWORD wizard_style = style & ~static_cast<DWORD>(DS_CONTEXTHELP);
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<BYTE>(wizard_style >> (8 * i));
  }
  if ((header->dwFlags & PSH_USECALLBACK) && header->pfnCallback)
    header->pfnCallback(0, PSCB_PRECREATE, reinterpret_cast<LPARAM>(bytes.data()));

  auto sheet = std::make_shared<Sheet>(*header, std::move(pages));
  LiveSheets().push_back(sheet);
  const auto* dialog = reinterpret_cast<LPCDLGTEMPLATE>(bytes.data());
  const LPARAM param = reinterpret_cast<LPARAM>(sheet.get());
  INT_PTR result;
  if (header->dwFlags & PSH_MODELESS) {
    const HWND hwnd = CreateDialogIndirectParamA(module, dialog, header->hwndParent, &SheetProc, param);
    if (hwnd) ShowWindow(hwnd, SW_SHOW);
    result = hwnd ? static_cast<INT_PTR>(hwnd) : -1;
  } else {
    KeyFilterScope filter;
    result = DialogBoxIndirectParamA(module, dialog, header->hwndParent, &SheetProc, param);
  }
  // A sheet whose window never came up still owns its pages.
  if (!sheet->hwnd() || !IsWindow(sheet->hwnd())) {
    if (!sheet->hwnd()) sheet->ReleasePages();
    Forget(sheet.get());
  }
  return result;
}
