// Clicks and keys on the stage: pauses they end, placements they hit, and
// the interactions those placements carry.
#pragma once

#include "animplayer/kp_context.h"

#include <functional>
#include <string>

namespace kp {

// Interaction trigger bits.
constexpr uint16_t kLeftClick = 1, kLeftDouble = 2, kRightClick = 4, kRightDouble = 8, kKeyTrigger = 0x10,
                   kWithShift = 0x20, kWithCtrl = 0x40, kByRectangle = 0x200;

// The letter keys held with Ctrl that unlock input: the first chord takes
// the lock from 1 to 2, the second from 2 to off ("bxanim.ini", section
// "Input", keys "UnlockFirst" and "UnlockSecond").
std::string UnlockChord(LONG lock);
// The lock after Ctrl is pressed with the keys `down` says are held.
LONG AdvanceInputLock(LONG lock, const std::string& chord, const std::function<bool(int)>& down);

// The placement under a point of the window, or none.
PlayerPlacement* kpHitTest(Context& context, POINT window);
// One input message while playing forward; true when it acted.
bool kpInput(Context& context, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kp
