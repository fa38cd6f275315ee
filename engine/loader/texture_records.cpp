// Texture records of a picture: the texture fill ("TXTT") and the texture
// description ("TTTX"), both kept in the picture's 0xFF05 record.
#include <qndul50/memory.h>

#include <algorithm>

#include "loader/flburst.h"
#include "loader/record_io.h"
#include "model/alloc.h"
#include "model/model.h"
#include "spfileio/spfileio.h"

using namespace flburst;

namespace {

// Fill points with this code are read but not stored.
constexpr WORD kSkippedPointCode = 666;
constexpr LONG kHalf = 0x8000;

// The texture field is declared as a general object pointer, so this cast relies on it holding a
// qxPictureExtra whenever it is not null.
qxPictureExtra* TextureOf(qxPicture* picture) { return reinterpret_cast<qxPictureExtra*>(picture->texture); }

// An existing texture is returned with the kind it has; `kind` applies to a new one only. The new
// object belongs to the picture at once, so it stays attached if a later read fails.
qxPictureExtra* EnsureTexture(qxPicture* picture, LONG kind) {
  if (picture->texture == nullptr) {
    auto* extra = static_cast<qxPictureExtra*>(objAlloc(type_code::kPictureExtra));
    if (extra == nullptr) return nullptr;
    extra->kind = kind;
    picture->texture = reinterpret_cast<qxObject*>(extra);
  }
  return TextureOf(picture);
}

template <typename T>
T* NewArray(LONG count) {
  // A count of 0 still gets room for one element, so callers can take null to mean out of memory
  // and not an empty list.
  return static_cast<T*>(bxNewPtrN(static_cast<LONG>(std::max<LONG>(count, 1) * sizeof(T))));
}

// Taking the array by reference keeps its size, so the limit passed on is 32 and not the size of a
// pointer.
LONG ReadName(LONG stream, CHAR (&name)[32]) { return spReadStringMax(stream, name, sizeof name); }

LONG ReadFixedPoint(LONG stream, qxTexturePoint* point) {
  if (LONG failed = spReadWord(stream, &point->code)) return failed;
  if (LONG failed = spReadDword(stream, &point->x)) return failed;
  return spReadDword(stream, &point->y);
}

// Colour stops of a fill: a byte count, then a colour and a position 0 to
// 255 per 8 bytes; positions are scaled to 0 to 32767.
LONG ReadFillStops(LONG stream, qxPictureExtra* extra, int which) {
  LONG bytes = 0;
  if (LONG failed = ReadCheckedCount(stream, 1, &bytes)) return failed;
  // Whole entries only: 20 bytes give 2 stops, and the 4 bytes over are passed by after the loop.
  const LONG count = bytes / 8;
  auto* stops = NewArray<qxTextureStop>(count);
  if (stops == nullptr) return FLB_FAIL(engine_message::kNoMemory);
  for (LONG i = 0; i < count; ++i) {
    WORD position = 0;
    LONG failed = spReadColor(stream, &stops[i].color);
    if (failed == 0) failed = spReadWord(stream, &position);
    if (failed != 0) {
      bxDisposPtr(stops);
      return failed;
    }
    // The position is made signed before clamping, so 0xFFFF becomes -1 and then 0, not 255.
    const LONG clamped = std::clamp<LONG>(static_cast<SHORT>(position), 0, 255);
    // Adding 127 rounds to the nearest value: 128 gives (4194176 + 127) / 255 = 16448, and 255
    // gives exactly 32767.
    stops[i].position = static_cast<WORD>((clamped * 32767 + 127) / 255);
  }
  if (bytes > count * 8) {
    if (LONG failed = spSetPos(stream, 1, bytes - count * 8)) {
      bxDisposPtr(stops);
      return failed;
    }
  }
  // The old list is freed only once the new one is complete. A failed read therefore leaves the
  // earlier stops in place, and a repeated tag replaces them.
  bxDisposPtr(extra->stops[which]);
  extra->stops[which] = stops;
  extra->stopCounts[which] = count;
  return 0;
}

// A fill's point list: a byte count, then points of 10 bytes (code and a
// 16.16 position) or of 6 bytes (code and a value; the position is 0.5).
LONG ReadFillPoints(LONG stream, qxPictureExtra* extra) {
  LONG bytes = 0;
  if (LONG failed = ReadCheckedCount(stream, 1, &bytes)) return failed;
  LONG size = 0;
  // A declared count that divides the bytes evenly decides the entry size: 30 bytes for 5 points
  // give 6, where the fallback below would pick 10. It has this effect only if its tag came before
  // the list.
  if (extra->declaredPoints > 0 && bytes % extra->declaredPoints == 0) size = bytes / extra->declaredPoints;
  // With no usable declared count, 12 bytes are taken as 6-byte entries and 16 bytes are rejected.
  // An empty list passes as 10-byte entries with a count of 0.
  if (size != 10 && size != 6) size = bytes % 10 == 0 ? 10 : bytes % 6 == 0 ? 6 : 0;
  if (size == 0) return FLB_FAIL(engine_message::kBadData);
  const LONG count = bytes / size;
  auto* points = NewArray<qxTexturePoint>(count);
  if (points == nullptr) return FLB_FAIL(engine_message::kNoMemory);
  LONG stored = 0;
  for (LONG i = 0; i < count; ++i) {
    qxTexturePoint point{};
    LONG failed = 0;
    if (size == 10) {
      failed = ReadFixedPoint(stream, &point);
    } else {
      // The value is read only to move past it.
      LONG value = 0;
      failed = spReadWord(stream, &point.code);
      if (failed == 0) failed = spReadDword(stream, &value);
      point.x = point.y = kHalf;
    }
    if (failed != 0) {
      bxDisposPtr(points);
      return failed;
    }
    // A skipped point has already been read, so the stream stays in step, and `stored` keeps the
    // array free of gaps.
    if (point.code != kSkippedPointCode) points[stored++] = point;
  }
  bxDisposPtr(extra->points);
  extra->points = points;
  extra->pointCount = stored;
  return 0;
}

// A description's point list: a 16-bit count, then a code and a 16.16 pair.
LONG ReadDescPoints(LONG stream, qxPictureExtra* extra) {
  WORD count = 0;
  if (LONG failed = spReadWord(stream, &count)) return failed;
  if (LONG failed = CheckFits(stream, int64_t{count} * 10)) return failed;
  auto* points = NewArray<qxTexturePoint>(count);
  if (points == nullptr) return FLB_FAIL(engine_message::kNoMemory);
  // Unlike in a fill, points with the skipped code are kept here.
  for (LONG i = 0; i < count; ++i) {
    if (LONG failed = ReadFixedPoint(stream, &points[i])) {
      bxDisposPtr(points);
      return failed;
    }
  }
  bxDisposPtr(extra->points);
  extra->points = points;
  extra->pointCount = count;
  return 0;
}

// A description's colour list: a 16-bit count, then a position and a colour.
LONG ReadDescStops(LONG stream, qxPictureExtra* extra, int which) {
  WORD count = 0;
  if (LONG failed = spReadWord(stream, &count)) return failed;
  if (LONG failed = CheckFits(stream, int64_t{count} * 8)) return failed;
  auto* stops = NewArray<qxTextureStop>(count);
  if (stops == nullptr) return FLB_FAIL(engine_message::kNoMemory);
  for (LONG i = 0; i < count; ++i) {
    // Positions are stored as read, without the clamping and scaling that fill stops get.
    LONG failed = spReadWord(stream, &stops[i].position);
    if (failed == 0) failed = spReadColor(stream, &stops[i].color);
    if (failed != 0) {
      bxDisposPtr(stops);
      return failed;
    }
  }
  bxDisposPtr(extra->stops[which]);
  extra->stops[which] = stops;
  extra->stopCounts[which] = count;
  return 0;
}

LONG ReadFlag(LONG stream, BYTE* flag) { return spReadChar(stream, flag); }

}  // namespace

// Only the header pass fills in the texture. In other passes `extra` stays null and just the
// pixmap tags are acted on, through flbReadPixmap, which is called whatever the pass.
LONG flbReadTextureFill(LONG stream, qxPicture* picture, LONG pass, BOOL* hadPixmap) {
  if (hadPixmap != nullptr) *hadPixmap = FALSE;
  LONG size = 0;
  if (LONG failed = ReadRecordSize(stream, &size)) return failed;
  // The size only tells an empty record, which has no tags to read; otherwise the loop runs to the
  // end tag or a failure.
  if (size == 0) return 0;
  qxPictureExtra* extra = nullptr;
  if (pass == kHeaderPass && (extra = EnsureTexture(picture, kTextureFill)) == nullptr)
    return FLB_FAIL(engine_message::kNoMemory);
  for (;;) {
    DWORD tag = 0;
    if (LONG failed = spReadTag(stream, &tag)) return failed;
    if (tag == kSpEndTag) return 0;
    LONG failed = 0;
    if (tag == spTag("TXPM") || tag == spTag("PMTX")) {
      failed = flbReadPixmap(stream, picture, pass);
      // This result is no error here: it becomes success and still counts as a pixmap seen.
      if (failed == kFlbDataElsewhere) failed = 0;
      if (failed == 0 && hadPixmap != nullptr) *hadPixmap = TRUE;
    } else if (pass != kHeaderPass) {
      // This branch must stay ahead of those below, because they write through `extra`, which is
      // null outside the header pass.
      failed = spTagPayloadSize(stream, tag);
    } else if (tag == spTag("HACA") || tag == spTag("HACB")) {
      failed = ReadFillStops(stream, extra, tag == spTag("HACA") ? 0 : 1);
    } else if (tag == spTag("SHME")) {
      failed = spReadWord(stream, &extra->mode);
    } else if (tag == spTag("STNM")) {
      failed = ReadName(stream, extra->name);
    } else if (tag == spTag("HANP")) {
      failed = ReadFillPoints(stream, extra);
    } else if (tag == spTag("SHNP")) {
      failed = spReadWord(stream, &extra->declaredPoints);
    } else if (tag == spTag("BLDT")) {
      failed = ReadFlag(stream, &extra->flag);
    } else if (tag == spTag("SHXX")) {
      failed = spReadWord(stream, &extra->scaleX);
      // In a fill this one tag sets both directions; a description has a second tag for scaleY.
      extra->scaleY = extra->scaleX;
    } else {
      failed = spTagPayloadSize(stream, tag);
    }
    if (failed != 0) return failed;
  }
}

// Builds the texture apart from the picture and attaches it only after the end tag, so a failed
// read never leaves a partial texture on the picture.
LONG flbReadTextureDesc(LONG stream, qxPicture* picture) {
  LONG start = 0;
  if (LONG failed = spGetPos(stream, &start)) return failed;
  LONG size = 0;
  if (LONG failed = ReadRecordSize(stream, &size)) return failed;
  if (size == 0) return 0;
  // A texture already present wins and this record is skipped whole. The 4 is the size field
  // itself: start 100 with size 60 moves to 164.
  if (picture->texture != nullptr) return SeekTo(stream, start + 4 + size);
  auto* extra = static_cast<qxPictureExtra*>(objAlloc(type_code::kPictureExtra));
  if (extra == nullptr) return FLB_FAIL(engine_message::kNoMemory);
  extra->kind = kTextureDescription;
  LONG result = 0;
  DWORD tag = 0;
  // SHID must be the first tag. Another tag turns the good read into kDataMissing, and the loop
  // below is then not entered.
  if ((result = spReadTag(stream, &tag)) == 0 && tag != spTag("SHID")) result = FLB_FAIL(engine_message::kDataMissing);
  if (result == 0) result = spReadWord(stream, &extra->id);
  while (result == 0) {
    // The end tag leaves `result` at 0, which is how the code after the loop tells a whole record
    // from a failed one.
    if ((result = spReadTag(stream, &tag)) != 0 || tag == kSpEndTag) break;
    // Takes the SHNA and SHNB values, which are read only to keep the stream in step.
    WORD ignored = 0;
    if (tag == spTag("STNM"))
      result = ReadName(stream, extra->name);
    else if (tag == spTag("STCN"))
      result = ReadName(stream, extra->secondName);
    else if (tag == spTag("XPPM"))
      result = ReadDescPoints(stream, extra);
    else if (tag == spTag("SHNP"))
      result = spReadWord(stream, &extra->declaredPoints);
    else if (tag == spTag("SHXX"))
      result = spReadWord(stream, &extra->scaleX);
    else if (tag == spTag("SHXY"))
      result = spReadWord(stream, &extra->scaleY);
    else if (tag == spTag("XCCA") || tag == spTag("XCCB"))
      result = ReadDescStops(stream, extra, tag == spTag("XCCA") ? 0 : 1);
    else if (tag == spTag("SHNA") || tag == spTag("SHNB"))
      result = spReadWord(stream, &ignored);
    else if (tag == spTag("BLTL"))
      result = ReadFlag(stream, &extra->flag);
    else
      result = spTagPayloadSize(stream, tag);
  }
  if (result != 0) {
    objFreePictureExtra(extra);
    return result;
  }
  picture->texture = reinterpret_cast<qxObject*>(extra);
  return 0;
}
