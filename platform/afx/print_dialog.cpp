// CPrintDialog and CPageSetupDialog: PrintDlgA and PageSetupDlgA with the
// framework's hook attached.
#include <platform/afx/msg_map.h>
#include <platform/afx/print_dialog.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/user.h>

#include "user/commdlg/print_devices.h"

namespace {

using platform::user::commdlg::Printer;
using platform::user::commdlg::ReadDevNames;

std::optional<Printer> NamedPrinter(HGLOBAL dev_names) {
  return dev_names ? ReadDevNames(dev_names) : std::nullopt;
}

// One name of the printer the DEVNAMES block names; empty without one.
CString PrinterField(HGLOBAL dev_names, std::string Printer::*field) {
  const std::optional<Printer> printer = NamedPrinter(dev_names);
  return printer ? CString(((*printer).*field).c_str()) : CString();
}

// A DC for the printer the blocks name; 0 without one.
HDC PrinterDC(HGLOBAL dev_names, HGLOBAL dev_mode) {
  const std::optional<Printer> printer = NamedPrinter(dev_names);
  if (!printer) return 0;
  const auto* mode = dev_mode ? static_cast<const DEVMODEA*>(GlobalLock(dev_mode)) : nullptr;
  const HDC dc = CreateDCA(printer->driver.c_str(), printer->name.c_str(), printer->port.c_str(), mode);
  if (mode) GlobalUnlock(dev_mode);
  return dc;
}

}  // namespace

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

BEGIN_MESSAGE_MAP(CPrintDialog, CCommonDialog)
END_MESSAGE_MAP()

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) : CCommonDialog(parent) {
  m_pd.lStructSize = sizeof m_pd;
  m_pd.Flags = flags | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
  m_pd.Flags |= printSetupOnly ? PD_PRINTSETUP : PD_RETURNDC;
  m_pd.lpfnPrintHook = _AfxCommDlgProc;
  m_pd.lpfnSetupHook = _AfxCommDlgProc;
  m_pd.nFromPage = m_pd.nToPage = m_pd.nMinPage = 1;
  m_pd.nMaxPage = 0xFFFF;
  m_pd.nCopies = 1;
}

INT_PTR CPrintDialog::DoModal() {
  if (m_hWnd) return -1;
  m_pd.hwndOwner = ParentForModal();
  HookScope scope(this);
  if (PrintDlgA(&m_pd)) return IDOK;
  return CommDlgExtendedError() ? -1 : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults() {
  m_pd.Flags |= PD_RETURNDEFAULT;
  const BOOL ok = PrintDlgA(&m_pd);
  m_pd.Flags &= ~static_cast<DWORD>(PD_RETURNDEFAULT);
  return ok;
}

HDC CPrintDialog::GetPrinterDC() const {
  return m_pd.hDC ? m_pd.hDC : PrinterDC(m_pd.hDevNames, m_pd.hDevMode);
}

HDC CPrintDialog::CreatePrinterDC() {
  m_pd.hDC = PrinterDC(m_pd.hDevNames, m_pd.hDevMode);
  return m_pd.hDC;
}

CString CPrintDialog::GetDriverName() const { return PrinterField(m_pd.hDevNames, &Printer::driver); }

CString CPrintDialog::GetDeviceName() const { return PrinterField(m_pd.hDevNames, &Printer::name); }

CString CPrintDialog::GetPortName() const { return PrinterField(m_pd.hDevNames, &Printer::port); }

IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)

BEGIN_MESSAGE_MAP(CPageSetupDialog, CCommonDialog)
END_MESSAGE_MAP()

CPageSetupDialog::CPageSetupDialog(DWORD flags, CWnd* parent) : CCommonDialog(parent) {
  m_psd.lStructSize = sizeof m_psd;
  m_psd.Flags = flags | PSD_ENABLEPAGESETUPHOOK;
  m_psd.lpfnPageSetupHook = _AfxCommDlgProc;
}

INT_PTR CPageSetupDialog::DoModal() {
  if (m_hWnd) return -1;
  m_psd.hwndOwner = ParentForModal();
  HookScope scope(this);
  if (PageSetupDlgA(&m_psd)) return IDOK;
  return CommDlgExtendedError() ? -1 : IDCANCEL;
}

void CPageSetupDialog::GetMargins(LPRECT margins, LPRECT minMargins) const {
  if (margins) *margins = m_psd.rtMargin;
  if (minMargins) *minMargins = m_psd.rtMinMargin;
}

CString CPageSetupDialog::GetDriverName() const { return PrinterField(m_psd.hDevNames, &Printer::driver); }

CString CPageSetupDialog::GetDeviceName() const { return PrinterField(m_psd.hDevNames, &Printer::name); }

CString CPageSetupDialog::GetPortName() const { return PrinterField(m_psd.hDevNames, &Printer::port); }

HDC CPageSetupDialog::CreatePrinterDC() { return PrinterDC(m_psd.hDevNames, m_psd.hDevMode); }
