// Light records: one LightRecord per light object, in a dense pool indexed by
// the object's data index. Attribute codes 1001-1013 address single fields.
#pragma once

#include <cstdint>

#include "geometry/pools.h"
#include "geometry/vector3.h"

struct LightRecord {
  Vector3 position;       // 1001, in the object's own space
  Vector3 worldPosition;  // 1002
  Vector3 target;         // 1003
  Vector3 worldTarget;    // 1004
  float coneAngle;        // 1005: half-angle in radians
  float fallOff;          // 1006
  float hotSpotRatio;     // 1007
  float intensity;        // 1012
  float rangeValue;       // 1013
  std::uint32_t flags;    // bits 0-2: codes 1008-1010
  std::uint8_t kind;      // 1011: 0 bulb, 1 distant, 2 spot

  // Zero, then fall-off 0.7, hot-spot ratio 0.5, intensity 1.0, range 240; 0.
  static int SetDefaults(LightRecord* record);
};

inline constexpr std::uint8_t kLightBulb = 0;
inline constexpr std::uint8_t kLightDistant = 1;
inline constexpr std::uint8_t kLightSpot = 2;

inline constexpr std::uint32_t kLightCastsShadows = 0x1;
inline constexpr std::uint32_t kLightSymbolDetail = 0x2;
inline constexpr std::uint32_t kLightEffectSwitch = 0x4;
inline constexpr std::uint32_t kLightNoDiffuse = 0x8;
inline constexpr std::uint32_t kLightNoSpecular = 0x10;

// Error codes passed to the scene's error report.
inline constexpr int kLightErrorBadCode = 1;
inline constexpr int kLightErrorBadIndex = 27;
inline constexpr int kLightErrorPoolFull = 28;

extern PoolHandle LightPool;
extern std::uint16_t LightCount;
extern std::int16_t LightNameCounter;
// The lights' display ("Show Lights" / "Hide Lights"): light symbols in the
// views, light glyphs on a black background in the OpenGL device; the
// light tools turn it on when they place a light, a new document off.
extern std::uint8_t LightsVisible;
// The scene-changed flag: set by every change of scene data.
extern std::int32_t SceneModifiedFlag;

// Frees the pool and creates it empty; false when it cannot be allocated.
bool ResetLightPool();

// Null when the index is not below LightCount (error 27) or the pool holds no memory.
LightRecord* GetLightRecord(std::uint16_t index);
int GetLightRecordCopy(std::uint16_t index, LightRecord* out);
int SetLightRecord(std::uint16_t index, const LightRecord* in);
// 1001-1004 three floats, 1005-1007, 1012, 1013 one float, 1008-1010 a
// 32-bit 0 or 1, 1011 one byte; -1 for a bad index (27) or code (1).
int GetLightAttr(std::uint16_t index, int code, void* out);
int SetLightAttr(std::uint16_t index, int code, const void* in);
// Appends n records for the caller to fill; -1 past 65535 records or when the pool cannot grow.
int GrowLightPool(std::uint16_t n);
int AppendLightRecord(std::uint16_t* index, const LightRecord* record);
// A light object for the record, named by kind ("SpotLt%d", "DistLt%d",
// "LtBulb%d"); its handle, or -1 (then the pool is as it was).
std::int16_t CreateLight(const LightRecord* record);
// Removes the object's light record and renumbers the other light objects; 0 or -1.
int DeleteLightRecord(std::int16_t handle);
// The first in-use light object with that data index; -1 when none.
std::int16_t FindLightObject(std::uint16_t index);
