// Which screen areas differ between two build positions of a chart, and the
// measuring of texts for the layout.
#include <qndul50/memory.h>

#include <platform/clock.h>
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "chart/chart.h"
#include "chart/cht_elements.h"

namespace {

// Compares the present plot with the previous one and records the rectangles to repaint in the
// chart's update buffer. chtCollectUpdates walks both trees, pairs elements by host id and hands
// each to AddElementRegion, which tries to reduce the change to strips and otherwise takes the
// whole bounds. chtUpdateRegion and chtGetUpdateRects read the result, so collecting must come
// first: it also creates the buffer. The timers in that buffer outlive a collection. The text
// measurer at the end stands apart and works on its own memory DC.
constexpr LONG kMaxRects = 1024;
constexpr LONG kTimers = 512;
// Half the side of the square put around a polyline's points. Without it a level or upright line
// would have bounds of no height or width and be dropped as empty.
constexpr LONG kPolylineHalfWidth = 9102;
constexpr DWORD kQuietMs = 333;
// The test against this allows one less, so a polygon yields at most nine strips before its whole
// bounds are used.
constexpr int kMaxEdgeRects = 10;

// The chart's update block: rectangles, the timers of perspective prisms and
// the number of rectangles in use.
struct UpdateBuffer {
  int32_t rects[kMaxRects][4];
  // Host id, next deadline in ticks, and the deadline set by the last quiet pass. An id of 0 marks
  // a free entry, so the search relies on a zero-filled block.
  int32_t timers[kTimers][3];
  int32_t count;
};

UpdateBuffer* Buffer(chtChart* c) { return static_cast<UpdateBuffer*>(c->updateBuffer); }

struct Bounds {
  int32_t r[4] = {};
  bool started = false;
  void Add(LONG x, LONG y) {
    chtGrowRect(r, x, y, started ? 1 : 0);
    started = true;
  }
  void AddSquare(LONG x, LONG y, LONG half) {
    chtGrowRectSquare(r, x, y, started ? 1 : 0, half);
    started = true;
  }
};

// The id an element is paired by: its own, else its parent's, else its grandparent's. With 0 an
// element is neither paired nor skipped as settled, so it is recorded in full from both plots;
// type 0xC003 asks for that throughout.
uint32_t HostId(const chtChart* c, const chtElement* e) {
  if (c->type == 0xC003) return 0;
  if (e->id != 0) return e->id;
  if (e->parent == nullptr) return 0;
  if (e->parent->id != 0) return e->parent->id;
  return e->parent->parent != nullptr ? e->parent->parent->id : 0;
}

// Visits a group before its children. The shared `stop` carries a visitor's false out through the
// whole recursion, and it must be false on entry or nothing is visited.
void PreOrder(const chtGroup* group, const std::function<bool(chtElement*)>& visit, bool& stop) {
  for (chtElement* e = group->first; e != nullptr && !stop; e = e->next) {
    if (!visit(e)) {
      stop = true;
      return;
    }
    if (e->GetKind() & CHT_KIND_GROUP) PreOrder(static_cast<const chtGroup*>(e), visit, stop);
  }
}

struct Point {
  LONG x, y;
  bool operator==(const Point&) const = default;
};

std::vector<Point> PointsOf(const chtElement* e) {
  std::vector<Point> out;
  switch (e->GetKind()) {
    case CHT_KIND_POLYGON:
    case CHT_KIND_POLYLINE: {
      auto* p = static_cast<const chtPolygon*>(e);
      for (LONG i = 0; i < p->count; ++i) out.push_back({p->points[i].x, p->points[i].y});
      break;
    }
    case CHT_KIND_FACE:
    case CHT_KIND_EDGE: {
      auto* f = static_cast<const chtFace*>(e);
      for (LONG i = 0; i < f->PointCount(); ++i) out.push_back({f->projected[3 * i], f->projected[3 * i + 1]});
      break;
    }
    case CHT_KIND_SOLID: {
      auto* s = static_cast<const chtSolid*>(e);
      for (LONG i = 0; i < 2 * s->corners && i < 8; ++i) out.push_back({s->projectedRing[i][0], s->projectedRing[i][1]});
      break;
    }
    default: break;
  }
  return out;
}

Bounds BoundsOf(const chtElement* e) {
  Bounds b;
  const uint16_t kind = e->GetKind();
  if (kind == CHT_KIND_POLYGON || kind == CHT_KIND_POLYLINE || kind == CHT_KIND_SOLID || kind == CHT_KIND_FACE ||
      kind == CHT_KIND_EDGE) {
    for (const Point& p : PointsOf(e)) {
      if (kind == CHT_KIND_POLYLINE) {
        b.AddSquare(p.x, p.y, kPolylineHalfWidth);
      } else {
        b.Add(p.x, p.y);
      }
    }
  } else {
    std::copy(e->bounds, e->bounds + 4, b.r);
    b.started = true;
  }
  return b;
}

// Adds the strips of `outer` that lie outside `inner`.
LONG AddStrips(chtChart* c, const int32_t* outer, const int32_t* inner) {
  // The strips do not overlap, and `inner` must lie within `outer`. Outer 0, 0, 10, 10 with inner
  // 2, 3, 8, 9 gives 0, 0, 10, 3 above, 0, 3, 2, 10 and 8, 3, 10, 10 at the sides, and 2, 9, 8, 10
  // below. Strips of no width or height are dropped by chtAddUpdateRect.
  const int32_t strips[4][4] = {
      {outer[0], outer[1], outer[2], inner[1]},
      {outer[0], inner[1], inner[0], outer[3]},
      {inner[2], inner[1], outer[2], outer[3]},
      {inner[0], inner[3], inner[2], outer[3]},
  };
  for (const auto& s : strips)
    if (LONG r = chtAddUpdateRect(c, s)) return r;
  return CHT_OK;
}

// The changed-ring comparison of a prism: how many rings moved, with the
// timer table keeping moving perspective prisms repainted until they settle.
bool PrismPartial(chtChart* c, const chtSolid* e, const chtSolid* o, Bounds& n, Bounds& old) {
  if (e->corners != o->corners) return false;
  const LONG k = std::min<LONG>(e->corners, 4);
  Bounds near, far;
  int rings = 0;
  for (int ring = 0; ring < 2; ++ring) {
    bool differs = false;
    for (LONG i = ring * k; i < (ring + 1) * k; ++i) {
      if (e->projectedRing[i][0] == o->projectedRing[i][0] && e->projectedRing[i][1] == o->projectedRing[i][1])
        continue;
      differs = true;
      // A moved corner adds both its new and its old place. If one ring moved, its box covers the
      // change and the other stays empty; if neither moved, both stay empty and nothing is
      // recorded.
      Bounds& into = ring == 1 ? near : far;
      into.Add(e->projectedRing[i][0], e->projectedRing[i][1]);
      into.Add(o->projectedRing[i][0], o->projectedRing[i][1]);
    }
    rings += differs ? 1 : 0;
  }
  if (!c->oblique) {
    UpdateBuffer* b = Buffer(c);
    const uint32_t host = HostId(c, e);
    const auto now = static_cast<int32_t>(GetTickCount());
    int32_t* entry = nullptr;
    int32_t* free = nullptr;
    for (auto& t : b->timers) {
      if (static_cast<uint32_t>(t[0]) == host && host != 0) {
        entry = t;
        break;
      }
      if (t[0] == 0 && free == nullptr) free = t;
    }
    // A prism seen for the first time takes a free entry and is repainted whole. With the table
    // full, the ring count stands as measured.
    if (entry == nullptr && free != nullptr) {
      free[0] = static_cast<int32_t>(host);
      free[1] = now + static_cast<int32_t>(kQuietMs);
      rings = 2;
    } else if (entry != nullptr && (now - entry[1] >= 0 || (chtElementState(c, host) & 2))) {
      // Reached once the deadline has passed, or earlier if state bit 2 is set; the signed
      // difference survives a wrap of the tick count. Movement clears the marker and repaints the
      // whole prism. The first quiet pass then finds marker and deadline unequal, repaints once
      // more and sets both alike, so later quiet passes add nothing.
      if (rings > 0) {
        entry[2] = 0;
        rings = 2;
      } else {
        if (entry[2] != entry[1]) rings = 2;
        entry[2] = now + static_cast<int32_t>(kQuietMs);
      }
      entry[1] = now + static_cast<int32_t>(kQuietMs);
    }
  }
  // On false the caller's n and old keep the whole bounds it filled in beforehand.
  if (rings > 1) return false;
  n = far;
  old = near;
  return true;
}

LONG AddElementRegion(chtChart* c, const chtElement* e, const chtElement* o) {
  const uint16_t kind = e->GetKind();
  if (kind & CHT_KIND_GROUP) return CHT_OK;
  if (o != nullptr && o->GetKind() != kind) o = nullptr;
  switch (kind) {
    case CHT_KIND_RECT:
    case CHT_KIND_ELLIPSE:
    case CHT_KIND_TEXT:
    case CHT_KIND_ROUNDRECT:
    case CHT_KIND_PICTURE:
    case CHT_KIND_POLYGON:
    case CHT_KIND_POLYLINE:
    case CHT_KIND_SOLID:
    case CHT_KIND_FACE:
    case CHT_KIND_EDGE: break;
    default: return CHT_OK;
  }
  Bounds n = BoundsOf(e);
  Bounds old = o != nullptr ? BoundsOf(o) : Bounds{};
  if (o != nullptr) {
    if (kind == CHT_KIND_RECT) {
      int32_t inner[4];
      // The overlap of both rectangles is left alone. A column growing from 0, 0, 10, 50 to 0, 0,
      // 10, 60 yields the single strip 0, 50, 10, 60. Rectangles that do not meet fall through and
      // are recorded whole.
      if (chtIntersectRect(inner, n.r, old.r)) {
        if (LONG r = AddStrips(c, n.r, inner)) return r;
        return AddStrips(c, old.r, inner);
      }
    } else if (kind == CHT_KIND_POLYGON || kind == CHT_KIND_FACE || kind == CHT_KIND_EDGE) {
      const auto np = PointsOf(e);
      const auto op = PointsOf(o);
      if (np.size() == op.size()) {
        std::vector<int32_t> a, b;
        const bool threeD = kind != CHT_KIND_POLYGON;
        for (size_t i = 0; i < np.size(); ++i) {
          a.insert(a.end(), {np[i].x, np[i].y});
          b.insert(b.end(), {op[i].x, op[i].y});
          if (threeD) {
            a.push_back(0);
            b.push_back(0);
          }
        }
        LONG r = chtAddPolygonRegions(c, a.data(), b.data(), static_cast<LONG>(np.size()), threeD, FALSE);
        // CHT_TOO_LONG means the strips were given up, so the whole bounds follow below; success
        // and other errors end here.
        if (r != CHT_TOO_LONG) return r;
      }
    } else if (kind == CHT_KIND_SOLID) {
      PrismPartial(c, static_cast<const chtSolid*>(e), static_cast<const chtSolid*>(o), n, old);
    }
  }
  if (LONG r = chtAddUpdateRect(c, n.r)) return r;
  return o != nullptr ? chtAddUpdateRect(c, old.r) : CHT_OK;
}

}  // namespace

extern "C" BOOL chtIsEmptyRect(const int32_t* r) { return r[2] <= r[0] || r[3] <= r[1]; }

// `out` is written only when the rectangles overlap; sharing just an edge does not count. The
// result is built apart first, so `out` may be one of the inputs.
extern "C" BOOL chtIntersectRect(int32_t* out, const int32_t* a, const int32_t* b) {
  const int32_t r[4] = {std::max(a[0], b[0]), std::max(a[1], b[1]), std::min(a[2], b[2]), std::min(a[3], b[3])};
  if (chtIsEmptyRect(r)) return FALSE;
  std::copy(r, r + 4, out);
  return TRUE;
}

extern "C" void chtGrowRect(int32_t* r, LONG x, LONG y, LONG continued) {
  if (!continued) {
    r[0] = r[2] = x;
    r[1] = r[3] = y;
    return;
  }
  r[0] = std::min<int32_t>(r[0], x);
  r[1] = std::min<int32_t>(r[1], y);
  r[2] = std::max<int32_t>(r[2], x);
  r[3] = std::max<int32_t>(r[3], y);
}

extern "C" void chtGrowRectSquare(int32_t* r, LONG x, LONG y, LONG continued, LONG half) {
  chtGrowRect(r, x - half, y - half, continued);
  chtGrowRect(r, x + half, y + half, 1);
}

extern "C" LONG chtAddUpdateRect(chtChart* c, const int32_t* rect) {
  UpdateBuffer* b = Buffer(c);
  if (b == nullptr) return CHT_NO_UPDATES;
  // Tested before the widening below, which would otherwise turn an empty rectangle into a real
  // one.
  if (chtIsEmptyRect(rect)) return CHT_OK;
  if (b->count >= kMaxRects) return CHT_TOO_LONG;
  int32_t* out = b->rects[b->count++];
  out[0] = rect[0] - 2;
  out[1] = rect[1] - 2;
  out[2] = rect[2] + 2;
  out[3] = rect[3] + 2;
  return CHT_OK;
}

// Walks the outline and boxes the area swept between old and new edges. `pending` holds the last
// vertex's new and old place; with the next pair it makes four points and one strip. Raising the
// top of 0, 0, 10, 50 to 60 gives one strip, 0, 50, 10, 60: the sides merely lengthen along their
// own lines. Unless `open` is set, vertex 0 is visited again to close the outline.
extern "C" LONG chtAddPolygonRegions(chtChart* c, const int32_t* newPoints, const int32_t* oldPoints, LONG count,
                                     BOOL threeD, BOOL open) {
  const int stride = threeD ? 3 : 2;
  auto at = [&](const int32_t* pts, LONG i) { return Point{pts[stride * i], pts[stride * i + 1]}; };
  std::vector<Point> pending;
  std::vector<std::array<int32_t, 4>> rects;
  Point previous{};
  bool anyUnchanged = false;
  bool previousChanged = false;
  for (LONG j = 0; j <= count && count > 0; ++j) {
    if (j == count && open) break;
    const LONG v = j == count ? 0 : j;
    const Point n = at(newPoints, v), o = at(oldPoints, v);
    const bool changed = !(n == o);
    if (!changed) anyUnchanged = true;
    if ((changed && j > 0 && pending.empty()) || previousChanged) {
      const Point q = changed ? o : (pending.size() > 1 ? pending[1] : o);
      // A vertex sliding along its edge's line sweeps no area, so that edge needs no strip. The
      // products are unsigned so that large coordinates wrap instead of overflowing.
      const bool collinear = static_cast<int32_t>(static_cast<uint32_t>(q.y - n.y) * static_cast<uint32_t>(n.x - previous.x)) ==
                             static_cast<int32_t>(static_cast<uint32_t>(q.x - n.x) * static_cast<uint32_t>(n.y - previous.y));
      if (collinear) {
        pending.clear();
      } else if (!previousChanged) {
        // The vertex before the first moved one stood still, so its new and old place are the same
        // point.
        pending = {previous, previous};
      }
    }
    previous = n;
    if (changed || !pending.empty()) {
      pending.push_back(n);
      pending.push_back(o);
      if (pending.size() >= 4) {
        std::array<int32_t, 4> r{};
        for (size_t i = 0; i < pending.size(); ++i) chtGrowRect(r.data(), pending[i].x, pending[i].y, i > 0);
        // Strips reach the buffer only after the loop, so giving up here leaves none of them
        // behind.
        if (static_cast<int>(rects.size()) >= kMaxEdgeRects - 1) return CHT_TOO_LONG;
        rects.push_back(r);
        if (changed) {
          pending = {n, o};
        } else {
          pending.clear();
        }
      }
    }
    previousChanged = changed;
  }
  // With no vertex left in place the caller is sent back to the whole bounds.
  if (!anyUnchanged && !rects.empty()) return CHT_TOO_LONG;
  for (const auto& r : rects)
    if (LONG result = chtAddUpdateRect(c, r.data())) return result;
  return CHT_OK;
}

extern "C" LONG chtCollectUpdatesBody(chtChart* c) {
  if (c->updateBuffer == nullptr) {
    c->updateBuffer = bxNewPtrN(static_cast<LONG>(sizeof(UpdateBuffer)));
    if (c->updateBuffer == nullptr) return CHT_NO_MEMORY;
  }
  // Resets the rectangles alone; the timers must carry over to the next collection.
  Buffer(c)->count = 0;
  // Old elements already paired. Several elements can share a host id through their group, so the
  // first new one takes the first old one, the second the next, and no old one is used twice.
  std::unordered_set<const chtElement*> matched;
  LONG result = CHT_OK;
  bool stop = false;
  if (c->plot) {
    PreOrder(c->plot.get(), [&](chtElement* e) {
      const uint32_t host = HostId(c, e);
      const chtElement* predecessor = nullptr;
      if (host != 0) {
        if (chtIsElementSettled(c, host)) return true;
        if (c->previousPlot) {
          bool found = false;
          PreOrder(c->previousPlot.get(), [&](chtElement* o) {
            if (HostId(c, o) != host || matched.contains(o)) return true;
            predecessor = o;
            return false;
          }, found);
          if (predecessor != nullptr) matched.insert(predecessor);
        }
      }
      result = AddElementRegion(c, e, predecessor);
      return result == CHT_OK;
    }, stop);
  }
  if (result == CHT_OK && c->previousPlot) {
    stop = false;
    // Records what the previous plot showed and the present one did not pair, such as elements
    // that have gone. Settled ones are passed over as in the first walk.
    PreOrder(c->previousPlot.get(), [&](chtElement* o) {
      const uint32_t host = HostId(c, o);
      if (host != 0 && (matched.contains(o) || chtIsElementSettled(c, host))) return true;
      result = AddElementRegion(c, o, nullptr);
      return result == CHT_OK;
    }, stop);
  }
  return result;
}

extern "C" LONG chtCollectUpdates(chtChart* c) {
  if (c == nullptr) return CHT_BAD_ARGUMENT;
  return chtCollectUpdatesBody(c);
}

// Adds to the caller's region, which must already exist, and leaves the data and device rectangles
// set for later mappings. If mapping fails, the rectangles before it stay in the region.
extern "C" LONG chtUpdateRegion(chtChart* c, HRGN region, const RECT* deviceRect, const LONG* dataBox) {
  if (c == nullptr || region == 0 || deviceRect == nullptr || dataBox == nullptr) return CHT_BAD_ARGUMENT;
  UpdateBuffer* b = Buffer(c);
  if (b == nullptr) return CHT_NO_UPDATES;
  HRGN scratch = CreateRectRgn(0, 0, 0, 0);
  if (scratch == 0) return CHT_NO_MEMORY;
  chtSetDataRect(dataBox[0], dataBox[1], dataBox[2], dataBox[3]);
  auto setDevice = c->owner != nullptr ? c->owner->operations.setDeviceRect : nullptr;
  LONG result = setDevice != nullptr ? setDevice(c->owner, deviceRect) : chtSetDeviceRect(c->owner, deviceRect);
  for (int32_t i = 0; result == CHT_OK && i < b->count; ++i) {
    const POINT corners[2] = {{b->rects[i][0], b->rects[i][1]}, {b->rects[i][2], b->rects[i][3]}};
    POINT mapped[2];
    result = chtMapPoints(nullptr, corners, mapped, 2);
    if (result != CHT_OK) break;
    SetRectRgn(scratch, std::min(mapped[0].x, mapped[1].x) - 1, std::min(mapped[0].y, mapped[1].y) - 1,
               std::max(mapped[0].x, mapped[1].x) + 1, std::max(mapped[0].y, mapped[1].y) + 1);
    CombineRgn(region, region, scratch, RGN_OR);
  }
  DeleteObject(scratch);
  return result;
}

// Returns the number of rectangles held, not the number copied, so a call with null `rects` tells
// how much room is needed: four integers apiece.
extern "C" LONG chtGetUpdateRects(const chtChart* c, int32_t* rects, LONG capacity) {
  auto* b = static_cast<const UpdateBuffer*>(c->updateBuffer);
  if (b == nullptr) return 0;
  for (LONG i = 0; i < b->count && i < capacity && rects != nullptr; ++i) std::copy(b->rects[i], b->rects[i] + 4, rects + 4 * i);
  return b->count;
}

chtTextMeasurer::chtTextMeasurer(const chtTextAttrs* attrs) {
  if (attrs == nullptr) return;
  // A memory DC of the screen measures as the screen does without making
  // the display compose a picture of itself.
  dc_ = CreateCompatibleDC(0);
  if (dc_ == 0) return;
  dpiX_ = GetDeviceCaps(dc_, LOGPIXELSX);
  dpiY_ = GetDeviceCaps(dc_, LOGPIXELSY);
  LOGFONTA lf{};
  // Points to pixels: 12 points at 96 dpi give -16, the sign asking for character height.
  lf.lfHeight = -MulDiv(attrs->size, dpiY_, 72);
  lf.lfWeight = (attrs->style & 4) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (attrs->style & 2) ? 1 : 0;
  lf.lfUnderline = (attrs->style & 1) ? 1 : 0;
  lf.lfCharSet = ANSI_CHARSET;
  // Stops one byte short, so the zeroed last byte still ends the name.
  std::memcpy(lf.lfFaceName, attrs->face, std::min(sizeof lf.lfFaceName, sizeof attrs->face) - 1);
  font_ = CreateFontIndirectA(&lf);
  old_ = SelectObject(dc_, font_);
  SIZE wj{};
  GetTextExtentPoint32A(dc_, "Wj", 2, &wj);
  minimumHeight_ = wj.cy;
}

chtTextMeasurer::~chtTextMeasurer() {
  if (dc_ == 0) return;
  SelectObject(dc_, old_);
  DeleteObject(font_);
  DeleteDC(dc_);
}

void chtTextMeasurer::Measure(const char* text, LONG length, SIZE* out) const {
  *out = {0, 0};
  if (dc_ == 0) return;
  const std::string all = text != nullptr && length > 0 ? std::string(text, strnlen(text, static_cast<size_t>(length)))
                                                      : std::string();
  LONG width = 0, height = 0;
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    // Empty lines add no height: "a", a blank line and "b" measure two lines high. A text with no
    // characters gets the minimum height below.
    if (end > start) {
      SIZE line{};
      GetTextExtentPoint32A(dc_, all.data() + start, static_cast<int>(end - start), &line);
      width = std::max(width, line.cx);
      height += line.cy;
    }
    start = end + 1;
  }
  height = std::max(height, minimumHeight_);
  // Widths come out an eighth larger than measured: 96 pixels at 96 dpi give 0x12000, while the
  // same height gives 65536.
  out->cx = MulDiv(width, 0x12000, dpiX_);
  out->cy = MulDiv(height, 65536, dpiY_);
}

// Makes and frees a DC and a font per call; keep one chtTextMeasurer when measuring many texts of
// the same style. Null attributes give a size of 0 and CHT_OK.
extern "C" LONG chtMeasureText(SIZE* out, const chtTextAttrs* attrs, const char* text, LONG length) {
  if (out == nullptr) return CHT_BAD_ARGUMENT;
  *out = {0, 0};
  chtTextMeasurer measurer(attrs);
  measurer.Measure(text, length, out);
  return CHT_OK;
}
