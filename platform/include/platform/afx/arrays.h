// The framework's arrays: CArray and its typed forms. Elements live in a
// std::vector; indices are checked and a bad one throws
// CInvalidArgException, as the framework reports it.
#pragma once

#include <platform/afx/collection_base.h>
#include <platform/afx/invalid_arg_exception.h>
#include <platform/afx/object.h>
#include <platform/afx/string.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;
  CArray(const CArray&) = delete;
  CArray& operator=(const CArray&) = delete;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(data_.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return data_.empty(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }

  // New elements are value-initialised (zero for numbers and pointers).
  // growBy (when not -1) sets how many elements each reallocation adds; 0
  // lets the array choose from its size.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    if (newSize < 0) AfxThrowInvalidArgException();
    if (growBy >= 0) growBy_ = growBy;
    if (newSize == 0) {
      data_.clear();
      data_.shrink_to_fit();
      return;
    }
    Reserve(newSize);
    data_.resize(static_cast<size_t>(newSize));
  }
  void FreeExtra() { data_.shrink_to_fit(); }
  void RemoveAll() { SetSize(0); }

  const TYPE& GetAt(INT_PTR index) const { return data_[Checked(index)]; }
  TYPE& GetAt(INT_PTR index) { return data_[Checked(index)]; }
  void SetAt(INT_PTR index, ARG_TYPE element) { data_[Checked(index)] = element; }
  const TYPE& ElementAt(INT_PTR index) const { return GetAt(index); }
  TYPE& ElementAt(INT_PTR index) { return GetAt(index); }
  const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
  TYPE& operator[](INT_PTR index) { return GetAt(index); }
  const TYPE* GetData() const { return data_.empty() ? nullptr : data_.data(); }
  TYPE* GetData() { return data_.empty() ? nullptr : data_.data(); }

  // Grows the array up to index when needed; a negative index throws.
  void SetAtGrow(INT_PTR index, ARG_TYPE element) {
    if (index < 0) AfxThrowInvalidArgException();
    TYPE copy(element);  // element may live in this array
    if (index >= GetSize()) SetSize(index + 1);
    data_[static_cast<size_t>(index)] = std::move(copy);
  }
  INT_PTR Add(ARG_TYPE element) {
    INT_PTR index = GetSize();
    SetAtGrow(index, element);
    return index;
  }
  // Appends a copy of other; returns the index of its first element here.
  INT_PTR Append(const CArray& other) {
    INT_PTR start = GetSize();
    std::vector<TYPE> copy(other.data_);
    Reserve(start + static_cast<INT_PTR>(copy.size()));
    std::move(copy.begin(), copy.end(), std::back_inserter(data_));
    return start;
  }
  void Copy(const CArray& other) {
    if (&other != this) data_ = other.data_;
  }

  // Inserts count copies at index; an index past the end grows the array
  // first, so the copies start exactly there.
  void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1) {
    if (index < 0 || count <= 0) AfxThrowInvalidArgException();
    TYPE copy(element);
    if (index >= GetSize()) {
      SetSize(index + count);
    } else {
      Reserve(GetSize() + count);
      data_.insert(data_.begin() + index, static_cast<size_t>(count), TYPE());
    }
    std::fill_n(data_.begin() + index, count, copy);
  }
  void InsertAt(INT_PTR start, const CArray* other) {
    if (!other || start < 0) AfxThrowInvalidArgException();
    if (other->IsEmpty()) return;
    std::vector<TYPE> copy(other->data_);
    if (start > GetSize()) SetSize(start);
    Reserve(GetSize() + static_cast<INT_PTR>(copy.size()));
    data_.insert(data_.begin() + start, std::make_move_iterator(copy.begin()), std::make_move_iterator(copy.end()));
  }
  // Removes count elements from index; the range must lie in the array.
  void RemoveAt(INT_PTR index, INT_PTR count = 1) {
    if (index < 0 || count < 0 || index + count > GetSize()) AfxThrowInvalidArgException();
    data_.erase(data_.begin() + index, data_.begin() + index + count);
  }

  // The count, then each element.
  void Serialize(CArchive& archive) override {
    if (archive.IsStoring()) {
      platform::afx::WriteCount(archive, data_.size());
      for (auto& element : data_) SerializeElement(archive, element);
      return;
    }
    DWORD_PTR count = platform::afx::ReadCount(archive);
    std::vector<TYPE> loaded;
    loaded.reserve(std::min(count, platform::afx::kMaxReserveOnLoad));
    for (DWORD_PTR i = 0; i < count; ++i) SerializeElement(archive, loaded.emplace_back());
    data_ = std::move(loaded);
  }

 private:
  size_t Checked(INT_PTR index) const {
    if (index < 0 || index >= GetSize()) AfxThrowInvalidArgException();
    return static_cast<size_t>(index);
  }
  // Reallocations add growBy_ elements, or an eighth of the size (4 to
  // 1024) when growBy_ is 0.
  void Reserve(INT_PTR size) {
    if (static_cast<size_t>(size) <= data_.capacity()) return;
    INT_PTR grow = growBy_ ? growBy_ : std::clamp<INT_PTR>(GetSize() / 8, 4, 1024);
    INT_PTR capacity = static_cast<INT_PTR>(data_.capacity());
    data_.reserve(static_cast<size_t>(data_.empty() ? std::max(size, growBy_) : std::max(size, capacity + grow)));
  }

  std::vector<TYPE> data_;
  INT_PTR growBy_ = 0;
};

#define AFX_TYPED_ARRAY(class_name, element_type, arg_type, declare) \
  class PLATFORM_API class_name : public CArray<element_type, arg_type> { \
    declare(class_name)                                                \
  };

AFX_TYPED_ARRAY(CByteArray, BYTE, BYTE, DECLARE_SERIAL)
AFX_TYPED_ARRAY(CWordArray, WORD, WORD, DECLARE_SERIAL)
AFX_TYPED_ARRAY(CDWordArray, DWORD, DWORD, DECLARE_SERIAL)
AFX_TYPED_ARRAY(CUIntArray, UINT, UINT, DECLARE_DYNAMIC)
AFX_TYPED_ARRAY(CPtrArray, void*, void*, DECLARE_DYNAMIC)
// Holds the objects' addresses; it owns nothing.
AFX_TYPED_ARRAY(CObArray, CObject*, CObject*, DECLARE_DYNAMIC)
AFX_TYPED_ARRAY(CStringArray, CString, const CString&, DECLARE_SERIAL)

#undef AFX_TYPED_ARRAY
