#include "controls/transitions.h"

#include <array>

namespace {

namespace tf = bxTransition;

constexpr LONG kKindWipeFamily = 4;
constexpr LONG kKindPattern = 5;
constexpr LONG kKindShape = 6;
constexpr LONG kKindRandom = 256;
constexpr LONG kRandomShape = 255;
constexpr LONG kFirstShapeIndex = 14;
constexpr LONG kFirstPatternIndex = 30;

constexpr std::array<UINT, kTransitionCount> kNames = {
    49088, 49093, 49106, 49105, 49743, 49109, 49110, 49037, 49133, 49120, 49116, 49038, 49089,
    49090, 49119, 49125, 49126, 49127, 49128, 49123, 49121, 49117, 49129, 49122, 49118, 49115,
    49149, 49090, 49039, 49040, 49097, 49101, 49103, 49096, 49113, 49114, 49100, 49099, 49108,
    49107, 49102, 49104, 49094, 49095, 49098, 49090, 49106, 49091, 49092, 49741, 49742,
};

// The kinds of the indexes 1 to 13 that carry nothing but their kind.
constexpr std::array<LONG, 14> kPlainKinds = {0, 1, 2, 3, kKindWipeFamily, 7, 8, 9, 10, 11, 12, 13, 14, kKindRandom};

bool given(const qxTransitionFields& block, const bxTransitionField& field) {
  return StateOf(block, field) == qxStateValid;
}

constexpr bxTransitionRow kObjectRows[] = {
    {0, 648, 4},  {1, 648, 4},  {11, 648, 4}, {47, 645, 4}, {48, 645, 4}, {29, 645, 4}, {2, 654, 4},
    {25, 648, 4}, {19, 649, 4}, {49, 648, 7}, {26, 649, 4}, {42, 648, 4}, {43, 648, 4}, {33, 648, 4},
    {30, 648, 4}, {44, 648, 4}, {36, 648, 4}, {37, 648, 4}, {31, 648, 4}, {40, 648, 4}, {32, 648, 4},
    {41, 648, 4}, {28, 648, 4}, {10, 648, 5}, {15, 649, 4}, {18, 649, 4}, {17, 649, 4}, {16, 649, 4},
    {21, 649, 4}, {22, 649, 4}, {24, 648, 4}, {14, 649, 4}, {39, 648, 4}, {38, 648, 4}, {9, 650, 5},
    {8, 749, 7},  {20, 649, 4}, {50, 648, 7}, {23, 648, 4}, {4, 648, 5},  {34, 648, 4}, {35, 648, 4},
};

constexpr bxTransitionRow kSlideRows[] = {
    {0, 648, 0},  {12, 648, 0}, {13, 648, 0}, {47, 645, 4}, {48, 645, 4}, {2, 654, 0},  {49, 648, 7},
    {42, 648, 0}, {43, 648, 0}, {33, 648, 0}, {30, 648, 0}, {44, 648, 0}, {37, 648, 0}, {36, 648, 0},
    {31, 648, 0}, {40, 648, 0}, {32, 648, 0}, {41, 648, 0}, {3, 647, 4},  {39, 648, 0}, {38, 648, 0},
    {5, 648, 0},  {6, 648, 0},  {50, 648, 7}, {4, 648, 5},  {34, 648, 0}, {35, 648, 0},
};

}  // namespace

const bxCTransitionTable& bxCTransitionTable::Instance() {
  static const bxCTransitionTable table;
  return table;
}

LONG bxCTransitionTable::GetIndex(const qxTransitionFields& block) const {
  if (!given(block, tf::kKind)) return kTransitionNone;
  const LONG kind = ValueOf(block, tf::kKind);
  switch (kind) {
    case kKindPattern:
      return GetPatternIndex(block);
    case kKindShape:
      return GetShapeIndex(block);
    case kKindWipeFamily:
      if (ValueOf(block, tf::kCover) != 0) return ValueOf(block, tf::kUncover) != 0 ? 50 : 49;
      switch (ValueOf(block, tf::kOrientation)) {
        case 0:
          return 4;
        case 1:
          return 47;
        case 2:
          return 48;
        default:
          return kTransitionNone;
      }
    default:
      for (LONG index = 1; index < static_cast<LONG>(kPlainKinds.size()); ++index)
        if (index != 4 && kPlainKinds[static_cast<size_t>(index)] == kind) return index;
      return kTransitionNone;
  }
}

LONG bxCTransitionTable::GetDirectionItem(const qxTransitionFields& block) const {
  constexpr LONG kItems[] = {1, 0, 3, 6, 7, 8, 5, 2, 4};
  if (!given(block, tf::kDirection)) return 0;
  const LONG direction = ValueOf(block, tf::kDirection);
  return direction >= 0 && direction < static_cast<LONG>(std::size(kItems)) ? kItems[direction] : 0;
}

UINT bxCTransitionTable::GetNameId(LONG index) const {
  return index >= 0 && index < kTransitionCount ? kNames[static_cast<size_t>(index)] : kUnknownTransitionName;
}

void bxCTransitionTable::SetAttributes(LONG index, qxTransitionFields& block) const {
  SetField(block, tf::kKind, 0);
  SetField(block, tf::kShape, 0);
  SetField(block, tf::kPattern, 0);
  if (index >= 1 && index <= kTransitionRandom && index != 4) {
    SetField(block, tf::kKind, kPlainKinds[static_cast<size_t>(index)]);
  } else if (index >= kFirstShapeIndex && index < kFirstPatternIndex) {
    SetField(block, tf::kKind, kKindShape);
    const LONG shapes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, kRandomShape, 14, 15};
    SetField(block, tf::kShape, shapes[index - kFirstShapeIndex]);
  } else if (index >= kFirstPatternIndex && index <= 46) {
    SetField(block, tf::kKind, kKindPattern);
    SetField(block, tf::kPattern, index - kFirstPatternIndex);
  } else if (index == 49 || index == 50) {
    SetField(block, tf::kKind, kKindWipeFamily);
    SetField(block, tf::kCover, 1);
    SetField(block, tf::kUncover, index == 50 ? 1 : 0);
  } else if (index == 4 || index == 47 || index == 48) {
    SetField(block, tf::kKind, kKindWipeFamily);
    SetField(block, tf::kCover, 0);
    SetField(block, tf::kUncover, 0);
    SetField(block, tf::kOrientation, index == 4 ? 0 : index - 46);
  }
}

LONG bxCTransitionTable::GetPatternIndex(const qxTransitionFields& block) const {
  if (!given(block, tf::kPattern)) return kTransitionNone;
  const LONG pattern = ValueOf(block, tf::kPattern);
  if (pattern >= 0 && pattern <= 14) return kFirstPatternIndex + pattern;
  if (pattern == 15) return kTransitionRandom;
  if (pattern == 16) return kTransitionBlock;
  return kTransitionNone;
}

LONG bxCTransitionTable::GetShapeIndex(const qxTransitionFields& block) const {
  if (!given(block, tf::kShape)) return kTransitionNone;
  const LONG shape = ValueOf(block, tf::kShape);
  if (shape >= 1 && shape <= 13) return kFirstShapeIndex - 1 + shape;
  if (shape == 14) return 28;
  if (shape == 15) return kTransitionBlinks;
  if (shape == kRandomShape) return 27;
  return kTransitionNone;
}

LONG GetTransitionIndex(const qxTransitionFields* block) {
  return block ? bxCTransitionTable::Instance().GetIndex(*block) : kTransitionNone;
}

LONG GetTransitionDirectionItem(const qxTransitionFields* block) {
  return block ? bxCTransitionTable::Instance().GetDirectionItem(*block) : 0;
}

BOOL LoadTransitionName(LONG index, CString& name) {
  name.Empty();
  return name.LoadString(bxCTransitionTable::Instance().GetNameId(index)) && !name.IsEmpty();
}

void SetTransitionAttributes(LONG index, qxTransitionFields* block) {
  if (block) bxCTransitionTable::Instance().SetAttributes(index, *block);
}

std::span<const bxTransitionRow> ObjectTransitionRows() { return kObjectRows; }
std::span<const bxTransitionRow> SlideTransitionRows() { return kSlideRows; }
