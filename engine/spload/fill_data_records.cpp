// Fill data records ("GH", "GI"): a gradient data pair, and in the "GI" form
// the data link that holds it.
#include <qndul50/memory.h>

#include "errors/error_report.h"
#include "model/model.h"
#include "spfileio/file_state.h"
#include "spfileio/spfileio.h"
#include "spload/resource_io.h"
#include "spload/resource_readers.h"
#include "transdib/transdib.h"

using namespace spload;

namespace {

// The link is null for a record without one. Fields go straight into the pair, so after a failure
// it is partly filled and the caller frees it.
LONG ReadFields(LONG file, qxDataPair* pair, qxDataLink* link) {
  for (;;) {
    DWORD tag = 0;
    if (LONG failed = spReadTag(file, &tag)) return failed;
    if (tag == kSpEndTag) return 0;
    LONG failed = 0;
    BYTE byte = 0;
    WORD word = 0;
    switch (tag) {
      case spTag("HACL"):
      case spTag("HACA"): {
        spColorList list{};
        failed = spReadColorList(file, tag, &list);
        if (failed == 0) {
          // The pair takes over the new color array and frees its old one, but only after a
          // complete read. On failure the pair keeps its values and the partial list is freed.
          bxDisposPtr(pair->values);
          pair->values = reinterpret_cast<LONG*>(list.colors);
          pair->kind = list.count;
        } else {
          bxDisposPtr(list.colors);
        }
        break;
      }
      case spTag("CLEC"): failed = spReadColor(file, &pair->color); break;
      case spTag("BLMC"): failed = spReadChar(file, &pair->mc); break;
      case spTag("BYBD"):
        failed = spReadChar(file, &byte);
        pair->value = byte;
        break;
      case spTag("BYED"): failed = spReadChar(file, &pair->ed); break;
      case spTag("BYET"): failed = spReadChar(file, &pair->et); break;
      case spTag("BYDR"):
        failed = spReadChar(file, &byte);
        pair->reference = byte;
        break;
      case spTag("REBR"): failed = spReadRect(file, &pair->rect); break;
      case spTag("SHES"):
        failed = spReadWord(file, &word);
        pair->es = static_cast<SHORT>(word);
        break;
      case spTag("ARAR"): {
        arrArray array{};
        failed = spReadArray(file, &array);
        if (failed == 0) {
          // Ownership passes as for the color list, so a repeated field replaces the array without
          // leaking the earlier one.
          bxDisposPtr(pair->first);
          pair->first = array.elements;
        } else {
          arrFree(&array);
        }
        break;
      }
      case spTag("SHGI"):
        if (link == nullptr) {
          // Without a link the payload still has to be passed over, or the next tag would be read
          // from the middle of it.
          failed = spTagPayloadSize(file, tag);
        } else {
          failed = spReadWord(file, &word);
          link->saveId = word;
        }
        break;
      default: failed = spTagPayloadSize(file, tag); break;
    }
    if (failed != 0) return failed;
  }
}

}  // namespace

extern "C" LONG spReadFillData(const spResourceLoad* load, qxDataPair** pairSlot, qxDataLink** linkSlot) {
  if (pairSlot == nullptr || load == nullptr) return SPR_FAIL(engine_message::kDataMissing);
  *pairSlot = nullptr;
  // Both slots are null from here on and are filled only on full success, so no failure path has
  // to clear them.
  if (linkSlot != nullptr) *linkSlot = nullptr;
  const LONG file = spCurrentFile().file;
  LONG length = 0;
  LONG end = 0;
  if (LONG failed = ReadRecordLength(file, &length, &end)) return failed;
  // An empty record is a success without a pair, so callers must test the slot as well as the
  // result.
  if (length == 0) return 0;
  qxDataLink* link = nullptr;
  if (linkSlot != nullptr && (link = objNewDataLink(nullptr)) == nullptr) return SPR_FAIL(engine_message::kNoMemory);
  qxDataPair* pair = objNewDataPair();
  if (pair == nullptr) {
    objFreeDataLink(link);
    return SPR_FAIL(engine_message::kNoMemory);
  }
  // The starting rectangle, which stays if the record has no "REBR" field.
  pair->rect = RECT{500, 500, 500, 500};
  RecordScope scope(error_object::kGradient, link, end);
  LONG result = ReadFields(file, pair, link);
  if (result == 0) {
    spFinishDataPair(pair);
    // The link gets its own copy, made after spFinishDataPair so that it includes the finished
    // state. The caller receives the pair and the link as separately owned objects.
    if (link != nullptr && (link->pair = objCopyDataPair(pair)) == nullptr) result = SPR_FAIL(engine_message::kNoMemory);
  }
  if (result == 0) {
    scope.done();
    *pairSlot = pair;
    if (linkSlot != nullptr) *linkSlot = link;
    return 0;
  }
  // Asked before the link is freed, as the scope was built with that pointer. When the record is
  // skipped the function returns 0 with both slots still null.
  const bool skip = scope.skipped(result);
  objFreeDataLink(link);
  objFreeDataPair(pair);
  return skip ? 0 : result;
}
