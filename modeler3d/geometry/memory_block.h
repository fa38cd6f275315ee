// Blocks of memory under the pools. A MemoryBlock is sized exactly; a
// VirtualBlock reserves address space in quanta and commits pages as it grows,
// so it usually grows in place; a PoolBlock is the VirtualBlock of one pool.
// Operations that can fail answer 0 for success and 2 for out of memory.
#pragma once

#include <cstdint>

inline constexpr int kBlockOk = 0;
inline constexpr int kBlockOutOfMemory = 2;

class MemoryBlock {
 public:
  MemoryBlock() = default;
  MemoryBlock(const MemoryBlock&) = delete;
  MemoryBlock& operator=(const MemoryBlock&) = delete;
  virtual ~MemoryBlock();

  virtual void Release();
  virtual int Allocate(std::uint32_t size);
  virtual int Resize(std::uint32_t size);
  virtual int DeleteRange(std::uint32_t offset, std::uint32_t length);
  virtual int InsertRange(std::uint32_t offset, std::uint32_t length);

  std::uint8_t* Base() const { return base_; }
  std::uint32_t UsedSize() const { return usedSize_; }
  bool HoldsMemory() const { return base_ != nullptr; }

 protected:
  std::uint8_t* base_ = nullptr;
  std::uint32_t usedSize_ = 0;
};

class VirtualBlock : public MemoryBlock {
 public:
  explicit VirtualBlock(std::uint32_t reserveQuantum) : reserveQuantum_(reserveQuantum) {}
  ~VirtualBlock() override;

  void Release() override;
  int Allocate(std::uint32_t size) override;
  int Resize(std::uint32_t size) override;
  // Moves the block to a reservation one quantum larger with size bytes committed.
  virtual int Relocate(std::uint32_t size);

  std::uint32_t ReserveQuantum() const { return reserveQuantum_; }
  std::uint32_t ReservedSize() const { return reservedSize_; }

 protected:
  std::uint32_t reserveQuantum_;
  std::uint32_t reservedSize_ = 0;
};

class PoolBlock final : public VirtualBlock {
 public:
  static constexpr std::uint32_t kReserveQuantum = 5 * 1024 * 1024;
  PoolBlock() : VirtualBlock(kReserveQuantum) {}
  ~PoolBlock() override = default;

  std::uint16_t elementSize = 1;
  std::int32_t inUse = 0;
};
