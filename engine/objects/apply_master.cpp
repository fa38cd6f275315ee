// objApplyMaster: slide items move from the old master's placeholders to the
// matching ones of the new master, taking their place, style and timing.
#include "objects/apply_master.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "model/model.h"
#include "model/timeline.h"
#include "render/item_tree.h"
#include "render/outline.h"
#include "objects/item_bounds.h"
#include "text/txobject.h"

namespace {

// Walks the old master's items and, for each one that a slide item follows, looks for a fitting
// item on the new master that is not taken yet. ReapplyMasterItem then makes the slide item over;
// without a match the item keeps its looks and loses its link. The pairing reads `masterItem`
// links into the old master, so the slide's master pointer changes after the walk. Duration,
// values and scheme come over last, for the slide as a whole.
constexpr LONG kAnyKind = -1;
// In frame units, for the left and the top edge separately.
constexpr LONG kNearby = 4;
constexpr WORD kSlideFollowsMaster = 14;

LONG KindOf(const qxItem* item) { return item != nullptr ? static_cast<LONG>(item->type & 0xFF) : kAnyKind; }

bool EmptyText(const qxItem* item) {
  return item->text == nullptr || item->text->instance == nullptr ||
         txTextLength(item->text->instance) == 0;
}

// Whether the item stands for content yet to come: a chart, or a picture,
// actor, movie or text without its content.
bool IsPlaceholder(const qxItem* item) {
  if (item->placeholderKind != 0) return true;
  switch (KindOf(item)) {
    case item_kind::kChart: return true;
    case item_kind::kPicture: return item->style == nullptr || item->style->picture == nullptr;
    case item_kind::kActor: return item->actor == nullptr;
    case item_kind::kMovie: return item->movie == nullptr;
    case item_kind::kText: return EmptyText(item);
    default: return false;
  }
}

// Kinds 7, 32 and 34 pass for one another. Kind 0 does not match even itself; it fits kAnyKind
// alone, which KindOf gives for a null item.
bool KindsMatch(LONG a, LONG b) {
  const auto chartLike = [](LONG k) { return k == 7 || k == 32 || k == 34; };
  return a == kAnyKind || b == kAnyKind || (a == b && a != 0) || (chartLike(a) && chartLike(b));
}

// The first unused item of the new master that can take over from `old`.
qxItem* MatchMasterItem(qxPage* master, const qxItem* old, const std::set<const qxItem*>& used) {
  const bool placeholder = IsPlaceholder(old);
  qxItem* first = nullptr;
  for (qxItem* candidate = master->firstItem; candidate != nullptr; candidate = objNextItemInTree(candidate)) {
    if (used.count(candidate) != 0 || !KindsMatch(KindOf(candidate), KindOf(old))) continue;
    if (IsPlaceholder(candidate) != placeholder) continue;
    // Kinds other than text take the first fit. A text prefers an empty text and falls back on the
    // first filled one that fits.
    if (KindOf(old) != item_kind::kText || EmptyText(candidate)) return candidate;
    if (first == nullptr) first = candidate;
  }
  return first;
}

// The rectangle of `size` fitted into `box`, keeping its proportions, centred.
RECT Fit(const RECT& size, const RECT& box) {
  const long long w = size.right - size.left, h = size.bottom - size.top;
  const long long bw = box.right - box.left, bh = box.bottom - box.top;
  if (w <= 0 || h <= 0 || bw <= 0 || bh <= 0) return box;
  long long fw = bw, fh = h * bw / w;
  // Full width is tried first. A size of 300 by 400 in a box of 200 by 200 gives 200 by 266, too
  // high, so it becomes 150 by 200 with 25 free on the left and on the right.
  if (fh > bh) {
    fh = bh;
    fw = w * bh / h;
  }
  const LONG left = box.left + static_cast<LONG>((bw - fw) / 2);
  const LONG top = box.top + static_cast<LONG>((bh - fh) / 2);
  return {left, top, left + static_cast<LONG>(fw), top + static_cast<LONG>(fh)};
}

// Replaces the first outline and the two path bits alone; the effect and the other flags of `to`
// stay.
void CopyPath(qxFillRecord& to, const qxFillRecord& from) {
  gfxFreeOutline(static_cast<qxShapeOutline*>(to.outlines[0]));
  to.outlines[0] = gfxCopyOutline(static_cast<const qxShapeOutline*>(from.outlines[0]));
  constexpr DWORD kPathBits = 0x600;
  to.flags = (to.flags & ~kPathBits) | (from.flags & kPathBits);
}

void ReapplyMasterItem(qxItem* item, const qxItem* old, qxItem* master) {
  RECT frame = item->frame.unscaled;
  const RECT& was = old->frame.unscaled;
  // An item still within kNearby of its old placeholder's top left corner counts as not moved by
  // hand and goes to the new place. Otherwise it keeps its frame. A changed size does not matter
  // here.
  if (std::abs(frame.left - was.left) <= kNearby && std::abs(frame.top - was.top) <= kNearby) {
    const LONG kind = KindOf(item);
    const bool keepsShape = kind == item_kind::kPicture || kind == item_kind::kMovie || kind == item_kind::kActor;
    frame = keepsShape ? Fit(frame, master->frame.unscaled) : master->frame.unscaled;
  }
  if (master->style != nullptr) {
    // Copied before the old style is freed, so that a failed copy leaves the item with the style
    // it had.
    if (qxItemStyle* style = objCopyItemStyle(master->style)) {
      // The picture is the slide's content, not the master's look, and has to be taken over while
      // the old style still exists.
      if (KindOf(item) == item_kind::kPicture && item->style != nullptr) style->picture = item->style->picture;
      objFreeItemStyle(item->style);
      item->style = style;
    }
  }
  const qxSpan span = objGetItemSpan(master);
  objSetItemFrame(item, span.entryStart, span.entryEnd, span.exitStart, span.exitEnd);
  CopyPath(item->entry, master->entry);
  CopyPath(item->exit, master->exit);
  qxInteraction* interaction = master->interaction != nullptr ? objCopyInteraction(master->interaction) : nullptr;
  // An interaction that names the master item as its owner must name the slide item in the copy;
  // another owner stays.
  if (interaction != nullptr && interaction->ownerItem == master) interaction->ownerItem = item;
  objFreeInteraction(item->interaction);
  item->interaction = interaction;
  item->frame.unscaled = frame;
  objSetItemBounds(item, &frame, 0, TRUE);
  item->masterItem = master;
}

qxItem* Follower(qxPage* slide, const qxItem* old) {
  for (qxItem* item = slide->firstItem; item != nullptr; item = objNextItemInTree(item)) {
    if (item->masterItem == old) return item;
  }
  return nullptr;
}

}  // namespace

void objApplyMaster(qxPage* slide, qxPage* master) {
  if (slide == nullptr || master == slide) return;
  qxPage* old = slide->master;
  if (old != nullptr && master != nullptr) {
    // Each placeholder of the new master takes over from one old placeholder at most.
    std::set<const qxItem*> used;
    for (qxItem* was = old->firstItem; was != nullptr; was = objNextItemInTree(was)) {
      qxItem* item = Follower(slide, was);
      if (item == nullptr) continue;
      qxItem* match = MatchMasterItem(master, was, used);
      if (match == nullptr) {
        item->masterItem = nullptr;
        continue;
      }
      used.insert(match);
      ReapplyMasterItem(item, was, match);
    }
  } else {
    // With no master on one side there is nothing to pair, so all links are cleared.
    for (qxItem* item = slide->firstItem; item != nullptr; item = objNextItemInTree(item)) item->masterItem = nullptr;
  }
  slide->master = master;
  if (master == nullptr) return;
  slide->duration = master->duration;
  std::copy(std::begin(master->values), std::end(master->values), std::begin(slide->values));
  slide->code = kSlideFollowsMaster;
  if (master->scheme != nullptr) {
    if (slide->scheme == nullptr) slide->scheme = objNewAuxRecord();
    // Copied by value into the slide's own record, so the two schemes stay separate. If the master
    // has no scheme, the slide keeps its own.
    if (slide->scheme != nullptr) *slide->scheme = *master->scheme;
  }
}
