// Glyph sets read from the platform's TrueType outlines, owned by one store
// so that unloading the font list frees them together; text objects drawn
// glyph by glyph through the bilinear map of each character's quadrilateral.
#include "vkrender/drw_text.h"

#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/user.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <memory>

#include "vkrender/drw_fonts.h"
#include "vkrender/drw_paint.h"
#include "vkrender/drw_settings.h"

namespace {

// Builds glyph sets from GDI outlines, keeps them in one process-wide store, and paints text by
// bending each glyph into its character's quadrilateral. drwPaintText finds a set per character
// through drwGetGlyphSet, which builds it on first need, and hands it to drwPaintGlyph. That looks
// for an already flattened shape in a cache kept in the private heap; on a miss, Flatten turns the
// outline words into mapped points and Store keeps a copy. Font variants hold plain pointers into
// the store, and cache entries are keyed by set address, so sets and cached shapes have to be
// released together.
std::vector<std::unique_ptr<drwGlyphSet>>& GlyphStore() {
  static std::vector<std::unique_ptr<drwGlyphSet>> store;
  return store;
}

int16_t IntPart(FIXED f) { return f.value; }

// Outline y grows upward while drawing y grows downward, so y is negated: a point 5800 above the
// baseline is stored as -5800. Fractions are dropped, which costs less than one unit of the em.
// The first point seeds the bounds, so the zero defaults never count as ink.
void AddPoint(drwGlyphSet& set, drwGlyph& glyph, bool& any, POINTFX p) {
  int16_t x = IntPart(p.x);
  int16_t y = static_cast<int16_t>(-IntPart(p.y));
  set.words.push_back(x);
  set.words.push_back(y);
  if (!any) {
    glyph.minX = glyph.maxX = x;
    glyph.minY = glyph.maxY = y;
    any = true;
  }
  glyph.minX = std::min<int32_t>(glyph.minX, x);
  glyph.maxX = std::max<int32_t>(glyph.maxX, x);
  glyph.minY = std::min<int32_t>(glyph.minY, y);
  glyph.maxY = std::max<int32_t>(glyph.maxY, y);
}

// Appends one glyph's contours from GGO_NATIVE data.
void AddOutline(drwGlyphSet& set, drwGlyph& glyph, const std::vector<uint8_t>& data) {
  glyph.offset = static_cast<uint32_t>(set.words.size());
  bool any = false;
  size_t at = 0;
  while (at + sizeof(TTPOLYGONHEADER) <= data.size()) {
    TTPOLYGONHEADER header;
    std::memcpy(&header, data.data() + at, sizeof header);
    // A contour length smaller than its own header would keep the walk from advancing properly,
    // and one past the buffer would read beyond it. Either ends the outline with the contours
    // gathered so far.
    if (header.cb < sizeof header || at + header.cb > data.size()) break;
    set.words.push_back(0);
    AddPoint(set, glyph, any, header.pfxStart);
    size_t curve = at + sizeof header;
    size_t end = at + header.cb;
    while (curve + 4 <= end) {
      WORD type, count;
      std::memcpy(&type, data.data() + curve, 2);
      std::memcpy(&count, data.data() + curve + 2, 2);
      size_t points = curve + 4;
      if (points + count * sizeof(POINTFX) > end) break;
      if (type == TT_PRIM_LINE) {
        for (WORD i = 0; i < count; ++i) {
          POINTFX p;
          std::memcpy(&p, data.data() + points + i * sizeof p, sizeof p);
          set.words.push_back(1);
          AddPoint(set, glyph, any, p);
        }
      } else {
        // Point counts are stored in the word stream itself, so a reader can step over a curve of
        // n points by skipping 2n words.
        set.words.push_back(4);
        set.words.push_back(static_cast<int16_t>(count));
        for (WORD i = 0; i < count; ++i) {
          POINTFX p;
          std::memcpy(&p, data.data() + points + i * sizeof p, sizeof p);
          AddPoint(set, glyph, any, p);
        }
      }
      curve = points + count * sizeof(POINTFX);
    }
    set.words.push_back(5);
    at = end;
  }
  set.words.push_back(6);
}

}  // namespace

int drwCharClass(int code) {
  if (code <= 64) return 1;
  if (code <= 128) return 0;
  if (code <= 192) return 2;
  return 3;
}

// The result belongs to the store and callers must not delete it. Failure is carried in ok rather
// than returned at once, so that the font and device context are still released on the way out;
// the half-built set then dies with its unique_ptr.
drwGlyphSet* drwBuildGlyphSet(int, const char* faceName, int first, int last) {
  auto set = std::make_unique<drwGlyphSet>();
  // This filler word pushes the first real outline to offset 1, which lets offset 0 mean that a
  // glyph has none.
  set->words.push_back(0);
  HDC dc = GetDC(0);
  if (dc == 0) return nullptr;
  // A negative height requests the em height rather than the cell height, so outline units come
  // out as 1/8192 of an em. The precision flags steer the mapper to TrueType faces, since native
  // outlines need them.
  HFONT font = CreateFontA(-8192, 0, 0, 0, FW_DONTCARE, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_TT_ALWAYS,
                           DRAFT_QUALITY, 0, faceName);
  HGDIOBJ old = font != 0 ? SelectObject(dc, font) : 0;
  bool ok = font != 0;
  TEXTMETRICA metrics{};
  if (ok && GetTextMetricsA(dc, &metrics)) {
    set->ascent = static_cast<int16_t>(metrics.tmAscent);
    set->descent = static_cast<int16_t>(metrics.tmDescent);
  }
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  for (int code = first; ok && code <= last; ++code) {
    GLYPHMETRICS gm{};
    // With no buffer the call returns only the byte count needed; the second call below fetches
    // the data.
    DWORD size = GetGlyphOutlineA(dc, static_cast<UINT>(code), GGO_NATIVE, &gm, 0, nullptr, &identity);
    if (size == GDI_ERROR || size == 0) {
      if (code != 32) ok = false;
      continue;
    }
    std::vector<uint8_t> data(size);
    if (GetGlyphOutlineA(dc, static_cast<UINT>(code), GGO_NATIVE, &gm, size, data.data(), &identity) == GDI_ERROR) {
      ok = false;
      continue;
    }
    drwGlyph& glyph = set->glyphs[code & 0xFF];
    INT width = 0;
    GetCharWidthA(dc, static_cast<UINT>(code), static_cast<UINT>(code), &width);
    glyph.advance = static_cast<int16_t>(width);
    AddOutline(*set, glyph, data);
  }
  if (ok) {
    DWORD pairs = GetKerningPairsA(dc, 0, nullptr);
    std::vector<KERNINGPAIR> kerning(pairs);
    if (pairs > 0) GetKerningPairsA(dc, pairs, kerning.data());
    for (const KERNINGPAIR& k : kerning)
      if (k.wFirst < 256 && k.wSecond < 256)
        set->kerning.push_back({static_cast<uint8_t>(k.wFirst), static_cast<uint8_t>(k.wSecond),
                                static_cast<int16_t>(k.iKernAmount)});
    // Pairs are ordered by second character, then first: (V,A) comes before (A,V), because A sorts
    // below V.
    std::stable_sort(set->kerning.begin(), set->kerning.end(), [](const drwKerningPair& a, const drwKerningPair& b) {
      return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    set->count = static_cast<uint16_t>(last - first + 1);
    set->first = static_cast<uint16_t>(first);
    const drwGlyph& x = set->glyphs['x'];
    // The top of the ink is the smallest y, so a minY of -4000 gives an x-height of 4000. Sets
    // whose range lacks this letter keep zero.
    if (x.offset != 0 && x.minY != 0) set->xHeight = static_cast<int16_t>(-x.minY);
    bool any = false;
    for (const drwGlyph& g : set->glyphs) {
      // Codes without an outline have all-zero bounds, which would wrongly pull the set's box
      // towards the origin.
      if (g.offset == 0) continue;
      if (!any) {
        set->box = {g.minX, g.minY, g.maxX, g.maxY};
        any = true;
      }
      set->box = {std::min(set->box[0], g.minX), std::min(set->box[1], g.minY), std::max(set->box[2], g.maxX),
                  std::max(set->box[3], g.maxY)};
    }
  }
  // GDI will not properly delete a font that is still selected, so the old one goes back first.
  if (old != 0) SelectObject(dc, old);
  if (font != 0) DeleteObject(font);
  ReleaseDC(0, dc);
  if (!ok) return nullptr;
  // Growing the vector moves only the unique_ptrs, so set addresses handed out earlier stay valid.
  GlyphStore().push_back(std::move(set));
  return GlyphStore().back().get();
}

drwGlyphSet* drwGetGlyphSet(int code, uint8_t font, uint8_t style) {
  drwFontVariant* variant = nullptr;
  drwFontFamily* family = drwFontFamilyOf(font, style, &variant);
  drwFontList* list = drwLoadedFontList();
  if (family == nullptr || list == nullptr) return nullptr;
  int cls = drwCharClass(code);
  if (family->technology != 0 && variant->sets[cls] == nullptr) {
    // Rows are indexed by drwCharClass: code 65 gives class 0 and loads 65 to 128, while code 64
    // gives class 1 and loads 32 to 64.
    static const int kRanges[4][2] = {{65, 128}, {32, 64}, {129, 192}, {193, 255}};
    const char* face = drwStrGet(list->names, variant->faceName);
    variant->sets[cls] = face != nullptr ? drwBuildGlyphSet(family->technology, face, kRanges[cls][0], kRanges[cls][1]) : nullptr;
    // A failed build switches the whole family off, so its missing classes are not tried again for
    // each character. Sets built earlier are still returned.
    if (variant->sets[cls] == nullptr) family->technology = 0;
  }
  return variant->sets[cls];
}


namespace {

// A flattened glyph: closed subpaths of points, in drawing units.
struct Flat {
  std::vector<drwPathSubpath> subpaths;
  std::vector<drwPoint> points;
  std::vector<size_t> vertices;
};

// One block of the private heap, freed with it.
struct HeapBlock {
  HANDLE heap = 0;
  void* data = nullptr;
  HeapBlock() = default;
  HeapBlock(HANDLE h, void* d) : heap(h), data(d) {}
  HeapBlock(HeapBlock&& o) noexcept : heap(o.heap), data(o.data) { o.data = nullptr; }
  // Swapping leaves the old block in the source object, whose destructor frees it. Declaring the
  // moves also removes copying, so two objects cannot free the same block.
  HeapBlock& operator=(HeapBlock&& o) noexcept {
    std::swap(heap, o.heap);
    std::swap(data, o.data);
    return *this;
  }
  ~HeapBlock() {
    if (data != nullptr) HeapFree(heap, 0, data);
  }
};

struct CacheEntry {
  const drwGlyphSet* set = nullptr;
  int code = 0;
  // Pixel vectors from quad corner 0 to the other three corners. With position left out of the
  // key, one shape serves the same glyph wherever it appears at that size and slant.
  POINT edges[3]{};
  int32_t box[4]{};
  // Corner 0 of the quad the points were computed for; a hit shifts them by the difference from
  // the new corner 0.
  drwPoint p0;
  size_t subpathCount = 0, pointCount = 0, vertexCount = 0;
  HeapBlock subpaths, points, vertices;
};

struct GlyphCache {
  bool reset = true;
  bool disabled = false;
  std::list<CacheEntry> entries;  // most recently used first
  drwGlyphCacheStats stats;
};

GlyphCache& Cache() {
  static GlyphCache cache;
  return cache;
}

POINT DeviceVector(drwPoint from, drwPoint to) {
  // Widening before subtracting keeps corners at opposite ends of the 32-bit range from
  // overflowing.
  return {drwLengthToPixels(int64_t{to.x} - from.x), drwLengthToPixels(int64_t{to.y} - from.y)};
}

// A heap block, making room by dropping the least recently used entries.
bool Allocate(HeapBlock& block, size_t bytes) {
  GlyphCache& cache = Cache();
  // Each failed attempt frees one entry from the tail, so the loop ends with either a block or an
  // empty cache. The entry being built is not yet in the list and cannot evict itself.
  for (;;) {
    void* data = HeapAlloc(drwPrivateHeap(), 0, bytes == 0 ? 1 : bytes);
    if (data != nullptr) {
      block = HeapBlock(drwPrivateHeap(), data);
      return true;
    }
    if (cache.entries.empty()) return false;
    cache.entries.pop_back();
  }
}

// The returned pointer stays valid only until the cache next changes, so the caller copies what it
// needs before storing or purging.
const CacheEntry* Lookup(const drwGlyphSet* set, int code, const POINT edges[3], const int32_t box[4]) {
  GlyphCache& cache = Cache();
  if (cache.disabled) return nullptr;
  if (cache.reset) {
    // Entries must go before the heap is reset, because their destructors free blocks in it.
    cache.entries.clear();
    drwResetPrivateHeap();
    cache.reset = false;
    return nullptr;
  }
  for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it) {
    if (it->set != set || it->code != code || std::memcmp(it->box, box, sizeof it->box) != 0) continue;
    bool same = true;
    for (int i = 0; i < 3; ++i) same &= it->edges[i].x == edges[i].x && it->edges[i].y == edges[i].y;
    if (!same) continue;
    // Splicing relinks the node at the front without copying its blocks, which keeps the tail the
    // least recently used.
    cache.entries.splice(cache.entries.begin(), cache.entries, it);
    return &cache.entries.front();
  }
  return nullptr;
}

void Store(const drwGlyphSet* set, int code, const POINT edges[3], const int32_t box[4], drwPoint p0, const Flat& flat) {
  GlyphCache& cache = Cache();
  // While a reset is pending, new blocks would land in a heap that the next lookup discards.
  if (cache.disabled || cache.reset) return;
  CacheEntry entry;
  entry.set = set;
  entry.code = code;
  std::copy(edges, edges + 3, entry.edges);
  std::copy(box, box + 4, entry.box);
  entry.p0 = p0;
  entry.subpathCount = flat.subpaths.size();
  entry.pointCount = flat.points.size();
  entry.vertexCount = flat.vertices.size();
  if (!Allocate(entry.subpaths, flat.subpaths.size() * sizeof(drwPathSubpath)) ||
      !Allocate(entry.points, flat.points.size() * sizeof(drwPoint)) ||
      !Allocate(entry.vertices, flat.vertices.size() * sizeof(size_t))) {
    // Nothing left to evict: drop the cache; the next lookup starts afresh.
    cache.entries.clear();
    // The blocks this entry did obtain are freed as it leaves scope, still ahead of the heap reset
    // in the next Lookup.
    cache.reset = true;
    return;
  }
  std::memcpy(entry.subpaths.data, flat.subpaths.data(), flat.subpaths.size() * sizeof(drwPathSubpath));
  std::memcpy(entry.points.data, flat.points.data(), flat.points.size() * sizeof(drwPoint));
  std::memcpy(entry.vertices.data, flat.vertices.data(), flat.vertices.size() * sizeof(size_t));
  cache.entries.push_front(std::move(entry));
}

// The bilinear map of the glyph box onto the quadrilateral.
struct Bilinear {
  // Held by reference, so the map must not outlive the quad it was made from.
  const std::array<drwPoint, 4>& q;
  double left, top, width, height;
  drwPoint operator()(double x, double y) const {
    // g runs from left to right and k from top to bottom. With left 0, width 4000, top -7000 and
    // height 9000, the point (1000, -2500) gives g 0.25 and k 0.5, so corners 1, 2, 3 and 0 weigh
    // 0.375, 0.125, 0.125 and 0.375. A box without extent uses 0 instead of dividing by it.
    double g = width != 0 ? (x - left) / width : 0;
    double k = height != 0 ? (y - top) / height : 0;
    double w1 = (1 - g) * (1 - k), w2 = g * (1 - k), w3 = g * k, w0 = (1 - g) * k;
    return {drwSaturate(q[1].x * w1 + q[2].x * w2 + q[3].x * w3 + q[0].x * w0),
            drwSaturate(q[1].y * w1 + q[2].y * w2 + q[3].y * w3 + q[0].y * w0)};
  }
};

void Flatten(const drwGlyphSet& set, const drwGlyph& glyph, const Bilinear& map, Flat& flat) {
  const auto& w = set.words;
  size_t at = glyph.offset;
  size_t contourStart = 0;
  double cx = 0, cy = 0, sx = 0, sy = 0;
  // Curves are evaluated in glyph units and mapped afterwards, so they follow the bend of the
  // quad.
  auto add = [&](double x, double y) { flat.points.push_back(map(x, y)); };
  auto quadratic = [&](double x0, double y0, double x1, double y1, double x2, double y2) {
    // The curve starts at the point added last, so only its index is recorded, and the steps begin
    // at 1 to avoid repeating it.
    flat.vertices.push_back(flat.points.size() - 1);
    for (int i = 1; i <= 8; ++i) {
      double t = i / 8.0, u = 1 - t;
      add(u * u * x0 + 2 * t * u * x1 + t * t * x2, u * u * y0 + 2 * t * u * y1 + t * t * y2);
    }
  };
  while (at < w.size()) {
    int16_t op = w[at++];
    if (op == 6) break;
    if (op == 0 && at + 2 <= w.size()) {
      sx = cx = w[at];
      sy = cy = w[at + 1];
      at += 2;
      contourStart = flat.points.size();
      flat.vertices.push_back(contourStart);
      add(cx, cy);
    } else if (op == 1 && at + 2 <= w.size()) {
      flat.vertices.push_back(flat.points.size() - 1);
      cx = w[at];
      cy = w[at + 1];
      at += 2;
      add(cx, cy);
    } else if (op == 4 && at < w.size()) {
      int n = w[at++];
      // A count above 32767 reads back as negative from the signed word; that, or a run past the
      // end, stops the glyph.
      if (n < 0 || at + 2 * static_cast<size_t>(n) > w.size()) break;
      // For points A, B, C the first curve has control A and ends midway between A and B; the
      // second has control B and ends at C. That gives 16 new points. A lone point is joined by a
      // straight line.
      for (int i = 0; i < n; ++i) {
        double ox = w[at + 2 * i], oy = w[at + 2 * i + 1];
        if (i + 1 == n) {
          cx = ox;
          cy = oy;
          add(cx, cy);
          break;
        }
        double nx = w[at + 2 * i + 2], ny = w[at + 2 * i + 3];
        // The last point is on the curve; between two control points the
        // curve passes halfway.
        double ex = i + 2 == n ? nx : (ox + nx) / 2, ey = i + 2 == n ? ny : (oy + ny) / 2;
        quadratic(cx, cy, ox, oy, ex, ey);
        cx = ex;
        cy = ey;
        if (i + 2 == n) break;
      }
      at += 2 * static_cast<size_t>(n);
    } else if (op == 5) {
      // The start is repeated only when the mapped ends differ, so a contour already closed gains
      // no zero-length segment.
      if (!(flat.points.back() == flat.points[contourStart])) add(sx, sy);
      flat.subpaths.push_back({contourStart, flat.points.size() - contourStart, true});
    } else {
      break;
    }
  }
}

}  // namespace

drwGlyphCacheStats& drwGlyphCacheCounts() { return Cache().stats; }

void drwPurgeGlyphCache() {
  Cache().entries.clear();
  // The heap itself is left for the next Lookup to reset; hit and miss counts are kept.
  Cache().reset = true;
}

void drwReleaseGlyphSets() {
  // A new set could be given the address of a freed one and match its stale shapes, so the cache
  // is emptied too. Pointers in font variants are not cleared here and must not be used
  // afterwards.
  drwPurgeGlyphCache();
  GlyphStore().clear();
}

void drwPaintGlyph(HDC dc, const drwGlyphSet* set, int code, const std::array<drwPoint, 4>& quad, const drwObject& style) {
  if (code == 32) return;
  if (code > 255 || code < 0 || set == nullptr) {
    POINT p[4];
    for (int i = 0; i < 4; ++i) p[i] = drwToDevice(quad[i]);
    // Four sides and both diagonals: a crossed box stands in for a character that has no set.
    const int lines[6][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}, {1, 3}};
    for (const auto& l : lines) {
      POINT pair[2] = {p[l[0]], p[l[1]]};
      Polyline(dc, pair, 2);
    }
    return;
  }
  const drwGlyph& glyph = set->glyphs[code];
  if (glyph.offset == 0) return;
  // Vertically the box spans ascent to descent, so glyphs of a line share a baseline: ascent 7400
  // and minY -5800 give a top of -7400. Ink beyond the metrics widens it. Horizontally it is the
  // ink alone, which therefore fills the quad's width.
  int32_t box[4] = {glyph.minX, set->ascent != 0 ? std::min<int32_t>(-set->ascent, glyph.minY) : glyph.minY,
                    glyph.maxX, set->descent != 0 ? std::max<int32_t>(set->descent, glyph.maxY) : glyph.maxY};
  POINT edges[3] = {DeviceVector(quad[0], quad[1]), DeviceVector(quad[0], quad[2]), DeviceVector(quad[0], quad[3])};
  drwPath path;
  if (const CacheEntry* hit = Lookup(set, code, edges, box)) {
    ++Cache().stats.hits;
    const auto* subpaths = static_cast<const drwPathSubpath*>(hit->subpaths.data);
    const auto* points = static_cast<const drwPoint*>(hit->points.data);
    const auto* vertices = static_cast<const size_t*>(hit->vertices.data);
    path.subpaths.assign(subpaths, subpaths + hit->subpathCount);
    path.vertices.assign(vertices, vertices + hit->vertexCount);
    // If the cached corner was at x 1000 and this one is at 1500, all points move by 500. The sums
    // are 64-bit and saturate instead of wrapping.
    int64_t dx = int64_t{quad[0].x} - hit->p0.x, dy = int64_t{quad[0].y} - hit->p0.y;
    for (size_t i = 0; i < hit->pointCount; ++i)
      path.points.push_back({drwSaturate(points[i].x + dx), drwSaturate(points[i].y + dy)});
  } else {
    ++Cache().stats.misses;
    Flat flat;
    Flatten(*set, glyph, Bilinear{quad, double(box[0]), double(box[1]), double(box[2] - box[0]), double(box[3] - box[1])},
            flat);
    // Store copies the data, so it has to run before the vectors are moved into the path.
    Store(set, code, edges, box, quad[0], flat);
    path.subpaths = std::move(flat.subpaths);
    path.points = std::move(flat.points);
    path.vertices = std::move(flat.vertices);
  }
  if (path.points.empty() || path.subpaths.empty()) return;
  path.closed = true;
  drwPaintContext context;
  if (drwRender().outline) context.flags |= kCtxOutline;
  drwPaintPath(dc, style, context, path);
}

void drwPaintText(HDC dc, const drwObject& object) {
  if (!object.text || object.text->chars.empty() || object.text->codes.empty()) return;
  const drwText& text = *object.text;
  // Characters and codes are parallel lists; the shorter one sets the limit.
  size_t count = std::min(text.chars.size(), text.codes.size());
  for (size_t i = 0; i < count; ++i) {
    const drwCharRecord& c = text.chars[i];
    if (c.flags & 1) continue;
    int code = text.codes[i];
    // Placement comes entirely from the record's quad; advances and kerning play no part here.
    drwPaintGlyph(dc, drwGetGlyphSet(code, c.font, c.style), code, c.quad, object);
  }
}
