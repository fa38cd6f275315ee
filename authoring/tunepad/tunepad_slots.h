// What the Tunepad shows for a selection: which tab slots are enabled, which
// slot becomes active, which page the transition slot holds and which
// sub-page of a style tab matches the style read from the selection. Pure
// answers over the selection's facts, so that the window stays a thin shell.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace bxTunepad {

// Tab slots of the Tunepad, in order; the slot index is also the style kind
// of the first three (0 fill, 1 line, 2 shadow).
enum TunepadSlot : int {
  kSlotFill = 0,
  kSlotBorder = 1,
  kSlotShadow = 2,
  kSlotGeneral = 3,
  kSlotTransition = 4,
  kSlotInteraction = 5,
  kSlotCount = 6,
};

// Capability query kinds and bits asked of every selected object.
inline constexpr std::uint32_t kQueryStyle = 2;
inline constexpr std::uint32_t kQueryBehaviour = 4;
inline constexpr std::uint32_t kStyleFill = 1, kStyleLine = 2, kStyleShadow = 4;
inline constexpr std::uint32_t kBehaviourTransition = 1, kBehaviourInteraction = 4,
                               kBehaviourTextTransition = 32;

// The type code of a text item and of a text block that edits in place.
inline constexpr std::uint16_t kTypeTextItem = 0x0108;
inline constexpr std::uint16_t kTypeTextBlock = 0x0110;

// What the Tunepad knows of the selection when it updates its pages.
struct TunepadSelectionFacts {
  bool empty = true;             // nothing selected
  bool editingText = false;      // an item's text is being edited in place
  std::uint16_t kind = 0;        // common type code, 0 when empty or mixed
  // S(query kind, mask): every selected object supports all of mask.
  std::function<bool(std::uint32_t, std::uint32_t)> supportsAll;
};

using TunepadSlotStates = std::array<bool, kSlotCount>;

// The slots enabled for a selection.
TunepadSlotStates TunepadEnabledSlots(const TunepadSelectionFacts& facts);

// The first enabled slot from `current` onwards, wrapping; `current` itself
// when no slot is enabled.
int TunepadFirstEnabledSlot(const TunepadSlotStates& enabled, int current);

// TRUE when the transition slot holds the Text Transition page.
bool TunepadWantsTextTransition(const TunepadSelectionFacts& facts);

// Engine entry states of a style record entry.
enum EntryState : std::uint16_t { kEntryNotAsked = 0, kEntryGiven = 1, kEntryMixed = 2, kEntryNotApplicable = 3 };

// The sub-page of a style tab (0 fill, 1 line, 2 shadow) that matches the
// style kind entry read from the selection; -1 when the value is unknown.
int TunepadSubPageForKind(int styleKind, std::uint16_t entryState, std::int32_t kindValue);

}  // namespace bxTunepad
