// Saving a medium by copying its stored bytes unchanged: the record in the
// presentation file it was read from, or the file of its own.
#include <qndul50/compress.h>
#include <qndul50/streams.h>

#include <cstddef>
#include <type_traits>

#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "loader/record_io.h"
#include "spfileio/spfileio.h"

using namespace media_flag;

namespace {

static_assert(std::is_standard_layout_v<qxPicture>);

// Every state but an actor's and a frame's lies inside a picture.
qxPicture* PictureOfState(qxMediaState* state) {
  if (state->kind == media_kind::kActorFrame || state->kind == 12) return nullptr;
  return reinterpret_cast<qxPicture*>(reinterpret_cast<char*>(state) - offsetof(qxPicture, state));
}

bool Copyable(const qxMediaState* state, LONG size) {
  const LONG switches = spSaveSwitches();
  if ((switches & sp_save::kNoMediaCopy) != 0 || (state->flags & kCopyOnSave) == 0) return false;
  if (((state->flags & kJpegPixmap) != 0) != ((switches & sp_save::kJpegPixmaps) != 0)) return false;
  return size > 0 || state->size > 0 || (state->flags & kKeep) != 0;
}

// The record at the state's position with its 32-bit size; the data index
// it was saved with becomes the picture's current one.
LONG CopyRecord(LONG source, LONG target, const qxMediaState* state, const qxPicture* picture) {
  LONG size = 0;
  if (LONG failed = flburst::ReadRecordSize(source, &size)) return failed;
  LONG start = 0;
  if (LONG failed = spGetPos(target, &start)) return failed;
  if (LONG failed = spWriteDword(target, size)) return failed;
  if (size > 0)
    if (LONG failed = spCopyBetweenFiles(source, target, size)) return failed;
  const LONG indexAt = state->namePosition - state->filePosition;
  if (picture == nullptr || state->namePosition == 0 || indexAt < 4 || indexAt + 2 > 4 + size) return 0;
  LONG end = 0;
  if (LONG failed = spGetPos(target, &end)) return failed;
  if (LONG failed = spSetPos(target, 0, start + indexAt)) return failed;
  if (LONG failed = spWriteWord(target, picture->dataIndex)) return failed;
  return spSetPos(target, 0, end);
}

}  // namespace

LONG flbCopyMediaData(qxMediaState* state, LONG size) {
  if (state == nullptr || !Copyable(state, size)) return kFlbDataElsewhere;
  const LONG target = spCurrentFile().file;
  if (LONG failed = flbOpenFile(state)) return failed;
  const LONG source = flbState().openHandle;
  const qxPicture* picture = PictureOfState(state);
  if (picture == nullptr || picture->path[0] == '\0') return CopyRecord(source, target, state, picture);
  // A file of its own goes whole, past the header that its kind skips.
  const LONG mode = bxFileCompressed(source, BX_COMPRESS_QUERY);
  const LONG length = bxGetSize(source) - state->filePosition;
  if (mode != BX_COMPRESS_NONE) bxFileCompressed(source, mode);
  if (length <= 0) return 0;
  return spCopyBetweenFiles(source, target, length);
}
