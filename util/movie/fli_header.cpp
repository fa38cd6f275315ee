// The FLI/FLC file header: magic, frame count, size, depth and speed.
#include "movie/fli_chunks.h"

#include <qndul50/movie.h>

#include <platform/core.h>

namespace qnd::movie {

namespace {

WORD Word(std::span<const BYTE> b, size_t at) { return static_cast<WORD>(b[at] | (b[at + 1] << 8)); }
// Both halves are read low byte first, so the bytes 10 00 00 00 give 16.
DWORD Dword(std::span<const BYTE> b, size_t at) { return Word(b, at) | (static_cast<DWORD>(Word(b, at + 2)) << 16); }

}  // namespace

std::optional<Header> ParseHeader(std::span<const BYTE, kFileHeader> bytes) {
  Header h;
  h.magic = Word(bytes, 4);
  if (h.magic != AD_FLI_MAGIC && h.magic != AD_FLC_MAGIC) return std::nullopt;
  h.frames = Word(bytes, 6);
  // The caller multiplies frames by milliseconds; 4000 frames at the highest accepted 1999 ms give
  // 7,996,000, which fits a LONG.
  if (h.frames < 2 || h.frames > 4000) return std::nullopt;
  const bool fli = h.magic == AD_FLI_MAGIC;
  h.width = fli ? 320 : Word(bytes, 8);
  h.height = fli ? 200 : Word(bytes, 10);
  if (h.width < 1 || h.width > 1279 || h.height < 1 || h.height > 1023) return std::nullopt;
  const WORD depth = Word(bytes, 12);
  if (depth != 0 && depth != 8) return std::nullopt;
  const DWORD speed = Dword(bytes, 16);
  if (fli) {
    const WORD ticks = static_cast<WORD>(speed);
    // An FLI speed of 5 gives 1000 * 5 / 70, rounded to 71 ms; 0 and 1 both give 19 ms.
    h.msPerFrame = ticks > 1 ? MulDiv(1000, ticks, 70) : 19;
  } else {
    // Compared while still unsigned, so a huge value becomes 2000 and is refused below instead of
    // turning negative.
    h.msPerFrame = speed == 0 ? 16 : (speed >= 2000 ? 2000 : static_cast<LONG>(speed));
  }
  if (h.msPerFrame >= 2000) return std::nullopt;
  return h;
}

}  // namespace qnd::movie
