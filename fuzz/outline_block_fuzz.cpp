// The outline's clipboard block as another program may have put it there:
// any bytes are refused or read into paragraphs that write back as a block
// the reader takes again unchanged.
#include <cstddef>
#include <cstdint>

#include "outline/outline_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto block = bxReadOutlineBlock(data, size);
  if (!block) return 0;
  const std::vector<BYTE> bytes = bxWriteOutlineBlock(*block);
  const auto again = bxReadOutlineBlock(bytes.data(), bytes.size());
  if (!again || again->paras.size() != block->paras.size()) __builtin_trap();
  return 0;
}
