// The record writers of a save: one routine for every tagged record (the
// writer's tag substitutions, the counted records with their length and
// compression, the Esc question), the object-error scope around an object,
// and the writers of the object families (presentation, page, item and the
// records inside them). Each returns 0 or the first engine message.
#pragma once

#include <platform/types.h>

#include "model/records.h"

// The payload of a family that no writer knows: the data and the function
// that writes it onto the output stream.
struct spRecordPayload {
  const void* data;
  LONG (*writer)(LONG stream, const void* data);
};

extern "C" {

// One record: its tag, then the payload by the family. Fixed-size families
// take a pointer to their value (BYTE for "BL"/"BY", WORD for "SH"/"NC",
// LONG for "LO", double for "DO", RECT for "RE"/"re", POINT for "PT"/"pt",
// qxColor for "CL"), "ST" a string, "PG"/"pg" an outline; the families
// with a 32-bit length their object, or an spRecordPayload.
LONG spWriteTaggedRecord(DWORD tag, const void* payload);
// spWriteTaggedRecord inside an object-error scope: a failure that the user
// skips drops the partial record and gives 0.
LONG spWriteObjectRecord(DWORD tag, LONG errorKind, const void* object);
// The item's record: "SNSS" for sound and MCI items (or nothing when they
// are left out), else "ITIT" in an object-error scope ("ITEM" when items
// themselves are saved).
LONG spWriteItemRecord(qxItem* item);
// A page written in place, or with separate master files as a reference
// record here and in full into a file of its own.
LONG spWriteSeparateFile(DWORD tag, LONG errorKind, qxPage* page);
// A new file for a separate record: in the folder of the presentation file
// (the system's temporary folder for a memory stream); 0 or 2009.
LONG spSeparateFileName(LPSTR path);
// A picture inside another record: "SHPI" for a shared picture (marked
// used), the picture record itself for a private one.
LONG spWritePictureRef(qxMediaResource* picture, const qxItem* holder);

}  // extern "C"

// A separate file for a resource's media data: in the presentation file's
// folder named after the source's base name (letters, digits, '-' and '_'
// kept, others '_') with `extension`, numbered when that name is taken, or
// the next segment of a web package. `write` fills it; the file's path goes
// to `path`. 0 or the first failure.
LONG spWriteSeparateMedia(LPCSTR source, LPCSTR extension, LONG (*write)(LONG stream, const void* data),
                          const void* data, LPSTR path);

// The wide form of a coordinate tag outside the player format ("2A" "2a",
// "RE" "re", "PG" "pg", "SH" "LO", "PT" "pt"); 0 for another family and in
// the player format, which keeps the narrow stored values.
DWORD spWideTag(DWORD tag);
