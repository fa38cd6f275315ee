/*
 * Turns an item number of the gallery into a motion kind and a full option record. Both lookups go
 * through MotionOf, which picks a row of one constant table, so they agree on the kind of an item.
 * The table holds only word and value pairs, and Get spreads them over a zeroed record.
 */
#include "galleries/motion_library.h"

#include <cstring>

MotionLibrary TheMotionLibrary;

namespace {

constexpr int kOrbit = 1;
constexpr int kArc = 2;
constexpr int kSlide = 3;
constexpr int kSpin = 5;

struct WordValue {
  int word;
  std::int32_t value;
};

struct Motion {
  int kind;
  // Only the first count pairs apply; the rest of the array is zero and must not be read as
  // settings for word 0.
  int count;
  WordValue words[5];
};

constexpr Motion kMotions[12] = {
    {0, 4, {{0, 0}, {11, 1}, {12, 5}, {6, 0}}},                  // No Motion
    {kSpin, 4, {{0, 0}, {11, 1}, {12, 4}, {6, 1}}},              // Spin Down
    {kSpin, 4, {{0, 1}, {11, 1}, {12, 4}, {6, 1}}},              // Spin Right
    {kSpin, 4, {{0, 1}, {11, 1}, {12, 5}, {6, 0}}},              // Spin Left
    {kOrbit, 5, {{0, 0}, {17, 0}, {6, 0}, {10, 2}, {2, 0}}},     // Orbit Up
    {kSlide, 3, {{1, 3}, {2, 2}, {15, 1}}},                      // Slide From Right
    {kOrbit, 5, {{0, 1}, {17, 0}, {6, 0}, {10, 2}, {2, 0}}},     // Orbit Left
    {kSlide, 3, {{1, 0}, {2, 2}, {15, 1}}},                      // Slide From Top
    {kArc, 2, {{1, 4}, {2, 2}}},                                 // Arc Left Top
    {kArc, 2, {{1, 6}, {2, 2}}},                                 // Arc Left Bottom
    {kArc, 2, {{1, 5}, {2, 2}}},                                 // Arc Right Top
    {kArc, 2, {{1, 7}, {2, 2}}},                                 // Arc Right Bottom
};

const Motion& MotionOf(int item) { return kMotions[item >= 0 && item < 12 ? item : 0]; }

}  // namespace

int MotionLibrary::GetKind(int item) const { return MotionOf(item).kind; }

int MotionLibrary::Get(int item, int* kind, MotionOptions* options) const {
  const Motion& motion = MotionOf(item);
  *kind = motion.kind;
  // Clearing first keeps words of an earlier pick out. Item 5 then sets words 1, 2 and 15 to 3, 2
  // and 1.
  std::memset(options->words, 0, sizeof options->words);
  for (int i = 0; i < motion.count; ++i) options->words[motion.words[i].word] = motion.words[i].value;
  return 1;
}
