// What printing asks of the renderer: its six print settings and the
// printer output mode. The renderer keeps none of them yet, so by default
// they read as zero and are dropped; the drawing test installs a recorder to
// see what each print asks.
#pragma once

#include "model/records.h"

namespace engine {

class PrintSettings {
 public:
  virtual ~PrintSettings() = default;
  // The print value, three print options and two print switches.
  virtual void gfxGetPrintSettings(LONG settings[6]);
  virtual void gfxSetPrintSettings(const LONG settings[6]);
  // The printer bit and the renderer's print colour.
  virtual void gfxSetPrinterOutput(BOOL printer, COLORREF printColour);
};

PrintSettings& printSettings();
// Installs a recorder; null restores the default one.
void InstallPrintSettings(PrintSettings* settings);

}  // namespace engine
