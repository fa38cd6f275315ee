// Data pairs and the presentation's lists of links to them.
#include <qndul50/memory.h>

#include <cstring>

#include "model/model.h"

namespace {

// The length comes from the allocator, so block must be the start of an allocated block. An absent
// block and a failed copy both give nullptr; callers tell them apart by looking at the source.
void* CopyBlock(const void* block) {
  const LONG size = bxSizePtr(block);
  if (size <= 0) return nullptr;
  void* copy = bxNewPtrN(size);
  if (copy != nullptr) std::memcpy(copy, block, size);
  return copy;
}

// Walks to the tail so that links keep the order in which they were added. The list takes over the
// link; it must not be in another list, since prev and next are overwritten.
void Append(qxDataLink** head, qxDataLink* link, qxPresentation* presentation) {
  qxDataLink* last = nullptr;
  for (qxDataLink* at = *head; at != nullptr; at = at->next) last = at;
  link->prev = last;
  link->next = nullptr;
  link->presentation = presentation;
  (last != nullptr ? last->next : *head) = link;
}

}  // namespace

qxDataPair* objCopyDataPair(const qxDataPair* source) {
  if (source == nullptr) return nullptr;
  qxDataPair* pair = objNewDataPair();
  if (pair == nullptr) return nullptr;
  *pair = *source;
  // The structure copy has just put the source's own pointers into the new pair. Both must be
  // replaced before any failure path, or objFreeDataPair would release blocks that still belong to
  // the source.
  pair->first = CopyBlock(source->first);
  pair->values = static_cast<LONG*>(CopyBlock(source->values));
  if ((source->first != nullptr && pair->first == nullptr) || (source->values != nullptr && pair->values == nullptr)) {
    objFreeDataPair(pair);
    return nullptr;
  }
  return pair;
}

// Kind, reference, value, rectangle and the values buffer decide; the first block takes no part.
// Two null pairs are equal.
bool objDataPairsEqual(const qxDataPair* a, const qxDataPair* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  if (a->kind != b->kind || a->reference != b->reference || a->value != b->value ||
      std::memcmp(&a->rect, &b->rect, sizeof(RECT)) != 0) {
    return false;
  }
  if (a->kind <= 0) return true;
  // Each pair holds `kind` values; a missing or short buffer matches only an equal one.
  const size_t bytes = sizeof(LONG) * static_cast<size_t>(a->kind);
  // With kind 3 and four-byte LONGs, 12 bytes are needed, so a buffer of 8 counts as missing and
  // is never read past its end.
  const bool aHas = a->values != nullptr && static_cast<size_t>(bxSizePtr(a->values)) >= bytes;
  const bool bHas = b->values != nullptr && static_cast<size_t>(bxSizePtr(b->values)) >= bytes;
  if (!aHas || !bHas) return aHas == bHas;
  return std::memcmp(a->values, b->values, bytes) == 0;
}

// TRUE means that an equal link is present afterwards, whether it was found or added. The pair is
// copied, so the caller keeps its own.
BOOL objAddDataLink(qxPresentation* presentation, const qxDataPair* pair) {
  if (presentation == nullptr || pair == nullptr) return FALSE;
  for (qxDataLink* link = presentation->firstDataLink; link != nullptr; link = link->next) {
    if (objDataPairsEqual(link->pair, pair)) return TRUE;
  }
  auto* link = static_cast<qxDataLink*>(bxNewPtrN(sizeof(qxDataLink)));
  if (link == nullptr) return FALSE;
  link->pair = objCopyDataPair(pair);
  if (link->pair == nullptr) {
    bxDisposPtr(link);
    return FALSE;
  }
  Append(&presentation->firstDataLink, link, presentation);
  return TRUE;
}

// A null pair is allowed and gives a link with no copied pair. The link is in no list until
// objAddPresentationLink appends it.
qxDataLink* objNewDataLink(const qxDataPair* pair) {
  auto* link = static_cast<qxDataLink*>(bxNewPtrN(sizeof(qxDataLink)));
  if (link == nullptr || pair == nullptr) return link;
  link->pair = objCopyDataPair(pair);
  if (link->pair == nullptr) {
    bxDisposPtr(link);
    return nullptr;
  }
  return link;
}

// Neighbours and list heads are not updated, so a linked record must be taken out of its list
// first.
void objFreeDataLink(qxDataLink* link) {
  if (link == nullptr) return;
  objFreeDataPair(link->pair);
  bxDisposPtr(link);
}

void objAddPresentationLink(qxDataLink* link, qxPresentation* presentation) {
  if (link != nullptr && presentation != nullptr) Append(&presentation->firstPresentationLink, link, presentation);
}

// Searches the presentation links, not the list that objAddDataLink fills.
qxDataLink* objFindDataLink(const qxDataPair* pair, qxPresentation* presentation) {
  if (presentation == nullptr) return nullptr;
  for (qxDataLink* link = presentation->firstPresentationLink; link != nullptr; link = link->next) {
    if (objDataPairsEqual(link->pair, pair)) return link;
  }
  return nullptr;
}
