// Showing one engine message: the error dialog with the message's origin, or
// an engine message box.
#include <platform/core.h>
#include <platform/user.h>

#include <array>

#include "errors/error_ids.h"
#include "errors/error_report.h"
#include "errors/error_state.h"
#include "errors/message_box.h"

namespace {

// Lives on spReportError's stack and reaches the dialog as a bare pointer. That holds because
// DialogBoxParamA is modal and returns only once the dialog has ended.
struct ErrorDialog {
  LONG id;
  EngErrorState recorded;
};

INT_PTR CALLBACK ErrorDialogProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // Later messages don't carry the pointer, so it is kept in the dialog's user slot, where the
      // double-click case fetches it.
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      const auto& d = *reinterpret_cast<const ErrorDialog*>(lParam);
      SetDlgItemTextA(dialog, ENG_IDC_ERROR_TEXT, engString(static_cast<UINT>(d.id)).c_str());
      const LONG recorded = d.recorded.pending;
      // The recorded error gets its own line only when it adds something: it is nonzero, differs
      // from the reported id and lies below kDataMissing.
      if (recorded != 0 && recorded != d.id && recorded < engine_message::kDataMissing)
        SetDlgItemTextA(dialog, ENG_IDC_ERROR_RECORDED, engString(static_cast<UINT>(recorded)).c_str());
      engCenterDialog(dialog);
      return TRUE;
    }
    // Any command closes the dialog with 0, which becomes spReportError's answer.
    case WM_COMMAND: EndDialog(dialog, 0); return TRUE;
    case WM_RBUTTONDBLCLK: {
      const auto* d = reinterpret_cast<const ErrorDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
      if (d == nullptr || d->recorded.module == nullptr) return FALSE;
      std::array<char, 1024> text{};
      wsprintfA(text.data(), engString(ENG_IDS_ERROR_TRAPPED).c_str(), static_cast<DWORD>(d->id),
                static_cast<DWORD>(d->recorded.pending), d->recorded.module, static_cast<int>(d->recorded.line));
      engMessageBox(dialog, text.data(), nullptr, MB_OK | MB_ICONHAND);
      return TRUE;
    }
    default: return FALSE;
  }
}

}  // namespace

namespace {

// A count, not a flag, so nested quiet scopes work: reports resume when the outermost one ends.
int g_quietReports = 0;

}  // namespace

spQuietReports::spQuietReports(bool quiet) : quiet_(quiet) {
  if (quiet_) ++g_quietReports;
}

spQuietReports::~spQuietReports() {
  if (quiet_) --g_quietReports;
}

extern "C" LONG spReportError(LONG id, BOOL saving) {
  if (id == 0 || id == engine_message::kUserAborted) return 0;
  if (g_quietReports > 0) {
    engForgetErrorId();
    return 0;
  }
  const EngErrorState recorded = engGetErrorState();
  // The dialog needs a recorded origin; without one, and for these two ids, the plain message box
  // is used.
  if (id != engine_message::kWriteFailed && id != engine_message::kCannotClose && recorded.module != nullptr) {
    ErrorDialog d{id, recorded};
    const INT_PTR result = DialogBoxParamA(engInstance(), MAKEINTRESOURCEA(ENG_IDD_ERROR), engCurrentWindow(),
                                           ErrorDialogProc, reinterpret_cast<LPARAM>(&d));
    // -1 means the dialog could not be created, and the report falls through to the message box.
    if (result != -1) {
      engForgetErrorId();
      return static_cast<LONG>(result);
    }
  }
  const std::string text = engString(static_cast<UINT>(id));
  // An id without text counts as a failed box, so the general read or write message below stands
  // in for it.
  const int answer = text.empty() ? -1 : engMessageBox(0, text.c_str(), nullptr, MB_OK | MB_ICONHAND);
  if (answer != -1) return answer;
  return engMessageBoxId(saving ? engine_message::kWriteFailed : engine_message::kReadFailed, MB_OK | MB_ICONHAND);
}
