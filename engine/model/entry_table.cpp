// Parameter tables of internet component items and numbered data links.
#include <qndul50/memory.h>

#include <cstring>
#include <iterator>

#include "model/model.h"

namespace {

// Absent text is not a failure and leaves ok alone. The flag is only ever cleared here, so one
// flag can collect the result of many copies.
CHAR* CopyText(const CHAR* text, bool& ok) {
  if (text == nullptr) return nullptr;
  const size_t length = std::strlen(text);
  auto* copy = static_cast<CHAR*>(bxNewPtrN(static_cast<LONG>(length + 1)));
  if (copy == nullptr) {
    ok = false;
    return nullptr;
  }
  std::memcpy(copy, text, length + 1);
  return copy;
}

}  // namespace

// A count of 0 gives a valid table without an entry array; a negative count gives nullptr.
qxEntryTable* objNewEntryTable(LONG n) {
  if (n < 0) return nullptr;
  auto* table = static_cast<qxEntryTable*>(bxNewPtrN(sizeof(qxEntryTable)));
  if (table == nullptr) return nullptr;
  if (n > 0) {
    table->entries = static_cast<qxEntry*>(bxNewPtrN(static_cast<LONG>(sizeof(qxEntry) * static_cast<size_t>(n))));
    if (table->entries == nullptr) {
      bxDisposPtr(table);
      return nullptr;
    }
  }
  table->count = n;
  return table;
}

// Works from the inside out, because the strings can only be reached through the arrays that hold
// them. The null tests on the arrays guard against a count without an array.
void objFreeEntryTable(qxEntryTable* table) {
  if (table == nullptr) return;
  for (CHAR* text : table->strings) bxDisposPtr(text);
  for (LONG i = 0; table->alternatives != nullptr && i < table->alternativeCount; ++i) {
    bxDisposPtr(table->alternatives[i]);
  }
  bxDisposPtr(table->alternatives);
  for (LONG i = 0; table->entries != nullptr && i < table->count; ++i) {
    bxDisposPtr(table->entries[i].name);
    for (CHAR* text : table->entries[i].texts) bxDisposPtr(text);
  }
  bxDisposPtr(table->entries);
  bxDisposPtr(table);
}

// A failed string does not stop the loops. Every slot they cover ends up with either its own copy
// or null, so objFreeEntryTable can release a partly filled copy.
qxEntryTable* objCopyEntryTable(const qxEntryTable* table) {
  if (table == nullptr) return nullptr;
  qxEntryTable* copy = objNewEntryTable(table->count);
  if (copy == nullptr) return nullptr;
  bool ok = true;
  copy->kind = table->kind;
  for (size_t i = 0; i < std::size(table->strings); ++i) copy->strings[i] = CopyText(table->strings[i], ok);
  for (LONG i = 0; table->entries != nullptr && i < table->count; ++i) {
    const qxEntry& from = table->entries[i];
    qxEntry& to = copy->entries[i];
    to.name = CopyText(from.name, ok);
    for (size_t t = 0; t < std::size(from.texts); ++t) to.texts[t] = CopyText(from.texts[t], ok);
    std::memcpy(to.values, from.values, sizeof(to.values));
    to.lastValue = from.lastValue;
  }
  if (ok && table->alternatives != nullptr && table->alternativeCount > 0) {
    const auto bytes = static_cast<LONG>(sizeof(CHAR*) * static_cast<size_t>(table->alternativeCount));
    copy->alternatives = static_cast<CHAR**>(bxNewPtrN(bytes));
    ok = copy->alternatives != nullptr;
    if (ok) {
      // The count is set only once the array exists, since objFreeEntryTable uses it to walk the
      // slots.
      copy->alternativeCount = table->alternativeCount;
      for (LONG i = 0; i < table->alternativeCount; ++i) copy->alternatives[i] = CopyText(table->alternatives[i], ok);
    }
  }
  if (!ok) {
    objFreeEntryTable(copy);
    return nullptr;
  }
  return copy;
}

// Returns the one-based number of the link for this pair, appending a copy if there is none. 0
// means a null argument or failed allocation, never a position.
LONG objDataLinkIndex(const qxDataPair* pair, qxPresentation* presentation) {
  if (pair == nullptr || presentation == nullptr) return 0;
  const qxDataLink* found = objFindDataLink(pair, presentation);
  LONG position = 1;
  // When nothing was found, no link compares equal to null, so the walk also counts the list.
  // After three links position is 4, the number of the link about to be appended; an empty list
  // leaves 1.
  for (const qxDataLink* link = presentation->firstPresentationLink; link != nullptr; link = link->next, ++position) {
    if (link == found) return position;
  }
  auto* link = static_cast<qxDataLink*>(bxNewPtrN(sizeof(qxDataLink)));
  if (link == nullptr) return 0;
  link->pair = objCopyDataPair(pair);
  if (link->pair == nullptr) {
    bxDisposPtr(link);
    return 0;
  }
  // Appending at the tail is what makes the counted position right; inserting elsewhere would
  // shift the numbers of later links.
  objAddPresentationLink(link, presentation);
  link->position = position;
  return position;
}
