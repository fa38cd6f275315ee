// The import plug-in host: loads one plug-in from the installation folder,
// hands it the service table, runs one import and links the placeholders of
// the result; and the engine-wide state of the import in progress.
#pragma once

#include <qnden50/import.h>

#include "model/records.h"

namespace engine_module {
constexpr DWORD kImpmain = 17;
}  // namespace engine_module

struct qxImportState {
  qxPresentation* target;
  qxPage* currentPage;
  qxItem* currentItem;
  LONG groupDepth;
  qxItem* currentGroup;
  CHAR streamName[260];
};

qxImportState& impState();
// Files the plug-in opens must lie in this document's folder.
void impSetDocumentFolder(LPCSTR fileName);

extern "C" {

// Clears the import state, makes the presentation its target, prepares its
// text for imported text and fills the table.
void impBuildServices(qxImportServices* table, qxPresentation* presentation);
// The result code of one import with the plug-in of the library type.
LONG impRunPlugin(LONG type, qxPresentation* presentation, LPCSTR fileName);
// Gives the slides' placeholder items their master items by number.
void impLinkPlaceholders(qxPresentation* presentation);

}  // extern "C"
