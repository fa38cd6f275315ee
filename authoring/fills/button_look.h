// A button's look as the Button Style dialog edits it, and its place in
// the engine's 32-byte button block (entry points 110 and 111), which
// keeps fixed offsets: the default-style switch at 0, select-all at 4, the
// states of shape, inside, depth and outside at 8 to 14 and their values
// at 16 to 28.
#pragma once

#include <platform/types.h>
#include <qnden50/properties.h>

constexpr LONG kButtonEdgeLimit = 20;
constexpr LONG kButtonValueUnknown = -100;

struct bxButtonLook {
  LONG shape = -1;  // 0..3
  LONG inside = kButtonValueUnknown;
  LONG depth = kButtonValueUnknown;
  LONG outside = kButtonValueUnknown;
  bool operator==(const bxButtonLook&) const = default;
};

// A read of every field; `defaults` reads the presentation's default style.
qxButtonProps ButtonReadRequest(BOOL defaults);
// A write of the four values, each given.
qxButtonProps ButtonWriteRequest(const bxButtonLook& look, BOOL defaults);
bxButtonLook ButtonLookOf(const qxButtonProps& props);

// The value a track bar moves to on a scroll code: lines and pages by one,
// Home and End by five, the thumb to where it is reported, held to ±20.
LONG ButtonTrackValue(int code, LONG value, LONG reported);

// Presets 110 to 115: the edge they give; false for another command.
bool ButtonPreset(UINT command, bxButtonLook& look);
// The preset (0 to 5) whose edge the look has, or -1.
LONG ButtonPresetOf(const bxButtonLook& look);
