/*
 * Answers from plain selection facts which tabs are enabled, which one comes first and which page
 * a tab shows. The functions keep no state; the caller hands in the facts and applies the answers.
 */
#include "tunepad/tunepad_slots.h"

namespace bxTunepad {

namespace {
// The facts of an empty selection carry no supportsAll, and calling an empty std::function throws,
// so it is tested first.
bool Supports(const TunepadSelectionFacts& f, std::uint32_t query, std::uint32_t mask) {
  return f.supportsAll && f.supportsAll(query, mask);
}
}  // namespace

TunepadSlotStates TunepadEnabledSlots(const TunepadSelectionFacts& f) {
  TunepadSlotStates on{};
  // With nothing selected the three style tabs stay on; while text is edited, fill and interaction
  // are the ones that can.
  on[kSlotFill] = f.empty || Supports(f, kQueryStyle, kStyleFill);
  on[kSlotBorder] = !f.editingText && (f.empty || Supports(f, kQueryStyle, kStyleLine));
  on[kSlotShadow] = !f.editingText && (f.empty || Supports(f, kQueryStyle, kStyleShadow));
  on[kSlotGeneral] = !f.editingText && !f.empty;
  on[kSlotTransition] = !f.editingText && !f.empty && Supports(f, kQueryBehaviour, kBehaviourTransition);
  on[kSlotInteraction] = !f.empty && Supports(f, kQueryBehaviour, kBehaviourInteraction);
  return on;
}

int TunepadFirstEnabledSlot(const TunepadSlotStates& enabled, int current) {
  // With current 4 the order is 4, 5, 0, 1, 2, 3.
  const int start = current >= 0 && current < kSlotCount ? current : 0;
  for (int step = 0; step < kSlotCount; ++step) {
    const int slot = (start + step) % kSlotCount;
    if (enabled[slot]) return slot;
  }
  return current;
}

bool TunepadWantsTextTransition(const TunepadSelectionFacts& f) {
  return (f.kind == kTypeTextItem || f.editingText) &&
         Supports(f, kQueryBehaviour, kBehaviourTextTransition);
}

int TunepadSubPageForKind(int styleKind, std::uint16_t state, std::int32_t value) {
  if (state != kEntryGiven) return 0;  // mixed or not applicable: the Solid page
  switch (styleKind) {
    case kSlotFill:
      if (value == 0) return 5;
      // Kinds 2 to 6 map to pages 0 to 4; kind 1 is unknown.
      if (value >= 2 && value <= 6) return value - 2;
      return -1;
    case kSlotBorder:
      return value == 0 ? 4 : value == 1 ? 0 : value == 2 ? 1 : -1;
    case kSlotShadow:
      return value == 0 ? 3 : value == 1 ? 0 : value == 2 ? 1 : -1;
    default:
      return -1;
  }
}

}  // namespace bxTunepad
