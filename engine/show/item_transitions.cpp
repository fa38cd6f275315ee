/*
 * Reveals an entering or leaving item step by step from the show's effect buffer, which holds what
 * lies under the item with the item painted on top. The first step creates a transition instance
 * and keeps it in the item's run record; later steps reuse it until shwEndItemTransitions ends and
 * frees it. Items share the one buffer, so effectItem and effectRect record whose picture it holds
 * and where.
 */
#include "show/item_transitions.h"

#include <platform/core.h>

#include "show/catalogues.h"
#include "show/show.h"
#include "show/show_services.h"
#include "spload/transitions.h"
#include "transitions/transition.h"

namespace {

// Item effects drawn otherwise: none, the text builds and the Rotate effect.
constexpr LONG kNoEffect = 0;
constexpr LONG kTextBuild = 1;

const qxTransitionParams* TransitionOf(shwShowRecord* show, const qxItem* item) {
  const shwItemRun& run = shwRunOf(show, item);
  if (run.state != build_state::kEntering && run.state != build_state::kLeaving) return nullptr;
  const qxFillRecord& record = run.state == build_state::kEntering ? item->entry : item->exit;
  const auto* params = static_cast<const qxTransitionParams*>(record.pattern);
  if (params == nullptr || params->effect == kNoEffect || params->effect == kTextBuild ||
      params->effect == transition_kind::kRotate) {
    return nullptr;
  }
  return params;
}

// The Slider transitions draw the item themselves at each moving rectangle.
void PaintItemAt(HDC dc, void* item, const RECT* rect) {
  engine::showServices().gfxPaintItem(dc, static_cast<qxItem*>(item), *rect);
}

// The new picture: what lies under the item now, with the item drawn on it.
void DrawNewPicture(shwShowRecord* show, HDC dc, qxItem* item, const RECT& rect) {
  // The copy comes from the target being drawn, so it must precede the transition step that paints
  // there.
  BitBlt(show->effectDC, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, dc, rect.left, rect.top,
         SRCCOPY);
  engine::showServices().gfxPaintItem(show->effectDC, item, rect);
  show->effectItem = item;
  show->effectRect = rect;
}

// Takes the run record's pointer by reference, so clearing it makes a second call do nothing and
// lets a later step start afresh.
void EndOne(shwShowRecord* show, const qxItem* item, trnInstance*& t) {
  if (t == nullptr) return;
  RECT rect = item->frame.unscaled;
  HDC dest = show->backDC != 0 ? show->backDC : show->windowDC;
  trnEndItemTransition(t, show->effectDC, &rect, dest, &rect);
  trnFreeInstance(t);
  t = nullptr;
}

}  // namespace

BOOL shwHasItemTransition(shwShowRecord* show, const qxItem* item) {
  return TransitionOf(show, item) != nullptr && show->effectDC != 0 ? TRUE : FALSE;
}

BOOL shwDrawItemTransition(shwShowRecord* show, HDC dc, qxItem* item, const RECT& rect) {
  const qxTransitionParams* params = TransitionOf(show, item);
  shwItemRun& run = shwRunOf(show, item);
  if (params == nullptr || show->effectDC == 0 || run.denominator <= 0) return FALSE;
  const bool entering = run.state == build_state::kEntering;
  trnInstance*& t = entering ? run.entryTransition : run.exitTransition;
  if (t == nullptr) {
    DrawNewPicture(show, dc, item, rect);
    t = trnNewItemTransition(item, params->effect, params->parameters[0], params->parameters[1], show->effectDC,
                             &rect, dc, &rect, entering ? 1 : 0);
    // Nothing has reached dc yet, so the caller can still paint the item plainly.
    if (t == nullptr) return FALSE;
    t->scratchDC = show->maskDC;
    t->palette = show->palette;
    t->userData = item;
    t->callback = PaintItemAt;
    t->firstDraw = 1;
  } else if (t->keepTarget == 0 || show->effectItem != item || EqualRect(&show->effectRect, &rect) == FALSE) {
    // Another item may have taken the buffer since the last step, or this one may have moved.
    DrawNewPicture(show, dc, item, rect);
    t->firstDraw = 1;
  }
  // Progress is in ten-thousandths: step 3 of 8 gives 3750. For a leaving item the numerator
  // counts down, so progress falls towards 0.
  trnStepItemTransition(t, show->effectDC, &rect, dc, &rect, MulDiv(10000, run.numerator, run.denominator));
  return TRUE;
}

void shwEndItemTransitions(shwShowRecord* show, const qxItem* item, BOOL entryOnly) {
  // Uses find because shwRunOf would insert a record for an unknown item.
  auto found = show->items.find(item);
  if (found == show->items.end()) return;
  EndOne(show, item, found->second.entryTransition);
  if (entryOnly == FALSE) EndOne(show, item, found->second.exitTransition);
  // Forgetting the item forces a fresh picture next time. An entry-only end keeps it, as the exit
  // transition may be using it.
  if (entryOnly == FALSE && show->effectItem == item) show->effectItem = nullptr;
}
