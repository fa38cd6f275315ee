#include "text/txdevice.h"

#include "text/txobject.h"

void TextDevice::Draw(qxObject* instance, txDrawOptions* options) { txDrawText(instance, options); }
void TextDevice::SetPrintDevice(qxObject* context, HDC printer, const DEVMODEA* mode) {
  txSetPrintDevice(context, printer, mode);
}

namespace {

TextDevice g_engineDevice;
TextDevice* g_installed = nullptr;

}  // namespace

TextDevice& txDevice() { return g_installed != nullptr ? *g_installed : g_engineDevice; }
void txInstallDevice(TextDevice* device) { g_installed = device; }
