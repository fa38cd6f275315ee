/*
 * Turns changes to presentations, pages and items into messages for the windows behind the view
 * ports. A notice object holds what changed; its Deliver walks the port registry, asks Concerns
 * about each port and sends that port's window a pointer to a record. Change notices share one
 * global record and also discard cached pictures before sending, while update and selection
 * notices build theirs on the stack. The direct sends return after the window has handled the
 * message, which is what keeps those stack records valid. The engine's suppressNotices flag stops
 * delivery altogether.
 */
#include "views/change_notices.h"
#include "model/seam.h"
#include "views/notice_sink.h"

#include <platform/afx/wnd.h>
#include <platform/user.h>

#include <algorithm>
#include <new>

#include "library/module_table.h"
#include "model/alloc.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "objects/containers.h"
#include "objects/object_list.h"
#include "render/preview_cache.h"
#include "views/view_ports.h"

namespace {

// The one record of message 1224, refilled by every delivery.
qxChangeNotice g_changeNotice{};

qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }

constexpr UINT kNoticeTimeout = 5000;

struct PagePort {
  DWORD pageType;
  LONG kind;
};

// The page type and selection kind of a page port; false for other ports.
bool PagePortOf(DWORD portType, PagePort* out) {
  switch (portType) {
    case 0xFE02: *out = {type_code::kSlide, 1}; return true;
    case 0xFE06: *out = {type_code::kMaster, 2}; return true;
    case 0xFE07: *out = {type_code::kPrintMaster, 3}; return true;
    default: return false;
  }
}

// The first entry of the port's presentation-level list of the kind, without making the list.
qxObject* FirstSelected(const qxViewPort& port, LONG kind) {
  const qxSelectionList* list = vwFindSelectionList(port, nullptr, kind);
  return list != nullptr && !list->entries.empty() ? list->entries.front() : nullptr;
}

bool Sending() { return !engState().suppressNotices; }

bool IsListed(const qxPresentation* presentation, const qxMediaResource* picture) {
  for (const qxMediaResource* r = presentation != nullptr ? presentation->firstPicture : nullptr; r != nullptr;
       r = r->next) {
    if (r == picture) return true;
  }
  return false;
}

}  // namespace

LRESULT vwSendToPort(const qxViewPort& port, UINT message, LPARAM lParam, vwSendMode mode) {
  const auto* window = static_cast<const CWnd*>(port.clientData);
  if (window == nullptr || window->m_hWnd == 0) return 0;
  switch (mode) {
    // The result here tells whether the message was passed on; it is not the window's own reply.
    case vwSendMode::kNotify: return SendNotifyMessageA(window->m_hWnd, message, 0, lParam);
    case vwSendMode::kTimeout: {
      // Starts at 0, so a window that hangs or exceeds the 5000 milliseconds looks to the caller
      // like one that answered 0.
      DWORD_PTR reply = 0;
      SendMessageTimeoutA(window->m_hWnd, message, 0, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK, kNoticeTimeout, &reply);
      return static_cast<LRESULT>(reply);
    }
    case vwSendMode::kDirect: break;
  }
  return SendMessageA(window->m_hWnd, message, 0, lParam);
}

qxObject* vwPresentationOf(qxObject* container) {
  // The container itself is tested first, so a presentation yields itself. The limit of 64 steps
  // ends the climb with null even if the parents form a loop.
  for (int depth = 0; container != nullptr && depth < 64; ++depth) {
    if (TypeOf(container) == type_code::kPresentation) return container;
    container = objGetContainer(container);
  }
  return nullptr;
}

bool vwNotice::Concerns(const qxViewPort& port) const {
  return presentation_ == nullptr || presentation_ == port.head.owner;
}

vwChangeNotice::vwChangeNotice(qxViewPort* source, qxObject* container, qxObject* target, LONG kind)
    : container_(container), target_(target), kind_(kind) {
  source_ = source;
  // A source port decides the presentation by its owner; the container is climbed only when there
  // is no source.
  presentation_ = source != nullptr ? source->head.owner : vwPresentationOf(container);
}

bool vwChangeNotice::Concerns(const qxViewPort& port) const {
  if (!vwNotice::Concerns(port)) return false;
  PagePort page{};
  // The tests below apply to page ports alone. Any other port showing the presentation hears of
  // every change.
  if (!PagePortOf(port.head.type & 0xFFFF, &page)) return true;
  const bool addedOrRemoved = kind_ == kNoticeAdded || kind_ == kNoticeRemoved;
  qxObject* current = FirstSelected(port, page.kind);
  // A page port with nothing selected can still be concerned by pages coming or going, but not by
  // a plain change or a move.
  if (current == nullptr && !addedOrRemoved) return false;
  if (target_ == nullptr) return false;
  if (TypeOf(target_) == type_code::kObjectList) {
    auto* list = reinterpret_cast<qxObjectList*>(target_);
    const std::vector<qxObject*> members = objListMembers(target_);
    // Adding or removing pages of the port's type concerns it whichever page is selected, so a
    // list of added slides reaches each 0xFE02 port of the presentation.
    if ((list->memberType & 0xFFFF) == page.pageType && addedOrRemoved) return true;
    if (current != nullptr && std::find(members.begin(), members.end(), current) != members.end()) return true;
    // The first member's container stands for the whole list: a list of items on the selected page
    // passes here.
    qxObject* parent = members.empty() ? nullptr : objGetContainer(members.front());
    return parent != nullptr && parent == current;
  }
  if (TypeOf(target_) == page.pageType) return addedOrRemoved || target_ == current;
  if (current != nullptr && IsItemType(TypeOf(target_))) {
    const auto* currentPage = reinterpret_cast<const qxPage*>(current);
    // A change on a master also concerns ports showing a page that uses it. If slide S has master
    // M, an item changed in container M reaches the slide port where S is selected.
    return container_ == current || (currentPage->master != nullptr && container_ == AsObject(currentPage->master));
  }
  return false;
}

void vwChangeNotice::Fill(LONG argument1, LONG argument2) {
  // The first argument fills two fields. The last three are flags for added, removed and moved: a
  // removal gives 0, 1, 0 and a plain change 0, 0, 0.
  g_changeNotice = {reinterpret_cast<qxObject*>(source_), target_, container_, argument1, argument2, argument1,
                    kind_ == kNoticeAdded ? 1 : 0, kind_ == kNoticeRemoved ? 1 : 0, kind_ == kNoticeMoved ? 1 : 0};
}

// A change makes the cached pictures of what it names stale: an item's text
// picture and the preview of its page, or a changed page's own preview.
void vwChangeNotice::DropStalePictures(LONG argument1) {
  if (argument1 != 0) return;
  for (qxObject* member : objListMembers(target_)) {
    const DWORD type = TypeOf(member);
    if (IsItemType(type)) {
      auto* item = reinterpret_cast<qxItem*>(member);
      if (item->text != nullptr && item->text->picture != nullptr) {
        qxMediaResource* picture = item->text->picture;
        // The item lets go of the picture before it may be freed. A picture in the presentation's
        // own list is not freed, since the list still links to it.
        item->text->picture = nullptr;
        if (!IsListed(item->page != nullptr ? item->page->presentation : nullptr, picture)) objFreeResource(picture);
      }
      if (item->page != nullptr) objFreeSlidePreview(item->page, 1);
    } else if (IsPageType(type) && kind_ != kNoticeAdded && kind_ != kNoticeRemoved) {
      objFreeSlidePreview(reinterpret_cast<qxPage*>(member), 1);
    }
  }
}

void vwChangeNotice::Deliver(LONG argument1, LONG argument2) {
  // This return comes before the pictures are dropped, so suppressed notices leave the cached ones
  // in place as well.
  if (!valid_ || !Sending()) return;
  Fill(argument1, argument2);
  // Must precede the sends: a window may redraw while handling the message and would otherwise
  // find the old pictures.
  DropStalePictures(argument1);
  // By index: a handler may change the registry, and the rest of the walk sees it.
  const auto& ports = vwRegistry();
  for (size_t i = 0; i < ports.size(); ++i) {
    qxViewPort& port = *ports[i];
    if (Concerns(port)) vwSendToPort(port, kMsgObjectsChanged, reinterpret_cast<LPARAM>(&g_changeNotice));
  }
}

void vwChangeNotice::DeliverTo(qxViewPort* port, LONG argument1, LONG argument2) {
  // Unlike Deliver, this needs a source port and sends nothing without one.
  if (!valid_ || source_ == nullptr || port == nullptr || !Sending()) return;
  Fill(argument1, argument2);
  DropStalePictures(argument1);
  vwSendToPort(*port, kMsgObjectsChanged, reinterpret_cast<LPARAM>(&g_changeNotice));
}

vwSelectionListNotice::vwSelectionListNotice(qxViewPort* source, const qxSelectionList& selection,
                                             qxObject* container, DWORD memberType) {
  source_ = source;
  container_ = container;
  kind_ = kNoticeChanged;
  presentation_ = source != nullptr ? source->head.owner : vwPresentationOf(container);
  entries_ = vwTakeNoticeCopy();
  valid_ = entries_ != nullptr;
  if (valid_) {
    entries_->container = selection.container;
    entries_->kind = selection.kind;
    try {
      entries_->entries.assign(selection.entries.begin(), selection.entries.end());
    } catch (const std::bad_alloc&) {
      // Without memory for the copy the notice stays inert: Deliver and DeliverTo return at once,
      // and the destructor still hands entries_ back.
      valid_ = false;
    }
  }
  list_.type = type_code::kObjectList;
  list_.kind = kListSelection;
  list_.selection = entries_;
  list_.memberType = memberType;
  list_.container = container;
  // The target points into this very object, so a copied notice would refer to the list of another
  // one.
  target_ = reinterpret_cast<qxObject*>(&list_);
}

// The list goes with the notice: whatever kept it hears of it as of any record freed.
vwSelectionListNotice::~vwSelectionListNotice() {
  // Announced while list_ still has its entries behind it; the copy goes back afterwards.
  objNotifyDisposed(&list_);
  if (entries_ != nullptr) vwReturnNoticeCopy(entries_);
}

vwUpdateNotice::vwUpdateNotice(qxObject* presentation, qxObject* object) : object_(object) {
  presentation_ = presentation;
}

bool vwUpdateNotice::Concerns(const qxViewPort& port) const {
  if (!vwNotice::Concerns(port)) return false;
  // Only ports of type 0xFE05 are filtered further. They hear of an update when the first member,
  // or the page of a first member that is an item, is the page selected there.
  if ((port.head.type & 0xFFFF) != 0xFE05) return true;
  const std::vector<qxObject*> members = objListMembers(object_);
  qxObject* object = members.empty() ? nullptr : members.front();
  if (object != nullptr && IsItemType(TypeOf(object))) object = AsObject(reinterpret_cast<qxItem*>(object)->page);
  if (object == nullptr || !IsPageType(TypeOf(object))) return false;
  return FirstSelected(port, TypeOf(object) == type_code::kMaster ? 2 : 1) == object;
}

void vwUpdateNotice::Deliver(LONG flags) {
  if (flags == 0 || !valid_ || !Sending()) return;
  // The record's words in the order the hosts read them.
  static constexpr int kBitOfWord[11] = {0, 1, 2, 3, 8, 9, 4, 6, 7, 5, 10};
  qxUpdateNotice record{};
  qxObject* owner = object_ != nullptr ? objGetContainer(object_) : nullptr;
  // An object without a container, or no object at all, is reported under the presentation.
  record.owner = owner != nullptr ? owner : presentation_;
  record.object = object_;
  // Word i takes the bit that kBitOfWord[i] names. Flags 0x110 have bits 4 and 8 set, which gives
  // 1 in words 6 and 4 and 0 in the rest.
  for (int i = 0; i < 11; ++i) record.flags[i] = (flags >> kBitOfWord[i]) & 1;
  const auto& ports = vwRegistry();
  for (size_t i = 0; i < ports.size(); ++i) {
    qxViewPort& port = *ports[i];
    if (Concerns(port)) vwSendToPort(port, kMsgObjectUpdated, reinterpret_cast<LPARAM>(&record));
  }
}

void vwSendSelectionNotice(qxViewPort* port, qxViewPort* source, qxObject* container, DWORD type) {
  if (port == nullptr || !Sending()) return;
  // Lives on the stack, so the send must stay in a mode that waits for the window to finish with
  // it.
  qxSelectionNotice record{reinterpret_cast<qxObject*>(source), container, type};
  vwSendToPort(*port, kMsgSelectionChanged, reinterpret_cast<LPARAM>(&record));
}

void vwClearPresentationSelections(qxObject* presentation) {
  const auto& ports = vwRegistry();
  for (size_t i = 0; i < ports.size(); ++i) {
    // A null presentation clears the selections of every registered port.
    if (presentation == nullptr || ports[i]->head.owner == presentation) {
      vwClearSelections(reinterpret_cast<qxObject*>(ports[i].get()));
    }
  }
}

void vwNotifyChanged(qxObject* object) {
  qxObject* container = object != nullptr ? objGetContainer(object) : nullptr;
  if (container == nullptr) return;
  // The zero first argument matters: with any other value the cached pictures would be kept.
  vwChangeNotice(nullptr, container, object, kNoticeChanged).Deliver(0, 0);
}

void vwNotifyViews(qxObject* container, qxObject* object) {
  if (object != nullptr && objGetContainer(object) != nullptr) {
    vwNotifyChanged(object);
  } else if (container != nullptr) {
    vwChangeNotice(nullptr, container, object, kNoticeChanged).Deliver(0, 0);
  }
}

extern "C" LONG qxNotifyObjectChanged(qxObject* sourcePort, qxObject* object) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr) return qxBadArgument;
  qxObject* subject = object;
  if (TypeOf(object) == type_code::kObjectList) {
    const std::vector<qxObject*> members = objListMembers(object);
    if (members.empty()) return qxOK;
    // The first member decides type and container for the whole list, but the list itself is still
    // sent as the target. An empty list succeeds without a message.
    subject = members.front();
  }
  qxObject* container = nullptr;
  if (LONG status = qxGetParent(subject, &container)) return status;
  const DWORD type = TypeOf(subject);
  if (IsItemType(type)) {
    if (!IsPageType(TypeOf(container))) return qxWrongType;
  } else if (IsPageType(type)) {
    // A page is reported as its own container, and the presentation is then found by climbing from
    // it.
    container = subject;
  } else {
    return qxWrongType;
  }
  vwChangeNotice(vwAsViewPort(sourcePort), container, object, kNoticeChanged).Deliver(0, 0);
  return qxOK;
}

namespace engine {

// Within these two members the plain names mean the functions themselves, so the leading :: is
// needed to reach the notice classes.
void NoticeSink::vwChangeNotice(qxObject* viewPort, qxObject* container, qxObject* object, LONG kind) {
  ::vwChangeNotice(vwAsViewPort(viewPort), container, object, kind).Deliver(0, 0);
}
void NoticeSink::vwUpdateNotice(qxObject*, qxObject* object, LONG flags) {
  qxObject* container = object != nullptr ? objGetContainer(object) : nullptr;
  ::vwUpdateNotice(vwPresentationOf(container != nullptr ? container : object), object).Deliver(flags);
}

namespace {
Seam<NoticeSink> g_notices;
}  // namespace

NoticeSink& notices() { return g_notices.get(); }
void InstallNotices(NoticeSink* sink) { g_notices.install(sink); }

}  // namespace engine
