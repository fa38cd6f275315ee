// Loading and saving presentations and their parts: the request records of
// the load and save entry points, the save settings and the file summary.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>
#include <qnden50/export.h>
#include <qnden50/objects.h>

#include <qnden50/progress.h>

// Source kinds of a load.
namespace qx_source {
constexpr LONG kPath = 1;
constexpr LONG kPathAtOffset = 2;
constexpr LONG kMemory = 3;
constexpr LONG kClipboard = 4;
constexpr LONG kMciDevice = 6;
constexpr LONG kWindow = 7;
constexpr LONG kMemoryWithLength = 10;
}  // namespace qx_source

// Target kinds of a save.
namespace qx_target {
constexpr LONG kPath = 1;
constexpr LONG kPathAtOffset = 2;
constexpr LONG kMemory = 3;
constexpr LONG kClipboard = 4;
constexpr LONG kTemporary = 8;
constexpr LONG kTemporaryFromHint = 9;
constexpr LONG kMemoryWithLength = 10;
}  // namespace qx_target

// Operation codes of loads and saves: the last two digits choose the
// content. A save's thousands digit chooses the flavour: a plain code (1xxx)
// writes a file, kStorage + code a compound storage, kPrevious + code the
// previous version's format; loading reads the three alike.
namespace qx_operation {
constexpr LONG kAny = 1;  // load only: whatever the file holds
constexpr LONG kStorage = 1000;
constexpr LONG kPrevious = 2000;
constexpr LONG kPresentation = 1100;      // save: a copy that may not replace the presentation's own file
constexpr LONG kPresentationSave = 2100;  // save: the presentation's own save
constexpr LONG kLoadedPresentation = 3100;  // load: the result kind of a presentation
constexpr LONG kSlides = 1101;            // an object list of slides
constexpr LONG kItems = 1102;             // an object list of items
constexpr LONG kTemplate = 1103;          // masters only; a load's result kind is kLoadedTemplate
constexpr LONG kLoadedTemplate = 3103;
constexpr LONG kMaster = 1104;
constexpr LONG kPresentationOrTemplate = 1105;  // load only
constexpr LONG kText = 1106;              // load only: text into the target item
constexpr LONG kGraphicStyles = 1107;
constexpr LONG kCustomRecord = 1108;
constexpr LONG kColorScheme = 1109;
constexpr LONG kChartData = 1110;
constexpr LONG kPictureLibrary = 1111;
constexpr LONG kPrintMaster = 1112;
constexpr LONG kTextFile = 1113;          // load only: a text file into the target item
constexpr LONG kAnyMedia = 5000;          // load only
constexpr LONG kSound = 5001;
constexpr LONG kPicture = 5002;
constexpr LONG kMovie = 5003;
constexpr LONG kActor = 5004;
constexpr LONG kSlidesAsPictures = 6101;  // save only, as the target name's picture kind
constexpr LONG kItemsAsPicture = 6102;
constexpr LONG kSlidesAsMetafiles = 7101;
constexpr LONG kItemsAsMetafile = 7102;
constexpr LONG kPlayer = 9100;            // save only: a player executable
constexpr LONG kPlayerPrevious = 10100;
constexpr LONG kPlayerSeparateMedia = 11100;
constexpr LONG kPlayerSeparateMediaPrevious = 12100;
constexpr LONG kPackagedPlayer = 13100;
constexpr LONG kWebPackage = 14100;
}  // namespace qx_operation

// How the target presentation is reached from a request's target (load) or
// container (save).
namespace qx_selector {
constexpr LONG kTarget = 0;       // it is the presentation (a save with no container: the object)
constexpr LONG kParent = 1;       // a slide's presentation
constexpr LONG kGrandparent = 2;  // an item's presentation
constexpr LONG kNoTarget = 3;     // load only: a plain open
}  // namespace qx_selector

// Result flags of a load.
constexpr LONG kQxLoadedByPlugin = 1;
// The presentation is not what the file holds: changed while it loaded, or
// read from an earlier version's format.
constexpr LONG kQxLoadedChanged = 2;

// Export 30's request, zeroed by the caller; the engine writes the result fields.
struct qxLoadRequest {
  LONG sourceKind;
  void* source;            // 1, 2: LPCSTR* of the path; 3, 10: the block; 4: the format; 7: the window
  LONG offset;             // kind 2: where the presentation data begins
  LONG operation;          // qx_operation
  LONG resultKind;         // written: the operation code of what was loaded
  LONG previewFlag;        // read the file's previews instead
  qxObject* result;        // written: the presentation, object list or resource
  qxObject* target;        // the container the load is for
  LONG selector;           // qx_selector
  qxProgressSink* progress;
  LONG_PTR propertiesValue;  // handed with the storage to the host after a presentation load
  LONG resultFlags;        // written: kQxLoadedByPlugin, kQxLoadedChanged
  LONG quiet;              // no question about masters named like the target's
  LONG pictographValue;    // operation 1108
  LONG callerReports;      // non-zero: a failed load shows no message; the caller reports it
};
constexpr LONG kQxLoadRequestSize = sizeof(qxLoadRequest);

// Export 31's request.
struct qxSaveRequest {
  LONG targetKind;
  // 1, 2, 8, 9: the path (9: the name hint); 8 and 9 receive the path
  // written.
  CString* name;
  LONG offset;             // kind 2: where writing begins
  LONG operation;          // qx_operation
  UINT clipboardFormat;    // kind 4: the format of the engine's own records, or 0
  LONG reserved1;
  qxObject* object;
  qxObject* container;
  LONG selector;           // qx_selector: kTarget, kParent or kGrandparent
  qxProgressSink* progress;
  LONG_PTR propertiesValue;  // handed with the new storage to the host after a 2xxx save
  HGLOBAL memory;          // kinds 3 and 10: the block written
  LONG clipboardAppend;    // kind 4: 0 empties the clipboard first
};
constexpr LONG kQxSaveRequestSize = sizeof(qxSaveRequest);

// Exports 32 and 33: the save settings, engine preferences and presentation fields.
struct qxPresentationSettings {
  LONG reserved1[7];
  LONG backup;
  LONG compress;
  LONG purgeUnused;
  LONG promptProperties;
  LONG savePreviews;
  LONG firstPreviewOnly;
  LONG embedResources;
  LONG embedFonts;
  LONG textAsBitmaps;
  LONG textureBitmaps;
  LONG timedSave;
  LONG timedSaveMinutes;
  LONG reserved2;
};
static_assert(sizeof(qxPresentationSettings) == 80);

// Export 34's record.
struct qxFileSummary {
  CString title;
  CString description;
};

extern "C" {

// Loads what the request's source holds by its operation: a presentation (result), or slides, items, masters or
// media into the target. 9 no such file, 10 no loader takes it, 11 file error, 13 bad selector, 14 unknown
// source kind; the engine's error state names the cause.
QNDEN_API LONG qxLoadPresentation(qxLoadRequest* request);
// Saves the request's object or presentation to its target by its operation, with the given settings or the
// presentation's own. 12 the target may not be replaced, 11 file error, 14 unknown target kind, 22 unknown
// operation, 25 aborted by the user.
QNDEN_API LONG qxSavePresentation(qxSaveRequest* request, const qxPresentationSettings* settings);
// Reads the save settings: engine preferences and the presentation's embedding fields. 2 for an object that is
// no presentation.
QNDEN_API LONG qxGetPresentationSettings(qxObject* presentation, qxPresentationSettings* settings);
// Writes the save settings back. 2 for an object that is no presentation.
QNDEN_API LONG qxSetPresentationSettings(qxObject* presentation, const qxPresentationSettings* settings);
// Reads a file's title and description (the file name and a standard text when the file has none). 2 for a
// missing argument.
QNDEN_API LONG qxGetFileSummary(LPCSTR path, qxFileSummary* summary);

}  // extern "C"
