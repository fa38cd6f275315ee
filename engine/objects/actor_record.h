// The actor record ("ACTR") of presentation streams: an actor's name, kind,
// option word and frames, each with its picture, mask and transparent colour.
#pragma once

#include "model/records.h"

extern "C" {

// Writes the actor as an "ACTR" record at the stream's position; 0 or an
// engine message. Frames keep their registration points in centre form: the
// record gets them relative to each frame's top-left corner. Pictures and
// masks go out as packed blocks.
LONG actWriteActor(qxMediaResource* actor, LONG stream);
// Reads the "ACTR" record at the stream's position into the actor, reusing
// its frames in order and adding new ones; 0 or an engine message. Masked
// frames come back as 8-bit pictures whose index 0 is transparent.
LONG actReadActor(qxMediaResource* actor, LONG stream);
// With `toCentre` the actor's bounds become the union of its frames around
// the registration point and the points move to centre form; without, the
// points go back to top-left form.
void actUpdateBounds(qxMediaResource* actor, BOOL toCentre);
// With stream -1 the byte size of the mask's scan lines (word-aligned, as
// the bitmap calls give them); with a stream, writes them as one block
// through its compression and answers TRUE, with the position after them.
LONG actMaskBits(LONG stream, HBITMAP mask, LONG* position);
// A 1-bit bitmap of width x height from the `size` payload bytes at
// *position (packed blocks or plain), which moves past them; 0 when the
// payload does not hold the scan lines.
HBITMAP actReadMask(LONG stream, LONG width, LONG height, LONG* position, LONG size);

}  // extern "C"
