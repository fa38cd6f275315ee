// Outlines: thick lines as filled polygons with their joins and caps, dash
// patterns, and the line ends (arrowheads, circles, boxes and bars).
#include <algorithm>
#include <cmath>

#include "vkrender/drw_paint.h"

namespace {

enum class Cap { Butt, Round, Square };
enum class Join { Mitre, Bevel, Round };

struct LineStyle {
  Cap cap = Cap::Butt;
  Join join = Join::Mitre;
  double limit = 4;
};

// Values 54 to 63 define nothing; they draw with round caps and round joins,
// as the pen draws lines under 4 pixels, so a line looks the same either side.
LineStyle StyleOf(uint8_t byte) {
  int s = byte & 0x3F;
  if (s <= 15) return {Cap::Butt, Join::Mitre, double(s + 1)};
  if (s <= 31) return {Cap::Round, Join::Mitre, double(s - 15)};
  if (s <= 47) return {Cap::Square, Join::Mitre, double(s - 31)};
  switch (s) {
    case 48: return {Cap::Butt, Join::Bevel, 4};
    case 49: return {Cap::Square, Join::Bevel, 4};
    case 50: return {Cap::Round, Join::Bevel, 4};
    case 51: return {Cap::Butt, Join::Round, 4};
    case 52: return {Cap::Square, Join::Round, 4};
    default: return {Cap::Round, Join::Round, 4};
  }
}

struct Vec {
  double x = 0;
  double y = 0;
};

Vec Sub(POINT a, POINT b) { return {double(a.x - b.x), double(a.y - b.y)}; }

POINT At(POINT p, Vec offset, double scale = 1) {
  return {static_cast<LONG>(std::lround(p.x + offset.x * scale)), static_cast<LONG>(std::lround(p.y + offset.y * scale))};
}

// The offset to the left of a direction, half the width long.
Vec Normal(Vec d, double half) {
  double length = std::hypot(d.x, d.y);
  if (length < 1e-9) return {};
  return {-d.y / length * half, d.x / length * half};
}

// The polygons of one outline, sent in one call: all turned the same way,
// so that the winding rule fills their union.
struct Pieces {
  HDC dc;
  std::vector<POINT> points;
  std::vector<INT> counts;
  ~Pieces() {
    if (counts.empty()) return;
    int old = SetPolyFillMode(dc, WINDING);
    PolyPolygon(dc, points.data(), counts.data(), static_cast<int>(counts.size()));
    SetPolyFillMode(dc, old);
  }
};

void Fill(Pieces& out, const std::vector<POINT>& polygon) {
  if (polygon.size() < 3) return;
  double area = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const POINT& a = polygon[i];
    const POINT& b = polygon[(i + 1) % polygon.size()];
    area += double(a.x) * b.y - double(b.x) * a.y;
  }
  if (area < 0)
    out.points.insert(out.points.end(), polygon.rbegin(), polygon.rend());
  else
    out.points.insert(out.points.end(), polygon.begin(), polygon.end());
  out.counts.push_back(static_cast<INT>(polygon.size()));
}

// One run's outline: forward along the left side, back along the right.
void FillRun(Pieces& out, const std::vector<POINT>& run, double half) {
  std::vector<POINT> points;
  for (const POINT& p : run)
    if (points.empty() || points.back().x != p.x || points.back().y != p.y) points.push_back(p);
  if (points.size() < 2) return;
  size_t n = points.size();
  std::vector<Vec> offsets(n);
  for (size_t i = 0; i < n; ++i) {
    Vec before = i > 0 ? Normal(Sub(points[i], points[i - 1]), half) : Vec{};
    Vec after = i + 1 < n ? Normal(Sub(points[i + 1], points[i]), half) : Vec{};
    if (i == 0) offsets[i] = after;
    else if (i + 1 == n) offsets[i] = before;
    else offsets[i] = {(before.x + after.x) / 2, (before.y + after.y) / 2};
  }
  std::vector<POINT> polygon;
  for (size_t i = 0; i < n; ++i) polygon.push_back(At(points[i], offsets[i]));
  for (size_t i = n; i-- > 0;) polygon.push_back(At(points[i], offsets[i], -1));
  Fill(out, polygon);
}

void Circle(HDC dc, POINT c, double half) {
  LONG r = static_cast<LONG>(std::lround(half));
  Ellipse(dc, c.x - r, c.y - r, c.x + r + 1, c.y + r + 1);
}

void JoinAt(Pieces& out, POINT v, Vec a, Vec b, double half, const LineStyle& style) {
  Vec na = Normal(a, half), nb = Normal(b, half);
  if ((na.x == 0 && na.y == 0) || (nb.x == 0 && nb.y == 0)) return;
  if (style.join == Join::Round) {
    Circle(out.dc, v, half);
    return;
  }
  std::vector<POINT> bevel{At(v, na), At(v, nb), At(v, nb, -1), At(v, na, -1)};
  double cross = a.x * b.y - a.y * b.x;
  double dot = a.x * b.x + a.y * b.y;
  if (std::abs(cross) < 1e-9) {
    if (dot < 0) Fill(out, bevel);
    return;
  }
  double la2 = a.x * a.x + a.y * a.y, lb2 = b.x * b.x + b.y * b.y;
  double bound = 1 - 2 / (style.limit * style.limit);
  bool sharp = dot < 0 && dot * dot / (la2 * lb2) > bound * bound;
  if (style.join == Join::Bevel || sharp) {
    Fill(out, bevel);
    return;
  }
  // Where the two outer edges meet, on each side.
  auto mitre = [&](double side) {
    Vec pa{v.x + na.x * side, v.y + na.y * side};
    Vec pb{v.x + nb.x * side, v.y + nb.y * side};
    double t = ((pb.x - pa.x) * b.y - (pb.y - pa.y) * b.x) / cross;
    return POINT{static_cast<LONG>(std::lround(pa.x + a.x * t)), static_cast<LONG>(std::lround(pa.y + a.y * t))};
  };
  Fill(out, {At(v, na), mitre(1), At(v, nb), At(v, nb, -1), mitre(-1), At(v, na, -1)});
}

void CapAt(Pieces& out, POINT end, Vec outward, double half, Cap cap) {
  if (cap == Cap::Round) {
    Circle(out.dc, end, half);
  } else if (cap == Cap::Square) {
    Vec n = Normal(outward, half);
    double length = std::hypot(outward.x, outward.y);
    if (length < 1e-9) return;
    Vec ext{outward.x / length * half, outward.y / length * half};
    POINT far = At(end, ext);
    Fill(out, {At(end, n), At(far, n), At(far, n, -1), At(end, n, -1)});
  }
}

// The path's arc-length positions, in units.
std::vector<double> Lengths(const std::vector<drwPoint>& points) {
  std::vector<double> at(points.size(), 0);
  for (size_t i = 1; i < points.size(); ++i)
    at[i] = at[i - 1] + std::hypot(double(points[i].x) - points[i - 1].x, double(points[i].y) - points[i - 1].y);
  return at;
}

drwPoint PointAt(const std::vector<drwPoint>& points, const std::vector<double>& at, double d) {
  if (points.empty()) return {};
  if (d <= 0) return points.front();
  for (size_t i = 1; i < points.size(); ++i) {
    if (at[i] < d) continue;
    double span = at[i] - at[i - 1];
    double t = span > 0 ? (d - at[i - 1]) / span : 0;
    return {drwSaturate(points[i - 1].x + (double(points[i].x) - points[i - 1].x) * t),
            drwSaturate(points[i - 1].y + (double(points[i].y) - points[i - 1].y) * t)};
  }
  return points.back();
}

// The part of the path from one length to another.
std::vector<drwPoint> Piece(const std::vector<drwPoint>& points, const std::vector<double>& at, double from, double to) {
  std::vector<drwPoint> out{PointAt(points, at, from)};
  for (size_t i = 0; i < points.size(); ++i)
    if (at[i] > from && at[i] < to) out.push_back(points[i]);
  out.push_back(PointAt(points, at, to));
  return out;
}

constexpr double kMaxDashes = 1 << 20;

// Walks the dash pattern: calls draw(from, to) for each drawn dash.
template <typename Draw>
void WalkDashes(const std::vector<drwPoint>& points, const drwDashPattern& dash, double firstDash, double dashDelta,
                double gapDelta, double minimum, Draw draw) {
  std::vector<double> at = Lengths(points);
  double total = at.empty() ? 0 : at.back();
  size_t k = 0;
  double position = 0;
  bool drawn = true;
  double length = std::max(minimum, firstDash);
  // However long the path, the pattern ends after a bounded number of dashes.
  minimum = std::max(minimum, total / kMaxDashes);
  while (position < total) {
    double next = std::min(total, position + length);
    if (drawn) draw(Piece(points, at, position, next));
    position = next;
    drawn = !drawn;
    k = (k + 1) % dash.lengths.size();
    length = std::max(minimum, dash.lengths[k] + (drawn ? dashDelta : gapDelta));
  }
}

int32_t ExtraSize(const drwObject& object, const drwNode& node) {
  int32_t extra = object.style.lineUnits() - 0x10000;
  return (node.ends.flags & 2) && !drwRender().outline && extra > 0 ? extra : 0;
}

int32_t Inset(const drwLineEnd& e, int32_t extra) {
  int64_t base = int64_t{extra} + e.length;
  bool doubled = e.placement & 0x10;
  switch (e.style) {
    case 2002:
    case 2003: return drwSaturate(doubled ? 2 * base : base);
    case 2004:
    case 2005: return drwSaturate(doubled ? 2 * (base - base / 4) : base - base / 4);
    case 2006:
    case 2007: return drwSaturate(doubled ? base + base / 2 : base / 2);
    default: return 0;
  }
}

struct Frame {
  drwPoint anchor;
  double ux = 1;
  double uy = 0;
  drwPoint map(double x, double y) const {
    return {drwSaturate(anchor.x + x * ux - y * uy), drwSaturate(anchor.y + x * uy + y * ux)};
  }
};

bool Towards(Frame& frame, drwPoint to) {
  double dx = double(to.x) - frame.anchor.x, dy = double(to.y) - frame.anchor.y;
  double length = std::hypot(dx, dy);
  if (length < 1e-9) return false;
  frame.ux = dx / length;
  frame.uy = dy / length;
  return true;
}

// The first point along the path whose distance from the anchor reaches
// the length; the second point when none does.
drwPoint Reaching(const std::vector<drwPoint>& path, drwPoint anchor, int32_t length) {
  for (size_t i = 1; i < path.size(); ++i)
    if (drwApproxLength(int64_t(path[i].x) - anchor.x, int64_t(path[i].y) - anchor.y) >= length) return path[i];
  return path.size() > 1 ? path[1] : path[0];
}

void DrawShape(HDC dc, const drwLineEnd& e, const Frame& frame, double L, double W, bool markAtEnd, HBRUSH line) {
  auto device = [&](double x, double y) { return drwToDevice(frame.map(x, y)); };
  int copies = (e.placement & 0x10) ? 2 : 1;
  double shift = (e.style == 2004 || e.style == 2005) ? 3 * L / 4 : L;
  for (int copy = 0; copy < copies; ++copy) {
    double dx = copy * shift;
    std::vector<POINT> shape;
    switch (e.style) {
      case 2001: case 2002: case 2003: case 2004: case 2005:
        shape = {device(dx + L, -W), device(dx, 0), device(dx + L, W)};
        if (e.style >= 2004) shape.push_back(device(dx + 3 * L / 4, 0));
        if (e.style != 2001) shape.push_back(shape.front());
        break;
      case 2006: case 2007: {
        drwFrame f;
        drwPoint centre = frame.map(dx + L / 2, 0);
        f.cx = centre.x;
        f.cy = centre.y;
        f.xAxisX = static_cast<int32_t>(std::lround(frame.ux * 65536));
        f.xAxisY = static_cast<int32_t>(std::lround(frame.uy * 65536));
        f.yAxisX = -f.xAxisY;
        f.yAxisY = f.xAxisX;
        f.halfWidth = drwSaturate(L / 2);
        f.halfHeight = drwSaturate(W);
        drwPath path;
        drwEllipsePath(f, path);
        for (const drwPoint& p : path.points) shape.push_back(drwToDevice(p));
        break;
      }
      case 2008: case 2009: case 2010: case 2011: case 2012: case 2013: {
        double back13 = markAtEnd && (e.style == 2010 || e.style == 2011) ? L / 2 : 0;
        double back24 = markAtEnd && (e.style == 2012 || e.style == 2011) ? L / 2 : 0;
        shape = {device(dx + L - back13, -W), device(dx - back24, -W), device(dx - back13, W), device(dx + L - back24, W)};
        break;
      }
      default:
        return;
    }
    auto stroke = [&](int a, int b) {
      POINT pair[2] = {shape[a], shape[b]};
      Polyline(dc, pair, 2);
    };
    switch (e.style) {
      case 2001:
        Polyline(dc, shape.data(), static_cast<int>(shape.size()));
        break;
      case 2002: case 2004: case 2006: case 2008: case 2003: case 2005: case 2007: case 2009: {
        bool white = e.style == 2003 || e.style == 2005 || e.style == 2007 || e.style == 2009;
        HGDIOBJ old = SelectObject(dc, white ? GetStockObject(WHITE_BRUSH) : line);
        Polygon(dc, shape.data(), static_cast<int>(shape.size()));
        SelectObject(dc, old);
        break;
      }
      case 2010: stroke(0, 2); break;
      case 2012: stroke(1, 3); break;
      case 2011: stroke(0, 2); stroke(1, 3); break;
      case 2013: stroke(1, 2); break;
      default: break;
    }
  }
}

}  // namespace

int32_t drwLineWidthPixels(const drwStyle& style) { return std::max(1, drwLengthToPixels(style.lineUnits())); }

void drwStrokeThick(HDC dc, int widthPixels, uint8_t styleByte, const std::vector<POINT>& points,
                    const std::vector<size_t>& vertices, bool closed) {
  if (points.size() < 2) return;
  LineStyle style = StyleOf(styleByte);
  double half = widthPixels / 2.0;
  std::vector<size_t> cuts;
  for (size_t v : vertices)
    if (v > 0 && v + 1 < points.size()) cuts.push_back(v);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  Pieces out{dc, {}, {}};
  size_t start = 0;
  cuts.push_back(points.size() - 1);
  for (size_t cut : cuts) {
    FillRun(out, std::vector<POINT>(points.begin() + start, points.begin() + cut + 1), half);
    start = cut;
  }
  // Directions into and out of each joint, skipping repeated points.
  auto direction = [&](size_t from, int step) {
    for (size_t i = from; i < points.size() && i + step < points.size(); i += step) {
      Vec d = Sub(points[i + step], points[i]);
      if (d.x != 0 || d.y != 0) return step > 0 ? d : Vec{-d.x, -d.y};
    }
    return Vec{};
  };
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    size_t v = cuts[i];
    JoinAt(out, points[v], direction(v, -1), direction(v, 1), half, style);
  }
  if (closed) {
    JoinAt(out, points.front(), direction(points.size() - 1, -1), direction(0, 1), half, style);
  } else {
    Vec out0 = direction(0, 1);
    CapAt(out, points.front(), {-out0.x, -out0.y}, half, style.cap);
    CapAt(out, points.back(), direction(points.size() - 1, -1), half, style.cap);
  }
}

// Whether a dash of the pen's width in device points may show in the DC's
// clip box: a long path of fine dashes mostly runs outside it.
class DashClip {
 public:
  DashClip(HDC dc, int widthPixels) : reach_(widthPixels / 2 + 2) { known_ = GetClipBox(dc, &box_) != ERROR; }
  bool MayShow(const std::vector<POINT>& device) const {
    if (!known_ || device.empty()) return true;
    LONG left = device[0].x, right = left, top = device[0].y, bottom = top;
    for (const POINT& p : device) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    return int64_t{right} + reach_ >= box_.left && int64_t{left} - reach_ < box_.right &&
           int64_t{bottom} + reach_ >= box_.top && int64_t{top} - reach_ < box_.bottom;
  }

 private:
  RECT box_{};
  bool known_ = false;
  int64_t reach_;
};

void drwStrokeDashedThin(HDC dc, int widthPixels, const std::vector<drwPoint>& points, const drwDashPattern& dash) {
  if (dash.lengths.empty() || points.size() < 2) return;
  double h = drwUnitsPerPixel();
  double w = widthPixels * h;
  const DashClip clip(dc, widthPixels);
  WalkDashes(points, dash, dash.lengths[0] - w / 2, -w, w, h, [&](const std::vector<drwPoint>& piece) {
    std::vector<POINT> device;
    for (const drwPoint& p : piece) device.push_back(drwToDevice(p));
    if (!clip.MayShow(device)) return;
    for (size_t at = 0; at + 1 < device.size(); at += 49) {
      size_t count = std::min<size_t>(50, device.size() - at);
      Polyline(dc, device.data() + at, static_cast<int>(count));
    }
  });
}

void drwStrokeDashedThick(HDC dc, int widthPixels, uint8_t, const drwDashPattern& dash,
                          const std::vector<drwPoint>& points) {
  if (dash.lengths.empty() || points.size() < 2) return;
  Pieces out{dc, {}, {}};
  const DashClip clip(dc, widthPixels);
  WalkDashes(points, dash, dash.lengths[0], 0, 0, drwUnitsPerPixel(), [&](const std::vector<drwPoint>& piece) {
    std::vector<POINT> device;
    for (const drwPoint& p : piece) device.push_back(drwToDevice(p));
    if (!clip.MayShow(device)) return;
    FillRun(out, device, widthPixels / 2.0);
  });
}

void drwLineEndInsets(const drwObject& object, const drwPaintContext& context, int32_t* start, int32_t* end) {
  *start = *end = 0;
  const drwNode* node = object.drwFindNode(kNodeLineEnds);
  if (node == nullptr || !(context.flags & kCtxMayShorten)) return;
  int32_t extra = ExtraSize(object, *node);
  // Every entry counts; where several sit at one end, the path is cut back
  // by the deepest of them so that the line shows through none.
  for (const drwLineEnd& e : node->ends.entries) {
    int place = e.placement & 0x0F;
    if (place == 0) *start = std::max(*start, Inset(e, extra));
    if (place == 2) *end = std::max(*end, Inset(e, extra));
  }
}

void drwCutPath(std::vector<drwPoint>& points, int32_t start, int32_t end) {
  if (points.size() < 2) return;
  std::vector<double> at = Lengths(points);
  double total = at.back();
  double from = std::min<double>(start, total), to = std::max<double>(from, total - end);
  points = Piece(points, at, from, to);
}

void drwPaintLineEnds(HDC dc, const drwObject& object, const drwPaintContext& context,
                      const std::vector<drwPoint>& points, const std::vector<size_t>&) {
  const drwNode* node = object.drwFindNode(kNodeLineEnds);
  if (node == nullptr || points.empty()) return;
  const drwRenderState& render = drwRender();
  bool outline = (context.flags & kCtxOutline) != 0;
  int32_t extra = outline ? 0 : ExtraSize(object, *node);
  int width = 1;
  if ((node->ends.flags & 2) && !outline) width = std::max(1, drwLineWidthPixels(object.style));
  COLORREF color = outline ? RGB(0, 0, 0) : drwDeviceColor(drwResolveColor(object.style.line));
  HPEN pen = CreatePen(render.printer ? PS_SOLID : PS_INSIDEFRAME, width, color);
  HBRUSH brush = CreateSolidBrush(color);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // Per segment when the node asks for it on a polyline; else once per path.
  std::vector<std::pair<size_t, size_t>> spans{{0, points.size() - 1}};
  if ((node->ends.flags & 1) && (context.flags & kCtxEndsPerPoint)) {
    spans.clear();
    for (size_t i = 0; i + 1 < points.size(); ++i) spans.push_back({i, i + 1});
  }
  for (auto [first, last] : spans) {
    std::vector<drwPoint> span(points.begin() + first, points.begin() + last + 1);
    bool whole = spans.size() == 1;
    for (drwLineEnd e : node->ends.entries) {
      if (outline) {
        e.style = 2001;
        e.length = 0x90000;
        e.width = 0x30000;
        e.placement &= ~0x10;
      }
      double L = double(e.length) + extra, W = double(e.width) + extra;
      int place = e.placement & 0x0F;
      Frame frame;
      if (place == 0) {
        bool cut = whole && context.hasStart;
        frame.anchor = cut ? context.start : span.front();
        if (!Towards(frame, cut ? span.front() : Reaching(span, frame.anchor, e.length)) && span.size() > 1)
          Towards(frame, span[1]);
        DrawShape(dc, e, frame, L, W, true, brush);
      } else if (place == 2) {
        std::vector<drwPoint> reversed(span.rbegin(), span.rend());
        bool cut = whole && context.hasEnd;
        frame.anchor = cut ? context.end : reversed.front();
        if (!Towards(frame, cut ? reversed.front() : Reaching(reversed, frame.anchor, e.length)) && reversed.size() > 1)
          Towards(frame, reversed[1]);
        DrawShape(dc, e, frame, L, W, true, brush);
      } else if (place == 1) {
        std::vector<double> at = Lengths(span);
        double middle;
        if (span.size() % 2 == 1) {
          middle = at[span.size() / 2];
        } else {
          middle = (at[span.size() / 2 - 1] + at[span.size() / 2]) / 2;
        }
        drwPoint before = PointAt(span, at, middle - L / 2), after = PointAt(span, at, middle + L / 2);
        frame.anchor = PointAt(span, at, middle);
        // A middle mark points back along the path unless asked to keep its
        // direction; its far end (local x = L) lies on the middle point.
        bool keep = e.placement & 0x20;
        if (!Towards(frame, keep ? after : before)) continue;
        frame.anchor = frame.map(-L, 0);
        DrawShape(dc, e, frame, L, W, false, brush);
      }
    }
  }
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  DeleteObject(brush);
}
