/*
 * Unpacks the view's display flags into separate option values for the dialog, and packs the
 * chosen values back into flags. Packing starts from the flags passed in, so bits that no option
 * covers come through unchanged. The shaded value is only unpacked; packing does not read it.
 */
#include "views/preview_options.h"

#include "views/model_view.h"

namespace {

int Bit(int flags, int bit) { return (flags & bit) != 0 ? 1 : 0; }

int SetBit(int flags, int bit, int on) { return on ? flags | bit : flags & ~bit; }

}  // namespace

PreviewOptions PreviewOptionsFrom(int displayFlags, int shaded, int animatedTextures, bool devicePresent) {
  PreviewOptions options;
  options.devicePresent = devicePresent;
  options.shaded = shaded ? 1 : 0;
  options.shadeWhileDragging = Bit(displayFlags, kDisplayShadeWhileDragging);
  options.backgroundImage = Bit(displayFlags, kDisplayBackgroundImage);
  options.textures = Bit(displayFlags, kDisplayTextures);
  options.animatedTextures = animatedTextures;
  options.flag10000 = Bit(displayFlags, kDisplayFlag10000);
  options.shadingSoftware = Bit(displayFlags, kDisplaySoftwareShading);
  // Either hardware bit gives 1, but packing writes back only kDisplayHardwareChosen, so a round
  // trip turns the one bit into the other.
  options.acceleration = Bit(displayFlags, kDisplayHardwareChoice | kDisplayHardwareChosen);
  return options;
}

AppliedPreviewOptions ApplyPreviewOptions(const PreviewOptions& chosen, int displayFlags) {
  int flags = displayFlags;
  flags = SetBit(flags, kDisplayShadeWhileDragging, chosen.shadeWhileDragging);
  flags = SetBit(flags, kDisplayBackgroundImage, chosen.backgroundImage);
  flags = SetBit(flags, kDisplayTextures, chosen.textures);
  flags = SetBit(flags, kDisplayFlag10000, chosen.flag10000);
  flags = SetBit(flags, kDisplaySoftwareShading, chosen.shadingSoftware);
  flags &= ~kDisplayHardwareChoice;
  flags = SetBit(flags, kDisplayHardwareChosen, chosen.acceleration == 1);
  // Tests the new flags, not the old ones: clearing both textures and background image gives 0
  // even if animatedTextures was chosen.
  const int animated = (flags & (kDisplayTextures | kDisplayBackgroundImage)) ? chosen.animatedTextures : 0;
  return {flags, animated};
}
