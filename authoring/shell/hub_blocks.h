// The byte layouts the hub exchange shares with another process: the
// offered-format block of bxhQueryRenderFormats and the named data block of
// single objects in memory. Both come from outside and are read within
// their size only; anything malformed is refused.
#pragma once

#include <platform/types.h>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

// The most a single piece may claim.
constexpr DWORD kHubPieceMax = 64u << 20;
constexpr size_t kHubNamedHeader = 6;

// An offer: per object its formats in the sender's order of preference,
// then the mode words that follow the empty list (word offset and the
// words up to their 0 or the block's end, at most one per object).
struct bxHubOffer {
  std::vector<std::vector<WORD>> formats;
  size_t modeOffset = 0;
  std::vector<WORD> modes;
};

// FALSE when the block does not hold a whole offer: a list or the empty
// list that ends them runs past the block, or no object is offered.
BOOL bxHubParseOffer(std::span<const BYTE> block, bxHubOffer* out);

enum class bxHubNamed {
  Plain,    // no "bxNM" header: the block is the data, without a name
  Named,    // the name and the data's place
  Damaged,  // a header whose offset does not lie past the name within the block
};
// Reads the header of a memory piece; for a named block, the name and the
// offset of the data.
bxHubNamed bxHubReadNamed(std::span<const BYTE> block, std::string* name, size_t* dataOffset);
// The named block a sender makes: "bxNM", the offset (the name's length + 8),
// the name and its terminator, the data at the offset.
std::vector<BYTE> bxHubMakeNamed(const std::string& name, std::span<const BYTE> data);
