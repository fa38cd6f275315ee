// Scripted pages for the property sheet tests: each page logs the
// notifications it gets and answers them from a table.
#pragma once

#include "data/propsheet_ids.h"

#include <platform/user.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>
#include <qndtest/framework_windows.h>

namespace sheettest {

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

struct PageScript {
  explicit PageScript(std::string page_name) : name(std::move(page_name)) {}
  std::string name;
  std::map<UINT, LRESULT> answers;  // by PSN_ code
  HWND hwnd = 0;
};

inline const char* CodeName(UINT code) {
  switch (code) {
    case PSN_SETACTIVE: return "setactive";
    case PSN_KILLACTIVE: return "killactive";
    case PSN_APPLY: return "apply";
    case PSN_RESET: return "reset";
    case PSN_HELP: return "help";
    case PSN_WIZBACK: return "wizback";
    case PSN_WIZNEXT: return "wiznext";
    case PSN_WIZFINISH: return "wizfinish";
    case PSN_QUERYCANCEL: return "querycancel";
  }
  return "other";
}

inline INT_PTR CALLBACK ScriptProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* script = reinterpret_cast<PageScript*>(reinterpret_cast<PROPSHEETPAGEA*>(lParam)->lParam);
    script->hwnd = hwnd;
    SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(script));
    Log().push_back(script->name + ":init");
    return TRUE;
  }
  auto* script = reinterpret_cast<PageScript*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  if (!script || message != WM_NOTIFY) return FALSE;
  const auto* notify = reinterpret_cast<const PSHNOTIFY*>(lParam);
  Log().push_back(script->name + ":" + CodeName(notify->hdr.code));
  const auto answer = script->answers.find(notify->hdr.code);
  SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, answer == script->answers.end() ? 0 : answer->second);
  return TRUE;
}

inline UINT CALLBACK PageCallback(HWND, UINT code, PROPSHEETPAGEA* psp) {
  auto* script = reinterpret_cast<PageScript*>(psp->lParam);
  static const char* const names[] = {"addref", "release", "create"};
  Log().push_back(script->name + ":cb-" + names[code]);
  return 1;
}

inline int CALLBACK SheetCallback(HWND, UINT code, LPARAM) {
  Log().push_back(code == PSCB_PRECREATE ? "sheet:precreate" : "sheet:initialized");
  return 0;
}

inline PROPSHEETPAGEA PageRecord(int id, PageScript& script, DWORD flags = 0) {
  PROPSHEETPAGEA psp{};
  psp.dwSize = sizeof psp;
  psp.dwFlags = flags;
  psp.pszTemplate = MAKEINTRESOURCE(id);
  psp.pfnDlgProc = ScriptProc;
  psp.lParam = reinterpret_cast<LPARAM>(&script);
  psp.pfnCallback = PageCallback;
  return psp;
}

inline void Pump() { qndtest::PumpMessages(); }

// Three pages General, Advanced and Extra in a modeless sheet.
class SheetTest : public ::testing::Test {
 protected:
  void SetUp() override { Log().clear(); }
  void TearDown() override {
    if (IsWindow(sheet_)) DestroyWindow(sheet_);
    Pump();
  }

  HWND Open(DWORD flags, UINT start = 0) {
    records_ = {PageRecord(IDD_GENERAL, general_), PageRecord(IDD_ADVANCED, advanced_), PageRecord(IDD_EXTRA, extra_)};
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = flags | PSH_PROPSHEETPAGE | PSH_MODELESS;
    header.pszCaption = "Slide";
    header.nPages = static_cast<UINT>(records_.size());
    header.nStartPage = start;
    header.ppsp = records_.data();
    header.pfnCallback = SheetCallback;
    sheet_ = static_cast<HWND>(PropertySheetA(&header));
    return sheet_;
  }

  HWND Page(int index) const { return static_cast<HWND>(SendMessageA(sheet_, PSM_INDEXTOHWND, index, 0)); }
  HWND Current() const { return static_cast<HWND>(SendMessageA(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0)); }
  HWND Item(int id) const { return GetDlgItem(sheet_, id); }
  bool Ended() const { return SendMessageA(sheet_, PSM_GETRESULT, 0, 0) != -1; }

  PageScript general_{"General"}, advanced_{"Advanced"}, extra_{"Extra"};
  std::vector<PROPSHEETPAGEA> records_;
  HWND sheet_ = 0;
};

}  // namespace sheettest
