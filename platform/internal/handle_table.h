// A table of objects addressed by 32-bit handles.
//
// A handle packs the table's kind (5 bits), a slot generation (7 bits) and a
// slot index (20 bits). Lookups check all three, so a handle of another
// kind, a freed handle or a made-up value is refused instead of trusted.
// 0 and 0xFFFFFFFF are never issued. Lookups take no lock; adding and
// removing do.
#pragma once

#include <platform/types.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

enum class HandleKind : uint32_t {
  // The last free kind: a context handle's generation is never 0, so small
  // made-up values are refused all the same.
  GlContext = 0,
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
  AviFile = 30,
  AviStream = 31,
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
      if (count_ >= kMaxSlots) return 0;
      index = count_;
      if (index % kChunkSlots == 0) {
        owned_.push_back(std::make_unique<Chunk>());
        chunks_[index / kChunkSlots].store(owned_.back().get(), std::memory_order_release);
      }
      ++count_;
    }
    Slot& slot = at(index);
    slot.object = std::move(object);
    slot.live.store(slot.object.get(), std::memory_order_release);
    ++live_;
    return make(index, slot.generation.load(std::memory_order_relaxed));
  }

  // The object behind a live handle of this table, else null. Takes no
  // lock: slots never move, and a generation read on both sides of the
  // object refuses a slot that was freed or reused meanwhile.
  T* get(HANDLE handle) const {
    if (kind_of(handle) != kind_) return nullptr;
    const uint32_t index = index_of(handle);
    const Chunk* chunk = chunks_[index / kChunkSlots].load(std::memory_order_acquire);
    if (!chunk) return nullptr;
    const Slot& slot = (*chunk)[index % kChunkSlots];
    const uint32_t wanted = generation_of(handle);
    if (slot.generation.load(std::memory_order_acquire) != wanted) return nullptr;
    T* object = slot.live.load(std::memory_order_acquire);
    if (slot.generation.load(std::memory_order_acquire) != wanted) return nullptr;
    return object;
  }

  bool contains(HANDLE handle) const { return get(handle) != nullptr; }

  // Removes the object and hands it back; null for a handle that is not live.
  std::unique_ptr<T> remove(HANDLE handle) {
    std::lock_guard lock(mutex_);
    Slot* slot = find(handle);
    if (!slot) return nullptr;
    std::unique_ptr<T> object = std::move(slot->object);
    slot->live.store(nullptr, std::memory_order_release);
    uint32_t generation = (slot->generation.load(std::memory_order_relaxed) + 1) & kGenerationMask;
    if (generation == 0) generation = 1;
    slot->generation.store(generation, std::memory_order_release);
    free_.push_back(index_of(handle));
    --live_;
    return object;
  }

  // The handle that currently holds this object, or 0.
  HANDLE handle_of(const T* object) const {
    std::lock_guard lock(mutex_);
    for (uint32_t i = 0; i < count_; ++i)
      if (at(i).object.get() == object) return make(i, at(i).generation.load(std::memory_order_relaxed));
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
      for (uint32_t i = 0; i < count_; ++i)
        if (at(i).object) live.emplace_back(make(i, at(i).generation.load(std::memory_order_relaxed)), at(i).object.get());
    }
    for (auto& [h, p] : live) f(h, *p);
  }

  static constexpr uint32_t kind_of(HANDLE handle) { return handle >> 27; }

 private:
  static constexpr uint32_t kIndexBits = 20;
  static constexpr uint32_t kMaxSlots = 1u << kIndexBits;
  static constexpr uint32_t kGenerationMask = 0x7F;
  static constexpr uint32_t kChunkSlots = 1024;

  // `object` owns and is touched under the lock; `live` and `generation`
  // are what lock-free lookups read.
  struct Slot {
    std::unique_ptr<T> object;
    std::atomic<T*> live{nullptr};
    std::atomic<uint32_t> generation{1};
  };
  using Chunk = std::array<Slot, kChunkSlots>;

  HANDLE make(uint32_t index, uint32_t generation) const {
    return (kind_ << 27) | (generation << kIndexBits) | index;
  }
  static uint32_t index_of(HANDLE handle) { return handle & (kMaxSlots - 1); }
  static uint32_t generation_of(HANDLE handle) { return (handle >> kIndexBits) & kGenerationMask; }

  Slot& at(uint32_t index) const { return (*chunks_[index / kChunkSlots].load(std::memory_order_relaxed))[index % kChunkSlots]; }

  // Under the lock: the slot of a live handle of this table, else null.
  Slot* find(HANDLE handle) const {
    if (kind_of(handle) != kind_) return nullptr;
    const uint32_t index = index_of(handle);
    if (index >= count_) return nullptr;
    Slot& slot = at(index);
    if (!slot.object || slot.generation.load(std::memory_order_relaxed) != generation_of(handle)) return nullptr;
    return &slot;
  }

  uint32_t kind_;
  mutable std::mutex mutex_;
  std::array<std::atomic<Chunk*>, kMaxSlots / kChunkSlots> chunks_{};
  std::vector<std::unique_ptr<Chunk>> owned_;
  uint32_t count_ = 0;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

}  // namespace platform
