/*
 * Turns stored transition numbers, names, fixed choices and text effect fields into a transition
 * record, mostly by table lookup. For wipes and sliders a table entry can hold a marker instead of
 * a direction, which is replaced by the one mapped from the caller's bits. The random choice only
 * picks a number and bits and then takes the numbered route. That route also sets the duration,
 * which the routes for names and text effects leave as it was.
 */
#include "show/catalogues.h"

#include <platform/clock.h>
#include <platform/core.h>

#include <algorithm>
#include <array>

#include "render/fill_style.h"

namespace {

constexpr LONG kCallerDirection = 0x12345678;
// In the high word of a shape's first parameter this asks for the caller's direction; the low word
// is kept.
constexpr LONG kShapeMoving = 0x7890;

struct NumberEntry {
  LONG number;
  LONG kind;
  LONG a;
  LONG b;
};

// The order matters: trnRandomTransition picks by position from entries 1 to 12, so inserting or
// moving entries there changes what it can choose.
constexpr std::array<NumberEntry, 23> kNumbers{{
    {0, 0, 0, 0},
    {2, 5, 0, 0},
    {11, 2, 0x00100010, 0x00100010},
    {12, 4, kCallerDirection, 0},
    {13, 4, kCallerDirection, 0},
    {14, 4, 8, 0},
    {15, 4, kCallerDirection, 3},
    {16, 4, 0, 0},
    {18, 7, 0, 0},
    {19, 2, 0x00200020, 0x00200020},
    {20, 2, 0x00400040, 0x00100010},
    {21, 4, kCallerDirection, 2},
    {22, 4, kCallerDirection, 2},
    {17, 8, 0, 0},
    {3, 5, 1, 0},
    {4, 5, 2, 0},
    {5, 5, 4, 0},
    {6, 5, 5, 0},
    {7, 5, 3, 0},
    {8, 5, 10, 0},
    {9, 5, 12, 0},
    {10, 5, 13, 0},
    {1, 256, 0, 0},
}};

struct NameEntry {
  const CHAR* name;
  SHORT number;
  SHORT kind;
  LONG a;
  LONG b;
};

constexpr std::array<NameEntry, 19> kNames{{
    {"Charge_Card", 1, 6, 0x7890010C, 0},
    {"Double_Slide", 2, 10, kCallerDirection, 4},
    {"Kaleidoscope", 3, 6, 0x78900108, 0},
    {"Kaleidoscope2", 4, 6, 0x78900109, 0},
    {"Pond_Ripple", 5, 6, 0x78900101, 0},
    {"Reveal", 6, 4, kCallerDirection, 0x00010000},
    {"Shutter", 7, 6, 0x01010007, 0},
    {"Slide", 8, 10, kCallerDirection, 0},
    {"Split", 9, 10, kCallerDirection, 2},
    {"Spore", 10, 6, 0x0101000D, 0},
    {"Spot", 11, 6, 0x78900102, 0},
    {"Zoom", 12, 12, kCallerDirection, 0},
    {"Bar Grow", 0, 4, 8, 0x00010000},
    {"Slinky", 0, 10, kCallerDirection, 0},
    {"Slosh", 0, 9, 0, 0},
    {"Web", 0, 6, 0x0101000A, 0},
    {"Blinds", 0, 4, 0, 0x00030008},
    {"Grow", 0, 4, 8, 0x00010000},
    {"Corner_Slide", 0, 10, 0, 1},
}};

}  // namespace

// Single bits give the even directions and a pair of bits the odd one between them: 1 gives 0 and
// 4 gives 2, so 5 gives 1. No bits give 8, and sets not listed fall back to 0.
LONG trnMapBitDirection(LONG bits) {
  switch (bits) {
    case 1: return 0;
    case 2: return 4;
    case 4: return 2;
    case 8: return 6;
    case 5: return 1;
    case 9: return 7;
    case 6: return 3;
    case 10: return 5;
    case 0: return 8;
    case 16: return 9;
    default: return 0;
  }
}

void trnTransitionByNumber(LONG number, LONG bits, trnTransitionRecord* record) {
  if (record == nullptr) return;
  // These values stand for a number that is not in the table: a wipe in the caller's direction.
  record->kind = transition_kind::kWipe;
  record->a = trnMapBitDirection(bits);
  record->b = 0;
  const auto* entry = std::find_if(kNumbers.begin(), kNumbers.end(), [&](const NumberEntry& e) { return e.number == number; });
  if (entry != kNumbers.end()) {
    record->kind = entry->kind;
    record->a = entry->a;
    record->b = entry->b;
    if (entry->kind == transition_kind::kWipe && entry->a == kCallerDirection) record->a = trnMapBitDirection(bits);
  }
  switch (record->kind) {
    case transition_kind::kDissolve: record->duration = 9; break;
    case transition_kind::kRollDown:
    case transition_kind::kSnakeIn: record->duration = 0; break;
    default: record->duration = 17; break;
  }
}

void trnRandomTransition(trnTransitionRecord* record, qnd::dib::CrtRand& rand) {
  rand.seed(timeGetTime());
  // Gives 0 to 11 for draws up to 0x7FFF; the 1 added below skips the table's first entry, the one
  // for number 0.
  const LONG i = MulDiv(11, rand.next(), 0x7FFF);
  const LONG bits = std::clamp<LONG>(MulDiv(8, rand.next(), 0x7FFF), 0, 8);
  trnTransitionByNumber(kNumbers[i + 1].number, bits, record);
}

void trnTransitionByName(const CHAR* name, LONG number, trnTransitionRecord* record, LONG bits, LONG choice,
                         LONG index) {
  if (record == nullptr) return;
  if (choice == 1) {
    // Indices 1 to 4 all give the same dissolve; an index outside 1 to 5 leaves the record
    // untouched.
    if (index >= 1 && index <= 4) {
      record->kind = transition_kind::kDissolve;
      record->a = 0;
      record->b = 0;
    } else if (index == 5) {
      record->kind = transition_kind::kShape;
      record->a = 0x0101000B;
      record->b = 0;
    }
    return;
  }
  if (choice == 2) {
    // Only the kind is written here, so both parameters keep what the caller had in them.
    record->kind = transition_kind::kRotate;
    return;
  }
  if (choice != 0 && choice != 4) return;
  const bool named = name != nullptr && name[0] != '\0';
  if (!named && number == 0) {
    record->kind = record->a = record->b = 0;
    return;
  }
  // Remains when no entry matches, for example number 40 without a name.
  record->kind = transition_kind::kBlock;
  record->a = 0x00010001;
  record->b = 0x00320032;
  for (const NameEntry& e : kNames) {
    if ((named && lstrcmpiA(e.name, name) == 0) || e.number == static_cast<SHORT>(number)) {
      record->kind = e.kind;
      record->a = e.a;
      record->b = e.b;
      break;
    }
  }
  if ((record->kind == transition_kind::kWipe || record->kind == transition_kind::kSlider) &&
      record->a == kCallerDirection) {
    record->a = trnMapBitDirection(bits);
  } else if (record->kind == transition_kind::kShape && ((static_cast<DWORD>(record->a) >> 16) == kShapeMoving)) {
    // Charge_Card with bits 4 maps to direction 2, so 0x7890010C becomes 0x0002010C.
    record->a = (trnMapBitDirection(bits) << 16) | (record->a & 0xFFFF);
  }
}

void trnTextEffectFromStored(trnTransitionRecord* record, LONG bits, LONG speed, LONG effect, LONG value) {
  // Both tables are indexed by the stored value: speed 0 becomes unit 3 and speed 4 unit 0, while
  // effects 0 and 5 both become 0.
  static constexpr std::array<WORD, 5> kUnits{3, 2, 1, 4, 0};
  static constexpr std::array<WORD, 6> kEffects{0, 3, 4, 1, 2, 0};
  constexpr LONG kCentre = 8;
  constexpr LONG kInPlace = 9;
  constexpr LONG kTextEffect = 1;
  qxBuildParams params{};
  const LONG direction = trnMapBitDirection(bits);
  // Direction 8, which comes from an empty bit set, is stored as 9 for text.
  params.direction = static_cast<WORD>(direction == kCentre ? kInPlace : direction);
  // An index outside its table (a damaged file) takes the first entry.
  params.unit = speed >= 0 && speed < static_cast<LONG>(kUnits.size()) ? kUnits[speed] : kUnits[0];
  params.effect = effect >= 0 && effect < static_cast<LONG>(kEffects.size()) ? kEffects[effect] : kEffects[0];
  params.interaction = static_cast<WORD>(value);
  // Has to run after the fields above are set and before the packed words are read into the
  // record.
  objConvertFillStyle(&params, 1);
  record->kind = kTextEffect;
  record->a = static_cast<LONG>(params.packed[0]);
  record->b = static_cast<LONG>(params.packed[1]);
}
