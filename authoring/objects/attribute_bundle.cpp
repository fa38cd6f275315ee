#include "objects/attribute_bundle.h"

#include "objects/measures.h"

#include <qnden50/text.h>

#include <tuple>
#include <utility>

namespace {

// A style read hands the reader its own copy of a pattern's bits or of a
// texture; the bundle frees it with the rest of its blocks.
void releaseOwnedFill(qxStyleAttrs& style) {
  auto* fill = static_cast<qxObject*>(style.fillData);
  if (style.fillKindState != qxStateValid || fill == nullptr) return;
  if ((style.fillKind == qxFillPattern && fill->type == qxTypeDataPair) ||
      (style.fillKind == qxFillTexture && fill->type == qxTypePictureExtra))
    qxDisposeObject(fill);
  style.fillData = nullptr;
}

}  // namespace

bxCObjectAttributes::~bxCObjectAttributes() {
  std::free(points.points);
  releaseOwnedFill(style);
}

void bxCObjectAttributes::Clear() {
  std::free(points.points);
  releaseOwnedFill(style);
  points = {};
  interaction = {};
  entry = {};
  exit = {};
  style = {};
  name = {};
  timing = {};
}

namespace {

LONG readPoints(qxObject* object, qxPointsAttrs& points) {
  qxPointsAttrs probe{};
  probe.hasPathState = qxStateValid;
  if (LONG status = qxGetObjectPoints(object, &probe)) return status;
  if (!probe.hasPath) {
    points = probe;
    return qxOK;
  }
  points.all = 1;
  return qxGetObjectPoints(object, &points);
}

}  // namespace

// Reads one block with all its fields; a failed read leaves the block empty.
template <typename Block>
LONG readBlock(qxObject* object, Block& block, LONG (*get)(qxObject*, Block*)) {
  block.all = 1;
  const LONG status = get(object, &block);
  if (status != qxOK) block = {};
  return status;
}

LONG ReadObjectAttributes(qxObject* object, bxCObjectAttributes& bundle, LONG flags) {
  bundle.Clear();
  bundle.flags = flags;
  if (flags & bxAttrPoints) {
    if (LONG status = readPoints(object, bundle.points)) {
      std::free(bundle.points.points);
      bundle.points = {};
      return status;
    }
  }
  if (flags & bxAttrInteraction) {
    if (LONG status = readBlock(object, bundle.interaction, qxGetInteraction)) return status;
  }
  for (auto [flag, exitEffect, block] : {std::tuple{bxAttrEntryTransition, 0, &bundle.entry},
                                         std::tuple{bxAttrExitTransition, 1, &bundle.exit}}) {
    if (!(flags & flag)) continue;
    block->exit = exitEffect;
    if (LONG status = readBlock(object, *block, qxGetTransition)) return status;
  }
  if (flags & bxAttrStyle) {
    if (LONG status = readBlock(object, bundle.style, qxGetObjectStyle)) return status;
  }
  if (flags & bxAttrName) {
    if (LONG status = readBlock(object, bundle.name, qxGetObjectName)) return status;
  }
  if (flags & bxAttrTiming) {
    if (LONG status = readBlock(object, bundle.timing, qxGetObjectTiming)) return status;
  }
  return qxOK;
}

LONG WriteObjectAttributes(qxObject* object, bxCObjectAttributes& bundle, qxObject* viewPort) {
  const LONG flags = bundle.flags;
  if (flags & bxAttrPoints) {
    qxObject* container = nullptr;
    if (qxGetParent(object, &container) != qxOK || !container) return qxNothingDone;
    qxGeometryAttrs frame{};
    frame.frameStates[2] = frame.frameStates[3] = qxStateValid;
    if (LONG status = qxGetObjectGeometry(container, &frame)) return status;
    bundle.points.all = 0;
    bundle.points.referenceLeft = bundle.points.referenceTop = 0;
    bundle.points.referenceRight = MeasureToPixels(frame.frame[2]);
    bundle.points.referenceBottom = MeasureToPixels(frame.frame[3]);
    if (LONG status = qxSetObjectPoints(object, &bundle.points)) return status;
  }
  if (flags & bxAttrInteraction) {
    bundle.interaction.all = 0;
    if (LONG status = qxSetInteraction(object, &bundle.interaction)) return status;
  }
  for (auto [flag, block] : {std::pair{bxAttrEntryTransition, &bundle.entry}, std::pair{bxAttrExitTransition, &bundle.exit}}) {
    if (!(flags & flag)) continue;
    block->all = 0;
    if (LONG status = qxSetTransition(object, block)) return status;
  }
  if (flags & bxAttrStyle) {
    bundle.style.all = 0;
    bundle.style.announce = viewPort;
    if (LONG status = qxSetObjectStyle(object, &bundle.style)) return status;
  }
  if (flags & bxAttrName) {
    bundle.name.all = 0;
    if (LONG status = qxSetObjectName(object, &bundle.name)) return status;
  }
  if (flags & bxAttrTiming) {
    bundle.timing.all = 0;
    bundle.timing.announce = viewPort;
    if (LONG status = qxSetObjectTiming(object, &bundle.timing)) return status;
  }
  return qxOK;
}
