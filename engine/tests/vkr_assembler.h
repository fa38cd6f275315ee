// Drawing files for tests, written from a text form, and the LZSS encoder
// that makes the compressed tail after opcode 168.
//
// Tokens, separated by blanks ('#' starts a comment to the end of the line):
//   gsd1 V                  signature, header length 2, version V
//   op NAME|N               an opcode byte (rect line ellipse poly arc bezier
//                           cpoint connector group end text rrect compound
//                           nodes layer page fonts settings colors skip154
//                           skip155 layers skip160 named skip164 pages
//                           blocks lzss skip169 skip170 end180)
//   u8 N  u16 N  i32 N      little-endian numbers
//   style LS LW FK LK LV FK2 FV
//                           style block: line style, width word, fill kind,
//                           line colour kind and value, fill colour kind and value
//   frame CX CY HW HH       an unrotated frame
//   pt X Y                  a point
//   bpt K X Y               a Bezier anchor: kind byte, then the point
//   name30 TEXT             a name padded with NULs to 30 bytes
//   str TEXT                the bytes of TEXT
//   zero N                  N zero bytes
//   compress                everything after this token is LZSS-compressed
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::vector<uint8_t> vkrAssemble(const std::string& text);
// 4096-byte ring (first 4078 bytes spaces), 18-byte matches, threshold 2.
std::vector<uint8_t> vkrLzssEncode(const std::vector<uint8_t>& plain);
