// Loading and saving presentations and their parts: the request records of
// the load and save entry points, the save settings and the file summary.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>
#include <qnden50/export.h>
#include <qnden50/objects.h>

class qxProgressSink;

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

// Export 30's request, zeroed by the caller; the engine writes the result fields.
struct qxLoadRequest {
  LONG sourceKind;
  void* source;            // 1, 2: LPCSTR* of the path; 3, 10: the block; 4: the format; 7: the window
  LONG offset;             // kind 2: where the presentation data begins
  LONG operation;
  LONG resultKind;         // written: the operation code of what was loaded
  LONG previewFlag;        // read the file's previews instead
  qxObject* result;        // written: the presentation, object list or resource
  qxObject* target;        // the container the load is for
  LONG selector;           // 0 target, 1 its parent, 2 its parent's parent, 3 no target
  qxProgressSink* progress;
  LONG_PTR propertiesValue;  // handed with the storage to the host after a presentation load
  LONG resultFlags;        // written: 1 through an import plug-in, 2 marked as changed
  LONG quiet;              // no question about masters named like the target's
  LONG pictographValue;    // operation 1108
  LONG reserved;
};
constexpr LONG kQxLoadRequestSize = sizeof(qxLoadRequest);

// Export 31's request.
struct qxSaveRequest {
  LONG targetKind;
  // 1, 2, 8, 9: the path (9: the name hint); 8 and 9 receive the path
  // written.
  CString* name;
  LONG offset;             // kind 2: where writing begins
  LONG operation;
  UINT clipboardFormat;    // kind 4: the format of the engine's own records, or 0
  LONG reserved1;
  qxObject* object;
  qxObject* container;
  LONG selector;           // 0 the container (or the object), 1 its parent, 2 its parent's parent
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

QNDEN_API LONG qxLoadPresentation(qxLoadRequest* request);
QNDEN_API LONG qxSavePresentation(qxSaveRequest* request, const qxPresentationSettings* settings);
QNDEN_API LONG qxGetPresentationSettings(qxObject* presentation, qxPresentationSettings* settings);
QNDEN_API LONG qxSetPresentationSettings(qxObject* presentation, const qxPresentationSettings* settings);
QNDEN_API LONG qxGetFileSummary(LPCSTR path, qxFileSummary* summary);

}  // extern "C"
