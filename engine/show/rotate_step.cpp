/*
 * Draws one step of a turning entrance or exit by transforming the item's outline. The source of
 * the turn is looked up first, since a group can turn its members; its run counters then give the
 * angles left and the moving rectangle. The outline is mapped into that rectangle, rotated about
 * the pivot and painted as a temporary polygon that lives only for the call. The query and the
 * drawing share the same lookup, so they agree on whether an item is turning.
 */
#include "show/rotate_step.h"

#include <platform/core.h>

#include <algorithm>
#include <iterator>

#include "model/model.h"
#include "render/item_tree.h"
#include "render/shapes.h"
#include "show/catalogues.h"
#include "show/effects.h"
#include "show/show.h"
#include "show/show_services.h"
#include "spload/transitions.h"

namespace {

constexpr BYTE kPolygon = 5;
constexpr LONG kInPlaceCentre = 8;

// The item whose Rotate effect moves this one: the item itself, or the
// outermost enclosing group that turns with its members.
struct RotateSource {
  const qxItem* owner = nullptr;
  const qxTransitionParams* params = nullptr;
};

const qxTransitionParams* OwnRotate(shwShowRecord* show, const qxItem* item) {
  const shwItemRun& run = shwRunOf(show, item);
  if (run.state != build_state::kEntering && run.state != build_state::kLeaving) return nullptr;
  // A run with no length, or one that has reached its end, does not count as rotating: at 10 of 10
  // the item is drawn plainly.
  if (run.denominator <= 0 || run.numerator >= run.denominator) return nullptr;
  const qxFillRecord& record = run.state == build_state::kEntering ? item->entry : item->exit;
  const auto* params = static_cast<const qxTransitionParams*>(record.pattern);
  return params != nullptr && params->effect == transition_kind::kRotate ? params : nullptr;
}

RotateSource RotateOf(shwShowRecord* show, const qxItem* item) {
  RotateSource found;
  if (const qxTransitionParams* own = OwnRotate(show, item)) found = {item, own};
  // The climb does not stop at the first match, so the outermost turning group replaces both inner
  // groups and the item's own effect.
  for (const qxItem* up = item->parent; up != nullptr; up = up->parent) {
    if ((up->type & 0xFF) != item_kind::kGroup) continue;
    if (const qxTransitionParams* group = OwnRotate(show, up)) found = {up, group};
  }
  return found;
}

// The item's outline: its shape's own, or its frame's corners for rectangles
// and every kind that is not a shape.
qxShapeOutline* ItemOutline(const qxItem* item) {
  const LONG kind = static_cast<LONG>(item->type & 0xFF);
  const RECT& f = item->frame.unscaled;
  if (kind != 1 && objIsShapeKind(kind)) {
    return gfxShapeOutline(f, kind, static_cast<const qxShapeOutline*>(item->outlines[0]), item->boundsFlags & 3);
  }
  qxShapeOutline* box = gfxNewOutline(5);
  if (box == nullptr) return nullptr;
  const POINT corners[5] = {{f.left, f.top}, {f.right, f.top}, {f.right, f.bottom}, {f.left, f.bottom}, {f.left, f.top}};
  std::copy(std::begin(corners), std::end(corners), box->points);
  box->count = 5;
  gfxShapeBounds(box, FALSE);
  return box;
}

// A polygon item of the outline, drawn with a copy of the item's style.
qxItem* TemporaryShape(const qxItem* item, qxShapeOutline* outline) {
  // On success the shape owns the outline; on null the caller still has to free it.
  qxItem* shape = objNewItem(nullptr);
  if (shape == nullptr) return nullptr;
  shape->type = type_code::kItemClass | kPolygon;
  shape->page = item->page;
  shape->outlines[0] = outline;
  shape->frame.unscaled = shape->bounds.unscaled = outline->bounds;
  if (item->style != nullptr) {
    qxItemStyle* style = objCopyItemStyle(item->style);
    if (style == nullptr) {
      // Detached first, so freeing the shape leaves the outline to the caller.
      shape->outlines[0] = nullptr;
      objFreeItem(shape);
      return nullptr;
    }
    objFreeItemStyle(shape->style);
    shape->style = style;
  }
  return shape;
}

}  // namespace

BOOL shwHasRotateStep(shwShowRecord* show, const qxItem* item) {
  return RotateOf(show, item).owner != nullptr ? TRUE : FALSE;
}

BOOL shwDrawRotateStep(shwShowRecord* show, HDC dc, qxItem* item, RECT* covered) {
  const RotateSource source = RotateOf(show, item);
  if (source.owner == nullptr) return FALSE;
  const qxItem* owner = source.owner;
  const shwItemRun& run = shwRunOf(show, owner);
  const LONG n = run.numerator;
  const LONG d = run.denominator;
  shwRotateEffect effect{};
  effect.packed[0] = static_cast<DWORD>(source.params->parameters[0]);
  effect.packed[1] = static_cast<DWORD>(source.params->parameters[1]);
  shwNormalizeEffect(&effect, 0);
  // Growing from the centre turns in place.
  if ((effect.motionCode & 0xFF) == kInPlaceCentre) effect.motionCode |= 1;
  gfxAngles3D angles{};
  const LONG full[3] = {effect.rotationX, effect.rotationY, effect.rotationZ};
  const LONG order[3] = {effect.orderX, effect.orderY, effect.orderZ};
  for (int i = 0; i < 3; ++i) {
    // The turn still to go: a full 360 at step 3 of 4 leaves 360 - 270 = 90, and the angle nears 0
    // as n approaches d.
    angles.angles[i] = full[i] - MulDiv(full[i], n, d);
    angles.flags[i] = order[i] != 0 ? TRUE : FALSE;
  }
  // The owner's rectangle at this step; a group's members keep their places in it.
  RECT moving = owner->frame.unscaled;
  shwEffectRects(effect.motionCode, n, d, &moving, &show->slideRect, show->rand);
  POINT pivot{};
  shwEffectPoint(&moving, effect.pivot, &pivot);
  qxShapeOutline* outline = ItemOutline(item);
  if (outline == nullptr) return FALSE;
  // Mapping from the owner's frame, not the item's, keeps a member at its relative place in the
  // group; the turn then follows about the one shared pivot.
  gfxMapOutlineBetween(outline, owner->frame.unscaled, moving);
  gfxRotateOutline3D(outline, angles, &pivot);
  // The turn changes the extent, and both covered and the temporary shape's frame are taken from
  // these bounds.
  gfxShapeBounds(outline, FALSE);
  if (covered != nullptr) *covered = outline->bounds;
  // A turning group draws through its members.
  if (dc == 0 || item->groupContents != nullptr) {
    gfxFreeOutline(outline);
    return TRUE;
  }
  qxItem* shape = TemporaryShape(item, outline);
  if (shape == nullptr) {
    gfxFreeOutline(outline);
    return FALSE;
  }
  engine::showServices().gfxPaintItem(dc, shape, shape->frame.unscaled);
  // Frees the outline along with the shape.
  objFreeItem(shape);
  return TRUE;
}
