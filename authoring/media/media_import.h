// Bringing media into a presentation: one open dialog per media kind, one
// set of file filters and one set of load-error messages for the whole
// program; resources from devices (scanner, video overlay, CD audio,
// narration); editing a resource with the dialog of its type; fitting a
// rectangle to an object's proportions.
//
// Kind filters are the resources pane's 16-bit kinds: 0 any file, 0xFFFF
// all resources, the class in the high byte (0x01 animation, 0x02 movie,
// 0x04 MCI script, 0x08 image, 0x10 sound), the sub-kind in the low byte.
#pragma once

#include <platform/afx/string.h>
#include <platform/afx/wnd.h>
#include <platform/types.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>

#include <memory>

class CDocument;

// What an import's open dialog is asked for.
struct bxMediaOpenRequest {
  WORD kindFilter = 0;
  BOOL soundDialog = FALSE;  // the sound dialog (with "Play &Sound"), else the media dialog
  CString title;
  CString filter;      // "|"-separated, ending in "||"
  UINT folderKeyId = 0;  // string id of the key under which the dialog remembers its folder
  int filterIndex = 1;
  CWnd* parent = nullptr;
};

// What it answered: a file, or media data the media catalogue returned.
struct bxMediaOpenChoice {
  CString path;
  BOOL mediaData = FALSE;
  HGLOBAL data = 0;  // length-prefixed media, freed by the import
  CString mediaName;
};

// The open dialogs of imports. The default runs the utility library's
// extended open dialog; tests install a scripted one.
class bxCMediaOpenDialogs {
 public:
  virtual ~bxCMediaOpenDialogs() = default;
  // IDOK with the choice, or IDCANCEL.
  virtual INT_PTR Run(const bxMediaOpenRequest& request, bxMediaOpenChoice& choice);
};

// The dialogs that edit or make resources of one type: the MCI Script and
// Define CD Track dialogs by default; the others, built with their own
// subsystems, answer IDCANCEL until those install them.
class bxCMediaEditors {
 public:
  virtual ~bxCMediaEditors() = default;
  // Image Processing for the picture; IDOK may put another resource in `resource`.
  virtual INT_PTR RunImageProcessing(qxObject* presentation, qxObject** resource);
  // Define CD Track: a new CD clip (`resource` null) or the clip given; IDOK
  // with the dialog's result resource in `result`.
  virtual INT_PTR RunDefineCDTrack(qxObject* presentation, qxObject* resource, CWnd* parent, qxObject** result);
  // The MCI Script dialog for the script, applied on OK; TRUE then.
  virtual BOOL EditMciScript(qxObject* presentation, qxObject* script, CWnd* parent);
  // The Transform Actor sheet: IDOK with a copy it made in `actor` and
  // `madeCopy` set, or the same actor changed.
  virtual INT_PTR RunTransformActor(qxObject** actor, BOOL* madeCopy, CWnd* parent);
  // The document plays from the page with its page and narration switches
  // set, recording on the wave input; TRUE when it started.
  virtual BOOL PlayNarration(CDocument* document, qxObject* page);
};

// The program's open dialogs and editors; the setters hand back the
// previous ones (never null afterwards: null restores the defaults).
bxCMediaOpenDialogs& GetMediaOpenDialogs();
std::unique_ptr<bxCMediaOpenDialogs> SetMediaOpenDialogs(std::unique_ptr<bxCMediaOpenDialogs> dialogs);
bxCMediaEditors& GetMediaEditors();
std::unique_ptr<bxCMediaEditors> SetMediaEditors(std::unique_ptr<bxCMediaEditors> editors);

// The status a load ends with when the user stopped it with Escape.
constexpr LONG kMediaLoadCancelled = 25;

// The filter text (joined strings, a final "|") and the folder key's string id of a kind filter.
BOOL GetMediaFileFilter(WORD kindFilter, CString& filter, UINT* folderKeyId);
// The open dialog of the kind and the import of what it gives; TRUE with a new resource.
BOOL ImportMediaFile(WORD kindFilter, qxObject** resource, qxObject* presentation, CWnd* parent,
                     qxProgressSink* progress);
// One file as a new resource; a missing file is FALSE without a message.
BOOL LoadMediaFileAsResource(LPCSTR path, WORD kindFilter, qxObject** resource, qxObject* presentation,
                             CWnd* parent, qxProgressSink* progress);
// A global memory block (length-prefixed: its first 4 bytes give the length)
// as a new resource named `name` when one is given.
BOOL LoadMediaFromMemory(HGLOBAL data, LPCSTR name, WORD kindFilter, qxObject** resource, qxObject* presentation,
                         CWnd* parent, qxProgressSink* progress, BOOL lengthPrefixed);
// The common loader: the engine's load into the presentation, then the
// insertion; a failed file load with a parent shows the status's message.
LONG LoadMediaResource(qxLoadRequest* request, WORD kindFilter, qxObject** resource, qxObject* presentation,
                       CWnd* parent);
// A picture from the scanner and a movie fed by the video overlay; both
// fail silently where there is no such device.
BOOL AcquireScannedImage(qxObject* presentation, qxObject** resource, CWnd* view);
BOOL NewOverlayMovie(qxObject* presentation, qxObject** resource, CWnd* view);
// Plays the presentation from the active view's page with narration on.
BOOL NewNarration(qxObject* presentation);
// Define CD Track for the presentation; TRUE with the new clip.
BOOL DefineCDTrack(qxObject* presentation, qxObject** resource, CWnd* parent);
// Edits the resource with the dialog of its type; TRUE when it changed
// (`resource` may then name another one).
BOOL EditResource(qxObject* presentation, qxObject** resource, CWnd* parent);
// The message shown for a failed load of `path`.
CString MediaLoadErrorText(LONG status, LPCSTR path);
