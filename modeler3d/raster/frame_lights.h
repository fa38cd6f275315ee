// The frame's light table: one LightEntry per light, the ambient light first,
// holding the camera-space geometry, colour, switches, spot cone and
// attenuation constants in the forms the vertex and per-pixel light models
// read, and the shadow buffers of the lights that cast shadows.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "scene/light_records.h"

inline constexpr std::uint8_t kLightAmbient = 99;

struct LightEntry {
  float innerCosine;
  float outerCosine;
  float distantDirection[3];
  float position[3];
  float direction[3];
  float penumbraSlope;
  float spotExponent;
  std::uint8_t colour[4];  // red, green, blue and a fourth byte
  std::int16_t distantDirectionFixed[3];
  std::uint16_t highlightSpread;
  std::uint8_t on;
  std::uint8_t kind;
  std::uint8_t castsShadows;
  std::uint8_t pixelBytes[2];
  std::uint8_t attenuated;
  std::uint8_t noDiffuse;
  std::uint8_t noHighlight;
  std::int32_t intensitySteps;
  float attenuationCoefficient;
  std::uint16_t handleWord;
  // The first float is the vertex light model's highlight scratch value.
  float pixelVectors[12];
  // From the light to the pixel in hand, written by the exact light mode.
  float pixelDirection[3];
  std::int16_t spotDirectionFixed[3];
  std::uint16_t outerCosineFixed;
  std::uint16_t innerCosineFixed;
  void* shadowBuffer;
  float lightMatrix[4][4];
  double shadowDepthScale;
  void* secondShadowBuffer;
  float outerTangentSquared;
  float range;
};

// What the light set-up reads of the scene and the shadow stage. The
// program installs the scene's; tests install recording fakes.
class FrameLightSource {
 public:
  virtual ~FrameLightSource() = default;
  // The flags and colour word of scene object 0; false when unreadable.
  virtual bool ReadAmbient(std::uint32_t* flags, std::uint32_t* colour) = 0;
  // A light's record with position and target in camera space, and its
  // object's colour word; false when unreadable.
  virtual bool ReadLight(std::int16_t handle, LightRecord* record, std::uint32_t* colour) = 0;
  // The pass's no-shadow switch is clear and the shadow-all switch, the
  // shadow mode or the plain-shadow switch asks for shadows.
  virtual bool ShadowsWanted() = 0;
  // 0, or nonzero when the buffer cannot be built; says whether the light
  // needs a second buffer for the objects with model flag 0x10.
  virtual int BuildShadowBuffer(LightEntry& entry, int second, bool* needSecond) = 0;
  virtual bool PollAbort() = 0;
  // Set while a mirror or environment picture is rendered.
  virtual bool RenderingMapPicture() = 0;
  virtual void SetAbortFlags() = 0;
};

extern std::vector<LightEntry> FrameLightTable;
// Set when any light of the frame is attenuated.
extern std::uint8_t FrameAttenuation;
// One table of 254 squared distances per light after the ambient entry.
extern std::vector<float> AttenuationTables;

inline constexpr int kLightAdded = 0;
inline constexpr int kLightUnreadable = 1;
inline constexpr int kLightNotAdded = 2;

// Handle 0 records the ambient light. kLightAdded; kLightUnreadable with the
// abort flags set; kLightNotAdded for a kind above 2, a shadow buffer that
// failed or a stop by the user.
int SetupLight(FrameLightSource& source, std::int16_t handle);
// Cone angle in radians, softness and spread.
void SetupSpotCone(float angle, float softness, float spread, LightEntry& entry);
double SpotConeFactor(const double direction[3], const LightEntry& entry);
// The same for a point, seen from the light's position.
double SpotConeFactorAt(const double point[3], const LightEntry& entry);
double AttenuationCoefficient(double range);
double AttenuationFactor(const LightEntry& entry, double distance);
double AttenuationFactor255(const LightEntry& entry, double distance);
void BuildAttenuationTables();
// Clears the table and records the ambient light and the lights: 0, or 12
// when a light was unreadable or the user stopped.
int SetupFrameLights(FrameLightSource& source, std::span<const std::int16_t> lights);
