/*
 * Keeps up to sixteen values as text and converts them to or from numbers at each call. Reads and
 * writes go through SetItem or GetItem, so a missing or unset entry reads as "?" or zero and
 * ignores writes.
 */
#include "images/value_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void ValueList::AddItems(int n) {
  // The request is all or nothing: with 14 items present, adding 3 adds none.
  if (n < 0 || count_ + n > kCapacity) return;
  for (int i = 0; i < n; ++i) items_[static_cast<size_t>(count_++)] = std::make_unique<ValueItem>();
}

ValueItem* ValueList::GetItem(int i) const {
  return (i >= 0 && i < kCapacity) ? items_[static_cast<size_t>(i)].get() : nullptr;
}

const ValueItem* ValueList::SetItem(int i) const {
  const ValueItem* item = GetItem(i);
  return (item && !item->IsUnset()) ? item : nullptr;
}

void ValueList::GetText(int i, char* out) const {
  const ValueItem* item = SetItem(i);
  std::strcpy(out, item ? item->value.GetText() : "?");
}

double ValueList::GetFloat(int i) const {
  const ValueItem* item = SetItem(i);
  return item ? std::atof(item->value.GetText()) : 0.0;
}

int ValueList::GetInt(int i) const {
  const ValueItem* item = SetItem(i);
  return item ? std::atoi(item->value.GetText()) : 0;
}

void ValueList::SetText(int i, const char* text) {
  ValueItem* item = GetItem(i);
  if (item && !item->IsUnset()) item->value.Assign(text);
}

void ValueList::SetFloat(int i, float value) {
  char text[64];
  // Even the largest float needs only 47 characters plus the terminator in this form.
  std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
  SetText(i, text);
}

void ValueList::SetInt(int i, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  SetText(i, text);
}
