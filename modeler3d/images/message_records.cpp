/*
 * Checks every index before touching the array, with numbers and addresses sharing the same slots.
 */
#include "images/message_records.h"

// With a count of zero or less no array is made, and each access then counts as out of range.
ValueArray::ValueArray(int count) : count_(count) {
  if (count > 0) values_ = std::make_unique<intptr_t[]>(static_cast<size_t>(count));
}

intptr_t ValueArray::SetAt(int i, intptr_t value) {
  if (values_ && i >= 0 && i < count_) values_[static_cast<size_t>(i)] = value;
  return value;
}

intptr_t ValueArray::GetAt(int i) const {
  return (values_ && i >= 0 && i < count_) ? values_[static_cast<size_t>(i)] : -1;
}

void ValueArray::SetPointerAt(int i, void* pointer) { SetAt(i, reinterpret_cast<intptr_t>(pointer)); }

void* ValueArray::GetPointerAt(int i) const {
  return (values_ && i >= 0 && i < count_) ? reinterpret_cast<void*>(values_[static_cast<size_t>(i)]) : nullptr;
}
