// The actor record ("ACTR") of presentation streams: an actor's name, kind,
// option word and frames, each with its picture, mask and transparent colour.
#pragma once

#include "model/records.h"

extern "C" {

// Writes the actor as an "ACTR" record at the stream's position; 0 or an
// engine message. Frames keep their registration points in centre form: the
// record gets them relative to each frame's top-left corner.
LONG actWriteActor(qxMediaResource* actor, LONG stream);
// Reads the "ACTR" record at the stream's position into the actor, reusing
// its frames in order and adding new ones; 0 or an engine message.
LONG actReadActor(qxMediaResource* actor, LONG stream);
// With `toCentre` the actor's bounds become the union of its frames around
// the registration point and the points move to centre form; without, the
// points go back to top-left form.
void actUpdateBounds(qxMediaResource* actor, BOOL toCentre);

}  // extern "C"
