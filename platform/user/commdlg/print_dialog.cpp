// PrintDlgA: the print dialog and the print-setup dialog over the printers
// WIN.INI lists; a printer's DC is what CreateDCA answers for its driver,
// device and port.
#include "choose_dialogs.h"
#include "commdlg_error.h"
#include "print_devices.h"

#include <platform/gdi.h>
#include <platform/memory.h>

#include <cstdio>

namespace platform::user::commdlg {
namespace {

struct PrintDialogState {
  PRINTDLGA* pd = nullptr;
  LPCCHOOKPROC hook = nullptr;
  LPCCHOOKPROC Hook() const { return hook; }
  const void* Record() const { return pd; }
  bool setup = false;
  std::vector<Printer> printers;
  Printer printer;
  PrinterSettings settings;
};

// The printer control differs between the two templates.
int PrinterListId(const PrintDialogState& state) { return state.setup ? cmb1 : cmb4; }

void HideItem(HWND dialog, int id) {
  if (const HWND item = GetDlgItem(dialog, id)) {
    ShowWindow(item, SW_HIDE);
    EnableWindow(item, FALSE);
  }
}

void DisableItem(HWND dialog, int id) {
  if (const HWND item = GetDlgItem(dialog, id)) EnableWindow(item, FALSE);
}

void ShowPrinterDetails(HWND dialog, const PrintDialogState& state) {
  SetDlgItemTextA(dialog, stc12, "Ready");
  SetDlgItemTextA(dialog, stc11, state.printer.driver.c_str());
  SetDlgItemTextA(dialog, stc14, state.printer.port.c_str());
}

void FillPaper(HWND dialog, const PrinterSettings& settings) {
  SendDlgItemMessageA(dialog, cmb2, CB_RESETCONTENT, 0, 0);
  for (const Paper& paper : Papers()) {
    const auto index = SendDlgItemMessageA(dialog, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(paper.name));
    SendDlgItemMessageA(dialog, cmb2, CB_SETITEMDATA, static_cast<WPARAM>(index), paper.id);
    if (paper.id == settings.paper) SendDlgItemMessageA(dialog, cmb2, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  SendDlgItemMessageA(dialog, cmb3, CB_RESETCONTENT, 0, 0);
  SendDlgItemMessageA(dialog, cmb3, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Automatically Select"));
  SendDlgItemMessageA(dialog, cmb3, CB_SETCURSEL, 0, 0);
  CheckRadioButton(dialog, rad1, rad2, settings.orientation == DMORIENT_LANDSCAPE ? rad2 : rad1);
}

void InitPrint(HWND dialog, PrintDialogState& state) {
  const PRINTDLGA& pd = *state.pd;
  const bool page_numbers = !(pd.Flags & PD_NOPAGENUMS);
  if (pd.Flags & PD_NOSELECTION) DisableItem(dialog, rad2);
  if (!page_numbers)
    for (const int id : {rad3, stc2, edt1, stc3, edt2}) DisableItem(dialog, id);
  const int range = (pd.Flags & PD_SELECTION) && !(pd.Flags & PD_NOSELECTION) ? rad2
                    : (pd.Flags & PD_PAGENUMS) && page_numbers              ? rad3
                                                                            : rad1;
  CheckRadioButton(dialog, rad1, rad3, range);
  SetDlgItemInt(dialog, edt1, pd.nFromPage, FALSE);
  SetDlgItemInt(dialog, edt2, pd.nToPage, FALSE);
  SetDlgItemInt(dialog, edt3, pd.nCopies ? pd.nCopies : 1, FALSE);
  CheckDlgButton(dialog, chx2, (pd.Flags & PD_COLLATE) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, chx1, (pd.Flags & PD_PRINTTOFILE) ? BST_CHECKED : BST_UNCHECKED);
  if (pd.Flags & PD_HIDEPRINTTOFILE) HideItem(dialog, chx1);
  else if (pd.Flags & PD_DISABLEPRINTTOFILE) DisableItem(dialog, chx1);
  ShowPrinterDetails(dialog, state);
}

void InitDialog(HWND dialog, PrintDialogState& state) {
  FillPrinterList(dialog, PrinterListId(state), state.printers, state.printer.name);
  // The layer has no printer drivers whose settings could be shown.
  DisableItem(dialog, psh2);
  if (!(state.pd->Flags & PD_SHOWHELP)) HideItem(dialog, pshHelp);
  if (state.setup) FillPaper(dialog, state.settings);
  else InitPrint(dialog, state);
}

void RangeError(HWND dialog, const PRINTDLGA& pd, int focus) {
  char text[128];
  std::snprintf(text, sizeof text, "This value is not within the page range.\nEnter a number between %u and %u.",
                pd.nMinPage, pd.nMaxPage);
  MessageBoxA(dialog, text, "Print", MB_OK | MB_ICONEXCLAMATION);
  SetFocus(GetDlgItem(dialog, focus));
}

// Reads the print dialog's fields into the record; false (with a message)
// when a page number or the copies are out of range.
bool AcceptPrint(HWND dialog, PrintDialogState& state) {
  PRINTDLGA& pd = *state.pd;
  const bool pages = IsDlgButtonChecked(dialog, rad3) == BST_CHECKED;
  const bool selection = IsDlgButtonChecked(dialog, rad2) == BST_CHECKED;
  UINT from = pd.nFromPage, to = pd.nToPage;
  if (pages) {
    BOOL ok_from = FALSE, ok_to = FALSE;
    from = GetDlgItemInt(dialog, edt1, &ok_from, FALSE);
    to = GetDlgItemInt(dialog, edt2, &ok_to, FALSE);
    if (!ok_from || from < pd.nMinPage || from > pd.nMaxPage) {
      RangeError(dialog, pd, edt1);
      return false;
    }
    if (!ok_to) to = from;
    if (to < from || to > pd.nMaxPage) {
      RangeError(dialog, pd, edt2);
      return false;
    }
  }
  BOOL ok_copies = FALSE;
  const UINT copies = GetDlgItemInt(dialog, edt3, &ok_copies, FALSE);
  if (!ok_copies || copies < 1 || copies > 9999) {
    MessageBoxA(dialog, "The number of copies must be between 1 and 9999.", "Print", MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dialog, edt3));
    return false;
  }
  pd.Flags &= ~static_cast<DWORD>(PD_SELECTION | PD_PAGENUMS | PD_COLLATE | PD_PRINTTOFILE);
  if (pages) pd.Flags |= PD_PAGENUMS;
  if (selection) pd.Flags |= PD_SELECTION;
  const bool collate = IsDlgButtonChecked(dialog, chx2) == BST_CHECKED;
  if (collate) pd.Flags |= PD_COLLATE;
  if (IsDlgButtonChecked(dialog, chx1) == BST_CHECKED) pd.Flags |= PD_PRINTTOFILE;
  pd.nFromPage = static_cast<WORD>(from);
  pd.nToPage = static_cast<WORD>(to);
  pd.nCopies = static_cast<WORD>(copies);
  state.settings.copies = static_cast<short>(copies);
  state.settings.collate = collate;
  return true;
}

void AcceptSetup(HWND dialog, PrintDialogState& state) {
  const auto paper = SendDlgItemMessageA(dialog, cmb2, CB_GETCURSEL, 0, 0);
  if (paper >= 0)
    state.settings.paper =
        static_cast<short>(SendDlgItemMessageA(dialog, cmb2, CB_GETITEMDATA, static_cast<WPARAM>(paper), 0));
  state.settings.orientation =
      IsDlgButtonChecked(dialog, rad2) == BST_CHECKED ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

void PrinterChanged(HWND dialog, PrintDialogState& state) {
  const auto index = SendDlgItemMessageA(dialog, PrinterListId(state), CB_GETCURSEL, 0, 0);
  char name[256] = {};
  if (index < 0 ||
      SendDlgItemMessageA(dialog, PrinterListId(state), CB_GETLBTEXT, static_cast<WPARAM>(index),
                          reinterpret_cast<LPARAM>(name)) < 0)
    return;
  for (const Printer& printer : state.printers)
    if (printer.name == name) state.printer = printer;
  if (!state.setup) ShowPrinterDetails(dialog, state);
}

INT_PTR Command(HWND dialog, PrintDialogState& state, WPARAM wParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == IDOK) {
    if (state.setup) AcceptSetup(dialog, state);
    else if (!AcceptPrint(dialog, state)) return TRUE;
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  if (id == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  if (id == PrinterListId(state) && code == CBN_SELCHANGE) {
    PrinterChanged(dialog, state);
    return TRUE;
  }
  if ((id == edt1 || id == edt2) && code == EN_CHANGE && GetFocus() == GetDlgItem(dialog, id)) {
    CheckRadioButton(dialog, rad1, rad3, rad3);
    return TRUE;
  }
  if (id == pshHelp) {
    SendHelpRequest(dialog, state.pd->hwndOwner, state.pd);
    return TRUE;
  }
  return FALSE;
}

INT_PTR Handle(HWND dialog, PrintDialogState& state, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND) return Command(dialog, state, wParam);
  return FALSE;
}

// The printer's DC into the record; false with the extended error when
// there is none.
bool ReturnDc(PRINTDLGA& pd, const Printer& printer) {
  const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(pd.hDevMode));
  pd.hDC = CreateDCA(printer.driver.c_str(), printer.name.c_str(), printer.port.c_str(), mode);
  if (mode) GlobalUnlock(pd.hDevMode);
  if (pd.hDC) return true;
  SetExtendedError(PDERR_CREATEICFAILURE);
  return false;
}

}  // namespace
}  // namespace platform::user::commdlg

extern "C" BOOL PrintDlgA(LPPRINTDLGA pd) {
  using namespace platform::user::commdlg;
  if (!AcceptRecord(pd && pd->lStructSize == sizeof(PRINTDLGA), false)) return FALSE;
  PrintDialogState state;
  state.pd = pd;
  state.setup = (pd->Flags & PD_PRINTSETUP) != 0;
  const DWORD hook_flag = state.setup ? PD_ENABLESETUPHOOK : PD_ENABLEPRINTHOOK;
  if (pd->Flags & hook_flag) {
    state.hook = state.setup ? pd->lpfnSetupHook : pd->lpfnPrintHook;
    if (!state.hook) {
      SetExtendedError(CDERR_NOHOOK);
      return FALSE;
    }
  }
  const std::optional<Printer> fallback = DefaultPrinter();
  if (!fallback) {
    SetExtendedError(PDERR_NODEFAULTPRN);
    return FALSE;
  }
  state.printers = ListPrinters();
  state.printer = *fallback;
  if (pd->Flags & PD_RETURNDEFAULT) {
    if (pd->hDevMode || pd->hDevNames) {
      SetExtendedError(PDERR_RETDEFFAILURE);
      return FALSE;
    }
    if (!ReplaceDeviceBlocks(pd->hDevMode, pd->hDevNames, state.printer, state.settings)) {
      SetExtendedError(CDERR_MEMALLOCFAILURE);
      return FALSE;
    }
    return (pd->Flags & PD_RETURNDC) ? ReturnDc(*pd, state.printer) : TRUE;
  }
  if (pd->hDevNames) {
    const std::optional<Printer> named = ReadDevNames(pd->hDevNames);
    if (!named) {
      SetExtendedError(PDERR_INITFAILURE);
      return FALSE;
    }
    const auto listed = std::find_if(state.printers.begin(), state.printers.end(),
                                     [&](const Printer& p) { return p.name == named->name; });
    if (listed == state.printers.end() && named->name != fallback->name) {
      SetExtendedError(PDERR_PRINTERNOTFOUND);
      return FALSE;
    }
    state.printer = listed == state.printers.end() ? *fallback : *listed;
  }
  if (pd->hDevMode) state.settings = ReadDevMode(pd->hDevMode);
  if (pd->nMinPage > pd->nMaxPage) {
    SetExtendedError(PDERR_INITFAILURE);
    return FALSE;
  }
  if (state.printers.empty()) state.printers.push_back(*fallback);

  TemplateRequest request;
  const DWORD handle_flag = state.setup ? PD_ENABLESETUPTEMPLATEHANDLE : PD_ENABLEPRINTTEMPLATEHANDLE;
  const DWORD named_flag = state.setup ? PD_ENABLESETUPTEMPLATE : PD_ENABLEPRINTTEMPLATE;
  request.in_memory = (pd->Flags & handle_flag) != 0;
  request.named = !request.in_memory && (pd->Flags & named_flag);
  request.module = request.in_memory ? (state.setup ? pd->hSetupTemplate : pd->hPrintTemplate) : pd->hInstance;
  request.name = state.setup ? pd->lpSetupTemplateName : pd->lpPrintTemplateName;
  request.own_name = MAKEINTRESOURCEA(state.setup ? PRNSETUPDLGORD : PRINTDLGORD);
  const INT_PTR result = RunTemplate(request, pd->hwndOwner, HookedDialogProc<PrintDialogState, InitDialog, Handle>,
                                     reinterpret_cast<LPARAM>(&state));
  if (result != IDOK) return FALSE;
  if (!ReplaceDeviceBlocks(pd->hDevMode, pd->hDevNames, state.printer, state.settings)) {
    SetExtendedError(CDERR_MEMALLOCFAILURE);
    return FALSE;
  }
  if (pd->Flags & PD_RETURNDC) return ReturnDc(*pd, state.printer);
  return TRUE;
}
