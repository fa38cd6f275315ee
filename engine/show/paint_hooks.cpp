// The show's answers to painting (render/show_hooks.h): which show runs on a
// page, what it has on screen, the actor frames and movie players it keeps
// for the items of its slide, and the sound and MCI items it plays when they
// are painted.
#include <platform/clock.h>

#include "render/picture_paint.h"
#include "render/show_hooks.h"
#include "show/chart_builds.h"
#include "show/item_media.h"
#include "show/show.h"
#include "show/show_record.h"
#include "show/slide_sounds.h"

namespace {

constexpr WORD kActorAdvance = 0x0200;
constexpr WORD kActorLastFrame = 0x0088;

shwShowRecord* PageShow(const qxPage* page) {
  if (page->presentation == nullptr) return nullptr;
  auto* show = static_cast<shwShowRecord*>(page->presentation->show);
  if (show == nullptr) return nullptr;
  if (show->param(show_param::kSingleSlide) != 0 && show->firstSlide != page) return nullptr;
  return show;
}

// Items the show keeps no run for are static and shown.
BOOL ItemShown(shwShowRecord* show, const qxItem* item) {
  const auto run = show->items.find(item);
  if (run == show->items.end()) return TRUE;
  return run->second.state != build_state::kHidden && run->second.numerator != 0 ? TRUE : FALSE;
}

// The frame the actor comes to now: by frame rate, or by each frame's own duration.
qxMediaInstance* NextActorFrame(qxItem* item, qxActor* actor, shwItemRun& run) {
  const LONG rate = item->file.values[1];
  const BOOL looping = item->file.lpSwitch != 0;
  const LONG count = gfxActorFrameCount(actor);
  const DWORD now = timeGetTime();
  if (run.frame == nullptr) {
    run.frameStart = now;
    return actor->firstFrame;
  }
  if (rate > 0 && count > 0) {
    return gfxNthActorFrame(actor, gfxActorFrameAt(count, rate, actor->lo, looping, now - run.frameStart));
  }
  qxMediaInstance* frame = run.frame;
  if (frame->delay > 0 && now - run.frameStart < static_cast<DWORD>(frame->delay)) return frame;
  run.frameStart = now;
  if (frame->next != nullptr) return frame->next;
  if (!looping) return frame;
  qxMediaInstance* loop = actor->lo > 0 ? gfxNthActorFrame(actor, actor->lo - 1) : nullptr;
  return loop != nullptr ? loop : actor->firstFrame;
}

// The item's frame moves on when the tick asked it to, and the last frame
// tells the tick the actor has finished.
qxMediaInstance* ActorFrame(shwShowRecord* show, qxItem* item, qxActor* actor) {
  shwItemRun& run = shwRunOf(show, item);
  qxMediaInstance* frame = run.frame;
  const bool advance = (run.runFlags & kActorAdvance) != 0;
  if (frame == nullptr || advance) frame = NextActorFrame(item, actor, run);
  if (frame != run.frame && (advance || run.frame == nullptr)) {
    run.frame = frame;
    if (frame->next == nullptr) run.runFlags |= kActorLastFrame;
  }
  run.runFlags &= static_cast<WORD>(~kActorAdvance);
  return run.frame;
}

}  // namespace

void shwInstallPaintHooks() {
  gfxSetShowHooks({
      PageShow,
      ItemShown,
      [](const shwShowRecord* show) { return show->drawing; },
      shwUpdateSoundItem,
      [](shwShowRecord* show, qxItem* item) { shwRunMciScript(show, item, FALSE); },
      ActorFrame,
      shwItemPlayer,
      [](shwShowRecord* show, SHORT position) {
        shwRefreshSlide(show);
        show->startPosition = position;
      },
      shwRefreshChartSnapshot,
  });
}
