#include "sndport/stream_mmio.h"

#include <qndul50/streams.h>

namespace {

LRESULT CALLBACK StreamProc(LPSTR mmioinfo, UINT message, LPARAM p1, LPARAM p2) {
  auto* info = reinterpret_cast<MMIOINFO*>(mmioinfo);
  const LONG stream = static_cast<LONG>(info->adwInfo[0]);
  switch (message) {
    case MMIOM_OPEN: {
      const LONG at = bxGetPos(stream);
      if (at < 0) return MMIOERR_CANNOTOPEN;
      info->lDiskOffset = at;
      return 0;
    }
    case MMIOM_CLOSE: return 0;
    case MMIOM_READ: {
      if (bxSetPos(stream, info->lDiskOffset, SEEK_SET) != info->lDiskOffset) return -1;
      const LONG n = bxLread(stream, reinterpret_cast<void*>(p1), static_cast<LONG>(p2));
      if (n > 0) info->lDiskOffset += n;
      return n;
    }
    case MMIOM_WRITE:
    case MMIOM_WRITEFLUSH: {
      if (bxSetPos(stream, info->lDiskOffset, SEEK_SET) != info->lDiskOffset) return -1;
      const LONG n = bxLwrite(stream, reinterpret_cast<const void*>(p1), static_cast<LONG>(p2));
      if (n > 0) info->lDiskOffset += n;
      return n;
    }
    case MMIOM_SEEK: {
      const LONG at = bxSetPos(stream, static_cast<LONG>(p1), static_cast<int>(p2));
      if (at >= 0) info->lDiskOffset = at;
      return at;
    }
    default: return 0;
  }
}

}  // namespace

HMMIO sndOpenStreamMmio(LONG stream, DWORD flags) {
  if (stream < 0) return 0;
  MMIOINFO info{};
  info.pIOProc = StreamProc;
  info.adwInfo[0] = static_cast<DWORD_PTR>(stream);
  char name[] = "";
  return mmioOpenA(name, &info, flags);
}
