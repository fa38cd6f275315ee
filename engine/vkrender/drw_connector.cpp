// Connectors and connection points: the attachments between connector ends
// and the points they are glued to, and a connector's bounds.
#include "vkrender/drw_connector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "vkrender/drw_paint.h"

namespace {

uint16_t LastIndex(const drwObject& connector) {
  return connector.points.empty() ? 0 : static_cast<uint16_t>(connector.points.size() - 1);
}

drwObject* FindNear(drwList& list, drwPoint at, int32_t reach) {
  for (auto& owned : list.objects) {
    drwObject& object = *owned;
    if (object.flags & kFlagSkip) continue;
    if (object.type == kObjConnectionPoint && std::llabs(int64_t{object.start.x} - at.x) <= reach &&
        std::llabs(int64_t{object.start.y} - at.y) <= reach)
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
  int64_t grow = 0;
  if (s.style != 0) grow += s.width;
  if (s.style == 2) grow += s.width / 4;
  if (s.endFlags != 0) grow += s.cap;
  if (withLine) {
    int64_t line = connector.style.lineDrawn() ? connector.style.lineUnits() / 2 : 0;
    if (const drwNode* ends = connector.drwFindNode(kNodeLineEnds))
      for (const drwLineEnd& e : ends->ends.entries) line = std::max<int64_t>(line, e.width);
    grow += line;
  }
  auto sat = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  return {sat(r.top - grow), sat(r.left - grow), sat(r.bottom + grow), sat(r.right + grow)};
}

void drwCenterGradientAxis(drwObject& connector) {
  drwNode* node = connector.drwFindNode(kNodeLinear);
  if (node == nullptr) return;
  drwGradient& g = node->gradient;
  int64_t cx = (static_cast<int64_t>(connector.bounds.left) + connector.bounds.right) / 2;
  int64_t cy = (static_cast<int64_t>(connector.bounds.top) + connector.bounds.bottom) / 2;
  int64_t dx = static_cast<int64_t>(g.b.x) - g.a.x;
  int64_t dy = static_cast<int64_t>(g.b.y) - g.a.y;
  if (dx == 0 && dy == 0) return;
  // The foot of the perpendicular from the centre onto the axis; the
  // products of 33-bit differences are formed in floating point, where a
  // drawing's coordinates cannot make them wrap.
  const double fx = static_cast<double>(dx), fy = static_cast<double>(dy);
  double t = (static_cast<double>(cx - g.a.x) * fx + static_cast<double>(cy - g.a.y) * fy) / (fx * fx + fy * fy);
  auto sat = [](double v) { return static_cast<int32_t>(std::clamp<double>(v, INT32_MIN, INT32_MAX)); };
  double shiftX = cx - (g.a.x + t * dx), shiftY = cy - (g.a.y + t * dy);
  g.a = {sat(g.a.x + shiftX), sat(g.a.y + shiftY)};
  g.b = {sat(g.b.x + shiftX), sat(g.b.y + shiftY)};
}

namespace {

struct V2 {
  double x = 0;
  double y = 0;
};

V2 Unit(V2 a, V2 b) {
  double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
  return l > 0 ? V2{dx / l, dy / l} : V2{};
}

double Distance(V2 a, V2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The centre line with its corners rounded: a quarter circle of 30 steps
// between the points E before and after each inner vertex.
std::vector<V2> RoundedLine(const std::vector<V2>& points, const drwConnectorSettings& s, std::vector<size_t>& vertices) {
  std::vector<V2> out;
  for (size_t i = 0; i < points.size(); ++i) {
    bool inner = i > 0 && i + 1 < points.size();
    double in = inner ? Distance(points[i - 1], points[i]) : 0, next = inner ? Distance(points[i], points[i + 1]) : 0;
    if (!inner || s.radius == 0 || s.corner == 0 || in == 0 || next == 0) {
      vertices.push_back(out.size());
      out.push_back(points[i]);
      continue;
    }
    // A corner between segments shorter than twice the radius is tightened
    // to half the shorter one.
    double e = std::min(in, next);
    double r = e < 2.0 * s.radius ? e / 2 : s.radius;
    V2 din = Unit(points[i - 1], points[i]), dout = Unit(points[i], points[i + 1]);
    V2 centre{points[i].x - din.x * r + dout.x * r, points[i].y - din.y * r + dout.y * r};
    vertices.push_back(out.size());
    for (int step = 0; step <= 30; ++step) {
      double t = step * M_PI / 60;
      double c = std::cos(t), sn = std::sin(t);
      out.push_back({centre.x - dout.x * r * c + din.x * r * sn, centre.y - dout.y * r * c + din.y * r * sn});
    }
  }
  return out;
}

// The line offset to one side by half the pipe width.
std::vector<V2> Offset(const std::vector<V2>& line, double d) {
  std::vector<V2> out;
  for (size_t i = 0; i < line.size(); ++i) {
    V2 a = i > 0 ? Unit(line[i - 1], line[i]) : V2{};
    V2 b = i + 1 < line.size() ? Unit(line[i], line[i + 1]) : V2{};
    V2 n{-(a.y + b.y), a.x + b.x};
    double l = std::hypot(n.x, n.y);
    if (l == 0) {
      out.push_back(line[i]);
      continue;
    }
    // Corners of an orthogonal path need the full offset on both axes.
    double cosHalf = (a.x == 0 && a.y == 0) || (b.x == 0 && b.y == 0) ? 1 : l / 2;
    out.push_back({line[i].x + n.x / l * d / cosHalf, line[i].y + n.y / l * d / cosHalf});
  }
  return out;
}

}  // namespace

void drwConnectorPath(const drwObject& connector, drwPath& path) {
  const drwConnectorSettings& s = connector.connector;
  if (connector.points.empty()) return;
  std::vector<V2> line;
  for (const drwPathPoint& p : connector.points) line.push_back({double(p.x), double(p.y)});
  // A straight connector at any angle is built along the x axis.
  V2 origin = line[0], axis{1, 0};
  if (s.frameKind == 2 && line.size() >= 2) {
    axis = Unit(line[0], line[1]);
    if (axis.x == 0 && axis.y == 0) axis = {1, 0};
    for (V2& p : line) {
      double x = p.x - origin.x, y = p.y - origin.y;
      p = {x * axis.x + y * axis.y, -x * axis.y + y * axis.x};
    }
  }
  bool pipe = s.style != 0;
  if (pipe && line.size() >= 2) {
    if (s.endFlags & 2) {
      V2 d = Unit(line[1], line[0]);
      line.front() = {line.front().x + d.x * s.extend, line.front().y + d.y * s.extend};
    }
    if (s.endFlags & 1) {
      V2 d = Unit(line[line.size() - 2], line.back());
      line.back() = {line.back().x + d.x * s.extend, line.back().y + d.y * s.extend};
    }
  }
  std::vector<size_t> vertices;
  std::vector<V2> centre = RoundedLine(line, s, vertices);
  std::vector<V2> outline;
  if (!pipe || centre.size() < 2) {
    outline = centre;
  } else {
    double half = s.width / 2.0;
    std::vector<V2> right = Offset(centre, -half), left = Offset(centre, half);
    V2 endDir = Unit(centre[centre.size() - 2], centre.back()), startDir = Unit(centre[1], centre[0]);
    double endCap = (s.endFlags & 1) ? s.cap : 0, startCap = (s.endFlags & 2) ? s.cap : 0;
    outline = right;
    outline.push_back({right.back().x + endDir.x * endCap, right.back().y + endDir.y * endCap});
    outline.push_back({left.back().x + endDir.x * endCap, left.back().y + endDir.y * endCap});
    outline.insert(outline.end(), left.rbegin(), left.rend());
    outline.push_back({left.front().x + startDir.x * startCap, left.front().y + startDir.y * startCap});
    outline.push_back({right.front().x + startDir.x * startCap, right.front().y + startDir.y * startCap});
    outline.push_back(outline.front());
    vertices.clear();
  }
  size_t first = path.points.size();
  for (const V2& p : outline) {
    double x = p.x, y = p.y;
    if (s.frameKind == 2) {
      x = p.x * axis.x - p.y * axis.y + origin.x;
      y = p.x * axis.y + p.y * axis.x + origin.y;
    }
    path.points.push_back({drwSaturate(x), drwSaturate(y)});
  }
  for (size_t v : vertices) path.vertices.push_back(first + v);
  path.vertices.push_back(path.points.size() - 1);
  path.addSubpath(first, pipe);
  path.closed = pipe;
}

void drwPaintConnector(HDC dc, drwObject& connector) {
  drwPath path;
  drwConnectorPath(connector, path);
  if (path.points.empty()) return;
  const drwConnectorSettings& s = connector.connector;
  drwPaintContext context;
  if (drwRender().outline) context.flags |= kCtxOutline;
  if (s.style == 2 && !drwRender().outline) {
    std::vector<POINT> shadow;
    for (const drwPoint& p : path.points)
      shadow.push_back(drwToDevice({drwSaturate(int64_t{p.x} + s.width / 2), drwSaturate(int64_t{p.y} + s.width / 2)}));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Polygon(dc, shadow.data(), static_cast<int>(shadow.size()));
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
  }
  if (s.style == 0) {
    context.flags |= kCtxEndsAtPathEnds;
    if (!drwRender().outline && (connector.style.fillKind & 0x0F) == 0) context.flags |= kCtxMayShorten;
  }
  drwPaintPath(dc, connector, context, path);
}
