// Playing a presentation as a slide show, or one object as a preview, and
// steering what plays.
#include <qndul50/memory.h>

#include <cstring>
#include <unordered_map>
#include <vector>

#include "errors/error_state.h"
#include "library/module_table.h"
#include "model/alloc.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "objects/containers.h"
#include "objects/object_list.h"
#include "services/services.h"
#include "render/item_tree.h"
#include "show/show.h"
#include "show/show_rates.h"

namespace {

constexpr DWORD kPlayOnce = 0x200;
constexpr DWORD kStarted = 0x8000;
constexpr LONG kNoVisibleSlideMessage = 135;
constexpr LONG kNestedStep = 1;

// Lives in a bxNewPtrN block and is freed with bxDisposPtr, so no constructor or destructor runs:
// the members must stay plain data.
struct qxPreviewPlayer {
  DWORD flags;
  shwShowRecord* show;
  qxPresentation* presentation;
  qxPage* slide;
  qxItem* copy;
  qxItem* soundItem;
  LONG hold;
  LONG seekTarget;
  LONG soundPlayed;
  LONG soundFinished;
  HWND owner;
  // The preview's own scale, swapped into the presentation while its show starts or steps.
  qxScaleRecord scale;
  qxPageSetup pageSetup;
  RECT rect;
  LONG movie;
};

// Players by previewed object; a record being freed takes its preview along.
class PreviewMap {
 public:
  static PreviewMap& get() {
    static PreviewMap map;
    return map;
  }
  qxPreviewPlayer* find(const void* object) {
    auto it = players_.find(object);
    return it == players_.end() ? nullptr : it->second;
  }
  // Takes over the player and ends any earlier one for the same object. On false the player was
  // not stored and the caller must free it.
  bool enter(const void* object, qxPreviewPlayer* player) {
    try {
      if (qxPreviewPlayer* old = find(object)) release(old);
      players_[object] = player;
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  void remove(const void* object) { players_.erase(object); }
  // A record going ends the preview started on it and, for a presentation,
  // every preview that plays from it, whatever object it was started on.
  void drop(const void* record) {
    if (players_.empty()) return;
    std::vector<qxPreviewPlayer*> ended;
    for (auto it = players_.begin(); it != players_.end();) {
      if (it->first == record || it->second->presentation == record) {
        // Taken out of the map here and released only after the loop: a release frees a slide,
        // which can report its own disposal back to drop and would disturb the iterator.
        ended.push_back(it->second);
        it = players_.erase(it);
      } else {
        ++it;
      }
    }
    for (qxPreviewPlayer* player : ended) release(player);
  }
  // Ends the player's show and frees the player with its scratch slide.
  static void release(qxPreviewPlayer* player) {
    // The show ends before its slide is freed. The presentation's link is cleared only if it names
    // this show, since another may have been linked meanwhile.
    if (player->show != nullptr) {
      shwEndShow(player->show);
      if (player->presentation->show == player->show) player->presentation->show = nullptr;
    }
    // The scratch slide is no page of the presentation: nothing links to it.
    player->slide->presentation = nullptr;
    objFreeSlide(player->slide);
    bxDisposPtr(player);
  }

 private:
  PreviewMap() {
    // The observer goes in with the first use of the map and calls get() only when a record goes,
    // after construction is complete.
    objAddDisposeObserver([](const void* record) { get().drop(record); });
  }
  std::unordered_map<const void*, qxPreviewPlayer*> players_;
};

bool IsPresentation(qxObject* object) { return TypeOf(object) == type_code::kPresentation; }

void BuildShowRequest(const qxPresentation* p, const qxPlayRecord* play, LONG request[25]) {
  std::memset(request, 0, 25 * sizeof(LONG));
  // An override of 0 keeps the stored option; a negative one sends 1, a positive one 0.
  request[0] = play->loopOverride != 0 ? (play->loopOverride < 0 ? 1 : 0) : p->showOptions[0];
  request[1] = p->showOptions[2] == 0 ? 1 : 0;
  // The stored switch turns the extra buffers off, so a presentation that
  // never set it plays its item effects and movies.
  request[2] = p->showOptions[1] == 0 ? 1 : 0;
  request[3] = play->rehearse ? 0 : p->playContinuously;
  request[5] = play->mode;
  request[6] = p->fitToScreen;
  request[7] = play->rect.left;
  request[8] = play->rect.top;
  request[9] = play->rect.right;
  request[10] = play->rect.bottom;
  request[11] = p->showOptions[3];
  request[12] = p->displayControlPanel;
  request[13] = p->hidePens;
  request[14] = p->waitForInput;
  request[15] = play->rehearse;
  request[16] = play->hostValue;
  request[17] = p->advanceSwitches;
  request[18] = p->cursorMode;
  request[19] = play->singleSlide;
  request[20] = static_cast<LONG>(play->adopted);
  request[21] = static_cast<LONG>(play->owner);
}

// A slide whose show switch (1 at creation) is clear takes no part in a show.
bool SlideHidden(const qxPage* page) { return page->one == 0; }

void MoveToOrigin(RECT& r) {
  // Size first: clearing left and top earlier would lose it.
  r.right -= r.left;
  r.bottom -= r.top;
  r.left = r.top = 0;
}

// The frame fitted into the target keeping its aspect, centred.
RECT FitInto(RECT frame, const RECT& target) {
  MoveToOrigin(frame);
  // Empty frames count as 1 by 1, so the divisions below have no zero divisor.
  const LONG w = std::max<LONG>(frame.right, 1);
  const LONG h = std::max<LONG>(frame.bottom, 1);
  const LONG tw = target.right - target.left;
  const LONG th = target.bottom - target.top;
  LONG fw = tw;
  // Full width first, then full height if that is too tall: 400 by 300 into 200 by 100 gives 200
  // by 150, so it becomes 133 by 100 with 33 units free on the left. The 64-bit products do not
  // overflow.
  LONG fh = static_cast<LONG>(static_cast<int64_t>(h) * tw / w);
  if (fh > th) {
    fh = th;
    fw = static_cast<LONG>(static_cast<int64_t>(w) * th / h);
  }
  const LONG left = target.left + (tw - fw) / 2;
  const LONG top = target.top + (th - fh) / 2;
  return {left, top, left + fw, top + fh};
}

// Builds an unlinked item for one resource, or null for a type it cannot show. It also leaves
// marks on the player (movie, sound item, the play-once flag, the page size) that StartPreview and
// StepPreview read later.
qxItem* ItemForResource(qxPreviewPlayer* player, qxMediaResource* resource) {
  const DWORD type = TypeOf(resource);
  BYTE kind = 0;
  RECT frame = {0, 0, 120, 120};
  switch (type) {
    case type_code::kMovie: {
      auto* movie = reinterpret_cast<qxMovie*>(resource);
      kind = item_kind::kMovie;
      // A movie without any size keeps the default square.
      if (movie->width != 0 || movie->height != 0) frame = {0, 0, movie->width, movie->height};
      player->movie = 1;
      break;
    }
    case type_code::kActor: {
      auto* actor = reinterpret_cast<qxActor*>(resource);
      kind = item_kind::kActor;
      frame = actor->rect;
      if (actor->values[0] != 0) player->flags &= ~kPlayOnce;
      break;
    }
    case type_code::kPicture:
      kind = item_kind::kPicture;
      if (reinterpret_cast<qxPicture*>(resource)->frame.left != -32000) frame = reinterpret_cast<qxPicture*>(resource)->frame;
      break;
    case type_code::kSound: kind = item_kind::kSound; break;
    case type_code::kMCIScript: kind = item_kind::kMCI; break;
    default: return nullptr;
  }
  qxItem* item = objNewItem(player->slide);
  if (item == nullptr) return nullptr;
  item->type = type_code::kItemClass | kind;
  switch (kind) {
    case item_kind::kMovie: item->movie = resource; break;
    case item_kind::kActor: item->actor = resource; break;
    case item_kind::kPicture: item->style->picture = resource; break;
    case item_kind::kSound:
      item->sound = resource;
      item->style->mode = 0;
      player->soundItem = item;
      break;
    default: item->mciScript = resource; break;
  }
  if (kind != item_kind::kSound && kind != item_kind::kMCI) {
    // The page takes the size of the preview rectangle with its origin at 0, and the item is
    // fitted into that page. A sound or script has nothing to fit.
    RECT target = player->rect;
    MoveToOrigin(target);
    player->pageSetup.unscaled = target;
    item->frame.unscaled = item->bounds.unscaled = FitInto(frame, target);
  }
  return item;
}

// Only prepares: it puts the object, as a copy or as an item that uses it, on a scratch slide and
// files the player under the object. The show itself starts with the first StepPreview.
LONG StartPreview(qxObject* object, const qxPlayRecord* play) {
  qxPresentation* p = objFindPresentation(object);
  if (p == nullptr) return qxNoContainer;
  auto* player = static_cast<qxPreviewPlayer*>(bxNewPtrN(sizeof(qxPreviewPlayer)));
  if (player == nullptr) return qxOutOfMemory;
  player->flags = 1 | kPlayOnce;
  player->presentation = p;
  player->owner = play->owner;
  player->rect = play->rect;
  player->scale = p->scale;
  player->pageSetup = p->pageSetup;
  const DWORD type = TypeOf(object);
  bool ok = true;
  if (IsPageType(type)) {
    player->slide = objCopySlide(reinterpret_cast<qxPage*>(object));
    // A page's own setup takes precedence over the presentation's.
    if (player->slide != nullptr && player->slide->pageSetup != nullptr) player->pageSetup = *player->slide->pageSetup;
    ok = player->slide != nullptr;
  } else {
    player->slide = static_cast<qxPage*>(objAlloc(type_code::kSlide));
    ok = player->slide != nullptr;
    if (ok) {
      player->slide->one = 1;
      player->slide->duration = 15000;
    }
    auto append = [&](qxItem* item) {
      // A failed copy arrives here as null and turns into a failed preview.
      if (item == nullptr) return false;
      item->page = player->slide;
      objLinkItem(player->slide, item, kInsertLast, nullptr);
      return true;
    };
    if (!ok) {
    } else if (IsItemType(type)) {
      player->copy = objCopyItemTo(reinterpret_cast<qxItem*>(object), 0, 0);
      ok = append(player->copy);
      qxPage* page = reinterpret_cast<qxItem*>(object)->page;
      if (ok && page != nullptr && page->pageSetup != nullptr) player->pageSetup = *page->pageSetup;
    } else if (IsResourceType(type)) {
      ok = append(ItemForResource(player, reinterpret_cast<qxMediaResource*>(object)));
    } else if (type == type_code::kObjectList) {
      auto* list = reinterpret_cast<qxObjectList*>(object);
      for (qxObject* m = objListFirst(list); ok && m != nullptr; m = objListNext(list, m)) {
        // Members that are not items are passed over, so a list without items still gives a
        // preview, of an empty slide.
        if (IsItemType(TypeOf(m))) ok = append(objCopyItemTo(reinterpret_cast<qxItem*>(m), 0, 0));
      }
    } else {
      ok = false;
    }
  }
  // The setup is written only when the slide has a private one, not into one that other slides may
  // share.
  if (ok && objMakePrivatePageSetup(player->slide, 1)) *player->slide->pageSetup = player->pageSetup;
  if (ok) {
    player->slide->presentation = p;
    objRebindSlide(player->slide, p);
  }
  if (ok && play->loopOverride > 0) {
    // The override is a percentage turned into 16.16 fixed point: 100 gives 0x10000 and 50 gives
    // 0x8000.
    const LONG factor = MulDivRound(play->loopOverride, 0x10000, 100);
    for (qxItem* item = player->slide->firstItem; item != nullptr; item = item->next) item->playOption = factor;
  }
  if (!ok || !PreviewMap::get().enter(object, player)) {
    // The player never entered the map, so nothing else will free it.
    objFreeSlide(player->slide);
    bxDisposPtr(player);
    return qxOutOfMemory;
  }
  return qxOK;
}

// The first call starts the show and takes a step; later ones only step. Around both, the
// presentation carries the preview's scale, and its own is put back before the function returns.
LONG StepPreview(qxObject* object) {
  qxPreviewPlayer* player = PreviewMap::get().find(object);
  if (player == nullptr) return qxNothingDone;
  qxPresentation* p = player->presentation;
  const qxScaleRecord own = p->scale;
  if (!(player->flags & kStarted)) {
    // Set before the start is tried, so a failed start is not repeated.
    player->flags |= kStarted;
    LONG request[25] = {};
    request[0] = (player->soundItem != nullptr || player->movie) ? 0 : 1;
    request[1] = player->movie;
    request[2] = 1;
    // Play-once previews send 0; an actor that cleared the flag sends 1.
    request[3] = (player->flags & kPlayOnce) ? 0 : 1;
    request[6] = 1;
    request[7] = player->rect.left;
    request[8] = player->rect.top;
    request[9] = player->rect.right;
    request[10] = player->rect.bottom;
    request[13] = 1;
    request[19] = 1;
    request[21] = static_cast<LONG>(player->owner);
    p->scale = player->scale;
    const LONG started = shwPlay(player->slide, request);
    // The start may have changed the scale: the preview keeps the result and the presentation gets
    // its own back.
    player->scale = p->scale;
    p->scale = own;
    if (started != 0) return qxNoShow;
    player->show = shwShowOf(p);
  }
  if (player->show == nullptr) return qxOK;
  p->scale = player->scale;
  const LONG ended = shwService(player->show);
  player->scale = p->scale;
  p->scale = own;
  // The show is over by itself: both links go, so a later release does not end it a second time.
  if (ended != 0 && ended != kNestedStep) {
    player->show = nullptr;
    p->show = nullptr;
    return qxNoShow;
  }
  return qxOK;
}

LONG StopPreview(qxObject* object) {
  PreviewMap& map = PreviewMap::get();
  qxPreviewPlayer* player = map.find(object);
  if (player == nullptr) return qxNothingDone;
  map.remove(object);
  PreviewMap::release(player);
  return qxOK;
}

}  // namespace

// A presentation goes straight to shwPlay; anything else only gets a preview prepared, which
// qxIsPlaying then starts and steps.
extern "C" LONG qxPlay(qxObject* object, const qxPlayRecord* play) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || play == nullptr) return qxBadArgument;
  if (play->startPage != nullptr && !IsPageType(TypeOf(play->startPage))) return qxBadArgument;
  if (!IsPresentation(object)) return StartPreview(object, play);
  auto* p = reinterpret_cast<qxPresentation*>(object);
  qxPage* start = play->startPage != nullptr ? reinterpret_cast<qxPage*>(play->startPage) : p->firstSlide;
  // A hidden or absent start slide refuses the whole show; no later visible slide is looked for.
  if (start == nullptr || SlideHidden(start)) {
    engine::host().engMessageBoxOk(kNoVisibleSlideMessage);
    return qxNothingDone;
  }
  LONG request[25];
  BuildShowRequest(p, play, request);
  return shwPlay(start, request) == 0 ? qxOK : qxNothingDone;
}

// More than a question: each call also services the show, so the host has to keep calling it while
// a preview plays.
extern "C" LONG qxIsPlaying(qxObject* object) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr) return qxBadArgument;
  if (!IsPresentation(object)) return StepPreview(object);
  auto* p = reinterpret_cast<qxPresentation*>(object);
  if (p->show == nullptr) return qxNoShow;
  const LONG result = shwService(shwShowOf(p));
  // A call made while a step runs does no work; the show goes on.
  if (result == 0 || result == kNestedStep) return qxOK;
  p->show = nullptr;
  return qxNoShow;
}

extern "C" LONG qxStop(qxObject* object) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr) return qxBadArgument;
  if (!IsPresentation(object)) return StopPreview(object);
  auto* p = reinterpret_cast<qxPresentation*>(object);
  if (p->show == nullptr) return qxNoShow;
  // This call does not clear the link itself; qxIsPlaying does so when shwService reports the end.
  shwQuit(shwShowOf(p));
  return qxOK;
}

// Commands 9 and 11 answer through the result, qxOK for yes and qxNo for no; 12 and 13 answer in
// the record.
extern "C" LONG qxShowCommand(qxObject* presentation, qxShowCommandRecord* command) {
  if (LONG status = engEntryStatus()) return status;
  if (presentation == nullptr || command == nullptr) return qxBadArgument;
  if (!IsPresentation(presentation) || command->command < 0 || command->command > 13) return qxNotApplicable;
  shwShowRecord* show = shwShowOf(reinterpret_cast<qxPresentation*>(presentation));
  if (show == nullptr) return qxNoShow;
  switch (command->command) {
    case 0:
      // Pause or continue, or blank the screen.
      if (command->value != 0) shwToggleBlank(show);
      else shwAdvance(show, FALSE);
      return qxOK;
    case 1: shwRefreshSlide(show); return qxOK;
    case 2: shwPrevSlide(show); return qxOK;
    case 3: shwNextSlide(show); return qxOK;
    case 4: show->speed = shwRateForSpeed(command->value); return qxOK;
    case 5: show->volume = shwLevelForValue(command->value); return qxOK;
    case 6: show->panelShown = FALSE; return qxOK;
    case 7: shwGoToSlideIndex(show, command->value); return qxOK;
    case 8: show->muted = !show->muted; return qxOK;
    case 9: return show->muted ? qxOK : qxNo;
    case 10:
      show->params[show_param::kLoop] = show->params[show_param::kLoop] != 0 ? 0 : 1;
      return qxOK;
    case 11: return show->params[show_param::kLoop] != 0 ? qxOK : qxNo;
    case 12: command->value = shwSlideIndex(show, show->currentSlide); return qxOK;
    // Command 13, the only value the range check leaves: the name of the slide at the given index.
    default: {
      qxPage* page = shwSlideAtIndex(show, command->value);
      if (page == nullptr) return qxNotFound;
      if (command->text == nullptr) return qxBadArgument;
      // Copies the whole name field whatever the length of the name, so the caller's buffer must
      // hold sizeof page->name bytes.
      std::memcpy(command->text, page->name, sizeof page->name);
      return qxOK;
    }
  }
}
