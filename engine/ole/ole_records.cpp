// An OLE item's records in the presentation file. No object server runs
// here, so an object's storage cannot be loaded: its bytes are kept as read
// and written back unchanged, and the item draws its cached picture.
#include <platform/memory.h>
#include <platform/ole.h>

#include <cstring>

#include "errors/error_state.h"
#include "ole/ole.h"
#include "spfileio/io_internal.h"
#include "spfileio/spfileio.h"

namespace {

constexpr DWORD kOleModule = 20;

#define OLE_FAIL(id) engSetError((id), EngWhere(kOleModule, __LINE__))

// "ODOS": a 32-bit size and the storage's bytes, kept in a movable block.
LONG oleReadStorage(LONG stream, qxOleRecord* record) {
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

// "ODOS" and the storage's bytes, when the record holds a storage.
LONG oleSaveStorage(LONG stream, const qxOleRecord* record) {
  if (record->storage == 0) return 0;
  if (LONG failed = spWriteTag(stream, spTag("ODOS"))) return failed;
  if (LONG failed = spWriteDword(stream, record->storageSize)) return failed;
  const LONG failed =
      record->storageSize > 0 ? spWriteBytes(stream, record->storageSize, GlobalLock(record->storage)) : 0;
  GlobalUnlock(record->storage);
  return failed;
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
      case spTag("ODOS"): failed = oleReadStorage(stream, record); break;
      default: failed = spTagPayloadSize(stream, tag); break;
    }
    if (failed != 0) return failed;
  }
}

// A string with a one-byte length; only whether it is empty matters here.
LONG ReadShortString(LONG stream, bool* empty) {
  BYTE length = 0;
  if (LONG failed = spReadChar(stream, &length)) return failed;
  CHAR text[256];
  *empty = length == 0;
  return length > 0 ? spReadBytes(stream, length, text) : 0;
}

struct PresentationStream : OLESTREAM {
  LONG handle;
  LONG failure;  // the file error that ended the object early
};

DWORD GetFromPresentation(OLESTREAM* ole, void* buffer, DWORD count) {
  auto* in = static_cast<PresentationStream*>(ole);
  if (in->failure == 0) in->failure = spReadBytes(in->handle, static_cast<LONG>(count), buffer);
  return in->failure == 0 ? count : 0;
}

OLESTREAMVTBL kPresentationCalls = {GetFromPresentation, nullptr};

// Converts the OLE 1 object that follows into a compound file in global
// memory; no server loads it, so its bytes are kept as the item's storage.
LONG ConvertOle1Object(LONG stream, qxOleRecord* record) {
  ILockBytes* bytes = nullptr;
  if (FAILED(CreateILockBytesOnHGlobal(0, FALSE, &bytes))) return OLE_FAIL(engine_message::kNoMemory);
  IStorage* root = nullptr;
  HRESULT hr = StgCreateDocfileOnILockBytes(bytes, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, &root);
  PresentationStream in{};
  in.lpstbl = &kPresentationCalls;
  in.handle = stream;
  if (SUCCEEDED(hr)) hr = OleConvertOLESTREAMToIStorage(&in, root, nullptr);
  void* object = nullptr;
  if (SUCCEEDED(hr)) OleLoad(root, IID_IUnknown, record->clientSite, &object);
  if (root != nullptr) root->Release();
  HGLOBAL block = 0;
  GetHGlobalFromILockBytes(bytes, &block);
  bytes->Release();
  if (FAILED(hr)) {
    GlobalFree(block);
    return in.failure != 0 ? in.failure : OLE_FAIL(engine_message::kBadData);
  }
  if (record->storage != 0) GlobalFree(record->storage);
  record->storage = block;
  record->storageSize = static_cast<LONG>(GlobalSize(block));
  return 0;
}

// The older format: verb plus one, a value, the 16-bit value, two names and
// the OLE 1 object when the second name is not empty.
LONG ReadOlderItem(LONG stream, qxOleRecord* record) {
  WORD verb = 0;
  LONG ignored = 0;
  WORD oldValue = 0;
  if (LONG failed = spReadWord(stream, &verb)) return failed;
  if (LONG failed = spReadDword(stream, &ignored)) return failed;
  if (LONG failed = spReadWord(stream, &oldValue)) return failed;
  record->verb = static_cast<LONG>(verb) - 1;
  record->oldValue = static_cast<SHORT>(oldValue);
  bool firstEmpty = true;
  bool secondEmpty = true;
  if (LONG failed = ReadShortString(stream, &firstEmpty)) return failed;
  if (LONG failed = ReadShortString(stream, &secondEmpty)) return failed;
  return secondEmpty ? 0 : ConvertOle1Object(stream, record);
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
  if (!newFormat) return ReadOlderItem(stream, record);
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
  if (LONG failed = oleSaveStorage(stream, record)) return failed;
  if (LONG failed = spWriteTag(stream, kSpEndTag)) return failed;
  return spEndLength(stream, sizeAt);
}
