/*
 * Keeps the globals that describe the running pass, and measures the active producer by asking it
 * for its bounds on each call.
 */
#include "render/pass_state.h"

#include "images/image_producer.h"

int PassState = 0;
int RenderOverrideSwitch = 0;
std::uint8_t MapRenderFlag = 0;
std::uint8_t MirrorFrameFlag = 0;
std::uint8_t MapProjectionFlag = 0;

namespace {
int savedPassState = 0;

Rect DisplayBounds() {
  Rect bounds;
  if (ActiveDisplayProducer) ActiveDisplayProducer->GetBounds(&bounds);
  return bounds;
}
}  // namespace

int DisplayProducerWidth() {
  const Rect b = DisplayBounds();
  return b.right - b.left;
}

int DisplayProducerHeight() {
  const Rect b = DisplayBounds();
  return b.bottom - b.top;
}

// There is one saved value, not a stack, so pushes must not nest: a second one would overwrite the
// outer state with the region bit.
void PushRegionPass() {
  savedPassState = PassState;
  PassState = kPassRegion;
}

int PopRegionPass() {
  PassState = savedPassState;
  savedPassState = 0;
  return PassState;
}

std::int16_t IsRegionPass() { return (PassState & kPassRegion) && MapRenderFlag == 0 ? 1 : 0; }

int IsMarkedPass() { return PassState & kPassMarked; }

void ResetPassState() {
  PassState = savedPassState = 0;
  RenderOverrideSwitch = 0;
  MapRenderFlag = MirrorFrameFlag = MapProjectionFlag = 0;
}
