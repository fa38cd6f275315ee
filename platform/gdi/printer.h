// The device behind a printer DC: its page, resolution and output file.
#pragma once

#include "gdi/postscript_job.h"
#include "gdi/surface.h"

#include <platform/gdi/devmode.h>
#include <platform/gdi/printing.h>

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
  std::string port;  // Windows form: the CreateDC output, else WIN.INI's
  // The CUPS queue a job goes to when it is written to no file of the
  // program's: the port "CUPS:queue", or a destination only CUPS knows.
  std::string cups_queue;
  std::string cups_file;  // the job's file until it is handed over
  std::string title;
  // Between StartDoc and EndDoc; the job file exists only for a job whose
  // output is a file.
  bool in_document = false;
  std::unique_ptr<PostScriptJob> job;
  ABORTPROC abort_proc = nullptr;
};

// A printer that WIN.INI lists under "[devices]", found by its name, with
// the paper, orientation and copies of the device mode when one is given.
std::shared_ptr<PrinterDevice> OpenPrinter(const char* device, const char* output, const DEVMODEA* mode);

// The device mode a printer starts with: its name, Letter, portrait, one
// copy, its resolution. False for a printer WIN.INI does not list.
bool DefaultMode(const char* device, DEVMODEA& mode);

}  // namespace platform::gdi
