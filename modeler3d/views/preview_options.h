// What the Preview Options command hands its dialog and takes back: the
// view's display flags as check boxes and three values the dialog only
// carries, and the flags and animated-textures switch that OK gives.
#pragma once

inline constexpr int kDisplayTextures = 0x400;
inline constexpr int kDisplayBackgroundImage = 0x2000;
inline constexpr int kDisplaySoftwareShading = 0x4000;
inline constexpr int kDisplayFlag10000 = 0x10000;

struct PreviewOptions {
  bool devicePresent = false;
  int shadeWhileDragging = 0;
  int backgroundImage = 0;
  int textures = 0;
  int animatedTextures = 0;
  // 0 wireframe, 1 shaded, -1 none chosen.
  int shaded = -1;
  // Carried through the dialog unchanged.
  int flag10000 = 0;
  int shadingSoftware = 0;
  int acceleration = 0;
};

PreviewOptions PreviewOptionsFrom(int displayFlags, int shaded, int animatedTextures, bool devicePresent);

struct AppliedPreviewOptions {
  int displayFlags;
  int animatedTextures;
};
// The flags OK leaves: the three check boxes' bits, 0x10000 and 0x4000 as
// carried, 0x1000 (never 0x800) for the acceleration choice; animated
// textures only while textures or the background image are shown.
AppliedPreviewOptions ApplyPreviewOptions(const PreviewOptions& chosen, int displayFlags);
