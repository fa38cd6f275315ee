/*
 * Forwards drawing and printer set-up to txDrawText and txSetPrintDevice through one file-local
 * seam, whose device txInstallDevice can swap and txDevice hands out.
 */
#include "text/txdevice.h"

#include "model/seam.h"
#include "text/txobject.h"

void TextDevice::Draw(qxObject* instance, txDrawOptions* options) { txDrawText(instance, options); }
void TextDevice::SetPrintDevice(qxObject* context, HDC printer, const DEVMODEA* mode) {
  txSetPrintDevice(context, printer, mode);
}

namespace {

engine::Seam<TextDevice> g_device;

}  // namespace

TextDevice& txDevice() { return g_device.get(); }
void txInstallDevice(TextDevice* device) { g_device.install(device); }
