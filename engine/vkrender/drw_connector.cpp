// Connectors and connection points: the attachments between connector ends
// and the points they are glued to, and a connector's bounds.
#include "vkrender/drw_connector.h"

#include <algorithm>
#include <cstdlib>

namespace {

uint16_t LastIndex(const drwObject& connector) {
  return connector.points.empty() ? 0 : static_cast<uint16_t>(connector.points.size() - 1);
}

drwObject* FindNear(drwList& list, drwPoint at, int32_t reach) {
  for (auto& owned : list.objects) {
    drwObject& object = *owned;
    if (object.flags & kFlagSkip) continue;
    if (object.type == kObjConnectionPoint && std::abs(object.start.x - at.x) <= reach &&
        std::abs(object.start.y - at.y) <= reach)
      return &object;
    if (object.type == kObjGroup && object.members)
      if (drwObject* found = FindNear(*object.members, at, reach)) return found;
  }
  return nullptr;
}

}  // namespace

void drwAttach(drwObject& connector, uint16_t pointIndex, drwObject& connectionPoint) {
  connectionPoint.attached.push_back({connector.connector.handle, pointIndex});
  if (pointIndex == 0)
    connector.startPoint = &connectionPoint;
  else
    connector.endPoint = &connectionPoint;
}

void drwDetach(drwObject& connector, uint16_t pointIndex, drwObject& connectionPoint) {
  auto& pairs = connectionPoint.attached;
  auto found = std::find(pairs.begin(), pairs.end(), drwAttachment{connector.connector.handle, pointIndex});
  if (found != pairs.end()) {
    *found = pairs.back();
    pairs.pop_back();
  }
  drwObject*& end = pointIndex == 0 ? connector.startPoint : connector.endPoint;
  if (end == &connectionPoint) end = nullptr;
}

drwObject* drwFindConnectionPoint(drwList& list, drwPoint at) {
  return FindNear(list, at, 5 * drwState().unitsPerPixel);
}

void drwAttachConnectors(drwList& list) {
  drwList* search = drwCurrentList();
  if (search == nullptr) search = &list;
  for (auto& owned : list.objects) {
    drwObject& object = *owned;
    if (object.flags & kFlagSkip) continue;
    if (object.type == kObjGroup && object.members) drwAttachConnectors(*object.members);
    if (object.type != kObjConnector || object.points.empty()) continue;
    drwPoint first{object.points.front().x, object.points.front().y};
    drwPoint last{object.points.back().x, object.points.back().y};
    if (object.startPoint == nullptr)
      if (drwObject* cp = drwFindConnectionPoint(*search, first)) drwAttach(object, 0, *cp);
    if (object.endPoint == nullptr)
      if (drwObject* cp = drwFindConnectionPoint(*search, last)) drwAttach(object, LastIndex(object), *cp);
  }
}

void drwLinkConnectionPoints(drwList& list) {
  for (auto& owned : list.objects) {
    drwObject& object = *owned;
    if (object.type == kObjGroup && object.members) drwLinkConnectionPoints(*object.members);
    if (object.type != kObjConnectionPoint) continue;
    for (const drwAttachment& pair : object.attached) {
      drwObject* connector = drwObjectFromHandle(pair.handle);
      if (connector == nullptr || connector->type != kObjConnector) continue;
      (pair.pointIndex == 0 ? connector->startPoint : connector->endPoint) = &object;
    }
  }
}

drwRect drwConnectorBounds(const drwObject& connector, bool withLine) {
  if (connector.points.empty()) return connector.bounds;
  drwRect r{connector.points[0].y, connector.points[0].x, connector.points[0].y, connector.points[0].x};
  for (const drwPathPoint& p : connector.points) {
    r.top = std::min(r.top, p.y);
    r.bottom = std::max(r.bottom, p.y);
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
  }
  const drwConnectorSettings& s = connector.connector;
  int32_t grow = 0;
  if (s.style != 0) grow += s.width;
  if (s.style == 2) grow += s.width / 4;
  if (s.endFlags != 0) grow += s.cap;
  if (withLine) {
    int32_t line = connector.style.lineDrawn() ? connector.style.lineUnits() / 2 : 0;
    if (const drwNode* ends = connector.findNode(kNodeLineEnds))
      for (const drwLineEnd& e : ends->ends.entries) line = std::max(line, e.width);
    grow += line;
  }
  return {r.top - grow, r.left - grow, r.bottom + grow, r.right + grow};
}

void drwCenterGradientAxis(drwObject& connector) {
  drwNode* node = connector.findNode(kNodeLinear);
  if (node == nullptr) return;
  drwGradient& g = node->gradient;
  int64_t cx = (static_cast<int64_t>(connector.bounds.left) + connector.bounds.right) / 2;
  int64_t cy = (static_cast<int64_t>(connector.bounds.top) + connector.bounds.bottom) / 2;
  int64_t dx = static_cast<int64_t>(g.b.x) - g.a.x;
  int64_t dy = static_cast<int64_t>(g.b.y) - g.a.y;
  int64_t length2 = dx * dx + dy * dy;
  if (length2 == 0) return;
  // The foot of the perpendicular from the centre onto the axis.
  double t = static_cast<double>((cx - g.a.x) * dx + (cy - g.a.y) * dy) / static_cast<double>(length2);
  int32_t shiftX = static_cast<int32_t>(cx - (g.a.x + t * dx));
  int32_t shiftY = static_cast<int32_t>(cy - (g.a.y + t * dy));
  g.a = {g.a.x + shiftX, g.a.y + shiftY};
  g.b = {g.b.x + shiftX, g.b.y + shiftY};
}
