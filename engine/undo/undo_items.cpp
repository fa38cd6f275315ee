// Per-object undo actions: one entry per target, holding the object and
// its saved state; an apply swaps the saved state with the current one.
#include <qnden50/undo.h>

#include <qndul50/memory.h>

#include <array>
#include <cstring>
#include <utility>

#include "attributes/attr_apply.h"
#include "attributes/geometry_shapes.h"
#include "library/module_table.h"
#include "model/model.h"
#include "model/range_interactions.h"
#include "model/timeline.h"
#include "model/upcalls.h"
#include "render/item_tree.h"
#include "render/outline.h"
#include "render/scale.h"
#include "objects/object_list.h"
#include "undo/undo_manager.h"
#include "render/rescale.h"
#include "views/notice_sink.h"

namespace {

constexpr LONG kUpdateTiming = 4;
// Button records are saved and restored as raw bytes, so a button pointer must lead to at least
// this many.
constexpr size_t kButtonBytes = 32;

qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }

// Relies on the item's page pointer, which is passed along as the container of the change.
void TellChanged(qxItem* item) {
  engine::notices().vwChangeNotice(nullptr, AsObject(item->page), AsObject(item), kNoticeChanged);
}

// The filter for the item actions: null and objects of other types both give null, which the
// constructors use to leave a target out.
qxItem* AsItem(qxObject* object) {
  return object != nullptr && IsItemType(TypeOf(object)) ? reinterpret_cast<qxItem*>(object) : nullptr;
}

// Items outside a presentation have no scale of their own to use, so the screen's is taken.
const qxScaleRecord* ScaleOf(const qxItem* item) {
  if (item->page != nullptr && item->page->presentation != nullptr) return &item->page->presentation->scale;
  return gfxScreenScale();
}

// The base of the per-object classes: entries made in target order; the
// targets that are not of the class's kind give none.
template <class Entry>
class ListAction : public qxUndoAction {
 public:
  using qxUndoAction::qxUndoAction;

 protected:
  // Reports just the target of each entry. Classes whose saved state points at further objects
  // override this and add them.
  void CollectHeld(std::vector<const void*>& out) const override {
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.object);
  }
  std::vector<Entry> entries_;
};

}  // namespace

bool undoReadGeometry(qxItem* item, RECT* frame, RECT* bounds) {
  if (engEntryStatus() != qxOK || item == nullptr) return false;
  attrItemRects(item, frame, bounds);
  return true;
}

// The attribute call wants position and size, not edges: a rectangle (10, 20, 110, 70) is passed
// as 10, 20, 100, 50. Each of the eight values is marked as set through its state.
bool undoWriteGeometry(qxItem* item, const RECT& frame, const RECT& bounds) {
  qxGeometryAttrs g{};
  const RECT* rects[2] = {&frame, &bounds};
  for (int r = 0; r < 2; ++r) {
    const RECT& rect = *rects[r];
    WORD* states = r == 0 ? g.frameStates : g.boundsStates;
    qxMeasure* values = r == 0 ? g.frame : g.bounds;
    const LONG v[4] = {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    for (int i = 0; i < 4; ++i) {
      states[i] = 1;
      values[i] = {1, v[i]};
    }
  }
  return qxSetObjectGeometry(AsObject(item), &g) == qxOK;
}

namespace {

struct GeometryEntry {
  qxItem* object;
  RECT frame;
  RECT bounds;
};

// Saves the frame and the bounds at construction, so it has to be made before the change it is to
// undo. Each apply exchanges saved and current rectangles, and a second apply therefore redoes.
class GeometryAction : public ListAction<GeometryEntry> {
 public:
  GeometryAction(qxUndoManager* manager, qxObject* target) : ListAction(manager) {
    const std::vector<qxObject*> targets = objListMembers(target);
    entries_.reserve(targets.size());
    for (qxObject* object : targets) {
      GeometryEntry e{AsItem(object), {}, {}};
      // An item whose rectangles cannot be read gets no entry, so apply never writes made-up
      // zeros.
      if (e.object != nullptr && undoReadGeometry(e.object, &e.frame, &e.bounds)) entries_.push_back(e);
    }
  }
  LONG Apply() override {
    for (GeometryEntry& e : entries_) {
      RECT frame;
      RECT bounds;
      if (!undoReadGeometry(e.object, &frame, &bounds)) continue;
      // Told both before and after the write, so listeners hear of the item while it still has its
      // old rectangles and again with the new ones.
      TellChanged(e.object);
      // When the write is refused the saved rectangles stay as they were, and a later apply can
      // still use them.
      if (!undoWriteGeometry(e.object, e.frame, e.bounds)) continue;
      e.frame = frame;
      e.bounds = bounds;
      TellChanged(e.object);
    }
    // Skipped entries do not count as failure; the result is 1 in any case.
    return 1;
  }
};

struct TimingEntry {
  qxItem* object;
  qxSpan span;
};

// Positions are read signed, so a span stored out of range comes back clamped.
qxSpan SignedSpan(const qxItem* item) {
  // A stored position of 40000, for instance, is read as -25536.
  return {static_cast<SHORT>(item->entry.start), static_cast<SHORT>(item->entry.end),
          static_cast<SHORT>(item->exit.start), static_cast<SHORT>(item->exit.end)};
}

// Saves the four entry and exit positions of each item. They are put back through objSetItemFrame
// rather than written straight into the records.
class TimingAction : public ListAction<TimingEntry> {
 public:
  TimingAction(qxUndoManager* manager, qxObject* target) : ListAction(manager) {
    for (qxObject* object : objListMembers(target)) {
      if (qxItem* item = AsItem(object)) entries_.push_back({item, SignedSpan(item)});
    }
  }
  LONG Apply() override {
    for (TimingEntry& e : entries_) {
      // Has to be read before the call below overwrites it, since it becomes the entry's saved
      // state for the next apply.
      const qxSpan now = SignedSpan(e.object);
      objSetItemFrame(e.object, e.span.entryStart, e.span.entryEnd, e.span.exitStart, e.span.exitEnd);
      e.span = now;
      engine::notices().vwUpdateNotice(nullptr, AsObject(e.object), kUpdateTiming);
    }
    return 1;
  }
};

struct FlipEntry {
  qxItem* object;
  BYTE flip;
};

// Saves the whole flags byte. Restoring it is not enough, because the item's outline was built for
// the other orientation and must follow.
class FlipAction : public ListAction<FlipEntry> {
 public:
  FlipAction(qxUndoManager* manager, qxObject* target) : ListAction(manager) {
    for (qxObject* object : objListMembers(target)) {
      if (qxItem* item = AsItem(object)) entries_.push_back({item, item->boundsFlags});
    }
  }
  LONG Apply() override {
    for (FlipEntry& e : entries_) {
      const BYTE before = std::exchange(e.object->boundsFlags, e.flip);
      e.flip = before;
      // The exchange has already happened; with equal flags there is no outline to rebuild and
      // nothing to report.
      if (before == e.object->boundsFlags) continue;
      // The generated outline follows the new orientation, as the flip commands rebuild it.
      const bool mirrored = objMirrorItemOutline(e.object, static_cast<BYTE>(before ^ e.object->boundsFlags)) != FALSE;
      // The rebuild stands first in the condition so that it runs even when mirroring has already
      // succeeded.
      if (objRebuildItemShape(e.object) != FALSE || mirrored) {
        // Both scales are the same, so the item is laid out again at its present scale.
        objRescaleItemTo(e.object, ScaleOf(e.object), ScaleOf(e.object), FALSE, FALSE);
      }
      TellChanged(e.object);
    }
    return 1;
  }
};

struct ButtonEntry {
  qxItem* object;
  std::array<BYTE, kButtonBytes> record;
};

// Exchanges the contents of the button record and leaves the item's pointer alone, so the action
// owns no memory of the item.
class ButtonStyleAction : public ListAction<ButtonEntry> {
 public:
  ButtonStyleAction(qxUndoManager* manager, qxObject* target) : ListAction(manager) {
    for (qxObject* object : objListMembers(target)) {
      qxItem* item = AsItem(object);
      if (item == nullptr || item->button == nullptr) continue;
      ButtonEntry e{item, {}};
      std::memcpy(e.record.data(), item->button, kButtonBytes);
      entries_.push_back(e);
    }
  }
  LONG Apply() override {
    for (ButtonEntry& e : entries_) {
      // The button may be gone since the entry was made; then there is nothing to write into and
      // the saved bytes are kept.
      if (e.object->button == nullptr) continue;
      std::array<BYTE, kButtonBytes> now;
      std::memcpy(now.data(), e.object->button, kButtonBytes);
      std::memcpy(e.object->button, e.record.data(), kButtonBytes);
      e.record = now;
      TellChanged(e.object);
    }
    return 1;
  }
};

// Index 0 is the entry record and index 1 the exit record. A copied flag says that the action owns
// the parts of that record and may swap it.
struct TransitionEntry {
  qxItem* object;
  qxFillRecord records[2];
  bool copied[2];
};

// Holds copies of both records and exchanges them whole with the item's. Ownership moves with the
// swap, so after an apply the action owns the records that were live before.
class TransitionAction : public ListAction<TransitionEntry> {
 public:
  TransitionAction(qxUndoManager* manager, qxObject* target) : ListAction(manager) {
    for (qxObject* object : objListMembers(target)) {
      qxItem* item = AsItem(object);
      if (item == nullptr) continue;
      TransitionEntry e{item, {}, {}};
      const qxFillRecord* current[2] = {&item->entry, &item->exit};
      for (int i = 0; i < 2; ++i) {
        e.copied[i] = objCopyTransition(&e.records[i], *current[i]) != FALSE;
        // A copy that failed is skipped by apply and freed now.
        if (!e.copied[i]) objFreeFillParts(&e.records[i]);
      }
      entries_.push_back(e);
    }
  }
  ~TransitionAction() override {
    for (TransitionEntry& e : entries_) {
      // Frees whichever records the entry holds now: the copies, or after an odd number of applies
      // the replaced originals. Failed copies were already freed in the constructor.
      for (int i = 0; i < 2; ++i)
        if (e.copied[i]) objFreeFillParts(&e.records[i]);
    }
  }
  LONG Apply() override {
    for (TransitionEntry& e : entries_) {
      qxFillRecord* current[2] = {&e.object->entry, &e.object->exit};
      for (int i = 0; i < 2; ++i)
        if (e.copied[i]) std::swap(*current[i], e.records[i]);
      TellChanged(e.object);
      engine::notices().vwUpdateNotice(nullptr, AsObject(e.object), kUpdateTiming);
    }
    return 1;
  }
};

struct StyleEntry {
  qxItem* object;
  qxItemStyle* style;
};

// Owns one style per entry and exchanges pointers with the item. The item's style then lives at
// another address, so a style pointer fetched before an apply must not be used as the item's after
// it.
class StyleSwapAction : public ListAction<StyleEntry> {
 public:
  StyleSwapAction(qxUndoManager* manager, qxObject* target) : ListAction(manager) {
    for (qxObject* object : objListMembers(target)) {
      qxItem* item = AsItem(object);
      if (item == nullptr) continue;
      // A copy that failed leaves the entry without a style: apply skips it.
      entries_.push_back({item, objCopyItemStyle(item->style)});
    }
  }
  ~StyleSwapAction() override {
    for (StyleEntry& e : entries_) objFreeItemStyle(e.style);
  }
  LONG Apply() override {
    for (StyleEntry& e : entries_) {
      if (e.style == nullptr) continue;
      std::swap(e.object->style, e.style);
      TellChanged(e.object);
    }
    return 1;
  }
  // Looks at the saved styles alone. A picture can be in use here although no item shows it any
  // longer, and undo would bring it back.
  BOOL RefersTo(const qxMediaResource* picture) const override {
    for (const StyleEntry& e : entries_)
      if (e.style != nullptr && e.style->picture == picture) return TRUE;
    return FALSE;
  }
};

struct BackgroundEntry {
  qxPage* object;
  qxItem* background;
  // True also for a page that had no background, where the null is the state to restore. False
  // means that the copy failed, and apply then leaves the page alone.
  bool copied;
};

// Keeps a full copy of each page's background item and exchanges pointers on apply. Afterwards the
// action owns the background that was replaced and frees it at the end.
class BackgroundSwapAction : public ListAction<BackgroundEntry> {
 public:
  BackgroundSwapAction(qxUndoManager* manager, qxObject* target) : ListAction(manager) {
    for (qxObject* object : objListMembers(target)) {
      if (!IsPageType(TypeOf(object))) continue;
      auto* page = reinterpret_cast<qxPage*>(object);
      qxItem* copy = page->background != nullptr ? objCopyItemTo(page->background, 0, 0) : nullptr;
      entries_.push_back({page, copy, page->background == nullptr || copy != nullptr});
    }
  }
  ~BackgroundSwapAction() override {
    for (BackgroundEntry& e : entries_) objFreeItem(e.background);
  }
  LONG Apply() override {
    for (BackgroundEntry& e : entries_) {
      if (!e.copied) continue;
      std::swap(e.object->background, e.background);
      // The restored item may be a copy made outside the page, so its back pointer is set again. A
      // null background has none to set.
      if (e.object->background != nullptr) e.object->background->page = e.object;
      engine::notices().vwChangeNotice(nullptr, AsObject(e.object), AsObject(e.object), kNoticeChanged);
    }
    return 1;
  }
  // Searches the backgrounds the action holds, each of which may be null or lack a style.
  BOOL RefersTo(const qxMediaResource* picture) const override {
    for (const BackgroundEntry& e : entries_) {
      if (e.background != nullptr && e.background->style != nullptr && e.background->style->picture == picture)
        return TRUE;
    }
    return FALSE;
  }
};

// The sound an interaction plays through its hidden sound item.
struct HiddenSound {
  qxMediaResource* sound;
  LONG playOption;
};

// No interaction and no sound item both read as a null sound with option 0, which apply takes to
// mean that no sound item is needed.
HiddenSound SoundOf(const qxInteraction* interaction) {
  const qxItem* holder = interaction != nullptr ? interaction->soundItem : nullptr;
  return holder != nullptr ? HiddenSound{holder->sound, holder->playOption} : HiddenSound{nullptr, 0};
}

struct InteractionEntry {
  qxItem* object;
  qxInteraction* interaction;
  // As with backgrounds, an item without an interaction counts as copied; false marks a failed
  // copy.
  bool copied;
  HiddenSound sound;
};

// Saves a copy of each interaction and, apart from it, the sound resource and play option of its
// hidden item. The item itself is not kept: each apply that restores a sound makes a new one on
// the page.
class InteractionAction : public ListAction<InteractionEntry> {
 public:
  InteractionAction(qxUndoManager* manager, qxObject* target) : ListAction(manager) {
    for (qxObject* object : objListMembers(target)) {
      qxItem* item = AsItem(object);
      if (item == nullptr) continue;
      qxInteraction* copy = objCopyInteraction(item->interaction);
      // The copy plays through a sound item of its own, made when it is put back.
      if (copy != nullptr) copy->soundItem = nullptr;
      entries_.push_back({item, copy, item->interaction == nullptr || copy != nullptr, SoundOf(item->interaction)});
    }
  }
  ~InteractionAction() override {
    for (InteractionEntry& e : entries_) objFreeInteraction(e.interaction);
  }
  LONG Apply() override {
    for (InteractionEntry& e : entries_) {
      if (!e.copied) continue;
      // Taken before the swap, while the outgoing interaction still names its sound item.
      const HiddenSound current = SoundOf(e.object->interaction);
      std::swap(e.object->interaction, e.interaction);
      if (qxInteraction* restored = e.object->interaction) {
        // The saved interaction is tied to its item again, as its owner pointer is not relied on
        // after copying.
        restored->ownerItem = e.object;
        if (e.sound.sound != nullptr) restored->soundItem = NewSoundItem(e.object, e.sound);
      }
      // The interaction going into storage drops its sound item. The resource and option kept in
      // the entry are enough to build another on the next apply.
      if (e.interaction != nullptr) e.interaction->soundItem = nullptr;
      e.sound = current;
    }
    return 1;
  }

 protected:
  // Adds the saved sound and all targets of the saved interaction to the item itself. Those that
  // are not set go into the list as nulls.
  void CollectHeld(std::vector<const void*>& out) const override {
    for (const InteractionEntry& e : entries_) {
      out.insert(out.end(), {e.object, e.sound.sound});
      // The items and pages the saved interaction leads to are restored verbatim.
      if (const qxInteraction* saved = e.interaction) {
        out.insert(out.end(), {saved->itemTargets[0], saved->itemTargets[1], saved->pageTargets[0],
                               saved->pageTargets[1], saved->markerTarget});
      }
    }
  }

 private:
  // A plain sound item on the item's page that plays the saved sound; none without memory.
  static qxItem* NewSoundItem(qxItem* item, const HiddenSound& sound) {
    // The sound item has to be linked into a page, so an item without one gets its interaction
    // back without a sound.
    if (item->page == nullptr) return nullptr;
    qxItem* holder = objNewItem(item->page);
    if (holder == nullptr) return nullptr;
    holder->type = type_code::kItemClass | item_kind::kSound;
    holder->sound = sound.sound;
    holder->playOption = sound.playOption;
    holder->style->flags = 0;
    // Linked only after its type, sound and option are set, so the notice below announces a
    // complete item.
    objLinkItem(item->page, holder, kInsertLast, nullptr);
    engine::notices().vwChangeNotice(nullptr, AsObject(item->page), AsObject(holder), kNoticeAdded);
    return holder;
  }
};

struct TextEntry {
  qxItem* object;
  qxTextRecord* text;
};

// Owns one text record per item that had text when the action was made, and exchanges pointers on
// apply. After that it is the replaced record that the destructor frees.
class TextAction : public ListAction<TextEntry> {
 public:
  TextAction(qxUndoManager* manager, qxObject* target) : ListAction(manager) {
    for (qxObject* object : objListMembers(target)) {
      qxItem* item = AsItem(object);
      if (item == nullptr || item->text == nullptr) continue;
      // A copy that failed leaves the entry without a record: apply skips it.
      entries_.push_back({item, objCopyTextRecord(item->text, FALSE)});
    }
  }
  ~TextAction() override {
    for (TextEntry& e : entries_) objFreeTextRecord(e.text);
  }
  LONG Apply() override {
    for (TextEntry& e : entries_) {
      // Text open in an edit window belongs to the editor's own undo.
      if (e.text == nullptr || e.object->text == nullptr || objTextEditedInPlace(e.object)) continue;
      std::swap(e.object->text, e.text);
      TellChanged(e.object);
    }
    return 1;
  }
};

// A page's transition: its code and the four values after its duration.
struct SlideTransitionEntry {
  qxPage* object;
  LONG code;
  std::array<LONG, 4> values;
};

// Works on pages and leaves other targets out. The values are plain numbers, so nothing has to be
// freed, and apply sends no notice.
class SlideTransitionAction : public ListAction<SlideTransitionEntry> {
 public:
  SlideTransitionAction(qxUndoManager* manager, qxObject* target) : ListAction(manager) {
    for (qxObject* object : objListMembers(target)) {
      if (!IsPageType(TypeOf(object))) continue;
      auto* page = reinterpret_cast<qxPage*>(object);
      SlideTransitionEntry e{page, page->code, {}};
      // The page's array and the entry's must have the same length: this copies all of the page's
      // values, while apply indexes both by the entry's size.
      std::copy(std::begin(page->values), std::end(page->values), e.values.begin());
      entries_.push_back(e);
    }
  }
  LONG Apply() override {
    for (SlideTransitionEntry& e : entries_) {
      std::swap(e.object->code, e.code);
      for (size_t i = 0; i < e.values.size(); ++i) std::swap(e.object->values[i], e.values[i]);
    }
    return 1;
  }
};

// What plays after the slide and whether the show passes it over.
struct SlidePlayEntry {
  qxPage* object;
  LONG targetIsMarker;
  void* target;
  LONG setting;
};

class SlidePlayAction : public ListAction<SlidePlayEntry> {
 public:
  SlidePlayAction(qxUndoManager* manager, qxObject* target) : ListAction(manager) {
    for (qxObject* object : objListMembers(target)) {
      if (!IsPageType(TypeOf(object))) continue;
      auto* page = reinterpret_cast<qxPage*>(object);
      entries_.push_back({page, page->targetIsMarker, page->target, page->one});
    }
  }
  LONG Apply() override {
    for (SlidePlayEntry& e : entries_) {
      // The switch says whether the target is a marker or a slide.
      std::swap(e.object->targetIsMarker, e.targetIsMarker);
      std::swap(e.object->target, e.target);
      std::swap(e.object->one, e.setting);
    }
    return 1;
  }

 protected:
  void CollectHeld(std::vector<const void*>& out) const override {
    // The target is an untyped pointer to a slide or marker that the action does not own, so it is
    // reported along with the page.
    for (const SlidePlayEntry& e : entries_) out.insert(out.end(), {e.object, e.target});
  }
};

// The path changes: a geometry and a transition record of the same items.
class PathAction : public qxUndoAction {
 public:
  PathAction(qxUndoManager* manager, qxObject* target)
      : qxUndoAction(manager), geometry_(manager, target), transition_(manager, target) {}
  LONG Apply() override {
    // Both results are stored before they are combined; calling Apply inside the condition would
    // skip the transitions if the geometry returned 0, leaving the pair half undone.
    const LONG geometry = geometry_.Apply();
    const LONG transition = transition_.Apply();
    return geometry != 0 && transition != 0 ? 1 : 0;
  }

 protected:
  void CollectHeld(std::vector<const void*>& out) const override {
    for (const qxItem* item : items_) out.push_back(item);
  }

 private:
  // Exists to reach the protected entries of the geometry action, which the enclosing class cannot
  // read from outside.
  class Geometry : public GeometryAction {
   public:
    using GeometryAction::GeometryAction;
    void Items(std::vector<const qxItem*>& out) const {
      for (const GeometryEntry& e : entries_) out.push_back(e.object);
    }
  };
  // The order of these members matters: items_ is initialised by reading geometry_, which must
  // have been constructed by then. Entries are never added or removed later, so the list stays
  // valid.
  Geometry geometry_;
  TransitionAction transition_;
  std::vector<const qxItem*> items_ = [this] {
    std::vector<const qxItem*> items;
    geometry_.Items(items);
    return items;
  }();
};

}  // namespace

// Like the functions below, reads the current state while constructing, so it is to be called
// before the change is made. Targets of an unsuitable type yield an action with fewer entries,
// possibly none, not a null pointer.
std::unique_ptr<qxUndoAction> undoNewGeometry(qxUndoManager* manager, qxObject* target) {
  return std::make_unique<GeometryAction>(manager, target);
}
std::unique_ptr<qxUndoAction> undoNewTiming(qxUndoManager* manager, qxObject* target) {
  return std::make_unique<TimingAction>(manager, target);
}
std::unique_ptr<qxUndoAction> undoNewFlip(qxUndoManager* manager, qxObject* target) {
  return std::make_unique<FlipAction>(manager, target);
}
std::unique_ptr<qxUndoAction> undoNewButtonStyle(qxUndoManager* manager, qxObject* target) {
  return std::make_unique<ButtonStyleAction>(manager, target);
}
std::unique_ptr<qxUndoAction> undoNewTransition(qxUndoManager* manager, qxObject* target) {
  return std::make_unique<TransitionAction>(manager, target);
}
std::unique_ptr<qxUndoAction> undoNewStyleSwap(qxUndoManager* manager, qxObject* target) {
  return std::make_unique<StyleSwapAction>(manager, target);
}
std::unique_ptr<qxUndoAction> undoNewBackgroundSwap(qxUndoManager* manager, qxObject* target) {
  return std::make_unique<BackgroundSwapAction>(manager, target);
}
std::unique_ptr<qxUndoAction> undoNewInteraction(qxUndoManager* manager, qxObject* target) {
  return std::make_unique<InteractionAction>(manager, target);
}
std::unique_ptr<qxUndoAction> undoNewSlideTransition(qxUndoManager* manager, qxObject* target) {
  return std::make_unique<SlideTransitionAction>(manager, target);
}
std::unique_ptr<qxUndoAction> undoNewSlidePlay(qxUndoManager* manager, qxObject* target) {
  return std::make_unique<SlidePlayAction>(manager, target);
}
std::unique_ptr<qxUndoAction> undoNewText(qxUndoManager* manager, qxObject* target) {
  return std::make_unique<TextAction>(manager, target);
}
std::unique_ptr<qxUndoAction> undoNewPath(qxUndoManager* manager, qxObject* target) {
  return std::make_unique<PathAction>(manager, target);
}
