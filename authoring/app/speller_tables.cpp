/*
 * Translates result codes and language numbers between speller and program by table lookup, and
 * builds the character map once, on first use. The map's first 256 entries lead from code page
 * 1252 to the speller's codes and the last 256 lead back, which works because no two characters
 * share a code.
 */
#include "speller_tables.h"

#include <iconv.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Speller code first, program code second. It cannot be reversed: 5 and 8 both give 8, and 18 and
// 22 both give 2.
constexpr std::pair<LONG, LONG> kErrorCodes[] = {
    {0, 0},   {1, 3},   {2, 4},   {3, 5},   {4, 6},   {5, 8},   {7, 7},   {8, 8},   {9, 9},   {11, 10}, {12, 11},
    {13, 12}, {14, 13}, {18, 2},  {19, 14}, {20, 15}, {21, 16}, {22, 2},  {24, 17}, {25, 18}, {26, 19}, {27, 20}};

constexpr LONG kLanguages[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 12}};

// Code page 1252 characters kept off their code page 850 positions.
constexpr BYTE kDisplaced[] = {0x83, 0xA0, 0xA8, 0xAD, 0xAF, 0xB2, 0xB3, 0xB8, 0xDE, 0xFD, 0xFE};

// The code page 850 position of a code page 1252 character; -1 when 850 lacks it.
int Cp850Of(BYTE cp1252) {
  iconv_t to = iconv_open("IBM850", "CP1252");
  if (to == reinterpret_cast<iconv_t>(-1)) return -1;
  char in = static_cast<char>(cp1252);
  char out = 0;
  char* inPtr = &in;
  char* outPtr = &out;
  size_t inLeft = 1, outLeft = 1;
  const size_t done = iconv(to, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(to);
  return done == static_cast<size_t>(-1) || outLeft != 0 ? -1 : static_cast<BYTE>(out);
}

std::array<BYTE, 512> MakeCharMap() {
  std::array<BYTE, 512> map{};
  std::array<bool, 256> taken{};
  std::array<bool, 256> placed{};
  for (int c = 0; c < 128; ++c) {
    map[c] = static_cast<BYTE>(c);
    taken[c] = placed[c] = true;
  }
  for (int c = 128; c < 256; ++c) {
    if (std::find(std::begin(kDisplaced), std::end(kDisplaced), c) != std::end(kDisplaced)) continue;
    const int at = Cp850Of(static_cast<BYTE>(c));
    // Also catches the -1 of a failed lookup; such characters wait for the second pass.
    if (at < 128 || taken[at]) continue;
    map[c] = static_cast<BYTE>(at);
    taken[at] = placed[c] = true;
  }
  // The characters left over take the unused codes from 128 up, in order. There are as many codes
  // left as characters, so the search ends before 256.
  int free = 128;
  for (int c = 128; c < 256; ++c) {
    if (placed[c]) continue;
    while (taken[free]) ++free;
    map[c] = static_cast<BYTE>(free);
    taken[free] = true;
  }
  for (int c = 0; c < 256; ++c) map[256 + map[c]] = static_cast<BYTE>(c);
  return map;
}

}  // namespace

LONG bxSpellerErrorCode(LONG spellerCode) {
  for (const auto& [speller, program] : kErrorCodes)
    if (speller == spellerCode) return program;
  return 1;
}

LONG bxSpellerLanguage(LONG programLanguage) {
  for (const auto& pair : kLanguages)
    if (pair[0] == programLanguage) return pair[1];
  return 0;
}

LONG bxProgramLanguage(LONG spellerLanguage) {
  for (const auto& pair : kLanguages)
    if (pair[1] == spellerLanguage) return pair[0];
  return 0;
}

const std::array<BYTE, 512>& bxSpellerCharMap() {
  static const std::array<BYTE, 512> map = MakeCharMap();
  return map;
}
