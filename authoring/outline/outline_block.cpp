/*
 * Converts outline paragraphs to clipboard bytes and back, and cuts plain text into paragraphs.
 * Writer and reader rely on one rule: a zero byte where a style would begin closes the list.
 */
#include "outline/outline_block.h"

#include <cstring>

namespace {
constexpr size_t kHeader = 4;
}

std::vector<BYTE> bxWriteOutlineBlock(const bxOutlineBlock& block) {
  std::vector<BYTE> bytes(kHeader, 0);
  bytes[0] = block.partial ? 1 : 0;
  for (const bxOutlineBlockPara& para : block.paras) {
    // Style 0x0100 would put a zero first and read as the end of the list, so it is written as 1.
    const WORD style = (para.style & 0xFF) == 0 ? 1 : para.style;
    bytes.push_back(static_cast<BYTE>(style & 0xFF));
    bytes.push_back(static_cast<BYTE>(style >> 8));
    // A zero inside the text would end it early.
    for (char c : para.text)
      if (c != '\0') bytes.push_back(static_cast<BYTE>(c));
    bytes.push_back(0);
  }
  bytes.push_back(0);
  return bytes;
}

std::optional<bxOutlineBlock> bxReadOutlineBlock(const BYTE* bytes, size_t size) {
  if (bytes == nullptr || size < kHeader + 1 || size > kMaxOutlineBlock) return std::nullopt;
  bxOutlineBlock block;
  DWORD flag = 0;
  std::memcpy(&flag, bytes, sizeof flag);
  block.partial = flag == 1;
  for (size_t at = kHeader; at < size;) {
    if (bytes[at] == 0) return block;
    // With exactly two bytes left this passes, but memchr then searches zero bytes, finds no end
    // and the block is refused.
    if (at + 2 > size) return std::nullopt;
    const WORD style = static_cast<WORD>(bytes[at] | (bytes[at + 1] << 8));
    const BYTE* text = bytes + at + 2;
    const void* end = std::memchr(text, 0, size - (at + 2));
    if (end == nullptr) return std::nullopt;
    const size_t length = static_cast<size_t>(static_cast<const BYTE*>(end) - text);
    block.paras.push_back({style, std::string(reinterpret_cast<const char*>(text), length)});
    at += 2 + length + 1;
  }
  return std::nullopt;
}

bxOutlineBlock bxBlockFromText(const std::string& text, WORD style) {
  bxOutlineBlock block;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      block.paras.push_back({style, line});
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A break at the end adds no empty paragraph: "a\r\n" gives one, "a\n\nb" three, and empty text
  // one empty paragraph.
  if (!line.empty() || block.paras.empty()) block.paras.push_back({style, line});
  block.partial = block.paras.size() == 1;
  return block;
}
