// Media fitted to a device: loaded on demand, then a deep DIB is kept at
// the depth the device shows (16 bits, or a palette device's colours).
#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qndul50/halftone.h>

#include "loader/dib16.h"
#include "loader/flburst.h"
#include "loader/media_loader.h"

using namespace media_flag;

namespace {

struct Device {
  LONG bits = 0;
  bool raster = false;
  bool palette = false;
};

Device DescribeDevice(HDC dc) {
  HDC probe = dc != 0 ? dc : CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  Device device;
  // With no device to ask, the defaults stay: raster is false, so FitDib converts nothing.
  if (probe == 0) return device;
  // Both factors are needed: a device with 1 bit per pixel in 4 planes has 4 bits.
  device.bits = GetDeviceCaps(probe, BITSPIXEL) * GetDeviceCaps(probe, PLANES);
  const int technology = GetDeviceCaps(probe, TECHNOLOGY);
  device.raster = technology == DT_RASDISPLAY || technology == DT_RASPRINTER;
  device.palette = (GetDeviceCaps(probe, RASTERCAPS) & RC_PALETTE) != 0;
  if (probe != dc) DeleteDC(probe);
  return device;
}

// Gives the address of the handle, not its value, so that FitDib can put the new block in its
// place. An actor has no such slot and gives null.
HGLOBAL* DibSlot(qxMediaState* state, void* resource) {
  if (state->kind == media_kind::kActorFrame) return &static_cast<qxMediaInstance*>(resource)->dib;
  auto* object = static_cast<qxObject*>(resource);
  if (TypeOf(object) == type_code::kPicture) return &static_cast<qxPicture*>(resource)->dib;
  return nullptr;
}

HPALETTE ActorPalette(qxMediaState* state, void* resource) {
  if (state->kind != media_kind::kActorFrame) return 0;
  auto* actor = reinterpret_cast<qxActor*>(static_cast<qxMediaInstance*>(resource)->actor);
  return actor != nullptr ? actor->palette : HPALETTE{};
}

HBITMAP FrameMask(qxMediaState* state, void* resource) {
  return state->kind == media_kind::kActorFrame ? static_cast<qxMediaInstance*>(resource)->mask : HBITMAP{};
}

// Replaces the DIB by its form for the device; the flag bits say which.
void FitDib(qxMediaState* state, void* resource, HDC dc, const Device& device) {
  HGLOBAL* slot = DibSlot(state, resource);
  if (slot == nullptr || *slot == 0) return;
  auto* dib = static_cast<bxPackedDib>(GlobalLock(*slot));
  BITMAPINFOHEADER info{};
  // Compressed DIBs and those of 8 bits or fewer stay as they were read.
  const bool deep = bxDibInfo(dib, &info) && info.biCompression == BI_RGB && info.biBitCount > 8;
  bxPackedDib fitted = nullptr;
  LONG mark = 0;
  // A 16-bit DIB already suits a 16-bit device, so only 24 and 32 bits are reduced.
  if (deep && device.raster && device.bits == 16 && info.biBitCount >= 24) {
    fitted = flbDibTo16Bits(dib);
    mark = kConverted16;
  } else if (deep && device.raster && (device.bits == 4 || (device.palette && device.bits == 8))) {
    // An actor's own palette goes first; the one selected into dc is used only when there is none.
    HPALETTE palette = ActorPalette(state, resource);
    if (palette == 0 && dc != 0) palette = static_cast<HPALETTE>(GetCurrentObject(dc, OBJ_PAL));
    fitted = bxConvertDib(dib, palette, BXCONV_TO8 | BXCONV_KEEPSOURCE);
    mark = kConverted;
    // A masked frame's clear pixels take the transparent index 0.
    HBITMAP mask = FrameMask(state, resource);
    // If the mask cannot be applied, the converted copy is dropped and the source DIB stays in
    // use, with no flag set.
    if (fitted != nullptr && fitted != dib && mask != 0 && !dib8MakeTransparent(fitted, mask, 0)) {
      bxFreeDibBlock(fitted);
      fitted = nullptr;
    }
  }
  GlobalUnlock(*slot);
  if (fitted == nullptr || fitted == dib) return;
  // The device's form still stands for the stored record.
  qxPicture* picture = state->kind != media_kind::kActorFrame && TypeOf(static_cast<qxObject*>(resource)) == type_code::kPicture
                           ? static_cast<qxPicture*>(resource)
                           : nullptr;
  // This must be compared before the slot takes the new handle; afterwards storedDib would still
  // name the freed block.
  const bool stored = picture != nullptr && picture->storedDib == *slot;
  GlobalFree(*slot);
  *slot = GlobalHandle(fitted);
  if (stored) picture->storedDib = *slot;
  // kConverted lets a later call for a device of more than 8 bits unload this form and read the
  // full colours again.
  state->flags |= mark;
}

}  // namespace

LONG flbMediaForDC(qxMediaState* state, qxPresentation* presentation, void* resource, HDC dc) {
  if (state == nullptr || resource == nullptr) return 0;
  const Device device = DescribeDevice(dc);
  // A full-colour device takes the full-colour DIB again.
  if ((state->flags & kConverted) != 0 && device.raster && device.bits > 8)
    flbUnloadMedia(state, presentation, resource);
  // The loader returns success without reading for a state with no flags, so the frame's actor is
  // loaded first; if that fails, the frame is not usable.
  if (state->kind == media_kind::kActorFrame && state->flags == 0) {
    auto* actor = reinterpret_cast<qxActor*>(static_cast<qxMediaInstance*>(resource)->actor);
    if (actor != nullptr && flbLoadMediaEx(&actor->state, presentation, actor, 1) != 0) return 0;
  }
  if (flbLoadMediaEx(state, presentation, resource, 1) != 0) return 0;
  if (state->kind == 12) return 1;
  // Fitting replaces the only copy in memory, so it is done just for data that can be read from
  // its file again.
  if ((state->flags & (kLoaded | kReloadable)) == (kLoaded | kReloadable)) FitDib(state, resource, dc, device);
  return 1;
}
