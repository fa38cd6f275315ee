/*
 * Passes the wizard's six-flag record between the gallery host's binary setting and its callers,
 * and turns each triple of flags into an enum value and back. Loading and storing move the
 * struct's bytes as they are, so its layout is the stored format.
 */
#include "wizards/text_wizard_settings.h"

#include "galleries/gallery_host.h"

TextWizardSettings LoadTextWizardSettings() {
  TextWizardSettings settings;
  // A failed read resets the whole record, so callers get the struct's defaults.
  if (!TheGalleryHost().GetBinarySetting(kTextWizardSettingId, &settings, sizeof settings)) settings = {};
  return settings;
}

void StoreTextWizardSettings(const TextWizardSettings& settings) {
  TheGalleryHost().SetBinarySetting(kTextWizardSettingId, &settings, sizeof settings);
}

LineAlignment AlignmentOf(const TextWizardSettings& settings) {
  // A triple with no flag set reads as centre.
  if (settings.alignLeft) return LineAlignment::kLeft;
  if (settings.alignRight) return LineAlignment::kRight;
  return LineAlignment::kCentre;
}

BlockPlacement PlacementOf(const TextWizardSettings& settings) {
  if (settings.placeTop) return BlockPlacement::kTop;
  if (settings.placeBottom) return BlockPlacement::kBottom;
  return BlockPlacement::kMiddle;
}

void SetAlignment(TextWizardSettings& settings, LineAlignment alignment) {
  // Writing all three flags clears the earlier choice: from right to left, 0,1,0 becomes 1,0,0.
  settings.alignLeft = alignment == LineAlignment::kLeft;
  settings.alignRight = alignment == LineAlignment::kRight;
  settings.alignCentre = alignment == LineAlignment::kCentre;
}

void SetPlacement(TextWizardSettings& settings, BlockPlacement placement) {
  settings.placeTop = placement == BlockPlacement::kTop;
  settings.placeBottom = placement == BlockPlacement::kBottom;
  settings.placeMiddle = placement == BlockPlacement::kMiddle;
}
