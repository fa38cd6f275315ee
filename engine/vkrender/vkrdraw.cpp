// Object lists, pages, the colour list, the handle table and the bounds pass
// of the drawing renderer.
#include "vkrender/drw_model.h"

#include "vkrender/drw_connector.h"

#include <algorithm>
#include <limits>
#include <strings.h>

namespace {

// Coordinates from a file can be anything: sums saturate instead of wrapping.
int32_t Saturate(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

int64_t Scale16(int64_t length, int64_t axis) { return (length * axis + 0x8000) >> 16; }

struct Box {
  bool any = false;
  drwRect r;
  void add(int32_t x, int32_t y) {
    if (!any) {
      r = {y, x, y, x};
      any = true;
      return;
    }
    r.top = std::min(r.top, y);
    r.bottom = std::max(r.bottom, y);
    r.left = std::min(r.left, x);
    r.right = std::max(r.right, x);
  }
  void add(const drwRect& other) {
    if (!any) {
      r = other;
      any = true;
    } else {
      r = drwUnion(r, other);
    }
  }
};

drwRect Grow(drwRect r, int64_t by) {
  return {Saturate(r.top - by), Saturate(r.left - by), Saturate(r.bottom + by), Saturate(r.right + by)};
}

int64_t HalfLine(const drwObject& object) {
  return object.style.lineDrawn() ? object.style.lineUnits() / 2 : 0;
}

int64_t WidestLineEnd(const drwObject& object) {
  const drwNode* node = object.drwFindNode(kNodeLineEnds);
  if (node == nullptr) return 0;
  int64_t widest = 0;
  for (const drwLineEnd& entry : node->ends.entries) widest = std::max<int64_t>(widest, entry.width);
  return widest;
}

}  // namespace

std::array<drwPoint, 4> drwFrame::corners() const {
  auto at = [&](int64_t sx, int64_t sy) {
    int64_t hw = sx * halfWidth;
    int64_t hh = sy * halfHeight;
    return drwPoint{Saturate(cx + Scale16(hw, xAxisX) + Scale16(hh, yAxisX)),
                    Saturate(cy + Scale16(hw, xAxisY) + Scale16(hh, yAxisY))};
  };
  return {at(-1, -1), at(1, -1), at(1, 1), at(-1, 1)};
}

const drwNode* drwObject::drwFindNode(int16_t kind) const {
  for (const drwNode& node : nodes)
    if (node.kind == kind) return &node;
  return nullptr;
}

drwNode* drwObject::drwFindNode(int16_t kind) {
  for (drwNode& node : nodes)
    if (node.kind == kind) return &node;
  return nullptr;
}

drwDocumentState& drwState() {
  static drwDocumentState state;
  return state;
}

drwRect drwUnion(const drwRect& a, const drwRect& b) {
  return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

void drwCreateDefaultPages() {
  drwFreePages();
  drwPage page;
  page.layers.resize(1);
  drwState().pages.push_back(std::move(page));
  drwState().currentPage = 0;
}

void drwFreePages() {
  for (drwPage& page : drwState().pages)
    for (drwLayer& layer : page.layers) drwFreeObjectList(layer.list, 0);
  drwState().pages.clear();
  drwState().currentPage = 0;
}

drwList* drwCurrentList() {
  drwDocumentState& state = drwState();
  if (state.currentPage >= state.pages.size()) return nullptr;
  drwPage& page = state.pages[state.currentPage];
  if (page.currentLayer >= page.layers.size()) return nullptr;
  return &page.layers[page.currentLayer].list;
}

void drwAppend(drwList& list, std::unique_ptr<drwObject> object) { list.objects.push_back(std::move(object)); }

std::unique_ptr<drwObject> drwUnlink(drwList& list, const drwObject* object) {
  for (auto it = list.objects.begin(); it != list.objects.end(); ++it) {
    if (it->get() != object) continue;
    std::unique_ptr<drwObject> owned = std::move(*it);
    list.objects.erase(it);
    return owned;
  }
  return nullptr;
}

namespace {

// Releases what other objects know of this one before it goes.
void Release(drwObject& object) {
  object.nodes.clear();
  switch (object.type) {
    case kObjConnectionPoint:
      while (!object.attached.empty()) {
        drwAttachment pair = object.attached.back();
        drwObject* connector = drwObjectFromHandle(pair.handle);
        if (connector != nullptr)
          drwDetach(*connector, pair.pointIndex, object);
        else
          object.attached.pop_back();
      }
      break;
    case kObjConnector:
      if (object.startPoint != nullptr) drwDetach(object, 0, *object.startPoint);
      if (object.endPoint != nullptr) {
        uint16_t last = object.points.empty() ? 0 : static_cast<uint16_t>(object.points.size() - 1);
        drwDetach(object, last == 0 ? 1 : last, *object.endPoint);
      }
      drwFreeHandle(object.connector.handle);
      break;
    case kObjGroup:
      if (object.members) drwFreeObjectList(*object.members, 0);
      object.members.reset();
      break;
    default:
      break;
  }
}

}  // namespace

void drwFreeObjectList(drwList& list, uint16_t mask) {
  for (auto it = list.objects.begin(); it != list.objects.end();) {
    drwObject& object = **it;
    object.flags &= ~kFlagFreeing;
    bool match = mask == 0 || (object.flags & mask) != 0;
    if (!match && (mask & kFlagSkip) && object.type == kObjGroup && object.members) {
      drwFreeObjectList(*object.members, mask);
      match = object.members->empty();
    }
    if (!match) {
      ++it;
      continue;
    }
    Release(object);
    it = list.objects.erase(it);
  }
}

void drwResetColorList() {
  drwState().colors = {{0xFF000000u, 0, "Process Black"},
                       {0x000000FFu, 0, "Process Cyan"},
                       {0x00FF0000u, 0, "Process Magenta"},
                       {0x0000FF00u, 0, "Process Yellow"},
                       {0, 0, "Paper"}};
}

uint32_t drwRegisterColor(const std::string& name, uint32_t cmyk) {
  for (const drwColorEntry& entry : drwState().colors)
    if (strcasecmp(entry.name.c_str(), name.c_str()) == 0) return entry.cmyk;
  drwState().colors.push_back({cmyk, 0, name});
  return cmyk;
}

uint32_t drwTint(uint32_t cmyk, uint16_t tint) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t ink = (cmyk >> shift) & 0xFF;
    uint32_t scaled = ((static_cast<uint32_t>(tint) * ink / 100 + 128) >> 8) & 0xFF;
    out |= scaled << shift;
  }
  return out;
}

uint32_t drwResolveColor(const drwColorSpec& spec) {
  switch (spec.kind) {
    case 0:
      return spec.value;
    case 1:
    case 2: {
      const auto& colors = drwState().colors;
      if (colors.empty()) return 0xFF000000u;
      uint16_t index = spec.index();
      size_t at = (index & 0x8000) ? 0 : std::min<size_t>(index, colors.size() - 1);
      return drwTint(colors[at].cmyk, spec.tint());
    }
    case 3: {
      uint32_t k = ((static_cast<uint32_t>(spec.tint()) * 255 / 100 + 128) >> 8) & 0xFF;
      return k << 24;
    }
    default:
      return 0;
  }
}

void drwObjectBounds(drwObject& object) {
  Box box;
  const drwNode* points = object.drwFindNode(kNodeBoundsPoints);
  if ((object.flags & kFlagBoundsPoints) && points != nullptr) {
    for (const drwPoint& p : points->points) box.add(p.x, p.y);
    if (box.any) object.bounds = box.r;
    return;
  }
  const drwNode* outline = object.drwFindNode(kNodeOutline);
  if ((object.flags & kFlagOutlinePaths) && outline != nullptr) {
    int64_t half = object.style.lineUnits() / 2;
    for (const auto& group : outline->outline)
      for (const auto& path : group) {
        Box one;
        for (const drwPoint& p : path) one.add(p.x, p.y);
        if (one.any) box.add(Grow(one.r, half));
      }
    if (box.any) object.bounds = box.r;
    return;
  }
  switch (object.type) {
    case kObjRectangle:
    case kObjEllipse:
    case kObjRoundRect:
    case kObjArc: {
      for (const drwPoint& p : object.frame.corners()) box.add(p.x, p.y);
      int64_t grow = HalfLine(object);
      if (object.type == kObjArc) grow = std::max(grow, WidestLineEnd(object));
      object.bounds = Grow(box.r, grow);
      break;
    }
    case kObjLine:
      box.add(object.start.x, object.start.y);
      box.add(object.end.x, object.end.y);
      object.bounds = Grow(box.r, HalfLine(object));
      break;
    case kObjPolyline:
    case kObjBezier:
      for (const drwPathPoint& p : object.points) box.add(p.x, p.y);
      if (box.any) object.bounds = Grow(box.r, HalfLine(object));
      break;
    case kObjConnectionPoint:
      object.bounds = {object.start.y, object.start.x, object.start.y, object.start.x};
      break;
    case kObjConnector:
      object.bounds = drwConnectorBounds(object, true);
      drwCenterGradientAxis(object);
      break;
    case kObjGroup:
      if (object.members)
        for (auto& member : object.members->objects) box.add(member->bounds);
      if (box.any) object.bounds = box.r;
      break;
    case kObjText:
      if (object.text) {
        for (const drwCharRecord& c : object.text->chars) {
          if (c.flags & 0x05) continue;
          for (const drwPoint& p : c.quad) box.add(p.x, p.y);
        }
        for (const auto& embedded : object.text->embedded)
          if (embedded) box.add(embedded->bounds);
      }
      if (box.any) object.bounds = box.r;
      break;
    case kObjCompound:
      for (const drwSubpath& sub : object.subpaths)
        for (const drwPathPoint& p : sub.points) box.add(p.x, p.y);
      if (box.any) object.bounds = box.r;
      break;
    default:
      return;
  }
  if (object.type == kObjConnector) return;
  if (const drwNode* ends = object.drwFindNode(kNodeLineEnds)) {
    int64_t grow = WidestLineEnd(object);
    int64_t extra = object.style.lineUnits() - 0x10000;
    if ((ends->ends.flags & 2) && extra > 0) grow += extra;
    object.bounds = Grow(object.bounds, grow);
  }
}

void drwComputeBounds(drwList& list) {
  for (auto& owned : list.objects) {
    drwObject& object = *owned;
    if (object.flags & kFlagSkip) continue;
    if (object.type == kObjGroup && object.members) {
      drwComputeBounds(*object.members);
      // Members the walk skipped still count in the group's box.
      for (auto& member : object.members->objects)
        if (member->flags & kFlagSkip) drwObjectBounds(*member);
    }
    drwObjectBounds(object);
  }
}

drwRect drwLayerBounds(const drwList& list) {
  Box box;
  for (const auto& owned : list.objects) {
    const drwObject& object = *owned;
    if (object.flags & (kFlagHidden | kFlagSkip)) continue;
    drwRect r = object.bounds;
    if (object.type == kObjConnectionPoint) r = Grow(r, 7 * static_cast<int64_t>(drwState().unitsPerPixel));
    box.add(r);
  }
  return box.any ? box.r : drwRect{};
}

drwRect drwDrawingExtent() {
  drwDocumentState& state = drwState();
  if (state.pages.empty()) return {};
  Box box;
  for (const drwLayer& layer : state.pages[0].layers) box.add(drwLayerBounds(layer.list));
  return box.any ? box.r : drwRect{};
}

uint16_t drwAllocHandle(drwObject* object) {
  auto& handles = drwState().handles;
  if (handles.empty()) handles.resize(20);
  for (size_t i = 0; i < handles.size(); ++i)
    if (handles[i].used && handles[i].object == object) return static_cast<uint16_t>(i + 1);
  for (size_t i = 0; i < handles.size(); ++i) {
    if (!handles[i].used) {
      handles[i] = {object, true};
      return static_cast<uint16_t>(i + 1);
    }
  }
  if (handles.size() + 10 > std::numeric_limits<uint16_t>::max()) return 0;
  size_t first = handles.size();
  handles.resize(first + 10);
  handles[first] = {object, true};
  return static_cast<uint16_t>(first + 1);
}

drwObject* drwObjectFromHandle(uint16_t handle) {
  auto& handles = drwState().handles;
  if (handle == 0 || handle > handles.size() || !handles[handle - 1].used) return nullptr;
  return handles[handle - 1].object;
}

void drwFreeHandle(uint16_t handle) {
  auto& handles = drwState().handles;
  if (handle == 0 || handle > handles.size()) return;
  handles[handle - 1] = {};
}

void drwResetHandles() { drwState().handles.clear(); }
