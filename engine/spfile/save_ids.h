// Save ids: the numbers by which a presentation file's records refer to one
// another, given to the records before a save and looked up after a load.
// The media loader and the unused-resource purge number records as well.
#pragma once

#include "model/records.h"

extern "C" {

void spAssignSaveIds(qxPresentation* presentation);
void spClearLoadMarks(qxPresentation* presentation);
// spClearLoadMarks and then spAssignSaveIds, in one walk over the items.
void spClearAndAssignSaveIds(qxPresentation* presentation);
qxPage* spFindPageById(qxPresentation* presentation, LONG id);
qxPage* spFindMasterById(qxPresentation* presentation, LONG id);
qxMarker* spFindMarkerById(qxPresentation* presentation, LONG id);
qxItem* spFindItemById(qxPresentation* presentation, LONG id);
qxMediaResource* spFindPictureById(qxPresentation* presentation, LONG id);
qxMediaResource* spFindMovieById(qxPresentation* presentation, LONG id);
qxMediaResource* spFindActorById(qxPresentation* presentation, LONG id);
qxMediaResource* spFindSoundById(qxPresentation* presentation, LONG id);
qxMediaResource* spFindMCIScriptById(qxPresentation* presentation, LONG id);

}  // extern "C"
