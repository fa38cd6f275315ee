// Format-only questions to the picture and movie readers.
#include "imagefiles/picture_probe.h"

#include <qndul50/imagefiles.h>
#include <qndul50/movie.h>
#include <qndul50/streams.h>

namespace qnd::imagefiles {

bool ProbeMovie(LONG stream) { return adLoadMovie(stream, nullptr, nullptr, nullptr, nullptr, nullptr) != 0; }

DWORD ProbePictureFormat(LONG stream) {
  // A stream without a valid position is reported as no picture, before anything is read.
  const LONG start = bxGetPos(stream);
  if (start < 0) return 0;
  bxImageRequest request{};
  // Only the format is requested, so no picture is handed over that would need freeing.
  request.flags = BXIR_FORMAT;
  const LONG result = bxGetFileImage(stream, &request);
  // Restored whatever the result was.
  bxSetPos(stream, start, 0);
  return result == BXIR_OK ? request.format : 0;
}

}  // namespace qnd::imagefiles
