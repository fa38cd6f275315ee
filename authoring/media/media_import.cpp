/*
 * Brings media into a presentation as resources and opens editors on those already there.
 * ImportMediaFile turns a kind word into an open request, runs the installed dialogs and hands the
 * choice to LoadMediaFileAsResource or LoadMediaFromMemory. Both fill a load request and go
 * through LoadMediaResource, which runs the engine, inserts the result and handles cancelling and
 * error messages. Device sources take the shorter path of LoadFromDevice. The dialogs and the
 * editors sit in replaceable slots, and the loading functions turn a thrown CException into a
 * failure result.
 */
#include "media/media_import.h"

#include <platform/afx/document.h>
#include <platform/afx/frame_wnd.h>
#include <platform/memory.h>
#include <platform/user.h>
#include <qnden50/properties.h>
#include <qndul50/filedialog.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "app/qndapp.h"
#include "app/resources/quendar_ids.h"
#include "frame/status_bar.h"
#include "media/cd_track_dlg.h"
#include "media/mci_script_dlg.h"
#include "media/media_ids.h"
#include "media/preview_file_dialog.h"
#include "objects/walk_helpers.h"
#include "shell/main_wnd.h"
#include "shell/qnd_view.h"

namespace {

// Has a title of its own in TitleOf, while FilterOf and OperationOf treat it like any kind they do
// not list.
constexpr WORD kAnyFile = 0;
// The media formats EditResource lets through to image processing; a picture of another format is
// refused.
constexpr DWORD kPictureKinds[] = {0x21001, 0x21002, 0x21004, 0x21005, 0x21006, 0x21007, 0x21008, 0x21009, 0x2100F};
constexpr LONG kCdClipSound = 3;

// A function-local static is built on first use, so the order in which globals are initialised
// does not matter. SetMediaOpenDialogs keeps the slot filled, which lets GetMediaOpenDialogs
// dereference it.
std::unique_ptr<bxCMediaOpenDialogs>& OpenDialogsSlot() {
  static std::unique_ptr<bxCMediaOpenDialogs> slot = std::make_unique<bxCMediaOpenDialogs>();
  return slot;
}
std::unique_ptr<bxCMediaEditors>& EditorsSlot() {
  static std::unique_ptr<bxCMediaEditors> slot = std::make_unique<bxCMediaEditors>();
  return slot;
}

// The string ids are joined in this order into one filter; the key selects the folder the dialog
// starts in.
struct FilterRow {
  std::vector<UINT> strings;
  UINT key;
};

// The high byte of the kind is its class and the low byte narrows it. Exact kinds are tried first,
// then the class: 0x0201 gives the AVI filter alone, while 0x0220 has no exact row and gets the
// whole movie list through 0x02.
FilterRow FilterOf(WORD kind) {
  const BYTE kindClass = HIBYTE(kind);
  switch (kind) {
    case 0x0201: return {{IDS_FILTER_AVI}, IDS_KEY_MOVIE};
    case 0x0202: return {{IDS_FILTER_MPEG}, IDS_KEY_MOVIE};
    case 0x0204: return {{IDS_FILTER_QUICKTIME}, IDS_KEY_MOVIE};
    case 0x0208: return {{IDS_FILTER_QUENDAR_ANIMATION}, IDS_KEY_MOVIE};
    case 0x0210: return {{IDS_FILTER_AUTODESK}, IDS_KEY_MOVIE};
    case 0x0801: return {{IDS_FILTER_BITMAPS}, IDS_KEY_IMAGE};
    case 0x0802: return {{IDS_FILTER_DRAWINGS}, IDS_KEY_IMAGE};
    case 0x1001: return {{IDS_FILTER_WAVE}, IDS_KEY_SOUND};
    case 0x1008: return {{IDS_FILTER_MIDI}, IDS_KEY_SOUND};
    case 0x1010: return {{IDS_FILTER_REALAUDIO}, IDS_KEY_SOUND};
    default: break;
  }
  if (kind != 0xFFFF) {
    switch (kindClass) {
      case 0x01: return {{IDS_FILTER_ANIMATION}, IDS_KEY_ANIMATION};
      case 0x02:
        return {{IDS_FILTER_AVI, IDS_FILTER_QUICKTIME, IDS_FILTER_MPEG, IDS_FILTER_QUENDAR_ANIMATION,
                 IDS_FILTER_AUTODESK, IDS_FILTER_REALMEDIA},
                IDS_KEY_MOVIE};
      case 0x04: return {{IDS_FILTER_MCI}, IDS_KEY_MCI};
      case 0x08: return {{IDS_FILTER_BITMAPS, IDS_FILTER_DRAWINGS}, IDS_KEY_IMAGE};
      case 0x10: return {{IDS_FILTER_WAVE, IDS_FILTER_MIDI, IDS_FILTER_REALAUDIO}, IDS_KEY_SOUND};
      default: break;
    }
  }
  // Reached by 0xFFFF, by zero and by any class without a row above: every kind is offered under
  // the general resource key.
  return {{IDS_FILTER_ANIMATION, IDS_FILTER_AVI, IDS_FILTER_QUICKTIME, IDS_FILTER_MPEG, IDS_FILTER_QUENDAR_ANIMATION,
           IDS_FILTER_AUTODESK, IDS_FILTER_BITMAPS, IDS_FILTER_DRAWINGS, IDS_FILTER_WAVE, IDS_FILTER_MIDI,
           IDS_FILTER_REALAUDIO, IDS_FILTER_MCI},
          IDS_KEY_RESOURCE};
}

// Decides whether the dialog with the play button is used. Whole values are compared, so a
// combination such as 0x1009 gets the plain dialog although FilterOf still gives it the sound
// filters.
BOOL IsSoundDialogFilter(WORD kind) {
  switch (kind) {
    case 0x1000:
    case 0x1001:
    case 0x1002:
    case 0x1004:
    case 0x1008:
    case 0x1010: return TRUE;
    default: return FALSE;
  }
}

// Goes by the whole kind, not its class: a value not listed gets the general resource title even
// where FilterOf finds a class row for it.
UINT TitleOf(WORD kind) {
  if (kind == kAnyFile) return IDS_OPEN_FILE;
  if (IsSoundDialogFilter(kind)) return IDS_OPEN_SOUND;
  switch (kind) {
    case 0x0100: return IDS_OPEN_ANIMATION;
    case 0x0800:
    case 0x0801:
    case 0x0802: return IDS_OPEN_IMAGE;
    case 0x0200:
    case 0x0201:
    case 0x0202:
    case 0x0204:
    case 0x0208:
    case 0x0210:
    case 0x0220: return IDS_OPEN_MOVIE;
    case 0x0400: return IDS_OPEN_MCI_SCRIPT;
    default: return IDS_OPEN_RESOURCE;
  }
}

// Just the class counts here. MCI scripts (0x04), zero and 0xFFFF all load as any media.
LONG OperationOf(WORD kind) {
  switch (HIBYTE(kind)) {
    case 0x01: return qx_operation::kActor;
    case 0x02: return qx_operation::kMovie;
    case 0x08: return qx_operation::kPicture;
    case 0x10: return qx_operation::kSound;
    default: return qx_operation::kAnyMedia;
  }
}

// The main window's status-bar sink, made cancellable by Escape for the
// length of one load.
class StatusProgress {
 public:
  // With another kind of main window, or none, there is no sink; the load then runs without
  // progress and Cancelled stays FALSE.
  StatusProgress() {
    auto* frame = dynamic_cast<bxCMainWnd*>(AfxGetMainWnd());
    m_pSink = frame != nullptr ? frame->GetStatusBar().GetProgressSink() : nullptr;
    if (m_pSink != nullptr) {
      // The earlier state is kept because the sink belongs to the status bar and outlives this
      // load.
      m_bWasCancellable = m_pSink->IsCancellable();
      m_pSink->SetCancellable(TRUE);
    }
  }
  // Runs on early returns and exceptions too, so the sink does not stay cancellable after the
  // load.
  ~StatusProgress() {
    if (m_pSink != nullptr) m_pSink->SetCancellable(m_bWasCancellable);
  }
  // A copy would restore the sink's state a second time.
  StatusProgress(const StatusProgress&) = delete;
  StatusProgress& operator=(const StatusProgress&) = delete;
  qxProgressSink* Sink() const { return m_pSink; }
  BOOL Cancelled() const { return m_pSink != nullptr && m_pSink->IsCancelled(); }

 private:
  bxCStatusProgressSink* m_pSink = nullptr;
  BOOL m_bWasCancellable = FALSE;
};

// The owning document's modified flag, put back when a load that brought
// nothing in has touched it.
class ModifiedGuard {
 public:
  // Must be built before the load, while the flag still has its old value. A presentation without
  // an owning document leaves the pointer null, and Restore then does nothing.
  explicit ModifiedGuard(qxObject* presentation) {
    qxPresentationProps props{};
    props.ownerState = qxStateValid;
    if (qxGetObjectProperties(presentation, &props) == qxOK && props.owner != nullptr) {
      m_pDocument = static_cast<CDocument*>(props.owner);
      m_bWasModified = m_pDocument->IsModified();
    }
  }
  // Called explicitly and not from a destructor, so that a successful load keeps the document
  // marked as modified.
  void Restore() {
    if (m_pDocument != nullptr) m_pDocument->SetModifiedFlag(m_bWasModified);
  }

 private:
  CDocument* m_pDocument = nullptr;
  BOOL m_bWasModified = FALSE;
};

// Takes the loaded resource into the presentation or disposes of it.
LONG InsertLoaded(qxObject* presentation, qxObject* loaded, qxObject** resource) {
  if (LONG status = qxInsertObject(presentation, loaded, nullptr)) {
    // A resource that was not inserted has no owner, so it is deleted here. After a failure the
    // caller must not touch the loaded pointer again.
    qxDeleteObject(nullptr, loaded);
    return status;
  }
  *resource = loaded;
  return qxOK;
}

BOOL LoadFromDevice(LONG sourceKind, LONG operation, qxObject* presentation, qxObject** resource, CWnd* view) {
  try {
    if (resource != nullptr) *resource = nullptr;
    if (presentation == nullptr) return FALSE;
    qxLoadRequest request{};
    request.sourceKind = sourceKind;
    // The window handle itself travels in the pointer-sized source field; no view means a null
    // source.
    request.source = view != nullptr ? reinterpret_cast<void*>(static_cast<UINT_PTR>(view->GetSafeHwnd())) : nullptr;
    request.operation = operation;
    request.target = presentation;
    request.selector = qx_selector::kTarget;
    // Success without a result also counts as failure, since there is nothing to insert.
    if (qxLoadPresentation(&request) != qxOK || request.result == nullptr) return FALSE;
    qxObject* made = nullptr;
    // A local receives the resource because the caller's pointer may be null, while InsertLoaded
    // writes through its own unchecked.
    if (InsertLoaded(presentation, request.result, &made) != qxOK) return FALSE;
    if (resource != nullptr) *resource = made;
    return TRUE;
  } catch (const CException&) {
    return FALSE;
  }
}

}  // namespace

INT_PTR bxCMediaOpenDialogs::Run(const bxMediaOpenRequest& request, bxMediaOpenChoice& choice) {
  std::unique_ptr<bxCMediaFileDialog> dialog;
  if (request.soundDialog)
    dialog = std::make_unique<bxCSoundFileDialog>(request.kindFilter, request.filter, request.parent);
  else
    dialog = std::make_unique<bxCMediaFileDialog>(request.kindFilter, request.filter, request.parent);
  dialog->SetTitle(request.title);
  dialog->RestoreLastDir(request.folderKeyId);
  dialog->m_ofn.nFilterIndex = static_cast<DWORD>(request.filterIndex);
  // On cancel the choice is left untouched, with no data for the caller to free.
  if (dialog->DoModal() != IDOK) return IDCANCEL;
  choice.path = dialog->GetPathName();
  if (dialog->HasMediaData()) {
    choice.mediaData = TRUE;
    // The block has to be taken out before the dialog is destroyed, as its destructor frees what
    // it still holds. From here the choice owns it.
    choice.data = dialog->GetMediaData();
    dialog->GetMediaName(choice.mediaName);
  }
  return IDOK;
}

// Answers cancel, which EditResource passes on as FALSE, so a picture counts as not edited.
INT_PTR bxCMediaEditors::RunImageProcessing(qxObject*, qxObject**) { return IDCANCEL; }
INT_PTR bxCMediaEditors::RunDefineCDTrack(qxObject* presentation, qxObject* resource, CWnd* parent,
                                          qxObject** result) {
  return RunDefineCDTrackDialog(presentation, resource, parent, result);
}
BOOL bxCMediaEditors::EditMciScript(qxObject* presentation, qxObject* script, CWnd* parent) {
  // The leading colons are needed: without them the name would find this member and the call would
  // recurse without end.
  return ::EditMciScript(presentation, script, parent);
}
INT_PTR bxCMediaEditors::RunTransformActor(qxObject**, BOOL*, CWnd*) { return IDCANCEL; }
BOOL bxCMediaEditors::PlayNarration(CDocument*, qxObject*) { return FALSE; }

bxCMediaOpenDialogs& GetMediaOpenDialogs() { return *OpenDialogsSlot(); }
// The caller gets the former dialogs and can install them again later. Dropping the return value
// destroys them, along with any reference taken from GetMediaOpenDialogs.
std::unique_ptr<bxCMediaOpenDialogs> SetMediaOpenDialogs(std::unique_ptr<bxCMediaOpenDialogs> dialogs) {
  auto old = std::move(OpenDialogsSlot());
  // Null puts the default dialogs back, so the slot is never left empty.
  OpenDialogsSlot() = dialogs ? std::move(dialogs) : std::make_unique<bxCMediaOpenDialogs>();
  return old;
}
bxCMediaEditors& GetMediaEditors() { return *EditorsSlot(); }
std::unique_ptr<bxCMediaEditors> SetMediaEditors(std::unique_ptr<bxCMediaEditors> editors) {
  auto old = std::move(EditorsSlot());
  EditorsSlot() = editors ? std::move(editors) : std::make_unique<bxCMediaEditors>();
  return old;
}

BOOL GetMediaFileFilter(WORD kindFilter, CString& filter, UINT* folderKeyId) {
  try {
    const FilterRow row = FilterOf(kindFilter);
    filter.Empty();
    for (UINT id : row.strings) filter += qndLoadString(id);
    // The closing bar ends the filter list. The media dialog strips exactly one character before
    // it appends its own entry, so this bar must stay.
    filter += "|";
    if (folderKeyId != nullptr) *folderKeyId = row.key;
    return TRUE;
  } catch (const CException&) {
    return FALSE;
  }
}

CString MediaLoadErrorText(LONG status, LPCSTR path) { return qndMediaLoadErrorText(status, path); }

// The caller fills in the source and its kind; operation, target, selector and result are
// overwritten here. The result can be qxOK with no resource when the engine produced none, so
// callers must check the pointer as well as the status.
LONG LoadMediaResource(qxLoadRequest* request, WORD kindFilter, qxObject** resource, qxObject* presentation,
                       CWnd* parent) {
  if (resource != nullptr) *resource = nullptr;
  if (presentation == nullptr || request == nullptr) return qxBadArgument;
  try {
    StatusProgress progress;
    ModifiedGuard modified(presentation);
    request->operation = OperationOf(kindFilter);
    // The status bar's sink takes precedence over one the caller set, which stays in use when
    // there is no status bar.
    if (progress.Sink() != nullptr) request->progress = progress.Sink();
    request->target = presentation;
    request->selector = qx_selector::kTarget;
    request->result = nullptr;
    LONG status = qxLoadPresentation(request);
    // Escape can be pressed while the engine still finishes with success. The result is then
    // thrown away before it is inserted, and the modified flag goes back to its earlier value.
    if (status == qxOK && progress.Cancelled()) {
      if (request->result != nullptr) qxDeleteObject(nullptr, request->result);
      modified.Restore();
      return kMediaLoadCancelled;
    }
    if (status == qxOK && request->result != nullptr) {
      qxObject* made = nullptr;
      // InsertLoaded deletes the result if the insertion fails, so no cleanup follows here.
      status = InsertLoaded(presentation, request->result, &made);
      if (status == qxOK && resource != nullptr) *resource = made;
    }
    if (status != qxOK) modified.Restore();
    // The user sees a message just for a path load with a parent window, and not after cancelling,
    // even if the engine reports that under another status. Other sources fail silently and leave
    // the reporting to the caller.
    if (status != qxOK && status != kMediaLoadCancelled && !progress.Cancelled() && parent != nullptr &&
        request->sourceKind == qx_source::kPath) {
      // For a path source the field holds the address of a string pointer, not the string,
      // matching what LoadMediaFileAsResource stores.
      LPCSTR path = request->source != nullptr ? *static_cast<LPCSTR*>(request->source) : "";
      ::MessageBoxA(parent->GetSafeHwnd(), MediaLoadErrorText(status, path), nullptr, MB_OK | MB_ICONERROR);
    }
    return status;
  } catch (const CException&) {
    // Any CException is reported under this status. The sink's state has already been restored by
    // the destructor of progress.
    return qxOutOfMemory;
  }
}

BOOL LoadMediaFileAsResource(LPCSTR path, WORD kindFilter, qxObject** resource, qxObject* presentation, CWnd* parent,
                             qxProgressSink* progress) {
  if (resource != nullptr) *resource = nullptr;
  if (path == nullptr || *path == '\0') return FALSE;
  try {
    char buffer[MAX_PATH] = {};
    // The buffer starts zeroed and its last byte is never written, so the copy always ends in a
    // NUL.
    std::strncpy(buffer, path, sizeof buffer - 1);
    if (bxOpenEx(buffer, BXF_EXIST | BXF_RESOLVE) == -1) return FALSE;
    // The load uses the buffer that went through bxOpenEx, not the caller's path, so the name
    // checked is also the name opened.
    LPCSTR name = buffer;
    qxLoadRequest request{};
    request.sourceKind = qx_source::kPath;
    // Both name and buffer must stay alive until the load returns, as the request holds just the
    // address of name.
    request.source = &name;
    request.progress = progress;
    qxObject* made = nullptr;
    if (LoadMediaResource(&request, kindFilter, &made, presentation, parent) != qxOK || made == nullptr) return FALSE;
    if (resource != nullptr) *resource = made;
    return TRUE;
  } catch (const CException&) {
    return FALSE;
  }
}

// The block stays the caller's and is not freed here on either outcome. The lengthPrefixed flag
// tells the engine whether the block begins with its own length.
BOOL LoadMediaFromMemory(HGLOBAL data, LPCSTR name, WORD kindFilter, qxObject** resource, qxObject* presentation,
                         CWnd* parent, qxProgressSink* progress, BOOL lengthPrefixed) {
  if (resource != nullptr) *resource = nullptr;
  if (data == 0) return FALSE;
  try {
    qxLoadRequest request{};
    request.sourceKind = lengthPrefixed ? qx_source::kMemoryWithLength : qx_source::kMemory;
    // A memory source carries the handle itself, unlike a path source, which carries the address
    // of a pointer.
    request.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(data));
    request.progress = progress;
    qxObject* made = nullptr;
    if (LoadMediaResource(&request, kindFilter, &made, presentation, parent) != qxOK || made == nullptr) return FALSE;
    // The name can be set only now that the resource exists. An empty name leaves the one it has,
    // and the outcome of naming does not change the result.
    if (name != nullptr && *name != '\0') {
      qxNameAttrs attrs{};
      attrs.nameState = qxStateValid;
      attrs.name = name;
      qxSetObjectName(made, &attrs);
    }
    if (resource != nullptr) *resource = made;
    return TRUE;
  } catch (const CException&) {
    return FALSE;
  }
}

// Returns FALSE both when the user cancels and when the load fails; the caller cannot tell them
// apart.
BOOL ImportMediaFile(WORD kindFilter, qxObject** resource, qxObject* presentation, CWnd* parent,
                     qxProgressSink* progress) {
  if (resource != nullptr) *resource = nullptr;
  try {
    if (parent == nullptr) parent = AfxGetMainWnd();
    bxMediaOpenRequest request;
    if (!GetMediaFileFilter(kindFilter, request.filter, &request.folderKeyId)) return FALSE;
    LPCSTR text = request.filter;
    const int bars = static_cast<int>(std::count(text, text + request.filter.GetLength(), '|'));
    request.kindFilter = kindFilter;
    request.soundDialog = IsSoundDialogFilter(kindFilter);
    request.title = qndLoadString(TitleOf(kindFilter));
    // Filter indexes start at 1. For one pair, "A|*.a||" has three bars and (3 + 1) / 2 = 2, the
    // entry just after it; two pairs have five bars and give 3.
    request.filterIndex = (bars + 1) / 2;
    request.parent = parent;
    bxMediaOpenChoice choice;
    if (GetMediaOpenDialogs().Run(request, choice) != IDOK) {
      // Installed dialogs may have left a block behind even though they were cancelled.
      if (choice.data != 0) ::GlobalFree(choice.data);
      return FALSE;
    }
    if (choice.mediaData) {
      // Data from the dialog is loaded as a block that begins with its length, hence the final
      // TRUE.
      const BOOL loaded = LoadMediaFromMemory(choice.data, choice.mediaName, kindFilter, resource, presentation, parent,
                                              progress, TRUE);
      // The engine reads from the block during the load, so it is freed afterwards, whether or not
      // the load succeeded.
      if (choice.data != 0) ::GlobalFree(choice.data);
      return loaded;
    }
    return LoadMediaFileAsResource(choice.path, kindFilter, resource, presentation, parent, progress);
  } catch (const CException&) {
    return FALSE;
  }
}

BOOL AcquireScannedImage(qxObject* presentation, qxObject** resource, CWnd*) {
  // The engine's window source would take a picture of the window itself,
  // which is no scan: the request names no window, so that without a
  // scanner device the engine refuses it.
  return LoadFromDevice(qx_source::kWindow, qx_operation::kPicture, presentation, resource, nullptr);
}

BOOL NewOverlayMovie(qxObject* presentation, qxObject** resource, CWnd* view) {
  // Unlike the scan, this passes the view, whose window handle becomes the source of the request.
  return LoadFromDevice(qx_source::kMciDevice, qx_operation::kMovie, presentation, resource, view);
}

// The argument is not used: the narration runs on the current page of the main frame's active
// view, and without such a view, page or document the result is FALSE.
BOOL NewNarration(qxObject*) {
  try {
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (frame == nullptr) return FALSE;
    auto* view = dynamic_cast<bxCQndView*>(frame->GetActiveView());
    CDocument* doc = frame->GetActiveDocument();
    qxObject* page = view != nullptr ? view->GetCurrentPage() : nullptr;
    if (view == nullptr || doc == nullptr || page == nullptr) return FALSE;
    return GetMediaEditors().PlayNarration(doc, page);
  } catch (const CException&) {
    return FALSE;
  }
}

BOOL DefineCDTrack(qxObject* presentation, qxObject** resource, CWnd* parent) {
  try {
    qxObject* result = nullptr;
    if (presentation == nullptr ||
        GetMediaEditors().RunDefineCDTrack(presentation, nullptr, parent, &result) != IDOK)
      return FALSE;
    if (resource != nullptr) *resource = result;
    return TRUE;
  } catch (const CException&) {
    return FALSE;
  }
}

// The type of the resource picks the editor. The caller's pointer may be replaced, so it must be
// read again after TRUE.
BOOL EditResource(qxObject* presentation, qxObject** resource, CWnd* parent) {
  try {
    if (presentation == nullptr || resource == nullptr || *resource == nullptr) return FALSE;
    switch (TypeCodeOf(*resource)) {
      case qxTypePicture: {
        qxMediaProps media{};
        media.states[qxMfFormat] = qxStateValid;
        if (qxGetMediaProperties(*resource, &media) != qxOK) return FALSE;
        const DWORD kind = static_cast<DWORD>(media.format);
        if (std::find(std::begin(kPictureKinds), std::end(kPictureKinds), kind) == std::end(kPictureKinds))
          return FALSE;
        return GetMediaEditors().RunImageProcessing(presentation, resource) == IDOK;
      }
      case qxTypeSound: {
        qxSoundProps sound{};
        // Other sounds have no editor here and are refused.
        if (qxGetObjectProperties(*resource, &sound) != qxOK || sound.kind != kCdClipSound) return FALSE;
        // Starting from the present resource keeps it when the editor does not write a result.
        qxObject* result = *resource;
        if (GetMediaEditors().RunDefineCDTrack(presentation, *resource, parent, &result) != IDOK) return FALSE;
        // A null result also keeps the old resource, so the caller never receives a null pointer
        // with TRUE.
        if (result != nullptr) *resource = result;
        return TRUE;
      }
      // A script is edited in place, so the caller's pointer stays the same.
      case qxTypeMCIScript: return GetMediaEditors().EditMciScript(presentation, *resource, parent);
      default: return FALSE;
    }
  } catch (const CException&) {
    return FALSE;
  }
}
