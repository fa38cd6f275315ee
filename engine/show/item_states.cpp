// Item states during the show: the build state and step of each item from
// the slide position, static items, and the passes that draw the due items
// at their entry or exit motion into the back buffer.
#include <platform/clock.h>
#include <platform/core.h>

#include "render/item_tree.h"
#include "show/item_media.h"
#include "show/item_transitions.h"
#include "show/rotate_step.h"
#include "show/show.h"
#include "show/show_services.h"
#include "show/slide_sounds.h"

namespace {

BYTE KindOf(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }

bool IsShown(BYTE state) { return state == build_state::kShown || state == build_state::kStatic; }

// Whether an item's look changes while it is shown, so that it cannot be
// drawn once into the background.
bool NeedsRedraw(const shwShowRecord* show, const qxItem* item) {
  switch (KindOf(item)) {
    case item_kind::kMovie: return show->param(show_param::kPlayMovies) != 0;
    case item_kind::kActor: return show->extraBuffers();
    case item_kind::kOle: return show->extraBuffers() && !show->windowed();
    case item_kind::kSound:
      return item->sound != nullptr && show->narration == 0 && show->param(show_param::kNoSound) == 0;
    case item_kind::kMCI: return item->mciScript != nullptr;
    default: return false;
  }
}

bool CanBeStatic(const shwShowRecord* show, const qxItem* item) {
  // The contents of a building chart change with the build.
  qxItem* asked = const_cast<qxItem*>(item);
  return !show->windowed() && !NeedsRedraw(show, item) && item->interaction == nullptr &&
         engine::showServices().shwEffectCommand(&asked, const_cast<shwShowRecord*>(show), 0, 1) == 0;
}

bool Overlaps(const RECT& a, const RECT& b) {
  RECT both;
  return IntersectRect(&both, &a, &b) != FALSE;
}

// Master items that the slide replaces with items made from them are not drawn.
bool Replaced(const qxPage* slide, const qxItem* masterItem) {
  for (const qxItem* item = slide->firstItem; item != nullptr; item = objNextItemInTree(item)) {
    if (item->masterItem == masterItem) return true;
  }
  return false;
}

template <typename Visit>
void ForEachDrawn(shwShowRecord* show, Visit visit) {
  qxPage* slide = show->currentSlide;
  if (slide == nullptr) return;
  if (qxPage* master = slide->master; master != nullptr) {
    for (qxItem* item = master->firstItem; item != nullptr; item = objNextItemInTree(item)) {
      if (!Replaced(slide, item)) visit(item);
    }
  }
  for (qxItem* item = slide->firstItem; item != nullptr; item = objNextItemInTree(item)) visit(item);
}

void Classify(shwShowRecord* show, qxPage* page, std::vector<const qxItem*>& before) {
  if (page == nullptr) return;
  for (qxItem* item = page->firstItem; item != nullptr; item = objNextItemInTree(item)) {
    shwItemRun& run = shwRunOf(show, item);
    const bool fromStart = item->entry.end == 0 && item->exit.start == kEndOfSlide;
    bool still = fromStart && CanBeStatic(show, item);
    if (still) {
      for (const qxItem* earlier : before) {
        if (shwRunOf(show, earlier).state != build_state::kStatic &&
            Overlaps(earlier->frame.unscaled, item->frame.unscaled)) {
          still = false;
          break;
        }
      }
    }
    run.state = still ? build_state::kStatic : build_state::kHidden;
    run.numerator = run.denominator = 1;
    before.push_back(item);
  }
}

void DrawItem(shwShowRecord* show, HDC dc, qxItem* item) {
  const BYTE kind = KindOf(item);
  if (kind == item_kind::kGroup2 || kind == 18) return;
  const shwItemRun& run = shwRunOf(show, item);
  // Shown items are done with their transitions; leaving ones with the entry's.
  if (IsShown(run.state)) {
    shwEndItemTransitions(show, item, FALSE);
  } else if (run.state == build_state::kLeaving) {
    shwEndItemTransitions(show, item, TRUE);
    shwStopItemMedia(show, item, kStopKeepSounds);
  }
  if (run.state == build_state::kHidden || run.numerator == 0) return;
  if (shwDrawRotateStep(show, dc, item, nullptr) != FALSE) return;
  const RECT rect = shwItemDrawRect(show, item);
  if (shwDrawItemTransition(show, dc, item, rect) != FALSE) return;
  engine::showServices().gfxPaintItem(dc, item, rect);
}

// Where the item is drawn at its step: a rotating item covers its turned
// outline, every other its motion rectangle.
RECT DrawnRect(shwShowRecord* show, qxItem* item) {
  RECT covered{};
  if (shwDrawRotateStep(show, 0, item, &covered) != FALSE) return covered;
  return shwItemDrawRect(show, item);
}

}  // namespace

shwItemRun& shwRunOf(shwShowRecord* show, const qxItem* item) { return show->items[item]; }

BOOL shwItemStateAt(shwShowRecord* show, const qxItem* item) {
  shwItemRun& run = shwRunOf(show, item);
  LONG d = show->position;
  const LONG es = item->entry.start;
  const LONG ee = item->entry.end;
  const LONG xs = item->exit.start;
  const LONG xe = item->exit.end;
  if (es <= d && d <= xe) {
    if (item->interaction != nullptr) show->hasHotSpots = TRUE;
    // A shown item does not enter again when a seek goes back.
    if (IsShown(run.state) && d < ee) d = ee;
    LONG n = 1;
    LONG den = 1;
    if (d < ee) {
      n = d - es;
      den = ee - es;
    } else if (xs < d) {
      n = xe - d;
      den = xe - xs;
    }
    const BYTE old = run.state;
    run.numerator = static_cast<SHORT>(n);
    run.denominator = static_cast<SHORT>(den);
    if (n == den) {
      if (old != build_state::kStatic) run.state = build_state::kShown;
      return IsShown(old) && show->position != 0 ? FALSE : TRUE;
    }
    run.state = d < ee ? build_state::kEntering : build_state::kLeaving;
    return TRUE;
  }
  run.numerator = 0;
  run.denominator = 1;
  if (run.state != build_state::kHidden) {
    run.state = build_state::kHidden;
    return d >= es ? TRUE : FALSE;
  }
  return FALSE;
}

RECT shwItemDrawRect(shwShowRecord* show, const qxItem* item) {
  shwItemRun& run = shwRunOf(show, item);
  RECT rect = item->frame.unscaled;
  if (run.state == build_state::kEntering) {
    run.entryCode = shwEffectRect(&run.entry, run.numerator, run.denominator, &rect, &show->slideRect, show->rand);
  } else if (run.state == build_state::kLeaving) {
    LONG n = run.numerator;
    if (run.exit.flags & (motion::kPathObject | motion::kOwnOutline)) n = run.denominator - n;
    run.exitCode = shwEffectRect(&run.exit, n, run.denominator, &rect, &show->slideRect, show->rand);
  }
  return rect;
}

void shwItemBuildRect(const qxItem* item, RECT* out, BOOL clipped) {
  RECT frame = item->frame.unscaled;
  if (clipped) objClippedFrame(item, &frame);
  *out = frame;
  // Members of a group of kind 10 move with the group.
  const qxItem* owner = item;
  for (const qxItem* up = item->parent; up != nullptr; up = up->parent) {
    if (KindOf(up) == item_kind::kGroup) owner = up;
  }
  shwShowRecord* show = owner->page != nullptr ? shwShowOf(owner->page->presentation) : nullptr;
  if (show == nullptr || (!clipped && show->backgroundDC == 0)) return;
  auto found = show->items.find(owner);
  if (found == show->items.end()) return;
  shwItemRun& run = found->second;
  const LONG d = run.denominator;
  if (d == 0) return;
  LONG n = run.numerator;
  shwMotionRecord* motion = nullptr;
  if (run.state == build_state::kEntering) {
    motion = &run.entry;
  } else if (run.state == build_state::kLeaving) {
    motion = &run.exit;
    if (motion->flags & (motion::kPathObject | motion::kOwnOutline)) n = d - n;
  } else {
    return;
  }
  shwEffectRect(motion, n, d, out, &show->slideRect, show->rand);
}

void shwClassifyStaticItems(shwShowRecord* show, qxPage* page) {
  std::vector<const qxItem*> before;
  if (page != nullptr && page->master != nullptr) Classify(show, page->master, before);
  Classify(show, page, before);
}

void shwPrepareSlideItems(shwShowRecord* show) {
  for (auto& [item, run] : show->items) {
    shwEndItemTransitions(show, item, FALSE);
    shwFreeMotionCaches(&run.entry);
    shwFreeMotionCaches(&run.exit);
  }
  show->items.clear();
  engine::ShowServices& services = engine::showServices();
  ForEachDrawn(show, [&](qxItem* item) {
    shwItemRun& run = shwRunOf(show, item);
    run.entry.flags = item->entry.flags & 0x7FF;
    run.exit.flags = item->exit.flags & 0x7FF;
    run.entry.end = run.exit.end = kPathPercent100;
    services.shwPrepareItem(show, item);
  });
  shwClassifyStaticItems(show, show->currentSlide);
}

void shwItemPass(shwShowRecord* show, BOOL timed) {
  (void)timed;
  const DWORD now = timeGetTime();
  ForEachDrawn(show, [&](qxItem* item) {
    const bool visible = item->entry.start <= show->position && show->position <= item->exit.end;
    // The show runs: every item animates this tick. A timed sound and an
    // MCI script follow the position here, whether or not their icon is
    // drawn: one that spans the whole slide is drawn once, before it runs.
    shwItemRun& run = shwRunOf(show, item);
    run.runFlags |= run_flag::kAnimating;
    if (KindOf(item) == item_kind::kSound) shwUpdateSoundItem(show, item);
    if (KindOf(item) == item_kind::kMCI) shwRunMciScript(show, item, FALSE);
    // The highlight of a click goes once its time is up.
    if ((run.runFlags & kRunHighlighted) != 0 && static_cast<LONG>(now - run.highlightEnd) >= 0) {
      run.runFlags = static_cast<WORD>((run.runFlags & ~kRunHighlighted) | run_flag::kRedraw);
    }
    if (item->interaction != nullptr && visible) {
      show->hasHotSpots = TRUE;
      shwTrackHotSpot(show, item);
    }
    if (visible && shwIsScrollingText(item)) {
      shwScrollBar(show, item, 1, nullptr);
      show->hasHotSpots = TRUE;
    }
    // Movies play while they are on the timeline and stop when they leave it.
    if (KindOf(item) == item_kind::kMovie && shwRunOf(show, item).player != nullptr) {
      if (visible) shwStartMovieItem(item, show, FALSE);
      else if ((shwRunOf(show, item).runFlags & kRunMovieStarted) != 0) shwStopItemMedia(show, item, 0);
    }
  });
  // Building charts take the show back to each build time it went past.
  engine::showServices().shwEffectCommand(nullptr, show, show->updateRegion, 4);
}

void shwDrawSlideItems(shwShowRecord* show, HDC dc) {
  engine::showServices().gfxPaintSlideBackground(dc, show->currentSlide, show->slideRect);
  ForEachDrawn(show, [&](qxItem* item) {
    shwItemRun& run = shwRunOf(show, item);
    if (run.state != build_state::kStatic) shwItemStateAt(show, item);
    DrawItem(show, dc, item);
    run.drawn = run.state != build_state::kHidden && run.numerator != 0;
    run.drawnRect = run.drawn ? DrawnRect(show, item) : RECT{0, 0, 0, 0};
  });
}

void shwDrawPass(shwShowRecord* show) {
  HDC dc = show->backDC != 0 ? show->backDC : show->windowDC;
  if (show->updateRegion == 0) show->updateRegion = CreateRectRgn(0, 0, 0, 0);
  SetRectRgn(show->updateRegion, 0, 0, 0, 0);
  // Building charts follow the position first and add the areas that changed.
  engine::showServices().shwEffectCommand(nullptr, show, show->updateRegion, 1);
  // The region collects where items were and are now, for those that moved,
  // appeared or went.
  ForEachDrawn(show, [&](qxItem* item) {
    shwItemRun& run = shwRunOf(show, item);
    if (run.state == build_state::kStatic) return;
    shwItemStateAt(show, item);
    const bool visible = run.state != build_state::kHidden && run.numerator != 0;
    const RECT now = visible ? DrawnRect(show, item) : RECT{0, 0, 0, 0};
    // An item revealed by a transition changes with every step, up to the
    // step that ends it.
    const bool stepping = run.entryTransition != nullptr || run.exitTransition != nullptr ||
                          (visible && (shwHasItemTransition(show, item) != FALSE || shwHasRotateStep(show, item) != FALSE));
    if (!stepping && visible == run.drawn && (!visible || EqualRect(&now, &run.drawnRect))) return;
    for (const RECT* r : {static_cast<const RECT*>(&run.drawnRect), &now}) {
      if (IsRectEmpty(r)) continue;
      HRGN part = CreateRectRgnIndirect(r);
      CombineRgn(show->updateRegion, show->updateRegion, part, RGN_OR);
      DeleteObject(part);
    }
    run.drawn = visible;
    run.drawnRect = now;
  });
  RECT box{};
  const bool changed = GetRgnBox(show->updateRegion, &box) != NULLREGION;
  if (changed || show->repaintPending || show->backDC == 0) shwDrawSlideItems(show, dc);
}

void shwRedrawSlide(shwShowRecord* show) {
  if (show->backgroundDC == 0 || (show->holdBits & hold::kSlideWork) != 0) return;
  shwHold(show, hold::kSlideWork | hold::kSet);
  show->drawMode = 6;
  shwDrawSlideItems(show, show->backDC);
  show->drawMode = 0;
  show->repaintPending = TRUE;
  shwHold(show, hold::kSlideWork | hold::kRelease);
}
