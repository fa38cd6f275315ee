// Movies built in a context for the clock and composition tests: events at
// frames, actors with cels of solid pixels, and placements along paths.
#pragma once

#include "animplayer/kp_context.h"
#include "animplayer/kp_loader.h"

#include <cstring>
#include <vector>

namespace kptest {

inline void Reset(kp::Context& c, int frames) {
  kp::ResetMovie(c, {});
  c.loading = false;
  c.frameCount = static_cast<int16_t>(frames);
}

template <typename T>
kp::PlayerEvent* AddEvent(kp::Context& c, int frame, LONG kind, T body) {
  const int16_t was = c.frame;
  c.frame = static_cast<int16_t>(frame);
  kp::PlayerEvent* e = kp::kpNewEvent(c, kind);
  body.frame = static_cast<uint16_t>(frame);
  e->body = body;
  e->placeholder = false;
  c.frame = was;
  return e;
}

// A packed 24-bit DIB whose pixel (x, y), y from the top, is pixel(x, y).
template <typename F>
std::vector<uint8_t> Dib24(int width, int height, F pixel) {
  const int stride = (width * 3 + 3) & ~3;
  std::vector<uint8_t> dib(40 + static_cast<size_t>(stride) * height);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&dib[at], &v, 4); };
  put32(0, 40);
  put32(4, static_cast<uint32_t>(width));
  put32(8, static_cast<uint32_t>(height));
  dib[12] = 1;
  dib[14] = 24;
  put32(20, static_cast<uint32_t>(stride * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t rgb = pixel(x, y);
      uint8_t* p = &dib[40 + static_cast<size_t>(height - 1 - y) * stride + 3 * x];
      p[0] = static_cast<uint8_t>(rgb >> 16);
      p[1] = static_cast<uint8_t>(rgb >> 8);
      p[2] = static_cast<uint8_t>(rgb);
    }
  }
  return dib;
}

// A picture cel registered at its centre; `transparent` shows the stage.
template <typename F>
kp::Cel PictureCel(int width, int height, uint32_t transparent, F pixel) {
  kp::Cel cel;
  cel.size = {width, height};
  cel.registration = {width / 2, height / 2};
  cel.dib = Dib24(width, height, pixel);
  cel.hasTransparent = true;
  cel.transparent = transparent;
  return cel;
}

inline kp::ActorResource* AddActor(kp::Context& c, const char* name, std::vector<kp::Cel> cels) {
  kp::ActorResource& a = c.actors.entries.emplace_back();
  a.name = name;
  a.cels = std::move(cels);
  return &a;
}

// A placement from `first` with one point per frame: {cel, x, y, depth}.
inline kp::PlayerPlacement* AddPlacement(kp::Context& c, kp::ActorResource* actor, int first,
                                         const std::vector<kp::PlayerPoint>& points) {
  auto& owned = c.scene.placements.emplace_back(std::make_unique<kp::PlayerPlacement>());
  kp::PlayerPlacement* p = owned.get();
  p->actor = actor;
  p->path = points;
  for (size_t i = 0; i < points.size(); ++i) p->path[i].frame = static_cast<int16_t>(first + i);
  kp::SegmentAt(c.scene, first).entering.push_back(p);
  kp::SegmentAt(c.scene, p->path.back().frame).leaving.push_back(p);
  if (p->path.back().frame > c.frameCount) c.frameCount = p->path.back().frame;
  return p;
}

}  // namespace kptest
