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

LONG FakePlayback::shwStartShow(qxPage* start, const LONG request[25]) {
  if (failStart != 0) return failStart;
  auto show = std::make_unique<FakeShow>();
  std::memcpy(show->request, request, sizeof show->request);
  show->start = start;
  if (start->presentation != nullptr) {
    for (qxPage* p = start->presentation->firstSlide; p != nullptr; p = p->next) show->chain.push_back(p);
    start->presentation->show = show.get();
  }
  shows.push_back(std::move(show));
  return 0;
}

LONG FakePlayback::shwService(void* show) {
  auto* s = static_cast<FakeShow*>(show);
  ++s->steps;
  return (s->stopRequested || s->steps >= s->stepsToEnd) ? 2304 : 0;
}
