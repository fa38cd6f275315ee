// FLI and FLC movies: the header and frame walk with the first frame, then
// every listed frame decoded as RLE8 changes and played over the first,
// the bounds of what changed inside the picture; each frame also decoded
// straight onto a copy of the first, its bounds inside the picture too.
#include <qndul50/halftone.h>
#include <qndul50/memory.h>
#include <qndul50/movie.h>
#include <qndul50/streams.h>

#include <platform/rect.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  const LONG stream = bxOpenMemFileEx(bytes.data(), BXF_READ | BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (stream == -1) return 0;
  bxPackedDib first = nullptr;
  LONG* offsets = nullptr;
  LONG frames = 0;
  if (adLoadMovie(stream, &first, &frames, nullptr, nullptr, &offsets)) {
    for (LONG i = 1; i < frames && i < 8; ++i) {
      bxPackedDib delta = bxCopyDib(first);
      bxPackedDib shown = bxCopyDib(first);
      bxSetPos(stream, std::labs(offsets[i]), 0);
      if (delta && shown && adAddMovieFrameToDib(stream, delta)) {
        // The bounds of what changed lie inside the picture.
        RECT changed{};
        BITMAPINFOHEADER info{};
        if (dibPlayRLEDibEx(shown, delta, TRUE, &changed) && bxDibInfo(shown, &info) && !IsRectEmpty(&changed) &&
            (changed.left < 0 || changed.top < 0 || changed.right > info.biWidth || changed.bottom > info.biHeight))
          std::abort();
      }
      bxPackedDib direct = bxCopyDib(first);
      bxSetPos(stream, std::labs(offsets[i]), 0);
      RECT applied{};
      BITMAPINFOHEADER info{};
      if (direct && adApplyMovieFrameToDib(stream, direct, &applied) && bxDibInfo(direct, &info) &&
          !IsRectEmpty(&applied) &&
          (applied.left < 0 || applied.top < 0 || applied.right > info.biWidth || applied.bottom > info.biHeight))
        std::abort();
      bxFreeDibBlock(direct);
      bxFreeDibBlock(delta);
      bxFreeDibBlock(shown);
    }
    bxFreeDibBlock(first);
    bxDisposPtr(offsets);
  }
  bxClose(stream, nullptr);
  return 0;
}
