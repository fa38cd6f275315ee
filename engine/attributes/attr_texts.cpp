/*
 * Keeps one owned copy per slot; the old block is freed first, so the new text must not lie inside
 * it.
 */
#include "attributes/attr_texts.h"

#include <qndul50/memory.h>

#include <cstring>

BOOL objReplaceText(void*& slot, const CHAR* text) {
  bxDisposPtr(slot);
  slot = nullptr;
  if (text == nullptr || *text == '\0') return TRUE;
  const size_t length = std::strlen(text);
  auto* copy = static_cast<CHAR*>(bxNewPtrN(static_cast<LONG>(length + 1)));
  if (copy == nullptr) return FALSE;
  std::memcpy(copy, text, length + 1);
  slot = copy;
  return TRUE;
}
