// View ports: the host's registered views of a presentation, their
// selections (one ordered list per container and kind) and their one-way
// links to other ports that repeat their selection changes.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/records.h"

struct qxViewPort;

struct qxSelectionList {
  std::vector<qxObject*> entries;
  qxObject* container = nullptr;  // a page, or null for the presentation-level lists
  LONG kind = 0;                  // 0 items; 1 slides, 2 masters, 3 print masters or media
  qxViewPort* port = nullptr;
  // The walking cursor: the last entry returned and its place.
  qxObject* cursorEntry = nullptr;
  size_t cursorIndex = 0;
};

// A page's list by the page and its kind.
struct qxSelectionKey {
  const qxObject* container;
  LONG kind;
  bool operator==(const qxSelectionKey&) const = default;
};
struct qxSelectionKeyHash {
  size_t operator()(const qxSelectionKey& key) const {
    return std::hash<const void*>{}(key.container) ^ (static_cast<size_t>(key.kind) * 0x9E3779B97F4A7C15ull);
  }
};

struct qxViewPort {
  qxViewPortHead head;  // type code and the presentation shown
  std::vector<std::unique_ptr<qxSelectionList>> selections;
  // Every list among `selections` by its container (null for the
  // presentation-level lists) and kind, found without a walk: a port keeps
  // one list for every page it ever selected on.
  std::unordered_map<qxSelectionKey, qxSelectionList*, qxSelectionKeyHash> byKey;
  std::vector<qxViewPort*> linked;
  void* clientData = nullptr;  // the host's window object (a framework window)
  LONG pathEditMode = 0;
};

// Selection change modes.
constexpr LONG kSelectOnly = 0;
constexpr LONG kSelectAdd = 1;
constexpr LONG kSelectRemove = 2;
constexpr LONG kSelectClear = 3;
constexpr LONG kSelectToggle = 4;
constexpr LONG kSelectAll = 5;

// The registered port of a handle, or null.
qxViewPort* vwAsViewPort(qxObject* object);
// Every registered port in creation order.
const std::vector<std::unique_ptr<qxViewPort>>& vwRegistry();

// 0 and the new registered port, or 19.
LONG vwCreateViewPort(DWORD type, qxObject* presentation, qxObject** out);
// 0, or 15 when the port is not registered.
LONG vwDisposeViewPort(qxObject* port);
void vwClearSelections(qxObject* port);
// A list held apart from any port for a notice's copy of a selection, which
// freed records leave like every port's selection; null without memory. The
// lists given back keep their room for the next notices.
qxSelectionList* vwTakeNoticeCopy();
void vwReturnNoticeCopy(qxSelectionList* copy);
void vwForgetObject(qxObject* object);
qxSelectionList* vwGetSelectionList(qxObject* port, qxObject* container, LONG kind);
// The same for a port known to be registered.
qxSelectionList* vwGetSelectionList(qxViewPort& port, const qxObject* container, LONG kind);
// The port's list of the container and kind when it has one, else null; makes none.
const qxSelectionList* vwFindSelectionList(const qxViewPort& port, const qxObject* container, LONG kind);
// 1, or 0 when the change reports an error.
BOOL vwApplySelection(qxSelectionList* list, qxObject* target, LONG mode, DWORD memberType);
// 0, 19, 22 or 3.
LONG vwChangeSelection(qxSelectionList* list, qxObject* target, LONG mode, qxViewPort* port, qxViewPort* source,
                       DWORD memberType);
qxObject* vwSelectionFirst(qxSelectionList* list);
qxObject* vwSelectionLast(qxSelectionList* list);
qxObject* vwSelectionNext(qxSelectionList* list, qxObject* entry);
qxObject* vwSelectionPrev(qxSelectionList* list, qxObject* entry);
BOOL vwIsInSelection(const qxSelectionList* list, const qxObject* object);
// Removes the object (or a list's members) from every port's selection in the container.
LONG vwDeselectEverywhere(qxObject* target, qxObject* container);
// Hands the object model its calls to the views (model/upcalls.h).
void vwInstallModelHooks();
// 0 when the item is hidden (style, silent sound or the host's layers), else 1.
BOOL vwIsItemVisible(const qxItem* item);
