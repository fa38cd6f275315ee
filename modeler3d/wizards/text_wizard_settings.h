// The text wizard's remembered alignment and placement (setting 40075, six
// little-endian words): within each triple exactly one is 1. Note the order
// of the placements: top, bottom, middle.
#pragma once

#include <cstdint>

struct TextWizardSettings {
  std::int32_t alignLeft = 0;
  std::int32_t alignRight = 0;
  std::int32_t alignCentre = 1;
  std::int32_t placeTop = 0;
  std::int32_t placeBottom = 0;
  std::int32_t placeMiddle = 1;
};
static_assert(sizeof(TextWizardSettings) == 24);

inline constexpr int kTextWizardSettingId = 40075;

enum class LineAlignment { kLeft, kCentre, kRight };
enum class BlockPlacement { kTop, kMiddle, kBottom };

// The stored record; the first-run defaults when it is missing or has
// another size.
TextWizardSettings LoadTextWizardSettings();
void StoreTextWizardSettings(const TextWizardSettings& settings);

LineAlignment AlignmentOf(const TextWizardSettings& settings);
BlockPlacement PlacementOf(const TextWizardSettings& settings);
void SetAlignment(TextWizardSettings& settings, LineAlignment alignment);
void SetPlacement(TextWizardSettings& settings, BlockPlacement placement);
