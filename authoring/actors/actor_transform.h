// What the Transform Actor sheet writes: the actor rebuild records made from
// its pages' values, one for size and flip, one for rotation; each is
// written only when its pages asked for something.
#pragma once

#include <qnden50/properties.h>

#include <optional>

// Rotate and size modes of the pages' radio groups.
enum bxActorMode : int { bxActorModeNone = 0, bxActorModeWhole = 1, bxActorModeCels = 2 };

// The Size Actor page's values; percent and cel counts as the page holds them.
struct bxActorSizeValues {
  int mode = bxActorModeNone;
  float startWidth = 100.0f, startHeight = 100.0f;
  float endWidth = 100.0f, endHeight = 100.0f;
  float cels = 1.0f;
  BOOL generate = TRUE;
};

// The Rotate Actor page's values; angles in degrees.
struct bxActorRotationValues {
  int mode = bxActorModeNone;
  float startAngle = 0.0f, endAngle = 0.0f;
  float cels = 1.0f;
  int direction = 0;  // 0 clockwise, 1 counter-clockwise
  BOOL generate = TRUE;
  BOOL endEarly = FALSE;
};

// The size and flip record: the size when given (a shown page not on None),
// the scales negated by the flips (from 100 % without a size); nothing when
// neither asks for a change.
std::optional<qxActorProps> bxSizeFlipRecord(const bxActorSizeValues* size, BOOL flipHorizontal,
                                             BOOL flipVertical);
// The rotation record of a page not on None: the end angle is the start
// angle for a whole-actor rotation.
std::optional<qxActorProps> bxRotationRecord(const bxActorRotationValues& rotation);
