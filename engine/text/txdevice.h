// The one seam between the engine's painters and the text engine's output:
// drawing an instance onto a device and formatting a context for a printer.
// Tests install a recorder to see what the painters hand over (the box, clip,
// colours and passes a drawing takes, the printer a print mode names), which
// the pixels alone do not tell; without one the text engine draws.
#pragma once

#include <platform/gdi/devmode.h>
#include <qnden50/objects.h>

struct txDrawOptions;

class TextDevice {
 public:
  virtual ~TextDevice() = default;
  // Draws the instance's text as the options say.
  virtual void Draw(qxObject* instance, txDrawOptions* options);
  // Formats the context for the printer's DC and device mode, or for the
  // screen when both are none.
  virtual void SetPrintDevice(qxObject* context, HDC printer, const DEVMODEA* mode);
};

// The installed device, or the text engine's own.
TextDevice& txDevice();
// Null restores the text engine's own; the caller keeps the device alive while installed.
void txInstallDevice(TextDevice* device);
