// The outline's clipboard text: the block of "Quendar 4.0 Outline" (a
// partial flag, then per paragraph a 16-bit style and its zero-ended text,
// then a zero byte) and plain text from other programs as paragraphs.
#pragma once

#include <platform/types.h>

#include <optional>
#include <string>
#include <vector>

struct bxOutlineBlockPara {
  WORD style = 0;
  std::string text;
  bool operator==(const bxOutlineBlockPara&) const = default;
};

struct bxOutlineBlock {
  bool partial = false;  // a character range of one paragraph
  std::vector<bxOutlineBlockPara> paras;
};

// Blocks above this size are refused unread.
constexpr size_t kMaxOutlineBlock = 64u << 20;

// The block's bytes. A style whose low byte is 0 would end the list early:
// such a paragraph goes as style 1.
std::vector<BYTE> bxWriteOutlineBlock(const bxOutlineBlock& block);
// Reads a block; nothing for a block that is too small, too large, runs a
// text past its end or lacks the closing zero.
std::optional<bxOutlineBlock> bxReadOutlineBlock(const BYTE* bytes, size_t size);
// Plain text cut into lines at CR LF, LF or CR, each a paragraph of the
// style; partial when there is one line.
bxOutlineBlock bxBlockFromText(const std::string& text, WORD style);
