// Saves new content over a file through the save target, in several
// written and flushed pieces, for the crash test to kill at each step.
// Arguments: the target's Windows path, the content's byte, the backup flag.
#include <platform/core.h>
#include <qndul50/streams.h>

#include <cstdlib>
#include <string>

#include "spsave/save_target.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  spSaveTarget t{};
  t.stream = -1;
  t.backup = std::atoi(argv[3]);
  lstrcpynA(t.targetName, argv[1], MAX_PATH);
  if (spOpenSaveTarget(&t, 1) != 0) return 3;
  const std::string piece(5000, argv[2][0]);
  for (int i = 0; i < 4; ++i) {
    if (bxLwrite(t.stream, piece.data(), static_cast<LONG>(piece.size())) != static_cast<LONG>(piece.size())) return 4;
    if (bxLwrite(t.stream, nullptr, 0) != 1) return 5;
  }
  return spOpenSaveTarget(&t, 0) == 0 ? 0 : 6;
}
