// The hub's shared blocks from another process: the offered-format block
// and the named data block are read within their size, and what a named
// block says of itself lies inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "shell/hub_blocks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const BYTE> block(data, size);
  bxHubOffer offer;
  if (bxHubParseOffer(block, &offer)) {
    size_t words = 1;
    for (const auto& list : offer.formats) {
      if (list.empty()) std::abort();
      words += list.size() + 1;
    }
    if (offer.modeOffset != words || offer.modeOffset * 2 > size) std::abort();
    if (offer.modes.size() > offer.formats.size()) std::abort();
    if ((offer.modeOffset + offer.modes.size()) * 2 > size) std::abort();
  }
  std::string name;
  size_t offset = 0;
  if (bxHubReadNamed(block, &name, &offset) == bxHubNamed::Named) {
    if (offset > size || kHubNamedHeader + name.size() >= offset) std::abort();
    const auto again = bxHubMakeNamed(name, block.subspan(offset));
    std::string back;
    size_t backOffset = 0;
    // A receiver takes only blocks of more than 8 bytes as named.
    if (again.size() > 8 &&
        (bxHubReadNamed(again, &back, &backOffset) != bxHubNamed::Named || back != name.substr(0, 0xFFFF - 8)))
      std::abort();
  }
  return 0;
}
