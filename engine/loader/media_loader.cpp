/*
 * Reads a medium's data from its file when it is first needed and gives it up again when memory
 * runs short. For a load, OpenFileAt positions the one open handle in g_loader, ReadByKind reads
 * into the record, and FinishPicture notes which stored record the DIB came from. flbLoadMediaEx
 * repeats a load that failed for lack of memory or data after one purge level and then the next.
 * flbPurgeMedia chooses media by last use, load time or usage and passes them to flbUnloadMedia,
 * which drops data only if it can be read again. flbIdle has to be called repeatedly, since each
 * call may close the file or move the purge one step on.
 */
#include "loader/media_loader.h"

#include <platform/clock.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/compress.h>
#include <qndul50/dib.h>
#include <qndul50/imagefiles.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "loader/aliases.h"
#include "loader/flburst.h"
#include "loader/media_file.h"
#include "loader/record_io.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "model/refs.h"
#include "model/upcalls.h"
#include "objects/actor_record.h"
#include "spfile/save_ids.h"
#include "spfileio/spfileio.h"

using namespace media_flag;

namespace {

// The three times are in milliseconds, as GetTickCount counts them; kHighLoad is a percentage of
// memory in use.
constexpr DWORD kCloseAfter = 10000;
constexpr DWORD kCheckEvery = 3000;
constexpr DWORD kIdleFor = 60000;
constexpr DWORD kHighLoad = 70;
constexpr LONG kNotPlainDib = 0x8000;
// Order in which flbLoadMediaEx tries the purge levels: the longest unused media go first, and
// level 1, which asks for the release of all loaded media, comes last.
constexpr LONG kRetryLevels[] = {5, 4, 3, 2, 6, 1};

flbLoaderState g_loader;

LONG OpenFileAt(const qxMediaState* state, DWORD now);

// During a purge pass each file is checked once: its state does not change
// between the releases of one pass.
struct CheckCache {
  bool active = false;
  std::vector<std::pair<LONG, LONG>> results;  // alias, flbCheckMediaFile result
};
// Active only while flbPurgeMedia runs. It is emptied at the end of the pass, so the next pass
// looks at the files anew.
CheckCache g_checks;

// One medium of a presentation: its state and the record that holds it.
struct Medium {
  qxMediaState* state;
  void* resource;
};

bool IsFrame(const qxMediaState* state) { return state->kind == media_kind::kActorFrame; }

qxPicture* PictureOf(void* resource) {
  auto* object = static_cast<qxObject*>(resource);
  return object != nullptr && TypeOf(object) == type_code::kPicture ? static_cast<qxPicture*>(resource) : nullptr;
}

qxActor* ActorOf(void* resource) {
  auto* object = static_cast<qxObject*>(resource);
  return object != nullptr && TypeOf(object) == type_code::kActor ? static_cast<qxActor*>(resource) : nullptr;
}

// Whether a picture's data is present for its kind.
bool PictureLoaded(const qxPicture* picture, LONG kind) {
  // Any one of the handles listed for a kind is enough. Kinds not named here count as present, so
  // for them the kLoaded flag alone decides.
  switch (kind) {
    case 1: case 2: case 5: case 15: case 44: return picture->dib != 0 || picture->bitmap != 0 || picture->mask != 0;
    case 3: case 6: case 16: case 43: return picture->metafile != 0 || picture->dib != 0;
    case media_kind::kDrawing: return picture->drawingData != 0;
    default: return true;
  }
}

// Looks at the handles themselves, because kLoaded may still be set when the data is gone;
// flbLoadItemMedia then reads it again.
bool StillLoaded(const qxMediaState* state, void* resource) {
  if (IsFrame(state)) return static_cast<qxMediaInstance*>(resource)->dib != 0;
  if (qxPicture* picture = PictureOf(resource)) return PictureLoaded(picture, state->kind);
  return true;
}

// The whole file the stream reads, from its start, as a plain DIB.
LONG ReadPlainDib(LONG stream, qxPicture* picture) {
  // The new DIB is read before the old one is freed, so a failed read leaves the picture as it
  // was.
  bxPackedDib dib = bxReadDIBEx(stream, FALSE);
  if (dib == nullptr) return FLB_FAIL(engine_message::kReadFailed);
  if (picture->dib != 0) GlobalFree(picture->dib);
  picture->dib = GlobalHandle(dib);
  return 0;
}

LONG ReadByKind(LONG stream, qxMediaState* state, void* resource) {
  const LONG kind = state->kind;
  qxPicture* picture = PictureOf(resource);
  if (kind == media_kind::kActorFrame) {
    auto* frame = static_cast<qxMediaInstance*>(resource);
    qxActor* actor = ActorOf(frame->actor);
    return flbReadActorFrame(stream, frame, kDataPass, actor != nullptr ? actor->palette : HPALETTE{});
  }
  // Frames and actors are dealt with before the null test on picture below, since their resource
  // is not a picture. Kinds 40 and 41 fail without touching the stream, and kind 42 succeeds with
  // nothing to read.
  if (kind == 12) return actReadActor(static_cast<qxMediaResource*>(resource), stream);
  if (kind == 40) return FLB_FAIL(engine_message::kNotAvailable);
  if (kind == 41) return FLB_FAIL(engine_message::kDataMissing);
  if (kind == 42) return 0;
  if (picture == nullptr) return FLB_FAIL(engine_message::kDataMissing);
  if ((kind == media_kind::kDib || kind == 44) && (state->flags & kPlainDib) && !(state->flags & kNotPlainDib))
    return ReadPlainDib(stream, picture);
  if (kind == media_kind::kTagged || kind == media_kind::kBitmapMask) {
    // The first word is read ahead because flbReadPictureData takes it as an argument, then the
    // stream goes back to where it was. The low byte comes first: bytes 34 12 give 0x1234.
    LONG at = 0;
    WORD first = 0;
    BYTE bytes[2] = {};
    if (LONG failed = spGetPos(stream, &at)) return failed;
    if (LONG failed = spReadBytes(stream, 2, bytes)) return failed;
    first = static_cast<WORD>(bytes[0] | bytes[1] << 8);
    if (LONG failed = flburst::SeekTo(stream, at)) return failed;
    return flbReadPictureData(&picture, first, kDataPass);
  }
  return flbReadPictureMedia(&picture, kDataPass);
}

// The bit count of a packed DIB that its reader checked, from its info or
// core header.
WORD DibBitCount(HGLOBAL dib) {
  const auto* header = static_cast<const BYTE*>(GlobalLock(dib));
  WORD bits = 0;
  if (header != nullptr) {
    const DWORD size = header[0] | header[1] << 8 | header[2] << 16 | static_cast<DWORD>(header[3]) << 24;
    // A core header is 12 bytes long and has its bit count at offset 10; an info header has it at
    // offset 14.
    const size_t at = size == 12 ? 10 : 14;
    bits = static_cast<WORD>(header[at] | header[at + 1] << 8);
  }
  GlobalUnlock(dib);
  return bits;
}

void FinishPicture(qxMediaState* state, void* resource) {
  qxPicture* picture = PictureOf(resource);
  if (picture == nullptr) return;
  if (state->kind == media_kind::kDib) {
    // Reads the record a second time, now as raw bytes, which moves the open file's position. The
    // load itself must therefore be complete. If the record cannot be read, storedDib is 0 and the
    // size is 0.
    const std::string record = flbReadStoredRecord(state);
    picture->storedDib = record.empty() ? HGLOBAL{} : picture->dib;
    picture->storedRecordSize = static_cast<LONG>(record.size());
    picture->storedRecordSum = flbRecordSum(record);
  }
  switch (state->kind) {
    case 3: picture->format = 40; break;
    case 6: picture->format = 39; break;
    case 16: picture->format = 41; break;
    case media_kind::kDrawing: picture->format = 52; break;
    case 4: case 12: case 40: case 41: case 42: case 43: case 44: break;
    default:
      if (picture->dib != 0)
        if (const WORD bits = DibBitCount(picture->dib)) picture->bitCount = bits;
      break;
  }
}

// Takes the handle by reference and clears it, so releasing the same record twice does no harm.
template <typename Handle>
void Delete(Handle& handle) {
  if (handle != 0) DeleteObject(handle);
  handle = 0;
}

void FreeGlobal(HGLOBAL& block) {
  if (block != 0) GlobalFree(block);
  block = 0;
}

void ReleaseFrame(qxMediaInstance* frame) {
  Delete(frame->bitmap);
  Delete(frame->mask);
  FreeGlobal(frame->dib);
}

// What is freed depends on the kind: for kBitmapMask the DIB stays, and for kDrawing the drawing
// data stays. The two bitmaps after the switch go for every kind.
void ReleasePicture(qxPicture* picture, LONG kind) {
  switch (kind) {
    case 3: case 6: case 16:
      if (picture->metafile != 0) DeleteEnhMetaFile(picture->metafile);
      picture->metafile = 0;
      FreeGlobal(picture->dib);
      break;
    case media_kind::kBitmapMask: Delete(picture->mask); break;
    case media_kind::kDrawing: break;
    default:
      Delete(picture->mask);
      FreeGlobal(picture->dib);
      break;
  }
  Delete(picture->bitmap);
  Delete(picture->composed);
  // storedDib only repeats the handle in dib and owns nothing, so it is cleared and not freed.
  picture->storedDib = 0;
}

// The file of the state's alias, by name; empty for a memory file.
const char* AliasPath(const qxMediaState* state) {
  // An unknown alias gives the empty path too, and flbCheckMediaFile then judges by the state's
  // kMediaStateKeep flag.
  const flbFileAlias* alias = flbFindAlias(state->fileAlias);
  return alias != nullptr ? alias->request.fileName : "";
}

// Every medium of the presentation: pictures, actors and their frames, and
// the tagged pictures of the item styles of its slides and masters.
std::vector<Medium> MediaOf(qxPresentation* presentation) {
  std::vector<Medium> media;
  for (qxMediaResource* r = presentation->firstPicture; r != nullptr; r = r->next)
    media.push_back({&reinterpret_cast<qxPicture*>(r)->state, r});
  for (qxMediaResource* r = presentation->firstActor; r != nullptr; r = r->next) {
    auto* actor = reinterpret_cast<qxActor*>(r);
    for (qxMediaInstance* frame = actor->firstFrame; frame != nullptr; frame = frame->next)
      media.push_back({&frame->state, frame});
  }
  for (qxPage* list : {presentation->firstSlide, presentation->firstMaster}) {
    for (qxPage* page = list; page != nullptr; page = page->next) {
      for (qxItem* item = page->firstItem; item != nullptr; item = item->next) {
        if (item->style == nullptr || item->style->picture == nullptr) continue;
        auto* picture = reinterpret_cast<qxPicture*>(item->style->picture);
        if (picture->state.kind != media_kind::kTagged && picture->state.kind != media_kind::kBitmapMask) continue;
        // Pictures in the presentation's own list were entered by the first loop. A style picture
        // shared by several items can still appear more than once; callers test Loaded before each
        // release, so the repeat does nothing.
        if (objResourceInList(presentation, &picture->head)) continue;
        media.push_back({&picture->state, picture});
      }
    }
  }
  return media;
}

bool Loaded(const qxMediaState* state) { return (state->flags & kLoaded) != 0; }

bool UnusedResource(const Medium& medium) {
  const LONG kind = medium.state->kind;
  // Pictures of these two kinds and actor frames are never reported as unused, whatever
  // objResourceInUse would say.
  if (kind == media_kind::kTagged || kind == media_kind::kActorFrame || kind == media_kind::kBitmapMask) return false;
  qxPicture* picture = PictureOf(medium.resource);
  return picture != nullptr && !objResourceInUse(&picture->head);
}

// The pictures of the item styles and the actor frames of a page's items, groups included.
void PageMedia(const qxPage* page, std::vector<Medium>& out) {
  if (page == nullptr) return;
  for (qxItem* item = page->firstItem; item != nullptr; item = item->next) {
    if (item->style != nullptr && item->style->picture != nullptr) {
      auto* picture = reinterpret_cast<qxPicture*>(item->style->picture);
      out.push_back({&picture->state, picture});
    }
    if (qxActor* actor = ActorOf(item->actor)) {
      for (qxMediaInstance* frame = actor->firstFrame; frame != nullptr; frame = frame->next)
        out.push_back({&frame->state, frame});
    }
    // The recursion ends at an item without group contents, whose null page returns at once.
    PageMedia(item->groupContents, out);
  }
}

}  // namespace

flbLoaderState& flbState() { return g_loader; }

void flbReleaseUnshared(qxPage* page, qxPage* other) {
  // A null page gives an empty list, so page->presentation below is not reached. A null other page
  // shares nothing, and every loaded medium without a keep flag is released.
  std::vector<Medium> mine;
  std::vector<Medium> theirs;
  PageMedia(page, mine);
  PageMedia(other, theirs);
  constexpr LONG kKeptInUse = 0x01 | media_use::kManySlides;
  for (const Medium& m : mine) {
    if ((m.state->useFlags & kKeptInUse) != 0 || !Loaded(m.state)) continue;
    const bool shared = std::any_of(theirs.begin(), theirs.end(), [&](const Medium& t) { return t.resource == m.resource; });
    if (!shared) flbUnloadMedia(m.state, page->presentation, m.resource);
  }
}

LONG flbOpenFile(const qxMediaState* state) { return OpenFileAt(state, GetTickCount()); }

std::string flbReadStoredRecord(const qxMediaState* state) {
  // The error state is cleared at the end only if nothing was pending on entry, so an error
  // recorded earlier by the caller survives.
  const bool clear = engGetErrorState().pending == 0;
  std::string record;
  if (flbOpenFile(state) == 0) {
    const LONG source = g_loader.openHandle;
    BYTE length[4] = {};
    if (bxSetPos(source, state->filePosition, 0) != -1 && bxLread(source, length, 4) == 4) {
      // The length is stored high byte first: 00 00 01 2C gives 300.
      const LONG size = length[0] << 24 | length[1] << 16 | length[2] << 8 | length[3];
      // A damaged length must not decide the allocation, so it may not exceed the size of the
      // file.
      if (size > 0 && size <= bxGetSize(source)) {
        record.resize(static_cast<size_t>(size));
        // A short read gives an empty record, not a partial one.
        if (bxLread(source, record.data(), size) != size) record.clear();
      }
    }
  }
  if (clear) engSetError(0, 0);
  return record;
}

// This is the 32-bit FNV-1a hash, so the order of the bytes matters. An empty record still gives a
// nonzero sum; the stored size of 0 is what shows that there was none.
DWORD flbRecordSum(const std::string& record) {
  DWORD sum = 2166136261u;
  for (const char c : record) sum = (sum ^ static_cast<BYTE>(c)) * 16777619u;
  return sum;
}

namespace {

// Positions the open file for the state; `now` becomes the access time.
LONG OpenFileAt(const qxMediaState* state, DWORD now) {
  if (state == nullptr || state->fileAlias == 0) {
    g_loader.openAlias = 0;
    g_loader.openSize = -1;
    // A borrowed handle belongs to the file reader and is only forgotten, not closed.
    if (g_loader.openHandle != -1 && !g_loader.borrowed) bxClose(g_loader.openHandle, nullptr);
    g_loader.openHandle = -1;
    g_loader.borrowed = false;
    flbForgetBorrowedHandle();
    return 0;
  }
  // Only one file is open at a time. Closing the old one also resets openSize to -1, so its size
  // is not taken for that of the next file.
  if (g_loader.openHandle != -1 && g_loader.openAlias != state->fileAlias) flbOpenFile(nullptr);
  if (g_loader.openHandle == -1) {
    const flbFileAlias* alias = flbFindAlias(state->fileAlias);
    if (alias == nullptr) return FLB_FAIL(engine_message::kBadData);
    bxFileDesc borrowed{};
    const LONG lent = flbBorrowedHandle();
    // The reader's stream is used only when it is the very file the alias names; otherwise the
    // loader opens its own handle, and only those count in opens.
    if (lent != -1 && bxFileDescFromHandle(lent, &borrowed) && flbSameFile(borrowed, alias->request)) {
      g_loader.openHandle = lent;
      g_loader.borrowed = true;
    } else {
      g_loader.openHandle = flbOpenRequest(*alias, TRUE);
      if (g_loader.openHandle == -1) return FLB_FAIL(2005);
      g_loader.borrowed = false;
      ++g_loader.opens;
    }
    g_loader.openAlias = state->fileAlias;
  }
  // A seek that ends anywhere but at the wanted position is an error, because a read from there
  // would take other data for the record.
  if (bxSetPos(g_loader.openHandle, state->filePosition, 0) != state->filePosition) return FLB_FAIL(engine_message::kSeekFailed);
  if (state->compression != 0) bxFileCompressed(g_loader.openHandle, state->compression);
  g_loader.lastAccess = now;
  return 0;
}

}  // namespace

void flbCloseFile() { flbOpenFile(nullptr); }

LONG flbLoadItemMedia(qxMediaState* state, qxPresentation* presentation, void* resource, LONG) {
  if (state == nullptr) return FLB_FAIL(engine_message::kDataMissing);
  // A load can lead back into this function. The inner call must leave the handle and its position
  // alone, so it returns before it changes anything.
  if (g_loader.busy) return kFlbNotLoadedNow;
  const DWORD started = GetTickCount();
  // The use is recorded before the outcome is known, so a medium that is already loaded also
  // counts as freshly used and is spared by purge level 5.
  state->flags &= ~kMarkedForRelease;
  state->useFlags |= media_use::kUsed;
  state->lastUse = started;
  if (state->flags == 0) return 0;
  if (Loaded(state)) {
    if (StillLoaded(state, resource)) return 0;
    flbUnloadMedia(state, presentation, resource);
  }
  // The reference is taken before the session begins, and both saved settings are put back after
  // success and failure alike.
  spFileState& file = spCurrentFile();
  const BOOL sharingOff = file.sharingOff;
  const bool notices = engState().suppressNotices;
  g_loader.busy = true;
  engState().suppressNotices = true;
  LONG result = OpenFileAt(state, started);
  if (result == 0) {
    spFileSession session(spFileSession::Kind::Load, g_loader.openHandle);
    session.state().mediaLoading = TRUE;
    session.state().olderFileRead = FALSE;
    // The size found by one load is handed to the next on the same file, and is taken back from
    // the session after reading.
    session.state().loadSize = g_loader.openSize;
    result = ReadByKind(g_loader.openHandle, state, resource);
    g_loader.openSize = session.state().loadSize;
    // Set only on success, so a failed load is tried again at the next request.
    if (result == 0) state->flags |= kLoaded;
  }
  file.sharingOff = sharingOff;
  engState().suppressNotices = notices;
  const DWORD finished = GetTickCount();
  if (result == 0) {
    state->lastUse = finished;
    // A load within one tick counts as 1 ms. Once timed, the slowest load stands: 40 ms followed
    // by 25 ms stays 40. Purge levels 2 to 4 compare this value.
    const DWORD took = std::max<DWORD>(finished - started, 1);
    state->loadTime = (state->useFlags & media_use::kTimed) ? std::max(state->loadTime, took) : took;
    state->useFlags |= media_use::kTimed;
    FinishPicture(state, resource);
  }
  g_loader.lastAccess = finished;
  g_loader.busy = false;
  return result;
}

LONG flbLoadMediaEx(qxMediaState* state, qxPresentation* presentation, void* resource, LONG flag) {
  LONG result = flbLoadItemMedia(state, presentation, resource, flag);
  if (presentation == nullptr) return result;
  for (LONG level : kRetryLevels) {
    // Any other result, success included, ends the loop at once. At worst there are seven
    // attempts, one before the purges and one after each of the six levels, and the last result is
    // returned.
    if (result != engine_message::kNoMemory && result != engine_message::kDataMissing) break;
    flbPurgeMedia(presentation, level);
    result = flbLoadItemMedia(state, presentation, resource, flag);
  }
  return result;
}

LONG flbLoadMedia(qxMediaState* state, qxPresentation* presentation, void* resource) {
  return flbLoadMediaEx(state, presentation, resource, 0);
}

void flbUnloadMedia(qxMediaState* state, qxPresentation*, void* resource) {
  if (state == nullptr || resource == nullptr) return;
  const LONG kind = state->kind;
  if (kind == 0 || (kind >= 40 && kind <= 42)) return;
  // An actor is unloaded through its frames; its own state and flags stay untouched.
  if (qxActor* actor = ActorOf(resource)) {
    for (qxMediaInstance* frame = actor->firstFrame; frame != nullptr; frame = frame->next)
      flbUnloadMedia(&frame->state, nullptr, frame);
    return;
  }
  if (Loaded(state) && (state->flags & kReloadable)) {
    // -1 means not yet checked, since real results run from 0 to 3. In a purge pass, media of the
    // same alias share one file check.
    LONG check = -1;
    if (g_checks.active)
      for (const auto& [alias, result] : g_checks.results)
        if (alias == state->fileAlias) check = result;
    if (check < 0) {
      check = flbCheckMediaFile(state, AliasPath(state));
      if (g_checks.active) g_checks.results.emplace_back(state->fileAlias, check);
    }
    if (check >= 1 && check <= 3) {
      // The file may change or vanish: the data stays and is saved with the presentation.
      state->flags = (state->flags | kKeep) & ~kReloadable;
      if (qxPicture* picture = PictureOf(resource)) picture->embedded = 1;
      return;
    }
    if (IsFrame(state))
      ReleaseFrame(static_cast<qxMediaInstance*>(resource));
    else if (qxPicture* picture = PictureOf(resource))
      ReleasePicture(picture, kind);
    // kReloadable stays set, so the next load can fetch the data from its file again.
    state->flags &= ~(kLoaded | kConverted);
    return;
  }
  // Reached when the data is not loaded or cannot be read again: the data stays, and a picture
  // gives up only these two bitmaps.
  if (qxPicture* picture = PictureOf(resource)) {
    Delete(picture->bitmap);
    Delete(picture->composed);
  }
}

void flbPurgeMedia(qxPresentation* presentation, LONG level) {
  if (presentation == nullptr) return;
  const DWORD reference = GetTickCount() - kIdleFor;
  if (level == 6) {
    spClearLoadMarks(presentation);
    spAssignSaveIds(presentation);
  }
  if (level == 4 || level == 1)
    for (qxPage* list : {presentation->firstSlide, presentation->firstMaster})
      for (qxPage* page = list; page != nullptr; page = page->next) objPreviews().pageChanged(page, level == 1);
  // Unloading frees the data blocks but not the records, so the pointers in this list hold for the
  // whole pass.
  std::vector<Medium> media = MediaOf(presentation);
  g_checks = CheckCache{true, {}};
  // The destructor ends the cache on every way out, including the early returns of level 5.
  struct EndPass {
    ~EndPass() { g_checks = CheckCache{}; }
  } endPass;
  if (level == 5) {
    // The least recently used media, only when idle for a minute or more.
    DWORD oldest = std::numeric_limits<DWORD>::max();
    bool any = false;
    for (const Medium& m : media) {
      // The signed difference stays right when the tick count wraps: a last use of 4294967000
      // against a reference of 200 gives -496, which is earlier and so idle long enough.
      if (!Loaded(m.state) || static_cast<LONG>(m.state->lastUse - reference) > 0) continue;
      if (!any || static_cast<LONG>(m.state->lastUse - oldest) < 0) oldest = m.state->lastUse;
      any = true;
    }
    if (!any) return;
    // All media with that same tick go together, so one pass can release several.
    for (const Medium& m : media)
      if (Loaded(m.state) && m.state->lastUse == oldest) flbUnloadMedia(m.state, presentation, m.resource);
    return;
  }
  for (const Medium& m : media) {
    bool release = false;
    switch (level) {
      case 1: release = true; break;
      // Media that are quick to read again go first. One that took 500 ms stays at level 4 and
      // goes at level 3; one of 3000 ms or more goes only by another level.
      case 2: release = m.state->loadTime < 3000; break;
      case 3: release = m.state->loadTime < 750; break;
      case 4: release = m.state->loadTime < 100; break;
      case 6: release = UnusedResource(m); break;
      default: break;
    }
    if (release && Loaded(m.state)) flbUnloadMedia(m.state, presentation, m.resource);
  }
}

void flbIdle(qxPresentation* presentation, BOOL keep, BOOL force) {
  const DWORD now = GetTickCount();
  if (g_loader.openHandle != -1 && (force || now - g_loader.lastAccess > kCloseAfter)) flbCloseFile();
  // With both force and keep set, the file is closed but the purge still depends on the memory
  // check below.
  if (force && !keep) {
    g_loader.counter = 0;
    g_loader.nextCheck = 0;
    flbPurgeMedia(presentation, 1);
    return;
  }
  if (static_cast<LONG>(now - g_loader.nextCheck) < 0) return;
  MEMORYSTATUS status{};
  GlobalMemoryStatus(&status);
  // One check below the limit starts the sequence over.
  if (status.dwMemoryLoad < kHighLoad) {
    g_loader.counter = 0;
  } else {
    // The counter moves once per check, at least 3 seconds apart, so the first purge, at value 5,
    // comes on the sixth check in a row under high load.
    const LONG value = g_loader.counter++;
    auto levelFive = [&](LONG times) {
      for (LONG i = 0; i < times; ++i) flbPurgeMedia(presentation, 5);
    };
    if (value == 5)
      flbPurgeMedia(presentation, 4);
    else if (value == 11)
      flbPurgeMedia(presentation, 6);
    else if (value == 15 || value == 16)
      levelFive(1);
    else if (value == 17)
      flbPurgeMedia(presentation, 3);
    else if ((value >= 18 && value <= 30) || (value >= 32 && value <= 98))
      levelFive((value - 13) / 2);
    else if (value == 31)
      flbPurgeMedia(presentation, 2);
    else if (value == 99)
      flbPurgeMedia(presentation, 1);
  }
  g_loader.nextCheck = now + kCheckEvery;
}
