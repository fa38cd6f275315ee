// The older forms of transitions turned into the engine's transition record:
// slide transition numbers, transition names, fixed choices and the random
// slide transition.
#pragma once

#include <platform/types.h>
#include <qndul50/crt_rand.h>

struct trnTransitionRecord {
  LONG kind;
  LONG a;
  LONG b;
  LONG reserved;
  LONG duration;  // tenths of a second; 0 untimed
};

namespace transition_kind {
constexpr LONG kNone = 0;
constexpr LONG kBlock = 2;
constexpr LONG kWipe = 4;
constexpr LONG kDissolve = 5;
constexpr LONG kShape = 6;
constexpr LONG kRollDown = 7;
constexpr LONG kSnakeIn = 8;
constexpr LONG kSlider = 10;
constexpr LONG kRotate = 11;
constexpr LONG kAsMaster = 14;
constexpr LONG kRandom = 256;
}  // namespace transition_kind

LONG trnMapBitDirection(LONG bits);
void trnTransitionByNumber(LONG number, LONG bits, trnTransitionRecord* record);
// Seeds the generator from the multimedia clock, as the choice always did.
void trnRandomTransition(trnTransitionRecord* record, qnd::dib::CrtRand& rand);
void trnTransitionByName(const CHAR* name, LONG number, trnTransitionRecord* record, LONG bits, LONG choice,
                         LONG index);
// The text effect (kind 1) that older files store as a direction bit set, a
// speed index (0-4), an effect index (0-5) and a value.
void trnTextEffectFromStored(trnTransitionRecord* record, LONG bits, LONG speed, LONG effect, LONG value);
