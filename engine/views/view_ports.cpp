/*
 * Keeps the list of view ports and the selection lists each of them owns, and carries out
 * selection changes together with the notices that report them. A change enters through
 * vwApplySelection, is made by vwChangeSelection on the first port's list and is then repeated on
 * the ports linked to it. The registry is shared state: it owns the ports and the copies that
 * notices read, and an observer of freed records strikes their addresses from both. Ports are
 * recognised by address alone, so one has to be in the registry before it can be linked, selected
 * in or given client data. The model reaches this code through the hooks that vwInstallModelHooks
 * sets.
 */
#include "views/view_ports.h"

#include <algorithm>
#include <new>
#include <span>

#include "library/module_table.h"
#include "model/alloc.h"
#include "model/upcalls.h"
#include "objects/containers.h"
#include "objects/object_list.h"
#include "views/change_notices.h"
#include "views/contexts.h"

#include <qnden50/views.h>

namespace {

// The engine-wide list of view ports, made with the first port and kept
// until the library unloads. It also drops freed records from every
// selection, so no selection outlives what it names.
class Registry {
 public:
  // Built at the first call, which also registers the dispose observer; since this is the one
  // instance, the observer is registered once.
  static Registry& get() {
    static Registry registry;
    return registry;
  }
  std::vector<std::unique_ptr<qxViewPort>> ports;
  // The copies notices read: the first `copiesInUse` are taken, the rest
  // wait with their room for the next notices.
  std::vector<std::unique_ptr<qxSelectionList>> copies;
  // Also the index of the next copy to hand out. It moves only in vwTakeNoticeCopy and
  // vwReturnNoticeCopy, which keep the taken copies in front.
  size_t copiesInUse = 0;

 private:
  Registry() {
    objAddDisposeObserver([](const void* record) { get().Forget(record); });
  }
  // The record may be of another type than the casts say. They serve to compare addresses, and
  // nothing is read through them.
  void Forget(const void* record) {
    // An object list (the live lists of views and the lists notices hand
    // out, made and freed with every selection) is no port, owner, page or
    // selected object: nothing here can name it.
    if (TypeOf(record) == type_code::kObjectList) return;
    // Waiting copies need no look, as they were emptied when they came back. Dropping the cursor
    // makes the next step search for its entry, because the indexes behind the erased one have
    // shifted.
    for (size_t i = 0; i < copiesInUse; ++i) {
      if (std::erase(copies[i]->entries, static_cast<const qxObject*>(record)) != 0) copies[i]->cursorEntry = nullptr;
    }
    for (const auto& port : ports) {
      if (port->head.owner == record) port->head.owner = nullptr;
      std::erase(port->linked, static_cast<const qxViewPort*>(record));
      for (const auto& list : port->selections) {
        if (list->container == record) {
          // The key has to go while the container's address is still known. Left in place, it
          // would hand this old list to a new object made at the same address. The list itself
          // stays with the port, but can no longer be found by key.
          port->byKey.erase({list->container, list->kind});
          list->container = nullptr;
        }
        if (std::erase(list->entries, static_cast<const qxObject*>(record)) != 0) {
          list->cursorEntry = nullptr;
        }
      }
    }
  }
};

bool Contains(const std::vector<qxObject*>& entries, const qxObject* object) {
  return std::find(entries.begin(), entries.end(), object) != entries.end();
}

// The class of objects a list holds: items for a page's list, slides for
// kind 1, the presentation's other pages otherwise.
bool HoldsItems(const qxSelectionList& list) { return list.container != nullptr; }

// Change notices of a selection change go to the changed port alone.
void NoticeAboutTarget(qxViewPort* port, qxObject* container, qxObject* target, LONG argument2 = 1) {
  vwChangeNotice notice(port, container, target, kNoticeChanged);
  notice.DeliverTo(port, 1, argument2);
}

void NoticeAboutSelection(qxViewPort* port, const qxSelectionList& list, qxObject* container, DWORD memberType,
                          LONG argument2 = 0) {
  // An empty list sends nothing, so clearing an empty selection gives no notice from here.
  if (list.entries.empty()) return;
  vwSelectionListNotice notice(port, list, container, memberType);
  notice.DeliverTo(port, 1, argument2);
}

bool Append(qxSelectionList& list, qxObject* object, bool atHead) {
  try {
    list.entries.insert(atHead ? list.entries.begin() : list.entries.end(), object);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

// Compares addresses without reading the object, so a pointer to something else, or to a port
// already disposed, gives null.
qxViewPort* vwAsViewPort(qxObject* object) {
  if (object == nullptr) return nullptr;
  for (const auto& port : Registry::get().ports) {
    if (reinterpret_cast<qxObject*>(port.get()) == object) return port.get();
  }
  return nullptr;
}

const std::vector<std::unique_ptr<qxViewPort>>& vwRegistry() { return Registry::get().ports; }

LONG vwCreateViewPort(DWORD type, qxObject* presentation, qxObject** out) {
  *out = nullptr;
  try {
    auto port = std::make_unique<qxViewPort>();
    port->head.type = type;
    port->head.owner = presentation;
    // Room for the usual case, not a limit: both vectors grow past ten.
    port->selections.reserve(10);
    port->linked.reserve(10);
    *out = reinterpret_cast<qxObject*>(port.get());
    // The out pointer is taken before this move empties the local one. It stays valid when the
    // vector grows, since only the owning pointers move and not the ports. If the growth fails,
    // the port is freed and the out pointer is set back to null.
    Registry::get().ports.push_back(std::move(port));
  } catch (const std::bad_alloc&) {
    *out = nullptr;
    return qxOutOfMemory;
  }
  return qxOK;
}

LONG vwDisposeViewPort(qxObject* object) {
  auto& ports = Registry::get().ports;
  const auto it = std::find_if(ports.begin(), ports.end(), [object](const auto& port) {
    return reinterpret_cast<qxObject*>(port.get()) == object;
  });
  if (it == ports.end()) return qxViewPortNotRegistered;
  const qxViewPort* gone = it->get();
  // Links are bare addresses, so the other ports must drop theirs before the port is freed.
  // Otherwise a later port at the same address would seem to be linked already.
  for (const auto& port : ports) std::erase(port->linked, gone);
  // Frees the port and, with it, the selection lists it owns.
  ports.erase(it);
  return qxOK;
}

// The lists themselves stay: the host's live lists over them keep showing
// the port's selection, now empty, instead of pointing at freed lists.
void vwClearSelections(qxObject* object) {
  if (qxViewPort* port = vwAsViewPort(object)) {
    for (const auto& list : port->selections) {
      list->entries.clear();
      list->cursorEntry = nullptr;
      list->cursorIndex = 0;
    }
    // Drops the links going out from this port; links from other ports to it remain.
    port->linked.clear();
  }
}

qxSelectionList* vwTakeNoticeCopy() {
  Registry& registry = Registry::get();
  // A new copy is made only when none is waiting. With two copies and one in use, copies[1] is
  // handed out and the count becomes 2.
  if (registry.copiesInUse == registry.copies.size()) {
    try {
      registry.copies.push_back(std::make_unique<qxSelectionList>());
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  return registry.copies[registry.copiesInUse++].get();
}

void vwReturnNoticeCopy(qxSelectionList* copy) {
  Registry& registry = Registry::get();
  auto& copies = registry.copies;
  const auto taken = copies.begin() + static_cast<ptrdiff_t>(registry.copiesInUse);
  // Notices end in the order opposite to their start: mostly the last one taken comes back.
  const auto it = std::find_if(copies.begin(), taken, [copy](const auto& list) { return list.get() == copy; });
  // Null, or a copy already returned, is not among the taken ones and is ignored.
  if (it == taken) return;
  // Swapping with the last taken copy keeps the taken ones in front without moving any list in
  // memory. If A, B, C are taken and A comes back, the order becomes C, B, A with two in use, and
  // pointers to B and C still hold.
  std::iter_swap(it, taken - 1);
  --registry.copiesInUse;
  // Emptied here so that the next taker gets a clean copy; clear keeps the vector's room.
  copy->entries.clear();
  copy->container = nullptr;
  copy->kind = 0;
  copy->cursorEntry = nullptr;
  copy->cursorIndex = 0;
}

void vwForgetObject(qxObject* object) {
  for (const auto& port : Registry::get().ports) {
    if (port->head.owner == object) port->head.owner = nullptr;
  }
}

qxSelectionList* vwGetSelectionList(qxObject* object, qxObject* container, LONG kind) {
  qxViewPort* port = vwAsViewPort(object);
  return port != nullptr ? vwGetSelectionList(*port, container, kind) : nullptr;
}

// Only looks: null means no list has been asked for yet under this container and kind, whereas
// vwGetSelectionList makes one.
const qxSelectionList* vwFindSelectionList(const qxViewPort& port, const qxObject* container, LONG kind) {
  const auto found = port.byKey.find({container, kind});
  return found != port.byKey.end() ? found->second : nullptr;
}

qxSelectionList* vwGetSelectionList(qxViewPort& port, const qxObject* container, LONG kind) {
  if (const auto found = port.byKey.find({container, kind}); found != port.byKey.end()) return found->second;
  try {
    auto list = std::make_unique<qxSelectionList>();
    list->container = const_cast<qxObject*>(container);
    list->kind = kind;
    list->port = &port;
    // The key goes in first, pointing at a list that the port does not own yet. If push_back then
    // fails, the handler takes the key out again, so the map does not name a freed list.
    port.byKey.emplace(qxSelectionKey{container, kind}, list.get());
    port.selections.push_back(std::move(list));
  } catch (const std::bad_alloc&) {
    port.byKey.erase({container, kind});
    return nullptr;
  }
  return port.selections.back().get();
}

BOOL vwApplySelection(qxSelectionList* list, qxObject* target, LONG mode, DWORD memberType) {
  if (list == nullptr) return FALSE;
  qxViewPort* first = list->port;
  // If the first port's change fails, the linked ports are left alone. Failures in the linked
  // ports do not affect the result.
  if (vwChangeSelection(list, target, mode, first, first, memberType) != qxOK) return FALSE;
  const qxObject* container = list->container;
  const LONG kind = list->kind;
  // The walk copies the links: a handler of the notices may change them.
  const std::vector<qxViewPort*> linked = first->linked;
  for (qxViewPort* port : linked) {
    // Going through the untyped overload looks the port up again, so one disposed by a handler
    // since the links were copied gives null and is skipped.
    qxSelectionList* follower = vwGetSelectionList(reinterpret_cast<qxObject*>(port), const_cast<qxObject*>(container),
                                                   kind);
    // Only direct links are followed, not the links of the follower. The mode is passed on as
    // given, so with kSelectToggle each port decides by its own entries.
    if (follower != nullptr) vwChangeSelection(follower, target, mode, port, first, memberType);
  }
  return TRUE;
}

LONG vwChangeSelection(qxSelectionList* list, qxObject* target, LONG mode, qxViewPort* port, qxViewPort* source,
                       DWORD memberType) {
  if (mode < kSelectOnly || mode > kSelectAll) return qxNotFound;
  // A list without a container reports the port's owner as the container in its notices.
  qxObject* container = list->container != nullptr ? list->container : port->head.owner;
  LONG status = qxOK;
  if (mode == kSelectClear) {
    // Has to come before the clear: the notice names the entries about to go, and an emptied list
    // would send none.
    NoticeAboutSelection(port, *list, container, memberType);
    list->entries.clear();
  } else if (mode == kSelectAll) {
    NoticeAboutSelection(port, *list, container, memberType);
    list->entries.clear();
    if (HoldsItems(*list)) {
      for (qxItem* item = reinterpret_cast<qxPage*>(list->container)->firstItem; item != nullptr; item = item->next) {
        // Each item goes in at the head, so the page's chain A, B, C is selected as C, B, A and
        // vwSelectionFirst gives C.
        if (!Append(*list, reinterpret_cast<qxObject*>(item), true)) {
          list->entries.clear();
          status = qxOutOfMemory;
          break;
        }
      }
    } else {
      // Without a container there is no item chain to walk; the old selection is gone all the
      // same.
      status = qxNotApplicable;
    }
    NoticeAboutSelection(port, *list, container, memberType, 1);
  } else {
    // One object is its own only member; a list's members are copied, as a
    // handler of the notices may change the list.
    qxObject* const single[1] = {target};
    std::vector<qxObject*> listed;
    std::span<qxObject* const> members;
    if (target != nullptr && TypeOf(target) == type_code::kObjectList) {
      listed = objListMembers(target);
      members = listed;
    } else if (target != nullptr) {
      members = single;
    }
    // A null target or an empty list leaves no members: the entries stay as they are and only the
    // closing selection notice is sent.
    for (size_t i = 0; i < members.size() && status == qxOK; ++i) {
      qxObject* member = members[i];
      const bool firstMember = i == 0;
      const bool lastMember = i + 1 == members.size();
      // The first member settles the toggle for the whole target. With B selected and a target
      // list A, B, A is missing, so the mode becomes add: A is appended, B stays, and the result
      // is B, A.
      if (firstMember && mode == kSelectToggle) mode = Contains(list->entries, member) ? kSelectRemove : kSelectAdd;
      switch (mode) {
        case kSelectOnly:
          if (firstMember) {
            NoticeAboutSelection(port, *list, container, memberType);
            list->entries.clear();
          }
          if (!Append(*list, member, true)) status = qxOutOfMemory;
          // One notice covers the whole change and names the target as it was passed, be it an
          // object or a list.
          if (lastMember) NoticeAboutTarget(port, container, target);
          break;
        case kSelectAdd:
          if (!Contains(list->entries, member) && !Append(*list, member, false)) status = qxOutOfMemory;
          if (lastMember) NoticeAboutTarget(port, container, target);
          break;
        default:
          // Removal is announced before the first member goes; what is left of the selection is
          // announced after the last one, if anything is left.
          if (firstMember) NoticeAboutTarget(port, container, target);
          std::erase(list->entries, member);
          if (lastMember) NoticeAboutSelection(port, *list, container, memberType);
          break;
      }
    }
  }
  // Sent for failed changes too. The source is the port where the change began, which differs from
  // the port itself when a link passed it on.
  vwSendSelectionNotice(port, source, container, memberType);
  // Reset after the notices, so that a walk made by a handler leaves no place behind in the
  // changed list.
  list->cursorEntry = nullptr;
  list->cursorIndex = 0;
  return status;
}

qxObject* vwSelectionFirst(qxSelectionList* list) {
  if (list == nullptr || list->entries.empty()) return nullptr;
  list->cursorIndex = 0;
  return list->cursorEntry = list->entries.front();
}

qxObject* vwSelectionLast(qxSelectionList* list) {
  if (list == nullptr || list->entries.empty()) return nullptr;
  // The check for an empty list above keeps this subtraction from wrapping round.
  list->cursorIndex = list->entries.size() - 1;
  return list->cursorEntry = list->entries.back();
}

namespace {

// The place of the entry: the cursor's when it names it, else a search.
bool PlaceOf(const qxSelectionList& list, const qxObject* entry, size_t* index) {
  // The remembered place counts only if the entry is still found there, as inserts and erases
  // shift the entries without moving the cursor. When it holds, a walk takes each step without a
  // search.
  if (entry != nullptr && entry == list.cursorEntry && list.cursorIndex < list.entries.size() &&
      list.entries[list.cursorIndex] == entry) {
    *index = list.cursorIndex;
    return true;
  }
  const auto it = std::find(list.entries.begin(), list.entries.end(), entry);
  if (it == list.entries.end()) return false;
  *index = static_cast<size_t>(it - list.entries.begin());
  return true;
}

}  // namespace

qxObject* vwSelectionNext(qxSelectionList* list, qxObject* entry) {
  size_t index = 0;
  // At the last entry, or for an entry not in the list, the result is null and the cursor stays
  // where it was. Of three entries, index 1 passes, as 2 is below 3, and gives entries[2].
  if (list == nullptr || !PlaceOf(*list, entry, &index) || index + 1 >= list->entries.size()) return nullptr;
  list->cursorIndex = index + 1;
  return list->cursorEntry = list->entries[index + 1];
}

qxObject* vwSelectionPrev(qxSelectionList* list, qxObject* entry) {
  size_t index = 0;
  if (list == nullptr || !PlaceOf(*list, entry, &index) || index == 0) return nullptr;
  list->cursorIndex = index - 1;
  return list->cursorEntry = list->entries[index - 1];
}

BOOL vwIsInSelection(const qxSelectionList* list, const qxObject* object) {
  return list != nullptr && Contains(list->entries, object) ? TRUE : FALSE;
}

LONG vwDeselectEverywhere(qxObject* target, qxObject* container) {
  const std::vector<qxObject*> members = objListMembers(target);
  // Goes by index and asks the registry afresh each round, because deselecting sends notices whose
  // handlers may add or dispose ports, which would break iterators.
  for (size_t p = 0; p < Registry::get().ports.size(); ++p) {
    auto* port = reinterpret_cast<qxObject*>(Registry::get().ports[p].get());
    for (qxObject* member : members) {
      if (qxIsSelected(port, container, member) != qxOK) continue;
      // The first failure ends the walk, leaving the ports after it unchanged.
      if (LONG status = qxSelect(port, container, member, kSelectRemove)) return status;
    }
  }
  return qxOK;
}

BOOL vwIsItemVisible(const qxItem* item) {
  if (item->style != nullptr) {
    if (item->style->flags & kStyleHidden) return FALSE;
    // The low byte of the type holds the item's kind; the higher bits are masked off for the
    // comparison.
    if ((item->type & 0xFF) == item_kind::kSound && item->style->mode == 0) return FALSE;
  }
  const vwLayerHook hook = vwLayerCallback();
  if (hook.callback != nullptr && item->page != nullptr) {
    const LONG* layers = hook.callback(hook.client, reinterpret_cast<qxObject*>(item->page));
    // A nonzero entry hides its layer: an item on layer 3 is hidden when layers[3] is set. No
    // table, or a negative layer number, leaves the item visible.
    if (layers != nullptr && item->file.layer >= 0 && layers[item->file.layer] != 0) return FALSE;
  }
  return TRUE;
}

void vwInstallModelHooks() {
  // The hooks are matched by position, so their order must follow the hook structure. Ports made
  // through these hooks start without an owner.
  objSetViewHooks({
      vwNotifyViews,
      [](qxObject* presentation) {
        vwClearPresentationSelections(presentation);
        vwForgetObject(presentation);
      },
      [](DWORD type, qxObject** out) { return vwCreateViewPort(type, nullptr, out); },
      vwDisposeViewPort,
      vwClearSelections,
      vwDeselectEverywhere,
      [](qxObject* port, qxObject* container, LONG kind) { return vwGetSelectionList(port, container, kind); },
      [](qxSelectionList* list, bool forward) { return forward ? vwSelectionFirst(list) : vwSelectionLast(list); },
      [](qxSelectionList* list, qxObject* entry, bool forward) {
        return forward ? vwSelectionNext(list, entry) : vwSelectionPrev(list, entry);
      },
      vwIsItemVisible,
  });
}

extern "C" LONG qxLinkViewPort(qxObject* port, qxObject* linked) {
  if (LONG status = engEntryStatus()) return status;
  if (port == nullptr || linked == nullptr) return qxBadArgument;
  qxViewPort* from = vwAsViewPort(port);
  qxViewPort* to = vwAsViewPort(linked);
  if (from == nullptr || to == nullptr) return qxViewPortNotRegistered;
  // A second link to the same port would apply each change to it twice, and a toggle would undo
  // itself. Links run one way: changes in the first port reach the linked one, not the reverse.
  if (std::find(from->linked.begin(), from->linked.end(), to) != from->linked.end()) return qxAlreadyLinked;
  try {
    from->linked.push_back(to);
  } catch (const std::bad_alloc&) {
    return qxOutOfMemory;
  }
  return qxOK;
}

extern "C" LONG qxUnlinkViewPort(qxObject* port, qxObject* linked) {
  if (LONG status = engEntryStatus()) return status;
  if (port == nullptr || linked == nullptr) return qxBadArgument;
  qxViewPort* from = vwAsViewPort(port);
  if (from == nullptr) return qxViewPortNotRegistered;
  // An object that is no registered port looks up as null, which no link holds, so it too gives
  // qxNotLinked.
  if (std::erase(from->linked, vwAsViewPort(linked)) == 0) return qxNotLinked;
  return qxOK;
}

extern "C" LONG qxSetClientData(qxObject* port, void* const* value) {
  if (LONG status = engEntryStatus()) return status;
  // The argument points to the pointer to store. A null pointer in it is refused, so data once set
  // can be replaced here but not cleared.
  if (port == nullptr || value == nullptr || *value == nullptr) return qxBadArgument;
  qxViewPort* target = vwAsViewPort(port);
  if (target == nullptr) return qxViewPortNotRegistered;
  target->clientData = *value;
  return qxOK;
}
