/*
 * Makes, links and frees the records of a presentation: media resources with their frames, strings
 * and markers, then page markers, slide pairs and colour schemes. A resource is allocated by type
 * with its defaults, and joins the presentation's list for that type only through objAddResource.
 * Removal runs the other way: objFreeResource first has objUnlinkResource clear the slots holding
 * the resource and take it out of its list, then releases what the type owns, and frees the record
 * itself last. Having a presentation and being listed are separate states, and objResourceInList
 * tells them apart.
 */
#include <platform/files.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/memory.h>

#include <cstring>

#include "model/alloc.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "model/page_sound.h"
#include "model/pictographs.h"
#include "model/refs.h"
#include "sndport/playback_service.h"

namespace {

// strncpy writes no terminator when the text fills the count, so the last byte is set by hand: a
// 32-byte name keeps at most 31 characters.
void SetName(CHAR* name, size_t size, const char* text) {
  std::strncpy(name, text, size - 1);
  name[size - 1] = '\0';
}

void FreeStringList(qxStringNode* node) {
  while (node != nullptr) {
    // Read before the node is freed, since the link lies inside it.
    qxStringNode* next = node->next;
    bxDisposPtr(node->text);
    bxDisposPtr(node);
    node = next;
  }
}

// Takes the handle by reference and zeroes it, so a second call on the same field does nothing.
void FreeGlobal(HGLOBAL& block) {
  if (block != 0) GlobalFree(block);
  block = 0;
}

template <typename Handle>
void FreeObject(Handle& handle) {
  if (handle != 0) DeleteObject(handle);
  handle = 0;
}

}  // namespace

void objFreePictureExtra(qxPictureExtra* extra) {
  if (extra == nullptr) return;
  bxDisposPtr(extra->points);
  bxDisposPtr(extra->stops[0]);
  bxDisposPtr(extra->stops[1]);
  objFreeRecord(extra);
}

// Leaves the record itself alive with all its handles zeroed, so it can be given new media or be
// freed later. The metafile needs its own call because DeleteObject does not take metafile
// handles.
void objFreePictureMedia(qxPicture* picture) {
  if (picture->metafile != 0) DeleteEnhMetaFile(picture->metafile);
  picture->metafile = 0;
  FreeObject(picture->bitmap);
  FreeObject(picture->mask);
  FreeObject(picture->palette);
  FreeObject(picture->composed);
  FreeGlobal(picture->dib);
}

// Does not mend the links of neighbouring frames: either the frame is out of its actor's list, or
// the whole list is going, as in objFreeResource.
void objFreeMediaInstance(qxMediaInstance* frame) {
  if (frame == nullptr) return;
  FreeObject(frame->bitmap);
  FreeObject(frame->mask);
  FreeGlobal(frame->dib);
  bxDisposPtr(frame);
}

qxMediaInstance* objNewMediaInstance() {
  return static_cast<qxMediaInstance*>(bxNewPtrN(sizeof(qxMediaInstance)));
}

void objAddMediaInstance(qxMediaResource* resource, qxMediaInstance* frame) {
  // Only an actor has a frame list, and the cast below is valid for that type alone. A frame
  // turned away here still belongs to the caller.
  if (resource == nullptr || frame == nullptr || TypeOf(resource) != type_code::kActor) return;
  auto* actor = reinterpret_cast<qxActor*>(resource);
  qxMediaInstance* last = nullptr;
  for (qxMediaInstance* at = actor->firstFrame; at != nullptr; at = at->next) last = at;
  frame->actor = resource;
  frame->prev = last;
  frame->next = nullptr;
  (last != nullptr ? last->next : actor->firstFrame) = frame;
}

// Appends a copy of the text, with null stored as an empty string. `slot` is written only when the
// chain is empty, to give the owner its first node; otherwise the node goes after the last one and
// the slot keeps its head.
qxStringNode* objAppendString(qxMediaResource* owner, qxStringNode* chain, qxStringNode** slot, LPCSTR text) {
  auto* node = static_cast<qxStringNode*>(bxNewPtrN(sizeof(qxStringNode)));
  const size_t length = text != nullptr ? std::strlen(text) : 0;
  auto* copy = node != nullptr ? static_cast<CHAR*>(bxNewPtrN(static_cast<LONG>(length + 1))) : nullptr;
  // A null copy covers the failure of either allocation. Nothing is linked yet, so the chain stays
  // as it was.
  if (copy == nullptr) {
    bxDisposPtr(node);
    return nullptr;
  }
  // Only the characters are copied. The terminator and node->next are left as allocated, so both
  // depend on bxNewPtrN handing out zeroed memory.
  if (length != 0) std::memcpy(copy, text, length);
  node->text = copy;
  if (chain == nullptr) {
    if (slot != nullptr) *slot = node;
  } else {
    while (chain->next != nullptr) chain = chain->next;
    chain->next = node;
  }
  if (owner != nullptr && owner->presentation != nullptr) objNotifyChange(owner->presentation, nullptr, 0);
  return node;
}

void objFreeStringList(qxStringNode* chain) { FreeStringList(chain); }

qxMediaResource* objNewResource(DWORD type) {
  auto* resource = static_cast<qxMediaResource*>(objAlloc(type));
  if (resource == nullptr) return nullptr;
  // The resource now names a presentation but is in none of its lists; objAddResource does the
  // linking.
  resource->presentation = engState().fileContext;
  switch (type) {
    case type_code::kPicture: {
      auto* picture = reinterpret_cast<qxPicture*>(resource);
      picture->frame.left = -32000;
      SetName(picture->name, sizeof picture->name, "Picture");
      // The media reference points back at its own record, so a byte copy of the picture would
      // still refer to this one.
      picture->media = {type_code::kMediaRef, picture, nullptr, {}};
      break;
    }
    case type_code::kMovie: {
      auto* movie = reinterpret_cast<qxMovie*>(resource);
      SetName(movie->name, sizeof movie->name, "Movie");
      movie->playOption = 0x8000;
      movie->volume = kItemFullVolume;  // a file keeps no resource's volume
      break;
    }
    case type_code::kActor: {
      auto* actor = reinterpret_cast<qxActor*>(resource);
      SetName(actor->name, sizeof actor->name, "Actor");
      actor->values[0] = 1;
      actor->values[1] = 10;
      break;
    }
    case type_code::kSound: {
      auto* sound = reinterpret_cast<qxSound*>(resource);
      SetName(sound->name, sizeof sound->name, "Sound");
      sound->playOption = 0x8000;
      sound->volume = kItemFullVolume;
      sound->media = {type_code::kMediaRef, sound, nullptr, {}};
      break;
    }
    case type_code::kMCIScript:
      SetName(reinterpret_cast<qxMCIScript*>(resource)->name, 32, "MCI Script");
      break;
    default: break;
  }
  return resource;
}

void objFreeResource(qxMediaResource* resource) {
  if (resource == nullptr) return;
  // Must come first: unlinking reads the type, the presentation and the neighbours from the
  // record, and slots must let go of it while it still exists.
  if (resource->presentation != nullptr) objUnlinkResource(resource);
  switch (TypeOf(resource)) {
    case type_code::kPicture: {
      auto* picture = reinterpret_cast<qxPicture*>(resource);
      objFreePictureExtra(reinterpret_cast<qxPictureExtra*>(picture->texture));
      objFreePictureMedia(picture);
      FreeGlobal(picture->drawingData);
      bxDisposPtr(picture->colorEntries);
      bxDisposPtr(picture->media.data);
      bxDisposPtr(picture->linkAddress);
      break;
    }
    case type_code::kMovie: {
      auto* movie = reinterpret_cast<qxMovie*>(resource);
      bxDisposPtr(movie->buffer);
      objFreeMediaMarkerArray(movie->markers);
      if (qxMoviePlayer* player = movie->player) {
        FreeGlobal(player->poster);
        FreeObject(player->palette);
        bxDisposPtr(player->instance);  // the dispatcher's closed player record
        bxDisposPtr(player);
      }
      FreeObject(movie->palette);
      // Only a temporary copy that the movie owns is deleted; any other path is left on disk.
      if (movie->ownsTempCopy) DeleteFileA(movie->path);
      break;
    }
    case type_code::kSound: {
      auto* sound = reinterpret_cast<qxSound*>(resource);
      // The port goes while the sound's buffers still exist; after the frees below, the service
      // would be handed a sound with dangling pointers.
      if (sound->port != nullptr) engine::playback().sndReleasePort(sound);
      bxDisposPtr(sound->buffer);
      bxDisposPtr(sound->media.data);
      bxDisposPtr(sound->streamAddress);
      objFreeMediaMarkerArray(sound->markers);
      break;
    }
    case type_code::kActor: {
      auto* actor = reinterpret_cast<qxActor*>(resource);
      for (qxMediaInstance* frame = actor->firstFrame; frame != nullptr;) {
        qxMediaInstance* next = frame->next;
        objFreeMediaInstance(frame);
        frame = next;
      }
      actor->firstFrame = nullptr;
      FreeObject(actor->palette);
      break;
    }
    case type_code::kMCIScript:
      for (qxStringNode* list : reinterpret_cast<qxMCIScript*>(resource)->commands) FreeStringList(list);
      break;
    default: break;
  }
  objFreeRecord(resource);
}

// Returns the address of the head, so callers can replace the first element through it. Null means
// that the type has no list.
qxMediaResource** objResourceListHead(qxPresentation* presentation, DWORD type) {
  switch (type) {
    case type_code::kPicture: return &presentation->firstPicture;
    case type_code::kMovie: return &presentation->firstMovie;
    case type_code::kActor: return &presentation->firstActor;
    case type_code::kSound: return &presentation->firstSound;
    case type_code::kMCIScript: return &presentation->firstMCIScript;
    default: return nullptr;
  }
}

// A listed resource's neighbours point back at it, so membership needs no walk.
bool objResourceInList(qxPresentation* presentation, const qxMediaResource* resource) {
  qxMediaResource** head = objResourceListHead(presentation, TypeOf(resource));
  if (head == nullptr || resource->presentation != presentation) return false;
  // A resource without a prev is listed only if it is the head. One fresh from objNewResource has
  // its presentation set but fails this test.
  return resource->prev != nullptr ? resource->prev->next == resource : *head == resource;
}

// The type must be one of the five with a list, and the resource must not be in a list already, as
// its links are overwritten. It is appended, so the list keeps the order of adding.
void objAddResource(qxPresentation* presentation, qxMediaResource* resource) {
  objNameResource(presentation, resource);
  qxMediaResource** head = objResourceListHead(presentation, TypeOf(resource));
  qxMediaResource* last = nullptr;
  for (qxMediaResource* r = *head; r != nullptr; r = r->next) last = r;
  resource->prev = last;
  resource->next = nullptr;
  (last != nullptr ? last->next : *head) = resource;
  resource->presentation = presentation;
}

void objUnlinkResource(qxMediaResource* resource) {
  qxPresentation* presentation = resource->presentation;
  if (presentation != nullptr) objDropResourceRefs(resource);
  // An unlisted resource has a null prev, so without this test it would write its own next into
  // the head and lose the whole list.
  if (presentation != nullptr && objResourceInList(presentation, resource)) {
    qxMediaResource** head = objResourceListHead(presentation, TypeOf(resource));
    (resource->prev != nullptr ? resource->prev->next : *head) = resource->next;
    if (resource->next != nullptr) resource->next->prev = resource->prev;
  }
  resource->prev = resource->next = nullptr;
  // With the presentation cleared, a second unlink finds nothing to do, and objFreeResource skips
  // the step.
  resource->presentation = nullptr;
}

// Gives the address of the array pointer, so that a caller can replace the array; null for types
// that carry no media markers.
qxMediaMarker** objMediaMarkerSlot(qxMediaResource* resource) {
  switch (TypeOf(resource)) {
    case type_code::kMovie: return &reinterpret_cast<qxMovie*>(resource)->markers;
    case type_code::kSound: return &reinterpret_cast<qxSound*>(resource)->markers;
    default: return nullptr;
  }
}

// The array ends with an element whose markerByte is 0xFF, which is not counted: two markers and
// the end element give 2. An array without that element would be read past its end.
LONG objMediaMarkerCount(const qxMediaMarker* array) {
  LONG n = 0;
  if (array == nullptr) return 0;
  while (array[n].markerByte != 0xFF) ++n;
  return n;
}

void objFreeMediaMarkerArray(qxMediaMarker* array) {
  if (array == nullptr) return;
  // Holders of the later elements let go of them before the block goes.
  const LONG n = objMediaMarkerCount(array);
  // Starts at 1 because element 0 shares the address of the block, which is left to objFreeRecord.
  // Of three markers, elements 1 and 2 are announced here.
  for (LONG i = 1; i < n; ++i) objNotifyDisposed(&array[i]);
  objFreeRecord(array);
}

qxMarker* objNewMarker() {
  auto* marker = static_cast<qxMarker*>(objAlloc(type_code::kMarker));
  if (marker == nullptr) return nullptr;
  // Only names the page; the marker is not yet in the page's list.
  marker->page = engState().currentPage;
  marker->position = kMarkerNotPlaced;
  marker->one = 1;
  marker->pauseTime = kMarkerNoPause;
  return marker;
}

void objFreeMarker(qxMarker* marker) { objFreeRecord(marker); }

// A marker with a page must be in that page's list, since a null prev is taken to mean that it is
// the first one.
void objUnlinkMarker(qxMarker* marker) {
  objClearMarkerTargets(marker);
  if (qxPage* page = marker->page) {
    (marker->prev != nullptr ? marker->prev->next : page->firstMarker) = marker->next;
    if (marker->next != nullptr) marker->next->prev = marker->prev;
  }
  marker->prev = marker->next = nullptr;
  marker->page = nullptr;
}

qxPictograph* objNewSlidePair() {
  auto* pictograph = static_cast<qxPictograph*>(objAlloc(type_code::kPictograph));
  if (pictograph != nullptr) pictograph->scale = 1024;
  return pictograph;
}

// The pictograph owns both slides, so they go with it. Its number is given up while the pointer
// still names a live record.
void objFreeSlidePair(qxPictograph* pictograph) {
  if (pictograph == nullptr) return;
  objFreeSlide(pictograph->pages[0]);
  objFreeSlide(pictograph->pages[1]);
  objForgetPictographNumber(pictograph);
  objFreeRecord(pictograph);
}

qxColorScheme* objNewAuxRecord() {
  auto* scheme = static_cast<qxColorScheme*>(objAlloc(type_code::kColorScheme));
  if (scheme != nullptr) scheme->count = 24;
  return scheme;
}
