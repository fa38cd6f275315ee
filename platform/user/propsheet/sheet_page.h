// A property sheet page behind its HPROPSHEETPAGE: the caller's record, the
// page's template made into a child panel, and its window once shown.
#pragma once

#include <platform/user/propsheet.h>

#include <string>
#include <vector>

namespace platform::user::propsheet {

struct SheetPage {
  PROPSHEETPAGEA psp{};
  std::vector<BYTE> dialog;  // the template, restyled as a captionless child
  std::string title;         // the tab's text
  SIZE size{};               // in dialog units
  WORD templateId = 0;       // 0 when the template is named by text or given in memory
  HWND hwnd = 0;
};

// The page behind a live handle, else null.
SheetPage* FindPage(HPROPSHEETPAGE page);

// Makes the page's window, hidden, inside `sheet` (PSPCB_CREATE first; a
// callback answering 0 refuses). Null when it cannot be made.
HWND CreatePageWindow(SheetPage& page, HWND sheet);

}  // namespace platform::user::propsheet
