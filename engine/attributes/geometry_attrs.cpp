// Where objects are and how big they are (#84, #85).
#include <platform/rect.h>
#include <qndul50/fixed.h>
#include <qnden50/objects.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "attributes/attr_apply.h"
#include "attributes/geometry_shapes.h"
#include "library/module_table.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "render/outline.h"
#include "render/scale.h"
#include "render/rescale.h"
#include "views/notice_sink.h"

namespace {

// Measures in this unit hold 16.16 fixed point inches, so 0x10000 is one inch and 0x18000 is one
// and a half. Item and page geometry is compared, moved and scaled in this unit only, which lets
// frames, bounds and path shifts be added without conversion.
constexpr LONG kInches = 1;
constexpr LONG kScreenUnits = 3;
// Goes into the high word of a texture's measure, with the stored size in the low word.
constexpr LONG kTextureBase = 100;
constexpr LONG kMediaNaturalSize = 100;
constexpr DWORD kPageChanged = 10;
// Added to the state words of a natural size read from a media resource itself. Items and pages
// report their natural size without it.
constexpr WORD kOwnSize = 0x0100;
constexpr BYTE kFlipHorizontal = 0x1;
constexpr BYTE kFlipVertical = 0x2;
constexpr WORD kMovedClearsDisplay = 0x2000;

// An item that is not on a page, or whose page has no presentation, is measured at the screen's
// scale.
const qxScaleRecord* ScaleOf(const qxItem* item) {
  if (item->page != nullptr && item->page->presentation != nullptr) return &item->page->presentation->scale;
  return gfxScreenScale();
}

// attrMergeBytes for one measure in inches, kept inline: it runs for every edge of every item.
void MergeMeasure(LONG index, WORD* state, qxMeasure* slot, LONG value) {
  // The first member fills the slot, and later ones can only confirm it or turn it mixed. Once
  // mixed it stays mixed, because the comparison needs a valid state. Members 0x10000 and 0x20000
  // wide give a mixed state and a zeroed slot, and a third member changes nothing.
  if (index == 0) {
    *slot = {kInches, value};
    attrSetValid(state);
  } else if (attrState(*state) == kStateValid && (slot->unit != kInches || slot->value != value)) {
    *state = kStateMixed;
    *slot = {};
  }
}

// Left, top, width and height of `r`; with `relative` the members' box.
void MeasureRect(const RECT& r, WORD* states, qxMeasure* values, LONG index, LONG all, bool relative) {
  // The first member goes through the plain merge even for a relative get, since its box is the
  // start that the later members widen.
  if (!relative || index == 0) {
    const LONG v[4] = {r.left, r.top, r.right - r.left, r.bottom - r.top};
    for (int i = 0; i < 4; ++i)
      if (attrWanted(all, states[i])) MergeMeasure(index, &states[i], &values[i], v[i]);
    return;
  }
  for (int axis = 0; axis < 2; ++axis) {
    WORD& posState = states[axis];
    WORD& lenState = states[axis + 2];
    // Widening needs both the start and the length of the axis, so an axis with either one not
    // valid is left as it is.
    if (attrState(posState) != kStateValid || attrState(lenState) != kStateValid) continue;
    const LONG low = axis == 0 ? r.left : r.top;
    const LONG high = axis == 0 ? r.right : r.bottom;
    const LONG start = std::min(values[axis].value, low);
    // Both ends are worked out before either slot is written, because the old end is the old start
    // plus the old length. A box from 10 to 30 joined by a member from 25 to 50 gives start 10,
    // end 50 and length 40.
    const LONG end = std::max(values[axis].value + values[axis + 2].value, high);
    values[axis].value = start;
    values[axis + 2].value = end - start;
  }
}

// Marks only states the caller wants, so a state that was not asked for comes back untouched.
void NotApplicable(LONG all, WORD* state) {
  if (attrWanted(all, *state)) *state = kStateNotApplicable;
}

void NotApplicable(LONG all, std::initializer_list<WORD*> states) {
  for (WORD* s : states) NotApplicable(all, s);
}

void MergeNatural(LONG index, qxGeometryAttrs* a, LONG width, LONG height, WORD high) {
  if (attrWanted(a->all, a->naturalStates[0])) MergeMeasure(index, &a->naturalStates[0], &a->natural[0], width);
  if (attrWanted(a->all, a->naturalStates[1])) MergeMeasure(index, &a->naturalStates[1], &a->natural[1], height);
  // The extra bits go in after the merge and only into valid states, so a mixed or not applicable
  // state is not turned back into a valid one.
  for (WORD& s : a->naturalStates)
    if (attrState(s) == kStateValid) s = static_cast<WORD>(kStateValid | high);
}

// An actor's box in the pixels of its cels: the stored one, or for an actor
// made from a picture file's images (which has none) its largest cel.
SIZE ActorSize(const qxActor* actor) {
  if (actor->rect.right > actor->rect.left && actor->rect.bottom > actor->rect.top)
    return {actor->rect.right - actor->rect.left, actor->rect.bottom - actor->rect.top};
  SIZE size{0, 0};
  // Width and height are maximised separately, so the result may match no single cel: cels of 10
  // by 40 and 30 by 20 give 30 by 40. An actor without cels gives 0 by 0, which MediaSize turns
  // down.
  for (const qxMediaInstance* cel = actor->firstFrame; cel != nullptr; cel = cel->next) {
    size.cx = std::max(size.cx, cel->rect.right - cel->rect.left);
    size.cy = std::max(size.cy, cel->rect.bottom - cel->rect.top);
  }
  return size;
}

// A picture's, an actor's or a movie's own size, or the stand-in size of sounds and scripts, in unit 1.
bool MediaSize(const qxMediaResource* resource, LONG* width, LONG* height) {
  // The outputs are written only on success. GetItem depends on that: it passes in the frame's
  // size and keeps it when no medium can tell its own.
  const qxScaleRecord* screen = gfxScreenScale();
  LONG w = 0;
  LONG h = 0;
  switch (TypeOf(resource)) {
    case type_code::kPicture: {
      const RECT& f = reinterpret_cast<const qxPicture*>(resource)->frame;
      // A picture whose frame was never set has no size to report.
      if (f.left == kUnsetShadow) return false;
      w = f.right - f.left;
      h = f.bottom - f.top;
      break;
    }
    case type_code::kActor: {
      const SIZE own = ActorSize(reinterpret_cast<const qxActor*>(resource));
      w = own.cx;
      h = own.cy;
      if (w <= 0 || h <= 0) return false;
      break;
    }
    case type_code::kMovie: {
      // The frame size its player found when it was opened; none before that.
      const auto* movie = reinterpret_cast<const qxMovie*>(resource);
      w = movie->width;
      h = movie->height;
      if (w <= 0 || h <= 0) return false;
      break;
    }
    case type_code::kSound:
    // Sounds and scripts have no picture to measure, so both axes get the fixed 100, converted
    // like a pixel size.
    case type_code::kMCIScript: w = h = kMediaNaturalSize; break;
    default: return false;
  }
  *width = gfxCoordToUnits(static_cast<SHORT>(w), screen, kAxisLengthX);
  *height = gfxCoordToUnits(static_cast<SHORT>(h), screen, kAxisLengthY);
  return true;
}

// Two missing outlines are equal, and a missing one differs from a present one. Points are
// compared in order, so the same figure started at another corner counts as different.
bool SameOutline(const qxShapeOutline* a, const qxShapeOutline* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr || a->count != b->count) return false;
  return std::equal(a->points, a->points + a->count, b->points,
                    [](const POINT& p, const POINT& q) { return p.x == q.x && p.y == q.y; });
}

// The item's clip outline, its matte: the first member gives it, a member
// with other points makes it mixed.
void MergeClip(LONG index, const qxItem* item, qxGeometryAttrs* a) {
  const auto* clip = static_cast<const qxShapeOutline*>(item->outline3);
  const WORD bezier = clip != nullptr && item->file.bytes[1] != 0 ? qxPathBezier : 0;
  // The path handed out is the item's own outline and not a copy, so the item keeps ownership and
  // the pointer is good only until the clip is next replaced. The Bezier bit travels in the state
  // word and is compared along with the points.
  if (index == 0) {
    a->path = const_cast<qxShapeOutline*>(clip);
    a->pathState = static_cast<WORD>(kStateValid | bezier);
  } else if (attrState(a->pathState) == kStateValid &&
             (!SameOutline(a->path, clip) || (a->pathState & qxPathBezier) != bezier)) {
    a->pathState = kStateMixed;
    a->path = nullptr;
  }
}

// The top object's clip outline becomes a copy of the record's, or goes.
LONG SetClip(qxItem* item, const qxGeometryAttrs& a) {
  qxShapeOutline* copy = nullptr;
  if (a.path != nullptr && a.path->count > 0) {
    // The copy is made before the old outline is freed. The path in the record may be the very
    // outline an earlier get returned for this item, and on a failed allocation the old clip is
    // still whole.
    copy = gfxCopyOutline(a.path);
    if (copy == nullptr) return qxOutOfMemory;
  }
  gfxFreeOutline(static_cast<qxShapeOutline*>(item->outline3));
  item->outline3 = copy;
  // The Bezier mark describes the outline just stored, so it is cleared when the clip is removed,
  // whatever the state word says.
  item->file.bytes[1] = copy != nullptr && (a.pathState & qxPathBezier) != 0 ? 1 : 0;
  return qxOK;
}

// Fills the record for one item: frame and bounds at the item's scale, its clip and flips, and a
// natural size taken from the medium it shows.
void GetItem(LONG index, qxItem* item, qxGeometryAttrs* a) {
  const qxScaleRecord* scale = ScaleOf(item);
  const RECT frame = gfxScaledRectUnits(item->frame, scale);
  MeasureRect(frame, a->frameStates, a->frame, index, a->all, a->relative != 0);
  MeasureRect(gfxScaledRectUnits(item->bounds, scale), a->boundsStates, a->bounds, index, a->all, a->relative != 0);
  if (attrWanted(a->all, a->pathState)) MergeClip(index, item, a);
  if (attrWanted(a->all, a->flipState)) {
    attrMergeBytes(index, &a->flipState, &a->flip, &item->boundsFlags, sizeof a->flip);
  }
  // The natural size starts as the frame's size, so an item without media, or with media of
  // unknown size, reports its frame.
  LONG w = frame.right - frame.left;
  LONG h = frame.bottom - frame.top;
  for (const qxMediaResource* media : {item->movie, item->actor, item->sound, item->mciScript,
                                       item->style != nullptr ? item->style->picture : nullptr}) {
    // The first medium that knows its size wins, in the order of the list. A movie that has not
    // been opened yet is passed over for the next one.
    if (media != nullptr && MediaSize(media, &w, &h)) break;
  }
  MergeNatural(index, a, w, h, 0);
  NotApplicable(a->all, {&a->pageValueState, &a->keepItemsState});
}

// Pages are at their presentation's scale; without one, the screen's.
const qxScaleRecord* PageScale(const qxPresentation* presentation) {
  return presentation != nullptr ? &presentation->scale : gfxScreenScale();
}

// A page's own setup goes before the one it shares through its presentation. The result is null
// for a page that has neither.
const qxPageSetup* PageSetupOf(qxPage* page) {
  if (page->pageSetup != nullptr) return page->pageSetup;
  return page->presentation != nullptr ? &page->presentation->pageSetup : nullptr;
}

void GetPage(LONG index, qxPage* page, qxGeometryAttrs* a) {
  const qxPageSetup* setup = PageSetupOf(page);
  // A page without any setup is reported as an empty rectangle, not as an error.
  const RECT r = setup != nullptr ? gfxScaledRectUnits(*setup, PageScale(page->presentation)) : RECT{};
  // Pages are not placed next to each other, so a relative get does not join their boxes. Pages of
  // different size come out as mixed.
  MeasureRect(r, a->frameStates, a->frame, index, a->all, false);
  if (attrWanted(a->all, a->pageValueState)) {
    attrMergeInt(index, &a->pageValueState, &a->pageValue,
                 page->presentation != nullptr ? page->presentation->options32[0] : 0);
  }
  MergeNatural(index, a, r.right - r.left, r.bottom - r.top, 0);
  NotApplicable(a->all, {&a->boundsStates[0], &a->boundsStates[1], &a->boundsStates[2], &a->boundsStates[3],
                         &a->pathState, &a->flipState, &a->keepItemsState});
}

LONG GetResource(LONG index, qxMediaResource* resource, qxGeometryAttrs* a) {
  LONG w = 0;
  LONG h = 0;
  const DWORD type = TypeOf(resource);
  // Text instances, and movies and actors whose size is not known yet, have no size of their own to tell.
  if (!MediaSize(resource, &w, &h)) {
    // For these three types an unknown size is an ordinary condition and is reported as 0 by 0.
    // For a picture with no frame set, or a resource kind without a size, the get is refused.
    if (type != type_code::kMovie && type != type_code::kActor && type != type_code::kTextInstance) return qxWrongType;
    w = h = 0;
  }
  MergeNatural(index, a, w, h, kOwnSize);
  NotApplicable(a->all, {&a->frameStates[0], &a->frameStates[1], &a->frameStates[2], &a->frameStates[3],
                         &a->boundsStates[0], &a->boundsStates[1], &a->boundsStates[2], &a->boundsStates[3],
                         &a->pathState, &a->flipState, &a->pageValueState, &a->keepItemsState});
  return qxOK;
}

// A texture has only a width and a height, kept in the third and fourth frame entries. Both are
// merged as whole measures, unit included, and everything else is not applicable.
void GetTexture(LONG index, qxPictureExtra* texture, qxGeometryAttrs* a) {
  const auto screen = [](WORD size) {
    // The base is packed above the stored size: a size of 50 becomes 100 * 65536 + 50 = 6553650.
    // SetTextureGeometry takes the low word back out.
    return static_cast<LONG>((static_cast<DWORD>(kTextureBase) << 16) | size);
  };
  const qxMeasure w{kScreenUnits, screen(texture->scaleX)};
  const qxMeasure h{kScreenUnits, screen(texture->scaleY)};
  if (attrWanted(a->all, a->frameStates[2])) attrMergeBytes(index, &a->frameStates[2], &a->frame[2], &w, sizeof w);
  if (attrWanted(a->all, a->frameStates[3])) attrMergeBytes(index, &a->frameStates[3], &a->frame[3], &h, sizeof h);
  NotApplicable(a->all, {&a->frameStates[0], &a->frameStates[1], &a->boundsStates[0], &a->boundsStates[1],
                         &a->boundsStates[2], &a->boundsStates[3], &a->pathState, &a->flipState,
                         &a->naturalStates[0], &a->naturalStates[1], &a->pageValueState, &a->keepItemsState});
}

// The callback attrApply runs for each object. The index tells the merges whether this is the
// first member, which sets the values, or a later one, which is compared with them.
LONG GetGeometry(LONG index, qxObject* object, void* record) {
  auto* a = static_cast<qxGeometryAttrs*>(record);
  const DWORD type = TypeOf(object);
  if (IsItemType(type)) {
    GetItem(index, reinterpret_cast<qxItem*>(object), a);
  } else if (IsPageType(type)) {
    GetPage(index, reinterpret_cast<qxPage*>(object), a);
  } else if (ClassOf(type) == type_code::kResourceClass) {
    return GetResource(index, reinterpret_cast<qxMediaResource*>(object), a);
  } else if (type == type_code::kPictureExtra) {
    GetTexture(index, reinterpret_cast<qxPictureExtra*>(object), a);
  } else {
    return qxWrongType;
  }
  return qxOK;
}

// The type a walk over the object meets: a list's member type.
DWORD WalkedType(qxObject* object) {
  // Going by the list's declared member type lets the set choose its route without looking at a
  // member.
  const DWORD type = TypeOf(object);
  if (type != type_code::kObjectList) return type;
  return reinterpret_cast<qxObjectList*>(object)->memberType & 0xFFFF;
}

bool Valid(WORD state) { return attrState(state) == kStateValid; }

// Moves one edge pair and sizes it: the asked length, or the old length
// scaled by the block's ratio; reports whether the edges crossed.
bool SizeSpan(LONG& low, LONG& high, LONG delta, WORD lengthState, LONG asked, LONG blockLength, bool scale) {
  // The move comes first, and the length is then laid off from the moved low edge. A span from 100
  // to 300 moved by 50 becomes 150 to 350. If the block is to grow from 200 to 400, the ratio is
  // 2, the length becomes 400 and the span ends at 550.
  low += delta;
  high += delta;
  if (!Valid(lengthState)) return false;
  const LONG length = high - low;
  LONG next = asked;
  // A block of zero length has no ratio, so the asked length is taken as it is.
  if (scale) next = blockLength != 0 ? bxFixMul(length, bxFixDiv(asked, blockLength)) : asked;
  high = low + next;
  if (high >= low) return false;
  // A negative length puts the high edge below the low one. The edges are swapped so that the
  // rectangle stays ordered, and the caller learns that the item was turned over: 150 with a
  // length of -200 becomes -50 to 150.
  std::swap(low, high);
  return true;
}

// One set's instructions, shared by all items it moves and by the members of their groups. The
// deltas are for the frame and the bounds separately. The top item is null when several items move
// together, so lengths are then scaled for all of them.
struct MoveStep {
  const qxGeometryAttrs* asked;
  const qxGeometryAttrs* current;
  LONG dx, dy, bdx, bdy;
  qxItem* top;
};

// A motion path follows its item: its exact points shift by the move, its
// stored points follow at the item's scale, and its cached outline goes.
void MovePath(qxItem* item, qxFillRecord& fill, LONG dx, LONG dy) {
  auto* path = static_cast<qxShapeOutline*>(fill.outlines[0]);
  // Without a move the path is left alone, and its cached outline stays usable.
  if (path == nullptr || path->count == 0 || (dx == 0 && dy == 0)) return;
  // Brings the exact points up to date with the stored ones first.
  objRescaleOutline(path, ScaleOf(item), ScaleOf(item), FALSE);
  if (path->unscaled == nullptr || path->shadow == nullptr) return;
  // The exact points are in the same 16.16 inches as the move, so the shift is a plain addition.
  // The bounds and the shadow copies have to follow in the same step, before the path is rescaled
  // from the reference scale.
  for (LONG i = 0; i < path->count; ++i) {
    path->unscaled[i].x += dx;
    path->unscaled[i].y += dy;
    path->shadow[i] = path->points[i];
  }
  OffsetRect(&path->unscaledBounds, dx, dy);
  path->shadowBounds = path->bounds;
  objRescaleOutline(path, gfxReferenceScale(), ScaleOf(item), FALSE);
  // The cached outline still shows the path at its old place. The slot is cleared with the free so
  // that no stale pointer is left.
  gfxFreeOutline(static_cast<qxShapeOutline*>(fill.outlines[1]));
  fill.outlines[1] = nullptr;
}

LONG MoveItem(qxItem* item, const MoveStep& step) {
  // Charts of the old kind are refused before anything of theirs is touched, also when they sit
  // inside a group.
  if ((item->type & 0xFF) == item_kind::kOldChart) return qxWrongType;
  const qxGeometryAttrs& a = *step.asked;
  // Only a single item set without the relative switch takes the asked length literally. Group
  // members, and items moved as a block, change by the ratio of asked to current block length, so
  // a member 1 inch wide in a block going from 4 to 8 inches becomes 2 inches wide.
  const bool scale = a.relative != 0 || item != step.top;
  const BYTE flipsBefore = item->boundsFlags;
  RECT& f = item->frame.reference;
  // Crossed edges toggle the flip rather than set it, so turning over an item that is already
  // flipped brings it back to normal.
  if (SizeSpan(f.left, f.right, step.dx, a.frameStates[2], a.frame[2].value, step.current->frame[2].value, scale))
    item->boundsFlags ^= kFlipHorizontal;
  if (SizeSpan(f.top, f.bottom, step.dy, a.frameStates[3], a.frame[3].value, step.current->frame[3].value, scale))
    item->boundsFlags ^= kFlipVertical;
  RECT& b = item->bounds.reference;
  // The bounds are sized the same way, but their crossing is ignored: the frame alone decides the
  // flips, and toggling here too would undo them.
  SizeSpan(b.left, b.right, step.bdx, a.boundsStates[2], a.bounds[2].value, step.current->bounds[2].value, scale);
  SizeSpan(b.top, b.bottom, step.bdy, a.boundsStates[3], a.bounds[3].value, step.current->bounds[3].value, scale);
  if (a.keepPaths == 0) {
    MovePath(item, item->entry, step.dx, step.dy);
    MovePath(item, item->exit, step.dx, step.dy);
  }
  if ((Valid(a.frameStates[0]) || Valid(a.frameStates[1])) && item->style != nullptr)
    item->style->mode &= static_cast<WORD>(~kMovedClearsDisplay);
  // Flips that were asked for replace whatever the sizing toggled, so this has to come after both
  // frame spans. Group members keep their own flips.
  if (item == step.top && Valid(a.flipState)) item->boundsFlags = a.flip;
  // The stored rectangles follow the edges just written at the reference scale.
  item->frame.cached = item->frame.unscaled;
  item->bounds.cached = item->bounds.unscaled;
  objRescaleItemTo(item, gfxReferenceScale(), ScaleOf(item), FALSE, FALSE);
  // Outlines drawn in the new frame take their exact points from the stored ones.
  const bool mirrored = objMirrorItemOutline(item, static_cast<BYTE>(item->boundsFlags ^ flipsBefore)) != FALSE;
  // The two helpers act on different kinds of item, so at most one of them changes the outline.
  // The mirror step received only the flips that changed: from 0x1 to 0x3 it gets 0x2 and mirrors
  // up and down only.
  if ((objRebuildItemShape(item) != FALSE) || mirrored) objRescaleItemTo(item, ScaleOf(item), ScaleOf(item), FALSE, FALSE);
  // The clip outline is taken as given, at the scale the item now has.
  if (item == step.top && Valid(a.pathState)) {
    if (LONG status = SetClip(item, a)) return status;
  }
  if (item->groupContents != nullptr) {
    // Members take the same step at every depth. None of them is the top item, so they shift by
    // the same amount and scale by ratio, but do not receive the clip or the asked flips.
    for (qxItem* member = item->groupContents->firstItem; member != nullptr; member = member->next) {
      if (LONG status = MoveItem(member, step)) return status;
    }
  }
  return qxOK;
}

// Moves one item, or a whole list as one block. It measures the present box, turns the asked
// position into one shift for all items, and then moves each item by it.
LONG SetItemsGeometry(qxObject* object, const qxGeometryAttrs& asked) {
  // Only the frame and bounds are needed to work out the move.
  qxGeometryAttrs current{};
  for (int i = 0; i < 4; ++i) current.frameStates[i] = current.boundsStates[i] = kStateValid;
  // With the relative switch the measured box is the one around all members, so the shift and the
  // ratios refer to the block and not to a single item.
  current.relative = asked.relative;
  if (LONG status = attrApply(object, &current, GetGeometry, 0, false)) return status;
  std::vector<qxItem*> items;
  if (TypeOf(object) == type_code::kObjectList) {
    // The members are gathered first because they are gone through several times: for the notice
    // before, the move, the stamps and the notice after.
    attrApply(object, &items, [](LONG, qxObject* member, void* out) {
      static_cast<std::vector<qxItem*>*>(out)->push_back(reinterpret_cast<qxItem*>(member));
      return LONG{qxOK};
    }, 0, false);
  } else {
    items.push_back(reinterpret_cast<qxItem*>(object));
  }
  // The views hear of the items before and after the move.
  auto tell = [&] {
    for (qxItem* item : items) engine::notices().vwUpdateNotice(asked.announce, reinterpret_cast<qxObject*>(item), 0);
  };
  // Each run of items on one page takes one change stamp, once the move is done.
  auto stamp = [&] {
    const qxPage* stamped = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
      qxPage* page = items[i]->page;
      // The index test matters when the first item has no page: its null would otherwise equal the
      // starting value and the stamp would be skipped. Items on pages A, A, B, A give three
      // stamps: A, B and A.
      if (i > 0 && page == stamped) continue;
      objNotifyChange(page != nullptr ? page->presentation : nullptr, page, kPageChanged);
      stamped = page;
    }
  };
  tell();
  // An edge that was not asked for gives no shift. With 3 inches asked and 1 inch present the
  // shift is 2 inches, 0x20000.
  const auto delta = [](WORD state, const qxMeasure& want, const qxMeasure& have) {
    return Valid(state) ? want.value - have.value : 0;
  };
  const MoveStep step{&asked,
                      &current,
                      delta(asked.frameStates[0], asked.frame[0], current.frame[0]),
                      delta(asked.frameStates[1], asked.frame[1], current.frame[1]),
                      delta(asked.boundsStates[0], asked.bounds[0], current.bounds[0]),
                      delta(asked.boundsStates[1], asked.bounds[1], current.bounds[1]),
                      items.size() == 1 ? items.front() : nullptr};
  LONG status = qxOK;
  for (qxItem* item : items) {
    status = MoveItem(item, step);
    // Items moved before the failure stay moved. The stamps are therefore given in either case,
    // while the second notice is sent only after a complete move.
    if (status != qxOK) break;
  }
  stamp();
  if (status == qxOK) tell();
  return status;
}

// For a list set without the relative switch: each item is measured and moved on its own, so all
// of them end up at the same asked position.
LONG SetItemGeometry(LONG, qxObject* object, void* record) {
  return SetItemsGeometry(object, *static_cast<qxGeometryAttrs*>(record));
}

void ScaleItemRects(qxItem* item, LONG fx, LONG fy, bool sizes) {
  for (qxScaledRect* r : {&item->frame, &item->bounds}) {
    RECT& e = r->reference;
    // Width and height are taken before the left and top edges are overwritten, since they are
    // needed when the size is to be kept.
    const LONG w = e.right - e.left;
    const LONG h = e.bottom - e.top;
    e.left = bxFixMul(e.left, fx);
    e.top = bxFixMul(e.top, fy);
    // With a factor of 2, an item from 1 to 3 inches becomes 2 to 6 when sizes scale, and 2 to 4
    // when only positions do.
    e.right = sizes ? bxFixMul(e.right, fx) : e.left + w;
    e.bottom = sizes ? bxFixMul(e.bottom, fy) : e.top + h;
    r->cached = r->unscaled;
  }
  if (item->groupContents != nullptr) {
    for (qxItem* member = item->groupContents->firstItem; member != nullptr; member = member->next)
      ScaleItemRects(member, fx, fy, sizes);
  }
  objRescaleItemTo(item, gfxReferenceScale(), ScaleOf(item), FALSE, FALSE);
}

// Scales the page's items by the change of size and gives its page setup the new size.
void ResizePage(qxPage* page, const RECT& old, LONG width, LONG height, bool scaleItems) {
  // The factors are 16.16: a page going from 10 to 7.5 inches wide gives 0xC000. A page that had
  // no extent in a direction gets factor 1, which also avoids dividing by zero.
  const LONG fx = old.right != old.left ? bxFixDiv(width, old.right - old.left) : 0x10000;
  const LONG fy = old.bottom != old.top ? bxFixDiv(height, old.bottom - old.top) : 0x10000;
  for (qxItem* item = page->firstItem; item != nullptr; item = item->next) ScaleItemRects(item, fx, fy, scaleItems);
  // The background is scaled in size even when the items keep theirs, so that it goes on covering
  // the same part of the page.
  if (page->background != nullptr) ScaleItemRects(page->background, fx, fy, true);
}

void SetSetupSize(qxPageSetup* setup, LONG width, LONG height, const qxScaleRecord* scale) {
  // The setup's corner stays where it is and only the far edges move.
  const RECT& r = setup->reference;
  gfxSetScaledRectUnits(setup, {r.left, r.top, r.left + width, r.top + height}, scale);
}

LONG SetPageGeometry(LONG, qxObject* object, void* record) {
  const auto& a = *static_cast<qxGeometryAttrs*>(record);
  const bool isPage = IsPageType(TypeOf(object));
  auto* page = isPage ? reinterpret_cast<qxPage*>(object) : nullptr;
  qxPresentation* presentation = isPage ? page->presentation : reinterpret_cast<qxPresentation*>(object);
  const qxPageSetup* setup = isPage ? PageSetupOf(page) : &presentation->pageSetup;
  if (setup == nullptr) return qxBadArgument;
  // The value belongs to the presentation, so setting it through one page sets it for all pages of
  // that presentation.
  if (Valid(a.pageValueState) && presentation != nullptr) presentation->options32[0] = a.pageValue;
  const qxScaleRecord* scale = PageScale(presentation);
  const RECT old = gfxScaledRectUnits(*setup, scale);
  const LONG oldWidth = old.right - old.left;
  const LONG oldHeight = old.bottom - old.top;
  // A dimension that was not asked for keeps its present value, so width or height can be set
  // alone.
  const LONG width = Valid(a.frameStates[2]) ? a.frame[2].value : oldWidth;
  const LONG height = Valid(a.frameStates[3]) ? a.frame[3].value : oldHeight;
  if (width == oldWidth && height == oldHeight) return qxOK;
  const bool scaleItems = !(Valid(a.keepItemsState) && a.keepItems != 0);
  engine::notices().vwUpdateNotice(a.announce, object, 0);
  if (isPage) {
    // A page that shares the presentation's setup gets a private one before its size changes.
    // Writing the shared setup would resize the other pages that use it.
    if (page->pageSetupKind == 0 && presentation != nullptr) {
      const RECT shared = gfxScaledRectUnits(presentation->pageSetup, scale);
      const bool differs = shared.right - shared.left != width || shared.bottom - shared.top != height;
      if (differs && !objMakePrivatePageSetup(page, 1)) return qxOutOfMemory;
    }
    ResizePage(page, old, width, height, scaleItems);
    SetSetupSize(page->pageSetup != nullptr ? page->pageSetup : &presentation->pageSetup, width, height, scale);
  } else {
    for (qxPage* list : {presentation->firstSlide, presentation->firstMaster}) {
      // Slides and masters are both scaled from the old size, which was copied out before the
      // shared setup is overwritten below.
      for (qxPage* p = list; p != nullptr; p = p->next) ResizePage(p, old, width, height, scaleItems);
    }
    SetSetupSize(&presentation->pageSetup, width, height, scale);
  }
  engine::notices().vwUpdateNotice(a.announce, object, 0);
  objNotifyChange(presentation, page, kPageChanged);
  return qxOK;
}

LONG SetTextureGeometry(LONG, qxObject* object, void* record) {
  const auto& a = *static_cast<qxGeometryAttrs*>(record);
  auto* texture = reinterpret_cast<qxPictureExtra*>(object);
  for (int i = 0; i < 2; ++i) {
    if (!Valid(a.frameStates[2 + i])) continue;
    qxMeasure size{};
    // Whatever unit the caller used, the size is converted to the texture's unit and base, and
    // only the low word is stored. A value of 100 * 65536 + 50 is stored as 50.
    qxConvertMeasure(&a.frame[2 + i], kScreenUnits, kTextureBase, &size);
    (i == 0 ? texture->scaleX : texture->scaleY) = static_cast<WORD>(size.value & 0xFFFF);
  }
  return qxOK;
}

bool KnownUnit(const qxMeasure& m) { return m.unit >= 1 && m.unit <= 3; }

// Item and page geometry is kept in 16.16 inches: the asked frame and bounds
// are taken over in that unit, whatever unit the caller gave them in.
bool ToInches(qxGeometryAttrs& a) {
  // The pairs hold pointers to the record's arrays, so the conversions are written into the record
  // itself. Entries that are not valid are skipped, and their units are not checked.
  for (auto [states, values] : {std::pair{a.frameStates, a.frame}, std::pair{a.boundsStates, a.bounds}}) {
    for (int i = 0; i < 4; ++i) {
      if (!Valid(states[i]) || values[i].unit == kInches) continue;
      if (!KnownUnit(values[i])) return false;
      qxMeasure inches{};
      qxConvertMeasure(&values[i], kInches, 0, &inches);
      values[i] = inches;
    }
  }
  return true;
}

}  // namespace

// Gives the same frame and bounds, in the same unit and at the same scale, as a geometry get on
// the single item.
void attrItemRects(const qxItem* item, RECT* frame, RECT* bounds) {
  const qxScaleRecord* scale = ScaleOf(item);
  *frame = gfxScaledRectUnits(item->frame, scale);
  *bounds = gfxScaledRectUnits(item->bounds, scale);
}

extern "C" LONG qxGetObjectGeometry(qxObject* object, qxGeometryAttrs* attrs) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || attrs == nullptr) return qxBadArgument;
  return attrApply(object, attrs, GetGeometry, 0, false);
}

extern "C" LONG qxSetObjectGeometry(qxObject* object, qxGeometryAttrs* attrs) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || attrs == nullptr) return qxBadArgument;
  // The type decides the route: textures keep their own unit, items move singly or as a block, and
  // pages and presentations are resized with their contents.
  const DWORD type = WalkedType(object);
  if (type == type_code::kPictureExtra) return attrApply(object, attrs, SetTextureGeometry, 0, false);
  // The conversion works on a copy, so the caller's record keeps the units it was filled in with.
  qxGeometryAttrs inches = *attrs;
  if ((IsItemType(type) || IsPageType(type) || type == type_code::kPresentation) && !ToInches(inches))
    return qxBadArgument;
  if (IsItemType(type)) {
    // A single item or a relative set is handled as one block. A plain set on a list goes member
    // by member, so each item reaches the asked values by itself.
    if (inches.relative != 0 || TypeOf(object) != type_code::kObjectList) return SetItemsGeometry(object, inches);
    return attrApply(object, &inches, SetItemGeometry, 0, false);
  }
  if (IsPageType(type) || type == type_code::kPresentation) return attrApply(object, &inches, SetPageGeometry, 0, false);
  return qxWrongType;
}
