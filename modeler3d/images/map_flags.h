// The usage record of a registered picture: who uses it and how, its use
// count, the ready flag and the renderer's cached texture data.
#pragma once

#include <cstdint>
#include <memory>

#include "geometry/memory_block.h"

class MapFlags {
 public:
  MapFlags();
  // Copies usage, count and the attached object; the cache is not shared.
  MapFlags(const MapFlags& other);
  MapFlags& operator=(const MapFlags&) = delete;
  ~MapFlags();

  void SetBit0(int v) { SetBit(0, v); }
  void SetBit1(int v) { SetBit(1, v); }
  void SetBit2(int v) { SetBit(2, v); }
  void SetBit3(int v) { SetBit(3, v); }
  void SetBit4(int v) { SetBit(4, v); }
  void SetBit5(int v) { SetBit(5, v); }
  void SetBit6(int v) { SetBit(6, v); }
  int GetBit0() const { return GetBit(0); }
  int GetBit1() const { return GetBit(1); }
  int GetBit2() const { return GetBit(2); }
  int GetBit3() const { return GetBit(3); }
  int GetBit4() const { return GetBit(4); }
  int GetBit5() const { return GetBit(5); }
  int GetBit6() const { return GetBit(6); }

  void SetUseCount(uint16_t count) { useCount_ = count; }
  uint16_t GetUseCount() const { return useCount_; }
  void SetSecondFlag(int v) { stateBits_ = (stateBits_ & ~1u) | static_cast<uint32_t>(v & 1); }
  int IsReady() const { return static_cast<int>(stateBits_ & 1); }
  uint32_t GetUsageBits() const { return usageBits_; }
  uint32_t GetStateBits() const { return stateBits_; }

  void* GetAttachedObject() const { return attachedObject_; }
  int GetCounter() const { return counter_; }
  int GetReserved() const { return reserved_; }

  // Keeps the new block and deletes the current one (a block is owned by
  // one record, so it never arrives twice).
  void SetTextureCache(std::unique_ptr<MemoryBlock> block);
  MemoryBlock* GetTextureCache() const { return textureCache_.get(); }
  void ReleaseTextureCache();

 private:
  void SetBit(int bit, int v) { usageBits_ = (usageBits_ & ~(1u << bit)) | static_cast<uint32_t>(v & 1) << bit; }
  int GetBit(int bit) const { return static_cast<int>((usageBits_ >> bit) & 1); }

  uint32_t usageBits_ = 0;
  uint16_t useCount_ = 0;
  uint32_t stateBits_ = 0;
  void* attachedObject_ = nullptr;
  std::unique_ptr<MemoryBlock> textureCache_;
  int counter_ = 0;
  int reserved_ = -1;
};
