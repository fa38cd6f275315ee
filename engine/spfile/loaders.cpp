// Native presentations, presentations of other programs, partial files,
// pictures and previews.
#include "spfile/loaders.h"

#include <platform/core.h>
#include <platform/user.h>
#include <qndul50/imagefiles.h>
#include <qndul50/storage.h>
#include <qndul50/streams.h>
#include <platform/memory.h>
#include <qnden50/editing.h>
#include <qnden50/objects.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "clipboard/clipboard.h"
#include "errors/error_state.h"
#include "errors/message_box.h"
#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "model/alloc.h"
#include "model/model.h"
#include "model/lookups.h"
#include "spfile/summary_info.h"
#include "undo/undo_manager.h"
#include "spfile/spfile.h"
#include "spfileio/spfileio.h"
#include "views/notice_sink.h"

namespace {

// Loads an already opened file into model objects and hands them back through the load request.
// The loaders test the file kind, the asked operation or the previews at hand, and answer kNotMine
// when the load is not theirs; on success they store the object in c->request->result and its kind
// in resultKind. Pages go into the target presentation, while pictures and previews are handed
// over unlinked, so the receiver must insert or dispose them. The item routine at the end runs
// such a load from a path, links the result and drops the resource it replaced.
constexpr UINT kPlaybackOnlyString = 202;
// Shares its value with qxBadFormat, so "not this loader's file" and "bad format" cannot be told
// apart by the returned code.
constexpr LONG kNotMine = qxBadFormat;
// Upper bound on previews per file, whatever page count the file's header information gives.
constexpr LONG kMaxPreviews = 24;
constexpr LONG kPreviewWidth = 320;
constexpr LONG kPreviewHeight = 240;
constexpr DWORD kBitmapFlag = 0x1;
constexpr BYTE kHasPages = 0x4;

LONG Status(LONG message) { return spStatusFromMessage(message); }

qxObject* AsObject(void* object) { return static_cast<qxObject*>(object); }

// A new object list holding the objects.
LONG MakeList(const std::vector<qxObject*>& members, qxObject** out) {
  *out = nullptr;
  // *out stays null unless every member went in; a half-filled list is disposed here, so callers
  // have no list to clean up after an error.
  qxObject* list = nullptr;
  if (qxCreateObject(type_code::kObjectList, &list, nullptr) != qxOK || list == nullptr) return qxOutOfMemory;
  for (qxObject* member : members) {
    if (qxInsertObject(list, member, nullptr) != qxOK) {
      qxDisposeObject(list);
      return qxOutOfMemory;
    }
  }
  *out = list;
  return qxOK;
}

// Returns the address of the list head, so an empty list gives a valid pointer to a null head. Any
// type other than the two master types falls through to the slide list.
qxPage** PageList(qxPresentation* p, DWORD type) {
  if (type == type_code::kMaster) return &p->firstMaster;
  if (type == type_code::kPrintMaster) return &p->firstPrintMaster;
  return &p->firstSlide;
}

// Loads the file's pages into the target and gathers the new ones of the
// list they went into.
LONG LoadSlides(qxLoadContext* c, std::vector<qxPage*>* added) {
  qxPresentation* target = c->presentation;
  // The loader gives back a first page whose next chain may also run through pages that were there
  // before. All three lists are noted beforehand because it is not yet known which one that page
  // will be in. With A and B present and a chain A, B, C, D afterwards, only C and D are added.
  std::vector<qxPage*> before;
  for (DWORD type : {type_code::kSlide, type_code::kMaster, type_code::kPrintMaster})
    for (qxPage* page = *PageList(target, type); page; page = page->next) before.push_back(page);
  qxPage* first = nullptr;
  if (LONG r = spLoadPages(c->dataStream, target, &first)) return Status(r);
  for (qxPage* page = first; page; page = page->next)
    if (std::find(before.begin(), before.end(), page) == before.end()) added->push_back(page);
  return qxOK;
}

// Wraps the pages in a list, tells the views about them and only then fills in the request. If the
// list cannot be made, no notice is sent and the request keeps its old result.
LONG ResultList(qxLoadContext* c, const std::vector<qxPage*>& pages, LONG kind) {
  std::vector<qxObject*> members;
  for (qxPage* page : pages) members.push_back(AsObject(page));
  qxObject* list = nullptr;
  if (LONG r = MakeList(members, &list)) return r;
  engine::notices().vwChangeNotice(nullptr, AsObject(c->presentation), list, 1);
  c->request->result = list;
  c->request->resultKind = kind;
  return qxOK;
}

// Each loaded slide becomes a master named after it; the slides go.
LONG SlidesToMasters(qxLoadContext* c, std::vector<qxPage*>* pages) {
  // The new list replaces *pages only at the end. After an error *pages still names the old
  // slides, some of them already deleted, so it may be read only on qxOK.
  std::vector<qxPage*> masters;
  for (qxPage* slide : *pages) {
    if (LONG r = qxMakeMaster(AsObject(slide), type_code::kMaster)) return r;
    masters.push_back(slide->master);
    // The master has been noted above; the link is cleared first so that the slide being deleted
    // no longer refers to the page that is kept.
    slide->master = nullptr;
    qxDeleteObject(AsObject(c->presentation), AsObject(slide));
  }
  *pages = masters;
  return qxOK;
}

// An explicit operation wins over the file kind; the kind decides only for kAny. A slides file
// asked for as kMaster therefore stays kMaster, which is what makes the partial loader convert its
// slides.
LONG PartialCode(const qxLoadContext* c) {
  LONG op = spPlainOperation(c->request->operation);
  if (op != load_op::kAny) return op;
  switch (c->kind.kind) {
    case file_kind::kBrowserDrop:
    case file_kind::kItemsFile: return load_op::kItems;
    case file_kind::kMasterFile: return load_op::kMaster;
    case file_kind::kSlidesFile: return load_op::kSlides;
    case file_kind::kPrintMasterFile: return load_op::kPrintMaster;
    case file_kind::kPictographFile: return load_op::kPictograph;
    case file_kind::kSchemeFile: return load_op::kScheme;
    case file_kind::kChartHolderFile: return load_op::kChartHolder;
    default: return op;
  }
}

bool IsPartialKind(DWORD kind) {
  // The range test relies on the numeric order of the file_kind values: any kind numbered between
  // kSlidesFile and kChartHolderFile counts as partial.
  return kind == file_kind::kBrowserDrop || kind == file_kind::kMasterFile ||
         (kind >= file_kind::kSlidesFile && kind <= file_kind::kChartHolderFile) || kind == file_kind::kPictureRecordFile;
}

// The picture's media kind for the file kind; 0 when it is no picture.
LONG PictureMediaKind(const bxFileProperties& kind) {
  // The named kinds are matched first, so the bitmap flag matters only for kinds without a case of
  // their own.
  switch (kind.kind) {
    case file_kind::kCgm: return media_kind::kCgm;
    case file_kind::kPict: return media_kind::kPict;
    case file_kind::kMetafile: return media_kind::kMetafile;
    case file_kind::kVector: return media_kind::kDrawing;
    default: return (kind.kindFlags & kBitmapFlag) ? media_kind::kDib : 0;
  }
}

// For a picture still linked into its presentation: the first two steps reach the presentation
// through head.presentation, so disposal has to come last.
void FreePicture(qxPicture* picture) {
  flbUnloadMedia(&picture->state, picture->head.presentation, picture);
  qxRemoveObject(AsObject(picture->head.presentation), AsObject(picture));
  qxDisposeObject(AsObject(picture));
}

}  // namespace

LONG spPlainOperation(LONG operation) {
  // Folds the 2000 and 3000 ranges onto the 1000 range and leaves 1100 to 1999 as they are: 2103
  // gives 1103, 3005 gives 1005. Values below 1100 or from 4000 up pass through unchanged.
  if (operation >= 1100 && operation < 4000) return 1000 + operation % 1000;
  return operation;
}

// Makes a short title from a path: folder and last extension go, at most 30 bytes stay, and the
// rest is lowercased with a capital first letter. "C:\DOCS\REPORT.V2.EXT" becomes "Report.v2". out
// must hold 31 bytes; a null or empty path, or one ending in a separator, gives an empty string.
void spDisplayName(LPCSTR path, LPSTR out) {
  out[0] = '\0';
  if (!path || !*path) return;
  std::string name = path;
  size_t cut = name.find_last_of("\\/:");
  if (cut != std::string::npos) name.erase(0, cut + 1);
  size_t dot = name.find_last_of('.');
  // A dot in first position is kept, otherwise a name such as ".abc" would become empty.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  if (name.size() > 30) name.resize(30);
  CharLowerBuffA(name.data(), static_cast<DWORD>(name.size()));
  // A double-byte lead byte is left alone, since uppercasing that single byte would treat half a
  // character as a whole one.
  if (!name.empty() && !IsDBCSLeadByte(static_cast<BYTE>(name[0]))) CharUpperBuffA(name.data(), 1);
  lstrcpynA(out, name.c_str(), 31);
}

LONG spReadBitmapPicture(LONG stream, qxPicture* picture) {
  bxImageRequest request{};
  request.flags = BXIR_PICTURE | BXIR_INFO;
  const LONG answer = bxGetFileImage(stream, &request);
  if (answer == BXIR_NOMEMORY) return SPF_FAIL(engine_message::kNoMemory);
  if (answer != BXIR_OK || request.dib == nullptr) return SPF_FAIL(engine_message::kReadFailed);
  // The old DIB is freed only once the new one has been read, so a failed read leaves the picture
  // as it was.
  if (picture->dib != 0) GlobalFree(picture->dib);
  picture->dib = GlobalHandle(request.dib);
  picture->bitCount = request.info.biBitCount;
  // A top-down DIB has a negative height, while the frame needs a positive one: 320 by -240 gives
  // {0, 0, 320, 240}.
  picture->frame = RECT{0, 0, request.info.biWidth, std::abs(request.info.biHeight)};
  return 0;
}

LONG spLoadNativePresentation(qxLoadContext* c) {
  if (c->kind.kind != file_kind::kPresentation) return kNotMine;
  const LONG op = spPlainOperation(c->request->operation);
  // The codes are compared after folding, so 2103 is accepted just like 1103.
  if (op != load_op::kAny && op != 1100 && op != 1103 && op != 1105) return kNotMine;
  return spLoadNativeFile(c, FALSE);
}

LONG spLoadNativeFile(qxLoadContext* c, BOOL masterSet) {
  qxPresentation* p = nullptr;
  LONG r = spLoadPresentationFile(c->dataStream, c->source.fileName, c->source.streamName,
                                  masterSet ? spTag("DCMS") : spTag("DCDC"), &p);
  // This one failure is explained to the user here and has its own return code; the others go
  // through Status.
  if (r == engine_message::kCannotReplace) {
    engMessageBoxId(kPlaybackOnlyString, MB_OK | MB_ICONEXCLAMATION);
    return qxCannotReplace;
  }
  if (r != 0) return Status(r);
  if (c->fromStorage && c->request->propertiesValue != 0) {
    bxStorageInfo info{};
    // The host is called even when the storage information cannot be read; it then gets a null
    // storage along with the properties value.
    hostStorageLoaded(bxGetStorageInfo(c->dataStream, &info) ? info.storage : nullptr, c->request->propertiesValue);
  }
  if (!undoCreateManager(p)) {
    objDisposePresentation(p);
    return qxOutOfMemory;
  }
  // A file without slides gets one blank slide, so a presentation returned from here has at least
  // one.
  if (p->firstSlide == nullptr) {
    qxObject* slide = nullptr;
    const qxPlacement first{1, nullptr, 0, 0, nullptr};
    if (qxCreateObject(type_code::kSlide, &slide, nullptr) != qxOK ||
        qxInsertObject(AsObject(p), slide, &first) != qxOK) {
      // A slide that was created but not inserted does not belong to the presentation, so it is
      // disposed separately.
      if (slide) qxDisposeObject(slide);
      objDisposePresentation(p);
      return qxOutOfMemory;
    }
    if (masterSet && p->firstMaster) {
      auto* page = reinterpret_cast<qxPage*>(slide);
      page->master = p->firstMaster;
      // The blank slide follows the set's first master, and the presentation takes that master's
      // scheme, keeping its own if the master has none.
      p->scheme = p->firstMaster->scheme ? p->firstMaster->scheme : p->scheme;
    }
  }
  c->request->result = AsObject(p);
  c->request->resultKind = masterSet ? load_op::kMasterSet : load_op::kPresentation;
  c->loadedPresentation = TRUE;
  return qxOK;
}

LONG spLoadPartialFile(qxLoadContext* c) {
  if (!IsPartialKind(c->kind.kind)) return kNotMine;
  const LONG code = PartialCode(c);
  qxPresentation* target = c->presentation;
  spLoadOptions& options = spOptions();
  // The quiet option is shared state, set for this load and put back at the end. Branches of the
  // switch must leave with break, since a return inside it would skip the restore.
  const BOOL quiet = std::exchange(options.quiet, c->request->quiet != 0);
  LONG r = kNotMine;
  std::vector<qxPage*> pages;
  switch (code) {
    case load_op::kSlides:
    case load_op::kPrintMaster:
    case load_op::kMaster:
      if (!target) {
        r = qxBadMode;
        break;
      }
      r = LoadSlides(c, &pages);
      // Slides asked for as masters are converted before the list is built, so the result holds
      // the new masters: a file with three slides yields three masters and no slides.
      if (r == qxOK && code == load_op::kMaster && c->kind.kind == file_kind::kSlidesFile) r = SlidesToMasters(c, &pages);
      if (r == qxOK) r = ResultList(c, pages, code);
      break;
    case load_op::kItems: {
      // Without a slide a drop is left to the picture loader.
      if (!c->slide && c->kind.kind == file_kind::kBrowserDrop && c->request->operation == load_op::kAny) break;
      if (!c->slide) {
        r = qxBadMode;
        break;
      }
      std::vector<qxObject*> items;
      if (c->kind.kind == file_kind::kBrowserDrop) {
        qxItem* dropped = nullptr;
        r = Status(spLoadBrowserDrop(c, c->slide->presentation, c->slide, &dropped, nullptr));
        if (r != qxOK) break;
        items.push_back(AsObject(dropped));
      } else {
        qxItem* first = nullptr;
        r = Status(spLoadItemsFromStream(c->dataStream, c->slide, &first));
        if (r != qxOK) break;
        for (qxItem* item = first; item; item = item->next) items.push_back(AsObject(item));
      }
      qxObject* list = nullptr;
      r = MakeList(items, &list);
      if (r == qxOK) {
        c->request->result = list;
        c->request->resultKind = load_op::kItems;
      }
      break;
    }
    case load_op::kPictograph: {
      if (!target) {
        r = qxBadMode;
        break;
      }
      qxPictograph* first = nullptr;
      r = Status(spLoadPictographs(c->dataStream, target, &first));
      if (r == qxOK) {
        c->request->result = AsObject(first);
        c->request->resultKind = load_op::kPictograph;
      }
      break;
    }
    case load_op::kChartHolder: {
      if (!target) {
        r = qxBadMode;
        break;
      }
      qxObject* first = nullptr;
      r = Status(spLoadChartHolders(c->dataStream, target, &first));
      if (r == qxOK) {
        c->request->result = first;
        c->request->resultKind = load_op::kChartHolder;
      }
      break;
    }
    case load_op::kScheme: {
      if (!target) {
        r = qxBadMode;
        break;
      }
      qxColorScheme* scheme = nullptr;
      r = Status(spLoadColorScheme(c->dataStream, target, &scheme));
      if (r == qxOK) {
        c->request->result = AsObject(scheme);
        c->request->resultKind = load_op::kScheme;
      }
      break;
    }
    case load_op::kPictureRecord: {
      if (!target) {
        r = qxBadMode;
        break;
      }
      qxMediaResource* first = nullptr;
      r = Status(spLoadPictureRecords(c->dataStream, target, &first));
      if (r == qxOK) {
        c->request->result = AsObject(first);
        c->request->resultKind = load_op::kPictureRecord;
      }
      break;
    }
    default:
      break;
  }
  options.quiet = quiet;
  return r;
}

LONG spLoadPicture(qxLoadContext* c) {
  const LONG op = spPlainOperation(c->request->operation);
  // With no explicit operation the flags or a browser drop decide; an explicit media or picture
  // request is taken up whatever the file kind, and fails below if the kind is no picture.
  const bool asked = op == load_op::kMedia || op == load_op::kPicture ||
                     (op == load_op::kAny && ((c->kind.kindFlags & 0x201) || c->kind.kind == file_kind::kBrowserDrop));
  if (!asked) return kNotMine;
  const bool dropped = c->kind.kind == file_kind::kBrowserDrop;
  const LONG mediaKind = PictureMediaKind(c->kind);
  if (mediaKind == 0 && !dropped) return Status(engine_message::kBadTag);
  qxPresentation* target = c->presentation;
  if (!target) return qxBadMode;
  qxObject* object = nullptr;
  // The picture is linked into the presentation only while it loads, which FreePicture depends on.
  // It is unlinked again before it is returned.
  if (qxCreateObject(type_code::kPicture, &object, nullptr) != qxOK ||
      qxInsertObject(AsObject(target), object, nullptr) != qxOK) {
    if (object) qxDisposeObject(object);
    return qxOutOfMemory;
  }
  auto* picture = reinterpret_cast<qxPicture*>(object);
  const bool named = c->source.fileName[0] != '\0' && !dropped;
  LONG r = 0;
  if (dropped) {
    r = spLoadBrowserDrop(c, target, nullptr, nullptr, picture);
  } else if (mediaKind == media_kind::kDib) {
    // A picture read from memory keeps only its DIB: the caller's block does not outlive the load.
    r = spReadBitmapPicture(c->dataStream, picture);
    // The location is recorded only for a picture with a file name, after its DIB has been read.
    if (r == 0 && named) flbSetMediaLocation(&picture->state, target, c->source.fileName, mediaKind, -1, 0, TRUE);
  } else {
    // A named file is referred to by path from offset 0 with no stream (-1); otherwise the open
    // stream and its current position tell where the media starts.
    flbSetMediaLocation(&picture->state, target, named ? c->source.fileName : nullptr, mediaKind,
                        named ? -1 : c->dataStream, named ? 0 : bxGetPos(c->dataStream), FALSE);
    r = flbLoadMedia(&picture->state, target, picture);
  }
  // A load can report success and still leave no DIB; for bitmaps and drops that counts as out of
  // memory.
  if (r == 0 && (mediaKind == media_kind::kDib || dropped) && picture->dib == 0) r = engine_message::kNoMemory;
  if (r != 0) {
    FreePicture(picture);
    return Status(r);
  }
  if (!dropped) lstrcpynA(picture->name, c->displayName[0] ? c->displayName : "Picture", sizeof picture->name);
  // A path already filled in during the load is kept.
  if (picture->path[0] == '\0' && named) lstrcpynA(picture->path, c->source.fileName, sizeof picture->path);
  // From here the caller owns the picture. spLoadItemMedia, for one, inserts it again itself, so
  // leaving it linked would insert it twice.
  qxRemoveObject(AsObject(target), object);
  if (c->noFileName) picture->embedded = 1;
  c->request->result = object;
  c->request->resultKind = load_op::kPicture;
  return qxOK;
}

LONG spLoadFilePreviews(qxLoadContext* c) {
  bxFileProperties& record = c->kind;
  // A presentation tells its slide previews in its header information; any
  // other file has the one preview the file-kind service made.
  LONG count = record.preview ? 1 : 0;
  // The page count is stored low byte first: 5 in info[8] and 1 in info[9] make 5 + 256 = 261, of
  // which the loop visits 24.
  if ((record.info[4] & kHasPages) && !(record.kindFlags & kBitmapFlag)) count = record.info[8] | record.info[9] << 8;
  if (count == 0 || !c->presentation) return kNotMine;
  std::vector<qxObject*> pictures;
  for (LONG i = 0; i < count && i < kMaxPreviews; ++i) {
    HGLOBAL dib = 0;
    if (i == 0) {
      // Takes the handle out of the record, so it has one owner from now on: the picture made
      // below.
      dib = std::exchange(record.preview, HGLOBAL{0});
    } else {
      bxFileProperties next = record;
      // The copy starts without a preview handle, so whatever it holds after the call was made for
      // page i. The stream is rewound each time because the previous query may have moved it.
      next.preview = 0;
      next.pictureIndex = static_cast<DWORD>(i);
      next.request |= BXFP_PAGE;
      next.target = {0, 0, kPreviewWidth, kPreviewHeight};
      bxSetPos(c->dataStream, 0, 0);
      if (bxGetFileProperties(c->dataStream, &next)) dib = next.preview;
    }
    // Pages without a preview are skipped, so a picture's place in the list need not match its
    // page number.
    if (dib == 0) continue;
    qxObject* object = nullptr;
    if (qxCreateObject(type_code::kPicture, &object, nullptr) != qxOK) {
      GlobalFree(dib);
      // Running out of memory here is not an error by itself: the previews gathered so far are
      // still returned.
      break;
    }
    // Not linked into the presentation: the caller keeps or disposes each preview.
    auto* picture = reinterpret_cast<qxPicture*>(object);
    picture->dib = dib;
    picture->embedded = 1;
    pictures.push_back(object);
  }
  if (pictures.empty()) return kNotMine;
  qxObject* list = nullptr;
  if (LONG r = MakeList(pictures, &list)) {
    // The pictures are in no presentation, so they must be disposed here or they would leak.
    for (qxObject* p : pictures) qxDisposeObject(p);
    return r;
  }
  c->request->result = list;
  c->request->resultKind = load_op::kPicture;
  return qxOK;
}

namespace {

// Carries the question and the answer through the walker's void pointer, as the callback captures
// nothing.
struct Usage {
  const qxItem* except;
  const qxMediaResource* resource;
  bool used;
};

// Whether an item other than `except` shows the resource.
bool UsedElsewhere(qxPresentation* p, const qxItem* except, const qxMediaResource* resource) {
  Usage usage{except, resource, false};
  objWalkPresentation(p, [](qxObject* object, void* data) -> LONG {
    auto* u = static_cast<Usage*>(data);
    if (!IsItemType(TypeOf(object))) return 0;
    const auto* item = reinterpret_cast<const qxItem*>(object);
    if (item == u->except) return 0;
    // A resource can be shown in three ways: as movie, as actor or as the picture of the item's
    // style. A new kind of reference must be added here, or a resource still in use could be
    // disposed.
    if (item->movie == u->resource || item->actor == u->resource ||
        (item->style && item->style->picture == u->resource)) {
      u->used = true;
      return 1;
    }
    return 0;
  }, &usage, 0);
  return usage.used;
}

// Disposes a replaced resource unless another item still shows it; a null old resource means the
// slot was empty.
void Release(qxPresentation* p, qxItem* item, qxMediaResource* old) {
  if (!old || UsedElsewhere(p, item, old)) return;
  qxRemoveObject(AsObject(p), AsObject(old));
  qxDisposeObject(AsObject(old));
}

}  // namespace

// Loads the file and puts it in the item slot that fits the type of the result. The item must sit
// on a page of a presentation. On failure it returns FALSE and leaves the item's slots untouched.
BOOL spLoadItemMedia(qxItem* item, LPCSTR path) {
  if (!item || !path || !item->page || !item->page->presentation) return FALSE;
  qxPresentation* p = item->page->presentation;
  qxLoadRequest r{};
  r.sourceKind = qx_source::kPathAtOffset;
  r.source = &path;
  r.operation = load_op::kMedia;
  r.target = AsObject(p);
  r.selector = 0;
  if (qxLoadPresentation(&r) != qxOK || !r.result) return FALSE;
  qxMediaResource** slot = nullptr;
  switch (TypeOf(r.result)) {
    case type_code::kPicture:
      // An item without a style has no place for a picture; the slot stays null and the load is
      // undone below.
      if (item->style) slot = &item->style->picture;
      break;
    case type_code::kMovie:
      slot = &item->movie;
      break;
    case type_code::kActor:
      slot = &item->actor;
      break;
    default:
      break;
  }
  // The resource joins the presentation before the item points to it, so a failed insert needs
  // only the disposal of the result.
  if (!slot || qxInsertObject(AsObject(p), r.result, nullptr) != qxOK) {
    qxDisposeObject(r.result);
    return FALSE;
  }
  qxMediaResource* old = std::exchange(*slot, reinterpret_cast<qxMediaResource*>(r.result));
  // Must follow the exchange, otherwise the item could still point to the resource disposed here.
  Release(p, item, old);
  return TRUE;
}
