// An array of owned records kept in ascending key order, searched from a
// remembered position so that sequential work finds each record next to
// the previous one.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class bxCSortedPtrArray {
 public:
  using Slot = std::unique_ptr<T>;

  int32_t GetSize() const { return static_cast<int32_t>(items_.size()); }
  T* At(int32_t index) const { return items_[static_cast<size_t>(index)].get(); }
  int32_t Hint() const { return hint_; }
  void SetHint(int32_t hint) { hint_ = hint; }

  // The record with the key or null; when found and asked, the hint moves
  // to it.
  T* Find(int32_t key, bool updateHint) {
    const int32_t last = GetSize() - 1;
    if (hint_ > last) hint_ = last;
    if (last < 0) return nullptr;
    if (hint_ < 0) hint_ = 0;
    int32_t from = hint_;
    int32_t to = last;
    if (At(hint_)->key > key) {
      from = 0;
      to = hint_;
    }
    for (int32_t i = from; i <= to; ++i) {
      T* record = At(i);
      if (record->key == key) {
        if (updateHint) hint_ = i;
        return record;
      }
      if (record->key > key) return nullptr;
    }
    return nullptr;
  }

  // Index of the first record whose key is at least `key`; the size when
  // there is none.
  int32_t LowerBound(int32_t key) const {
    int32_t i = 0;
    while (i < GetSize() && At(i)->key < key) ++i;
    return i;
  }

  // Inserts in key order (throws std::bad_alloc); the hint moves to it.
  T* InsertSorted(Slot record) {
    if (!record) return nullptr;
    int32_t start = 0;
    if (hint_ >= 0 && hint_ < GetSize() && record->key >= At(hint_)->key) start = hint_;
    int32_t i = start;
    while (i < GetSize() && At(i)->key <= record->key) ++i;
    items_.insert(items_.begin() + i, std::move(record));
    hint_ = i;
    return At(i);
  }

  // Appends a record known to have the largest key.
  T* Append(Slot record) {
    items_.push_back(std::move(record));
    return items_.back().get();
  }

  void RemoveAt(int32_t index) { items_.erase(items_.begin() + index); }
  void RemoveRange(int32_t first, int32_t count) { items_.erase(items_.begin() + first, items_.begin() + first + count); }
  void RemoveAll() {
    items_.clear();
    items_.shrink_to_fit();
    hint_ = 0;
  }
  void FreeExtra() { items_.shrink_to_fit(); }

 private:
  std::vector<Slot> items_;
  int32_t hint_ = 0;
};
