#include "images/message_records.h"

ValueArray::ValueArray(int count) : count_(count) {
  if (count > 0) values_ = std::make_unique<int32_t[]>(static_cast<size_t>(count));
}

int32_t ValueArray::SetAt(int i, int32_t value) {
  if (values_ && i >= 0 && i < count_) values_[static_cast<size_t>(i)] = value;
  return value;
}

int32_t ValueArray::GetAt(int i) const {
  return (values_ && i >= 0 && i < count_) ? values_[static_cast<size_t>(i)] : -1;
}

void ValueArray::SetPointerAt(int i, void* pointer) {
  if (!values_ || i < 0 || i >= count_) return;
  if (!pointers_) pointers_ = std::make_unique<void*[]>(static_cast<size_t>(count_));
  pointers_[static_cast<size_t>(i)] = pointer;
}

void* ValueArray::GetPointerAt(int i) const {
  return (pointers_ && i >= 0 && i < count_) ? pointers_[static_cast<size_t>(i)] : nullptr;
}
