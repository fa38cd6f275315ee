// Texts: the item text record and the text engine's records ("TX").
#include <qndul50/memory.h>

#include <utility>

#include "model/model.h"
#include "spfileio/spfileio.h"
#include "spload/load_state.h"
#include "spload/readers.h"
#include "text/txengine.h"

namespace {

// The first letter takes the highest byte, so this is 0x54455854. Its sign bit is clear, which
// keeps it a positive LONG that ReadTextLength can compare with the first four bytes read.
constexpr DWORD kTextMark = 'T' << 24 | 'E' << 16 | 'X' << 8 | 'T';
constexpr DWORD kContextMark = 'D' << 24 | 'O' << 16 | 'C' << 8 | ' ';

// The 32-bit length of a "TX" record; an earlier version wrote none, and
// the text engine's form begins at once with `mark`: then the length is 0
// and the file is moved back to it.
LONG ReadTextLength(LONG file, DWORD mark, LONG* length, bool* unframed) {
  LONG value = 0;
  if (LONG r = spReadDword(file, &value)) return r;
  *unframed = static_cast<DWORD>(value) == mark;
  // `length` stays as the caller set it here, 0. Callers therefore test `unframed` before they
  // take a zero length to mean an empty record.
  if (*unframed) return spSetPos(file, 1, -4);
  if (value < 0) return SPL_FAIL(engine_message::kBadData);
  *length = value;
  return 0;
}

// With a length, the file ends at start + length however much the engine consumed, so the next
// field is found even when the engine stops early. Without one the end is unknown, and the file
// stays where the engine left it.
LONG Serialize(LONG file, void* record, LONG length, bool unframed) {
  LONG start = 0;
  if (LONG r = spGetPos(file, &start)) return r;
  if (!txSerialize(file, record, 1)) return SPL_FAIL(engine_message::kReadFailed);
  return unframed ? 0 : spSetPos(file, 0, start + length);
}

}  // namespace

LONG spReadTextInstance(LONG file, qxObject** slot, qxObject* context) {
  LONG length = 0;
  bool unframed = false;
  if (LONG r = ReadTextLength(file, kTextMark, &length, &unframed)) return r;
  if (!unframed && length == 0) return 0;
  void* instance = txNewInstance(context);
  if (instance == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  // The new instance is filled before the old one is touched, so a failed read leaves `*slot` as
  // it was.
  if (LONG r = Serialize(file, instance, length, unframed)) {
    txDestroy(instance);
    return r;
  }
  if (*slot != nullptr) txDestroy(*slot);
  *slot = static_cast<qxObject*>(instance);
  return 0;
}

LONG spReadTextContext(LONG file, qxObject** slot) {
  LONG length = 0;
  bool unframed = false;
  if (LONG r = ReadTextLength(file, kContextMark, &length, &unframed)) return r;
  if (!unframed && length == 0) return 0;
  // A context the caller supplied is read into in place and stays the caller's on failure; only
  // one made here is destroyed.
  const bool made = *slot == nullptr;
  void* context = made ? static_cast<void*>(txNewContext()) : *slot;
  if (context == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  if (LONG r = Serialize(file, context, length, unframed)) {
    if (made) txDestroyContext(context);
    return r;
  }
  *slot = static_cast<qxObject*>(context);
  return 0;
}

LONG spReadItemText(LONG file, qxItem* item) {
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  qxPresentation* p = spLoadPresentation();
  if (p == nullptr) return SPL_FAIL(engine_message::kDataMissing);
  spLoadState& load = spLoad();
  if (item->text == nullptr) {
    item->text = objNewTextRecord(nullptr);
    if (item->text == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  }
  qxTextRecord* text = item->text;
  qxObject* readContext = nullptr;
  bool instanceRead = false;
  // Every exit from the field loop goes through here, so the temporary context is released on
  // success and failure alike. Its styles reach the presentation's context only when all fields
  // were read and the last instance was built on it.
  auto finish = [&](LONG r) {
    if (readContext != nullptr) {
      if (r == 0 && instanceRead && p->textContext != nullptr) txCopyContextStyles(readContext, p->textContext);
      txDestroyContext(readContext);
    }
    return r;
  };
  for (;;) {
    DWORD field = 0;
    bool end = false;
    if (LONG failed = spNextField(file, &field, &end)) return finish(failed);
    if (end) break;
    LONG r = 0;
    if (field == spTag("TXDC") && (load.flags & load_flag::kDocument) == 0) {
      // The pointer is cleared before the next read, so a failure there cannot make `finish`
      // destroy the same context twice.
      if (readContext != nullptr) txDestroyContext(std::exchange(readContext, nullptr));
      r = spReadTextContext(file, &readContext);
    } else if (field == spTag("TXIT")) {
      // A context read from this record comes first, so its field must precede the text. Otherwise
      // notes text takes the second context if there is one, and other text the main one.
      qxObject* context = readContext != nullptr ? readContext
                          : (load.notesOf != nullptr && p->secondTextContext != nullptr) ? p->secondTextContext
                                                                                          : p->textContext;
      r = spReadTextInstance(file, &text->instance, context);
      instanceRead = readContext != nullptr;
    } else if (field == spTag("EVHT")) {
      qxInteraction* e = nullptr;
      bool emptyRecord = false;
      // The length is only peeked at: the position is restored because spReadInteraction reads the
      // record from its start. A zero length is refused, since the code below writes through `e`.
      LONG at = 0;
      r = spGetPos(file, &at);
      if (r == 0) {
        LONG length = 0;
        r = spReadDword(file, &length);
        emptyRecord = length == 0;
        if (r == 0) r = spSetPos(file, 0, at);
      }
      if (r == 0 && emptyRecord) r = SPL_FAIL(engine_message::kDataMissing);
      if (r == 0) r = spReadInteraction(file, &e, nullptr);
      DWORD next = 0;
      if (r == 0) r = spReadTag(file, &next);
      if (r == 0 && next != spTag("SHEI")) r = SPL_FAIL(engine_message::kBadTag);
      WORD index = 0;
      if (r == 0) r = spReadWord(file, &index);
      // The range's number is the link value its text carries.
      if (r == 0) e->rangeLink = index + 1;
      if (r == 0) {
        auto* ranges = static_cast<arrArray*>(text->ranges);
        if (ranges == nullptr) {
          ranges = static_cast<arrArray*>(bxNewPtrN(sizeof(arrArray)));
          if (ranges != nullptr && !arrAlloc(ranges, 1, 1, sizeof(qxInteraction*))) bxDisposPtr(std::exchange(ranges, nullptr));
          text->ranges = ranges;
        }
        if (ranges == nullptr || !arrAdd(ranges, &e)) r = SPL_FAIL(engine_message::kNoMemory);
        // The array now owns the interaction, so the release below gets null; on an error it still
        // gets the object.
        if (r == 0) e = nullptr;
      }
      objFreeInteraction(e);
    } else {
      r = spTagPayloadSize(file, field);
    }
    if (r != 0) return finish(r);
  }
  return finish(0);
}
