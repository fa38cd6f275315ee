/*
 * Builds and copies picture usage records, giving each one a texture cache block of its own.
 */
#include "images/map_flags.h"

MapFlags::MapFlags() : textureCache_(std::make_unique<MemoryBlock>()) {}

// Only state bit 1 is copied, so the copy starts out not ready.
MapFlags::MapFlags(const MapFlags& other)
    : usageBits_(other.usageBits_),
      useCount_(other.useCount_),
      stateBits_(other.stateBits_ & 2u),
      attachedObject_(other.attachedObject_),
      textureCache_(std::make_unique<MemoryBlock>()) {}

MapFlags::~MapFlags() = default;

void MapFlags::SetTextureCache(std::unique_ptr<MemoryBlock> block) { textureCache_ = std::move(block); }

void MapFlags::ReleaseTextureCache() {
  if (textureCache_) textureCache_->Release();
}
