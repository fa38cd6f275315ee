// What the record writers share inside the save: the payload writer of each
// family with a 32-bit length, the field helpers through which every field
// record goes out, and the save-local marks of used resources.
#pragma once

#include <platform/types.h>

#include <string>

#include "model/records.h"
#include "spsave/object_writers.h"

// A "DB" payload: the DIB, or the codec's bytes standing for it ("DJ").
struct spDibPayload {
  const void* dib;
  const std::string* codec;
};

// The payload of a counted record by its family (the length is written
// around it); unknown families take an spRecordPayload.
LONG spWriteFamilyPayload(LONG stream, DWORD tag, const void* payload);

namespace spsave {

LONG Byte(DWORD tag, LONG value);
LONG Word(DWORD tag, LONG value);
LONG Dword(DWORD tag, LONG value);
LONG Double(DWORD tag, double value);
LONG String(DWORD tag, const char* text);
LONG Color(DWORD tag, const qxColor& color);
LONG Rect(DWORD tag, const RECT& rect);
LONG Point(DWORD tag, const POINT& point);
LONG End();
// A scaled rectangle under the narrow tag: its reference rectangle in the
// wide form, or its unscaled one in the player format.
LONG ScaledRect(DWORD narrowTag, const qxScaledRect& rect);
// An outline under the narrow tag, wide when it keeps precise points.
LONG Outline(DWORD narrowTag, const void* outline);

// Resources and pages referred to by this save.
void Mark(const void* object);
bool Marked(const void* object);
void ClearMarks();

// Family writers of the resource section (resource_writers.cpp).
LONG WritePictureResource(LONG stream, DWORD tag, const qxPicture* picture, const qxItem* holder);
LONG WriteDataLink(LONG stream, const qxDataLink* link);
LONG WriteDataPair(LONG stream, const qxDataPair* pair);
LONG WriteDibPayload(LONG stream, const spDibPayload* payload);
LONG WritePreview(LONG stream, DWORD tag, const qxPicture* preview);
// Sounds ("SS") and MCI scripts ("MC").
LONG WriteResourceRecord(DWORD tag, const void* resource);

}  // namespace spsave
