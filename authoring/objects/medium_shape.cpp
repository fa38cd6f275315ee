#include "objects/medium_shape.h"

#include "objects/measures.h"

#include <cmath>

namespace {

// The slots of a frame: left, top, width, height.
enum ShapeSlot { kShapeLeft, kShapeTop, kShapeWidth, kShapeHeight };

bool IsEmptyExtent(bxExtent e) { return e.width <= 0 || e.height <= 0; }

}  // namespace

std::optional<bxExtent> GetOwnSize(qxObject* resource) {
  qxGeometryAttrs geometry{};
  geometry.naturalStates[0] = geometry.naturalStates[1] = qxStateValid;
  if (resource == nullptr || qxGetObjectGeometry(resource, &geometry) != qxOK) return std::nullopt;
  for (WORD state : geometry.naturalStates)
    if ((state & 0xFF) != qxStateValid) return std::nullopt;
  const bxExtent own{MeasureToFixedInches(geometry.natural[0]), MeasureToFixedInches(geometry.natural[1])};
  if (IsEmptyExtent(own)) return std::nullopt;
  return own;
}

std::array<LONG, 4> ReshapedFrame(const std::array<LONG, 4>& frame, bxExtent before, bxExtent after) {
  if (IsEmptyExtent(before) || IsEmptyExtent(after) || (before.width == after.width && before.height == after.height))
    return frame;
  const double scale = std::sqrt(static_cast<double>(frame[kShapeWidth]) * frame[kShapeHeight] /
                                 (static_cast<double>(before.width) * before.height));
  const LONG width = static_cast<LONG>(std::lround(after.width * scale));
  const LONG height = static_cast<LONG>(std::lround(after.height * scale));
  return {frame[kShapeLeft] + (frame[kShapeWidth] - width) / 2, frame[kShapeTop] + (frame[kShapeHeight] - height) / 2,
          width, height};
}

std::optional<qxGeometryAttrs> ReshapeForMedium(qxObject* item, qxObject* resource, bxExtent before,
                                                qxObject* viewPort) {
  const std::optional<bxExtent> after = GetOwnSize(resource);
  if (!after) return std::nullopt;
  qxGeometryAttrs geometry{};
  for (WORD& state : geometry.frameStates) state = qxStateValid;
  if (qxGetObjectGeometry(item, &geometry) != qxOK) return std::nullopt;
  std::array<LONG, 4> frame{};
  for (int i = kShapeLeft; i <= kShapeHeight; ++i) frame[i] = MeasureToFixedInches(geometry.frame[i]);
  const std::array<LONG, 4> reshaped = ReshapedFrame(frame, before, *after);
  if (reshaped == frame) return std::nullopt;
  qxGeometryAttrs write{};
  write.announce = viewPort;
  // The bounds are the frame again, as for an item brought back to its own size.
  for (int i = kShapeLeft; i <= kShapeHeight; ++i) {
    write.frameStates[i] = write.boundsStates[i] = qxStateValid;
    write.frame[i] = write.bounds[i] = {qxUnitInches, reshaped[i]};
  }
  return write;
}
