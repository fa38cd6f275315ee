// The printers WIN.INI lists and the global-memory records that name one
// (DEVNAMES) and describe its settings (DEVMODE), shared by the print and
// page-setup dialogs.
#pragma once

#include <platform/user/printdlg.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::user::commdlg {

struct Printer {
  std::string name;
  std::string driver;
  std::string port;
};

// The "[devices]" printers, in the order WIN.INI gives them.
std::vector<Printer> ListPrinters();
// The "[windows]" "device=" printer; none when the key is missing or empty.
std::optional<Printer> DefaultPrinter();

struct Paper {
  short id;          // DMPAPER_*
  const char* name;
  int width_mils;    // thousandths of an inch, portrait
  int height_mils;
  int width_hmm;     // hundredths of a millimetre
  int height_hmm;
};
const std::vector<Paper>& Papers();
const Paper& PaperById(short id);  // Letter for an unknown id

// The settings the dialogs keep in a DEVMODE.
struct PrinterSettings {
  short paper = DMPAPER_LETTER;
  short orientation = DMORIENT_PORTRAIT;
  short copies = 1;
  bool collate = false;
};

// New movable blocks; 0 when memory runs out.
HGLOBAL MakeDevNames(const Printer& printer, bool is_default);
HGLOBAL MakeDevMode(const Printer& printer, const PrinterSettings& settings);

// The printer a caller's DEVNAMES names; none for a block whose offsets or
// names do not lie inside it.
std::optional<Printer> ReadDevNames(HGLOBAL block);
// The settings of a caller's DEVMODE; the defaults for fields it leaves out
// or a block too small for its own size.
PrinterSettings ReadDevMode(HGLOBAL block);

// Replaces the caller's blocks with new ones for `printer`; false when
// memory runs out.
bool ReplaceDeviceBlocks(HGLOBAL& dev_mode, HGLOBAL& dev_names, const Printer& printer,
                         const PrinterSettings& settings);

// Fills a combo box with the printers, selecting `current`.
void FillPrinterList(HWND dialog, int id, const std::vector<Printer>& printers, const std::string& current);

}  // namespace platform::user::commdlg
