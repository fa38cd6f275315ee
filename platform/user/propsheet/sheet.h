// The running property sheet behind a sheet window: its pages, the page
// shown, the button states and the result it will end with.
#pragma once

#include <platform/user/propsheet.h>

#include <memory>
#include <set>
#include <vector>

namespace platform::user::propsheet {

struct SheetPage;

class Sheet {
 public:
  Sheet(const PROPSHEETHEADERA& header, std::vector<HPROPSHEETPAGE> pages);

  bool wizard() const { return (header_.dwFlags & PSH_WIZARD) != 0; }
  bool modeless() const { return (header_.dwFlags & PSH_MODELESS) != 0; }
  HWND hwnd() const { return hwnd_; }

  // WM_INITDIALOG: caption, tabs, layout, the sheet callback and the first
  // page. FALSE when the focus was set.
  BOOL Initialize(HWND hwnd);
  // The dialog procedure's share of the sheet's messages: TRUE with `answer`
  // set when handled.
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer);
  // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgUp and Ctrl+PgDn anywhere in the sheet.
  bool HandlePageKey(const MSG& msg);
  // WM_DESTROY: the page windows go, then every page handle the sheet owns.
  void ReleasePages();

 private:
  void Layout();
  void SetTitle(DWORD flags, LPCSTR caption);
  SheetPage* PageAt(int index) const;
  int IndexOfWindow(HWND page) const;
  int IndexOfHandle(HPROPSHEETPAGE page) const;
  int IndexOfId(LRESULT id) const;
  LRESULT Notify(int index, UINT code, LPARAM lParam = 0);

  // Leaves the current page (PSN_KILLACTIVE) and shows `index`.
  bool ChangePage(int index);
  // Shows `index` (PSN_SETACTIVE) without asking the current page; a page
  // that answers -1 is passed over in the direction `step` (0: no other).
  bool ShowPage(int index, int step);
  void ShowPageWindow(int index);
  bool AddPage(HPROPSHEETPAGE page);
  bool RemovePage(int index);

  void PressButton(int button);
  bool Apply(bool ok);
  void Cancel();
  void WizardMove(bool forward);
  void Finish();
  void End(INT_PTR result);
  void SetWizardButtons(DWORD flags);
  void UpdateApplyButton();
  void UpdateHelpButton();

  PROPSHEETHEADERA header_;
  std::vector<HPROPSHEETPAGE> pages_;
  HWND hwnd_ = 0;
  HWND tab_ = 0;
  RECT pageRect_{};
  int current_ = -1;
  std::set<HWND> changed_;
  bool applied_ = false;
  bool ended_ = false;
  INT_PTR result_ = 0;
};

// The sheet behind a sheet window; shared so that a handler keeps it alive
// while the window goes away under it.
std::shared_ptr<Sheet> FindSheet(HWND hwnd);

}  // namespace platform::user::propsheet
