// A table of objects addressed by 32-bit handles.
//
// A handle packs the table's kind (5 bits), a slot generation (7 bits) and a
// slot index (20 bits). Lookups check all three, so a handle of another
// kind, a freed handle or a made-up value is refused instead of trusted.
// 0 and 0xFFFFFFFF are never issued.
#pragma once

#include <platform/types.h>

#include <memory>
#include <mutex>
#include <vector>

namespace platform {

enum class HandleKind : uint32_t {
  Global = 1,
  File = 2,
  FindFile = 3,
  Module = 4,
  RegistryKey = 5,
  Mmio = 6,
  Window = 7,
  DeviceContext = 8,
  GdiObject = 9,
  Menu = 10,
  Resource = 11,
  Sync = 12,
  Metafile = 13,
  Cursor = 14,
  Icon = 15,
  Accelerator = 16,
  Process = 17,
  Internet = 18,
  Timer = 19,
  Local = 20,
  FileMapping = 21,
  Stream = 22,
  ImageList = 23,
  Hook = 24,
  PropSheetPage = 25,
  Datasheet = 26,
  Heap = 27,
  WaveOut = 28,
  WaveIn = 29,
};

template <class T>
class HandleTable {
 public:
  explicit HandleTable(HandleKind kind) : kind_(static_cast<uint32_t>(kind)) {}
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  // Takes ownership of the object; returns 0 when the table is full.
  HANDLE add(std::unique_ptr<T> object) {
    std::lock_guard lock(mutex_);
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      if (slots_.size() >= kMaxSlots) return 0;
      index = static_cast<uint32_t>(slots_.size());
      slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.object = std::move(object);
    ++live_;
    return make(index, slot.generation);
  }

  // The object behind a live handle of this table, else null.
  T* get(HANDLE handle) const {
    std::lock_guard lock(mutex_);
    const Slot* slot = find(handle);
    return slot ? slot->object.get() : nullptr;
  }

  bool contains(HANDLE handle) const { return get(handle) != nullptr; }

  // Removes the object and hands it back; null for a handle that is not live.
  std::unique_ptr<T> remove(HANDLE handle) {
    std::lock_guard lock(mutex_);
    Slot* slot = const_cast<Slot*>(find(handle));
    if (!slot) return nullptr;
    std::unique_ptr<T> object = std::move(slot->object);
    slot->generation = (slot->generation + 1) & kGenerationMask;
    if (slot->generation == 0) slot->generation = 1;
    free_.push_back(index_of(handle));
    --live_;
    return object;
  }

  // The handle that currently holds this object, or 0.
  HANDLE handle_of(const T* object) const {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].object.get() == object) return make(static_cast<uint32_t>(i), slots_[i].generation);
    return 0;
  }

  size_t size() const {
    std::lock_guard lock(mutex_);
    return live_;
  }

  // Calls f(handle, object&) for every live entry, in slot order.
  template <class F>
  void for_each(F&& f) const {
    std::vector<std::pair<HANDLE, T*>> live;
    {
      std::lock_guard lock(mutex_);
      for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].object) live.emplace_back(make(static_cast<uint32_t>(i), slots_[i].generation), slots_[i].object.get());
    }
    for (auto& [h, p] : live) f(h, *p);
  }

  static constexpr uint32_t kind_of(HANDLE handle) { return handle >> 27; }

 private:
  static constexpr uint32_t kIndexBits = 20;
  static constexpr uint32_t kMaxSlots = 1u << kIndexBits;
  static constexpr uint32_t kGenerationMask = 0x7F;

  struct Slot {
    std::unique_ptr<T> object;
    uint32_t generation = 1;
  };

  HANDLE make(uint32_t index, uint32_t generation) const {
    return (kind_ << 27) | (generation << kIndexBits) | index;
  }
  static uint32_t index_of(HANDLE handle) { return handle & (kMaxSlots - 1); }

  const Slot* find(HANDLE handle) const {
    if (kind_of(handle) != kind_) return nullptr;
    uint32_t index = index_of(handle);
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    if (!slot.object || slot.generation != ((handle >> kIndexBits) & kGenerationMask)) return nullptr;
    return &slot;
  }

  uint32_t kind_;
  mutable std::mutex mutex_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

}  // namespace platform
