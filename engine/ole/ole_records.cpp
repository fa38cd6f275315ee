// An OLE item's records in the presentation file. No object server runs
// here, so an object's storage cannot be loaded: its bytes are kept as read
// and written back unchanged, and the item draws its cached picture.
#include <platform/memory.h>

#include <cstring>

#include "errors/error_state.h"
#include "ole/ole.h"
#include "spfileio/io_internal.h"
#include "spfileio/spfileio.h"

namespace {

constexpr DWORD kOleModule = 20;

#define OLE_FAIL(id) engSetError((id), EngWhere(kOleModule, __LINE__))

// "ODOS": a 32-bit size and the storage's bytes, kept in a movable block.
LONG ReadStorage(LONG stream, qxOleRecord* record) {
  LONG size = 0;
  if (LONG failed = spReadDword(stream, &size)) return failed;
  const int64_t left = spfileio::BytesLeft(stream);
  if (size < 0 || left < 0 || size > left) return OLE_FAIL(engine_message::kBadData);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size > 0 ? size : 1));
  if (block == 0) return OLE_FAIL(engine_message::kNoMemory);
  const LONG failed = size > 0 ? spReadBytes(stream, size, GlobalLock(block)) : 0;
  GlobalUnlock(block);
  if (failed != 0) {
    GlobalFree(block);
    return failed;
  }
  if (record->storage != 0) GlobalFree(record->storage);
  record->storage = block;
  record->storageSize = size;
  return 0;
}

LONG ReadTags(LONG stream, qxOleRecord* record) {
  for (;;) {
    DWORD tag = 0;
    if (LONG failed = spReadTag(stream, &tag)) return failed;
    if (tag == kSpEndTag) return 0;
    LONG failed = 0;
    LONG ignored = 0;
    switch (tag) {
      case spTag("LOPV"): failed = spReadDword(stream, &record->verb); break;
      case spTag("LODA"): failed = spReadDword(stream, &record->aspect); break;
      case spTag("LOVA"): failed = spReadDword(stream, &ignored); break;
      case spTag("BLMO"): failed = spReadUByte(stream, &record->hostValue); break;
      case spTag("ODOS"): failed = ReadStorage(stream, record); break;
      default: failed = spTagPayloadSize(stream, tag); break;
    }
    if (failed != 0) return failed;
  }
}

LONG WriteDwordRecord(LONG stream, DWORD tag, LONG value) {
  if (LONG failed = spWriteTag(stream, tag)) return failed;
  return spWriteDword(stream, value);
}

}  // namespace

LONG oleReadItem(LONG stream, qxItem* item, BOOL newFormat) {
  if (item == nullptr) return OLE_FAIL(engine_message::kDataMissing);
  qxOleRecord* record = reinterpret_cast<qxOleRecord*>(item->oleRecord);
  if (record == nullptr && (record = objNewOleRecord(item)) == nullptr) return OLE_FAIL(engine_message::kNoMemory);
  // The older format carries an OLE 1 object that only a server could convert.
  if (!newFormat) return OLE_FAIL(engine_message::kNotAvailable);
  LONG size = 0;
  if (LONG failed = spReadDword(stream, &size)) return failed;
  const int64_t left = spfileio::BytesLeft(stream);
  if (size < 0 || left < 0 || size > left) return OLE_FAIL(engine_message::kBadData);
  if (size == 0) return 0;
  return ReadTags(stream, record);
}

LONG oleWriteItem(LONG stream, qxItem* item) {
  const auto* record = item != nullptr ? reinterpret_cast<const qxOleRecord*>(item->oleRecord) : nullptr;
  if (record == nullptr) return OLE_FAIL(engine_message::kDataMissing);
  LONG sizeAt = 0;
  if (LONG failed = spBeginLength(stream, &sizeAt)) return failed;
  if (LONG failed = WriteDwordRecord(stream, spTag("LOPV"), record->verb)) return failed;
  if (LONG failed = WriteDwordRecord(stream, spTag("LODA"), record->aspect)) return failed;
  // Without a loaded view no advise aspects are set.
  if (LONG failed = WriteDwordRecord(stream, spTag("LOVA"), 0)) return failed;
  if (LONG failed = spWriteTag(stream, spTag("BLMO"))) return failed;
  if (LONG failed = spWriteByte(stream, record->hostValue)) return failed;
  if (record->storage != 0) {
    if (LONG failed = spWriteTag(stream, spTag("ODOS"))) return failed;
    if (LONG failed = spWriteDword(stream, record->storageSize)) return failed;
    const LONG failed = record->storageSize > 0 ? spWriteBytes(stream, record->storageSize, GlobalLock(record->storage)) : 0;
    GlobalUnlock(record->storage);
    if (failed != 0) return failed;
  }
  if (LONG failed = spWriteTag(stream, kSpEndTag)) return failed;
  return spEndLength(stream, sizeAt);
}
