// What the resource readers share: their error recorder (module 2), the
// object-error scope of one record, plain file names made from names
// stored in the file, temporary copies of embedded files and cue tables.
#pragma once

#include <platform/types.h>

#include <string>

#include "errors/error_state.h"
#include "model/records.h"
#include "spfileio/spfileio.h"
#include "spload/resource_readers.h"

#define SPR_FAIL(id) engSetError((id), EngWhere(engine_module::kSpload, __LINE__))

namespace spload {

// The scope of one resource record, opened after its length was read: the
// record's end, and the load error dialog when an error ends it.
class RecordScope {
 public:
  RecordScope(LONG kind, void* object, LONG recordEnd);
  ~RecordScope();
  RecordScope(const RecordScope&) = delete;
  RecordScope& operator=(const RecordScope&) = delete;
  // Succeeded: the scope closes.
  void done();
  // Failed with `id`: TRUE when the user skipped the object (the file then
  // lies after the record); the scope is closed either way.
  bool skipped(LONG id);

 private:
  LONG end_;
  bool open_;
  bool pushed_;
};

// Reads a record's 32-bit length; *end gets the position after the record.
LONG ReadRecordLength(LONG file, LONG* length, LONG* end);

// The plain base name and extension of a stored path (no folders, drive or
// parent references, only printable characters); empty when none is left.
std::string PlainFileName(const char* stored);
// Letters and digits of a stored extension, at most `limit` of them.
std::string PlainExtension(const std::string& stored, size_t limit);

// Copies n bytes of the presentation file into a new temporary file made
// from `model` with `flags`; its name into `path` (MAX_PATH). 2009 when no
// file can be made, 2007 when it cannot be closed; a failed copy deletes it.
LONG CopyToTempFile(LONG file, LONG n, const std::string& model, DWORD flags, char* path);

// A counted cue table of `entrySize`-byte entries (40 movie, 44 sound) into
// an array of cue records ended by an all-0xFF record; null for an empty block.
LONG ReadCueTable(LONG file, LONG entrySize, qxMediaResource* owner, qxMediaMarker** markers);

// Another record of the list (actors or sounds) with the same identity stamp
// and no save id yet: the one a loaded record merges into.
template <class Record>
Record* SameStampIn(qxMediaResource* first, const Record* record) {
  const spIdStamp stamp{record->stampTime, record->stampSequence};
  for (qxMediaResource* r = first; r != nullptr; r = r->next) {
    auto* other = reinterpret_cast<Record*>(r);
    const spIdStamp theirs{other->stampTime, other->stampSequence};
    if (other != record && other->saveId == 0 && spSameId(&stamp, &theirs)) return other;
  }
  return nullptr;
}

// Reads a record's identity stamp. When another record of `first`'s list has
// it, that record takes the loaded one's save id, the file moves to `end` and
// `merged` is set. A document load passes the stamp over.
template <class Record>
LONG ReadStampAndMerge(LONG file, DWORD tag, const spResourceLoad* load, Record* record, qxMediaResource* first,
                       LONG end, bool* merged) {
  if ((load->loadFlags & sp_load_flag::kDocument) != 0) return spTagPayloadSize(file, tag);
  spIdStamp stamp{};
  if (LONG failed = spReadId(file, &stamp)) return failed;
  record->stampTime = stamp.time;
  record->stampSequence = stamp.sequence;
  Record* same = SameStampIn(first, record);
  if (same == nullptr) return 0;
  same->saveId = record->saveId;
  *merged = true;
  return spSetPos(file, 0, end);
}

}  // namespace spload
