#include "raster/frame_lights.h"

#include "render/render_state.h"

#include <algorithm>
#include <cmath>
#include <cstring>

std::vector<LightEntry> FrameLightTable;
std::uint8_t FrameAttenuation = 0;
std::vector<float> AttenuationTables;

namespace {

constexpr double kSpotAngleFactor = 0.0572957549575152;

void SetColourWord(LightEntry& entry, std::uint32_t colour) {
  for (int i = 0; i < 4; ++i) entry.colour[i] = static_cast<std::uint8_t>(colour >> (8 * i));
}

LightEntry NewEntry(std::int16_t handle, std::uint32_t colour) {
  LightEntry entry{};
  entry.on = 0xFF;
  entry.handleWord = static_cast<std::uint16_t>(handle);
  SetColourWord(entry, colour);
  return entry;
}

}  // namespace

void SetupSpotCone(float angle, float softness, float spread, LightEntry& entry) {
  const double a = angle;
  const double inner = a * (0.9 + a * kSpotAngleFactor) * spread;
  const double e = std::max(std::cos(inner), 0.0001);
  double h = std::max(std::cos(a), 0.0);
  if (e < h) h = e;
  const double m = std::clamp(static_cast<double>(softness), 0.0001, 1.0);
  entry.innerCosine = static_cast<float>(e);
  entry.outerCosine = static_cast<float>(h);
  entry.penumbraSlope = e == h ? 0.0f : static_cast<float>(m / (e - h));
  if (e > 0.0001) {
    const double lnE = std::log(e);
    entry.spotExponent = lnE != 0.0 ? static_cast<float>(std::log(m) / lnE) : 1.0f;
  } else {
    entry.spotExponent = 0.0f;
  }
  entry.innerCosineFixed = static_cast<std::uint16_t>(static_cast<int>(e * 8191));
  entry.outerCosineFixed = static_cast<std::uint16_t>(static_cast<int>(h * 8191));
}

double SpotConeFactor(const double direction[3], const LightEntry& entry) {
  const double c = direction[0] * entry.direction[0] + direction[1] * entry.direction[1] +
                   direction[2] * entry.direction[2];
  if (c <= entry.outerCosine) return 0.0;
  if (c <= entry.innerCosine) return (c - entry.outerCosine) * entry.penumbraSlope;
  return std::pow(c, static_cast<double>(entry.spotExponent));
}

double SpotConeFactorAt(const double point[3], const LightEntry& entry) {
  double d[3];
  for (int i = 0; i < 3; ++i) d[i] = point[i] - entry.position[i];
  const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (length == 0.0) return 0.0;
  for (double& c : d) c /= length;
  return SpotConeFactor(d, entry);
}

double AttenuationCoefficient(double range) {
  if (range == 0.0) return 0.0;
  return std::log(510.0) * std::pow(range, -2.5);
}

double AttenuationFactor(const LightEntry& entry, double distance) {
  if (entry.attenuationCoefficient == 0.0f) return 0.0;
  return std::exp(-(std::pow(distance, 2.5) * entry.attenuationCoefficient));
}

double AttenuationFactor255(const LightEntry& entry, double distance) {
  return AttenuationFactor(entry, distance) * 255.0;
}

void BuildAttenuationTables() {
  AttenuationTables.clear();
  if (!FrameAttenuation || FrameLightTable.size() < 2) return;
  AttenuationTables.assign((FrameLightTable.size() - 1) * 254, 0.0f);
  const double ln255 = std::log(255.0);
  for (std::size_t i = 1; i < FrameLightTable.size(); ++i) {
    const LightEntry& entry = FrameLightTable[i];
    const double k = entry.attenuationCoefficient;
    if (!entry.on || !entry.attenuated || k == 0.0) continue;
    float* table = &AttenuationTables[(i - 1) * 254];
    for (int j = 1; j <= 254; ++j) {
      const double root = std::exp(0.4 * (std::log(ln255 - std::log(static_cast<double>(j))) - std::log(k)));
      table[j - 1] = static_cast<float>(root * root);
    }
  }
}

int SetupLight(FrameLightSource& source, std::int16_t handle) {
  if (handle == 0) {
    std::uint32_t flags = 0;
    std::uint32_t colour = 0;
    if (!source.ReadAmbient(&flags, &colour)) {
      source.SetAbortFlags();
      return kLightUnreadable;
    }
    if (flags & 0x1) {
      LightEntry entry = NewEntry(0, colour);
      entry.kind = kLightAmbient;
      FrameLightTable.push_back(entry);
    }
    return kLightAdded;
  }
  LightRecord record{};
  std::uint32_t colour = 0;
  if (!source.ReadLight(handle, &record, &colour)) {
    source.SetAbortFlags();
    return kLightUnreadable;
  }
  if (record.kind > kLightSpot) return kLightNotAdded;
  LightEntry entry = NewEntry(handle, colour);
  entry.kind = record.kind;
  entry.position[0] = record.position.x;
  entry.position[1] = record.position.y;
  entry.position[2] = record.position.z;
  entry.attenuated = (record.flags & kLightEffectSwitch) && record.kind != kLightDistant;
  entry.noDiffuse = (record.flags & kLightNoDiffuse) != 0;
  entry.noHighlight = (record.flags & kLightNoSpecular) != 0;
  entry.intensitySteps = static_cast<std::int32_t>(((record.flags & 0x60) >> 5) + 1);
  entry.castsShadows = (record.flags & kLightCastsShadows) && LightShadowSwitch != 0 && source.ShadowsWanted();
  entry.highlightSpread = static_cast<std::uint16_t>(static_cast<int>(record.hotSpotRatio * 9.0));
  entry.range = record.rangeValue;
  if (record.kind == kLightDistant || record.kind == kLightSpot) {
    double d[3] = {record.target.x - record.position.x, record.target.y - record.position.y,
                   record.target.z - record.position.z};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (length > 0.0) {
      for (double& c : d) c /= length;
    }
    for (int i = 0; i < 3; ++i) {
      entry.direction[i] = static_cast<float>(d[i]);
      entry.spotDirectionFixed[i] = static_cast<std::int16_t>(static_cast<int>(d[i] * 8191));
    }
    if (record.kind == kLightSpot) {
      SetupSpotCone(record.coneAngle, record.fallOff, record.hotSpotRatio, entry);
      const double t = std::tan(std::acos(static_cast<double>(entry.outerCosine)));
      entry.outerTangentSquared = static_cast<float>(t * t);
    } else {
      for (int i = 0; i < 3; ++i) {
        entry.distantDirection[i] = entry.direction[i];
        entry.distantDirectionFixed[i] = entry.spotDirectionFixed[i];
      }
    }
  }
  if (entry.attenuated) {
    entry.attenuationCoefficient = static_cast<float>(AttenuationCoefficient(record.rangeValue));
    FrameAttenuation = 1;
  }
  if (entry.castsShadows) {
    bool needSecond = false;
    if (source.BuildShadowBuffer(entry, 0, &needSecond) != 0) return kLightNotAdded;
    if (source.PollAbort()) return kLightNotAdded;
    if (needSecond && !source.RenderingMapPicture() && source.BuildShadowBuffer(entry, 1, &needSecond) != 0)
      return kLightNotAdded;
  }
  FrameLightTable.push_back(entry);
  return kLightAdded;
}

int SetupFrameLights(FrameLightSource& source, std::span<const std::int16_t> lights) {
  FrameLightTable.clear();
  FrameAttenuation = 0;
  if (SetupLight(source, 0) == kLightUnreadable) return 12;
  for (const std::int16_t handle : lights) {
    if (SetupLight(source, handle) == kLightUnreadable || source.PollAbort()) return 12;
  }
  BuildAttenuationTables();
  return 0;
}
