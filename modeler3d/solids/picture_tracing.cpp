/*
 * Turns the parts of an image that differ from a key colour into contour points, and later places
 * those points in the scene. TraceImage copies the image into pixels_, fixes the colour range and
 * scans row by row for boundary pixels; a new one goes to TraceContour, which asks
 * NextBoundaryPixel for one chain step at a time until the contour ends. Tolerance and key colour
 * have to be set before TraceImage, which also works out the frame and matrix that AddVertex
 * needs. The Trace variables are program-wide, so two tracers must not walk at the same time.
 */
#include "solids/picture_tracing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/camera_view.h"
#include "images/pixel_format.h"
#include "images/scale_rect.h"

// Non-zero until a contour's first step is found: TraceContour sets it, NextBoundaryPixel clears
// it.
std::int32_t TraceFirstStep = 0;
// Offset of the background neighbour IsBoundary found last, tried first on the next call. A stale
// value costs extra tests but does not change the answer.
std::int32_t TraceLastOffsetX = -1;
std::int32_t TraceLastOffsetY = 0;

namespace {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr std::size_t kPixelBytes = 3;

// Chain directions, y growing downwards.
constexpr int kChainX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
// Index 0 points left and rising indices turn clockwise on screen: 2 is up, 4 right, 6 down.
// NextChainStep's arithmetic relies on this order.
constexpr int kChainY[8] = {0, -1, -1, -1, 0, 1, 1, 1};

class NoBreak : public TraceServices {
 public:
  int UserBreak() override { return 0; }
};

NoBreak builtInServices;
TraceServices* installed = &builtInServices;

}  // namespace

TraceServices& TracingServices() { return *installed; }

// Only the pointer is kept, so the services must live for as long as they are installed.
void InstallTraceServices(TraceServices* services) { installed = services ? services : &builtInServices; }

PictureTracer::~PictureTracer() = default;

int PictureTracer::SetTolerance(int percent) {
  // The division truncates: 10 percent gives 2550 / 100 = 25 levels per channel. It takes effect
  // when TraceImage next computes the range.
  for (std::int32_t& t : tolerance) t = percent * 255 / 100;
  return 0;
}

int PictureTracer::SetKeyColor(std::uint32_t color) {
  key[0] = static_cast<std::uint8_t>(color >> 16);
  key[1] = static_cast<std::uint8_t>(color >> 8);
  key[2] = static_cast<std::uint8_t>(color);
  return 0;
}

void PictureTracer::ComputeRange() {
  for (int c = 0; c < 3; ++c) {
    // Limiting before the narrowing keeps the sum from wrapping: key 240 with tolerance 25 gives
    // 255, not 265 - 256 = 9.
    upper[c] = static_cast<std::uint8_t>(std::min(key[c] + tolerance[c], 255));
    lower[c] = static_cast<std::uint8_t>(std::max(key[c] - tolerance[c], 0));
  }
}

bool PictureTracer::MakeCurrent(ImageBase* image) {
  if (image == nullptr) return false;
  int size[2] = {0, 0};
  image->GetSize(size);
  width = std::max(size[0], 0);
  height = std::max(size[1], 0);
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kPixelBytes, 0);
  // Rows come as 32-bit pixels (palettes resolved); the first three bytes are kept.
  const PixelFormat rgb(pixel_code::kRgb24);
  const auto stride = static_cast<std::size_t>(rgb.BytesPerPixel());
  // The spare pixel keeps the buffer from being empty when the width is 0.
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(width) * stride + stride);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = image->GetRow(buffer.data(), y, &rgb);
    // A row that is not delivered keeps the zeros assigned above.
    if (row == nullptr) continue;
    std::uint8_t* out = pixels_.data() + static_cast<std::size_t>(y) * width * kPixelBytes;
    for (int x = 0; x < width; ++x) std::copy_n(row + static_cast<std::size_t>(x) * stride, kPixelBytes, out + x * kPixelBytes);
  }
  return true;
}

std::uint32_t PictureTracer::PixelAtPoint(ImageBase* image, int x, int y) {
  // This replaces the pixels and size the other methods work on. The result is 0 for a null image
  // and the key colour for a point outside the picture.
  if (!MakeCurrent(image)) return 0;
  const std::uint8_t* p = PixelAt(x, y);
  return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

const std::uint8_t* PictureTracer::PixelAt(int x, int y) const {
  // Beyond its edges the picture counts as key colour, so a shape that runs off the picture still
  // has a boundary there.
  if (x < 0 || y < 0 || x >= width || y >= height) return key;
  return pixels_.data() + (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * kPixelBytes;
}

int PictureTracer::IsOutsideRange(int x, int y) const {
  const std::uint8_t* p = PixelAt(x, y);
  // One channel beyond its limits is enough; the limits themselves belong to the range.
  for (int c = 2; c >= 0; --c)
    if (p[c] < lower[c] || p[c] > upper[c]) return 1;
  return 0;
}

bool PictureTracer::IsLastPoint(int x, int y) const {
  return static_cast<float>(x) == lastX && static_cast<float>(y) == lastY;
}

int PictureTracer::IsBoundary(int x, int y) {
  ++neighbourTests;
  const int nx = x + TraceLastOffsetX, ny = y + TraceLastOffsetY;
  if (!IsOutsideRange(nx, ny) && !IsLastPoint(nx, ny)) return 1;
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      // Diagonal neighbours do not count: a pixel that meets the background only at a corner is
      // not a boundary pixel.
      if (i != 0 && j != 0) continue;
      ++neighbourTests;
      if (!IsOutsideRange(x + i, y + j) && !IsLastPoint(x + i, y + j)) {
        TraceLastOffsetX = i;
        TraceLastOffsetY = j;
        return 1;
      }
    }
  }
  return 0;
}

// The eight tries sweep clockwise. A contour's first step starts at 4, right; later ones start a
// quarter turn left of the last move, so after moving right the order is (4 + 0 + 6) % 8 = 2, up,
// then 3, 4 and on.
void PictureTracer::NextChainStep(int k, int current, int* dx, int* dy, int* d) {
  *d = (TraceFirstStep ? k + 4 : current + k + 6) % 8;
  *dx = kChainX[*d];
  *dy = kChainY[*d];
}

int PictureTracer::NextBoundaryPixel(int* x, int* y) {
  int taken = -1, takenX = 0, takenY = 0;
  for (int k = 0; k < 8; ++k) {
    int dx, dy, d;
    NextChainStep(k, direction, &dx, &dy, &d);
    const int cx = *x + dx, cy = *y + dy;
    if (!IsOutsideRange(cx, cy) || cx < 0 || cy < 0 || cx >= width || cy >= height) continue;
    // Pixels already recorded are barred, which keeps the walk from going back over its own trail.
    if (HasPoint({static_cast<float>(cx), static_cast<float>(cy), 0}, 0)) continue;
    const bool onBorder = cx == 0 || cy == 0 || cx == width - 1 || cy == height - 1;
    if (!IsBoundary(cx, cy) && !onBorder) continue;
    if (taken < 0) {
      taken = d;
      takenX = cx;
      takenY = cy;
      // The first candidate is the step to take. Until the ring is filled the sweep goes on to
      // note a second one, the pixel by which the walk may come back from the other side.
      if (ringX[0] != -1) break;
    } else {
      ringX[0] = cx;
      ringY[0] = cy;
      break;
    }
  }
  if (taken < 0) return 0;
  *x = takenX;
  *y = takenY;
  direction = taken;
  TraceFirstStep = 0;
  return 1;
}

int PictureTracer::InStartRing(int x, int y) const {
  for (int i = 0; i < 8; ++i)
    if (ringX[i] == x && ringY[i] == y) return 1;
  return 0;
}

int PictureTracer::TraceContour(int x0, int y0) {
  TraceFirstStep = 1;
  neighbourTests = 0;
  direction = 0;
  std::fill(std::begin(ringX), std::end(ringX), -1);
  std::fill(std::begin(ringY), std::end(ringY), -1);
  if (BeginContour() != 0) return 0;
  auto add = [this](int x, int y) {
    lastX = static_cast<float>(x);
    lastY = static_cast<float>(y);
    return AddPoint({lastX, lastY, 0}) == 0;
  };
  if (!add(x0, y0)) return 0;
  std::int32_t n = 1;
  // The point the walk stands on; it steps back along the contour when stuck.
  std::int32_t at = 0;
  int x = x0, y = y0;
  for (;;) {
    if (TracingServices().UserBreak()) return 0;
    const bool found = NextBoundaryPixel(&x, &y) != 0;
    if (found) {
      if (!add(x, y)) return 0;
      at = n++;
      if (n >= kMaxContourPoints) return 0;
    }
    // Closing needs at least six points, since the first few steps are near the start anyway. With
    // the start at (10, 10), a sixth point at (11, 11) closes the contour.
    const bool closed = found && std::abs(x - x0) <= 1 && std::abs(y - y0) <= 1 && n > 5;
    if (found && !closed) continue;
    if (closed) break;
    // This limit is looked at only at a dead end; while steps are found, the point count bounds
    // the walk.
    if (neighbourTests >= kMaxNeighbourTests) return 0;
    if (n > 1 && InStartRing(x, y)) break;
    // Step back one point and search again from there. Running out of points ends the contour
    // normally, so a lone pixel gives a contour of one point.
    if (--at < 0) break;
    const MeshPoint back = Contour(0)->GetPoint(at);
    x = static_cast<int>(back.x);
    y = static_cast<int>(back.y);
  }
  EndContour();
  return 1;
}

int PictureTracer::TraceImage(ImageBase* image) {
  if (!MakeCurrent(image)) return kMeshNoContour;
  ComputeRange();
  Clear();
  int failed = 0;
  for (int y = 0; y < height && failed < kMaxFailedContours; ++y) {
    for (int x = 0; x < width && failed < kMaxFailedContours; ++x) {
      if (!IsOutsideRange(x, y) || !IsBoundary(x, y)) continue;
      // Keeps a boundary that has already been walked from starting another contour.
      if (HasPoint({static_cast<float>(x), static_cast<float>(y), 0}, 1.0f)) continue;
      if (TraceContour(x, y) == 0) ++failed;
    }
  }
  // Five failures drop everything. With one to four the finished contours stay, but the result is
  // still kMeshNoContour.
  if (failed >= kMaxFailedContours) Clear();

  Rect picture{0, height, width, 0};
  Rect frame{0, kFrameHeight, kFrameWidth, 0};
  ScaleRect(&picture, 1.0, &frame, 1.0, fit_mode::kInside);
  frameLeft = picture.left;
  frameTop = picture.top;
  frameRight = picture.right;
  frameBottom = picture.bottom;

  Matrix4 transform, view;
  transform.SetIdentity();
  view.SetIdentity();
  // Without a camera the view stays the identity, and so does its inverse.
  if (GetCameraTransform(&transform) == 0) ComputeViewMatrix(&transform, &view);
  if (Mat4Invert(view.m, pictureToWorld.m) == 0) pictureToWorld.SetIdentity();
  if (failed > 0) return kMeshNoContour;
  return SimplifyContours();
}

int PictureTracer::AddVertex(float x, float y, float z, std::int16_t model, std::int32_t* vertexCounter,
                             std::int32_t* edgeCounter) {
  (void)z;
  // Scales picture coordinates into the fitted frame. With a 320 pixel wide picture over a frame
  // from 0 to 640, x = 80 becomes 160. A zero size would divide by zero, so the coordinate then
  // passes unchanged.
  const double sx = width > 0 ? x / width * (frameRight - frameLeft) + frameLeft : x;
  const double sy = height > 0 ? y / height * std::abs(frameBottom - frameTop) + frameBottom : y;
  double wx, wy, wz;
  ScreenToView(sx, kFrameHeight - 1 - sy, 0, &wx, &wy, &wz);
  Vector3 p{static_cast<float>(wx), static_cast<float>(wy), static_cast<float>(wz)};
  Mat4TransformPoint(pictureToWorld.m, &p);
  return MeshBuilder::AddVertex(p.x, p.y, p.z, model, vertexCounter, edgeCounter);
}

int PictureTracer::BuildTraced(std::uint8_t type) {
  int left, top, right, bottom;
  GetViewport(&left, &top, &right, &bottom);
  // The contours were fitted to this frame, so the viewport has to match it while Build runs; the
  // caller's viewport is put back whatever the result.
  SetViewport(0, 0, kFrameWidth, kFrameHeight);
  const int result = Build(type, 1);
  SetViewport(left, top, right, bottom);
  return result;
}

int PictureTracer::FindFirstOutside(int* x, int* y) const {
  // Uses the range from the last TraceImage. When nothing is found, x and y are left untouched.
  if (pixels_.empty()) return 0;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      if (IsOutsideRange(column, row)) {
        *x = column;
        *y = row;
        return 1;
      }
  return 0;
}
