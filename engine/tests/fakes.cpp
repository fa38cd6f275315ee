#include "tests/fakes.h"

#include <qndul50/memory.h>

#include <cstring>

#include "model/alloc.h"
#include "model/model.h"

namespace {

volatile DWORD g_followed;

// Reads the type word of a record a notice names, as its receiving view does.
void Follow(const void* record) {
  if (record != nullptr) g_followed = TypeOf(record);
}

}  // namespace

void FakeViews::vwChangeNotice(qxObject*, qxObject* container, qxObject* object, LONG kind) {
  Follow(container);
  Follow(object);
  notices.push_back({container, object, kind});
}

