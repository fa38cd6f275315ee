// What the galleries and their previews ask of the program around them: its
// binary settings, the active document's motion assignment, whether the
// scene is animated, the active model view's display flags and the working
// display's mode (0 while swatches draw). The program installs its answers;
// without them nothing is stored, no motion is assigned, the display flags
// are 0 and the mode stays 1.
#pragma once

#include "galleries/motion_library.h"

class GalleryHost {
 public:
  virtual ~GalleryHost() = default;
  // True when a setting of exactly `size` bytes was copied into `buffer`.
  virtual bool GetBinarySetting(int, void*, int) { return false; }
  virtual void SetBinarySetting(int, const void*, int) {}
  // The document's ApplyMotionPreset on the selected objects.
  virtual int ApplyMotionPreset(int, const MotionOptions&, int, int) { return 0; }
  // Whether any visible object is animated.
  virtual bool HasAnimation();
  // The active model view's display-flags word.
  virtual int DisplayFlags() { return 0; }
  // Sets the working display's mode; the mode before.
  virtual int ExchangeDisplayMode(int) { return 1; }
};

// Null puts the stand-in back.
void InstallGalleryHost(GalleryHost* host);
GalleryHost& TheGalleryHost();
