// Reading and writing the hub's shared blocks, little-endian, field by field.
#include "shell/hub_blocks.h"

#include <cstring>

namespace {

// Low byte first; the caller must make sure that both bytes lie within the block.
WORD WordAt(std::span<const BYTE> block, size_t word) {
  return static_cast<WORD>(block[word * 2] | (block[word * 2 + 1] << 8));
}

}  // namespace

// Reads 0-ended lists until an empty one. The words 101 102 0 201 0 0 give two objects, {101, 102}
// and {201}, and modeOffset 6, counted in words, not bytes.
BOOL bxHubParseOffer(std::span<const BYTE> block, bxHubOffer* out) {
  *out = bxHubOffer{};
  const size_t words = block.size() / 2;
  size_t at = 0;
  std::vector<WORD> list;
  for (;;) {
    if (at >= words) return FALSE;
    const WORD word = WordAt(block, at++);
    if (word != 0) {
      list.push_back(word);
      continue;
    }
    if (list.empty()) break;
    out->formats.push_back(std::move(list));
    list.clear();
  }
  if (out->formats.empty()) return FALSE;
  out->modeOffset = at;
  while (at < words && out->modes.size() < out->formats.size()) {
    const WORD mode = WordAt(block, at++);
    if (mode == 0) break;
    out->modes.push_back(mode);
  }
  return TRUE;
}

bxHubNamed bxHubReadNamed(std::span<const BYTE> block, std::string* name, size_t* dataOffset) {
  if (block.size() <= 8 || std::memcmp(block.data(), "bxNM", 4) != 0) return bxHubNamed::Plain;
  const size_t offset = WordAt(block, 2);
  const BYTE* text = block.data() + kHubNamedHeader;
  // The search for the name's end is held to the block's size, so an offset past the block cannot
  // lead it outside; such an offset is then refused below.
  const size_t room = offset > kHubNamedHeader ? std::min(offset, block.size()) - kHubNamedHeader : 0;
  const void* end = room > 0 ? std::memchr(text, 0, room) : nullptr;
  if (end == nullptr || offset > block.size()) return bxHubNamed::Damaged;
  name->assign(reinterpret_cast<const char*>(text), static_cast<const BYTE*>(end) - text);
  *dataOffset = offset;
  return bxHubNamed::Named;
}

std::vector<BYTE> bxHubMakeNamed(const std::string& fullName, std::span<const BYTE> data) {
  // The offset is a 16-bit word: a name that would not fit it is cut.
  const std::string name = fullName.substr(0, 0xFFFF - 8);
  // Six header bytes, the name, its terminator and one more zero byte: "abc" puts the data at
  // offset 11. The longest name after the cut gives 0xFFFF, which still fits the word.
  const size_t offset = name.size() + 8;
  // The zero fill supplies the name's terminator, which is not copied below.
  std::vector<BYTE> block(offset + data.size(), 0);
  std::memcpy(block.data(), "bxNM", 4);
  block[4] = static_cast<BYTE>(offset & 0xFF);
  block[5] = static_cast<BYTE>((offset >> 8) & 0xFF);
  std::memcpy(block.data() + kHubNamedHeader, name.data(), name.size());
  if (!data.empty()) std::memcpy(block.data() + offset, data.data(), data.size());
  return block;
}
