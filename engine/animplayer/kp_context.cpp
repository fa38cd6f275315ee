// The player's object model: frame segments, events with their restore
// links, and the built-in palettes.
#include "animplayer/kp_context.h"

#include "animplayer/kp_compose.h"
#include "animplayer/kp_media.h"
#include "animplayer/kp_sequence.h"

#include <platform/gdi/drawing_objects.h>
#include <qndul50/halftone.h>

#include <algorithm>

namespace kp {

// Frees the palette already held before taking the other's. release() zeroes the source, so just
// one owner deletes each handle; the self check keeps a palette from being deleted and then kept.
OwnedPalette& OwnedPalette::operator=(OwnedPalette&& other) noexcept {
  if (this != &other) {
    if (palette_) DeleteObject(palette_);
    palette_ = other.release();
  }
  return *this;
}

OwnedPalette::~OwnedPalette() {
  if (palette_) DeleteObject(palette_);
}

// Defaulted here, not in the header, because the header only forward-declares the types behind the
// unique_ptr members, and destroying those needs complete types.
Context::Context() = default;
Context::~Context() = default;
Context::Context(Context&&) noexcept = default;
Context& Context::operator=(Context&&) noexcept = default;

// Map nodes don't move, so the returned reference survives later insertions.
Segment& SegmentAt(SceneRecord& scene, int frame) {
  Segment& s = scene.segments[frame];
  s.frame = static_cast<int16_t>(frame);
  return s;
}

PlayerEvent* EventInForce(Context& context, LONG kind, int frame) {
  auto& segments = context.scene.segments;
  // With segments at 1, 5 and 9 and frame 7, upper_bound gives 9, so the walk tries 5, then 1. A
  // frame before the first segment gives null. Within a segment the event added last wins.
  for (auto it = segments.upper_bound(frame); it != segments.begin();) {
    --it;
    for (auto e = it->second.events.rbegin(); e != it->second.events.rend(); ++e)
      if ((*e)->kind == kind) return *e;
  }
  return nullptr;
}

PlayerEvent* kpNewEvent(Context& context, LONG kind) {
  const int frame = context.frame;
  Segment& segment = SegmentAt(context.scene, frame);
  if (kind != kMarkerKind) {
    for (PlayerEvent* e : segment.events) {
      if (e->kind == kind) {
        e->placeholder = false;
        return e;
      }
    }
  }
  PlayerEvent* before = kind == kMarkerKind ? nullptr : EventInForce(context, kind, frame - 1);
  auto& owned = context.scene.events.emplace_back(std::make_unique<PlayerEvent>());
  PlayerEvent* event = owned.get();
  event->kind = kind;
  event->frame = static_cast<int16_t>(frame);
  segment.events.push_back(event);
  if (kind != kMarkerKind) {
    // Stepping back over this frame restores what was in force before it;
    // stepping back over the next change of this kind now restores this one.
    segment.restore[kind] = before;
    auto& segments = context.scene.segments;
    // Only the nearest later change is relinked; those beyond it restore to events after this one.
    // With changes at 1 and 9, a new one at 5 restores 1, and 9 now restores 5.
    for (auto it = segments.upper_bound(frame); it != segments.end(); ++it) {
      bool hasKind = false;
      for (PlayerEvent* e : it->second.events) hasKind = hasKind || e->kind == kind;
      if (hasKind) {
        it->second.restore[kind] = event;
        break;
      }
    }
  }
  return event;
}

void RemoveEvent(Context& c, PlayerEvent* event) {
  auto& segments = c.scene.segments;
  auto at = segments.find(event->frame);
  if (at == segments.end()) return;
  Segment& own = at->second;
  std::erase(own.events, event);
  const LONG kind = event->kind;
  if (kind != kMarkerKind) {
    // Copied before the slot is cleared below, since the next change of this kind inherits it.
    PlayerEvent* before = own.restore[kind];
    bool again = false;
    for (PlayerEvent* e : own.events) again = again || e->kind == kind;
    if (!again) own.restore[kind] = nullptr;
    for (auto it = std::next(at); it != segments.end(); ++it) {
      if (it->second.restore[kind] == event) {
        it->second.restore[kind] = before;
        break;
      }
    }
  }
  // The event has already left its segment, so EventInForce finds an earlier one or null.
  for (PlayerEvent*& current : c.current)
    if (current == event) current = EventInForce(c, kind, c.frame);
  std::erase(c.returnStack, event);
  // Destroys the event, so this comes after the steps that read it or look for its pointer.
  c.scene.events.remove_if([&](const std::unique_ptr<PlayerEvent>& e) { return e.get() == event; });
}

void AddBuiltInPalettes(Context& context) {
  for (const char* name : {"System", "Rainbow", "Pastels", "Metallic", "Fades"}) {
    PaletteResource& p = context.palettes.entries.emplace_back();
    p.name = name;
    p.builtIn = true;
    p.palette = OwnedPalette(bxCreateHalftonePalette());
  }
  // The list keeps element addresses stable, so this pointer survives later additions.
  context.palettes.current = &context.palettes.entries.front();
}

}  // namespace kp
