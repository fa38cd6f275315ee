// The page effect's message handler: one frame of the page turn (code 1) and
// the six parameter texts, written from an effect's 24 bytes and read back
// into an effect recorded on an object (code 6).
#pragma once

#include <cstdint>

#include "animation/page_turn.h"
#include "scene/page_effects.h"

inline constexpr int kPageEffectCode = 1001;
inline constexpr double kPageDegreesToRadians = 0.017453292522222223;
inline constexpr double kPageRadiansToDegrees = 57.29577950560105;

extern "C" {

// The six texts "begrad", "endrad", "begangle", "endangle" (degrees),
// "A_side" and "page effect" in slots of 60 characters, and an empty seventh.
void PageEffectTexts(const PageEffectParameters* parameters, char (*texts)[kEffectTextSlot]);
// Reads the six texts, each number from the first digit or minus sign of its
// slot, angles in degrees; a slot without one gives 0.
void PageEffectReadTexts(char (*texts)[kEffectTextSlot], PageEffectParameters* parameters);
// Reads the texts and records them as effect 1001 of the object; 0.
int PageEffectParse(std::int16_t handle, char (*texts)[kEffectTextSlot]);

}  // extern "C"

using PageTurnFunction = int (*)(std::int16_t handle, PageEffectParameters* parameters, double t, std::int32_t steps);

// The handler as the scene's effect dispatcher: code 1 turns the page on a
// copy of the parameters with 18 steps, then with three quarters as many
// while at least 2 (1 when a turn succeeded, else 0); code 6 records the
// parameter texts (0); codes 2 and 3 answer 0, any other 1.
class PageEffectHandler : public EffectDispatcher {
 public:
  int Dispatch(EffectCommandRecord* record) override;
  PageTurnFunction turn = ApplyPageTurn;
};
