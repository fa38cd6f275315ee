// Raw media data: a movie's file, a picture as a file of its own kind, an
// actor's record, a sound's bytes.
#include "spfile/raw_media.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qndul50/streams.h>

#include "errors/error_state.h"
#include "loader/aliases.h"
#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "metafile/metafile.h"
#include "model/engine_state.h"
#include "objects/actor_record.h"
#include "spfile/spfile.h"
#include "spfileio/spfileio.h"

namespace {

// Copies `length` bytes (the rest of the file when 0) of the open stream
// from `offset` and closes it.
LONG CopyStream(LONG source, LONG target, LONG offset, LONG length) {
  LONG result = 0;
  if (bxSetPos(source, offset, 0) != offset) result = SPF_FAIL(engine_message::kSeekFailed);
  // A length of 0 or less stands for everything from the offset on: in a 100-byte file an offset
  // of 40 gives 60, while an offset of 100 leaves nothing and fails.
  if (result == 0 && length <= 0) {
    length = bxGetSize(source) - offset;
    if (length <= 0) result = SPF_FAIL(engine_message::kReadFailed);
  }
  if (result == 0) result = spCopyFromFile(source, target, length);
  // The source is closed on failure too, so callers must not use the handle afterwards. A close
  // error is reported only if nothing failed before it, which keeps the first error.
  if (bxClose(source, nullptr) != 0 && result == 0) result = SPF_FAIL(engine_message::kCannotClose);
  return result;
}

LONG CopyFile(LPCSTR path, LONG target, LONG offset, LONG length) {
  char name[MAX_PATH] = {};
  lstrcpynA(name, path, MAX_PATH);
  const LONG source = bxOpenEx(name, BXF_READ);
  if (source == -1) return SPF_FAIL(engine_message::kFileNotFound);
  return CopyStream(source, target, offset, length);
}

// PICT and CGM data where the media state points: a file of its own from
// the data start, or the presentation file's record behind its 4-byte length.
LONG CopyPictureSource(LONG target, const qxPicture* picture) {
  const flbFileAlias* alias = flbFindAlias(picture->state.fileAlias);
  if (!alias) return SPF_FAIL(engine_message::kNotAvailable);
  const LONG source = flbOpenRequest(*alias, TRUE);
  if (source == -1) return SPF_FAIL(engine_message::kFileNotFound);
  // The request names the picture's own file only if the paths match without regard to case and no
  // stream is named. Length 0 then makes CopyStream run to the end of the file.
  const bool ownFile = lstrcmpiA(alias->request.fileName, picture->path) == 0 && alias->request.streamName[0] == '\0';
  LONG at = picture->state.filePosition;
  LONG length = ownFile ? 0 : picture->state.size;
  // The stored length replaces state.size: with filePosition 1000 and a length of 500 the copy
  // takes bytes 1004 to 1503.
  if (!ownFile) {
    if (bxSetPos(source, at, 0) != at || spReadDword(source, &length) != 0) {
      bxClose(source, nullptr);
      return SPF_FAIL(engine_message::kSeekFailed);
    }
    at += 4;
  }
  // Must be refused here, since CopyStream would take a length of 0 or less as the rest of the
  // file and copy whatever follows the record.
  if (!ownFile && length <= 0) {
    bxClose(source, nullptr);
    return SPF_FAIL(engine_message::kCannotLoadResource);
  }
  return CopyStream(source, target, at, length);
}

// Drawing data: the block's bytes after its leading 32-bit size.
LONG WriteDrawing(LONG target, HGLOBAL data) {
  // A null handle or a block of 4 bytes or less is not locked and ends as kWriteFailed. The byte
  // count comes from the memory block, not from the size stored in it.
  const SIZE_T size = data ? GlobalSize(data) : 0;
  const auto* bytes = static_cast<const BYTE*>(size > 4 ? GlobalLock(data) : nullptr);
  if (!bytes) return SPF_FAIL(engine_message::kWriteFailed);
  const LONG written = bxLwrite(target, bytes + 4, static_cast<LONG>(size - 4));
  GlobalUnlock(data);
  return written == static_cast<LONG>(size - 4) ? 0 : SPF_FAIL(engine_message::kWriteFailed);
}

LONG WriteDibFile(LONG target, qxPicture* picture) {
  // An existing dib is only borrowed and gets unlocked afterwards; one converted from the bitmap
  // belongs to this function and must be freed. `made` keeps the two apart.
  bxPackedDib dib = nullptr;
  bool made = false;
  if (picture->dib) {
    dib = GlobalLock(picture->dib);
  } else if (picture->bitmap) {
    dib = bxDibFromBitmap(picture->bitmap, 0, 0, engState().enginePalette, DIB_RGB_COLORS);
    made = true;
  }
  if (!dib) return SPF_FAIL(engine_message::kNoMemory);
  const BOOL written = bxWriteDIB(target, dib);
  if (made)
    bxFreeDibBlock(dib);
  else
    GlobalUnlock(picture->dib);
  return written ? 0 : SPF_FAIL(engine_message::kWriteFailed);
}

}  // namespace

extern "C" {

LONG spWritePictureData(LONG stream, qxPicture* picture) {
  if (!picture) return SPF_FAIL(engine_message::kDataMissing);
  // Loading runs before state.kind is read and before the writers use the picture's data; its
  // error code is passed on unchanged.
  if (LONG failed = flbLoadMedia(&picture->state, picture->head.presentation, picture)) return failed;
  switch (picture->state.kind) {
    case media_kind::kPict:
    case media_kind::kCgm: return CopyPictureSource(stream, picture);
    case media_kind::kMetafile: return mfWritePlaceable(picture, stream);
    case media_kind::kDrawing: return WriteDrawing(stream, picture->drawingData);
    default: return WriteDibFile(stream, picture);
  }
}

LONG sndSaveSoundData(LONG stream, const qxSound* sound) {
  if (!sound) return SPF_FAIL(engine_message::kDataMissing);
  if (sound->noSourceFile || sound->sourceFile[0] == '\0') return SPF_FAIL(engine_message::kCannotLoadResource);
  // Both values must be positive for the embedded case: position 2048 and size 300 copy 300 bytes
  // from 2048, while a size of 0 falls back to alias 0 and the whole source file.
  const bool inPresentation = sound->dataPosition > 0 && sound->embeddedSize > 0;
  const LONG source = flbOpenAliasOrPath(inPresentation ? sound->dataAlias : 0, sound->sourceFile);
  if (source == -1) return SPF_FAIL(engine_message::kFileNotFound);
  return CopyStream(source, stream, inPresentation ? sound->dataPosition : 0, inPresentation ? sound->embeddedSize : 0);
}

LONG spWriteResourceData(LONG stream, qxMediaResource* resource) {
  if (!resource) return SPF_FAIL(engine_message::kWriteFailed);
  switch (resource->type) {
    case type_code::kMovie: {
      const auto* movie = reinterpret_cast<const qxMovie*>(resource);
      if (movie->path[0] == '\0') return SPF_FAIL(engine_message::kNotAvailable);
      return CopyFile(movie->path, stream, 0, 0);
    }
    case type_code::kActor: {
      const LONG failed = actWriteActor(resource, stream);
      return failed != 0 ? SPF_FAIL(failed) : 0;
    }
    case type_code::kPicture: {
      auto* picture = reinterpret_cast<qxPicture*>(resource);
      // A picture linked to a file is copied byte for byte without being loaded; one that is
      // embedded or has no path goes through its media instead.
      if (picture->embedded || picture->path[0] == '\0') return spWritePictureData(stream, picture);
      return CopyFile(picture->path, stream, 0, 0);
    }
    case type_code::kSound: return sndSaveSoundData(stream, reinterpret_cast<const qxSound*>(resource));
    default: return SPF_FAIL(engine_message::kWriteFailed);
  }
}

}  // extern "C"
