// What the file-kind detection asks of the picture and movie readers: does
// the stream hold a movie, and in which picture format is it. Both leave
// the stream's position where it was.
#pragma once

#include <platform/types.h>

namespace qnd::imagefiles {

// True when the data open as an FLI or FLC movie.
bool ProbeMovie(LONG stream);

// The format code (BXIMG_* or an adapter format) the picture readers
// recognise, 0 when none does.
DWORD ProbePictureFormat(LONG stream);

}  // namespace qnd::imagefiles
