// Clearing the weak links to records that leave the model. The unlink
// routines call these, so every way of removing a record clears them.
#pragma once

#include <unordered_set>

#include "model/records.h"

// Records leaving the model together (a page with its items and markers).
using RefTargets = std::unordered_set<const void*>;

// Live presentations, walked when references are cleared.
void objRegisterPresentation(qxPresentation* presentation);
void objForgetPresentation(qxPresentation* presentation);
size_t objLivePresentationCount();

// FALSE while the engine's no-notification switch is on (a presentation is
// being freed or media loaded): nothing then leaves a live model.
bool objRefFixupsOn();

void objCollectItemRecords(qxItem* item, RefTargets& gone);
void objCollectPageRecords(qxPage* page, RefTargets& gone);
void objCollectPresentationRecords(qxPresentation* presentation, RefTargets& gone);

// Every resource that a slot of the presentation holds.
void objCollectUsedResources(qxPresentation* presentation, RefTargets& used);
BOOL objResourceInUse(qxMediaResource* resource);
// Every slot holding `resource` gets `other` (both of one presentation).
void objMergeResourceRefs(qxMediaResource* resource, qxMediaResource* other);

// Clears every link to the records in every live presentation and the
// engine state.
void objDropRefs(const RefTargets& gone);

// The item and its group members: master items, second item links and
// interaction item targets naming them are cleared.
void objDropItemRefs(qxItem* item);
// The page with its notes page, items and markers.
void objDropPageRefs(qxPage* page);
void objClearMarkerTargets(qxMarker* marker);
// Item slots holding the resource are cleared.
void objDropResourceRefs(qxMediaResource* resource);
