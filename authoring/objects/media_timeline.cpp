#include "objects/media_timeline.h"

#include "objects/measures.h"
#include "objects/walk_helpers.h"

#include <platform/core.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

constexpr LONG kTimelineEnd = 32000;

enum Frame { kLeft, kTop, kWidth, kHeight };

bool readMedia(qxObject* item, qxMediaProps& media) {
  media.all = 0;
  media.states[qxMfLoop] = qxStateValid;
  media.states[qxMfDuration] = qxStateValid;
  return qxGetMediaProperties(item, &media) == qxOK;
}

// The size of the largest rectangle of the requested proportions (a, b) inside (c, d), all 16.16 inches.
void fitInside(LONG a, LONG b, LONG c, LONG d, LONG& width, LONG& height) {
  if (c == 0 || d == 0) {
    width = height = 0;
  } else if (a == 0) {
    width = 0;
    height = d;
  } else if (b == 0) {
    // A requested height of 0 gives no proportions: the related object's own size.
    width = c;
    height = d;
  } else if (MulDiv(a, d, c) > b) {
    width = c;
    height = MulDiv(b, c, a);
  } else {
    width = MulDiv(a, d, b);
    height = d;
  }
}

}  // namespace

LONG MediaTimelineLength(qxObject* item) {
  qxObject* page = nullptr;
  if (qxGetParent(item, &page) != qxOK || !page) return 0;
  qxTimingAttrs timing{};
  timing.durationState = qxStateValid;
  if (qxGetObjectTiming(page, &timing) != qxOK || timing.duration <= 0) return 0;
  qxMediaProps media{};
  if (!readMedia(item, media) || media.duration <= 0) return 0;
  if (media.duration >= timing.duration) return kTimelineEnd;
  return MulDiv(kTimelineEnd, media.duration, timing.duration);
}

void FitTimelineToMedia(qxObject* item) {
  qxMediaProps media{};
  const bool loops = readMedia(item, media) && media.loop != 0;
  const LONG length = loops ? kTimelineEnd : MediaTimelineLength(item);
  if (length == 0) return;
  qxTimingAttrs timing{};
  timing.entryStartState = timing.exitStartState = timing.exitEndState = qxStateValid;
  if (qxGetObjectTiming(item, &timing) != qxOK) return;
  if (loops && timing.exitEnd - timing.entryStart >= length) return;
  const LONG end = std::min<LONG>(timing.entryStart + length, kTimelineEnd);
  qxTimingAttrs write{};
  write.exitStartState = write.exitEndState = qxStateValid;
  write.exitStart = write.exitEnd = static_cast<SHORT>(end);
  qxSetObjectTiming(item, &write);
}

void LinkAndFitObject(qxObject* item, qxObject* related, qxObject* viewPort, BOOL fit, const qxMeasure* size) {
  if (fit) {
    qxGeometryAttrs geometry{};
    for (WORD& state : geometry.frameStates) state = qxStateValid;
    for (WORD& state : geometry.boundsStates) state = qxStateValid;
    if (qxGetObjectGeometry(related, &geometry) != qxOK) return;
    const qxMeasure relatedWidth = geometry.frame[kWidth], relatedHeight = geometry.frame[kHeight];
    const qxMeasure requestedWidth = size ? size[0] : relatedWidth;
    const qxMeasure requestedHeight = size ? size[1] : relatedHeight;
    qxMeasure newWidth = requestedWidth, newHeight = requestedHeight;
    if (qxCompareMeasure(&requestedWidth, &relatedWidth) > 0 || qxCompareMeasure(&requestedHeight, &relatedHeight) > 0) {
      LONG width = 0, height = 0;
      fitInside(MeasureToFixedInches(requestedWidth), MeasureToFixedInches(requestedHeight),
                MeasureToFixedInches(relatedWidth), MeasureToFixedInches(relatedHeight), width, height);
      newWidth = {qxUnitInches, width};
      newHeight = {qxUnitInches, height};
    }
    // Centre: origin + (related - new) / 2 on each axis.
    for (auto [axis, extent, related_extent] :
         {std::tuple{kLeft, newWidth, relatedWidth}, std::tuple{kTop, newHeight, relatedHeight}}) {
      qxMeasure negated{}, difference{}, half{};
      NegateOffset(extent, negated);
      qxAddMeasure(&related_extent, &negated, &difference);
      DivideMeasure(difference, half, 2);
      qxMeasure origin = geometry.frame[axis];
      qxAddMeasure(&origin, &half, &geometry.frame[axis]);
    }
    geometry.frame[kWidth] = newWidth;
    geometry.frame[kHeight] = newHeight;
    geometry.all = 0;
    geometry.announce = viewPort;
    for (WORD& state : geometry.boundsStates) state = qxStateUnset;
    if (qxSetObjectGeometry(item, &geometry) != qxOK) return;
  }
  if (related != item) qxSetLinkedObject(item, related, viewPort);
}

LONG ScaleObject(qxObject* object, qxObject* viewPort, LONG widthPerMille, LONG heightPerMille) {
  if (viewPort) NotifyObjectChanged(object, viewPort);
  qxGeometryAttrs geometry{};
  geometry.frameStates[kWidth] = geometry.frameStates[kHeight] = qxStateValid;
  LONG status = qxGetObjectGeometry(object, &geometry);
  if (status == qxOK) {
    qxGeometryAttrs write{};
    write.announce = viewPort;
    for (auto [dimension, perMille] : {std::pair{kWidth, widthPerMille}, std::pair{kHeight, heightPerMille}}) {
      if (perMille == 0) continue;
      write.frameStates[dimension] = qxStateValid;
      write.frame[dimension] = {qxUnitInches, MulDiv(MeasureToFixedInches(geometry.frame[dimension]), perMille, 1000)};
    }
    status = qxSetObjectGeometry(object, &write);
  }
  if (viewPort) NotifyObjectChanged(object, viewPort);
  return status;
}

LONG ScaleMembers(qxObject* list, qxObject* viewPort, LONG widthPerMille, LONG heightPerMille) {
  if (viewPort) NotifyObjectChanged(list, viewPort);
  bxCIterator walk;
  qxObject* member = nullptr;
  LONG status = FindFirstMember(list, &walk, &member);
  while (status == qxOK && member) {
    ScaleObject(member, nullptr, widthPerMille, heightPerMille);
    status = qxGetNext(&walk, &member);
  }
  if (viewPort) NotifyObjectChanged(list, viewPort);
  return status;
}
