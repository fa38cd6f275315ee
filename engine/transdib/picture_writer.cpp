// A picture's data in the file being saved: its stored data copied as it
// is, its source file passed through, or its DIB written anew.
#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qndul50/halftone.h>
#include <qndul50/streams.h>

#include <cstring>

#include "errors/error_state.h"
#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "metafile/metafile.h"
#include "spfileio/file_state.h"
#include "spfileio/spfileio.h"
#include "spsave/object_writers.h"
#include "spsave/record_writers.h"
#include "transdib/picture_writer.h"
#include "transdib/transdib.h"

#define PIC_FAIL(id) engSetError((id), EngWhere(engine_module::kTransdib, __LINE__))

namespace {

// Pictures whose source file is kept as it is (JPEG files).
constexpr LONG kPassThroughSource = 7;

// The source file as a "DJBM" record; kFlbDataElsewhere when it does not apply.
LONG PassThrough(const qxPicture* picture) {
  if (picture->format != kPassThroughSource || picture->path[0] == '\0') return kFlbDataElsewhere;
  if ((spSaveSwitches() & sp_save::kNoMediaCopy) != 0 || spCurrentFile().olderFormatWrite)
    return kFlbDataElsewhere;
  char name[MAX_PATH] = {};
  std::strncpy(name, picture->path, sizeof name - 1);
  const LONG source = bxOpenEx(name, BXF_READ);
  if (source == -1) return kFlbDataElsewhere;
  const LONG size = bxGetSize(source);
  const LONG file = spCurrentFile().file;
  LONG result = spWriteTag(file, spTag("DJBM"));
  if (result == 0) result = spWriteDword(file, size);
  if (result == 0 && size > 0) result = spCopyFromFile(source, file, size);
  if (bxClose(source, nullptr) != 0 && result == 0) result = PIC_FAIL(engine_message::kCannotClose);
  return result;
}

}  // namespace

extern "C" LONG spWritePicture(qxPicture* picture) {
  if (picture == nullptr) return PIC_FAIL(engine_message::kDataMissing);
  const LONG file = spCurrentFile().file;
  const bool stored = picture->state.kind == media_kind::kTagged || picture->state.kind == media_kind::kBitmapMask;
  if (stored && (picture->state.flags & media_flag::kLoaded) == 0) {
    const LONG copied = flbCopyMediaData(&picture->state, picture->dataSize);
    if (copied != kFlbDataElsewhere) return copied;
  }
  LONG result = PassThrough(picture);
  if (result == kFlbDataElsewhere) {
    if (picture->dib == 0)
      if (LONG failed = flbLoadMedia(&picture->state, picture->head.presentation, picture)) return failed;
    if (picture->dib == 0) return PIC_FAIL(engine_message::kCannotLoadResource);
    result = PassThrough(picture);
  }
  if (result == kFlbDataElsewhere) {
    void* dib = GlobalLock(picture->dib);
    BITMAPINFOHEADER info{};
    if (dib != nullptr && bxDibInfo(dib, &info) && info.biBitCount == 8 && picture->state.flags == 0)
      dib8SortPalette(dib, 0, -1);
    // Through the counted-record routine, which packs it when the file is compressed ("DZBM").
    const spDibPayload payload{dib, nullptr};
    result = dib != nullptr ? spWriteTaggedRecord(spTag("DBBM"), &payload) : PIC_FAIL(engine_message::kCannotLoadResource);
    if (dib != nullptr) GlobalUnlock(picture->dib);
  }
  if (result != 0) return result;
  if ((picture->state.flags & media_flag::kReloadable) != 0)
    flbUnloadMedia(&picture->state, picture->head.presentation, picture);
  return spWriteTag(file, kSpEndTag);
}
