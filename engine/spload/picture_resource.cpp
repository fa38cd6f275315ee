// The picture record ("PH") at the top level: the media loader's header pass
// inside the picture's error scope.
#include "errors/error_report.h"
#include "loader/flburst.h"
#include "model/model.h"
#include "spfileio/file_state.h"
#include "spfileio/spfileio.h"
#include "spload/resource_io.h"
#include "spload/resource_readers.h"

using namespace spload;

extern "C" LONG spReadPicture(const spResourceLoad* load, qxPicture** slot) {
  if (slot == nullptr || load == nullptr) return SPR_FAIL(engine_message::kDataMissing);
  const LONG file = spCurrentFile().file;
  LONG start = 0;
  if (LONG failed = spGetPos(file, &start)) return failed;
  LONG length = 0;
  LONG end = 0;
  if (LONG failed = ReadRecordLength(file, &length, &end)) return failed;
  if (length == 0) return 0;
  // The scope notes the position after the length; the loader reads the length again.
  RecordScope scope(error_object::kPicture, *slot, end);
  LONG result = spSetPos(file, 0, start);
  const bool made = *slot == nullptr;
  if (result == 0) result = flbReadPictureMedia(slot, kHeaderPass);
  if (result == 0) return 0;
  const bool skip = scope.skipped(result);
  if (made && *slot != nullptr) {
    objFreeResource(&(*slot)->head);
    *slot = nullptr;
  }
  return skip ? 0 : result;
}
