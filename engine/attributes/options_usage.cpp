// The presentation's show options as the host's options dialog reads and
// writes them (#88, #89), which items use a resource (#139), and what a
// presentation or page refers to (#368).
#include <qnden50/properties.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "attributes/attr_apply.h"
#include "library/module_table.h"
#include "model/engine_state.h"
#include "model/lookups.h"
#include "model/model.h"
#include "model/range_interactions.h"
#include "objects/object_list.h"
#include "chart/cht_items.h"

namespace {

// Moves show options between a presentation and the host's attribute block, and walks objects to
// find who holds a resource or what a presentation or page leads to. The exported functions check
// the engine's status first and then hand over to the local helpers. On reading, a slot is filled
// only if attrWanted accepts its state, and is then marked valid; on writing, only slots already
// marked valid are taken. The holders of a resource are gathered before any answer is written,
// while references go straight to the callback, with one Enumeration passed down so that a stop is
// remembered across nested walks.
constexpr DWORD kPresentationChanged = 8;
constexpr LONG kScreenUnits = 3;
constexpr LONG kPercentBase = 100;

bool Given(WORD state) { return attrState(state) == kStateValid; }
LONG Inverted(LONG word) { return word == 0 ? 1 : 0; }
LONG Flag(LONG word) { return word != 0 ? 1 : 0; }

// Options ---------------------------------------------------------------------

// One option of the block: where it lives in the presentation.
struct OptionField {
  WORD* state;
  LONG* value;
};

// The value is copied as bytes, so the slot has to be as large as a LONG but need not be declared
// or aligned as one. An unwanted slot keeps both its content and its state.
void Report(LONG all, WORD* state, void* slot, LONG value) {
  if (!attrWanted(all, *state)) return;
  std::memcpy(slot, &value, sizeof value);
  attrSetValid(state);
}

LONG GetOptions(qxPresentation* p, qxOptionsAttrs* a) {
  const LONG all = a->all;
  // The order is the block's slot order, and SetOptions relies on the same indexes. Slots 0, 1, 2
  // and 5 are stored with the opposite sense: a stored 0 is reported as 1, and any other stored
  // value as 0.
  const LONG options[7] = {Inverted(p->showOptions[0]), Inverted(p->showOptions[1]), Inverted(p->showOptions[2]),
                           p->playContinuously,         p->fitToScreen,              Inverted(p->hidePens),
                           Flag(p->displayControlPanel)};
  for (int i = 0; i < 7; ++i) Report(all, &a->optionStates[i], &a->options[i], options[i]);
  // The four pens the show draws with: their colours and widths.
  for (int i = 0; i < 4; ++i) {
    const qxColor& color = p->colors[i];
    Report(all, &a->groupAStates[i], &a->groupA[i], static_cast<LONG>(RGB(color.red, color.green, color.blue)));
    if (attrWanted(all, a->groupBStates[i])) {
      // The measure's value carries two numbers: the base of 100 in the high word and the pen
      // width in the low word. A width of 2 becomes 0x00640002.
      const qxMeasure m{kScreenUnits, static_cast<LONG>((kPercentBase << 16) | objPenWidth(p, i))};
      std::memcpy(&a->groupB[i], &m, sizeof m);
      attrSetValid(&a->groupBStates[i]);
    }
    Report(all, &a->groupCStates[i], &a->groupC[i], p->optionGroupC[i]);
  }
  // One state covers two slots, the flag and its value, so the value is written under the same
  // test and has no state of its own.
  if (attrWanted(all, a->laterStates[0])) {
    Report(all, &a->laterStates[0], &a->option8, Inverted(p->option8));
    const LONG value = p->option8Value * 1000;
    std::memcpy(&a->option8Value, &value, sizeof value);
  }
  // Entry i pairs with laterStates[1 + i], because state 0 belongs to option8. The sixth entry
  // comes from the engine state, not from this presentation, and the last is reported as 0 and has
  // no counterpart in SetOptions.
  const LONG later[8] = {p->advanceSwitches & 0x1 ? 1 : 0, p->advanceSwitches & 0x2 ? 1 : 0,
                         p->option11,                     static_cast<LONG>(p->cursorMode),
                         Flag(p->option13),               engState().sharedShowOption,
                         p->waitForInput,                 0};
  for (int i = 0; i < 8; ++i) Report(all, &a->laterStates[1 + i], &a->laterOptions[i], later[i]);
  return qxOK;
}

LONG Read(const void* slot) {
  LONG value = 0;
  std::memcpy(&value, slot, sizeof value);
  return value;
}

// Looks only at the states, not at the block's all field, so an option whose state isn't valid
// keeps its stored value. Each conversion mirrors the one in GetOptions.
LONG SetOptions(qxPresentation* p, qxOptionsAttrs* a) {
  LONG* inverted[] = {&p->showOptions[0], &p->showOptions[1], &p->showOptions[2]};
  for (int i = 0; i < 3; ++i) {
    if (Given(a->optionStates[i])) *inverted[i] = Inverted(Read(&a->options[i]));
  }
  if (Given(a->optionStates[3])) p->playContinuously = Read(&a->options[3]);
  if (Given(a->optionStates[4])) p->fitToScreen = Read(&a->options[4]);
  if (Given(a->optionStates[5])) p->hidePens = Inverted(Read(&a->options[5]));
  if (Given(a->optionStates[6])) p->displayControlPanel = Flag(Read(&a->options[6]));
  for (int i = 0; i < 4; ++i) {
    if (Given(a->groupAStates[i])) {
      const auto rgb = static_cast<COLORREF>(Read(&a->groupA[i]));
      p->colors[i] = qxColor{GetRValue(rgb), GetGValue(rgb), GetBValue(rgb), 0};
    }
    if (Given(a->groupBStates[i])) {
      qxMeasure m{};
      std::memcpy(&m, &a->groupB[i], sizeof m);
      qxMeasure out{kScreenUnits, 0};
      // The conversion asks for screen units at base 100, the form GetOptions reports. Only the
      // low word of the result is the width, so the base in the high word is masked off before the
      // value is narrowed to a byte.
      qxConvertMeasure(&m, kScreenUnits, kPercentBase, &out);
      p->optionBytes[i] = static_cast<BYTE>(out.value & 0xFFFF);
    }
    if (Given(a->groupCStates[i])) p->optionGroupC[i] = static_cast<BYTE>(Read(&a->groupC[i]));
  }
  if (Given(a->laterStates[0])) {
    p->option8 = Inverted(Read(&a->option8));
    // Integer division drops the remainder: 2500 is stored as 2 and will be read back as 2000.
    p->option8Value = static_cast<SHORT>(Read(&a->option8Value) / 1000);
  }
  const WORD* later = &a->laterStates[1];
  const LONG* values = a->laterOptions;
  // Changes one bit of advanceSwitches and leaves the others as they are. With 0x5 stored, a zero
  // in slot 0 gives 0x4, and a nonzero slot 1 then gives 0x6.
  auto bit = [&](int i, LONG mask) {
    if (!Given(later[i])) return;
    p->advanceSwitches = Read(&values[i]) != 0 ? (p->advanceSwitches | mask) : (p->advanceSwitches & ~mask);
  };
  bit(0, 0x1);
  bit(1, 0x2);
  if (Given(later[2])) p->option11 = Read(&values[2]);
  if (Given(later[3])) p->cursorMode = static_cast<signed char>(Read(&values[3]));
  // Stored as 3 or 0, while GetOptions reduces whatever is nonzero to 1, so the host sees a plain
  // flag.
  if (Given(later[4])) p->option13 = Read(&values[4]) != 0 ? 3 : 0;
  // This value lives in the engine state, so setting it through one presentation changes what
  // GetOptions reports for the others too.
  if (Given(later[5])) engState().sharedShowOption = Read(&values[5]);
  if (Given(later[6])) p->waitForInput = Read(&values[6]);
  // Sent once after all slots are stored, even if no slot was valid.
  objNotifyChange(p, nullptr, kPresentationChanged);
  return qxOK;
}

// Callers cast the object to qxPresentation on qxOK, so the type test here is what makes that cast
// valid. The null test has to come before TypeOf looks at the object.
LONG CheckPresentation(qxObject* object, const void* attrs) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || attrs == nullptr) return qxBadArgument;
  return TypeOf(object) == type_code::kPresentation ? qxOK : qxWrongType;
}

// Usage -----------------------------------------------------------------------

struct Holders {
  const qxMediaResource* resource;
  std::vector<qxObject*> items;
};

// Compares by pointer, so an equal copy of a resource does not count as held. A picture is looked
// for only in the item's style, where the style may be null; other resource types are compared
// with each of the item's media slots as well.
bool Holds(const qxItem* item, const qxMediaResource* r) {
  if (TypeOf(r) == type_code::kPicture) return item->style != nullptr && item->style->picture == r;
  return item->movie == r || item->actor == r || item->sound == r || item->mciScript == r ||
         (item->style != nullptr && item->style->picture == r);
}

// Objects that aren't items are passed over. The search before adding keeps each holder once, so
// the count in ResourceUsage is a number of distinct items even if the walk meets one twice.
LONG CollectHolder(qxObject* object, void* data) {
  auto* holders = static_cast<Holders*>(data);
  if (!IsItemType(TypeOf(object))) return 0;
  if (Holds(reinterpret_cast<qxItem*>(object), holders->resource) &&
      std::find(holders->items.begin(), holders->items.end(), object) == holders->items.end()) {
    holders->items.push_back(object);
  }
  return 0;
}

// The slot is copied to a local LONG and back, since attrMergeInt needs a LONG to work on and the
// slot may be declared otherwise.
void MergeUsage(LONG index, WORD* state, void* slot, LONG value) {
  LONG current = Read(slot);
  attrMergeInt(index, state, &current, value);
  std::memcpy(slot, &current, sizeof current);
}

LONG ResourceUsage(LONG index, qxMediaResource* resource, qxUsageAttrs* a) {
  const LONG all = a->all;
  // Refused before the walk, so nothing in the block has changed: asking for everything works only
  // for the object with index 0.
  if ((all != 0 && index > 0) || Given(a->refusedState)) return qxNotApplicable;
  Holders holders{resource, {}};
  objWalkPresentation(resource->presentation, CollectHolder, &holders, kWalkNoBackground);
  if (attrWanted(all, a->usersState)) {
    // With no holders the list stays null, yet the state is still marked valid: null here means an
    // empty answer, not a missing one.
    qxObjectList* list = nullptr;
    if (!holders.items.empty()) {
      list = objListNew();
      if (list == nullptr) return qxOutOfMemory;
      list->memberType = type_code::kItemClass;
      list->classOnly = 1;
      for (qxObject* item : holders.items) {
        if (objListAddTail(list, item) != qxOK) {
          // The list has not been stored in the block yet, so it must be destroyed here or it
          // would leak. After success the block holds the only pointer to it.
          objListDestroy(list);
          return qxOutOfMemory;
        }
      }
    }
    a->users = reinterpret_cast<qxObject*>(list);
    attrSetValid(&a->usersState);
  }
  if (attrWanted(all, a->inUseState)) MergeUsage(index, &a->inUseState, &a->inUse, holders.items.empty() ? 0 : 1);
  if (attrWanted(all, a->countState))
    MergeUsage(index, &a->countState, &a->count, static_cast<LONG>(holders.items.size()));
  return qxOK;
}

LONG GetUsage(LONG index, qxObject* object, void* record) {
  auto* a = static_cast<qxUsageAttrs*>(record);
  const DWORD type = TypeOf(object);
  const LONG all = a->all;
  if (IsResourceType(type)) return ResourceUsage(index, reinterpret_cast<qxMediaResource*>(object), a);
  if (IsItemType(type) || type == type_code::kPictograph) {
    // Items and pictographs can only answer whether they are in use. An explicit request for the
    // count is refused, and the users slot below is marked not applicable instead of failing the
    // call.
    if (Given(a->refusedState) || Given(a->countState)) return qxNotApplicable;
    BOOL inUse = FALSE;
    if (type == type_code::kPictograph) {
      auto* pictograph = reinterpret_cast<qxPictograph*>(object);
      if (pictograph->presentation == nullptr) return qxNoContainer;
      inUse = chtPictographInUse(pictograph->presentation, pictograph);
    } else {
      inUse = objRecordInUse(reinterpret_cast<qxItem*>(object));
    }
    if (attrWanted(all, a->usersState)) {
      a->usersState = kStateNotApplicable;
      a->users = nullptr;
    }
    if (attrWanted(all, a->inUseState)) MergeUsage(index, &a->inUseState, &a->inUse, inUse ? 1 : 0);
    return qxOK;
  }
  return qxNotApplicable;
}

// References ------------------------------------------------------------------

struct Enumeration {
  qxReferenceCallback callback;
  LONG_PTR user;
  bool stopped = false;
  // Null objects are skipped without counting as a stop, so callers can pass a missing target
  // straight in. Once the callback returns 0, stopped stays set and it is not called again.
  bool tell(void* object, DWORD kind) {
    if (!stopped && object != nullptr && callback(user, static_cast<qxObject*>(object), kind) == 0) stopped = true;
    return !stopped;
  }
};

qxPage* LastSlide(qxPresentation* p) { return p != nullptr ? p->lastSlide : nullptr; }

// The slide an interaction on the page leads to, by its flow code.
qxPage* InteractionTarget(const qxInteraction* it, qxPage* page) {
  qxPresentation* p = page->presentation;
  // The flow code is the low six bits; higher bits are ignored. Flags of 0x43 give 3, the first
  // slide. Codes without a slide give null, which tell skips.
  switch (it->targetFlags & 0x3F) {
    case 1: return page->next;
    case 2: return page->prev;
    case 3: return p != nullptr ? p->firstSlide : nullptr;
    case 4: return LastSlide(p);
    case 6:
    case 25: return it->pageTargets[0];
    case 9: return it->markerTarget != nullptr ? static_cast<qxMarker*>(it->markerTarget)->page : nullptr;
    default: return nullptr;
  }
}

// Yields at most one reference per item, and a picture in the style wins over a sound. The pointer
// leads into the resource itself, not to a copy.
qxMediaRef* ItemMedia(qxItem* item) {
  if (item->style != nullptr && item->style->picture != nullptr) {
    return &reinterpret_cast<qxPicture*>(item->style->picture)->media;
  }
  if (item->sound != nullptr) return &reinterpret_cast<qxSound*>(item->sound)->media;
  return nullptr;
}

// The slide an interaction leads to, and the media file it opens.
bool EnumInteraction(qxInteraction* it, qxPage* page, Enumeration& e) {
  if (it == nullptr) return true;
  if (!e.tell(InteractionTarget(it, page), type_code::kSlide)) return false;
  return (it->secondFlags & 0x3F) != 9 || it->media.data == nullptr || e.tell(&it->media, type_code::kMediaRef);
}

// The list argument supplies the items and changes on the way into groups, while page stays the
// slide being examined, so next and previous targets are resolved from that slide at any depth.
// With onPage false only media are reported, not interactions. A false result means the callback
// stopped the walk and is passed up through each level.
bool EnumItems(qxPage* list, qxPage* page, bool onPage, Enumeration& e) {
  for (qxItem* item = list->firstItem; item != nullptr; item = item->next) {
    if (!e.tell(ItemMedia(item), type_code::kMediaRef)) return false;
    if (onPage) {
      if (!EnumInteraction(item->interaction, page, e)) return false;
      for (qxInteraction* range : objRangeInteractions(item->text)) {
        if (!EnumInteraction(range, page, e)) return false;
      }
    }
    if (item->groupContents != nullptr && !EnumItems(item->groupContents, page, onPage, e)) return false;
  }
  return true;
}

// The page that follows in a show: the named successor's page, else the next page.
qxPage* Follower(qxPage* page) {
  void* target = page->target;
  // Both null and -1 mean that no successor is named. The -1 must be caught here, before the
  // pointer is cast and read.
  if (target != nullptr && target != reinterpret_cast<void*>(-1)) {
    return page->targetIsMarker != 0 ? static_cast<qxMarker*>(target)->page : static_cast<qxPage*>(target);
  }
  return page->next;
}

}  // namespace

extern "C" LONG qxGetPresentationOptions(qxObject* object, qxOptionsAttrs* attrs) {
  if (LONG status = CheckPresentation(object, attrs)) return status;
  return GetOptions(reinterpret_cast<qxPresentation*>(object), attrs);
}

extern "C" LONG qxSetPresentationOptions(qxObject* object, qxOptionsAttrs* attrs) {
  if (LONG status = CheckPresentation(object, attrs)) return status;
  return SetOptions(reinterpret_cast<qxPresentation*>(object), attrs);
}

extern "C" LONG qxGetResourceUsage(qxObject* object, qxUsageAttrs* attrs) {
  if (LONG status = engEntryStatus()) return status;
  return attrApply(object, attrs, GetUsage, 0, false);
}

extern "C" LONG qxEnumReferences(qxObject* object, qxReferenceCallback callback, LONG_PTR user) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || callback == nullptr) return qxBadArgument;
  Enumeration e{callback, user};
  const DWORD type = TypeOf(object);
  if (type == type_code::kPresentation) {
    for (qxPage* page = reinterpret_cast<qxPresentation*>(object)->firstSlide; page != nullptr; page = page->next) {
      if (!e.tell(page, type_code::kSlide)) break;
    }
  } else if (IsPageType(type)) {
    auto* page = reinterpret_cast<qxPage*>(object);
    qxPage* follower = Follower(page);
    // A null follower must not reach TypeOf, and a master is not reported as a slide. The result
    // of tell can be ignored because stopped keeps later calls from reaching the callback.
    if (follower == nullptr || TypeOf(follower) != type_code::kMaster) e.tell(follower, type_code::kSlide);
    if (EnumItems(page, page, true, e) && page->master != nullptr) EnumItems(page->master, page, false, e);
  }
  return qxOK;
}
