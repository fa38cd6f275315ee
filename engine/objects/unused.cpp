// Finding and purging the masters, media resources, chart data and
// pictographs of a presentation that nothing uses.
#include <qnden50/objects.h>

#include <utility>
#include <vector>

#include "library/module_table.h"
#include "model/model.h"
#include "model/refs.h"
#include "model/upcalls.h"
#include "progress/progress.h"
#include "services/services.h"
#include "chart/cht_items.h"
#include "spfile/save_ids.h"
#include "views/notice_sink.h"

namespace {

// The kinds are separate bits, so one DWORD can ask for several of them, and the query answers in
// the same bits.
constexpr DWORD kActors = 0x01;
constexpr DWORD kMCIScripts = 0x02;
constexpr DWORD kMovies = 0x04;
constexpr DWORD kPictures = 0x08;
constexpr DWORD kSounds = 0x10;
constexpr DWORD kMasters = 0x20;
constexpr DWORD kPictographs = 0x40;
constexpr DWORD kChartData = 0x80;
// The chart data goes in a single call, so it takes a fixed ten steps of the progress scale
// however much is dropped.
constexpr LONG kChartSteps = 10;
constexpr UINT kPurgeText = 1945;

// Anything that is not one of the four named kinds maps to sounds, so pass a single media bit and
// never a combination or one of the other kinds.
DWORD ResourceType(DWORD kind) {
  switch (kind) {
    case kActors: return type_code::kActor;
    case kMCIScripts: return type_code::kMCIScript;
    case kMovies: return type_code::kMovie;
    case kPictures: return type_code::kPicture;
    default: return type_code::kSound;
  }
}

// A master is in use only when some slide's master field points at it. The unused ones are
// gathered in a vector before anything is removed, so the caller can unlink and free them without
// disturbing the walk along the list.
std::vector<qxPage*> UnusedMasters(qxPresentation* p) {
  RefTargets followed;
  for (qxPage* slide = p->firstSlide; slide != nullptr; slide = slide->next) followed.insert(slide->master);
  std::vector<qxPage*> unused;
  for (qxPage* master = p->firstMaster; master != nullptr; master = master->next) {
    if (!followed.contains(master)) unused.push_back(master);
  }
  return unused;
}

// The resources of one kind that no slot in `used` names; the caller
// collects the used ones once for all kinds.
std::vector<qxMediaResource*> UnusedResources(qxPresentation* p, DWORD kind, const RefTargets& used) {
  std::vector<qxMediaResource*> unused;
  for (qxMediaResource* r = *objResourceListHead(p, ResourceType(kind)); r != nullptr; r = r->next) {
    if (!used.contains(r)) unused.push_back(r);
  }
  return unused;
}

// Whether the presentation lists a resource of one of the kinds: without
// one, no slot needs looking at.
bool ListsResources(qxPresentation* p, DWORD kinds) {
  for (DWORD kind : {kMCIScripts, kSounds, kActors, kPictures, kMovies}) {
    if ((kinds & kind) && *objResourceListHead(p, ResourceType(kind)) != nullptr) return true;
  }
  return false;
}

// As with the masters, the result is a snapshot, which lets the purge free each entry while it
// loops.
std::vector<qxPictograph*> UnusedPictographs(qxPresentation* p) {
  std::vector<qxPictograph*> unused;
  for (qxPictograph* g = p->firstPictograph; g != nullptr; g = g->next) {
    if (!chtPictographInUse(p, g)) unused.push_back(g);
  }
  return unused;
}

// Call this after the object has left its list but before it is freed: the views and the notice
// sink both receive the pointer itself.
void TellViewsRemoved(qxPresentation* p, qxObject* object) {
  objViews().notifyViews(reinterpret_cast<qxObject*>(p), object);
  engine::notices().vwChangeNotice(nullptr, reinterpret_cast<qxObject*>(p), object, 2);
}

// One pass over the kinds in purge order: counts the steps, or does them
// and reports each one.
LONG PurgePass(qxPresentation* p, DWORD switches, bool work) {
  LONG steps = 0;
  auto step = [&] {
    ++steps;
    if (work) engProgressUpdate(steps, -1, nullptr);
  };
  // Masters go first, and for each object the order is unlink, tell, free. Freeing earlier would
  // hand the views a dead pointer, and telling earlier would let them still find the object in its
  // list.
  if (switches & kMasters) {
    for (qxPage* master : UnusedMasters(p)) {
      if (work) {
        objUnlinkPage(p, master, TRUE);
        TellViewsRemoved(p, reinterpret_cast<qxObject*>(master));
        objFreeSlide(master);
      }
      step();
    }
  }
  // The set is collected only after the unused masters are gone, so in the working pass it
  // describes the presentation that remains. Collecting it once also spares a full search for each
  // kind.
  RefTargets used;
  const bool listed = ListsResources(p, switches);
  if (listed) objCollectUsedResources(p, used);
  for (DWORD kind : {kMCIScripts, kSounds, kActors, kPictures, kMovies}) {
    if (!listed || !(switches & kind)) continue;
    for (qxMediaResource* resource : UnusedResources(p, kind, used)) {
      if (work) {
        objUnlinkResource(resource);
        TellViewsRemoved(p, reinterpret_cast<qxObject*>(resource));
        objFreeResource(resource);
      }
      step();
    }
  }
  if (switches & kChartData) {
    // The work is done before the ten steps are reported, so they follow one another at once.
    if (work) chtDropUnusedChartData(p);
    for (LONG i = 0; i < kChartSteps; ++i) step();
  }
  if (switches & kPictographs) {
    for (qxPictograph* pictograph : UnusedPictographs(p)) {
      // Unlinking is done by hand here. The predecessor's next, or the list head when there is
      // none, skips the entry: removing B from A, B, C leaves A pointing at C and C back at A.
      if (work) {
        (pictograph->prev != nullptr ? pictograph->prev->next : p->firstPictograph) = pictograph->next;
        if (pictograph->next != nullptr) pictograph->next->prev = pictograph->prev;
        // The links are cleared before the views hear of it, so nobody can step from the removed
        // pictograph back into the list.
        pictograph->prev = pictograph->next = nullptr;
        pictograph->presentation = nullptr;
        TellViewsRemoved(p, reinterpret_cast<qxObject*>(pictograph));
        objFreeSlidePair(pictograph);
      }
      step();
    }
  }
  return steps;
}

}  // namespace

// Runs the same pass twice: a dry one that only counts, to give the progress display its total,
// and then the one that removes. The change notice goes out once at the end, even when nothing was
// purged.
void objPurgeUnusedResources(qxPresentation* p, DWORD switches) {
  spClearAndAssignSaveIds(p);
  const LONG total = PurgePass(p, switches, false);
  engProgressBegin(total, reinterpret_cast<const CHAR*>(static_cast<uintptr_t>(kPurgeText)));
  PurgePass(p, switches, true);
  engProgressEnd();
  objNotifyChange(p, nullptr, 8);
}

// Sets a bit in the mask for each requested kind that has at least one unused object. For example,
// kinds 0x28 with one unused master and every picture in use gives 0x20. On an error return the
// mask is left untouched.
extern "C" LONG qxQueryUnusedResources(qxObject* presentation, DWORD kinds, DWORD* mask) {
  if (LONG status = engEntryStatus()) return status;
  if (presentation == nullptr || mask == nullptr || TypeOf(presentation) != type_code::kPresentation) return qxBadArgument;
  auto* p = reinterpret_cast<qxPresentation*>(presentation);
  *mask = 0;
  if ((kinds & kMasters) && !UnusedMasters(p).empty()) *mask |= kMasters;
  // Nothing is removed here, so usage is judged with the unused masters still in place. If no
  // requested kind lists a resource, the set stays empty and the loop below finds only empty
  // lists.
  RefTargets used;
  if (ListsResources(p, kinds)) objCollectUsedResources(p, used);
  for (DWORD kind : {kSounds, kMCIScripts, kActors, kPictures, kMovies}) {
    if ((kinds & kind) && !UnusedResources(p, kind, used).empty()) *mask |= kind;
  }
  if ((kinds & kChartData) && chtHasUnusedChartData(p)) *mask |= kChartData;
  if ((kinds & kPictographs) && !UnusedPictographs(p).empty()) *mask |= kPictographs;
  return qxOK;
}

// Bits outside the known kinds are ignored. With no kind set the call still opens and closes the
// progress display and sends the change notice.
extern "C" LONG qxPurgeUnusedResources(qxObject* presentation, DWORD kinds) {
  if (LONG status = engEntryStatus()) return status;
  if (presentation == nullptr || TypeOf(presentation) != type_code::kPresentation) return qxBadArgument;
  objPurgeUnusedResources(reinterpret_cast<qxPresentation*>(presentation), kinds);
  return qxOK;
}
