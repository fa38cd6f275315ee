// Apply Bevel: the selected flat outline objects become solids, side walls
// built layer by layer from a bevel style's profile and assembled into
// separate front, side and back parts or into the object itself. An object
// that cannot be bevelled is tried again with a smaller bevel size, down to
// a plain extrusion, before the user is asked whether to go on.
#pragma once

#include <cstdint>

#include "solids/bevel_layers.h"

struct BevelStyle {
  BevelProfileEntry bevel_outlinePt[kBevelMaxLayers];
  float reserved;
  std::int32_t bevel_numLayers;  // 1 to 75
  std::int32_t partMode;         // 3 separate parts, 1 into the object, else nothing used
  float bevelSize;               // the lateral width the sideways steps are scaled to
  float depth;                   // the height the vertical steps make up; greater than 0
  std::int32_t bothSides;        // the profile again, mirrored, for a back bevel
  std::int32_t invertSideColor;  // the side part takes the inverted colour
};

// What Apply Bevel needs of the active model view: the status line and the
// questions it asks (code 11 self-intersecting, 12 could not be bevelled,
// 13 shows nothing) with the object's name; 1 for Cancel, 0 for OK.
class BevelView {
 public:
  virtual ~BevelView() = default;
  virtual void PostStatus(int code, const char* name) = 0;
  virtual int AskUser(int code, const char* name) = 0;
};
// Null restores the built-in view, which shows nothing and answers OK.
void InstallBevelView(BevelView* view);
BevelView& InstalledBevelView();
// The text of status 7 and questions 11 and 12 with the name put in; empty for other codes.
const char* BevelMessageFormat(int code);

// 1 when the selection was processed, 0 when the style was refused
// (layers outside 1..75, or a depth that is not above 0 or not finite).
int ApplyBevelToSelection(const BevelStyle& style, int redraw, int withUndo);
int BevelSelectedObjects(const BevelStyle& style, int redraw, int withUndo);
// Rescales the working profile to the lateral size and the style's depth.
void ScaleBevelProfile(const BevelStyle& style, float size);
// The bevels gallery: depth and size from its fields, halved depth for two
// sides, part mode 3 for separate parts, the side colour kept; applied with
// redraw and undo, the cancel flag cleared afterwards.
int BevelsGalleryCommand(BevelStyle style, float depth, float size, int twoSided, int separateParts);
