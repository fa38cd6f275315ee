// Reading an effect's parameter block and the effect codes that animation
// applies to a scene.
#pragma once

#include <cstdint>

#include "animation/anim_node.h"

inline constexpr std::int32_t kEffectRot = 3;
inline constexpr std::int32_t kEffectZoom = 11;
inline constexpr std::int32_t kEffectTrackX = 12;
inline constexpr std::int32_t kEffectDolly = 14;
inline constexpr std::int32_t kEffectRevolve = 17;
inline constexpr std::int32_t kEffectShow = 18;
inline constexpr std::int32_t kEffectHide = 19;
inline constexpr std::int32_t kEffectMetamorph = 20;
inline constexpr std::int32_t kEffectMoveX = 35;
inline constexpr std::int32_t kEffectMoveZ = 37;
inline constexpr std::int32_t kEffectScaleX = 38;
inline constexpr std::int32_t kEffectScaleZ = 40;
inline constexpr std::int32_t kEffectPerspective = 41;
inline constexpr std::int32_t kEffectColorRed = 42;
inline constexpr std::int32_t kEffectColorAlpha = 45;
inline constexpr std::int32_t kEffectShininess = 46;
inline constexpr std::int32_t kEffectRoughness = 47;
inline constexpr std::int32_t kEffectSceneScaleX = 48;
inline constexpr std::int32_t kEffectSceneScaleZ = 50;
inline constexpr std::int32_t kEffectTextureMorph = 51;
inline constexpr std::int32_t kEffectPan = 57;
inline constexpr std::int32_t kEffectConeAngle = 58;
inline constexpr std::int32_t kEffectStretch = 60;
inline constexpr std::int32_t kEffectPage = 1000;

// An effect's whole parameter block, the largest (a texture morph's path) included.
struct EffectBlock {
  union {
    float floats[128];
    std::uint8_t bytes[512];
  };
  EaseRecord ease;
};

// One-float effects whose total combines by product.
constexpr bool IsFactorEffect(std::int32_t kind) {
  return kind == kEffectZoom || (kind >= kEffectScaleX && kind <= kEffectScaleZ) ||
         (kind >= kEffectSceneScaleX && kind <= kEffectSceneScaleZ) || kind == kEffectStretch;
}

// Reads the block of the effect at *index (AnimReadEffect); 0 when a node cannot be read.
int ReadEffectBlock(std::int32_t* index, EffectBlock* block, int backward);
// Whether a texture morph's block names a file (an empty name continues a morph).
bool TextureMorphHasTarget(const EffectBlock& block);
