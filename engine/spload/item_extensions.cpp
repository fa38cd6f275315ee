// Item extension records: the 3D text record with its embedded files, and
// the parameter table of internet component items in its current ("ICIT")
// and earlier ("JVIT") forms.
#include <qndul50/memory.h>

#include <cstring>
#include <string>
#include <utility>

#include "model/model.h"
#include "spfileio/spfileio.h"
#include "spload/readers.h"

namespace {

// The old text is freed only after the new one has been read, so a failed read leaves the slot as
// it was and a repeated field does not leak.
LONG ReadText(LONG file, CHAR** slot) {
  LPSTR text = nullptr;
  const LONG r = spReadNewString(file, &text);
  if (r == 0) bxDisposPtr(std::exchange(*slot, text));
  return r;
}

// Returns null when memory runs out; the extra byte takes the terminator.
CHAR* CopyText(const std::string& text) {
  auto* copy = static_cast<CHAR*>(bxNewPtrN(static_cast<LONG>(text.size() + 1)));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// The head's texts by tag: "SP", "DP", "AT", "CI".
int HeadText(DWORD field) {
  constexpr const char* kTags[4] = {"STSP", "STDP", "STAT", "STCI"};
  for (int i = 0; i < 4; ++i) {
    // The cast restores the array type of a four-letter literal, which the pointer table has lost
    // and spTag needs.
    if (field == spTag(*reinterpret_cast<const char(*)[5]>(kTags[i]))) return i;
  }
  return -1;
}

// The entry the fields fill: refused when the count was not given or all
// entries are filled, as the table is filled by position.
qxEntry* Current(qxEntryTable* table, LONG index) {
  if (table == nullptr || index < 0 || index >= table->count) return nullptr;
  return &table->entries[index];
}

// Replaces the table's list with m texts, which must follow directly as "STAL" fields; any other
// tag among them, the end tag included, is an error. A count of zero leaves the present list
// alone.
LONG ReadAlternatives(LONG file, qxEntryTable* table, LONG m) {
  if (m <= 0) return 0;
  auto* list = static_cast<CHAR**>(bxNewArrayPtrN(sizeof(CHAR*), m));
  if (list == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  for (LONG i = 0; i < table->alternativeCount; ++i) bxDisposPtr(table->alternatives[i]);
  bxDisposPtr(table->alternatives);
  // The table owns the list before its texts are read, so a failure halfway leaves it to be freed
  // with the table.
  table->alternatives = list;
  table->alternativeCount = m;
  for (LONG i = 0; i < m; ++i) {
    DWORD tag = 0;
    if (LONG r = spReadTag(file, &tag)) return r;
    if (tag != spTag("STAL")) return SPL_FAIL(engine_message::kBadTag);
    if (LONG r = ReadText(file, &list[i])) return r;
  }
  return 0;
}

// The table under construction is not yet in the caller's slot, so it has to be freed here; the
// slot ends up null.
LONG Fail(qxEntryTable** slot, qxEntryTable* table, LONG r) {
  objFreeEntryTable(table);
  *slot = nullptr;
  return r;
}

}  // namespace

// Unlike the table readers below, this puts the new record into the slot before reading. An empty
// record thus leaves a blank object there, and a failure leaves a partly filled one for the caller
// to free.
LONG spRead3DText(LONG file, qx3DText** slot) {
  objFree3DText(std::exchange(*slot, nullptr));
  qx3DText* record = objNew3DText();
  if (record == nullptr) return SPL_FAIL(engine_message::kNoMemory);
  *slot = record;
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  for (;;) {
    DWORD field = 0;
    bool end = false;
    if (LONG r = spNextField(file, &field, &end)) return r;
    if (end) return 0;
    LONG r = 0;
    if (field == spTag("STNM")) {
      r = spReadStringMax(file, record->name, sizeof(record->name));
    } else if (field == spTag("STRS")) {
      r = spReadStringMax(file, record->mainFile, sizeof(record->mainFile));
    } else if (field == spTag("STF1") || field == spTag("STF2")) {
      qx3DTextFile& embedded = record->files[field == spTag("STF1") ? 0 : 1];
      r = spReadStringMax(file, embedded.name, sizeof(embedded.name));
    } else if (field == spTag("PRF1") || field == spTag("PRF2")) {
      qx3DTextFile& embedded = record->files[field == spTag("PRF1") ? 0 : 1];
      // Pointer and size are cleared before the read, so a failure cannot leave the record
      // pointing at freed data.
      bxDisposPtr(std::exchange(embedded.data, nullptr));
      embedded.size = 0;
      r = spReadBlock(file, &embedded.data, &embedded.size);
    } else {
      r = spTagPayloadSize(file, field);
    }
    if (r != 0) return r;
  }
}

// "SHNP" must come first, since it creates the table with a fixed number of entries. The entry
// fields then fill the entry at index until "SHVT" closes it. The slot receives the table only
// after the end tag.
LONG spReadComponentTable(LONG file, qxEntryTable** slot) {
  objFreeEntryTable(std::exchange(*slot, nullptr));
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  qxEntryTable* table = nullptr;
  LONG index = 0;
  for (;;) {
    DWORD field = 0;
    bool end = false;
    if (LONG r = spNextField(file, &field, &end)) return Fail(slot, table, r);
    if (end) break;
    LONG r = 0;
    WORD w = 0;
    LONG v = 0;
    // Known fields are told apart from unknown ones up front, so that a known field before the
    // count is refused while an unknown one is merely passed over.
    const bool entryField = field == spTag("STPN") || field == spTag("STPD") || field == spTag("STPP") ||
                            field == spTag("STPV") || field == spTag("SHPT") || field == spTag("SHPP") ||
                            field == spTag("LOPF") || field == spTag("LODI") || field == spTag("SHVT");
    const bool headField = field == spTag("SHTY") || HeadText(field) >= 0 || field == spTag("SHNA");
    if (field == spTag("SHNP")) {
      r = spReadWord(file, &w);
      // A second count is refused, as a new table would drop the first one with everything read
      // into it.
      if (r == 0 && table != nullptr) r = SPL_FAIL(engine_message::kBadData);
      if (r == 0) {
        table = objNewEntryTable(w);
        if (table == nullptr) r = SPL_FAIL(engine_message::kNoMemory);
        index = 0;
      }
    } else if ((entryField || headField) && table == nullptr) {
      r = SPL_FAIL(engine_message::kBadData);
    } else if (field == spTag("SHTY")) {
      r = spReadWordInt(file, &table->kind);
    } else if (const int h = HeadText(field); h >= 0) {
      r = ReadText(file, &table->strings[h]);
    } else if (field == spTag("SHNA")) {
      r = spReadWord(file, &w);
      if (r == 0) r = ReadAlternatives(file, table, w);
    } else if (entryField) {
      qxEntry* e = Current(table, index);
      if (e == nullptr) {
        r = SPL_FAIL(engine_message::kBadData);
      } else if (field == spTag("STPN")) {
        r = ReadText(file, &e->name);
      } else if (field == spTag("STPD") || field == spTag("STPP") || field == spTag("STPV")) {
        r = ReadText(file, &e->texts[field == spTag("STPD") ? 0 : field == spTag("STPP") ? 1 : 2]);
      } else if (field == spTag("SHPT") || field == spTag("SHPP")) {
        r = spReadWordInt(file, &v);
        e->values[field == spTag("SHPT") ? 0 : 1] = v;
      } else if (field == spTag("LOPF") || field == spTag("LODI")) {
        r = spReadDword(file, &e->values[field == spTag("LOPF") ? 2 : 3]);
      } else {
        r = spReadWordInt(file, &e->lastValue);
        // "SHVT" is the last field of an entry. With a count of 2, the second one moves index to
        // 2, and any further entry field is refused by Current.
        ++index;
      }
    } else {
      r = spTagPayloadSize(file, field);
    }
    if (r != 0) return Fail(slot, table, r);
  }
  *slot = table;
  // A record without "SHNP" succeeds with a null slot, and one with fewer entries than its count
  // is accepted as well.
  return 0;
}

// Here an entry is opened by its name, "STPN", and closed by its value, "STPV". Two reserved names
// are not entries: their values go into the table's head, and the next "STPV" is routed by what
// the last name was.
LONG spReadEarlierParameters(LONG file, qxEntryTable** slot) {
  objFreeEntryTable(std::exchange(*slot, nullptr));
  bool empty = false;
  if (LONG failed = spBeginCompound(file, &empty)) return failed;
  if (empty) return 0;
  qxEntryTable* table = nullptr;
  LONG index = 0;
  // Remembers a reserved name until its value arrives; entryOpen does the same for an ordinary
  // one.
  enum class Special { None, Name, Files } special = Special::None;
  bool entryOpen = false;
  for (;;) {
    DWORD field = 0;
    bool end = false;
    if (LONG r = spNextField(file, &field, &end)) return Fail(slot, table, r);
    if (end) break;
    LONG r = 0;
    WORD w = 0;
    if (field == spTag("SHNP")) {
      r = spReadWord(file, &w);
      if (r == 0 && table != nullptr) r = SPL_FAIL(engine_message::kBadData);
      if (r == 0) {
        table = objNewEntryTable(w);
        if (table == nullptr) r = SPL_FAIL(engine_message::kNoMemory);
        index = 0;
      }
    } else if (table == nullptr && (field == spTag("SHTY") || field == spTag("STSP") || field == spTag("STDP") ||
                                    field == spTag("STPN") || field == spTag("STPV") || field == spTag("LOPF"))) {
      r = SPL_FAIL(engine_message::kBadData);
    } else if (field == spTag("SHTY")) {
      r = spReadWordInt(file, &table->kind);
    } else if (field == spTag("STSP") || field == spTag("STDP")) {
      r = ReadText(file, &table->strings[field == spTag("STSP") ? 0 : 1]);
    } else if (field == spTag("STPN")) {
      CHAR* name = nullptr;
      r = ReadText(file, &name);
      if (r == 0 && name != nullptr && (strcasecmp(name, "\\NAME") == 0 || strcasecmp(name, "\\FILES") == 0)) {
        special = strcasecmp(name, "\\NAME") == 0 ? Special::Name : Special::Files;
        bxDisposPtr(name);
        // The stored count includes the reserved names, so each one found lowers it: a count of 3
        // with one "\NAME" leaves room for 2 entries.
        if (table->count > 0) --table->count;
      } else if (r == 0) {
        qxEntry* e = Current(table, index);
        if (e == nullptr) {
          bxDisposPtr(name);
          r = SPL_FAIL(engine_message::kBadData);
        } else {
          special = Special::None;
          bxDisposPtr(std::exchange(e->name, name));
          // This form is given no fields for these values, so each entry gets fixed ones when it
          // is opened.
          e->values[0] = e->values[1] = 2;
          e->values[3] = 0;
          e->lastValue = 0;
          entryOpen = true;
        }
      }
    } else if (field == spTag("STPV")) {
      CHAR* value = nullptr;
      r = ReadText(file, &value);
      if (r == 0 && special == Special::Name) {
        bxDisposPtr(std::exchange(table->strings[4], value));
        special = Special::None;
      } else if (r == 0 && special == Special::Files) {
        std::string text = value != nullptr ? value : "";
        bxDisposPtr(value);
        special = Special::None;
        LONG commas = 0;
        // A comma ends a file name, so commas give the count: "a,b," makes two entries. Text
        // behind the last comma makes none, and a value without commas leaves the list unchanged.
        for (char c : text) commas += c == ',' ? 1 : 0;
        if (commas > 0) {
          auto* list = static_cast<CHAR**>(bxNewArrayPtrN(sizeof(CHAR*), commas));
          if (list == nullptr) r = SPL_FAIL(engine_message::kNoMemory);
          size_t from = 0;
          for (LONG i = 0; r == 0 && i < commas; ++i) {
            const size_t comma = text.find(',', from);
            list[i] = CopyText(text.substr(from, comma - from));
            if (list[i] == nullptr) r = SPL_FAIL(engine_message::kNoMemory);
            from = comma + 1;
          }
          if (list != nullptr) {
            for (LONG i = 0; i < table->alternativeCount; ++i) bxDisposPtr(table->alternatives[i]);
            bxDisposPtr(table->alternatives);
            table->alternatives = list;
            table->alternativeCount = commas;
          }
        }
      } else if (r == 0) {
        // A value is accepted only after an ordinary name, so two values in a row are refused.
        qxEntry* e = entryOpen ? Current(table, index) : nullptr;
        if (e == nullptr) {
          bxDisposPtr(value);
          r = SPL_FAIL(engine_message::kBadData);
        } else {
          bxDisposPtr(std::exchange(e->texts[2], value));
          // The value closes the entry, and the next name fills the following one.
          ++index;
          entryOpen = false;
        }
      }
    } else if (field == spTag("LOPF")) {
      // The field belongs to the entry at index, so it has to come before that entry's "STPV",
      // which moves index on.
      qxEntry* e = Current(table, index);
      if (e == nullptr) {
        r = SPL_FAIL(engine_message::kBadData);
      } else {
        r = spReadDword(file, &e->values[2]);
      }
    } else {
      r = spTagPayloadSize(file, field);
    }
    // Repeated after every field once the table exists, so that strings[2] ends up as an empty
    // text, if memory allows, and strings[3] as null, whatever the fields were.
    if (table != nullptr) {
      if (table->strings[2] == nullptr) table->strings[2] = CopyText("");
      if (table->strings[2] != nullptr) table->strings[2][0] = '\0';
      bxDisposPtr(std::exchange(table->strings[3], nullptr));
    }
    if (r != 0) return Fail(slot, table, r);
  }
  *slot = table;
  return 0;
}
