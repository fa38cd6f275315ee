// The default host callbacks of a chart document and the data mapping from
// chart units to device pixels.
#include <platform/core.h>
#include <platform/files.h>
#include <platform/gdi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "chart/chart.h"
#include "chart/cht_datasheet.h"

namespace {

// Turns chart primitives in chart units into GDI calls in device pixels, and fills a chtOperations
// table with default callbacks for drawing, file access, styles and datasheets. Two setters store
// the data and device rectangles in one shared mapping; both must have run with non-empty
// rectangles before a draw can succeed. A draw then picks a brush through the table, maps its
// points, calls GDI and finishes through endPrimitive. Prisms are broken into faces that go back
// through the table, so a callback replaced by the host also takes effect inside compound shapes.
// Nonzero results stop the work and travel back to the caller.
struct Mapping {
  LONG dataLeft = 0, dataTop = 0, dataWidth = 0, dataHeight = 0;
  LONG deviceLeft = 0, deviceTop = 0, deviceWidth = 0, deviceHeight = 0;
};

// One mapping for the process: chart work runs on the caller's thread.
Mapping g_map;

// a × b / c rounded half away from zero, as MulDiv rounds, in 64 bits.
long long RoundedDiv(long long numerator, long long denominator) {
  // Half of the divisor's magnitude is added before dividing magnitudes, and the sign is put back
  // last. For -5 / 2 this gives (5 + 1) / 2 = 3, then -3. The divisor must not be zero; the
  // mapping functions ensure that by testing MappingEmpty first.
  long long half = (denominator < 0 ? -denominator : denominator) / 2;
  bool negative = (numerator < 0) != (denominator < 0);
  long long n = numerator < 0 ? -numerator : numerator;
  long long d = denominator < 0 ? -denominator : denominator;
  long long q = (n + half) / d;
  return negative ? -q : q;
}

// The products are 64-bit so that wide charts on dense devices map exactly.
LONG MapCoordinate(LONG value, LONG dataOrigin, LONG dataSize, LONG deviceOrigin, LONG deviceSize) {
  // The scaled offset carries 16 fraction bits, and only that fraction is rounded. The division by
  // 65536 below then drops it towards zero. With value 50, data 0 to 100 and a device span of 301
  // from 10, the offset is 150.5, kept as 150, and the result is 160.
  long long fixed = RoundedDiv((static_cast<long long>(value) - dataOrigin) * deviceSize * 65536, dataSize);
  return static_cast<LONG>(fixed / 65536 + deviceOrigin);
}

// Only a size of exactly zero counts as empty, which is also the state before the setters run.
// Negative sizes are valid and flip an axis: with data top 100, bottom 0 and a device height of
// 200 from 0, the value 75 maps to -25 * 200 / -100 = 50.
bool MappingEmpty() {
  return g_map.dataWidth == 0 || g_map.dataHeight == 0 || g_map.deviceWidth == 0 || g_map.deviceHeight == 0;
}

// Grid lines, zero lines, spider rings and tick marks are lines, never areas.
bool IsLineStyle(uint32_t style) {
  // Two families are told by the high 16 bits alone, whatever the low half holds. The last test
  // ignores just the two lowest bits, so it accepts 0x8000000 to 0x8000003 and nothing else.
  const uint32_t family = style >> 16;
  return family == 0x1001 || family == 0x1002 || (style & ~3u) == 0x8000000u;
}

// Lines (a spider's rings among them) draw hollow for their own call and
// leave the DC's brush as it was.
class LineBrush {
 public:
  LineBrush(HDC hdc, const chtPrimitive* p) : hdc_(hdc) {
    // For other styles old_ stays 0 and the destructor leaves alone the brush that Select has just
    // chosen.
    if (IsLineStyle(static_cast<uint32_t>(p->style))) old_ = SelectObject(hdc, GetStockObject(NULL_BRUSH));
  }
  ~LineBrush() {
    if (old_ != 0) SelectObject(hdc_, old_);
  }
  LineBrush(const LineBrush&) = delete;
  LineBrush& operator=(const LineBrush&) = delete;

 private:
  HDC hdc_;
  HGDIOBJ old_ = 0;
};

// Elements drawn with a style other than a line's are filled; the others keep the DC's brush.
LONG Select(chtDocument* document, HDC hdc, const chtPrimitive* p) {
  // Line styles bypass the host's callback altogether. For the rest, style 0 is passed as "no
  // fill", which the default chtSelectPattern answers by keeping the current brush.
  if (IsLineStyle(static_cast<uint32_t>(p->style))) return CHT_OK;
  auto select = document->operations.selectPattern;
  return select != nullptr ? select(hdc, p->style != 0, p->shade) : CHT_OK;
}

// An empty endPrimitive slot counts as success. The draw helpers call this while their LineBrush
// is still alive, so a host callback sees the hollow brush for line styles.
LONG End(chtDocument* document, HDC hdc) {
  auto end = document->operations.endPrimitive;
  return end != nullptr ? end(hdc) : CHT_OK;
}

// Maps the two corners of a primitive's box.
LONG MapBox(const chtPrimitive* p, RECT& out) {
  // The corners are not sorted, so on a flipped axis left may exceed right, or top exceed bottom.
  // The box is meaningful only when the result is CHT_OK, which is why DrawBox tests the result
  // before drawing.
  const POINT corners[2] = {{p->x0, p->y0}, {p->x1, p->y1}};
  POINT mapped[2];
  LONG result = chtMapPoints(nullptr, corners, mapped, 2);
  out = {mapped[0].x, mapped[0].y, mapped[1].x, mapped[1].y};
  return result;
}

// Shared frame of the box shapes: the caller supplies just the GDI call, which receives the mapped
// box. A failed selection or mapping returns before anything is drawn and without calling
// endPrimitive.
template <class Draw>
LONG DrawBox(chtDocument* document, HDC hdc, chtPrimitive* p, Draw draw) {
  if (document == nullptr || hdc == 0 || p == nullptr) return CHT_BAD_ARGUMENT;
  if (LONG selected = Select(document, hdc, p)) return selected;
  const LineBrush hollow(hdc, p);
  RECT box;
  if (LONG mapped = MapBox(p, box)) return mapped;
  draw(box);
  return End(document, hdc);
}

enum class Shape { Open, Closed };

// A Bézier path (a first point, then three points per curve) as straight
// segments, so that a closed curve outline can be filled.
std::vector<POINT> FlattenBeziers(const POINT* points, int count) {
  constexpr int kSteps = 16;
  std::vector<POINT> flat;
  if (count < 1) return flat;
  flat.push_back(points[0]);
  // Three points are consumed per curve, and a trailing incomplete curve is ignored. Four points
  // give 1 + 16 = 17 results and seven give 33; with six, the last two are dropped.
  for (int i = 1; i + 2 < count; i += 3) {
    const POINT& a = points[i - 1];
    const POINT& b = points[i];
    const POINT& c = points[i + 1];
    const POINT& d = points[i + 2];
    // Step 0 is skipped because the curve's start is already in the list, as the first point or as
    // the previous curve's end. At the last step t is 1, so the curve ends exactly on d.
    for (int step = 1; step <= kSteps; ++step) {
      const double t = static_cast<double>(step) / kSteps, u = 1 - t;
      const double wa = u * u * u, wb = 3 * u * u * t, wc = 3 * u * t * t, wd = t * t * t;
      flat.push_back({static_cast<LONG>(std::lround(wa * a.x + wb * b.x + wc * c.x + wd * d.x)),
                      static_cast<LONG>(std::lround(wa * a.y + wb * b.y + wc * c.y + wd * d.y))});
    }
  }
  return flat;
}

// Draws a list of 2D points, or of projected 3D points when `points3D`.
LONG DrawPoints(chtDocument* document, HDC hdc, const chtPrimitive* p, Shape shape) {
  if (document == nullptr || hdc == 0 || p == nullptr) return CHT_BAD_ARGUMENT;
  if (p->count < 0 || (p->count > 0 && p->points == nullptr && p->points3D == nullptr)) return CHT_BAD_ARGUMENT;
  std::vector<POINT> device;
  try {
    // One spare element keeps data() non-null for a count of 0, since the mapping functions reject
    // a null output array.
    device.resize(static_cast<size_t>(p->count) + 1);
  } catch (const std::bad_alloc&) {
    return CHT_NO_MEMORY;
  }
  if (LONG selected = Select(document, hdc, p)) return selected;
  const LineBrush hollow(hdc, p);
  // 2D points win when both arrays are set, so a record meant to use points3D must have points
  // null, as ForEachPrismFace arranges.
  LONG mapped = p->points != nullptr ? chtMapPoints(nullptr, p->points, device.data(), p->count)
                                     : chtMapBoxPoints(nullptr, p->points3D, device.data(), p->count);
  if (mapped != CHT_OK) return mapped;
  const auto count = static_cast<int>(p->count);
  // A nonzero outline means the points form a Bézier path. The closed form is flattened after
  // mapping, so the 16 segments per curve are laid out in device pixels; the open form can go
  // straight to PolyBezier, which fills nothing.
  if (p->outline != 0 && shape == Shape::Closed) {
    const std::vector<POINT> flat = FlattenBeziers(device.data(), count);
    Polygon(hdc, flat.data(), static_cast<int>(flat.size()));
  } else if (p->outline != 0) PolyBezier(hdc, device.data(), static_cast<DWORD>(count));
  else if (shape == Shape::Open) Polyline(hdc, device.data(), count);
  else Polygon(hdc, device.data(), count);
  return End(document, hdc);
}

}  // namespace

// Replaces the data half of the shared mapping for all documents. An empty rectangle is accepted
// here and shows up later as CHT_TOO_SMALL from the mapping functions.
extern "C" void chtSetDataRect(LONG left, LONG top, LONG right, LONG bottom) {
  g_map.dataLeft = left;
  g_map.dataTop = top;
  g_map.dataWidth = right - left;
  g_map.dataHeight = bottom - top;
}

// The document argument is ignored because the mapping is shared: setting the rectangle for one
// chart changes it for the others, so set it again before drawing a different chart. A null
// rectangle leaves the previous one in force.
extern "C" LONG chtSetDeviceRect(chtDocument*, const RECT* rect) {
  if (rect == nullptr) return CHT_BAD_ARGUMENT;
  g_map.deviceLeft = rect->left;
  g_map.deviceTop = rect->top;
  g_map.deviceWidth = rect->right - rect->left;
  g_map.deviceHeight = rect->bottom - rect->top;
  return CHT_OK;
}

// Nothing is written to the output on an error. A count of zero or less succeeds without writing,
// provided the mapping is not empty.
extern "C" LONG chtMapPoints(void*, const POINT* in, POINT* out, LONG count) {
  if (in == nullptr || out == nullptr) return CHT_BAD_ARGUMENT;
  if (MappingEmpty()) return CHT_TOO_SMALL;
  for (LONG i = 0; i < count; ++i) {
    out[i].x = MapCoordinate(in[i].x, g_map.dataLeft, g_map.dataWidth, g_map.deviceLeft, g_map.deviceWidth);
    out[i].y = MapCoordinate(in[i].y, g_map.dataTop, g_map.dataHeight, g_map.deviceTop, g_map.deviceHeight);
  }
  return CHT_OK;
}

// Input is packed as x, y, z triples, so point 1 starts at in[3]. The z value is skipped here;
// depth matters only to chtFaceVisible.
extern "C" LONG chtMapBoxPoints(void*, const int32_t* in, POINT* out, LONG count) {
  if (in == nullptr || out == nullptr) return CHT_BAD_ARGUMENT;
  if (MappingEmpty()) return CHT_TOO_SMALL;
  for (LONG i = 0; i < count; ++i) {
    out[i].x = MapCoordinate(in[3 * i], g_map.dataLeft, g_map.dataWidth, g_map.deviceLeft, g_map.deviceWidth);
    out[i].y = MapCoordinate(in[3 * i + 1], g_map.dataTop, g_map.dataHeight, g_map.deviceTop, g_map.deviceHeight);
  }
  return CHT_OK;
}

extern "C" LONG chtUnitSizeInInches(void*, HDC hdc, SIZE* out) {
  if (hdc == 0 || out == nullptr) return CHT_BAD_ARGUMENT;
  // A large square is measured because mapping yields whole pixels, and a single unit would
  // usually vanish. The result is the size of 65536 units in 65536ths of an inch: 192 pixels at 96
  // per inch give 192 * 65536 / 96 = 131072, which is 2 inches.
  const POINT square[2] = {{0, 0}, {65536, 65536}};
  POINT mapped[2];
  if (LONG result = chtMapPoints(nullptr, square, mapped, 2)) return result;
  out->cx = MulDiv(mapped[1].x - mapped[0].x, 65536, GetDeviceCaps(hdc, LOGPIXELSX));
  out->cy = MulDiv(mapped[1].y - mapped[0].y, 65536, GetDeviceCaps(hdc, LOGPIXELSY));
  return CHT_OK;
}

// The handle is stored even on failure, when it becomes HFILE_ERROR. _lopen opens existing files
// and does not create them.
extern "C" LONG chtFileOpen(HFILE* out, LPCSTR path, LONG mode) {
  if (out == nullptr || path == nullptr) return CHT_BAD_ARGUMENT;
  *out = _lopen(path, static_cast<int>(mode));
  return *out == HFILE_ERROR ? CHT_SAVE_FAILED : CHT_OK;
}

extern "C" LONG chtFileClose(HFILE file) { return _lclose(file) == HFILE_ERROR ? CHT_SAVE_FAILED : CHT_OK; }

extern "C" LONG chtFileSeek(HFILE file, LONG offset, LONG origin, LONG* position) {
  LONG at = _llseek(file, offset, static_cast<int>(origin));
  // On failure the caller's position is left untouched. A null position is allowed when the caller
  // does not need the new offset.
  if (at == -1) return CHT_SAVE_FAILED;
  if (position != nullptr) *position = at;
  return CHT_OK;
}

extern "C" LONG chtFileRead(HFILE file, void* buffer, LONG count, LONG* read) {
  if (buffer == nullptr || count == 0) return CHT_BAD_ARGUMENT;
  UINT got = _lread(file, buffer, static_cast<UINT>(count));
  if (got == HFILE_ERROR) return CHT_SAVE_FAILED;
  // A short read, including 0 bytes at the end of the file, is still a success. Callers that need
  // the full amount must pass read and compare it with their count.
  if (read != nullptr) *read = static_cast<LONG>(got);
  return CHT_OK;
}

extern "C" LONG chtFileWrite(HFILE file, const void* buffer, LONG count) {
  if (buffer == nullptr) return CHT_BAD_ARGUMENT;
  UINT wrote = _lwrite(file, static_cast<LPCSTR>(buffer), static_cast<UINT>(count));
  // Unlike a read, a partial write is an error. A count of 0 is not a harmless no-op: _lwrite then
  // cuts or extends the file to the current position.
  return wrote == static_cast<UINT>(count) ? CHT_OK : CHT_SAVE_FAILED;
}

// Higher shades are lighter, from 0 for black to 75 for light grey; other values, such as the 100
// used for prism sides, give white. The brushes are stock objects, so nobody has to delete them,
// and the chosen one stays selected after the call.
extern "C" LONG chtSelectPattern(HDC hdc, LONG fill, LONG shade) {
  if (hdc == 0) return CHT_BAD_ARGUMENT;
  if (!fill) return CHT_OK;
  int brush = WHITE_BRUSH;
  switch (shade) {
    case 0: brush = BLACK_BRUSH; break;
    case 25: brush = DKGRAY_BRUSH; break;
    case 50: brush = GRAY_BRUSH; break;
    case 75: brush = LTGRAY_BRUSH; break;
    default: break;
  }
  SelectObject(hdc, GetStockObject(brush));
  return CHT_OK;
}

extern "C" LONG chtDrawRect(chtDocument* document, HDC hdc, chtPrimitive* p) {
  return DrawBox(document, hdc, p, [hdc](const RECT& r) { Rectangle(hdc, r.left, r.top, r.right, r.bottom); });
}

extern "C" LONG chtDrawEllipse(chtDocument* document, HDC hdc, chtPrimitive* p) {
  return DrawBox(document, hdc, p, [hdc](const RECT& r) { Ellipse(hdc, r.left, r.top, r.right, r.bottom); });
}

extern "C" LONG chtDrawRoundRect(chtDocument* document, HDC hdc, chtPrimitive* p) {
  return DrawBox(document, hdc, p, [hdc](const RECT& r) {
    // The corner ellipse measures a quarter of the shorter side, so a 200 by 80 box gets 20 by 20.
    // The absolute values are needed because a flipped mapping yields negative extents.
    int corner = std::min(std::abs(r.right - r.left), std::abs(r.bottom - r.top)) / 4;
    RoundRect(hdc, r.left, r.top, r.right, r.bottom, corner, corner);
  });
}

extern "C" LONG chtDrawPolyline(chtDocument* document, HDC hdc, chtPrimitive* p) {
  return DrawPoints(document, hdc, p, Shape::Open);
}

// A failed fill or mapping is reported, not hidden behind success.
extern "C" LONG chtDrawPolygon(chtDocument* document, HDC hdc, chtPrimitive* p) {
  return DrawPoints(document, hdc, p, Shape::Closed);
}

// Tells whether a face is turned to the viewer, where a is the face's centre, b the body's centre
// and a smaller z is nearer. Without cull, equal depth counts as visible. With cull, equal depth
// is settled by the quadrant, whose bits 1 and 2 test x and 4 and 8 test y.
extern "C" BOOL chtFaceVisible(const int32_t* a, const int32_t* b, LONG cull, LONG quadrant) {
  if (!cull) return a[2] <= b[2];
  if (a[2] != b[2]) return a[2] < b[2];
  switch (quadrant) {
    case 1: return a[0] > b[0];
    case 2: return a[0] < b[0];
    case 4: return a[1] > b[1];
    case 8: return a[1] < b[1];
    // Combined quadrants accept equality, so a face pointing along one axis still passes on the
    // other. With quadrant 5, a = (10, 0, 3) and b = (4, 0, 3), 10 >= 4 and 0 >= 0 make the face
    // visible.
    case 5: return a[0] >= b[0] && a[1] >= b[1];
    case 6: return a[0] <= b[0] && a[1] >= b[1];
    case 9: return a[0] >= b[0] && a[1] <= b[1];
    case 10: return a[0] <= b[0] && a[1] <= b[1];
    default: return FALSE;
  }
}

extern "C" LONG chtDrawFace(chtDocument* document, HDC hdc, chtPrimitive* p) {
  if (document == nullptr || hdc == 0 || p == nullptr) return CHT_BAD_ARGUMENT;
  // A face that is hidden or has no reference pair is skipped as a success, so a prism's remaining
  // faces are still drawn.
  if (p->reference == nullptr || !chtFaceVisible(p->reference, p->reference + 3, p->oblique, p->viewQuadrant))
    return CHT_OK;
  return DrawPoints(document, hdc, p, Shape::Closed);
}

// Edges get no visibility test, unlike faces.
extern "C" LONG chtDrawEdge(chtDocument* document, HDC hdc, chtPrimitive* p) {
  return DrawPoints(document, hdc, p, Shape::Open);
}

// Goes through the table and not straight to chtDrawRect, so a host's own drawRect also handles
// pictures. An empty drawRect slot is an error here.
extern "C" LONG chtForwardDraw(chtDocument* document, HDC hdc, chtPrimitive* p) {
  if (document == nullptr || document->operations.drawRect == nullptr) return CHT_BAD_ARGUMENT;
  return document->operations.drawRect(document, hdc, p);
}

namespace {

// Calls `face` for every face of a prism with its corners, normal points and shade.
template <class Face>
LONG ForEachPrismFace(const chtPrimitive* prism, Face face) {
  // The count is the number of corners of one end. points3D must hold twice that many corners, one
  // end after the other, and reference must hold 3 + n anchor points.
  const int n = prism->count;
  const int32_t* corners = prism->points3D;
  const int32_t* anchors = prism->reference;
  std::vector<int32_t> points(static_cast<size_t>(n) * 3);
  // Anchor points: body, y0 end, y1 end, then the side faces; the normal
  // pair of a face runs from the body centre to the face's centre.
  auto run = [&](int normal, int shade, int count) {
    int32_t normals[6];
    for (int k = 0; k < 3; ++k) {
      normals[k] = anchors[3 * normal + k];
      normals[3 + k] = anchors[k];
    }
    // The copy keeps the prism's style and view settings. Its points and normals live in buffers
    // that are reused or gone after the call, so a callback must use or copy them before it
    // returns. Taking data() afresh for each face also keeps the pointer valid after the resize
    // below.
    chtPrimitive record = *prism;
    record.points = nullptr;
    record.points3D = points.data();
    record.reference = normals;
    record.shade = shade;
    record.count = count;
    return face(record);
  };
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) points[3 * static_cast<size_t>(i) + static_cast<size_t>(k)] = corners[3 * (n + i) + k];
  if (LONG r = run(1, 75, n)) return r;
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) points[3 * static_cast<size_t>(i) + static_cast<size_t>(k)] = corners[3 * i + k];
  if (LONG r = run(2, 75, n)) return r;
  // Side faces have four corners and need 12 values, but a triangular prism's ends need only 9.
  points.resize(std::max<size_t>(points.size(), 12));
  for (int i = 0; i < n; ++i) {
    // The corners run around the side, along one end and back along the other, so the outline does
    // not cross itself. The remainder closes the ring: with n = 4, side 3 uses corners 3, 0, 4 and
    // 7.
    const int ring[4] = {i, (i + 1) % n, n + (i + 1) % n, n + i};
    for (int c = 0; c < 4; ++c)
      for (int k = 0; k < 3; ++k) points[static_cast<size_t>(3 * c + k)] = corners[3 * ring[c] + k];
    if (LONG r = run(3 + i, i % 2 == 0 ? 50 : 100, 4)) return r;
  }
  return CHT_OK;
}

}  // namespace

extern "C" LONG chtDrawPrism(chtDocument* document, HDC hdc, chtPrimitive* prism) {
  if (document == nullptr || prism == nullptr || prism->points3D == nullptr || prism->reference == nullptr)
    return CHT_BAD_ARGUMENT;
  // An empty drawFace slot makes the prism a successful no-op. The device context is not tested
  // here; the default chtDrawFace rejects a null one.
  auto drawFace = document->operations.drawFace;
  if (drawFace == nullptr) return CHT_OK;
  return ForEachPrismFace(prism, [&](chtPrimitive& face) { return drawFace(document, hdc, &face); });
}

extern "C" LONG chtEmitPrism(chtDocument* document, chtPrimitive* prism) {
  if (document == nullptr || prism == nullptr || prism->points3D == nullptr || prism->reference == nullptr)
    return CHT_BAD_ARGUMENT;
  chtOperations& ops = document->operations;
  if (ops.beginGroup != nullptr) ops.beginGroup(1, 0);
  LONG result = ops.emitFace == nullptr
                    ? CHT_OK
                    : ForEachPrismFace(prism, [&](chtPrimitive& face) { return ops.emitFace(document, &face); });
  // The group is closed even when a face failed, so begin and end stay paired, and the first
  // failure is still returned. chtInitOperations assigns none of the three hooks used here, so a
  // host must set them for prisms to be emitted.
  if (ops.endGroup != nullptr) ops.endGroup();
  return result;
}

namespace {

LONG ReturnZero() { return 0; }
WORD ReturnZeroWord() { return 0; }
// A style handle is simply the id itself and holds no resource, which is why ReleaseNothing has
// nothing to undo.
LONG StyleIsId(chtDocument*, LONG id) { return id; }
void ReleaseNothing(LONG) {}
LONG Identity(LONG value) { return value; }
LONG EndNothing(HDC) { return 0; }
LONG DrawNoText(chtDocument*, HDC, chtPrimitive*) { return 0; }
// Answers 1, unlike the zero-returning stubs, and leaves the value behind the pointer unchanged.
LONG KeepPictograph(LONG, uint32_t*) { return 1; }
LONG NewDatasheetCallback(chtDocument* document, uint32_t* sheet) { return chtNewDatasheet(document, sheet); }

}  // namespace

// The table is cleared before the defaults go in, so a host must install its own callbacks after
// this call or lose them. Slots not assigned below stay empty, and the functions above that use
// optional hooks test for that.
extern "C" LONG chtInitOperations(chtOperations* table) {
  if (table == nullptr) return CHT_BAD_ARGUMENT;
  *table = {};
  table->slot1 = ReturnZero;
  table->openFile = chtFileOpen;
  table->closeFile = chtFileClose;
  table->seekFile = chtFileSeek;
  table->readFile = chtFileRead;
  table->writeFile = chtFileWrite;
  table->newDatasheet = NewDatasheetCallback;
  table->slot9 = ReturnZeroWord;
  table->acquireStyle = StyleIsId;
  table->releaseStyle = ReleaseNothing;
  table->slot12 = Identity;
  table->setDeviceRect = chtSetDeviceRect;
  table->selectPattern = chtSelectPattern;
  table->endPrimitive = EndNothing;
  table->drawRect = chtDrawRect;
  table->drawRoundRect = chtDrawRoundRect;
  table->drawPolyline = chtDrawPolyline;
  table->drawPolygon = chtDrawPolygon;
  table->drawEllipse = chtDrawEllipse;
  table->drawPrism = chtDrawPrism;
  table->drawFace = chtDrawFace;
  table->drawText = DrawNoText;
  table->drawEdge = chtDrawEdge;
  table->drawPicture = chtForwardDraw;
  table->emitPrism = chtEmitPrism;
  table->checkPictograph = KeepPictograph;
  // This registration is made on the datasheet library and not in the table, so it is a side
  // effect beyond the table passed in.
  chtDatasheetLibrary().SetReplotCallback(chtOnDatasheetChanged);
  return CHT_OK;
}
