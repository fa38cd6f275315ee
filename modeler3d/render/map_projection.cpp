/*
 * Places a map on the screen and converts between display positions, map coordinates and the
 * fixed-point windows kept in link records. ComputeMapArea chooses the pixel area, StoreMapWindow
 * writes it into the record independent of resolution, and SetMapFrameFromRecord turns the record
 * back into pixels for a given size. ScreenToMap and MapToScreen read the shared CurrentMapFrame,
 * so its frame must be set before they are called. The link helpers find and summarise maps, and
 * the quad part derives bounds from shared corners.
 */
#include "render/map_projection.h"

#include <algorithm>

#include <cmath>

#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "images/image_buffer.h"
#include "images/scale_rect.h"
#include "render/pass_state.h"

MapFrame CurrentMapFrame;

namespace {

// Slightly less than 1/65536, one step of a 16.16 word, so only values too small for the
// fixed-point form become zero.
constexpr double kSnap = 0.00001525;
constexpr std::uint32_t kMapGroup = 0x8000;
constexpr std::uint32_t kMapObjectLevel = 0x40000;

// A 16.16 window word with bit 30 as its sign.
double WindowValue(std::int32_t word) {
  std::int32_t v = word & 0x7FFFFFFF;
  // Subtracts 2^31 in two steps, as that number does not fit a signed 32-bit integer. Word
  // 0x7FFF0000 becomes -65536 and so -1.0.
  if (v & 0x40000000) v -= 0x7FFFFFFF, v -= 1;
  return v / 65536.0;
}

std::int32_t WindowWord(float value) { return static_cast<std::int32_t>(value * 65536.0f) & 0x7FFFFFFF; }

}  // namespace

double SnapMapCoordinate(double c) { return c > -kSnap && c < kSnap ? 0.0 : c; }

void ComputeMapArea(Rect* area, Rect* window, ImageSource* picture) {
  int size[2] = {0, 0};
  double scale = 1.0;
  int fit = 0;
  if (picture) {
    picture->GetSize(size);
    scale = picture->GetAspect();
    if (auto* buffer = dynamic_cast<ImageBuffer*>(picture)) fit = buffer->GetAuxValue();
  }
  int left, top, right, bottom;
  GetViewport(&left, &top, &right, &bottom);
  Rect a{0, 0, size[0], size[1]};
  Rect b{0, 0, right + 1, bottom + 1};
  // ScaleRect adjusts both rectangles: afterwards a is the part of the picture used and b the part
  // of the screen it covers.
  ScaleRect(&a, scale, &b, 1.0, fit == 1 ? fit_mode::kFill : fit_mode::kInside);
  const double pw = std::abs(a.right - a.left), ph = std::abs(a.bottom - a.top);
  const double vw = std::abs(b.right - b.left), vh = std::abs(b.bottom - b.top);
  // Converts the picture columns left out by the fit into screen pixels, half for each side. If
  // 800 of 1000 columns cover 640 pixels, gx is 640 / 800 * 200 * 0.5 = 80, and the area reaches
  // 80 pixels further out both ways. An empty rectangle adds nothing.
  const double gx = pw == 0 ? 0 : vw / pw * (size[0] - pw) * 0.5;
  const double gy = ph == 0 ? 0 : vh / ph * (size[1] - ph) * 0.5;
  *area = {b.left - static_cast<int>(std::floor(gx)), b.top - static_cast<int>(std::floor(gy)),
           b.right + static_cast<int>(std::ceil(gx)) - 1, b.bottom + static_cast<int>(std::ceil(gy)) - 1};
  *window = fit == 0 ? *area : Rect{0, 0, right - left, bottom - top};
  // Kept for SetMapFrameFromArea, which takes its size and origin from here.
  CurrentMapFrame.area = *area;
}

// The window holds the viewport's edges in units of the area, while the crop holds the cropped
// area's edges in 1/65535 of it. With an area from 160 to 480, the screen's left edge lies at -160
// / 320 = -0.5, stored as 0x7FFF8000. Zero crop offsets give 0 and 65535, the full picture.
void StoreMapWindow(LinkRecord& record, const Rect& area, const Rect& cropOffsets) {
  int left, top, right, bottom;
  GetViewport(&left, &top, &right, &bottom);
  const float w = static_cast<float>(area.right - area.left), h = static_cast<float>(area.bottom - area.top);
  std::int32_t* window = record.quad814;
  std::int32_t* crop = record.quad813;
  const auto fraction = [](float part, float whole) { return static_cast<std::int32_t>(part / whole * 65535 + 0.5f); };
  if (w != 0) {
    window[0] = WindowWord(static_cast<float>(-area.left) / w);
    window[2] = WindowWord(static_cast<float>(right - area.left) / w);
    crop[0] = fraction(static_cast<float>(cropOffsets.left), w);
    crop[2] = fraction(static_cast<float>(area.right + cropOffsets.right - area.left), w);
  } else {
    // An area without width stores equal edges, which SetMapFrameFromRecord recognises as a zero
    // range and centres.
    window[0] = window[2] = crop[0] = crop[2] = 0;
  }
  if (h != 0) {
    window[1] = WindowWord(static_cast<float>(-area.top) / h);
    window[3] = WindowWord(static_cast<float>(bottom - area.top) / h);
    crop[1] = fraction(static_cast<float>(cropOffsets.top), h);
    crop[3] = fraction(static_cast<float>(area.bottom + cropOffsets.bottom - area.top), h);
  } else {
    window[1] = window[3] = crop[1] = crop[3] = 0;
  }
}

void QuadCornersToRecord(const Rect& area, const float corners[8], float out[8]) {
  // Counts pixels with both ends included and keeps the sign of a reversed area: 10 to 19 gives
  // 10, 19 to 10 gives -10. The result is never zero, so the divisions below need no test.
  const double cw = area.right >= area.left ? area.right - area.left + 1 : area.right - area.left - 1;
  const double ch = area.bottom >= area.top ? area.bottom - area.top + 1 : area.bottom - area.top - 1;
  for (int k = 0; k < 4; ++k) {
    out[2 * k] = static_cast<float>((corners[2 * k] - area.left) / cw);
    out[2 * k + 1] = static_cast<float>((corners[2 * k + 1] - area.top) / ch);
  }
}

// Inverts StoreMapWindow by solving for the pixels where map coordinates 0 and 1 fall. A window
// from -0.5 to 1.5 on a width of 641 gives left 640 * 0.5 / 2 = 160 and right 640 * 1.5 / 2 = 480;
// a width of 321 gives 80 and 240.
void SetMapFrameFromRecord(const LinkRecord& record, int width, int height, bool crop) {
  const double ua = WindowValue(record.quad814[0]), va = WindowValue(record.quad814[1]);
  const double ub = WindowValue(record.quad814[2]), vb = WindowValue(record.quad814[3]);
  const double du = ub - ua, dv = vb - va;
  const double t = width - 1, s = height - 1;
  Rect& f = CurrentMapFrame.frame;
  if (du != 0) {
    f.left = static_cast<int>(-t * ua / du + 0.5);
    f.right = static_cast<int>(t * (1 - ua) / du + 0.5);
  } else {
    f.left = f.right = width / 2;
  }
  if (dv != 0) {
    f.top = static_cast<int>(-s * va / dv + 0.5);
    f.bottom = static_cast<int>(s * (1 - va) / dv + 0.5);
  } else {
    f.top = f.bottom = height / 2;
  }
  // Without crop the offsets already in CurrentMapFrame stay as they are.
  if (!crop) return;
  const auto along = [](double c, double a, double d, double extent, int fallback) {
    return d != 0 ? static_cast<int>(extent * (c / 65535 - a) / d + 0.5) : fallback;
  };
  const int cl = along(record.quad813[0], ua, du, t, f.left), cr = along(record.quad813[2], ua, du, t, f.left);
  const int ct = along(record.quad813[1], va, dv, s, f.top), cb = along(record.quad813[3], va, dv, s, f.top);
  // Stored as distances from the frame's edges, so an uncropped record gives four zeros.
  CurrentMapFrame.crop = {cl - f.left, ct - f.top, cr - f.right, cb - f.bottom};
}

void SetMapFrameForDisplay(const LinkRecord& record) {
  SetMapFrameFromRecord(record, DisplayProducerWidth(), DisplayProducerHeight(), true);
}

// Relies on an earlier ComputeMapArea for the area. The size is the plain difference of the edges,
// without the extra pixel that ScreenToMap adds for its frame.
void SetMapFrameFromArea() {
  const Rect& a = CurrentMapFrame.area;
  CurrentMapFrame.size[0] = a.right - a.left;
  CurrentMapFrame.size[1] = a.bottom - a.top;
  CurrentMapFrame.origin[0] = static_cast<float>(a.left);
  CurrentMapFrame.origin[1] = static_cast<float>(a.top);
}

// Takes a fraction of the display, not a pixel. On a display 641 wide with a frame from 160 to
// 479, 0.5 is pixel 320 and maps to (320 - 160) / 320 = 0.5; MapToScreen reverses this apart from
// the snapping.
void ScreenToMap(double* x, double* y) {
  const Rect& f = CurrentMapFrame.frame;
  const double wd = DisplayProducerWidth() - 1, hd = DisplayProducerHeight() - 1;
  *x = SnapMapCoordinate((wd * *x - f.left) / (f.right - f.left + 1));
  *y = SnapMapCoordinate((hd * *y - f.top) / (f.bottom - f.top + 1));
}

void MapToScreen(double* u, double* v) {
  const Rect& f = CurrentMapFrame.frame;
  const double wd = DisplayProducerWidth() - 1, hd = DisplayProducerHeight() - 1;
  *u = SnapMapCoordinate(((f.right - f.left + 1) * *u + f.left) / wd);
  *v = SnapMapCoordinate(((f.bottom - f.top + 1) * *v + f.top) / hd);
}

// The answer counts from first, not from the start of the link table. With duplicates the earliest
// wins, and an empty range gives 0xFFFF.
std::uint16_t FindLinkPosition(std::uint16_t key, std::int32_t first, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i)
    if (GetLinkIndex(first + i) == key) return static_cast<std::uint16_t>(i);
  return 0xFFFF;
}

// Unlike AddLayerFeatureBits, which fills the same layout, this does not ask whether the record
// has a picture.
std::uint16_t MapSummaryBits(const LinkRecord& record) {
  const std::uint32_t f = record.flags;
  std::uint16_t bits = 0;
  if (f & 0x3) bits |= 0x01;
  if (f & 0x30) bits |= 0x02;
  if (f & 0xC0) bits |= 0x20;
  const std::uint32_t kind = (f >> 8) & 3;
  if (kind == 1) bits |= 0x08;
  if (kind == 2) bits |= 0x40;
  if (kind == 3) bits |= 0x04;
  if (f & 0x600000) bits |= 0x80;
  if (f & 0x1800000) bits |= 0x100;
  if (((f >> 10) & 15) == 7) bits |= 0x200;
  if (f & 0x4000000) bits |= 0x10;
  return bits;
}

int CountModelMaps(std::int16_t model, bool group) {
  ModelRecord record{};
  if (GetModelRecordCopy(model, &record) != 0) return 1;
  // Counting starts at one, so a model with two matching maps answers 3, and one with none answers
  // 1, as does an unreadable model.
  int count = 1;
  for (int i = 0; i < record.leadingLinkCount; ++i) {
    std::uint16_t number = 0;
    LinkRecord map{};
    if (GetModelLinkIndex(model, i, &number) != 0 || GetLinkRecordCopy(&map, number) != 0) continue;
    // Only object-level maps whose group bit agrees with the argument go on to the test of the low
    // flag pair.
    if (((map.flags & kMapGroup) != 0) != group || !(map.flags & kMapObjectLevel)) continue;
    if (map.flags & 0x3) ++count;
  }
  return count;
}

// The corners are the input and the other fields are derived, so ComputeQuadBounds has to run
// again after a corner changes.
MapQuad CurrentMapQuad{};

void ComputeQuadBounds() {
  MapQuad& q = CurrentMapQuad;
  float minX = q.corners[0], maxX = q.corners[0], minY = q.corners[1], maxY = q.corners[1];
  for (int k = 1; k < 4; ++k) {
    minX = std::min(minX, q.corners[2 * k]);
    maxX = std::max(maxX, q.corners[2 * k]);
    minY = std::min(minY, q.corners[2 * k + 1]);
    maxY = std::max(maxY, q.corners[2 * k + 1]);
  }
  int left = 0, top = 0, right = 0, bottom = 0;
  GetViewport(&left, &top, &right, &bottom);
  q.minX = minX;
  q.minY = minY;
  q.width = maxX - minX;
  q.height = maxY - minY;
  q.right = right;
  q.bottom = bottom;
  // Extremes are fractions of the viewport's right and bottom values: a smallest x of 160 with
  // right at 640 gives 0.25. A zero size answers 0 instead of dividing.
  const auto over = [](double value, double size) { return size != 0 ? value / size : 0.0; };
  q.extremes[0] = over(minX, q.right);
  q.extremes[1] = over(minY, q.bottom);
  q.extremes[2] = over(maxX, q.right);
  q.extremes[3] = over(maxY, q.bottom);
}
