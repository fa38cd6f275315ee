// The units of measure the scene and its script files are expressed in.
#pragma once

#include <cstdint>

inline constexpr int kUnitCount = 8;
// Two characters each: "  ", "ft", "in", "yd", "mm", "cm", "m ", "UD".
extern const char UnitNames[kUnitCount][3];
extern char CurrentUnitName[8];
extern std::int32_t UnitIndex;
extern std::int32_t UnitStepFactor;
// 1 / (feet per unit × 40).
extern float WorldScale;
// The scale of the model units; the preset bevel sizes are divided by it × 40.
extern float ModelScale;

// Finds the current unit name (an unknown name, "  " and "UD" give feet) and
// sets the unit index, step factor and world scale; 1.
int InitUnitsTable();
// The step factor for the unit index and the current world scale.
void UpdateUnitStep();
