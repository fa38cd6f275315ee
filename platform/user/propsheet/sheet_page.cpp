// Page handles: CreatePropertySheetPageA copies the caller's record and
// template; the sheet makes the page's window from them when it is first
// shown.
#include "user/propsheet/sheet_page.h"

#include "internal/handle_table.h"
#include "res/dialog_template.h"
#include "user/dialogs/dialog_create.h"

#include <platform/core.h>
#include <platform/user.h>

#include <memory>

namespace platform::user::propsheet {
namespace {

HandleTable<SheetPage>& Pages() {
  static HandleTable<SheetPage> table(HandleKind::PropSheetPage);
  return table;
}

DWORD ReadDword(const std::vector<BYTE>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<DWORD>(bytes[at + 3]) << 24;
}

void WriteDword(std::vector<BYTE>& bytes, size_t at, DWORD value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
}

// A page lives inside the sheet: no frame or caption of its own, hidden
// until shown, and its controls join the sheet's tab order.
void MakeChildPanel(std::vector<BYTE>& bytes, bool extended) {
  const size_t style_at = extended ? 12 : 0;
  const size_t ex_style_at = extended ? 8 : 4;
  constexpr DWORD kDropped = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | WS_DISABLED |
                             WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_MODALFRAME | DS_CENTER | DS_SYSMODAL;
  constexpr DWORD kDroppedEx = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_CONTEXTHELP |
                               WS_EX_TOOLWINDOW | WS_EX_APPWINDOW;
  WriteDword(bytes, style_at, (ReadDword(bytes, style_at) & ~kDropped) | WS_CHILD | DS_CONTROL | DS_3DLOOK);
  WriteDword(bytes, ex_style_at, (ReadDword(bytes, ex_style_at) & ~kDroppedEx) | WS_EX_CONTROLPARENT);
}

std::span<const BYTE> TemplateOf(const PROPSHEETPAGEA& psp) {
  if (psp.dwFlags & PSP_DLGINDIRECT)
    return psp.pResource ? dialogs::TemplateBytes(psp.pResource) : std::span<const BYTE>{};
  return dialogs::TemplateResource(psp.hInstance, psp.pszTemplate);
}

std::string TitleOf(const PROPSHEETPAGEA& psp, const std::string& caption) {
  if (!(psp.dwFlags & PSP_USETITLE) || !psp.pszTitle) return caption;
  if (!IS_INTRESOURCE(psp.pszTitle)) return psp.pszTitle;
  char text[256] = {};
  LoadStringA(psp.hInstance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(psp.pszTitle)), text, sizeof text);
  return text;
}

}  // namespace

SheetPage* FindPage(HPROPSHEETPAGE page) { return Pages().get(page); }

HWND CreatePageWindow(SheetPage& page, HWND sheet) {
  if (page.hwnd && IsWindow(page.hwnd)) return page.hwnd;
  if ((page.psp.dwFlags & PSP_USECALLBACK) && page.psp.pfnCallback &&
      !page.psp.pfnCallback(0, PSPCB_CREATE, &page.psp))
    return 0;
  page.hwnd = CreateDialogIndirectParamA(page.psp.hInstance, reinterpret_cast<LPCDLGTEMPLATE>(page.dialog.data()),
                                         sheet, page.psp.pfnDlgProc, reinterpret_cast<LPARAM>(&page.psp));
  return page.hwnd;
}

}  // namespace platform::user::propsheet

using platform::user::propsheet::SheetPage;

extern "C" HPROPSHEETPAGE CreatePropertySheetPageA(LPCPROPSHEETPAGEA psp) {
  if (!psp || psp->dwSize != sizeof(PROPSHEETPAGEA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto page = std::make_unique<SheetPage>();
  page->psp = *psp;
  SetLastError(ERROR_SUCCESS);
  const std::span<const BYTE> bytes = platform::user::propsheet::TemplateOf(*psp);
  if (bytes.empty()) {
    if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const auto parsed = platform::res::ParseDialogTemplate(bytes);
  if (!parsed) return 0;
  page->dialog.assign(bytes.begin(), bytes.end());
  platform::user::propsheet::MakeChildPanel(page->dialog, parsed->extended);
  page->size = {parsed->cx, parsed->cy};
  page->title = platform::user::propsheet::TitleOf(*psp, parsed->title);
  if (!(psp->dwFlags & PSP_DLGINDIRECT) && IS_INTRESOURCE(psp->pszTemplate))
    page->templateId = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(psp->pszTemplate));
  SheetPage* raw = page.get();
  const HPROPSHEETPAGE handle = platform::user::propsheet::Pages().add(std::move(page));
  if (!handle) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  if ((raw->psp.dwFlags & PSP_USECALLBACK) && raw->psp.pfnCallback) raw->psp.pfnCallback(0, PSPCB_ADDREF, &raw->psp);
  return handle;
}

extern "C" BOOL DestroyPropertySheetPage(HPROPSHEETPAGE handle) {
  std::unique_ptr<SheetPage> page = platform::user::propsheet::Pages().remove(handle);
  if (!page) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (page->hwnd && IsWindow(page->hwnd)) DestroyWindow(page->hwnd);
  if ((page->psp.dwFlags & PSP_USECALLBACK) && page->psp.pfnCallback)
    page->psp.pfnCallback(0, PSPCB_RELEASE, &page->psp);
  return TRUE;
}
