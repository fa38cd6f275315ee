// The device behind a printer DC: its page, resolution and output file.
#pragma once

#include "gdi/surface.h"

#include <platform/gdi/devmode.h>

#include <memory>
#include <string>

namespace platform::gdi {

struct PrinterDevice {
  std::string name;
  bool postscript = false;
  int dpi = 300;
  std::string output;  // host path; empty prints nowhere
  Surface page;
  int pages_printed = 0;
  int copies = 1;  // each page is printed this many times
  bool landscape = false;
};

// A printer that WIN.INI lists under "[devices]", found by its name, with
// the paper, orientation and copies of the device mode when one is given.
std::shared_ptr<PrinterDevice> OpenPrinter(const char* device, const char* output, const DEVMODEA* mode);

}  // namespace platform::gdi
