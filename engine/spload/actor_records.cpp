// The actor record ("AH"): an animated actor with its frames or its source file.
#include <platform/gdi.h>

#include <cstring>

#include "errors/error_report.h"
#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "model/model.h"
#include "spfileio/file_state.h"
#include "spfileio/spfileio.h"
#include "spload/resource_io.h"
#include "spload/resource_readers.h"
#include "spmacfl/spmacfl.h"

using namespace spload;

namespace {

constexpr LONG kActorMediaKind = 12;

enum class Outcome { Read, Merged };

LONG ReadFields(LONG file, const spResourceLoad* load, qxActor* actor, LONG end, Outcome& outcome) {
  for (;;) {
    DWORD tag = 0;
    if (LONG failed = spReadTag(file, &tag)) return failed;
    if (tag == kSpEndTag) return 0;
    LONG failed = 0;
    WORD word = 0;
    switch (tag) {
      case spTag("STNM"):
        if (actor->nameKept) {
          failed = spTagPayloadSize(file, tag);
        } else {
          failed = spReadStringMax(file, actor->name, sizeof actor->name);
        }
        break;
      case spTag("STPN"): failed = spReadStringMax(file, actor->fileName, 256); break;
      case spTag("SHAI"):
        failed = spReadWord(file, &word);
        actor->saveId = word;
        break;
      case spTag("SHKD"):
      case spTag("NCKD"):
        failed = spReadWord(file, &word);
        actor->kd = static_cast<SHORT>(word);
        break;
      case spTag("SHBN"): failed = spReadWord(file, &actor->bn); break;
      case spTag("SHLO"): failed = spReadWord(file, &actor->lo); break;
      case spTag("REAR"): failed = spReadRect(file, &actor->rect); break;
      case spTag("HACT"):
        // Files with a header record keep the palette with the frames.
        if (spCurrentFile().olderFileRead) {
          HPALETTE palette = 0;
          failed = spReadPalette(&palette);
          if (failed == 0) {
            if (actor->palette != 0) DeleteObject(actor->palette);
            actor->palette = palette;
          }
        } else {
          failed = spTagPayloadSize(file, tag);
        }
        break;
      case spTag("CHCL"): {
        qxMediaInstance* frame = objNewMediaInstance();
        if (frame == nullptr) return SPR_FAIL(engine_message::kNoMemory);
        objAddMediaInstance(&actor->head, frame);
        failed = flbReadActorFrame(file, frame, kHeaderPass, actor->palette);
        actor->framesInFile = 1;
        break;
      }
      case spTag("TMAC"): {
        bool merged = false;
        failed = ReadStampAndMerge(file, tag, load, actor,
                                   load->presentation != nullptr ? load->presentation->firstActor : nullptr, end, &merged);
        if (merged) {
          outcome = Outcome::Merged;
          return failed;
        }
        break;
      }
      default: failed = spTagPayloadSize(file, tag); break;
    }
    if (failed != 0) return failed;
  }
}

LONG FinishActor(const spResourceLoad* load, qxActor* actor) {
  if (actor->firstFrame == nullptr && actor->fileName[0] == '\0') return SPR_FAIL(engine_message::kDataMissing);
  if (actor->framesInFile) return 0;
  CHAR name[sizeof actor->name];
  std::memcpy(name, actor->name, sizeof name);
  char found[MAX_PATH] = {};
  if (flbLocateMediaFile(actor->fileName, found, nullptr, 14)) std::strcpy(actor->fileName, found);
  flbSetMediaLocation(&actor->state, load->presentation, actor->fileName, kActorMediaKind, -1, 0, FALSE);
  if ((actor->state.flags & media_flag::kLoadAtOnce) != 0)
    if (LONG failed = flbLoadMedia(&actor->state, load->presentation, actor)) return failed;
  if (name[0] != '\0') {
    std::memcpy(actor->name, name, sizeof name);
    actor->nameKept = 1;
  }
  return 0;
}

}  // namespace

extern "C" LONG spReadActor(const spResourceLoad* load, qxActor** slot) {
  if (slot == nullptr || load == nullptr) return SPR_FAIL(engine_message::kDataMissing);
  const LONG file = spCurrentFile().file;
  LONG length = 0;
  LONG end = 0;
  if (LONG failed = ReadRecordLength(file, &length, &end)) return failed;
  if (length == 0) return 0;
  if (*slot == nullptr) *slot = reinterpret_cast<qxActor*>(objNewResource(type_code::kActor));
  qxActor* actor = *slot;
  if (actor == nullptr) return SPR_FAIL(engine_message::kNoMemory);
  actor->recordLength = length;
  RecordScope scope(error_object::kActor, actor, end);
  Outcome outcome = Outcome::Read;
  LONG result = ReadFields(file, load, actor, end, outcome);
  if (result == 0 && outcome == Outcome::Merged) {
    scope.done();
    objFreeResource(&actor->head);
    *slot = nullptr;
    return 0;
  }
  if (result == 0) result = FinishActor(load, actor);
  if (result == 0) {
    scope.done();
    return 0;
  }
  const bool skip = scope.skipped(result);
  // A media reload keeps the actor it reads into.
  if ((load->loadFlags & sp_load_flag::kMediaReload) == 0) {
    objFreeResource(&actor->head);
    *slot = nullptr;
  }
  return skip ? 0 : result;
}
