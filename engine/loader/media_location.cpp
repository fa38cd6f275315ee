// Where a medium's data lies: a position in the presentation file or a file
// of its own, with the file registered as an alias.
#include <qndul50/compress.h>
#include <qndul50/streams.h>

#include "loader/aliases.h"
#include "loader/flburst.h"

using namespace media_flag;

LONG flbSetMediaLocation(qxMediaState* state, qxPresentation* presentation, LPCSTR path, LONG kind, LONG stream,
                         LONG position, BOOL loaded) {
  if (state == nullptr) return 0;
  state->flags |= kReloadable;
  state->kind = kind;
  LONG alias = 0;
  if (stream == -1) {
    alias = flbAliasAddPath(path);
    state->filePosition = position < 0 ? 0 : position;
    state->compression = 0;
  } else {
    const LONG mode = bxFileCompressed(stream, BX_COMPRESS_QUERY);
    state->filePosition = position < 0 ? bxGetPos(stream) : position;
    state->compression = mode == BX_COMPRESS_NONE ? 0 : mode;
    alias = flbAliasAdd(stream);
    // A memory block's alias lasts as long as the presentation whose medium it holds.
    flbTieMemoryAlias(alias, presentation);
  }
  // A PICT file's data starts behind its 512-byte header; a record in the
  // presentation file is read again from its start.
  if (kind == media_kind::kPict && stream == -1) state->filePosition += 512;
  if (kind != media_kind::kPict && kind != media_kind::kCgm && kind != 43 && kind != 44) {
    state->flags &= ~kPictData;
    if (kind != 12) {
      if (state->flags & kPlainDib)
        state->flags &= ~kReloadable;
      else
        state->flags |= kCopyOnSave;
    }
  }
  if (loaded) state->flags |= kLoaded;
  state->fileAlias = alias;
  return alias != 0 ? 1 : 0;
}
