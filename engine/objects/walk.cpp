/*
 * Steps through the objects of a container, forward or backward, one object per call. objWalkStart
 * checks that the container suits the kind of walk, stores it in the iterator and takes the first
 * step; objWalkStep takes each later one. A step draws its next object either from a view's
 * selection or from the container's own lists, and repeats until one passes the acceptance tests
 * or the source runs out. The iterator keeps no position: the caller hands back the current
 * object, and null means begin at the first or last one, so the current object must still be alive
 * and linked when the next step is taken.
 */
#include "objects/walk.h"

#include "model/model.h"
#include "model/upcalls.h"
#include "objects/object_list.h"

namespace {

// Finds the tail by following next from the head; an empty list gives null.
qxMediaResource* LastOf(qxMediaResource* r) {
  while (r != nullptr && r->next != nullptr) r = r->next;
  return r;
}

// Pictures that carry a texture and actors that have a finalLink are left out of resource walks.
// This is tested before the type filter, so a filter that names pictures does not bring them back.
bool SkippedResource(const qxMediaResource* r) {
  if (TypeOf(r) == type_code::kPicture) return reinterpret_cast<const qxPicture*>(r)->texture != nullptr;
  if (TypeOf(r) == type_code::kActor) return reinterpret_cast<const qxActor*>(r)->finalLink != nullptr;
  return false;
}

// Forward: pictures, actors, sounds, movies, MCI scripts. Backward: movies,
// sounds, actors, pictures, then MCI scripts.
qxObject* ResourceStep(qxPresentation* p, qxMediaResource* current, bool forward) {
  // Lists and types are parallel arrays and must keep the same order. MCI scripts come last both
  // ways, so a backward walk is not the exact reverse of a forward one.
  qxMediaResource* const forwardLists[] = {p->firstPicture, p->firstActor, p->firstSound, p->firstMovie,
                                           p->firstMCIScript};
  const DWORD forwardTypes[] = {type_code::kPicture, type_code::kActor, type_code::kSound, type_code::kMovie,
                                type_code::kMCIScript};
  qxMediaResource* const backwardLists[] = {p->firstMovie, p->firstSound, p->firstActor, p->firstPicture,
                                            p->firstMCIScript};
  const DWORD backwardTypes[] = {type_code::kMovie, type_code::kSound, type_code::kActor, type_code::kPicture,
                                 type_code::kMCIScript};
  qxMediaResource* const* lists = forward ? forwardLists : backwardLists;
  const DWORD* types = forward ? forwardTypes : backwardTypes;
  int index = 0;
  // The type of the current resource tells which list it is in; a type found in none ends the
  // walk. At the end of a list the search moves on to the next: forward from the last sound, index
  // 2, it goes to index 3 and gives the first movie, or the first MCI script when there are no
  // movies.
  if (current != nullptr) {
    while (index < 5 && types[index] != TypeOf(current)) ++index;
    if (index == 5) return nullptr;
    qxMediaResource* neighbour = forward ? current->next : current->prev;
    if (neighbour != nullptr) return reinterpret_cast<qxObject*>(neighbour);
    ++index;
  }
  for (; index < 5; ++index) {
    // A new list is entered at its head going forward and at its tail going backward; empty lists
    // are passed over.
    qxMediaResource* start = forward ? lists[index] : LastOf(lists[index]);
    if (start != nullptr) return reinterpret_cast<qxObject*>(start);
  }
  return nullptr;
}

// Works for any record with next and prev. A null current means start, which going backward costs
// a walk along the whole list to find its tail.
template <class Record>
qxObject* LinkedStep(Record* first, Record* current, bool forward) {
  if (current != nullptr) return reinterpret_cast<qxObject*>(forward ? current->next : current->prev);
  if (forward) return reinterpret_cast<qxObject*>(first);
  while (first != nullptr && first->next != nullptr) first = first->next;
  return reinterpret_cast<qxObject*>(first);
}

// Markers hang on the media resource, so a movie or sound item is first resolved to the resource
// it plays. Any other container, or an item without a resource, gives null.
qxMediaMarker* MarkerArrayOf(qxObject* container) {
  const DWORD type = TypeOf(container);
  qxMediaResource* resource = nullptr;
  if (type == type_code::kMovie || type == type_code::kSound) {
    resource = reinterpret_cast<qxMediaResource*>(container);
  } else if (type == (type_code::kItemClass | item_kind::kMovie)) {
    resource = reinterpret_cast<qxItem*>(container)->movie;
  } else if (type == (type_code::kItemClass | item_kind::kSound)) {
    resource = reinterpret_cast<qxItem*>(container)->sound;
  }
  if (resource == nullptr) return nullptr;
  qxMediaMarker** slot = objMediaMarkerSlot(resource);
  return slot != nullptr ? *slot : nullptr;
}

// Media markers lie in one array, not a linked list, so the position is worked out from the
// pointer. With three markers a backward walk yields indexes 2, 1 and 0, then reaches -1 and ends.
qxObject* MediaMarkerStep(qxObject* container, qxMediaMarker* current, bool forward) {
  qxMediaMarker* array = MarkerArrayOf(container);
  const LONG count = objMediaMarkerCount(array);
  if (count == 0) return nullptr;
  LONG index;
  if (current == nullptr) {
    index = forward ? 0 : count - 1;
  } else {
    // A marker whose offset falls outside the array ends the walk.
    const LONG at = static_cast<LONG>(current - array);
    if (at < 0 || at >= count) return nullptr;
    index = forward ? at + 1 : at - 1;
  }
  // The terminating element is never yielded.
  return (index >= 0 && index < count) ? reinterpret_cast<qxObject*>(&array[index]) : nullptr;
}

// The filter picks the pictographs of one orientation, the switch that the
// chart engine also reads when it draws bars or columns of pictures.
bool PictographFits(const qxIterator* walk, const qxPictograph* pictograph) {
  // Both fields are reduced to yes or no before comparing, so any nonzero filter matches any
  // nonzero switch. One walk therefore never yields both orientations.
  return (walk->pictographFilter != 0) == (pictograph->zero != 0);
}

qxObject* PictographStep(qxPresentation* p, const qxIterator* walk, qxPictograph* current, bool forward) {
  qxPictograph* next = reinterpret_cast<qxPictograph*>(LinkedStep(p->firstPictograph, current, forward));
  // The start switch affects only where a forward walk begins. With startWord values 0, 7, 0 the
  // walk starts at the second pictograph, yet the third still follows, as later steps do not look
  // at startWord.
  if (current == nullptr && forward && walk->pictographStart != 0) {
    while (next != nullptr && next->startWord == 0) next = next->next;
  }
  while (next != nullptr && !PictographFits(walk, next)) next = forward ? next->next : next->prev;
  return reinterpret_cast<qxObject*>(next);
}

// The candidate after the current one, before acceptance tests.
qxObject* Candidate(const qxIterator* walk, qxObject* container, qxObject* current, bool forward) {
  const DWORD containerType = TypeOf(container);
  // An object list is handled before the kind is looked at: its members come in list order
  // whatever they are, and Accepts then drops those that do not fit the kind.
  if (containerType == type_code::kObjectList) {
    auto* list = reinterpret_cast<qxObjectList*>(container);
    qxObject* next = current == nullptr ? (forward ? objListFirst(list) : objListLast(list))
                                        : (forward ? objListNext(list, current) : objListPrev(list, current));
    return next;
  }
  switch (walk->kind) {
    case qxWalkResources:
      return ResourceStep(reinterpret_cast<qxPresentation*>(container), reinterpret_cast<qxMediaResource*>(current),
                          forward);
    case qxWalkAllItems:
    case qxWalkEveryItem: {
      auto* item = reinterpret_cast<qxItem*>(current);
      auto* page = reinterpret_cast<qxPage*>(container);
      // These two kinds go through the whole tree, groups and their contents alike; whether hidden
      // items are dropped is decided in Accepts.
      if (item == nullptr) return reinterpret_cast<qxObject*>(forward ? page->firstItem : objLastItemInTree(page));
      return reinterpret_cast<qxObject*>(forward ? objNextItemInTree(item) : objPrevItemInTree(item));
    }
    // Follows only the page's own chain of items and never descends into a group.
    case qxWalkTopItems:
      return LinkedStep(reinterpret_cast<qxPage*>(container)->firstItem, reinterpret_cast<qxItem*>(current), forward);
    case qxWalkMarkers:
      // Pages keep their markers in a linked list and media in an array, so the container's type
      // decides how current is cast. A marker from one sort of container must not be passed with
      // the other.
      if (IsPageType(containerType)) {
        return LinkedStep(reinterpret_cast<qxPage*>(container)->firstMarker, reinterpret_cast<qxMarker*>(current),
                          forward);
      }
      return MediaMarkerStep(container, reinterpret_cast<qxMediaMarker*>(current), forward);
    case qxWalkPictographs:
      return PictographStep(reinterpret_cast<qxPresentation*>(container), walk,
                            reinterpret_cast<qxPictograph*>(current), forward);
    case qxWalkCharts: {
      // Charts are walked forward only; a backward walk is empty from the start.
      if (!forward) return nullptr;
      auto* chart = reinterpret_cast<qxChartHead*>(current);
      return reinterpret_cast<qxObject*>(chart != nullptr ? chart->next
                                                          : reinterpret_cast<qxPresentation*>(container)->firstChart);
    }
    case qxWalkSlides:
    case qxWalkMasters:
    case qxWalkPrintMasters: {
      auto* p = reinterpret_cast<qxPresentation*>(container);
      qxPage* first = walk->kind == qxWalkSlides ? p->firstSlide
                                                : (walk->kind == qxWalkMasters ? p->firstMaster : p->firstPrintMaster);
      return LinkedStep(first, reinterpret_cast<qxPage*>(current), forward);
    }
    // Texture walks, among others, end up here and yield nothing.
    default: return nullptr;
  }
}

// Applied only to members of an object list, which may mix types. A kind not named here, such as
// resources or markers, matches no member, so such a walk over a list comes out empty.
bool ListMemberFits(LONG kind, qxObject* member) {
  const DWORD type = TypeOf(member);
  switch (kind) {
    case qxWalkSlides: return type == type_code::kSlide;
    case qxWalkMasters: return type == type_code::kMaster;
    case qxWalkPrintMasters: return type == type_code::kPrintMaster;
    case qxWalkAllItems:
    case qxWalkEveryItem: return IsItemType(type);
    case qxWalkTopItems: return IsItemType(type) && reinterpret_cast<qxItem*>(member)->parent == nullptr;
    case qxWalkList: return true;
    default: return false;
  }
}

bool Accepts(const qxIterator* walk, qxObject* container, qxObject* candidate) {
  if (TypeOf(container) == type_code::kObjectList && !ListMemberFits(walk->kind, candidate)) return false;
  // Hidden items are dropped from the all-items and top-items walks, while qxWalkEveryItem keeps
  // them; that is the only difference between it and qxWalkAllItems.
  if ((walk->kind == qxWalkAllItems || walk->kind == qxWalkTopItems) && IsItemType(TypeOf(candidate)) &&
      !objViews().itemVisible(reinterpret_cast<qxItem*>(candidate))) {
    return false;
  }
  if (walk->kind == qxWalkResources && IsResourceType(TypeOf(candidate)) &&
      SkippedResource(reinterpret_cast<qxMediaResource*>(candidate))) {
    return false;
  }
  // No filter accepts everything, but a filter with a count of zero accepts nothing. Type codes
  // must match in full, so for items an entry has to hold the class and the kind together.
  if (walk->filter != nullptr) {
    for (LONG i = 0; i < walk->filter->count; ++i) {
      if (walk->filter->types[i] == TypeOf(candidate)) return true;
    }
    return false;
  }
  return true;
}

// The selection list that a walk with the use-selection switch reads.
qxSelectionList* SelectionOf(const qxIterator* walk, qxObject* container) {
  // The last argument picks the selection: 0 for items on the container, 1 for slides, 2 for
  // masters. Resources and print masters share 3, which is why SelectionFits must tell them apart.
  // Kinds without a selection give null, and the walk ends at once.
  switch (walk->kind) {
    case qxWalkResources:
    case qxWalkPrintMasters: return objViews().selectionOf(walk->viewPort, nullptr, 3);
    case qxWalkSlides: return objViews().selectionOf(walk->viewPort, nullptr, 1);
    case qxWalkMasters: return objViews().selectionOf(walk->viewPort, nullptr, 2);
    case qxWalkAllItems:
    case qxWalkEveryItem:
    case qxWalkTopItems: return objViews().selectionOf(walk->viewPort, container, 0);
    default: return nullptr;
  }
}

bool SelectionFits(LONG kind, qxObject* object, qxObject* container) {
  const DWORD type = TypeOf(object);
  switch (kind) {
    case qxWalkResources: return IsResourceType(type);
    case qxWalkPrintMasters: return type == type_code::kPrintMaster;
    case qxWalkTopItems: return IsItemType(type) && reinterpret_cast<qxItem*>(object)->parent == nullptr;
    // The item must also be on the container page, so selected items of another page are passed
    // over.
    case qxWalkAllItems:
    case qxWalkEveryItem:
      return IsItemType(type) && reinterpret_cast<qxItem*>(object)->page == reinterpret_cast<qxPage*>(container);
    default: return true;
  }
}

}  // namespace

namespace {
// Follows the last child down through nested groups. An item that is no group, or a group with no
// contents, is itself the answer.
qxItem* DeepestLast(qxItem* item) {
  while (item->groupContents != nullptr && item->groupContents->lastItem != nullptr) item = item->groupContents->lastItem;
  return item;
}
}  // namespace

// Backward order is the reverse of one that visits a group before its contents. For A, G holding B
// and C, then D, stepping back from D gives C, B, G, A: C is the deepest last item of G, and B,
// having no predecessor, leads to its parent. The first top-level item has no parent, which ends
// the walk.
qxItem* objPrevItemInTree(qxItem* item) {
  if (item->prev != nullptr) return DeepestLast(item->prev);
  return item->parent;
}

qxItem* objLastItemInTree(qxPage* page) { return page->lastItem != nullptr ? DeepestLast(page->lastItem) : nullptr; }

// Decides which kinds a container can serve. Only a texture walk may go without a container, and
// movies and sounds, whether resources or items, offer markers alone.
LONG objWalkCheckContainer(qxObject* container, const qxIterator* walk) {
  const LONG kind = walk->kind;
  if (container == nullptr) return kind == qxWalkTextures ? qxOK : qxBadArgument;
  const DWORD type = TypeOf(container);
  if (type == type_code::kMovie || type == type_code::kSound || type == (type_code::kItemClass | item_kind::kMovie) ||
      type == (type_code::kItemClass | item_kind::kSound)) {
    return kind == qxWalkMarkers ? qxOK : qxWrongType;
  }
  if (type == type_code::kPresentation) {
    // The range test relies on the kinds from qxWalkPictographs to qxWalkPrintMasters having
    // consecutive values, all of them served by a presentation. A kind added between them would be
    // accepted here too.
    return (kind == qxWalkResources || kind == qxWalkTextures || (kind >= qxWalkPictographs && kind <= qxWalkPrintMasters))
               ? qxOK
               : qxWrongType;
  }
  if (type == type_code::kSlide || type == type_code::kMaster || type == type_code::kPrintMaster) {
    return (kind == qxWalkAllItems || kind == qxWalkEveryItem || kind == qxWalkTopItems || kind == qxWalkMarkers ||
            kind == qxWalkNothing)
               ? qxOK
               : qxWrongType;
  }
  // A list takes any kind, since misfits are dropped member by member, but it cannot be combined
  // with a selection.
  if (type == type_code::kObjectList) return walk->useSelection ? qxNotApplicable : qxOK;
  return qxWrongType;
}

qxObject* objWalkStep(const qxIterator* walk, qxObject* current, bool forward) {
  qxObject* container = walk->container;
  if (walk->useSelection) {
    qxSelectionList* selection = SelectionOf(walk, container);
    if (selection == nullptr) return nullptr;
    // Null asks for the end of the selection where the walk begins. The loop must stop when a step
    // returns null, because going round again with it would start the walk over.
    qxObject* next = current;
    do {
      next = next == nullptr ? objViews().selectionEnd(selection, forward)
                             : objViews().selectionStep(selection, next, forward);
    } while (next != nullptr && (!SelectionFits(walk->kind, next, container) || !Accepts(walk, container, next)));
    return next;
  }
  // Textures belong to the texture subsystem, which has not given any.
  if (container == nullptr) return nullptr;
  // Rejected candidates become the position for the next try, so a run of hidden or filtered
  // objects is passed within one call. As above, null has to end the loop.
  qxObject* next = current;
  do {
    next = Candidate(walk, container, next, forward);
  } while (next != nullptr && !Accepts(walk, container, next));
  return next;
}

// The result is cleared first, so a failed check leaves null in it. A return of qxOK with null
// means the walk is valid but empty.
LONG objWalkStart(qxObject* container, qxIterator* walk, bool forward, qxObject** out) {
  *out = nullptr;
  if (LONG status = objWalkCheckContainer(container, walk)) return status;
  // Stored only once the check has passed, and before the step, which reads the container from the
  // iterator.
  walk->container = container;
  *out = objWalkStep(walk, nullptr, forward);
  return qxOK;
}
