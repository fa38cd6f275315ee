// The chart engine's blocks at the top level ("GM", "DTSS"): the chart set
// reads its own data through the file layer's stream operations.
#include "errors/error_state.h"
#include "progress/progress.h"
#include "chart/chart_service.h"
#include "chart/cht_items.h"
#include "spfileio/file_state.h"
#include "spfileio/spfileio.h"
#include "spload/resource_io.h"
#include "spload/resource_readers.h"

using namespace spload;

extern "C" {

// Zero stays zero, so the caller can test the result directly for failure, and a status without a
// case still becomes a message, kUnspecified.
LONG chtStatusToMessage(LONG status) {
  switch (status) {
    case 0: return 0;
    case 2: return engine_message::kDataMissing;
    case 4: return engine_message::kNoMemory;
    case 5:
    case 6:
    case 10:
    case 11: return engine_message::kBadData;
    case 9: return engine_message::kSeekFailed;
    default: return engine_message::kUnspecified;
  }
}

LONG spReadChartBlock(const spResourceLoad* load, DWORD tag) {
  if (load == nullptr || load->presentation == nullptr) return SPR_FAIL(engine_message::kDataMissing);
  const LONG file = spCurrentFile().file;
  LONG length = 0;
  LONG end = 0;
  if (LONG failed = ReadRecordLength(file, &length, &end)) return failed;
  void* chartSet = load->presentation->chartEngine;
  if (chartSet != nullptr) {
    // The progress sink is detached while the chart code reads and put back before the status is
    // looked at, so a failed load restores it too.
    qxProgressSink* sink = engSetProgressSink(nullptr);
    const chtStreamOps stream{spStreamRead, spStreamWrite, spStreamSeek, nullptr, file};
    LONG value = 0;
    // "DTSS" loads only data into the existing chart set; every other tag takes the full chart set
    // load.
    const LONG status = tag == spTag("DTSS") ? chtLoadChartSetData(chartSet, &value, &stream)
                                             : engine::chart().chtLoadChartSet(chartSet, &stream);
    engSetProgressSink(sink);
    if (const LONG message = chtStatusToMessage(status)) return SPR_FAIL(message);
  }
  // The position is set from the record's end, not from where the chart code stopped, so a record
  // without a chart set is skipped whole.
  return spSetPos(file, 0, end);
}

}  // extern "C"
