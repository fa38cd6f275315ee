// Object appearance settings: one record of colour, highlight, surface,
// smoothing and picture-map values with a what-changed mask, applied to one
// object or to every selected non-group object.
#pragma once

#include <cstdint>

#include "images/simple_string.h"

// What-changed mask bits.
inline constexpr std::uint32_t kSettingRed = 0x1;
inline constexpr std::uint32_t kSettingGreen = 0x2;
inline constexpr std::uint32_t kSettingBlue = 0x4;
inline constexpr std::uint32_t kSettingHighlightIntensity = 0x8;
inline constexpr std::uint32_t kSettingHighlightWidth = 0x10;
inline constexpr std::uint32_t kSettingTransparency = 0x20;
inline constexpr std::uint32_t kSettingSurfaceMode = 0x40;
inline constexpr std::uint32_t kSettingSmoothing = 0x80;
inline constexpr std::uint32_t kSettingSurfaceMap = 0x100;
inline constexpr std::uint32_t kSettingSurfaceMapA = 0x200;
inline constexpr std::uint32_t kSettingSurfaceMapB = 0x400;
inline constexpr std::uint32_t kSettingPictureMap = 0x2000;
inline constexpr std::uint32_t kSettingPictureMapA = 0x4000;
inline constexpr std::uint32_t kSettingPictureMapB = 0x8000;
inline constexpr std::uint32_t kSettingEnvironmentMap = 0x10000;

struct ObjectTextSettings {
  ObjectTextSettings();

  // Resets every field and clears the change mask.
  ObjectTextSettings& Reinit();
  // The reset values, strings emptied; the mask is left alone.
  void ResetFields();
  // The reset values and a cleared mask.
  void Clear();
  // Red, green, blue and transparency from the object's colour word (all 0 for a missing object).
  void LoadColour(std::int16_t handle);

  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  float highlightIntensity = 0;
  float highlightWidth = 0;  // 0..1, stored as an exponent
  std::uint8_t transparency = 0;
  int surfaceMode = 2;     // 0..4
  int smoothingMode = 2;   // 0 faceted, 1 smooth, 2 automatic
  SimpleString surfaceMapName;
  int surfaceMapValueA = 0;
  int surfaceMapValueB = 1;
  int surfaceMapOptions[6] = {};
  int mapSwitch = 0;
  int mapScalePercent = 0;
  SimpleString pictureMapName;
  int pictureMapValueA = 0;
  int pictureMapValueB = 1;
  int pictureMapSizePercent = 100;
  int environmentMapKind = 0;  // 0 none, 1..3
  std::uint32_t changeMask = 0;
};

// Applies the masked parts of the settings to one object; 0, or -1 for an
// object not in use. Sets SceneChangedFlag.
int ApplyObjectSettings(const ObjectTextSettings& settings, std::int16_t handle, ObjectTextSettings& current,
                        int recordUndo, int refresh);
// Applies the settings to every selected non-group object except lights,
// each made current in turn, until StopFlag is set.
void ApplyObjectSettingsToAll(const ObjectTextSettings& settings, int recordUndo, int refresh);
// Mode 2 smooths the current model automatically; 0 and 1 set every polygon
// of the object's model faceted or smooth and clear the computed-smoothing bits.
void ApplySmoothingMode(std::int16_t handle, int mode);

// Sets the current object's map-kind bits (0x8 kind 1, 0x4 kind 3, 0x40
// kind 2) in its second flags word from the installed links it owns (all
// links) or from its model's leading links; nothing changes when none is found.
void UpdateObjectMapFlags(int allLinks);

// The colour's red, green and blue; setting them makes the object opaque. 0, or -1 for a missing object.
int GetObjectColour(std::int16_t handle, std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue);
int SetObjectColour(std::int16_t handle, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// The stored highlight exponent of a width 0..1: 5^(2(1 - v)) - 0.9.
double HighlightExponent(double width);
// 16-bit strength values and their 0..1 fractions (out of 127).
double StrengthToValue(std::int32_t v);
std::int32_t ValueToStrength(double value);
// A scale factor as a percentage and back.
double FactorToPercent(double factor);
double PercentToFactor(double percent);
// A size percentage over two extents: the lower limits (twice) then the upper (twice).
void SizePercentLimits(double percent, double a, double b, double limits[4]);
