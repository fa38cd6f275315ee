/*
 * Holds one device name in a function-local static that lasts as long as the program. The name is
 * non-empty only after LoadPrinterDevMode accepted that device, so an empty name means that no
 * printer is current.
 */
#include "current_printer.h"

#include <platform/gdi/default_printer.h>

#include "app/print_dialog.h"

namespace {

struct CurrentPrinter {
  CString name;
  BOOL read = FALSE;
};

CurrentPrinter& Current() {
  static CurrentPrinter current;
  return current;
}

}  // namespace

const CString& GetCurrentPrinterName() { return Current().name; }

BOOL UsePrinter(LPCSTR device) {
  CurrentPrinter& current = Current();
  if (device != nullptr && *device != '\0' && LoadPrinterDevMode(device)) {
    current.name = device;
    return TRUE;
  }
  current.name.Empty();
  return FALSE;
}

BOOL ReadDefaultPrinter(BOOL force) {
  CurrentPrinter& current = Current();
  // With force the system is asked again only while no name is held; a printer already current
  // stays.
  if ((force || !current.read) && current.name.IsEmpty()) {
    current.read = TRUE;
    // WIN.INI's "[windows] device" up to its first comma, else CUPS's
    // default destination.
    char value[1041] = {};
    DWORD size = sizeof value;
    if (GetDefaultPrinterA(value, &size) && value[0] != '\0') UsePrinter(value);
  }
  return !current.name.IsEmpty();
}
