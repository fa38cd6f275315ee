/*
 * Turns the values of the transform pages into actor records. A record starts zeroed, and each
 * group of fields that gets filled is marked valid in the states array through Give. A page
 * without a request yields an empty optional instead of a record.
 */
#include "actors/actor_transform.h"

#include <cmath>

namespace {

// The record's state words: frame count, cycle, start angle, end angle,
// direction, open end, start scale, end scale.
enum Slot { kFrames, kCycle, kStartAngle, kEndAngle, kDirection, kOpenEnd, kStartScale, kEndScale };

// Halves round away from zero: 99.5 gives 100 and -2.5 gives -3.
LONG Whole(float value) { return std::lround(value); }

void Give(qxActorProps& record, Slot slot) { record.states[slot] = qxStateValid; }

void GiveCels(qxActorProps& record, float cels, BOOL generate) {
  record.frameCount = static_cast<SHORT>(Whole(cels));
  record.cycleFrames = generate ? 0 : 1;
  Give(record, kFrames);
  Give(record, kCycle);
}

}  // namespace

std::optional<qxActorProps> bxSizeFlipRecord(const bxActorSizeValues* size, BOOL flipHorizontal,
                                             BOOL flipVertical) {
  // A null size and a size on None count the same, so flips alone still make a record.
  const bool sized = size != nullptr && size->mode != bxActorModeNone;
  if (!sized && !flipHorizontal && !flipVertical) return std::nullopt;
  qxActorProps record{};
  // Percentages: with only a horizontal flip, both start and end scale come out as -100, 100.
  LONG start[2] = {100, 100};
  LONG end[2] = {100, 100};
  if (sized) {
    start[0] = Whole(size->startWidth);
    start[1] = Whole(size->startHeight);
    if (size->mode == bxActorModeCels) {
      end[0] = Whole(size->endWidth);
      end[1] = Whole(size->endHeight);
      GiveCels(record, size->cels, size->generate);
    } else {
      // Equal start and end: the whole actor is resized once, and the frame slots stay unmarked.
      end[0] = start[0];
      end[1] = start[1];
    }
  }
  for (int axis : {0, 1}) {
    const BOOL flip = axis == 0 ? flipHorizontal : flipVertical;
    record.startScale[axis] = flip ? -start[axis] : start[axis];
    record.endScale[axis] = flip ? -end[axis] : end[axis];
  }
  Give(record, kStartScale);
  Give(record, kEndScale);
  return record;
}

std::optional<qxActorProps> bxRotationRecord(const bxActorRotationValues& rotation) {
  if (rotation.mode == bxActorModeNone) return std::nullopt;
  qxActorProps record{};
  record.startAngle = static_cast<SHORT>(Whole(rotation.startAngle));
  record.endAngle = rotation.mode == bxActorModeWhole ? record.startAngle
                                                      : static_cast<SHORT>(Whole(rotation.endAngle));
  record.direction = rotation.direction;
  Give(record, kStartAngle);
  Give(record, kEndAngle);
  Give(record, kDirection);
  // Frame count, cycle and open end are marked only for a rotation spread over cels.
  if (rotation.mode == bxActorModeCels) {
    GiveCels(record, rotation.cels, rotation.generate);
    record.openEnd = rotation.endEarly ? 1 : 0;
    Give(record, kOpenEnd);
  }
  return record;
}
