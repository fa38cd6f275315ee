// The shadow wall and floor: mesh objects "ShadWall" and "ShadFlor" that
// receive drop shadows, present only while a render or a project save needs
// them; otherwise the scene keeps only their settings.
#pragma once

#include <cstdint>

class ShadowSettings {
 public:
  void Reset();
  int IsWallOn() const { return wallOn; }
  void SetWallOn(int on) { wallOn = on; }
  int IsFloorOn() const { return floorOn; }
  int SetFloorOn(int on) { return floorOn = on; }
  // The doubles exchanged as raw 64-bit values, low word first.
  void GetWallDepths(std::uint32_t left[2], std::uint32_t right[2]) const;
  void SetWallDepths(std::uint32_t leftLow, std::uint32_t leftHigh, std::uint32_t rightLow, std::uint32_t rightHigh);
  void GetFloorHeight(std::uint32_t out[2]) const;
  void SetFloorHeight(std::uint32_t low, std::uint32_t high);
  // Show 1 builds the wanted objects that are missing; show 0 removes those built.
  void SyncShadowObjects(int show);
  // Builds the wall; it becomes the current object. Its handle, or -1.
  std::int16_t BuildShadowWall();

  double wallLeftDepth = -10.0;
  double wallRightDepth = -10.0;
  std::int32_t wallOn = 0;
  double floorHeight = -75.0;
  std::int32_t floorOn = 0;
  // The objects these settings built; only these are ever removed again.
  std::int16_t wallObject = -1;
  std::int16_t floorObject = -1;

 private:
  std::int16_t BuildShadowFloor();
};

extern ShadowSettings TheShadowSettings;

// Reads a loaded "ShadWall" and "ShadFlor" back into the settings and deletes
// exactly those objects; answers wallOn.
int AdoptLoadedShadowObjects(ShadowSettings* settings);
// The first in-use object with the name, without regard to case; -1 when none.
std::int16_t FindObjectByName(const char* name);
