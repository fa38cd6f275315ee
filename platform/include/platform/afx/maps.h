// The framework's hash maps: CMap and its typed forms. Keys hash into a
// fixed number of buckets (17 unless InitHashTable says otherwise); a new
// key goes to the front of its bucket, and iteration walks the buckets in
// order. A POSITION is the address of the next association, so the key just
// returned by GetNextAssoc may be removed during the walk.
#pragma once

#include <platform/afx/collection_base.h>
#include <platform/afx/lists.h>
#include <platform/afx/object.h>
#include <platform/afx/string.h>

#include <algorithm>
#include <list>
#include <type_traits>
#include <utility>
#include <vector>

// How maps hash a key: texts by their bytes, numbers and addresses by their
// value without its low four bits. Specialise for other key types.
template <class ARG_KEY>
UINT HashKey(ARG_KEY key) {
  if constexpr (std::is_convertible_v<ARG_KEY, LPCSTR>) {
    UINT hash = 0;
    for (LPCSTR text = static_cast<LPCSTR>(key); *text; ++text) {
      hash = (hash << 5) + hash + static_cast<BYTE>(*text);
    }
    return hash;
  } else if constexpr (std::is_pointer_v<std::remove_cvref_t<ARG_KEY>>) {
    return static_cast<UINT>(reinterpret_cast<DWORD_PTR>(key) >> 4);
  } else {
    return static_cast<UINT>(static_cast<DWORD_PTR>(key) >> 4);
  }
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
  struct Assoc;
  using Bucket = std::list<Assoc>;
  struct Assoc {
    KEY key;
    VALUE value;
    UINT bucket;
    typename Bucket::iterator self;
  };

 public:
  static constexpr UINT kDefaultHashTableSize = 17;

  // The block size is how the framework allocated associations; unused here.
  explicit CMap(INT_PTR blockSize = 10) { static_cast<void>(blockSize); }
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;

  INT_PTR GetCount() const { return count_; }
  INT_PTR GetSize() const { return count_; }
  BOOL IsEmpty() const { return count_ == 0; }
  UINT GetHashTableSize() const { return hashTableSize_; }

  // Sets the number of buckets (a prime is best); entries already in the map
  // are rehashed. The table itself is made on the first insertion unless
  // allocateNow.
  void InitHashTable(UINT hashSize, BOOL allocateNow = TRUE) {
    if (hashSize == 0) AfxThrowInvalidArgException();
    std::vector<Bucket> old = std::exchange(buckets_, {});
    hashTableSize_ = hashSize;
    if (allocateNow || count_) buckets_.resize(hashSize);
    for (Bucket& bucket : old) {
      while (!bucket.empty()) {
        UINT index = HashKey<ARG_KEY>(bucket.front().key) % hashTableSize_;
        Bucket& target = buckets_[index];
        target.splice(target.begin(), bucket, bucket.begin());
        target.front().bucket = index;
        target.front().self = target.begin();
      }
    }
  }

  BOOL Lookup(ARG_KEY key, VALUE& value) const {
    const Assoc* assoc = Find(key);
    if (!assoc) return FALSE;
    value = assoc->value;
    return TRUE;
  }
  // The value of key, added value-initialised when missing.
  VALUE& operator[](ARG_KEY key) {
    if (Assoc* assoc = Find(key)) return assoc->value;
    if (buckets_.empty()) buckets_.resize(hashTableSize_);
    UINT index = HashKey<ARG_KEY>(key) % hashTableSize_;
    Bucket& bucket = buckets_[index];
    bucket.push_front(Assoc{KEY(key), VALUE(), index, {}});
    bucket.front().self = bucket.begin();
    ++count_;
    return bucket.front().value;
  }
  void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }
  BOOL RemoveKey(ARG_KEY key) {
    Assoc* assoc = Find(key);
    if (!assoc) return FALSE;
    buckets_[assoc->bucket].erase(assoc->self);
    --count_;
    return TRUE;
  }
  // Empties the map; the hash table size stays.
  void RemoveAll() {
    buckets_.clear();
    count_ = 0;
  }

  POSITION GetStartPosition() const { return count_ ? BEFORE_START_POSITION : nullptr; }
  void GetNextAssoc(POSITION& position, KEY& key, VALUE& value) const {
    if (!position) AfxThrowInvalidArgException();
    const Assoc* assoc = position == BEFORE_START_POSITION ? FirstFrom(0) : reinterpret_cast<const Assoc*>(position);
    if (!assoc) AfxThrowInvalidArgException();
    key = assoc->key;
    value = assoc->value;
    auto next = std::next(assoc->self);
    const Assoc* following = next != buckets_[assoc->bucket].end() ? &*next : FirstFrom(assoc->bucket + 1);
    position = following ? reinterpret_cast<POSITION>(const_cast<Assoc*>(following)) : nullptr;
  }

  // The count, then each key and value in iteration order; loading adds to
  // what the map holds.
  void Serialize(CArchive& archive) override {
    if (archive.IsStoring()) {
      platform::afx::WriteCount(archive, static_cast<DWORD_PTR>(count_));
      for (Bucket& bucket : buckets_) {
        for (Assoc& assoc : bucket) {
          SerializeElement(archive, assoc.key);
          SerializeElement(archive, assoc.value);
        }
      }
      return;
    }
    // Loaded entries join the map only once all of them were read.
    DWORD_PTR count = platform::afx::ReadCount(archive);
    std::vector<std::pair<KEY, VALUE>> loaded;
    loaded.reserve(std::min(count, platform::afx::kMaxReserveOnLoad));
    for (DWORD_PTR i = 0; i < count; ++i) {
      auto& [key, value] = loaded.emplace_back();
      SerializeElement(archive, key);
      SerializeElement(archive, value);
    }
    for (auto& [key, value] : loaded) (*this)[key] = std::move(value);
  }

 private:
  Assoc* Find(ARG_KEY key) const {
    if (buckets_.empty()) return nullptr;
    auto& bucket = const_cast<Bucket&>(buckets_[HashKey<ARG_KEY>(key) % hashTableSize_]);
    for (Assoc& assoc : bucket) {
      if (CompareElements<KEY, std::remove_cvref_t<ARG_KEY>>(&assoc.key, &key)) return &assoc;
    }
    return nullptr;
  }
  const Assoc* FirstFrom(size_t bucket) const {
    for (; bucket < buckets_.size(); ++bucket) {
      if (!buckets_[bucket].empty()) return &buckets_[bucket].front();
    }
    return nullptr;
  }

  std::vector<Bucket> buckets_;
  UINT hashTableSize_ = kDefaultHashTableSize;
  INT_PTR count_ = 0;
};

#define AFX_TYPED_MAP(class_name, key_type, arg_key, value_type, arg_value, declare) \
  class PLATFORM_API class_name : public CMap<key_type, arg_key, value_type, arg_value> { \
    declare(class_name)                                                                \
   public:                                                                             \
    explicit class_name(INT_PTR blockSize = 10) : CMap(blockSize) {}                   \
  };

// The maps to objects hold the objects' addresses; they own nothing.
AFX_TYPED_MAP(CMapStringToPtr, CString, LPCSTR, void*, void*, DECLARE_DYNAMIC)
AFX_TYPED_MAP(CMapStringToOb, CString, LPCSTR, CObject*, CObject*, DECLARE_DYNAMIC)
AFX_TYPED_MAP(CMapStringToString, CString, LPCSTR, CString, LPCSTR, DECLARE_SERIAL)
AFX_TYPED_MAP(CMapPtrToPtr, void*, void*, void*, void*, DECLARE_DYNAMIC)
AFX_TYPED_MAP(CMapPtrToWord, void*, void*, WORD, WORD, DECLARE_DYNAMIC)
AFX_TYPED_MAP(CMapWordToPtr, WORD, WORD, void*, void*, DECLARE_DYNAMIC)
AFX_TYPED_MAP(CMapWordToOb, WORD, WORD, CObject*, CObject*, DECLARE_DYNAMIC)

#undef AFX_TYPED_MAP
