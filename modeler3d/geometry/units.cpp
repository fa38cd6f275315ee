/*
 * Turns the current unit name into an index, a step factor and a world scale, all kept in globals.
 */
#include "geometry/units.h"

#include <cstdio>
#include <cstring>

const char UnitNames[kUnitCount][3] = {"  ", "ft", "in", "yd", "mm", "cm", "m ", "UD"};
char CurrentUnitName[8] = "ft";
std::int32_t UnitIndex = 1;
std::int32_t UnitStepFactor = 1;
float WorldScale = 0.025f;
float ModelScale = 0.3f;

namespace {

constexpr int kFeet = 1;
constexpr int kUserDefined = 7;
// Runs parallel to UnitNames; both must keep the same order.
constexpr double kFeetPerUnit[kUnitCount] = {1.0, 1.0, 0.0833333, 3.0, 0.0032808399, 0.032808401, 3.2808399, 1.0};

std::int32_t TableStep(std::int32_t index) {
  if (index == 2 || index == 5) return 10;
  if (index == 4) return 100;
  return 1;
}

}  // namespace

int InitUnitsTable() {
  char name[8];
  // Padding to two characters lets "m" match the table's "m ".
  std::snprintf(name, sizeof name, "%-2s", CurrentUnitName);
  int index = kUnitCount;
  for (int i = 0; i < kUnitCount && index == kUnitCount; ++i) {
    if (std::strcmp(name, UnitNames[i]) == 0) index = i;
  }
  // kUnitCount here means that no name matched.
  if (index == 0 || index == kUserDefined || index == kUnitCount) index = kFeet;
  UnitIndex = index;
  UnitStepFactor = TableStep(index);
  WorldScale = static_cast<float>(1.0 / (kFeetPerUnit[index] * 40.0));
  return 1;
}

void UpdateUnitStep() {
  UnitStepFactor = TableStep(UnitIndex);
  if (UnitIndex != kUserDefined) return;
  const double span = 2000.0 * WorldScale;
  if (span <= 500.0) return;
  // With a scale of 3 the span is 6000: 10 leaves 600, so 100 is chosen. The upper limit keeps the
  // factor within 32 bits.
  std::int32_t factor = 10;
  while (span / factor > 500.0 && factor < 1000000000) factor *= 10;
  UnitStepFactor = factor;
}
