// A growable array of plain values that keeps its first N elements inside
// itself, so that the small shapes drawing deals with cost no allocation.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace platform::gdi {

template <class T, size_t N>
class SmallBuffer {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>);

 public:
  SmallBuffer() = default;
  SmallBuffer(const SmallBuffer&) = delete;
  SmallBuffer& operator=(const SmallBuffer&) = delete;

  T* data() { return data_; }
  const T* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T& back() { return data_[size_ - 1]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  operator std::span<const T>() const { return {data_, size_}; }

  void clear() { size_ = 0; }
  // New elements are left as they are: callers write them.
  void resize(size_t n) {
    reserve(n);
    size_ = n;
  }
  void reserve(size_t n) {
    if (n <= capacity_) return;
    std::vector<T> grown(std::max(n, 2 * capacity_));
    if (size_ > 0) std::memcpy(grown.data(), data_, size_ * sizeof(T));
    heap_.swap(grown);
    data_ = heap_.data();
    capacity_ = heap_.size();
  }
  void push_back(const T& value) {
    if (size_ == capacity_) reserve(size_ + 1);
    data_[size_++] = value;
  }
  template <class Pred>
  void erase_if(Pred pred) {
    size_ = static_cast<size_t>(std::remove_if(begin(), end(), pred) - begin());
  }

 private:
  T inline_[N];
  std::vector<T> heap_;
  T* data_ = inline_;
  size_t size_ = 0;
  size_t capacity_ = N;
};

}  // namespace platform::gdi
