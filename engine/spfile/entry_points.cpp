// The load and save entry points (exports 30 to 34): the load opens its
// source and offers it to the loaders in turn; the save builds the option
// word, opens the target and hands the work to the save procedure.
#include <platform/core.h>
#include <platform/clipboard.h>
#include <platform/files.h>
#include <platform/gdi/metafile.h>
#include <platform/memory.h>
#include <qndul50/storage.h>
#include <qndul50/streams.h>
#include <qnden50/files.h>
#include <qnden50/properties.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "errors/error_report.h"
#include "errors/error_state.h"
#include "errors/message_box.h"
#include "clipboard/clipboard.h"
#include "library/module_table.h"
#include "loader/media_file.h"
#include "loader/media_loader.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "model/range_interactions.h"
#include "model/upcalls.h"
#include "progress/progress.h"
#include "render/render_to_bitmap.h"
#include "webexport/numbered_pictures.h"
#include "model/item_text.h"
#include "text/txobject.h"
#include "spfile/summary_info.h"
#include "objects/object_list.h"
#include "spfile/loaders.h"
#include "spfile/spfile.h"
#include "spfile/raw_media.h"
#include "spsave/save_document.h"
#include "spsave/save_options.h"
#include "spfile/merge.h"
#include "spsave/save_target.h"
#include "views/notice_sink.h"

namespace {

// Name of the stream inside a compound file that holds the engine's records. OpenDataStream looks
// for exactly this name, so a change here would stop existing compound files from being read by
// their records.
constexpr char kDataStream[] = "Quendar Data";
constexpr UINT kMissingString = 2904;
constexpr UINT kMoreString = 2905;
constexpr UINT kNoDescriptionString = 2872;
// Upper limit on the names ReportMissing lists, so that a presentation with hundreds of lost
// pictures still gives a message box that fits on the screen.
constexpr size_t kMaxMissing = 16;

qxObject* AsObject(void* object) { return static_cast<qxObject*>(object); }

// Gives null both for a null object and when the parent cannot be had, so calls can be chained:
// ParentOf(ParentOf(item)) needs no test in between.
qxObject* ParentOf(qxObject* object) {
  qxObject* parent = nullptr;
  if (object == nullptr || qxGetParent(object, &parent) != qxOK) return nullptr;
  return parent;
}

// The presentation, slide and item the selector reaches from the target.
LONG ResolveTargets(qxLoadContext& c) {
  const qxLoadRequest& r = *c.request;
  qxObject* presentation = nullptr;
  switch (r.selector) {
    // The selector tells what kind of object the target is, and so how many parents lie between it
    // and the presentation: 0 is the presentation itself, 1 a slide, 2 an item, 3 no target at
    // all. For 0 a null target is allowed; for 1 and 2 it is refused, since the slide or item is
    // where the load goes.
    case 0:
      presentation = r.target;
      break;
    case 1:
      if (!r.target) return qxBadArgument;
      c.slide = reinterpret_cast<qxPage*>(r.target);
      presentation = ParentOf(r.target);
      break;
    case 2:
      if (!r.target) return qxBadArgument;
      c.item = reinterpret_cast<qxItem*>(r.target);
      c.slide = reinterpret_cast<qxPage*>(ParentOf(r.target));
      presentation = ParentOf(AsObject(c.slide));
      break;
    case 3:
      break;
    default:
      return qxBadMode;
  }
  // A target that does not lead to a presentation is no error here; c.presentation is just left
  // unset, and the later steps (NoteLasts, NoticeAdded, the merge) each test for that.
  if (presentation && TypeOf(presentation) == type_code::kPresentation)
    c.presentation = reinterpret_cast<qxPresentation*>(presentation);
  return qxOK;
}

// On success the context owns c.sourceStream and qxLoadPresentation closes it. On failure nothing
// may be left open, because the caller then skips its whole closing block.
LONG OpenSource(qxLoadContext& c) {
  qxLoadRequest& r = *c.request;
  switch (r.sourceKind) {
    case qx_source::kPath:
    case qx_source::kPathAtOffset: {
      // The source is a pointer to the path pointer, not the path itself, so both levels are
      // tested before the name is read.
      auto* path = static_cast<LPCSTR*>(r.source);
      if (!path || !*path) return qxBadArgument;
      char name[MAX_PATH] = {};
      lstrcpynA(name, *path, MAX_PATH);
      // The existence test comes first so that a file that is not there gives qxFileMissing, while
      // one that is there but cannot be opened, for example because it is locked, gives
      // qxFileError.
      if (bxOpenEx(name, BXF_EXIST) != 1) return qxFileMissing;
      c.sourceStream = bxOpenEx(name, BXF_READ | BXF_DENYWRITE);
      if (c.sourceStream == -1) return qxFileError;
      if (r.sourceKind == qx_source::kPathAtOffset && bxSetPos(c.sourceStream, r.offset, 0) != r.offset) {
        // The handle is set to -1 in the same step as it is closed, so nothing later can close or
        // read it again.
        bxClose(std::exchange(c.sourceStream, -1), nullptr);
        return qxFileError;
      }
      // Set for path sources alone. OpenDataStream relies on it to decide between opening the
      // inner stream and testing the signature.
      c.fromStorage = bxIsStorage(name) == TRUE;
      return qxOK;
    }
    case qx_source::kMemory:
    case qx_source::kMemoryWithLength:
      if (!r.source) return qxBadArgument;
      // The two memory kinds differ just in the BXF_MEMLENGTH flag given to the open call; the
      // block itself remains the caller's pointer.
      c.sourceStream = bxOpenMemFileEx(r.source, r.sourceKind == qx_source::kMemoryWithLength ? BXF_MEMLENGTH : 0, 0);
      return c.sourceStream == -1 ? qxFileError : qxOK;
    case qx_source::kClipboard: {
      const auto format = static_cast<UINT>(reinterpret_cast<UINT_PTR>(r.source));
      // Text pasted into an item comes through the text engine, which opens
      // the clipboard itself: no stream may hold it open meanwhile.
      if (r.selector == 2 && format != CF_TEXT) return txPaste(nullptr) ? qxOK : qxFileMissing;
      c.sourceStream = bxOpenClipboardFile(format, 0);
      return c.sourceStream == -1 ? qxFileMissing : qxOK;
    }
    default:
      return qxUnknownRequest;
  }
}

// The last object of each list the load may add to, so that what is new can be told afterwards.
struct Lasts {
  qxPage* slide = nullptr;
  qxMediaResource* movie = nullptr;
  qxMediaResource* actor = nullptr;
  qxMediaResource* sound = nullptr;
  qxMediaResource* picture = nullptr;
};

// Walks the list through next, so the cost grows with its length; an empty list gives null.
template <class T>
T* LastOf(T* first) {
  T* last = nullptr;
  for (T* at = first; at; at = at->next) last = at;
  return last;
}

// Relies on new objects being linked in behind the old ones and on the noted last object still
// being in the list. With A and B present before and C and D added, last is B and the result is C,
// D; with last null the walk starts at first and returns the full list.
template <class T>
std::vector<T*> AddedAfter(T* first, T* last) {
  std::vector<T*> out;
  for (T* at = last ? last->next : first; at; at = at->next) out.push_back(at);
  return out;
}

// Without a target presentation there is nothing to compare with later, so all members stay null.
Lasts NoteLasts(qxPresentation* p) {
  if (!p) return {};
  return {LastOf(p->firstSlide), LastOf(p->firstMovie), LastOf(p->firstActor), LastOf(p->firstSound),
          LastOf(p->firstPicture)};
}

// A folder of that name does not count as a file, and a null or empty path gives false without
// asking the system.
bool FileExists(LPCSTR path) {
  DWORD attributes = path && *path ? GetFileAttributesA(path) : INVALID_FILE_ATTRIBUTES;
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Pictures neither loaded nor embedded whose files are gone, by path or name.
void ReportMissing(qxPresentation* p, const Lasts& before) {
  if (!p) return;
  std::vector<std::string> missing;
  for (qxMediaResource* r : AddedAfter(p->firstPicture, before.picture)) {
    auto* picture = reinterpret_cast<qxPicture*>(r);
    // Any one of the three is enough to show the picture: bits in memory, data embedded in the
    // file, or a file still at its path.
    if (picture->dib || picture->embedded || FileExists(picture->path)) continue;
    missing.push_back(picture->path[0] ? picture->path : picture->name);
  }
  for (qxMediaResource* r : AddedAfter(p->firstMovie, before.movie)) {
    auto* movie = reinterpret_cast<qxMovie*>(r);
    // A movie without a path is passed over, as there would be no name to show for it; a picture
    // in the same state is listed by its name instead.
    if (movie->embeddedSize > 0 || movie->path[0] == '\0' || FileExists(movie->path)) continue;
    missing.push_back(movie->path);
  }
  if (missing.empty()) return;
  std::string text = engString(kMissingString);
  for (size_t i = 0; i < missing.size() && i < kMaxMissing; ++i) text += "\n" + missing[i];
  if (missing.size() >= kMaxMissing) text += engString(kMoreString);
  engMessageBox(engCurrentWindow(), text.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void NoticeAdded(qxPresentation* p, const Lasts& before) {
  if (!p) return;
  // Slides are announced before the media, and each list is gathered into a vector first, so a
  // receiver of the notice does not disturb the walk through the list. Pictures get no notice
  // here, although Lasts holds their last one: that member serves ReportMissing.
  for (qxPage* page : AddedAfter(p->firstSlide, before.slide)) engine::notices().vwChangeNotice(nullptr, AsObject(p), AsObject(page), kNoticeAdded);
  for (auto [first, last] : {std::pair{p->firstMovie, before.movie}, std::pair{p->firstActor, before.actor},
                             std::pair{p->firstSound, before.sound}})
    for (qxMediaResource* r : AddedAfter(first, last)) engine::notices().vwChangeNotice(nullptr, AsObject(p), AsObject(r), kNoticeAdded);
}

// Whether the kind test named one of the suite's own record files.
bool IsRecordFileKind(DWORD kind) {
  return (kind >= file_kind::kMasterFile && kind <= file_kind::kChartHolderFile) ||
         kind == file_kind::kPictureRecordFile || kind == file_kind::kPresentation;
}

// A file of the suite's records cut short inside its first records is not
// told as one by the kind test (its first bytes read as text); it starts
// with the platform record and its length word, and the presentation loader
// tells what is wrong with it.
void KeepCutPresentation(qxLoadContext& c) {
  if (IsRecordFileKind(c.kind.kind)) return;
  static constexpr BYTE kPlatformLength[4] = {0, 0, 0, 4};
  BYTE head[8] = {};
  const LONG at = bxGetPos(c.dataStream);
  // A stream without a position counts as a failed read: got becomes -1 and the function returns
  // below with the kind unchanged.
  const LONG got = at == -1 ? -1 : bxLread(c.dataStream, head, sizeof head);
  // The position is put back before any decision, since the loaders must start reading at the same
  // place whether or not the head was looked at.
  bxSetPos(c.dataStream, at, 0);
  if (got < 4) return;
  const bool platform = std::memcmp(head, "KTND", 4) == 0 || std::memcmp(head, "KTCD", 4) == 0 ||
                        std::memcmp(head, "QWND", 4) == 0;
  // Only the part of the length word that was really read is compared. With 6 bytes read, 6 - 4 =
  // 2 bytes are checked; with just 4 read the comparison covers none and the platform mark alone
  // decides; from 8 bytes on, all four are checked.
  if (platform && std::memcmp(head + 4, kPlatformLength, static_cast<size_t>(std::min<LONG>(got, 8) - 4)) == 0)
    c.kind.kind = file_kind::kPresentation;
}

// Passes the open data stream to the loader that fits. Previews and item targets each have one
// fixed loader and never reach the chain.
LONG RunLoaders(qxLoadContext& c) {
  if (c.request->previewFlag) return spLoadFilePreviews(&c);
  spDisplayName(c.source.fileName, c.displayName);
  KeepCutPresentation(c);
  // An item as target takes only text.
  if (c.request->selector == 2) return spImportText(&c);
  // The order is the order of preference: where two loaders would accept the same data, the
  // earlier one gets it. A new loader has to be placed with that in mind.
  static constexpr spLoader kChain[] = {spLoadNativePresentation, spLoadTemplate, spLoadPartialFile,
                                        spLoadActorFile,          spLoadActorFrames, spLoadSound,
                                        spImportPresentation,     spLoadPicture,     spLoadMovie,
                                        spImportText,             spLoadChartData};
  for (spLoader loader : kChain) {
    LONG status = loader(&c);
    // qxBadFormat is the one answer that means the data is not this loader's. Any other status,
    // errors included, ends the search: if spLoadSound answers qxFileError, spImportPresentation
    // is not tried, and the caller sees the sound loader's error.
    if (status != qxBadFormat) return status;
  }
  return qxBadFormat;
}

// Installs the caller's progress sink for one block and puts the earlier one back on every way
// out, early returns included. Scopes may be nested, as each remembers the sink it replaced;
// copying is barred because a second destructor would restore the sink twice.
class ProgressScope {
 public:
  explicit ProgressScope(qxProgressSink* sink) : previous_(engSetProgressSink(sink)) {}
  ~ProgressScope() { engSetProgressSink(previous_); }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

 private:
  qxProgressSink* previous_;
};

// Whether the stream's next bytes are a compound file's signature.
bool StartsAsCompoundFile(LONG stream) {
  static constexpr BYTE kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  BYTE head[8] = {};
  const LONG at = bxGetPos(stream);
  const bool same = at != -1 && bxLread(stream, head, sizeof head) == sizeof head &&
                    std::memcmp(head, kSignature, sizeof head) == 0;
  bxSetPos(stream, at, 0);
  return same;
}

// The records of a compound file lie in its stream "Quendar Data"; one
// without that stream is another program's. A file that is a compound file
// by its signature but cannot be read as one (cut short, damaged) fails
// here with its message, as a damaged presentation does.
LONG OpenDataStream(qxLoadContext& c) {
  c.dataStream = -1;
  const bool fromFile = c.request->sourceKind == qx_source::kPath || c.request->sourceKind == qx_source::kPathAtOffset;
  bool damaged = false;
  if (fromFile && c.fromStorage) {
    bxFileDesc desc{};
    bxStorageInfo info{};
    if (bxFileDescFromHandle(c.sourceStream, &desc)) {
      c.dataStream = bxOpenStream(desc.fileName, kDataStream, 0, &info);
      // A compound file that merely lacks the stream is not damaged: dataStream stays -1 here and
      // falls back to the source stream below, so the loaders for foreign formats still get their
      // turn. Any other status means that the storage itself could not be read.
      damaged = c.dataStream == -1 && info.status != STG_E_FILENOTFOUND;
    }
  } else if (fromFile) {
    // Cut inside its header, a compound file is not told as one at all.
    damaged = StartsAsCompoundFile(c.sourceStream);
  }
  if (damaged) {
    // The source is closed here because the caller does not enter its closing block when this
    // function fails.
    bxClose(std::exchange(c.sourceStream, -1), nullptr);
    spReportError(SPF_FAIL(engine_message::kReadFailed), FALSE);
    return qxFileError;
  }
  // Reached with -1 for plain files, for memory and clipboard sources, and for compound files
  // without the engine's stream; in all of these the loaders read the source directly.
  if (c.dataStream == -1) c.dataStream = c.sourceStream;
  return qxOK;
}

}  // namespace

// Runs in a fixed order: resolve the target, open the source, note the ends of the lists, run the
// loaders, close the streams, merge if needed, then send notices and report missing files. The
// list ends must be noted before the loaders run, or new objects could not be told from old ones.
extern "C" LONG qxLoadPresentation(qxLoadRequest* request) {
  if (LONG status = engEntryStatus()) return status;
  if (!request) return qxBadArgument;
  engSetError(0, 0);
  qxLoadContext c;
  c.request = request;
  request->resultFlags = 0;
  const spQuietReports quiet(request->callerReports != 0);
  if (LONG status = ResolveTargets(c)) return status;
  // A preview is made from a file by path alone, so the kind is overwritten in the caller's own
  // request, which keeps the new value after the call.
  if (request->previewFlag) request->sourceKind = qx_source::kPath;
  // These two kinds have no stream to read. Their functions do all the work, and the steps below,
  // from the notices to the report of missing files, do not apply to them.
  if (request->sourceKind == qx_source::kMciDevice) return spFindMciDevice(&c);
  if (request->sourceKind == qx_source::kWindow) return spLoadPictureFromWindow(&c);
  LONG status = OpenSource(c);
  if (status == qxOK) status = OpenDataStream(c);
  if (status == qxOK) {
    bxFileDescFromHandle(c.dataStream, &c.source);
    // A source without a file name, such as a memory block, is not looked up but given the value
    // 1, which sets noFileName just below.
    const LONG check = c.source.fileName[0] ? flbCheckMediaFile(nullptr, c.source.fileName) : 1;
    c.noFileName = check == 1 || check == 3;
    const Lasts before = NoteLasts(c.presentation);
    {
      ProgressScope progress(request->progress);
      // The size and version are filled in before the call to bxGetFileProperties, as is the
      // preview request, since the structure carries both the question and the answer.
      c.kind.size = BXFP_SIZE;
      c.kind.version = BXFP_VERSION;
      if (request->previewFlag) {
        c.kind.request = BXFP_PREVIEW | BXFP_PICTURE | BXFP_FIT;
        c.kind.target = {0, 0, 320, 240};
      }
      bxGetFileProperties(c.dataStream, &c.kind);
      status = RunLoaders(c);
    }
    // The inner stream is closed before the file that contains it. When both handles are the same,
    // this line is skipped and the next one closes it, so no handle is closed twice.
    if (c.dataStream != c.sourceStream) bxClose(c.dataStream, nullptr);
    if (c.sourceStream != -1) bxClose(c.sourceStream, nullptr);
    // A native file loads as a presentation of its own. If the caller named a target presentation,
    // its content still has to be moved there, which is what the next block does.
    bool merged = false;
    if (status == qxOK && !request->previewFlag && c.loadedPresentation && c.presentation != nullptr &&
        request->resultKind == load_op::kPresentation) {
      // The loaded presentation goes into the target, which becomes the result; its moves sent their notices.
      auto* loaded = reinterpret_cast<qxPresentation*>(request->result);
      const bool done = spMergePresentations(c.presentation, loaded) != 0;
      // The loaded presentation is disposed of whether or not the merge was completed, and the
      // result is pointed at the target at once, so the caller never receives a pointer to the
      // disposed one.
      objDisposePresentation(loaded);
      request->result = AsObject(c.presentation);
      // From here on the result counts as an addition to the target and not as a new presentation.
      // ReportMissing below thus compares with the noted list ends, and the kQxLoadedChanged test
      // is passed over.
      c.loadedPresentation = FALSE;
      merged = true;
      if (!done) status = spStatusFromMessage(engine_message::kUserAborted);
    }
    if (status == qxOK && !request->previewFlag) {
      if (!merged) NoticeAdded(c.presentation, before);
      if (c.loadedPresentation && request->resultKind == load_op::kPresentation && request->resultFlags == 0) {
        auto* loaded = reinterpret_cast<qxPresentation*>(request->result);
        // A file of an earlier version is read converted: it is not what the file holds.
        if (loaded->changeStamp > 0 || loaded->file.olderFormatRead) request->resultFlags |= kQxLoadedChanged;
      }
    }
    flbCloseFile();
    if (status == qxOK && !request->previewFlag) {
      // A newly loaded presentation is examined as a whole, hence the empty Lasts; for a target
      // that was added to, just the objects behind the noted ends are examined.
      qxPresentation* involved = c.loadedPresentation ? reinterpret_cast<qxPresentation*>(request->result) : c.presentation;
      ReportMissing(involved, c.loadedPresentation ? Lasts{} : before);
    }
  }
  return status;
}

// Gathers one structure from two places: the backup, compression, purge, preview and timed save
// values come from the engine's preferences, while the embedding and bitmap flags belong to the
// presentation's file.
extern "C" LONG qxGetPresentationSettings(qxObject* object, qxPresentationSettings* settings) {
  if (!object || !settings || TypeOf(object) != type_code::kPresentation) return qxBadArgument;
  const auto* p = reinterpret_cast<const qxPresentation*>(object);
  const EngPreferences& prefs = engState().preferences;
  *settings = qxPresentationSettings{};
  settings->backup = prefs.backupBeforeSave;
  settings->compress = prefs.saveCompressed;
  settings->purgeUnused = prefs.purgeUnusedBeforeSave;
  settings->promptProperties = prefs.promptFilePropsBeforeSave;
  settings->savePreviews = prefs.savePreviews;
  settings->firstPreviewOnly = prefs.savePreviewsOneOnly;
  settings->embedResources = p->file.embedResources;
  settings->embedFonts = p->file.embedFonts;
  settings->textAsBitmaps = p->file.textAsBitmaps;
  settings->textureBitmaps = p->file.textureBitmaps;
  settings->timedSave = prefs.timedSave;
  settings->timedSaveMinutes = prefs.timedSaveMinutes;
  return qxOK;
}

// The counterpart of qxGetPresentationSettings. The values that go to the preferences hold for the
// whole engine, so setting them through one presentation changes them for the others as well; just
// the four p->file values are its own.
extern "C" LONG qxSetPresentationSettings(qxObject* object, const qxPresentationSettings* settings) {
  if (!object || !settings || TypeOf(object) != type_code::kPresentation) return qxBadArgument;
  auto* p = reinterpret_cast<qxPresentation*>(object);
  EngPreferences& prefs = engState().preferences;
  prefs.backupBeforeSave = settings->backup;
  prefs.saveCompressed = settings->compress;
  prefs.purgeUnusedBeforeSave = settings->purgeUnused;
  prefs.promptFilePropsBeforeSave = settings->promptProperties;
  prefs.savePreviews = settings->savePreviews;
  prefs.savePreviewsOneOnly = settings->firstPreviewOnly;
  p->file.embedResources = settings->embedResources;
  p->file.embedFonts = settings->embedFonts;
  p->file.textAsBitmaps = settings->textAsBitmaps;
  p->file.textureBitmaps = settings->textureBitmaps;
  prefs.timedSave = settings->timedSave;
  prefs.timedSaveMinutes = settings->timedSaveMinutes;
  return qxOK;
}

extern "C" LONG qxGetFileSummary(LPCSTR path, qxFileSummary* summary) {
  if (!path || !summary) return qxBadArgument;
  // Both texts are emptied first, because the fallbacks below go by emptiness and would otherwise
  // keep what the caller's structure held before.
  summary->title.Empty();
  summary->description.Empty();
  if (FileExists(path) && bxIsStorage(path) == TRUE) {
    std::string title, description;
    hostReadSummary(path, &title, &description);
    summary->title = title.c_str();
    summary->description = description.c_str();
  }
  // Without a stored title, one is made from the file name: the folder and the last extension are
  // cut off, and a name in a single case is given a capital first letter. "C:\docs\SALES PLAN.abc"
  // becomes "Sales plan", while "Sales Plan.abc" keeps its mixed case.
  if (summary->title.IsEmpty() && *path) {
    std::string name = path;
    // The colon is among the separators so that a path relative to a drive, such as
    // "C:report.abc", loses its drive letter too.
    size_t cut = name.find_last_of("\\/:");
    if (cut != std::string::npos) name.erase(0, cut + 1);
    size_t dot = name.find_last_of('.');
    // A dot in the first place starts the name and is no extension: ".notes" stays as it is, while
    // "a.b.c" becomes "a.b".
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    std::string upper = name, lower = name;
    CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    CharLowerBuffA(lower.data(), static_cast<DWORD>(lower.size()));
    if (!name.empty() && (name == upper || name == lower)) {
      // In a double-byte code page the first character may take two bytes. It must not be split,
      // so both go into head, and such a character is not put in upper case.
      const size_t first = IsDBCSLeadByte(static_cast<BYTE>(name[0])) && name.size() > 1 ? 2 : 1;
      std::string rest = name.substr(first);
      CharLowerBuffA(rest.data(), static_cast<DWORD>(rest.size()));
      std::string head = name.substr(0, first);
      if (first == 1) CharUpperBuffA(head.data(), 1);
      name = head + rest;
    }
    summary->title = name.c_str();
  }
  if (summary->description.IsEmpty()) summary->description = engString(kNoDescriptionString).c_str();
  return qxOK;
}

namespace {

// What an operation number means for the save, filled in by ChooseContent. For raw media that
// function is not called, so the defaults stand, apart from the option bits.
struct SaveChoice {
  LONG kind = 0;                // save_content
  DWORD options = 0;
  bool perObject = false;       // the object (or list) is written as an array
  bool direct = false;          // written into the target itself
  bool backupOff = false;
  bool picture = false;         // drawn into a picture file by the picture exporter
};

// The picture exporter draws the slides or items into the target stream: a
// bitmap (6xxx) or a metafile (7xxx).
LONG ExportPicture(qxPresentation* p, LONG operation, const std::string& path, LONG stream,
                   const std::vector<qxObject*>& objects) {
  // The request takes either items or pages. If the list holds any item, the count is that of the
  // items alone, so a list should be all of one sort; the pages count when there are no items.
  std::vector<qxItem*> items;
  std::vector<qxPage*> pages;
  for (qxObject* o : objects) {
    if (IsItemType(TypeOf(o)))
      items.push_back(reinterpret_cast<qxItem*>(o));
    else
      pages.push_back(reinterpret_cast<qxPage*>(o));
  }
  expPictureRequest request{};
  request.presentation = p;
  request.path = path.empty() ? nullptr : path.c_str();
  request.stream = stream;
  request.items = items.empty() ? nullptr : items.data();
  request.pages = pages.empty() ? nullptr : pages.data();
  request.count = static_cast<LONG>(items.empty() ? pages.size() : items.size());
  request.kind = operation / 1000 == 7 ? 41 : 1;
  return expSaveNumberedPictures(request);
}

// The content kind and the option bits of an operation; false for one that cannot be saved.
bool ChooseContent(LONG operation, SaveChoice& choice) {
  switch (operation) {
    case 9100: choice.options |= save_option::kPlayerProgram | save_option::kPlayerExport; break;
    case 10100: choice.options |= save_option::kPlayerProgram | save_option::kPreviousVersion | save_option::kPlayerExport; break;
    case 11100:
    case 12100:
      choice.options |= save_option::kPlayerProgram | save_option::kSeparateMovies | save_option::kSeparateSounds |
                        (1u << 14) | save_option::kPlayerExport | (operation == 12100 ? save_option::kPreviousVersion : 0);
      break;
    case 13100: choice.options |= save_option::kSeparateMovies | save_option::kSeparateSounds | save_option::kPlayerExport; break;
    case 14100:
      choice.options |= save_option::kPreviousVersion | save_option::kSeparateMovies | save_option::kSeparateSounds |
                        0x3F8000u;
      choice.direct = choice.backupOff = true;
      break;
    default: break;
  }
  if (operation >= 9100) {
    choice.kind = save_content::kPresentation;
    // The default label above lets unknown numbers through, and they are refused here: 9100, 10100
    // and so on up to 14100 pass, while 9101 leaves the remainder 101 and 15100 is beyond the end.
    return operation % 1000 == 100 && operation <= 14100;
  }
  const LONG flavour = operation / 1000;
  const LONG content = operation % 1000;
  if (flavour == 6 || flavour == 7) {
    // Slides or items drawn into a picture file.
    if (content != 101 && content != 102) return false;
    choice.kind = content == 101 ? save_content::kSlides : save_content::kItems;
    choice.perObject = choice.picture = true;
    return true;
  }
  // Set before the content is looked at, so it applies to presentations, templates and object
  // lists alike.
  if (flavour == 3) choice.options |= save_option::kPreviousVersion;
  switch (content) {
    case 100: choice.kind = save_content::kPresentation; return flavour >= 1 && flavour <= 3;
    case 103:
      choice.kind = save_content::kTemplate;
      // A template gets its resources embedded whatever the settings say.
      choice.options |= save_option::kEmbedResources;
      return flavour >= 1 && flavour <= 3;
    case 101: choice.kind = save_content::kSlides; break;
    case 102: choice.kind = save_content::kItems; break;
    case 104: choice.kind = save_content::kMasters; break;
    case 112: choice.kind = save_content::kPrintMasters; break;
    // This content and the three below exist in flavour 1 alone: 1107 is accepted, 2107 is not.
    // They leave perObject off, so the object is passed on as it is and not as a collected list.
    case 107: choice.kind = save_content::kChartHolders; return flavour == 1;
    case 108: choice.kind = save_content::kPictograph; return flavour == 1;
    case 109: choice.kind = save_content::kColorScheme; return flavour == 1;
    case 111: choice.kind = save_content::kPictureRecord; return flavour == 1;
    default: return false;
  }
  choice.perObject = true;
  return flavour >= 1 && flavour <= 3;
}

// Items of one slide are written in the order they stand on it; the rest follow.
std::vector<qxObject*> CollectObjects(qxObject* object) {
  std::vector<qxObject*> members = objListMembers(object);
  if (members.size() < 2) return members;
  std::vector<qxObject*> ordered;
  auto* first = reinterpret_cast<qxItem*>(members.front());
  if (!IsItemType(TypeOf(first)) || first->page == nullptr) return members;
  for (qxItem* item = first->page->firstItem; item; item = item->next)
    if (std::find(members.begin(), members.end(), AsObject(item)) != members.end()) ordered.push_back(AsObject(item));
  // Searching in ordered also drops repeats: a member named twice is written once.
  for (qxObject* member : members)
    if (std::find(ordered.begin(), ordered.end(), member) == ordered.end()) ordered.push_back(member);
  return ordered;
}

// The resource type each raw media operation writes.
DWORD RawMediaType(LONG operation) {
  switch (operation) {
    case 5001: return type_code::kSound;
    case 5002: return type_code::kPicture;
    case 5003: return type_code::kMovie;
    default: return type_code::kActor;
  }
}

// Climbs from the container, or from the object if there is none, as many parents as the selector
// says: 0 for a presentation, 1 for a slide, 2 for an item on a slide. The status is set on every
// way out, and null is returned exactly when it is an error.
qxPresentation* SavedPresentation(const qxSaveRequest& r, LONG* status) {
  qxObject* at = r.container ? r.container : r.object;
  if (r.selector < 0 || r.selector > 2) {
    *status = qxBadMode;
    return nullptr;
  }
  for (LONG up = 0; up < r.selector && at; ++up) at = ParentOf(at);
  if (!at || TypeOf(at) != type_code::kPresentation) {
    *status = qxBadArgument;
    return nullptr;
  }
  *status = qxOK;
  return reinterpret_cast<qxPresentation*>(at);
}

// A dot counts as the start of an extension just when it comes after the last folder separator.
// "C:\v1.2\show" becomes "C:\v1.2\show.exe" and is not cut at "v1", while "C:\show.abc" becomes
// "C:\show.exe".
std::string WithExtension(const std::string& path, const char* extension) {
  size_t folder = path.find_last_of("\\/");
  size_t dot = path.find_last_of('.');
  std::string stem = dot == std::string::npos || (folder != std::string::npos && dot < folder) ? path : path.substr(0, dot);
  return stem + "." + extension;
}

// The whole text of a text item copied by the text engine; its selection stays.
bool CopyItemText(qxItem* item) {
  qxObject* instance = item->text->instance;
  LONG start = 0, end = 0;
  // The selection is noted before everything is selected and set again after the copy, whether or
  // not the copy worked, so the user's cursor or marked range does not move.
  const BOOL range = txGetSelection(instance, &start, &end);
  txSelectAll(instance);
  const bool copied = txCopy(instance) != 0;
  txSetSelection(instance, start, end, range ? 1 : 0);
  return copied;
}

// The list may contain null entries, so a list that is not empty proves nothing; one entry that is
// not null is needed.
bool HasRangeInteractions(const qxItem* item) {
  for (const qxInteraction* range : objRangeInteractions(item->text))
    if (range) return true;
  return false;
}

// Copies to the clipboard: a picture or a metafile of what is copied, and,
// under a named format, the engine's records. 0 when something went in its
// own format or under the named one, 2 when only a metafile did.
LONG SaveToClipboard(const qxSaveRequest& r, qxPresentation* p, const SaveChoice& choice,
                     std::vector<qxObject*>& objects) {
  if (!OpenClipboard(engCurrentWindow())) return qxOutOfMemory;
  // When appending, the formats already on the clipboard stay and the new ones join them.
  if (!r.clipboardAppend) EmptyClipboard();
  bool ownFormat = false;
  UINT format = r.clipboardFormat;
  const LONG op = r.operation;
  if (op == 5002 && r.object && TypeOf(r.object) == type_code::kPicture) {
    ownFormat = spPutPictureOnClipboard(reinterpret_cast<qxPicture*>(r.object)) != 0;
  } else if (op == 5001 && r.object && TypeOf(r.object) == type_code::kSound) {
    ownFormat = spPutSoundOnClipboard(reinterpret_cast<qxSound*>(r.object)) != 0;
  } else if (choice.kind == save_content::kSlides && objects.size() == 1) {
    // After SetClipboardData has taken the metafile the system owns it, which is why it is not
    // deleted here.
    if (HENHMETAFILE picture = gfxSlideToMetafile(reinterpret_cast<qxPage*>(objects.front())))
      SetClipboardData(CF_ENHMETAFILE, picture);
  } else if (choice.kind == save_content::kItems) {
    if (objects.size() == 1) {
      auto* item = reinterpret_cast<qxItem*>(objects.front());
      const BYTE kind = item->type & 0xFF;
      if (kind == item_kind::kPicture && item->style && item->style->picture) {
        ownFormat = spPutPictureOnClipboard(reinterpret_cast<qxPicture*>(item->style->picture)) != 0;
      } else if (kind == item_kind::kSound && item->sound) {
        ownFormat = spPutSoundOnClipboard(reinterpret_cast<qxSound*>(item->sound)) != 0;
      } else if (kind == item_kind::kText && item->text && item->text->instance) {
        // The text engine puts the text in its own formats, with the clipboard closed.
        CloseClipboard();
        ownFormat = CopyItemText(item);
        // Opened again because the code after this branch puts data on the clipboard and closes
        // it. On failure the function returns at once, as there is then nothing to close.
        if (!OpenClipboard(engCurrentWindow())) return qxOutOfMemory;
        // The text formats do not carry the interactions on ranges of the text, so with no format
        // named by the caller the item's records are added under a format of their own.
        if (ownFormat && format == 0 && HasRangeInteractions(item)) format = spItemWithTextFormat();
      }
    }
    // A metafile is drawn for several items together, for a single item of another kind, and where
    // putting the item's own format failed.
    if (!ownFormat) {
      std::vector<qxItem*> items;
      for (qxObject* o : objects) items.push_back(reinterpret_cast<qxItem*>(o));
      if (HENHMETAFILE picture = gfxItemsToMetafile(items.data(), static_cast<LONG>(items.size())))
        SetClipboardData(CF_ENHMETAFILE, picture);
    }
  }
  CloseClipboard();
  // With no format named there are no records to write, and the result tells whether the content
  // went in its own format.
  if (format == 0) return ownFormat ? qxOK : qxBadArgument;
  if (op == 5001 || op == 5002) return qxOK;
  spSaveTarget target{};
  // The stream opens the clipboard itself, so it has to come after the CloseClipboard above.
  target.stream = bxOpenClipboardFile(format, BXF_CREATE | BXF_READWRITE);
  if (target.stream == -1) return qxOutOfMemory;
  if (spOpenSaveTarget(&target, 1) == 0)
    target.error = spSaveDocument(p, target.stream, choice.options, objects.empty() ? nullptr : objects.data(),
                                  static_cast<LONG>(objects.size()), choice.kind);
  // Closed without taking its block, the stream hands the records to the clipboard.
  if (bxClose(std::exchange(target.stream, -1), nullptr) != 0 && target.error == 0)
    target.error = engine_message::kCannotClose;
  spOpenSaveTarget(&target, 0);
  return target.error == 0 ? qxOK : spStatusFromMessage(target.error);
}

constexpr UINT kNotEmbeddedString = 58;
constexpr UINT kLargeFileString = 59;
constexpr UINT kTooLargeString = 60;
// Media count as large when they exceed this: a total of 1048576 bytes does not, 1048577 does.
constexpr LONG kLargeMediaSize = 1048576;

// Each resource type records embedding in its own field. The default branch reads the resource as
// a sound, so a new media type needs a case of its own here.
bool Embedded(const qxMediaResource* r) {
  switch (r->type) {
    case type_code::kPicture: return reinterpret_cast<const qxPicture*>(r)->embedded != 0;
    case type_code::kMovie: return reinterpret_cast<const qxMovie*>(r)->embeddedSize > 0;
    case type_code::kActor: return reinterpret_cast<const qxActor*>(r)->framesInFile != 0;
    default: return reinterpret_cast<const qxSound*>(r)->embedded != 0;
  }
}

int AskYesNo(const std::string& text, bool defaultNo) {
  return engMessageBox(engCurrentWindow(), text.c_str(), nullptr,
                       MB_YESNO | MB_ICONQUESTION | (defaultNo ? MB_DEFBUTTON2 : 0));
}

// Before the presentation's own save: asks once whether linked media are
// to be embedded, and warns once when embedding makes the file large.
void spConfirmEmbedding(qxPresentation* p, DWORD* options) {
  // Summed as a double so that many large media cannot overflow a 32-bit total. Sizes that are not
  // reported as known add nothing.
  double total = 0;
  bool linked = false;
  for (qxMediaResource* first : {p->firstMovie, p->firstPicture, p->firstActor, p->firstSound}) {
    for (qxMediaResource* r = first; r; r = r->next) {
      qxMediaProps props{};
      props.all = 1;
      if (qxGetMediaProperties(AsObject(r), &props) == qxOK && props.states[qxMfFileSize] == 1)
        total += props.fileSize;
      linked = linked || !Embedded(r);
    }
  }
  const bool large = total > kLargeMediaSize;
  // Asked just when there is something to embed, embedding is not already on, and the question has
  // not been put for this presentation before.
  if (total != 0 && linked && !p->file.embeddingAsked && !(*options & save_option::kEmbedResources)) {
    std::string text = engString(kNotEmbeddedString);
    if (large) {
      text += engString(kLargeFileString);
      // The large file text is part of this question, so the separate warning below is marked as
      // given and the user is not asked twice in one save.
      p->file.sizeWarningGiven = TRUE;
    }
    // For large media the default button is No. A Yes changes both the options of the current save
    // and the presentation's own flag, so later saves embed as well.
    if (AskYesNo(text, large) == IDYES) {
      p->file.embedResources = 1;
      *options |= save_option::kEmbedResources;
    }
    // Marked after either answer; a No is thus remembered and the question does not come back.
    p->file.embeddingAsked = TRUE;
  }
  // Reached when embedding was already on before the save. A No turns it off for this save and for
  // the presentation.
  if (large && (*options & save_option::kEmbedResources) && !p->file.sizeWarningGiven) {
    if (AskYesNo(engString(kTooLargeString), true) == IDNO) {
      *options &= ~save_option::kEmbedResources;
      p->file.embedResources = 0;
    }
    p->file.sizeWarningGiven = TRUE;
  }
}

}  // namespace

// Checks the request, turns the operation into a SaveChoice, collects the objects, prepares the
// target by its kind, then writes between the two calls of spOpenSaveTarget. The presentation is
// marked as saved at the very end, once the target has been closed without error.
extern "C" LONG qxSavePresentation(qxSaveRequest* request, const qxPresentationSettings* given) {
  if (LONG status = engEntryStatus()) return status;
  flbCloseFile();
  if (!request) return qxBadArgument;
  engSetError(0, 0);
  LONG status = qxOK;
  qxPresentation* p = SavedPresentation(*request, &status);
  if (!p) return status;
  qxPresentationSettings settings{};
  // Settings handed in hold for this save alone and are not stored; without them the current
  // preferences and the flags of the presentation's file are used.
  if (given) {
    settings = *given;
  } else if (LONG got = qxGetPresentationSettings(AsObject(p), &settings)) {
    return got;
  }
  SaveChoice choice;
  choice.options = (settings.compress ? save_option::kCompress : 0) |
                   (settings.embedResources ? save_option::kEmbedResources : 0) |
                   (settings.textAsBitmaps ? save_option::kTextAsBitmaps : 0) |
                   (settings.textureBitmaps ? save_option::kTextureBitmaps : 0) |
                   (settings.embedFonts ? save_option::kEmbedFonts : 0);
  const LONG operation = request->operation;
  const bool rawMedia = operation >= 5001 && operation <= 5004;
  // A picture or sound for the clipboard skips the type test below, because SaveToClipboard tests
  // the object's type itself.
  const bool mediaToClipboard = request->targetKind == qx_target::kClipboard && (operation == 5001 || operation == 5002);
  if (!rawMedia && !ChooseContent(operation, choice)) return qxNotApplicable;
  if (rawMedia && !mediaToClipboard && (!request->object || TypeOf(request->object) != RawMediaType(operation)))
    return qxBadArgument;
  BOOL backup = settings.backup && !choice.backupOff;

  // What is written: the objects, or for a presentation its preview source.
  std::vector<qxObject*> objects;
  // Slides, items and masters are written from a list, and an empty list is refused before any
  // target is touched.
  if (choice.perObject) {
    objects = CollectObjects(request->object);
    if (objects.empty()) return qxBadArgument;
  } else if (rawMedia) {
    // Raw media is the bare resource data, so neither the document options nor a backup apply to
    // it.
    choice.options = 0;
    backup = FALSE;
  } else if (choice.kind == save_content::kPresentation || choice.kind == save_content::kTemplate) {
    if (operation < 9100 && settings.savePreviews) {
      qxPage* first = choice.kind == save_content::kTemplate ? p->firstMaster : p->firstSlide;
      // With one preview wanted, the first slide, or the first master for a template, stands for
      // it; otherwise the presentation itself is passed.
      objects.push_back(settings.firstPreviewOnly ? AsObject(first) : AsObject(p));
    }
  } else {
    if (!request->object) return qxBadArgument;
    objects.push_back(request->object);
  }
  if (request->targetKind == qx_target::kClipboard) {
    ProgressScope progress(request->progress);
    return SaveToClipboard(*request, p, choice, objects);
  }

  ProgressScope progress(request->progress);
  spSaveTarget target{};
  target.stream = -1;
  target.backup = backup;
  // The 2xxx operations write a compound file, which is also the condition for the summary written
  // further down.
  target.storage = operation / 1000 == 2;
  std::string path;
  switch (request->targetKind) {
    case qx_target::kPath: {
      if (!request->name || request->name->IsEmpty()) return qxBadArgument;
      path = static_cast<LPCSTR>(*request->name);
      // A player program has to end in exe to be started, so the extension is replaced before the
      // path is tested for an existing file.
      if (choice.options & save_option::kPlayerProgram)
        path = WithExtension(path, "exe");
      else if (operation == 2100)
        spConfirmEmbedding(p, &choice.options);
      if (FileExists(path.c_str())) {
        // Compared without regard to case, as file names are. Writing over the presentation's own
        // file is allowed for 2100 and 2103 alone; 1100 onto the same path is refused.
        const bool own = lstrcmpiA(p->file.path.c_str(), path.c_str()) == 0;
        const bool mayReplace = operation == 2100 || operation == 2103;
        char name[MAX_PATH] = {};
        lstrcpynA(name, path.c_str(), MAX_PATH);
        if ((own && !mayReplace) || bxOpenEx(name, BXF_EXIST | BXF_WRITE) != 1) return qxReadOnlyDirectory;
      }
      lstrcpynA(target.targetName, path.c_str(), MAX_PATH);
      if (choice.direct) lstrcpynA(target.workingName, "1", MAX_PATH);
      break;
    }
    case qx_target::kPathAtOffset: {
      if (!request->name || request->name->IsEmpty()) return qxBadArgument;
      char name[MAX_PATH] = {};
      lstrcpynA(name, *request->name, MAX_PATH);
      target.stream = bxOpenEx(name, BXF_READWRITE);
      if (target.stream == -1) return qxFileError;
      // A target at an offset lies inside an existing file. If the position cannot be reached the
      // stream is closed here, since spOpenSaveTarget has not yet been called and will not end it.
      if (bxSetPos(target.stream, request->offset, 0) != request->offset) {
        bxClose(target.stream, nullptr);
        return qxFileError;
      }
      target.backup = FALSE;
      break;
    }
    case qx_target::kMemory:
    case qx_target::kMemoryWithLength:
      target.stream = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE |
                                                   (request->targetKind == qx_target::kMemoryWithLength ? BXF_MEMLENGTH : 0), 0);
      if (target.stream == -1) return qxOutOfMemory;
      target.backup = FALSE;
      break;
    case qx_target::kTemporary:
      choice.options |= save_option::kTemporaryCopy;
      target.backup = FALSE;
      break;
    default:
      return qxUnknownRequest;
  }

  // The stream is read from target after this call and not before, because for a path or a
  // temporary target it is still -1 up to here.
  if (spOpenSaveTarget(&target, 1) == 0)
    target.error = rawMedia        ? spWriteResourceData(target.stream, reinterpret_cast<qxMediaResource*>(request->object))
                   : choice.picture ? ExportPicture(p, operation, path, target.stream, objects)
                                    : spSaveDocument(p, target.stream, choice.options,
                                                     objects.empty() ? nullptr : objects.data(),
                                                     static_cast<LONG>(objects.size()), choice.kind);
  // The summary goes into the storage while it is still open, and just after a successful save, so
  // it has to stay ahead of the closing call.
  if (target.error == 0 && target.storage && request->propertiesValue != 0) {
    bxStorageInfo info{};
    if (bxGetStorageInfo(target.stream, &info)) hostWriteSummary(info.storage, request->propertiesValue);
  }
  // Called after failures too, with target.error already set. The error is tested again
  // afterwards, so whatever the closing step leaves there also counts.
  spOpenSaveTarget(&target, 0);
  if (target.error != 0) {
    // The memory block goes to the caller on success alone; on an error it is freed here, or
    // nobody would hold its handle.
    if (target.outHandle) GlobalFree(target.outHandle);
    if (target.error == engine_message::kUserAborted) return qxCannotReplace;
    return target.error == engine_message::kCannotReplace ? qxReadOnlyDirectory : qxFileError;
  }
  switch (request->targetKind) {
    case qx_target::kPath:
      // Only the presentation's regular save gives it a new path and clears its changed state.
      // Exports and saves in other flavours, such as 3100, leave both alone, so the user is still
      // seen to have unsaved changes.
      if (operation == 2100) {
        p->file.path = path;
        p->changeStamp = 0;
        objNotifyChange(p, nullptr, 0x20);
      }
      break;
    case qx_target::kMemory:
    case qx_target::kMemoryWithLength:
      // The handle passes to the caller with the request, and nothing here frees it any more.
      request->memory = target.outHandle;
      break;
    case qx_target::kTemporary:
      if (request->name) *request->name = target.workingName;
      break;
    default:
      break;
  }
  return qxOK;
}
