// Transformed actors: each new frame is a source frame's picture and mask
// warped by the utility library (scaled, turned about its registration
// point, cropped to what shows), step by step from start to end values.
#include "objects/actor_transform.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/memory.h>

#include <qndul50/dib.h>
#include <qndul50/warp.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "loader/media_loader.h"
#include "objects/actor_record.h"
#include "model/model.h"

namespace {

constexpr LONG kMaxFrames = 10000;
constexpr LONG kMaxPercent = 10000;
constexpr LONG kMaxAngle = 36000;  // a hundred turns either way

struct ResourceDeleter {
  void operator()(qxActor* actor) const {
    if (actor == nullptr) return;
    actor->head.presentation = nullptr;
    objFreeResource(&actor->head);
  }
};
using ActorPtr = std::unique_ptr<qxActor, ResourceDeleter>;

// A warped picture and its mask (white transparent), owned until handed over.
struct Warped {
  bxPackedDib picture = nullptr;
  HBITMAP mask = 0;
  Warped() = default;
  Warped(const Warped&) = delete;
  Warped& operator=(const Warped&) = delete;
  ~Warped() {
    bxFreeDibBlock(picture);
    if (mask != 0) DeleteObject(mask);
  }
};

// The source frame's picture copied, with its mask or an all-opaque one.
bool Start(qxMediaInstance* frame, qxPresentation* presentation, Warped& w) {
  if (frame->dib == 0 && flbLoadMedia(&frame->state, presentation, frame) != 0) return false;
  void* dib = frame->dib != 0 ? GlobalLock(frame->dib) : nullptr;
  if (dib == nullptr) return false;
  BITMAPINFOHEADER info{};
  const bool ok = bxDibInfo(dib, &info) && info.biWidth > 0 && info.biHeight != 0;
  const size_t size = ok ? GlobalSize(frame->dib) : 0;
  if (size > 0 && (w.picture = GlobalLock(GlobalAlloc(GMEM_MOVEABLE, size))) != nullptr)
    std::memcpy(w.picture, dib, size);
  GlobalUnlock(frame->dib);
  if (w.picture == nullptr) return false;
  const LONG height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
  if (frame->mask != 0) {
    BITMAP b{};
    GetObjectA(frame->mask, sizeof b, &b);
    w.mask = CreateBitmap(b.bmWidth, b.bmHeight, 1, 1, nullptr);
    const HDC from = CreateCompatibleDC(0);
    const HDC to = CreateCompatibleDC(0);
    const HGDIOBJ oldFrom = SelectObject(from, frame->mask);
    const HGDIOBJ oldTo = SelectObject(to, w.mask);
    BitBlt(to, 0, 0, b.bmWidth, b.bmHeight, from, 0, 0, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
  } else {
    // A clear monochrome bitmap is black: every pixel opaque.
    w.mask = CreateBitmap(info.biWidth, height, 1, 1, nullptr);
  }
  return w.mask != 0;
}

// The frame's registration point, relative to its top-left corner.
POINT TopLeftRegistration(const qxMediaInstance* f) {
  return {f->offsets[1] + (f->rect.right - f->rect.left) / 2, f->offsets[3] + (f->rect.bottom - f->rect.top) / 2};
}

// The box of the mask's opaque (black) pixels; 1 x 1 at the origin when none.
RECT OpaqueBox(HBITMAP mask) {
  BITMAP b{};
  GetObjectA(mask, sizeof b, &b);
  const LONG stride = (b.bmWidth + 15) / 16 * 2;
  std::vector<BYTE> bits(static_cast<size_t>(stride) * static_cast<size_t>(std::max<LONG>(b.bmHeight, 0)));
  RECT box{b.bmWidth, b.bmHeight, 0, 0};
  if (bits.empty() || GetBitmapBits(mask, static_cast<LONG>(bits.size()), bits.data()) != static_cast<LONG>(bits.size()))
    return RECT{0, 0, 1, 1};
  for (LONG y = 0; y < b.bmHeight; ++y)
    for (LONG x = 0; x < b.bmWidth; ++x)
      if ((bits[static_cast<size_t>(y * stride + x / 8)] >> (7 - x % 8) & 1) == 0) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
  return box.right > box.left ? box : RECT{0, 0, 1, 1};
}

// Applies one warp to the picture and mask, replacing both and moving the
// registration point with the picture.
bool Warp(Warped& w, POINT& registration, LONG mode, std::initializer_list<LONG> values) {
  bxWarpParams params{};
  params.picture = w.picture;
  params.mask = w.mask;
  params.flags = BXWARP_IN_PICTURE | BXWARP_OUT_PICTURE | BXWARP_MASK;
  params.mode = mode;
  params.referenceX = registration.x;
  params.referenceY = registration.y;
  size_t i = 0;
  for (LONG v : values) params.parameters[i++] = v;
  if (!warpImageWithMask(&params)) return false;
  bxFreeDibBlock(w.picture);
  if (params.mask != w.mask && w.mask != 0) DeleteObject(w.mask);
  w.picture = params.picture;
  w.mask = params.mask;
  registration = {params.referenceX, params.referenceY};
  return true;
}

// A copy of the source frame in the actor, showing the warped picture; its
// registration point stays in top-left form until the actor is complete.
bool MakeFrame(const qxMediaInstance* source, Warped& w, POINT registration, qxMediaResource* actor) {
  BITMAPINFOHEADER info{};
  if (!bxDibInfo(w.picture, &info)) return false;
  qxMediaInstance* frame = objNewMediaInstance();
  if (frame == nullptr) return false;
  std::copy(std::begin(source->offsets), std::end(source->offsets), std::begin(frame->offsets));
  frame->offsets[1] = static_cast<SHORT>(registration.x);
  frame->offsets[3] = static_cast<SHORT>(registration.y);
  frame->kind = source->kind;
  frame->transparent = source->transparent;
  frame->secondValue = source->secondValue;
  frame->delay = source->delay;
  frame->rect = {0, 0, info.biWidth, info.biHeight < 0 ? -info.biHeight : info.biHeight};
  frame->dib = GlobalHandle(w.picture);
  GlobalUnlock(frame->dib);
  frame->mask = w.mask;
  w.picture = nullptr;
  w.mask = 0;
  objAddMediaInstance(actor, frame);
  return true;
}

// Percentages of one scale step: both 0 leaves the picture as it is.
bool ScaleUsable(LONG x, LONG y) {
  if (x == 0 && y == 0) return true;
  return x > 0 && y > 0 && x <= kMaxPercent && y <= kMaxPercent;
}

}  // namespace

qxMediaResource* actTransform(qxMediaResource* resource, LONG frameCount, LONG stepCount, LONG x0, LONG y0, LONG x1,
                              LONG y1, LONG angle0, LONG angle1, BOOL flip, BOOL openPath, BOOL oneFramePerStep) {
  if (resource == nullptr || TypeOf(resource) != type_code::kActor || frameCount < 0 || stepCount < 0) return nullptr;
  auto* actor = reinterpret_cast<qxActor*>(resource);
  std::vector<qxMediaInstance*> elements;
  for (qxMediaInstance* f = actor->firstFrame; f != nullptr; f = f->next) elements.push_back(f);
  if (elements.empty()) return nullptr;
  const LONG count = static_cast<LONG>(elements.size());
  const LONG steps = stepCount != 0 ? stepCount : count;
  const LONG frames = std::min(frameCount != 0 ? frameCount : count, steps);
  if (steps > kMaxFrames || !ScaleUsable(x0, y0) || !ScaleUsable(x1, y1) || std::abs(angle0) > kMaxAngle ||
      std::abs(angle1) > kMaxAngle)
    return nullptr;
  ActorPtr made(reinterpret_cast<qxActor*>(objNewResource(type_code::kActor)));
  if (made == nullptr) return nullptr;
  made->head.presentation = nullptr;
  std::memcpy(made->name, actor->name, sizeof made->name);
  std::copy(std::begin(actor->values), std::end(actor->values), std::begin(made->values));
  made->lo = actor->lo;
  made->loop = actor->loop;
  made->speed = actor->speed;
  const LONG intervals = steps == 1 ? 1 : openPath ? steps - 1 : steps;
  const LONG sign = flip ? -1 : 1;
  const LONG dx = (x1 - x0) / intervals, dy = (y1 - y0) / intervals;
  LONG x = x0, y = y0, index = 0;
  for (LONG i = 0; i < steps; ++i) {
    const qxMediaInstance* source = elements[static_cast<size_t>(index % count)];
    LONG angle = angle0 * sign + MulDiv((angle1 - angle0) * sign, i, intervals);
    if (i > 0) x += dx, y += dy;
    if (steps == 1 || (openPath && i == steps - 1)) {
      x = x1, y = y1;
      angle = angle1 * sign;
    }
    Warped w;
    if (!Start(const_cast<qxMediaInstance*>(source), actor->head.presentation, w)) return nullptr;
    POINT registration = TopLeftRegistration(source);
    if (!ScaleUsable(x, y)) return nullptr;
    if (!(x == 0 && y == 0) && !(x == 100 && y == 100) && !Warp(w, registration, BXWARP_PERCENT, {x, y}))
      return nullptr;
    if (angle % 360 != 0 && !Warp(w, registration, BXWARP_ROTATE, {angle, registration.x, registration.y, 1}))
      return nullptr;
    // The turned picture keeps only the box of its visible pixels.
    const RECT box = OpaqueBox(w.mask);
    if (!Warp(w, registration, BXWARP_CROP, {box.left, box.top, box.right, box.bottom})) return nullptr;
    registration.x -= box.left;
    registration.y -= box.top;
    if (!MakeFrame(source, w, registration, &made->head)) return nullptr;
    index = oneFramePerStep ? index + 1 : MulDiv(i + 1, frames, steps);
    if (index >= frames) index = 0;
  }
  actUpdateBounds(&made->head, TRUE);
  return &made.release()->head;
}
