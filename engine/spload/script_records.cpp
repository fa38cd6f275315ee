// The MCI script record ("MC") with its four command lists ("ML").
#include "errors/error_report.h"
#include "model/model.h"
#include "spfileio/file_state.h"
#include "spfileio/spfileio.h"
#include "spload/resource_io.h"
#include "spload/resource_readers.h"

using namespace spload;

namespace {

// A command list: every "STCL" a command appended to the list in the slot.
LONG ReadCommandList(LONG file, qxMCIScript* script, qxStringNode** slot) {
  LONG length = 0;
  LONG end = 0;
  if (LONG failed = ReadRecordLength(file, &length, &end)) return failed;
  // A zero length means that no tags follow, not even the end tag, so the loop must not start.
  if (length == 0) return 0;
  // Remembered because the first append fills the slot; the cleanup at the end must tell a list
  // begun here from one that already existed.
  const bool wasEmpty = *slot == nullptr;
  bool added = false;
  LONG result = 0;
  for (;;) {
    DWORD tag = 0;
    // The end tag leaves the loop with result 0; a failed read leaves it with the error.
    if ((result = spReadTag(file, &tag)) != 0 || tag == kSpEndTag) break;
    if (tag == spTag("STCL")) {
      CHAR command[256] = {};
      if ((result = spReadStringMax(file, command, sizeof command)) != 0) break;
      if (objAppendString(&script->head, *slot, slot, command) == nullptr) {
        result = SPR_FAIL(engine_message::kNoMemory);
        break;
      }
      added = true;
    } else if ((result = spTagPayloadSize(file, tag)) != 0) {
      break;
    }
  }
  // Only a list begun by this call is freed. Commands appended to an existing list stay in it,
  // since freeing from the slot would take the older ones too.
  if (result != 0 && added && wasEmpty) {
    objFreeStringList(*slot);
    *slot = nullptr;
  }
  return result;
}

// Fields may come in any order, and an unknown tag is passed over by its stored size, so a record
// with unfamiliar fields still loads.
LONG ReadFields(LONG file, qxMCIScript* script) {
  for (;;) {
    DWORD tag = 0;
    if (LONG failed = spReadTag(file, &tag)) return failed;
    if (tag == kSpEndTag) return 0;
    LONG failed = 0;
    switch (tag) {
      case spTag("SHMI"): {
        WORD id = 0;
        failed = spReadWord(file, &id);
        script->saveId = id;
        break;
      }
      case spTag("STNM"):
        // A kept name wins over the stored one, but the payload must still be passed over or the
        // next tag would be read from the middle of the string.
        failed = script->nameKept ? spTagPayloadSize(file, tag) : spReadStringMax(file, script->name, sizeof script->name);
        break;
      case spTag("MLRI"): failed = ReadCommandList(file, script, &script->commands[0]); break;
      case spTag("MLTI"): failed = ReadCommandList(file, script, &script->commands[1]); break;
      case spTag("MLRO"): failed = ReadCommandList(file, script, &script->commands[2]); break;
      case spTag("MLTO"): failed = ReadCommandList(file, script, &script->commands[3]); break;
      default: failed = spTagPayloadSize(file, tag); break;
    }
    if (failed != 0) return failed;
  }
}

}  // namespace

extern "C" LONG spReadMCIScript(const spResourceLoad* load, qxMCIScript** slot) {
  if (slot == nullptr || load == nullptr) return SPR_FAIL(engine_message::kDataMissing);
  const LONG file = spCurrentFile().file;
  LONG length = 0;
  LONG end = 0;
  if (LONG failed = ReadRecordLength(file, &length, &end)) return failed;
  if (length == 0) return 0;
  // An object already in the slot is filled in place. It is treated like a new one on failure:
  // freed, and the slot cleared.
  if (*slot == nullptr) *slot = reinterpret_cast<qxMCIScript*>(objNewResource(type_code::kMCIScript));
  qxMCIScript* script = *slot;
  if (script == nullptr) return SPR_FAIL(engine_message::kNoMemory);
  RecordScope scope(error_object::kMCIScript, script, end);
  const LONG result = ReadFields(file, script);
  // Returning here lets the scope's destructor pop the error object.
  if (result == 0) return 0;
  // Asked before the script is freed, because the scope was opened with a pointer to it.
  const bool skip = scope.skipped(result);
  objFreeResource(&script->head);
  *slot = nullptr;
  return skip ? 0 : result;
}
