// The actor rebuild: each new frame is a source frame's picture and mask
// warped by the utility library, first to its scale, then to its angle.
#include "objects/actor_transform.h"

#include <platform/gdi.h>
#include <platform/memory.h>

#include <qndul50/dib.h>
#include <qndul50/warp.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "loader/media_loader.h"
#include "model/model.h"

namespace {

constexpr LONG kMaxFrames = 10000;
constexpr LONG kMaxPercent = 10000;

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

// Interpolates from a to b by step n of steps, rounded to the nearest.
LONG Between(LONG a, LONG b, LONG n, LONG steps) {
  if (steps <= 0) return a;
  const int64_t span = static_cast<int64_t>(b - a) * n;
  const int64_t half = span >= 0 ? steps / 2 : -(steps / 2);
  return static_cast<LONG>(a + (span + half) / steps);
}

// Applies one warp to the picture and mask, replacing both.
bool Warp(Warped& w, LONG mode, LONG p0, LONG p1) {
  bxWarpParams params{};
  params.picture = w.picture;
  params.mask = w.mask;
  params.flags = BXWARP_IN_PICTURE | BXWARP_OUT_PICTURE | BXWARP_MASK;
  params.mode = mode;
  params.parameters[0] = p0;
  params.parameters[1] = p1;
  if (!warpImageWithMask(&params)) return false;
  bxFreeDibBlock(w.picture);
  if (params.mask != w.mask && w.mask != 0) DeleteObject(w.mask);
  w.picture = params.picture;
  w.mask = params.mask;
  return true;
}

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

qxMediaInstance* MakeFrame(const qxMediaInstance* source, Warped& w, qxMediaResource* actor) {
  BITMAPINFOHEADER info{};
  if (!bxDibInfo(w.picture, &info)) return nullptr;
  qxMediaInstance* frame = objNewMediaInstance();
  if (frame == nullptr) return nullptr;
  std::copy(std::begin(source->offsets), std::end(source->offsets), std::begin(frame->offsets));
  frame->value = source->value;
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
  return frame;
}

}  // namespace

qxMediaResource* actTransformActor(qxMediaResource* resource, LONG current, LONG count, LONG startX, LONG startY,
                                   LONG endX, LONG endY, LONG startAngle, LONG endAngle, BOOL negate, BOOL openEnd,
                                   BOOL cycle) {
  if (resource == nullptr || TypeOf(resource) != type_code::kActor || count <= 0 || count > kMaxFrames) return nullptr;
  for (LONG percent : {startX, startY, endX, endY}) {
    if (percent <= 0 || percent > kMaxPercent) return nullptr;
  }
  auto* actor = reinterpret_cast<qxActor*>(resource);
  std::vector<qxMediaInstance*> frames;
  for (qxMediaInstance* f = actor->firstFrame; f != nullptr; f = f->next) frames.push_back(f);
  if (current > 0 && current < static_cast<LONG>(frames.size())) frames.resize(static_cast<size_t>(current));
  if (frames.empty()) return nullptr;
  const LONG sources = static_cast<LONG>(frames.size());
  ActorPtr made(reinterpret_cast<qxActor*>(objNewResource(type_code::kActor)));
  if (made == nullptr) return nullptr;
  made->head.presentation = nullptr;
  std::memcpy(made->name, actor->name, sizeof made->name);
  std::copy(std::begin(actor->values), std::end(actor->values), std::begin(made->values));
  made->loop = actor->loop;
  made->speed = actor->speed;
  const LONG steps = openEnd ? count : count - 1;
  RECT bounds{0, 0, 0, 0};
  for (LONG i = 0; i < count; ++i) {
    qxMediaInstance* source = frames[static_cast<size_t>(cycle ? i % sources : static_cast<LONG>(
                                                                                     static_cast<int64_t>(i) * sources / count))];
    Warped w;
    if (!Start(source, actor->head.presentation, w)) return nullptr;
    const LONG x = Between(startX, endX, i, steps);
    const LONG y = Between(startY, endY, i, steps);
    if ((x != 100 || y != 100) && !Warp(w, BXWARP_PERCENT, x, y)) return nullptr;
    const LONG angle = Between(startAngle, endAngle, i, steps) % 360;
    if (angle != 0 && !Warp(w, BXWARP_ROTATE, negate ? -angle : angle, 0)) return nullptr;
    const qxMediaInstance* frame = MakeFrame(source, w, &made->head);
    if (frame == nullptr) return nullptr;
    bounds.right = std::max(bounds.right, frame->rect.right);
    bounds.bottom = std::max(bounds.bottom, frame->rect.bottom);
  }
  made->rect = bounds;
  return &made.release()->head;
}
